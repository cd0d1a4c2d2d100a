/*
 * Keeps three pieces of shared state in function-local statics: the chosen-dates text, a calendar
 * pointer that it does not own, and the shared reference date; each getter returns a copy.
 */
#include "core/Globals.h"

#include <QDate>

namespace {

QString& dateSelezionate() {
  static QString text;
  return text;
}

const CalendarioSistemi*& calendarioSistemi() {
  // The pointer is not owned, so the caller must set it back to nullptr before the calendar is
  // destroyed.
  static const CalendarioSistemi* calendario = nullptr;
  return calendario;
}

QDateTime& sharedReferenceDate() {
  static QDateTime date;
  return date;
}

}  // namespace

QString Apri1_DateSelezionate() { return dateSelezionate(); }

void Set_Apri1_DateSelezionate(const QString& dates) { dateSelezionate() = dates; }

QString CalenQuilo1_ListaDate_Qry() {
  if (const CalendarioSistemi* calendario = calendarioSistemi()) return calendario->ListaDate_Qry();
  // Without a calendar, the condition matches only today's system date, formatted "yyyy/MM/dd".
  return QStringLiteral("(datac='%1')").arg(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

void Set_CalenQuilo1(const CalendarioSistemi* calendario) { calendarioSistemi() = calendario; }

QDateTime Shared_DataElaborazione() { return sharedReferenceDate(); }

void Set_Shared_DataElaborazione(const QDateTime& date) { sharedReferenceDate() = date; }
