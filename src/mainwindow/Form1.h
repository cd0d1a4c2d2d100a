// The main window: the frame behind the match board with its column-group captions, the
// lower button bar, the busy panel, and the places of the five lower sliding panels that the
// open panel, the filter panel, the team picker, the analysis tabs and the bet slip fill.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class PBar;
class QLabel;
class QPushButton;

// A lower sliding panel's place: hidden, with its state text "SOTTOCHIUSO" (closed), until the
// sliding routines move it.
class PannelloInferiore : public QWidget {
  Q_OBJECT

 public:
  PannelloInferiore(const QString& nome, QWidget* parent);
  QString Tag = QStringLiteral("SOTTOCHIUSO");
};

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // Places the lower button bar at the window's right edge when the window is at least 2840
  // twips high.
  void Resiza1();

  // The window's control collection: every control's name, and removal of one by name.
  QStringList Controlli() const;
  void Rimuovi_Controllo(const QString& nome);

  // Height of the window in twips (the lower panels rest closed at Height + 100).
  int Height() const;

  QWidget* PicBaseMenu = nullptr;
  QWidget* Picture6 = nullptr;
  QLabel* Label_FileAperto = nullptr;
  QWidget* PicDietroGrid = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label10 = nullptr;
  QPushButton* Command4 = nullptr;
  QWidget* MSFlexGrid1 = nullptr;  // the board's place
  QWidget* PicMenuSotto = nullptr;
  QWidget* PictureBar = nullptr;
  QLabel* Label4 = nullptr;
  PBar* PBarElab = nullptr;

  PannelloInferiore* Apri1 = nullptr;
  PannelloInferiore* FiltroDati1 = nullptr;
  PannelloInferiore* Nazioni1 = nullptr;
  PannelloInferiore* SSActiveTabs1 = nullptr;
  PannelloInferiore* PictureQuote = nullptr;
  QWidget* Panel_Inco = nullptr;  // the match-list tab's panel, inside the analysis tabs

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // Unload: the secondary windows, the connections and the drawing library are released.
  void closeEvent(QCloseEvent* e) override;
};

// Removes the run-time match-list controls "Incontri1" and "Incontri2" from the main window.
void Rimuovi_Incontri();
