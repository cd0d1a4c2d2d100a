/*
 * Looks up numbered interface texts in the current language and keeps that language, Lingua_LCID,
 * limited to the two supported ids. Imposta_Lingua sets it and calls Carica_Traduzioni_Qt, which
 * swaps Qt's own translator to match. Get_InfoLocale turns a Windows locale identifier into a
 * QLocale through localeDi, then answers one numbered locale item from it. Get_NomeLinguaNativo
 * and the language dialog's state are built on those lookups.
 */
#include "core/Texts.h"

#include "core/Settings.h"
#include "platform/StringTable.h"
#include "platform/UserSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QUrl>

#include <optional>

namespace {

// Texts that end with the vendor's site: here the host of the configured server.
bool endsWithSiteHost(int id) { return id == 455 || id == 609 || id == 2036 || id == 2037; }

// The locale of a Windows locale identifier: the primary language in the low 10 bits, the
// variant (sub-language) in the 6 above. Variant 0 is the language alone, 1 its main country;
// the other variants known here are the countries the program's users are likely to have.
std::optional<QLocale> localeDi(int lcid) {
  // Zero, negatives and anything past 16 bits are no identifier, so there is no locale and every
  // item comes back empty.
  if (lcid <= 0 || lcid > 0xFFFF) return std::nullopt;
  struct Lingua {
    int primaria;
    QLocale::Language lingua;
  };
  static const Lingua lingue[] = {
      {0x01, QLocale::Arabic},     {0x02, QLocale::Bulgarian}, {0x03, QLocale::Catalan},
      {0x04, QLocale::Chinese},    {0x05, QLocale::Czech},     {0x06, QLocale::Danish},
      {0x07, QLocale::German},     {0x08, QLocale::Greek},     {0x09, QLocale::English},
      {0x0A, QLocale::Spanish},    {0x0B, QLocale::Finnish},   {0x0C, QLocale::French},
      {0x0D, QLocale::Hebrew},     {0x0E, QLocale::Hungarian}, {0x0F, QLocale::Icelandic},
      {0x10, QLocale::Italian},    {0x11, QLocale::Japanese},  {0x12, QLocale::Korean},
      {0x13, QLocale::Dutch},      {0x14, QLocale::NorwegianBokmal}, {0x15, QLocale::Polish},
      {0x16, QLocale::Portuguese}, {0x18, QLocale::Romanian},  {0x19, QLocale::Russian},
      {0x1A, QLocale::Croatian},   {0x1B, QLocale::Slovak},    {0x1C, QLocale::Albanian},
      {0x1D, QLocale::Swedish},    {0x1E, QLocale::Thai},      {0x1F, QLocale::Turkish},
      {0x22, QLocale::Ukrainian},  {0x24, QLocale::Slovenian}, {0x25, QLocale::Estonian},
      {0x26, QLocale::Latvian},    {0x27, QLocale::Lithuanian}};
  struct Variante {
    int lcid;
    QLocale::Territory paese;
  };
  static const Variante varianti[] = {
      {0x0809, QLocale::UnitedKingdom}, {0x0C09, QLocale::Australia},
      {0x1009, QLocale::Canada},        {0x1809, QLocale::Ireland},
      {0x0807, QLocale::Switzerland},   {0x0C07, QLocale::Austria},
      {0x080C, QLocale::Belgium},       {0x0C0C, QLocale::Canada},
      {0x100C, QLocale::Switzerland},   {0x0810, QLocale::Switzerland},
      {0x0C0A, QLocale::Spain},         {0x080A, QLocale::Mexico},
      {0x2C0A, QLocale::Argentina},     {0x0813, QLocale::Belgium},
      {0x0816, QLocale::Portugal},      {0x081D, QLocale::Finland}};
  // Worked example: 0x0809 gives primary 0x09 (English) and variant 2, which the variant table
  // turns into English for the United Kingdom.
  const int primaria = lcid & 0x3FF;
  const int variante = lcid >> 10;
  const Lingua* trovata = nullptr;
  for (const Lingua& l : lingue)
    if (l.primaria == primaria) trovata = &l;
  if (!trovata) return std::nullopt;
  // Variant 1 is the language's main country, left to QLocale's default territory for the
  // language: 1040 (0x0410) gives Italian.
  if (variante == 1) return QLocale(trovata->lingua);
  if (variante == 0) {
    // The language alone, where the locale data has such a locale (English does).
    const QLocale mondo(trovata->lingua, QLocale::World);
    // QLocale falls back to another locale when the language has no World form, so the result is
    // checked and plain QLocale(language) is used otherwise; 9 goes through here.
    if (mondo.language() == trovata->lingua && mondo.territory() == QLocale::World) return mondo;
    return QLocale(trovata->lingua);
  }
  // Variants 2 and above match only whole identifiers in the table; an unlisted one gives no
  // locale, even when its language is known.
  for (const Variante& v : varianti)
    if (v.lcid == lcid) return QLocale(trovata->lingua, v.paese);
  return std::nullopt;
}

}  // namespace

void Inizializza_Testi() { StringTable::bind(); }

