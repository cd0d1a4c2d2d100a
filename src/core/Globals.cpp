#include "core/Globals.h"

#include "core/Clock.h"

#include <QDate>

namespace {

QString& dateSelezionate() {
  static QString text;
  return text;
}

std::function<QString()>& listaDateReader() {
  static std::function<QString()> reader;
  return reader;
}

QDateTime& sharedReferenceDate() {
  static QDateTime date;
  return date;
}

}  // namespace

QString Apri1_DateSelezionate() { return dateSelezionate(); }

void Set_Apri1_DateSelezionate(const QString& dates) { dateSelezionate() = dates; }

QString CalenQuilo1_ListaDate_Qry() {
  if (listaDateReader()) return listaDateReader()();
  return QStringLiteral("(datac='%1')").arg(Oggi().toString(QStringLiteral("yyyy/MM/dd")));
}

void Set_CalenQuilo1_ListaDate_Reader(std::function<QString()> reader) {
  listaDateReader() = std::move(reader);
}

QDateTime Shared_DataElaborazione() { return sharedReferenceDate(); }

void Set_Shared_DataElaborazione(const QDateTime& date) { sharedReferenceDate() = date; }
