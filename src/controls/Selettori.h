// The small label-button selectors: `Selettore` picks a count 0..14 (the systems window's
// bet counts), `QuiloSel` picks a comparison "<", "=", ">" or none (the filter panel's
// conditions), `QuiloOption` is an on/off pill with a caption. They only report clicks.
#pragma once

#include "platform/widgets/FilledPanel.h"

#include <QLabel>
#include <QWidget>

#include <array>

class Selettore : public FilledPanel {
  Q_OBJECT

 public:
  explicit Selettore(QWidget* parent = nullptr);

  // Shows cell `Index` in the mixed look (a count that follows from two other selectors);
  // the picked count stays and nothing is raised.
  void SelezMixed(int Index);
  // Picks `Index` without raising ClicIndice.
  void SelezNoClic(int Index);
  int NumEventi() const { return numEventi_; }
  // Stores the count and then does exactly what a press on that cell does, event included.
  void setNumEventi(int NumEv);
  void Abilita(bool Stato);

  QLabel* LabelEv(int index) const { return cells_.at(index); }

 signals:
  void ClicIndice(int Index);
  void MouseUp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press(int index);
  void paintAll(int highlighted, bool mixed);

  std::array<QLabel*, 15> cells_{};
  int numEventi_ = 0;
};

class QuiloSel : public QWidget {
  Q_OBJECT

 public:
  explicit QuiloSel(QWidget* parent = nullptr);

  // -1 nothing picked, 0 "<", 1 "=", 2 ">".
  int Opzione() const { return opzione_; }
  // Stores the value and shows all three cells unpicked, whatever the value; raises nothing.
  void setOpzione(int OpSel);

  QLabel* LabelEv(int index) const { return cells_.at(index); }

 signals:
  void ClicSimbolo(const QString& Simbolo);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press(int index);

  std::array<QLabel*, 3> cells_{};
  int opzione_ = -1;
};

class QuiloOption : public QWidget {
  Q_OBJECT

 public:
  explicit QuiloOption(QWidget* parent = nullptr);

  bool Stato = false;  // the pill is on

  // Sets the caption (an empty text keeps it) and the state, without raising ClicStato.
  void Tappa(const QString& Testo, bool SetStato);

  QLabel* Label34() const { return label_; }
  QColor fillColor() const { return fill_; }

 signals:
  void ClicStato(bool Stato);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void toggle();

  QLabel* label_;
  QColor fill_;
};
