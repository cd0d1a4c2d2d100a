// The save window `FormSalva` ("Salva Elaborazione"): stores the board, with its predictions,
// odds and chosen bets, under a date and a number of the user's choice, into the archive or into
// a saved prediction file, all rows or only those with a bet, with an optional note. Modal,
// opened by the main window's save button; it closes itself after a save.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>

class ArchivioHost;
class Pulsantex;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

// The date box: every key goes to the window, which builds the date itself; a click empties it.
class CasellaData : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
 signals:
  void KeyPress(int KeyAscii);
  void GotFocus();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

// The number box: digits go in, Backspace empties it, every other key is ignored.
class CasellaNumero : public QLineEdit {
  Q_OBJECT
 public:
  explicit CasellaNumero(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class FormSalva : public QDialog {
  Q_OBJECT

 public:
  explicit FormSalva(ArchivioHost& host, QWidget* parent = nullptr);

  // The archive save, the file save with its dialog, and the file writer.
  void Salva_Pronostico_new();
  void SalvaFile();
  bool Salva_Pronostico_File_new(const QString& path);

  // Handlers, public so that tests reach them as the controls' events do.
  void P_SalvaProno_Click();
  void P_SalvaFile_Click();
  void P_Annulla_Click();
  void Option1_Click(int Index);
  void TextDataProno_KeyPress(int KeyAscii);
  void TextDataProno_GotFocus();

  QLabel* Label3 = nullptr;
  QLabel* Label6 = nullptr;
  CasellaData* TextDataProno = nullptr;
  CasellaNumero* TextNumProno = nullptr;
  QLabel* Label2 = nullptr;
  QRadioButton* Option1[2] = {nullptr, nullptr};
  QLabel* Label1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  Pulsantex* P_SalvaProno = nullptr;
  Pulsantex* P_SalvaFile = nullptr;
  Pulsantex* P_Annulla = nullptr;

 private:
  void buildControls();
  void Form_Load();
  bool tutti() const;
  void coloraOpzioni();

  ArchivioHost& host_;
  QString buffer_;  // what has been typed into the date box
};
