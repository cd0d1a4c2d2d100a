// The splash window: stands on the screen while the program starts, shows the program's
// version, holds the start-up's step marker `Errore`, and on its first activation runs the
// automatic update at start.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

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

  // The automatic update at start, supplied by the update code; nothing until then.
  static void setAggiornamentoAvvio(std::function<void(frmSplash&)> aggiornamento);

  QWidget* Picture1 = nullptr;
  QLabel* Label_Ver = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label4 = nullptr;
};
