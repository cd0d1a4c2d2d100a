// The surebet window "Sure Bet": two calculators one above the other, three-way (signs 1, X, 2)
// in green and two-way (outcomes A, B) in orange. Each takes the odds found at different
// bookmakers and a sum in play, and shows how to split the sum so that every outcome pays the
// same, with returns, profits and a rating note; "Auto" searches the lowest odd of one outcome
// that still yields a profit, and the two-way "+" and " - " move one whole unit of stake between
// A and B. The window keeps nothing outside its own boxes and fields.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

// A result field: its text always whole, the font made smaller when a long amount would not fit.
class CampoSure : public QLabel {
  Q_OBJECT
 public:
  explicit CampoSure(QWidget* parent);
  void setText(const QString& testo);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void adatta();
  QFont base_;
};

class FormBet : public QWidget {
  Q_OBJECT

 public:
  explicit FormBet(QWidget* parent = nullptr);

  // The calculations: read the sum and the odds from the boxes of their section, fill its result
  // fields and note, and return the profit percentage of the first outcome rounded to 2 decimals.
  double GetUtile1X2();
  double Calcola2Eventi();

  void Command1_Click();
  void Command2_Click();
  void Command3_Click(int Index);  // 1 = sign 1, 2 = X, 3 = 2
  void Command4_Click(int Index);  // 1 = A, 2 = B
  void ComPuntPiu_Click();
  void ComPuntMeno_Click();

  QLabel* Label3 = nullptr;  // title
  QLabel* Label2 = nullptr;  // description
  QLabel* Label4 = nullptr;  // hint

  // Three-way section.
  QLineEdit* TextQ1 = nullptr;
  QLineEdit* TextQX = nullptr;
  QLineEdit* TextQ2 = nullptr;
  QPushButton* Command3[4] = {};  // [1] to [3]
  CampoSure* LabelGest1 = nullptr;
  CampoSure* LabelGestX = nullptr;
  CampoSure* LabelGest2 = nullptr;
  CampoSure* LabelPunt1 = nullptr;
  CampoSure* LabelPuntX = nullptr;
  CampoSure* LabelPunt2 = nullptr;
  CampoSure* LabelRicavo1 = nullptr;
  CampoSure* LabelRicavoX = nullptr;
  CampoSure* LabelRicavo2 = nullptr;
  CampoSure* LabelUtile1 = nullptr;
  CampoSure* LabelUtileX = nullptr;
  CampoSure* LabelUtile2 = nullptr;
  CampoSure* LabelUtilpc1 = nullptr;
  CampoSure* LabelUtilpcX = nullptr;
  CampoSure* LabelUtilpc2 = nullptr;
  QLabel* Label10 = nullptr;  // "Somma in gioco"
  QLineEdit* TextEuroTotali = nullptr;
  QLabel* Label5 = nullptr;  // euro sign
  QPushButton* Command1 = nullptr;
  QLabel* LabelNota = nullptr;

  // Two-way section.
  QLineEdit* Text_Ev1 = nullptr;
  QLineEdit* Text_Ev2 = nullptr;
  QPushButton* Command4[3] = {};  // [1] and [2]
  CampoSure* LabelE_Gest1 = nullptr;
  CampoSure* LabelE_Gest2 = nullptr;
  CampoSure* LabelE_Punt1 = nullptr;
  CampoSure* LabelE_punt2 = nullptr;
  CampoSure* LabelE_Ricavo1 = nullptr;
  CampoSure* LabelE_Ricavo2 = nullptr;
  CampoSure* LabelE_Utile1 = nullptr;
  CampoSure* LabelE_Utile2 = nullptr;
  CampoSure* LabelE_Utilepc1 = nullptr;
  CampoSure* LabelE_Utilepc2 = nullptr;
  QLabel* Label1 = nullptr;  // "Somma"
  QLineEdit* TextEurototali2 = nullptr;
  QLabel* Label6 = nullptr;  // euro sign
  QPushButton* Command2 = nullptr;
  QLabel* Label7 = nullptr;  // "Puntata"
  QPushButton* ComPuntPiu = nullptr;
  QPushButton* ComPuntMeno = nullptr;
  QLabel* LabelE_Nota = nullptr;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void Form_Load();
  void costruisci();
  // Runs a click's work; a failure shows the module error box instead of escaping the window.
  void protetto(const std::function<void()>& fn);
  // The sum in play of a section; when it is no number above 0 the user is told and nothing.
  bool sommaValida(QLineEdit* box, double& somma);
  void spostaPuntata(bool piu);
};
