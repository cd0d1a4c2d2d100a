/*
 * Turns database values into text, numbers and dates, and turns text back into numbers and dates.
 * Valore_Stringa gives the common text form. Raddoppia_Apici and Punto_Decimale rewrite its
 * output, so they treat Null, booleans and locale numbers the same way it does. The date helpers
 * find a text's separator by its position, swap it for "/", and leave the reading and writing of
 * dates to LocaleService. Valore_Double and Data_ggmmaaaa raise HelperError for a text they cannot
 * read. The other date helpers hand such a text back.
 */
#include "core/Helpers.h"

#include "core/Locale.h"

#include <QDateTime>
#include <QStringList>

namespace {

HelperError typeMismatch() { return HelperError(13, QStringLiteral("Type mismatch")); }

// An invalid QVariant and a valid one holding null both count as Null.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

QChar charAt(const QString& text, qsizetype position) {  // 1-based; QChar() past the end
  return position >= 1 && position <= text.size() ? text.at(position - 1) : QChar();
}

// Separator by position: the 5th character, or the 3rd when the 5th is a digit.
QString separatorAt5Or3(const QString& text) {
  // Example: "2015-02-01" gives "-" from its 5th character. "01/02/2015" has the digit 2 there, so
  // its 3rd character, "/", is taken.
  if (text.size() < 5) return QString();
  QChar s = charAt(text, 5);
  if (s.isDigit()) s = charAt(text, 3);
  return QString(s);
}

QDate readDate(const QString& text) {
  const auto date = LocaleService::parseDate(text);
  if (!date) throw typeMismatch();
  return *date;
}

}  // namespace

// what_ is built from description_, which is declared first and so is already set. It is kept in
// the object because what() returns a pointer into it.
HelperError::HelperError(int number, QString description)
    : number_(number), description_(std::move(description)),
      what_(description_.toStdString()) {}

QString Get_Campo(int indice, const QString& testo, const QString& separatore) {
  // An empty text returns before the index check, so a negative index on "" raises nothing.
  if (testo.isEmpty()) return QString();
  if (indice < 0) throw HelperError(9, QStringLiteral("Subscript out of range"));
  const QString sep = separatore.isEmpty() ? QStringLiteral("-") : separatore;
  // Example: index 1 of "a--b" with "-" splits into "a", "", "b" and gives "". Index 3 is past the
  // end and also gives "".
  const QStringList fields = testo.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
  return indice < fields.size() ? fields.at(indice) : QString();
}

QString Valore_Stringa(const QVariant& valore) {
  if (isNull(valore)) return QString();
  // Floating numbers and dates go through the locale. Booleans become fixed English words and
  // bytes are read as UTF-8. Integers, texts and everything else use QVariant::toString.
  switch (valore.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return LocaleService::formatNumber(valore.toDouble());
    case QMetaType::Bool:
      return valore.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
      return LocaleService::formatDate(valore.toDate());
    case QMetaType::QTime:
      return LocaleService::formatTime(valore.toTime());
    case QMetaType::QDateTime:
      return LocaleService::formatDateTime(valore.toDateTime());
    case QMetaType::QByteArray:
      return QString::fromUtf8(valore.toByteArray());
    default:
      return valore.toString();
  }
}

QString Raddoppia_Apici(const QVariant& valore) {
  if (isNull(valore)) return QString();
  QString text = Valore_Stringa(valore);
  text.replace(QLatin1Char('\''), QLatin1String("''"));
  return text;
}

QString Punto_Decimale(const QVariant& valore, bool zero_se_vuoto) {
  if (isNull(valore)) return QString();
  QString text = Valore_Stringa(valore);
  // Every comma becomes a dot, a locale decimal comma included, so "1,5" gives "1.5". Null has
  // already returned "", so only an empty text gives "0".
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  if (text.isEmpty() && zero_se_vuoto) return QStringLiteral("0");
  return text;
}

double Valore_Double(const QVariant& valore) {
  if (isNull(valore)) return 0.0;
  switch (valore.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return valore.toDouble();
    case QMetaType::Bool:
      // true reads as -1.
      return valore.toBool() ? -1.0 : 0.0;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
      // A date as a number: days since 30/12/1899, the time as the fraction of a day.
      const QDateTime dt = valore.toDateTime();
      // Example: 1 January 1900 at 12:00 is 2 days plus 43200000 of 86400000 ms, which gives 2.5.
      const double days = QDate(1899, 12, 30).daysTo(dt.date());
      return days + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    default:
      break;
  }
  const QString text = valore.toString();
  // Only "" and a lone "-" stand for zero. Any other text the locale cannot read throws.
  if (text.isEmpty() || text == QLatin1String("-")) return 0.0;
  const auto number = LocaleService::parseNumber(text);
  if (!number) throw typeMismatch();
  return *number;
}