QString Get_Testo(int id, const QString& defaultText) {
  if (!StringTable::isBound()) StringTable::bind();  // a text asked before start-up bound it
  QString text = StringTable::text(id, Lingua_LCID);
  // The host is appended only to a non-empty text, so a text missing in this language stays empty.
  if (!text.isEmpty() && endsWithSiteHost(id)) text += QUrl(Server_Base()).host();
  return text;
}

QList<int> Get_LingueSupportate() { return {1040, 9}; }

void Imposta_Lingua(int id, const QString& name) {
  // Starting from 1040 makes any unsupported id fall back to Italian: 1033, for example, sets
  // 1040.
  Lingua_LCID = 1040;
  for (int lang : Get_LingueSupportate()) {
    if (lang == id) {
      Lingua_LCID = lang;
      break;
    }
  }
  Carica_Traduzioni_Qt(Lingua_LCID);
}

void Carica_Traduzioni_Qt(int lingua) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // QPointer turns null once the translator is deleted, so a stale pointer is never removed twice.
  static QPointer<QTranslator> installata;
  static int caricata = 0;
  // Asking again for the language already installed changes nothing.
  if (installata && caricata == lingua) return;
  if (installata) {
    app->removeTranslator(installata);
    delete installata;
  }
  // The language is recorded even when no catalogue is installed, as happens for English.
  caricata = lingua;
  // Qt's texts are written in English: only Italian needs a catalogue ("qt_it" brings those of
  // each Qt module with it).
  if (lingua != 1040) return;
  // Parented to the application, so a translator never replaced is freed with it; when the
  // catalogue does not load it is deleted and Qt stays English.
  auto* t = new QTranslator(app);
  if (!t->load(QStringLiteral("qt_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return;
  }
  app->installTranslator(t);
  installata = t;
}

QString Get_NomeLingua(int id) {
  switch (id) {
    case 9:
      return QStringLiteral("English");
    case 1040:
      return QStringLiteral("Italian (Italy)");
    default:
      return QStringLiteral("Invalid Language Index");
  }
}

QString Get_InfoLocale(int lcid, int item) {
  const std::optional<QLocale> trovato = localeDi(lcid);
  if (!trovato) return QString();
  const QLocale& l = *trovato;
  // QLocale numbers days from 1 for Monday, so 0x2A is Monday and 0x30 Sunday; months run from 1
  // for January in the same way.
  if (item >= 0x2A && item <= 0x30) return l.dayName(item - 0x2A + 1, QLocale::LongFormat);
  if (item >= 0x31 && item <= 0x37) return l.dayName(item - 0x31 + 1, QLocale::ShortFormat);
  if (item >= 0x38 && item <= 0x43) return l.monthName(item - 0x38 + 1, QLocale::LongFormat);
  if (item >= 0x44 && item <= 0x4F) return l.monthName(item - 0x44 + 1, QLocale::ShortFormat);
  switch (item) {
    case 0x04: return l.nativeLanguageName();
    case 0x08: return l.nativeTerritoryName();
    case 0x0E: return l.decimalPoint();
    case 0x0F: return l.groupSeparator();
    case 0x14: return l.currencySymbol(QLocale::CurrencySymbol);
    case 0x15: return l.currencySymbol(QLocale::CurrencyIsoCode);
    case 0x28: return l.amText();
    case 0x29: return l.pmText();
    // The two-letter ISO codes, such as "it" and "IT" for 1040.
    case 0x59: return QLocale::languageToCode(l.language());
    case 0x5A: return QLocale::territoryToCode(l.territory());
    case 0x1001: return QLocale::languageToString(l.language());
    case 0x1002: return QLocale::territoryToString(l.territory());
    default: return QString();
  }
}

QString Get_NomeLinguaNativo(int id) {
  constexpr int kNomeLinguaNativo = 4;
  return Get_InfoLocale(id, kNomeLinguaNativo);
}

LanguageSelectState LanguageSelect_ShowDialog(bool IsStartup) {
  const QString section = QStringLiteral("MultiLang");
  // Only at start-up is the saved language read back and applied; otherwise the state reflects the
  // language already in use.
  if (IsStartup) {
    bool ok = false;
    int id = UserSettings::value(section, QStringLiteral("LangId"), QStringLiteral("1040"))
                 .toString()
                 .trimmed()
                 .toInt(&ok);
    // A saved value that does not parse becomes 1040; a number that is not supported is sent to
    // 1040 by Imposta_Lingua.
    if (!ok) id = 1040;
    const QString name = UserSettings::value(section, QStringLiteral("LangName")).toString();
    Imposta_Lingua(id, name);
  }
  LanguageSelectState state;
  state.showOnStartup = UserSettings::value(section, QStringLiteral("ShowDialog"), true).toBool();
  for (int lang : Get_LingueSupportate()) {
    // The index is taken before appending, so it is the position of the current language's item;
    // it stays -1 if Lingua_LCID is in no supported entry.
    if (lang == Lingua_LCID) state.selected = state.items.size();
    state.items.append({Get_NomeLinguaNativo(lang), lang});
  }
  return state;
}
