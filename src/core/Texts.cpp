#include "core/Texts.h"

#include "core/Settings.h"
#include "platform/MsgBox.h"
#include "platform/StringTable.h"
#include "platform/UserSettings.h"

#include <QUrl>

namespace {

// Texts that end with the vendor's site: here the host of the configured server.
bool endsWithSiteHost(int id) { return id == 455 || id == 609 || id == 2036 || id == 2037; }

// Message boxes caption their standard buttons in the interface language of the moment.
const bool kBoxesSpeakTheInterfaceLanguage = [] {
  MsgBox_SetLanguage([] { return Lingua_LCID; });
  return true;
}();

}  // namespace

void Inizializza_Testi() { StringTable::bind(); }

QString Get_Testo(int id, const QString& defaultText) {
  if (!StringTable::isBound()) StringTable::bind();  // a text asked before start-up bound it
  QString text = StringTable::text(id, Lingua_LCID);
  if (!text.isEmpty() && endsWithSiteHost(id)) text += QUrl(Server_Base()).host();
  return text;
}

QList<int> Get_LingueSupportate() { return {1040, 9}; }

void Imposta_Lingua(int id, const QString& name) {
  Lingua_LCID = 1040;
  for (int lang : Get_LingueSupportate()) {
    if (lang == id) {
      Lingua_LCID = lang;
      break;
    }
  }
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

QString Get_NomeLinguaNativo(int id) {
  switch (id) {
    case 9:
      return QStringLiteral("English");
    case 1040:
      return QStringLiteral("italiano");
    default:
      return QString();
  }
}

LanguageSelectState LanguageSelect_ShowDialog(bool IsStartup) {
  const QString section = QStringLiteral("MultiLang");
  if (IsStartup) {
    bool ok = false;
    int id = UserSettings::value(section, QStringLiteral("LangId"), QStringLiteral("1040"))
                 .toString()
                 .trimmed()
                 .toInt(&ok);
    if (!ok) id = 1040;
    const QString name = UserSettings::value(section, QStringLiteral("LangName")).toString();
    Imposta_Lingua(id, name);
  }
  LanguageSelectState state;
  state.showOnStartup = UserSettings::value(section, QStringLiteral("ShowDialog"), true).toBool();
  for (int lang : Get_LingueSupportate()) {
    if (lang == Lingua_LCID) state.selected = state.items.size();
    state.items.append({Get_NomeLinguaNativo(lang), lang});
  }
  return state;
}
