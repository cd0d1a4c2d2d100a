// Every message box of the program goes through here, so that tests can record each box
// (icon, buttons, text) and answer it without a window ever blocking.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MsgRecord {
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  QString text;
  QString title;
  std::optional<MsgResult> defaultButton;  // the button Enter presses, when not the first
};

// Shows a modal box (plain text, never interpreted as HTML) and returns the button pressed.
// A box whose caller names no title carries the program's title (MsgBox_SetTitle).
// `defaultButton` names the button Enter presses when it must not be the first (a question
// whose Yes loses data asks with No as the default).
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 QWidget* parent = nullptr, std::optional<MsgResult> defaultButton = std::nullopt);

// Where a box learns the interface language (1040 Italian, 9 English) for the captions of its
// standard buttons ("Sì"/"Yes", "Annulla"/"Cancel"…); asked at each box. Without it: Italian.
void MsgBox_SetLanguage(std::function<int()> language);
// The program's title: the caption of every box whose caller names none, and of the boxes that
// Qt's own dialogs (file, print) raise, which would otherwise carry the executable's name or the
// dialog's own caption. Setting it also watches those boxes (once a QApplication exists).
void MsgBox_SetTitle(const QString& title);
QString MsgBox_Title();
// The caption of a standard button in a language.
QString MsgBox_ButtonText(MsgResult button, int language);

namespace msgbox_hook {
using Answer = std::function<MsgResult(const MsgRecord&)>;
// While installed, no box is shown: each is recorded and answered by `answer`
// (the default answer: Yes for Yes/No boxes, Ok otherwise).
void install(Answer answer = {});
void uninstall();
bool installed();
const std::vector<MsgRecord>& recorded();
void clear();
}  // namespace msgbox_hook
