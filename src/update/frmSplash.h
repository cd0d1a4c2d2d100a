// The splash window: stands on the screen while the program starts, shows the program's
// version, holds the start-up's step marker `Errore`, and on its first activation runs the
// automatic update at start: the server's latest dates, then, when the update at start is on
// and the server holds something newer, data and then schedules, downloaded and imported.
// The update is bounded in time (downloadLimits().updateAtStartMs), and a No to a download's
// error box ends it.
#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QWidget>

#include <functional>

class DravoHttp;
class PBar;
class QLabel;
class BarraPBar;

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);

  // The code of the start-up step under way; written and read only by the start-up.
  QString Errore;
  // Empty until the first activation, "-" from then on: the activation work runs once.
  QString Tag;

  // The activation: the first time, lets events run and runs the automatic update at start
  // (the work the update hook does); later activations do nothing. The start-up calls it once
  // the schema is current, not the window system, so imports never meet a missing column.
  void Form_Activate();

  // Replaces the built-in automatic update at start (unset: the latest-dates request and,
  // when the update at start is on, the downloads it calls for).
  static void setAggiornamentoAvvio(std::function<void(frmSplash&)> aggiornamento);

  // Sends the splash form of the data ("DATI") or schedules ("PALI") download; the reply is
  // imported before the call returns.
  void AggiornaPaliDatisuSplash(const QString& tipo);

  ~frmSplash() override;

  QWidget* Picture1 = nullptr;
  QLabel* Label_Ver = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label4 = nullptr;
  PBar* PBar1 = nullptr;
  DravoHttp* DravoHttp1 = nullptr;  // latest dates
  DravoHttp* DravoHttp2 = nullptr;  // data
  DravoHttp* DravoHttp3 = nullptr;  // schedules

 protected:
  // The letter c (lower case only) opens the settings window.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void rispostaUltimeDate(const QByteArray& dati);
  void rispostaDati(const QByteArray& dati);
  void rispostaPalinsesti(const QByteArray& dati);

  BarraPBar* barra_ = nullptr;
  // The whole automatic update at start ends by this moment, so the main window always opens.
  QDeadlineTimer scadenza_{QDeadlineTimer::Forever};
};
