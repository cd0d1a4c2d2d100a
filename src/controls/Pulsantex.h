// `Pulsantex`, the program's command button: a body picture, a narrow right edge and a white
// caption; its width follows the caption; it looks pressed while a button is held on it.
// `PBar`, the progress bar long operations drive: a grey trough and a green bar.
#pragma once

#include "platform/widgets/FilledPanel.h"

#include <QLabel>
#include <QWidget>

class Pulsantex : public FilledPanel {
  Q_OBJECT

 public:
  explicit Pulsantex(QWidget* parent = nullptr);

  QString Pic_Nome;  // resource name: bodies "b_" + Pic_Nome + "_0" / "_1"

  // Loads the body picture `Picture`; `Risorsa` > 0 empties the caption, a non-empty `Testo`
  // becomes it; then the width rule, the caption alignment (0 left, 1 right, 2 centre) and
  // the caption-top rule.
  void Set_Picture(const QString& Picture, int Risorsa, int Align021,
                   const QString& Testo = QString());
  void Abilita(bool Stato) { setEnabled(Stato); }
  void setCaption(const QString& Testo);
  QString Caption() const { return label1_->text(); }
  // 1: pressed look; anything else: released look.
  void Toggle(int Modo_01);

  // Geometry in twips, as the rules state it.
  int bodyWidthTwips() const { return bodyWidth_; }
  int captionTopTwips() const { return captionTop_; }
  int restCaptionTopTwips() const { return restTop_; }
  QLabel* Picture1() const { return picture1_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Picture2() const { return picture2_; }
  bool pressedLook() const { return pressed_; }

 signals:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void widthRule();
  void captionTopRule();
  void placeCaption();
  void showBody(const QPixmap& pm);

  QLabel* picture1_;
  QLabel* label1_;
  QLabel* picture2_;
  QPixmap bodyPicture_;
  int bodyWidth_ = 945;
  int captionTop_ = 150;
  int restTop_ = 150;
  int captionLeft_ = 480;
  bool pressed_ = false;
  bool sizing_ = false;
};

class PBar : public QWidget {
  Q_OBJECT

 public:
  explicit PBar(QWidget* parent = nullptr);

  void Min(const QVariant& Valore = QVariant());
  // Shows the share Valore / Max of the full width; a Max below 1 is taken as 1 (and written
  // back, as the callers pass their own variable).
  void Avanzamento(int& Max, int& Valore);

  int barWidthTwips() const { return barWidth_; }
  int containerWidthTwips() const { return containerWidth_; }
  int fullWidthTwips() const { return fullWidth_; }
  QWidget* Barra_Verde() const { return bar_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QWidget* bar_;
  int containerWidth_ = 5325;
  int fullWidth_ = 5325;
  int barWidth_ = 15;
};
