// Reading dates, counting minute boundaries, the preselection and the download decision.
#include "core/Locale.h"
#include "update/data/Confronto_Date.h"

#include <QFileInfo>

#include <ctime>

#include <gtest/gtest.h>

namespace {

QDateTime dt(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

TEST(Confronto_Date, MinuteBoundariesIgnoreSeconds) {
  struct Case {
    QDateTime da, a;
    qint64 minuti;
  } cases[] = {
      {dt(2024, 12, 11, 13, 45, 10), dt(2024, 12, 11, 13, 45, 59), 0},   // same minute
      {dt(2024, 12, 11, 13, 45, 59), dt(2024, 12, 11, 13, 46, 0), 1},    // one boundary in one second
      {dt(2024, 12, 11, 13, 46, 0), dt(2024, 12, 11, 13, 45, 59), -1},   // older
      {dt(2024, 12, 11, 23, 59, 30), dt(2024, 12, 12, 0, 1, 0), 2},      // across midnight
  };
  for (const Case& c : cases) EXPECT_EQ(Minuti_Tra(c.da, c.a), c.minuti) << c.da.toString().toStdString();
}

// Runs the body with the process's local time zone set to `zona`, then puts the old one back.
template <class Fn>
void conFusoOrario(const char* zona, Fn&& fn) {
  const QByteArray prima = qgetenv("TZ");
  const bool cera = qEnvironmentVariableIsSet("TZ");
  qputenv("TZ", zona);
  tzset();
  fn();
  if (cera)
    qputenv("TZ", prima);
  else
    qunsetenv("TZ");
  tzset();
}

TEST(Confronto_Date, MinutesAreCountedOnTheClockAcrossADaylightSavingChange) {
  if (!QFileInfo::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Rome"))) GTEST_SKIP() << "no time-zone data";
  conFusoOrario("Europe/Rome", [] {
    // The clocks went back at 03:00 on 27 October 2024: from 01:50 to 03:10 the clock shows 80
    // minutes although 140 passed; on 31 March they went forward at 02:00: from 01:50 to 03:10
    // the clock shows 80 minutes although 20 passed.
    EXPECT_EQ(Minuti_Tra(dt(2024, 10, 27, 1, 50, 0), dt(2024, 10, 27, 3, 10, 0)), 80);
    EXPECT_EQ(Minuti_Tra(dt(2024, 3, 31, 1, 50, 0), dt(2024, 3, 31, 3, 10, 0)), 80);
    EXPECT_EQ(Minuti_Tra(dt(2024, 3, 31, 3, 10, 0), dt(2024, 3, 31, 1, 50, 30)), -80);
  });
}

TEST(Confronto_Date, PreselectionTable) {
  EXPECT_EQ(Preseleziona(1, 1), Preselezione::DatiEPalinsesti);
  EXPECT_EQ(Preseleziona(5, 0), Preselezione::Dati);
  EXPECT_EQ(Preseleziona(0, 7), Preselezione::Palinsesti);
  EXPECT_EQ(Preseleziona(-3, 0), Preselezione::DatiEPalinsesti);  // nothing newer: the first option
  // One minute boundary is newer; the same minute (0) is not.
  EXPECT_EQ(Preseleziona(1, 0), Preselezione::Dati);
  EXPECT_EQ(Preseleziona(0, 1), Preselezione::Palinsesti);
  EXPECT_EQ(Preseleziona(0, 0), Preselezione::DatiEPalinsesti);
  EXPECT_EQ(Preseleziona(1, -1), Preselezione::Dati);
  EXPECT_EQ(Preseleziona(-1, 1), Preselezione::Palinsesti);
}

TEST(Confronto_Date, ServerDateInTheSameMinuteIsNotNewerOneMinuteLaterIs) {
  const QDateTime adesso = dt(2025, 3, 15, 12, 0, 30);
  const QString registrata = QStringLiteral("15/03/2025 06:00:10");
  EXPECT_EQ(Minuti_Da_Registrata(registrata, QStringLiteral("15/03/2025 06:00:59"), adesso, 10),
            std::optional<qint64>(0));
  EXPECT_EQ(Minuti_Da_Registrata(registrata, QStringLiteral("15/03/2025 06:01:00"), adesso, 10),
            std::optional<qint64>(1));
  // So the data row is preselected alone one minute later, and nothing is newer before.
  EXPECT_EQ(Preseleziona(*Minuti_Da_Registrata(registrata, QStringLiteral("15/03/2025 06:01:00"), adesso, 10),
                         *Minuti_Da_Registrata(registrata, QStringLiteral("15/03/2025 06:00:30"), adesso, 10)),
            Preselezione::Dati);
}

TEST(Confronto_Date, ReadsProgramDatesAndRefusesOthers) {
  EXPECT_EQ(Leggi_DataOra(QStringLiteral("11/12/2024 13:45:10")), dt(2024, 12, 11, 13, 45, 10));
  EXPECT_EQ(Leggi_DataOra(QStringLiteral("11/12/2024")), dt(2024, 12, 11, 0, 0, 0));
  EXPECT_EQ(Leggi_DataOra(QStringLiteral("11/12/2024 13:45")), dt(2024, 12, 11, 13, 45, 0));
  for (const char* t : {"", "   ", "abc", "31/02/2024 10:00:00", "11/12/2024 25:00:00", "11/12/2024 dopo"})
    EXPECT_FALSE(Leggi_DataOra(QString::fromLatin1(t))) << t;
}

TEST(Confronto_Date, MissingRecordCountsAsDaysAgoAndABadServerDateDecidesNothing) {
  const QDateTime adesso = dt(2025, 3, 15, 12, 0, 30);
  // Nothing recorded: ten days before now, to the second; the server at 06:00 today is newer.
  EXPECT_EQ(Minuti_Da_Registrata(QString(), QStringLiteral("15/03/2025 06:00:00"), adesso, 10),
            std::optional<qint64>(10 * 24 * 60 - 6 * 60));
  EXPECT_EQ(Minuti_Da_Registrata(QStringLiteral("rotto"), QStringLiteral("15/03/2025 06:00:00"), adesso, 365),
            std::optional<qint64>(365 * 24 * 60 - 6 * 60));
  EXPECT_FALSE(Minuti_Da_Registrata(QStringLiteral("15/03/2025 06:00:00"), QString(), adesso, 10));
  EXPECT_FALSE(Minuti_Da_Registrata(QStringLiteral("15/03/2025 06:00:00"), QStringLiteral("x"), adesso, 10));
}

TEST(Confronto_Date, DatesOfASystemWithoutSlashes) {
  EXPECT_EQ(Adatta_Data_Registrata(QStringLiteral("11.12.2024 13:45:10")), QStringLiteral("11/12/2024 13:45:10"));
  EXPECT_EQ(Adatta_Data_Server(QStringLiteral("11/12/2024 13.45.10")), QStringLiteral("11/12/2024 13:45:10"));
  // With dotted short dates the recorded text still reads as the same moment.
  ScopedLocale punti(LocaleFormats{QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH.mm.ss"), QLatin1Char(',')});
  EXPECT_EQ(Leggi_DataOra(Adatta_Data_Registrata(QStringLiteral("11.12.2024 13.45.10"))),
            dt(2024, 12, 11, 13, 45, 10));
}

}  // namespace
