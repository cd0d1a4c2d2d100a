/*
 * Shows each message box modally or, while the test hook is installed, records it and returns an
 * answer without building any widget. The hook, the language source and the program title live in
 * function-local statics shared by every call. Setting the title installs one application-wide
 * event filter that gives that title to Qt's own message boxes, while boxes made here carry a
 * property that the filter skips. Standard button captions are rewritten at each box from the
 * language the source gives at that moment.
 */
#include "platform/widgets/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

namespace {

// Records pile up until `install` or `clear`; `uninstall` leaves them, so a test can read them
// after switching the hook off.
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

QString& programTitle() {
  static QString title;
  return title;
}

// Marks the boxes shown through MsgBox, whose caption their caller chose.
const char* const kOwnBox = "vmxMsgBox";

// Gives the program's title to the boxes that Qt's own dialogs raise as they show.
class QtBoxTitles : public QObject {
 public:
  using QObject::QObject;
  // Returns false so the Show event still reaches the box; only the caption is changed on the way.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched))
        if (!box->property(kOwnBox).toBool() && !programTitle().isEmpty())
          box->setWindowTitle(programTitle());
    return false;
  }
};

// The QPointer turns null if the filter dies with qApp, so a later call installs a fresh one;
// called before a QApplication exists it does nothing, and a later `MsgBox_SetTitle` installs it.
void watchQtBoxes() {
  static QPointer<QtBoxTitles> filter;
  if (filter || !qApp) return;
  filter = new QtBoxTitles(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace

void MsgBox_SetTitle(const QString& title) {
  programTitle() = title;
  watchQtBoxes();
}

QString MsgBox_Title() { return programTitle(); }

void MsgBox_SetLanguage(std::function<int()> language) { languageSource() = std::move(language); }

QString MsgBox_ButtonText(MsgResult button, int language) {
  // Any language other than 9 gets Italian; "OK" and "No" read the same in both.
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
  // The caller's title wins, then the program's, then Qt's display name: an empty title with
  // `MsgBox_SetTitle("X")` done gives "X".
  const QString caption = !title.isEmpty()            ? title
                          : !programTitle().isEmpty() ? programTitle()
                                                      : QApplication::applicationDisplayName();
  MsgRecord rec{icon, buttons, text, caption, defaultButton};
  // The record is kept before answering, so a test sees the box even when its answer function
  // throws.
  if (hook().on) {
    hook().records.push_back(rec);
    return hook().answer ? hook().answer(rec) : defaultAnswer(rec);
  }
  QMessageBox box(parent ? parent : QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setProperty(kOwnBox, true);
  box.setWindowTitle(caption);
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
  // Asked at every box, so a change of interface language shows on the next box.
  const int language = languageSource() ? languageSource()() : 1040;
  const std::pair<QMessageBox::StandardButton, MsgResult> standard[] = {
      {QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel},
      {QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
  // Only buttons the box has are renamed; a default naming an absent button (Cancel on YesNo) is
  // ignored and Qt's own default stays.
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
    // Any other exec result, Ok included, is reported as Ok.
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
