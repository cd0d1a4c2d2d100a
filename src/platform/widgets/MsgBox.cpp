#include "platform/widgets/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

struct HookState {
  bool on = false;
  msgbox_hook::Answer answer;
  std::vector<MsgRecord> records;
};

HookState& hook() {
  static HookState state;
  return state;
}

MsgResult defaultAnswer(const MsgRecord& r) {
  switch (r.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    default: return MsgResult::Ok;
  }
}

std::function<int()>& languageSource() {
  static std::function<int()> source;
  return source;
}

}  // namespace

void MsgBox_SetLanguage(std::function<int()> language) { languageSource() = std::move(language); }

QString MsgBox_ButtonText(MsgResult button, int language) {
  const bool english = language == 9;
  switch (button) {
    case MsgResult::Ok: return QStringLiteral("OK");
    case MsgResult::Cancel: return english ? QStringLiteral("Cancel") : QStringLiteral("Annulla");
    case MsgResult::Yes: return english ? QStringLiteral("Yes") : QStringLiteral("S\u00EC");
    case MsgResult::No: return QStringLiteral("No");
  }
  return QString();
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* parent, std::optional<MsgResult> defaultButton) {
  MsgRecord rec{icon, buttons, text, title, defaultButton};
  if (hook().on) {
    hook().records.push_back(rec);
    return hook().answer ? hook().answer(rec) : defaultAnswer(rec);
  }
  QMessageBox box(parent ? parent : QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
  switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const int language = languageSource() ? languageSource()() : 1040;
  const std::pair<QMessageBox::StandardButton, MsgResult> standard[] = {
      {QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel},
      {QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
  for (const auto& [b, r] : standard) {
    if (QAbstractButton* button = box.button(b)) {
      button->setText(MsgBox_ButtonText(r, language));
      if (defaultButton == r) box.setDefaultButton(b);
    }
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
  }
}

namespace msgbox_hook {
void install(Answer answer) {
  hook().on = true;
  hook().answer = std::move(answer);
  hook().records.clear();
}
void uninstall() {
  hook().on = false;
  hook().answer = nullptr;
}
bool installed() { return hook().on; }
const std::vector<MsgRecord>& recorded() { return hook().records; }
void clear() { hook().records.clear(); }
}  // namespace msgbox_hook