QString Normalizza_Data(const QString& testo, bool anno_prima) {
  // The separator as it stands: at the 5th character, else the 3rd, else the 2nd.
  QString s;
  // Example: "1.2.2015" has digits at its 5th and 3rd characters, so the 2nd, ".", is the
  // separator. A text under five characters keeps its own separator.
  if (testo.size() >= 5) {
    QChar c = charAt(testo, 5);
    if (c.isDigit()) c = charAt(testo, 3);
    if (c.isDigit()) c = charAt(testo, 2);
    s = QString(c);
  }
  if (testo.isEmpty()) return QString();
  QString text = testo;
  if (!s.isEmpty()) text.replace(s, QStringLiteral("/"));
  if (const auto date = LocaleService::parseDate(text)) {
    text = LocaleService::formatDatePattern(
        *date, anno_prima ? QStringLiteral("yyyy/mm/dd") : QStringLiteral("dd/mm/yyyy"));
  }
  // The locale may write the result with its own separator, so a second pass turns it into "/".
  const QString s2 = separatorAt5Or3(text);
  if (!s2.isEmpty()) text.replace(s2, QStringLiteral("/"));
  return text;
}

QString Formatta_Data_Locale(const QString& testo, bool senza_anno) {
  QString pattern;
  // The locale's order is probed by reading "01-02-15". Month 1 means month first and month 2
  // means day first. Any other result leaves the pattern empty.
  if (const auto probe = LocaleService::parseDate(QStringLiteral("01-02-15"))) {
    if (probe->month() == 1) {
      pattern = senza_anno ? QStringLiteral("MM/DD") : QStringLiteral("MM/DD/YYYY");
    } else if (probe->month() == 2) {
      pattern = senza_anno ? QStringLiteral("DD/MM") : QStringLiteral("DD/MM/YYYY");
    }
  }
  if (pattern.isEmpty()) return testo;
  const auto date = LocaleService::parseDate(testo);
  if (!date) return testo;
  return LocaleService::formatDatePattern(*date, pattern);
}

QString Get_SeparatoreData(const QString& testo) { return separatorAt5Or3(testo); }

QString Get_FormatoData(const QDate& data) {
  const QString d = QString::number(data.day()).rightJustified(2, QLatin1Char('0'));
  const QString m = QString::number(data.month()).rightJustified(2, QLatin1Char('0'));
  const QString y = QString::number(data.year());
  const QString t = LocaleService::formatDate(data);
  // Example: a locale that writes 1 February 2015 as "01/02/2015" fails the year-first test and
  // passes the day-first one, giving "dd/mm/yyyy" with "/" as the separator.
  if (t.left(4) == y && t.mid(5, 2) == m) {
    const QString s(charAt(t, 5));
    return QStringLiteral("yyyy") + s + QStringLiteral("mm") + s + QStringLiteral("dd");
  }
  if (t.left(2) == d && t.mid(3, 2) == m) {
    const QString s(charAt(t, 3));
    return QStringLiteral("dd") + s + QStringLiteral("mm") + s + QStringLiteral("yyyy");
  }
  return QString();
}

QString Data_ggmmaaaa(const QString& testo) {
  const QDate date = readDate(testo);
  // The year is appended as a plain, unpadded number.
  return date.toString(QStringLiteral("dd/MM/")) + QString::number(date.year());
}

QString Abbrevia_Testo(const QString& testo, int lunghezza) {
  if (testo.size() < 2) return testo;
  // Example: ("Milano", 4) keeps 3 characters and gives "Mil.". A length of 0 or less makes n
  // negative, and the text comes back whole.
  const int n = lunghezza - 1;
  if (n < 0 || testo.size() <= n) return testo;
  return testo.left(n) + QLatin1Char('.');
}

QString Iniziali_Maiuscole(const QString& testo) {
  QString out;
  out.reserve(testo.size());
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const QChar before = i > 0 ? testo.at(i - 1) : QChar();
    // Example: "mario ROSSI.srl" becomes "Mario Rossi.Srl".
    const bool capital = i == 0 || before == QLatin1Char(' ') || before == QLatin1Char('.');
    out += capital ? testo.at(i).toUpper() : testo.at(i).toLower();
  }
  return out;
}

QString Get_NomeFile(const QString& percorso) {
  // lastIndexOf gives -1 for an absent character, so the larger index is the last separator of
  // either kind. Example: C:\dir/file.txt gives file.txt.
  const qsizetype cut = std::max(percorso.lastIndexOf(QLatin1Char('\\')),
                                 percorso.lastIndexOf(QLatin1Char('/')));
  return cut < 0 ? percorso : percorso.mid(cut + 1);
}
