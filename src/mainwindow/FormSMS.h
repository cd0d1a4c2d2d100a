// `FormSMS`, the message window: one message in a large multi-line box with a close button
// under it. Nothing in the program opens it yet; it exists as designed, with its captions in
// the interface language. Its button has no action: the window closes from its title bar.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FormSMS : public QWidget {
  Q_OBJECT

 public:
  explicit FormSMS(QWidget* parent = nullptr);

  QPlainTextEdit* Text1 = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  void Form_Load();
};
