// The settings window: interface language, compressed transfers, a proxy server and the
// automatic update at start. The choices go to the settings file, the language to the per-user
// store; a confirmed language change starts the program anew, in the same process, once this
// run has let go of its databases.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class FormImpostazioni : public QDialog {
  Q_OBJECT

 public:
  explicit FormImpostazioni(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* Label5 = nullptr;
  QRadioButton* Option1_0 = nullptr;  // English, Tag "9"
  QRadioButton* Option1_1 = nullptr;  // italiano, Tag "1040"
  QLabel* Label4 = nullptr;
  QCheckBox* Check1_2 = nullptr;  // compression
  QPlainTextEdit* Text1 = nullptr;
  QCheckBox* Check1_1 = nullptr;  // proxy
  QLabel* Label2 = nullptr;
  QLineEdit* Text_Proxy = nullptr;
  QLabel* Label3 = nullptr;
  QCheckBox* CheckSyncroAvvio = nullptr;
  QPlainTextEdit* Text3 = nullptr;
  QCheckBox* CheckSyncro = nullptr;  // never shown
  QPlainTextEdit* Text2 = nullptr;   // never shown
  QPushButton* Command1_0 = nullptr;  // Salva
  QPushButton* Command1_1 = nullptr;  // Annulla

  // Whether a confirmed language change will start a new copy.
  bool riavvio() const { return riavvio_; }

 public slots:
  void Salva();
  void Annulla();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Option1_Click(int indice);
  void Form_Load();
  void lasciaLinguaSalvata();

  int opzioneCliccata_ = 1;
  bool riavvio_ = false;
  bool chiusoDaSalva_ = false;
};

// Shows the settings window modal over `parent` (a fresh window each time) and returns when it
// closes.
void Mostra_FormImpostazioni(QWidget* parent = nullptr);
