/*
 * Exercises the update protocol's request builders, reply parsers and small helpers without any
 * server, pinning exact strings. For each request it checks the address, body, method, connection
 * timeout and progress-bar flag. It also covers how rx stamps lose their separators, the version
 * comparison, the error-page marker and how a "#"-separated reply is cut into sections. Further
 * cases cover the server-date split, the gzip switch and decoding plain or compressed bodies.
 */
#include "core/Locale.h"
#include "update/data/Protocollo.h"

#include "../../platform/GzipMaker.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kBase = QStringLiteral("http://127.0.0.1:8631/");  // trailing "/" is dropped
// The DATI and PALI builders put this page after the fixed folder and append "?rx=" and the stamp;
// the schedule-list builder uses it with no query.
const QString kPag = QStringLiteral("dlagg_231_ITA_ENG.asp");
// Already in the digits-only form Valore_Rx produces: 8 date digits then 6 time digits.
const QString kRx = QStringLiteral("01052024103000");

// One table row of expected request fields, held as C strings so each row can be written inline as
// literals.
struct Expected {
  const char* indirizzo;
  const char* corpo;
  const char* metodo;
  // 0 in every download body request; nonzero only for version (5000), latest dates (2000) and
  // installer (60000).
  int connTimeout;
  bool visualPbar;
};

// Uses EXPECT rather than ASSERT so every wrong field of one row is reported, each tagged with the
// row label.
void check(const Richiesta& r, const Expected& e, const char* what) {
  EXPECT_EQ(r.indirizzo.toStdString(), e.indirizzo) << what;
  EXPECT_EQ(r.corpo.toStdString(), e.corpo) << what;
  EXPECT_EQ(r.metodo.toStdString(), e.metodo) << what;
  EXPECT_EQ(r.connTimeout, e.connTimeout) << what;
  EXPECT_EQ(r.visualPbar, e.visualPbar) << what;
}

}  // namespace

TEST(Protocollo, RequestsOfTheUpdateWindowAndSplash) {
  const QString id = QStringLiteral("ABC-123");
  // The "+", "/" and "=" reach the body unescaped.
  const QString ver = QStringLiteral("q+r/s==");  // an enciphered line travels as it is

  // The client id goes into the body bare, with no key, between the fixed "soft=1&" prefix and
  // "v=".
  check(Richiesta_Versione(kBase, id, ver, 1040),
        {"http://127.0.0.1:8631/velmorandixtesk/checksoft231.asp",
         "soft=1&ABC-123&v=q+r/s==&t=ST232B&lng=1040", "", 5000, false},
        "version");
  // Here everything travels in the query and the body stays empty.
  check(Richiesta_UltimeDate(kBase, kRx, 9),
        {"http://127.0.0.1:8631/velmorandixtesk/last_mod231.asp?rx=01052024103000&lng=9", "", "",
         2000, false},
        "latest dates");

  // DATI and PALI share this address; only their bodies differ, by md (2 or 5) and tipodl.
  const char* dlAddr = "http://127.0.0.1:8631/velmorandixtesk/dlagg_231_ITA_ENG.asp?rx=01052024103000";
  check(Richiesta_DATI(kBase, kPag, id, kRx, 1040, Mittente::FormUpdate, false),
        {dlAddr, "ABC-123&md=2&rx=01052024103000&tipodl=DATI&lng=1040", "", 0, true}, "data");
  // The true switch inserts "im=ttt" right after md and before rx.
  check(Richiesta_DATI(kBase, kPag, id, kRx, 9, Mittente::FormUpdate, true),
        {dlAddr, "ABC-123&md=2&im=ttt&rx=01052024103000&tipodl=DATI&lng=9", "", 0, true},
        "data ttt");
  check(Richiesta_PALI(kBase, kPag, id, kRx, 1040, Mittente::FormUpdate, true),
        {dlAddr, "ABC-123&md=5&im=ttt&rx=01052024103000&tipodl=PALI&lng=1040", "", 0, true},
        "schedules ttt");
  check(Richiesta_PALI(kBase, kPag, id, kRx, 9, Mittente::FormUpdate, false),
        {dlAddr, "ABC-123&md=5&rx=01052024103000&tipodl=PALI&lng=9", "", 0, true}, "schedules");
  // The splash bodies never carry "md" nor "im=ttt", whatever the switch.
  check(Richiesta_DATI(kBase, kPag, id, kRx, 9, Mittente::Splash, true),
        {dlAddr, "ABC-123&rx=01052024103000&tipodl=DATI&lng=9", "", 0, true}, "splash data");
  // Unlike splash DATI, splash PALI comes with visualPbar false.
  check(Richiesta_PALI(kBase, kPag, id, kRx, 1040, Mittente::Splash, true),
        {dlAddr, "ABC-123&rx=01052024103000&tipodl=PALI&lng=1040", "", 0, false},
        "splash schedules");
  // The schedule list carries no rx anywhere and uses md=4.
  check(Richiesta_ElencoPalinsesti(kBase, kPag, id, 1040, true),
        {"http://127.0.0.1:8631/velmorandixtesk/dlagg_231_ITA_ENG.asp",
         "ABC-123&md=4&im=ttt&lng=1040", "", 0, false},
        "schedule list ttt");
  check(Richiesta_ElencoPalinsesti(kBase, kPag, id, 9, false),
        {"http://127.0.0.1:8631/velmorandixtesk/dlagg_231_ITA_ENG.asp", "ABC-123&md=4&lng=9", "",
         0, false},
        "schedule list");
  // The only request with a root path, an explicit "GET" and an empty body.
  check(Richiesta_Installatore(kBase),
        {"http://127.0.0.1:8631/downloadvelmorandixtesk.asp", "", "GET", 60000, true}, "installer");
  // The time goes into the idr query; the date goes into the body as d=, followed by the fixed
  // live=NO and modo=8.
  check(Richiesta_Live_Schedina(kBase, id, QStringLiteral("10:30:00"), QStringLiteral("2024/05/01"), 9),
        {"http://127.0.0.1:8631/velmorandixtesk/downloadlive_207.asp?idr=10:30:00",
         "ABC-123&d=2024/05/01&live=NO&modo=8&lng=9", "", 0, true},
        "live check");
}

