#include "update/data/Confronto_Date.h"

#include "core/Locale.h"

#include <QRegularExpression>

std::optional<QDateTime> Leggi_DataOra(const QString& testo) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  const QString parteData = blank < 0 ? t : t.left(blank);
  const std::optional<QDate> data = LocaleService::parseDate(parteData);
  if (!data || !data->isValid()) return std::nullopt;
  QTime ora(0, 0);
  if (blank >= 0) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})[:.](\\d{1,2})(?:[:.](\\d{1,2}))?$"));
    const auto m = forma.match(t.mid(blank + 1).trimmed());
    if (!m.hasMatch()) return std::nullopt;
    ora = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!ora.isValid()) return std::nullopt;
  }
  return QDateTime(*data, ora);
}

QString Testo_DataOra(const QDateTime& quando) { return LocaleService::formatDateTime(quando); }

qint64 Minuti_Tra(const QDateTime& da, const QDateTime& a) {
  // Both to the start of their minute, then whole minutes apart: minute boundaries crossed.
  // Counted on the dates and times as written (calendar days of 1440 minutes), so a change
  // of daylight-saving time between the two neither adds nor takes away an hour.
  const auto minuto = [](const QDateTime& d) {
    return d.date().toJulianDay() * 1440 + d.time().hour() * 60 + d.time().minute();
  };
  return minuto(a) - minuto(da);
}

Preselezione Preseleziona(qint64 minutiDati, qint64 minutiPalinsesti) {
  if (minutiDati >= 1 && minutiPalinsesti < 1) return Preselezione::Dati;
  if (minutiDati < 1 && minutiPalinsesti >= 1) return Preselezione::Palinsesti;
  return Preselezione::DatiEPalinsesti;  // both newer, or neither
}

QString Adatta_Data_Registrata(const QString& testo) {
  QString t = testo;
  for (int volta = 0; volta < 2; ++volta) {
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto < 0) break;
    t[punto] = QLatin1Char('/');
  }
  return t;
}

QString Adatta_Data_Server(const QString& testo) {
  QString t = testo;
  return t.replace(QLatin1Char('.'), QLatin1Char(':'));
}

std::optional<qint64> Minuti_Da_Registrata(const QString& registrata, const QString& server,
                                           const QDateTime& adesso, int giorniSenzaData) {
  const std::optional<QDateTime> dataServer = Leggi_DataOra(server);
  if (!dataServer) return std::nullopt;
  const std::optional<QDateTime> reg = Leggi_DataOra(registrata);
  // A recorded date that is no date counts as this many days ago, to the second.
  const QDateTime da = reg ? *reg : adesso.addDays(-giorniSenzaData);
  return Minuti_Tra(da, *dataServer);
}
