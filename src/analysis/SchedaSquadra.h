// `SchedaSquadra`: one team of the selected match at a glance. Name, crest and flag, nation
// and series, the season or phase of its championship, its overall, home and away strengths on
// the background of its strength band, and its last nine played matches as coloured tiles whose
// balloon details the match. The main window holds two cards, home and away.
//
// The fill passes over any step that fails and goes on with the next, so a card with half its
// data still shows the other half; the tiles' mouse handlers show the error box instead.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

class CBalloonToolTip;

// The background of the card: its band picture, with the card's dividers drawn over it.
class SfondoScheda : public QWidget {
  Q_OBJECT

 public:
  explicit SfondoScheda(QWidget* parent = nullptr);
  void setPicture(const QPixmap& picture, const QString& nome);
  QString nomeImmagine() const { return nome_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap picture_;
  QString nome_;
};

// A result tile: its coloured picture at the top, the score over it and the date below.
class TesseraRisultato : public QWidget {
  Q_OBJECT

 public:
  explicit TesseraRisultato(QWidget* parent = nullptr);
  void setPicture(const QPixmap& picture, const QString& nome);
  QString nomeImmagine() const { return nome_; }

  QLabel* LabelEs_C = nullptr;  // score
  QLabel* Labelc = nullptr;     // date, day/month

 signals:
  void premuta();  // a press on the tile or on its score
  void mossa();    // the pointer moves over the tile's own surface

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  QPixmap picture_;
  QString nome_;
};

class SchedaSquadra : public QWidget {
  Q_OBJECT

 public:
  explicit SchedaSquadra(QWidget* parent = nullptr);
  ~SchedaSquadra() override;

  // Fills the whole card for the team key `idSpecial` and the bare team id `idsqx`; `Pali` is not
  // used; `CasaOspite` is the team's side in the selected match (1 home, 2 away), which picks
  // where the strengths are read. A team id whose leading number is 0 leaves the card as it was.
  void Scheda_Squadra(const QString& idSpecial, const QString& idsqx, const QString& Pali, int CasaOspite);
  // How often the team's regular-season results fell within the double chance the shared engine
  // predicts: "home % - away % - overall %" into the hidden `Label3`. Errors go to the caller.
  void Indice_Regolarita(const QString& IDsquadra, const QString& Idcampionato);

  // Captions by language (kept when a text is empty).
  void Applica_Testi();

  // The background picture of an overall strength: "scheda1" to "scheda8" by the band of its
  // whole part; empty for a negative value.
  static QString immagineFascia(double vf);

  // The detail text of tile n (1 to 9) as the last fill wrote it.
  QString Dettaglio(int n) const;
  // The balloon of the card, once a tile has been pressed.
  CBalloonToolTip* Balloon() const { return balloon_; }

  SfondoScheda* Pic_Scheda = nullptr;
  QLabel* PicStemma = nullptr;
  QLabel* Picture1 = nullptr;
  QLabel* Lblsquadra = nullptr;
  QLabel* Label_Serie = nullptr;
  QLabel* LabelCampionato = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label_VFC = nullptr;
  QLabel* Label_VFF = nullptr;
  QLabel* Label_VF = nullptr;
  QLabel* Label3 = nullptr;
  std::array<TesseraRisultato*, 10> PicColorC{};  // 1 to 9; tile 1 is the newest match

 private:
  void PicColorC_MouseDown(int n);
  void PicColorC_MouseMove(int n);

  std::array<QString, 11> dettagli_;
  CBalloonToolTip* balloon_ = nullptr;
};