// Fields are joined with "&" whether or not the id is empty, so an empty id leaves "&&" or a
// leading "&".
TEST(Protocollo, EmptyClientIdLeavesTheSeparators) {
  EXPECT_EQ(Richiesta_Versione(kBase, "", "v", 9).corpo, QStringLiteral("soft=1&&v=v&t=ST232B&lng=9"));
  EXPECT_TRUE(Richiesta_DATI(kBase, kPag, "", kRx, 9, Mittente::FormUpdate, false).corpo.startsWith("&md=2&rx="));
  EXPECT_TRUE(Richiesta_PALI(kBase, kPag, "", kRx, 9, Mittente::Splash, false).corpo.startsWith("&rx="));
  EXPECT_EQ(Richiesta_ElencoPalinsesti(kBase, kPag, "", 9, false).corpo, QStringLiteral("&md=4&lng=9"));
}

// Every non-digit goes, including surrounding spaces, dots and slashes.
TEST(Protocollo, RxKeepsOnlyTheDigits) {
  EXPECT_EQ(Valore_Rx(QStringLiteral("01/05/2024 10:30:00")), QStringLiteral("01052024103000"));
  EXPECT_EQ(Valore_Rx(QStringLiteral(" 01.05.2024 10.30.00 ")), QStringLiteral("01052024103000"));
  // With no argument it reads the current time; the pattern lets the 6 time digits be missing.
  const QString now = Valore_Rx();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}(\\d{6})?$")).match(now).hasMatch()) << now.toStdString();
  // Now as the program writes dates: with a short date "yyyy-MM-dd" only the "-" are left.
  ScopedLocale iso(LocaleFormats{QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH:mm:ss"), QLatin1Char('.')});
  // Under this locale a stamp looks like "2025-03-15130000": the date keeps its "-" and the time
  // digits follow directly.
  const QString rx = Valore_Rx();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(\\d{6})?$")).match(rx).hasMatch())
      << rx.toStdString();
}

TEST(Protocollo, NewVersionOnlyForFiveCharactersThatDiffer) {
  const QString prog = QStringLiteral(" 2.3.2");
  // Equal to the program's " 2.3.2", so the program version's leading space does not count here.
  EXPECT_FALSE(Nuova_Versione(QStringLiteral("2.3.2"), prog));
  EXPECT_FALSE(Nuova_Versione(QStringLiteral("2.3.10"), prog));  // six characters: never
  EXPECT_TRUE(Nuova_Versione(QStringLiteral("2.3.1"), prog));    // older counts too
  EXPECT_TRUE(Nuova_Versione(QStringLiteral("2.4.0"), prog));
  // Five characters counting the space, and different, so true.
  EXPECT_TRUE(Nuova_Versione(QStringLiteral(" 2.3."), prog));
  // An empty server version never signals a new one.
  EXPECT_FALSE(Nuova_Versione(QString(), prog));
}

TEST(Protocollo, ErrorPageMarkerIsCaseSensitiveAndSeenInTheCutHeader) {
  EXPECT_TRUE(E_Pagina_Errore(QStringLiteral("0#1#<font face=\"Arial\">Errore</font>")));
  EXPECT_TRUE(E_Pagina_Errore(QStringLiteral("x|ordinary data <font face here|")));
  // Matching is exact: uppercase letters or a doubled space do not match.
  EXPECT_FALSE(E_Pagina_Errore(QStringLiteral("<FONT FACE=\"Arial\">")));
  EXPECT_FALSE(E_Pagina_Errore(QStringLiteral("<font  face")));
  // The header is joined in front before the test.
  EXPECT_TRUE(E_Pagina_Errore(Unisci_CUT(QStringLiteral("<font face"), QStringLiteral("0#1#2"))));
  // The header is put in front with nothing added between: "a#" + "b#c" gives "a#b#c".
  EXPECT_EQ(Unisci_CUT(QStringLiteral("a#"), QStringLiteral("b#c")), QStringLiteral("a#b#c"));
}

TEST(Protocollo, DataSectionsGoToTheImports) {
  // Sections are numbered from 0 by splitting on "#"; Testo_Dati_Pub rejoins sections 7 to 10 with
  // "#".
  const QStringList s = Sezioni_Risposta(QStringLiteral("0#1#2#3#4#5#6#T|#C|#N|#F|#V|#Z|"));
  EXPECT_EQ(Testo_Dati_Pub(s), QStringLiteral("T|#C|#N|#F|"));
  EXPECT_EQ(Sezione(s, 11), QStringLiteral("V|"));
  EXPECT_EQ(Sezione(s, 12), QStringLiteral("Z|"));
  // Here sections 6 and 7, "DEL|" and "R|", are rejoined with "#".
  EXPECT_EQ(Testo_Palinsesti(Sezioni_Risposta(QStringLiteral("a#b#c#d#e#f#DEL|#R|"))),
            QStringLiteral("DEL|#R|"));

  const QStringList shortReply = Sezioni_Risposta(QStringLiteral("0#1#2#3#4#5#6#T|#C|#N|#F|#V|"));
  // Sections 7 to 10 are present, so the publication text still builds without index 12.
  EXPECT_NO_THROW(Testo_Dati_Pub(shortReply));
  EXPECT_THROW(Sezione(shortReply, 12), SezioneMancante);
  // With only sections 0 to 6 it throws, so at least one section after index 6 is required.
  EXPECT_THROW(Testo_Palinsesti(Sezioni_Risposta(QStringLiteral("0#1#2#3#4#5#6"))), SezioneMancante);
}

TEST(Protocollo, ServerDatesAndGzipSwitch) {
  // Split on "|": the first part goes to dati, the second to palinsesti.
  const DateServer both = Leggi_Date_Server(QStringLiteral("01/05/2024 10:00:00|02/05/2024 08:00:00"));
  EXPECT_EQ(both.dati, QStringLiteral("01/05/2024 10:00:00"));
  EXPECT_EQ(both.palinsesti, QStringLiteral("02/05/2024 08:00:00"));
  // With no "|" the whole text becomes dati and palinsesti stays empty.
  const DateServer one = Leggi_Date_Server(QStringLiteral("01/05/2024"));
  EXPECT_EQ(one.dati, QStringLiteral("01/05/2024"));
  EXPECT_EQ(one.palinsesti, QString());
  const DateServer none = Leggi_Date_Server(QString());
  EXPECT_TRUE(none.dati.isEmpty() && none.palinsesti.isEmpty());

  // "SI" follows the caller's flag and "NO" forces false; any other text, including lowercase
  // "si", gives nullopt.
  EXPECT_EQ(Gzip_Da_Versione(QStringLiteral("SI"), true), std::optional<bool>(true));
  EXPECT_EQ(Gzip_Da_Versione(QStringLiteral("SI"), false), std::optional<bool>(false));
  EXPECT_EQ(Gzip_Da_Versione(QStringLiteral("NO"), true), std::optional<bool>(false));
  EXPECT_EQ(Gzip_Da_Versione(QStringLiteral("si"), true), std::nullopt);
}

TEST(Protocollo, ReplyTextFromPlainOrCompressedBody) {
  const QByteArray text = "2.3.2#Nuova versione \xE8 qui#SI#x#";
  // Bytes become characters one for one, as in Latin-1: \xE8 turns into U+00E8.
  EXPECT_EQ(Testo_Risposta(text, false), QStringLiteral("2.3.2#Nuova versione \u00E8 qui#SI#x#"));
  EXPECT_EQ(Testo_Risposta(testgzip::compress(text), true), Testo_Risposta(text, false));
  // No fallback to plain text: a body that cannot be inflated gives an empty string.
  EXPECT_EQ(Testo_Risposta(text, true), QString());  // a plain body where gzip was asked
}
