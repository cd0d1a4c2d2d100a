// The update window "Scarica dati": on each activation the version check and the server's
// latest dates, with the preselection of what to fetch; "Esegui" downloads and imports data,
// schedules or both (data compact the files, schedules refresh the open panel); a newer
// program version brings a notice with its installer download; the settings window opens
// from here too.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class BarraPBar;
class DravoHttp;
class PBar;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class vbkEL;

class FormUpdate : public QDialog {
  Q_OBJECT

 public:
  explicit FormUpdate(QWidget* parent = nullptr);
  ~FormUpdate() override;

  // -1 once downloaded schedules were imported and the open panel refreshed, 0 from the
  // window's load on; readable after the window has closed, until it loads again.
  inline static int Apri_Apri1 = 0;

  // The new-version test and notice, run at each version reply.
  void VerificaAggiornamento(const QString& nuovaVersione, const QString& testo);
  // A data reply's sections 7 to 12 into velmopub.db and velmores.db, all in one transaction
  // (applied whole or not at all), moving this window's bar.
  void AggiornaDati_FORMUPDATE(const QStringList& sezioni);
  // The activation: the version check, whose reply sets the rows, the preselection and
  // "Esegui". Runs on the first show, after the settings window closes, and whenever the
  // window is activated again from another window of the program (never for a message box).
  void Form_Activate();

  bool nuovaVersione() const { return nuovaVersione_; }
  // True while a request or an import runs: the window then refuses to close.
  bool occupata() const { return occupata_ > 0; }
  // The progress bar PBar1 as the downloads see it (its last share shown).
  const BarraPBar& barra1() const { return *barra1_; }
  // The installer file a finished download left.
  static QString File_Installatore();

signals:
  // New schedules were imported: the main window's open panel refreshes its calendar and
  // championship list at once, while this window is still open.
  void Aggiorna_Pannello_Apri();

 public:
  // The blink counter of the new-version notice (the timer's Tag).
  int TimerAggSoft_Tag = 1;

  QWidget* Picture1 = nullptr;
  QWidget* PictureAggsoft = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* Picture2 = nullptr;
  vbkEL* vbkEL1 = nullptr;
  QWidget* Picture4 = nullptr;
  QLabel* Label2 = nullptr;
  QPlainTextEdit* Text2 = nullptr;

  QLabel* PictureStato[4] = {};  // 1 version, 2 data, 3 schedules
  QLabel* Label8 = nullptr;
  QLabel* LabelAggDati = nullptr;
  QLabel* LabelAggPali = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QLabel* Label_ultagg = nullptr;
  QLabel* Label_ultaggPALI = nullptr;
  QPushButton* Command5 = nullptr;
  PBar* PBar1 = nullptr;
  QLabel* Label_DL = nullptr;
  QLabel* Picture_agg = nullptr;
  QLabel* Label7_0 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label1_0 = nullptr;
  QLabel* Label7_1 = nullptr;
  QLabel* Label1_1 = nullptr;
  QLabel* Label3 = nullptr;

  QLabel* Label2Aggsoft = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QWidget* Picture3 = nullptr;
  vbkEL* vbkELAggSoft = nullptr;
  QLabel* LabelAggsoftcoll = nullptr;
  vbkEL* vbkELwww = nullptr;
  PBar* PBarAggSoft = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QPushButton* Command1 = nullptr;
  QTimer* TimerAggSoft = nullptr;

  DravoHttp* DravoHttp1 = nullptr;  // data
  DravoHttp* DravoHttp2 = nullptr;  // version check
  DravoHttp* DravoHttp3 = nullptr;  // schedule list
  DravoHttp* DravoHttp4 = nullptr;  // schedules

 public slots:
  void Command1_Click();  // "Avvia Installazione >"
  void Command2_Click();  // "Chiudi"
  void Command5_Click();  // "Esegui"
  void Command6_Click();  // the settings window
  void vbkEL1_ClicLink();
  void vbkELAggSoft_ClicLink();
  void vbkELwww_ClicLink();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void reject() override;

 private:
  void Form_Load();
  void rispostaVersione(const QByteArray& dati);
  void elencoPalinsesti();
  void rispostaElenco(const QByteArray& dati);
  void rispostaDati(const QByteArray& dati);
  void rispostaPalinsesti(const QByteArray& dati);
  void TimerAggSoft_Timer();
  void riabilitaPulsanti();

  std::unique_ptr<BarraPBar> barra1_;
  std::unique_ptr<BarraPBar> barraAggSoft_;
  bool nuovaVersione_ = false;
  QString ttt_;
  int occupata_ = 0;
  bool primaAttivazione_ = false;
  // Decided when the window loses the focus, from the window that takes it: whether coming back
  // counts as an activation. No pointer to that window is kept: message boxes live on the stack
  // and are gone by the time the focus comes back.
  bool ritornoEAttivazione_ = false;
  bool impostazioniAperte_ = false;
};

namespace formupdate_hook {
// Tests: today's date for the choice of the files to compact (unset: the clock).
void setOggi(std::function<QDate()> oggi);
// Tests: what hands a file or a web page to the desktop (unset: QDesktopServices for the
// installer, the link label's own opener for web pages). Returns whether it was handed on.
void setApriEsterno(std::function<bool(const QUrl&)> apri);
}  // namespace formupdate_hook
