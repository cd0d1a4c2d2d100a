// A list of one-line texts with a tick box each, for lists of many thousands of lines: the
// lines are kept in a few contiguous arrays (texts, ids, ticks) behind a list view, instead of
// an object per line, so that filling the list and ticking it by ids read and write memory
// straight through.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QSize>
#include <QStringList>

#include <functional>
#include <limits>
#include <vector>

class ModelloSpunte : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr qlonglong kNessunId = std::numeric_limits<qlonglong>::min();

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // A tick set through the view (a click on its box, the space bar) is told by `spuntata`.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const QString& testo(int riga) const { return testi_[riga]; }
  qlonglong id(int riga) const { return ids_[size_t(riga)]; }
  bool spuntata(int riga) const { return spunte_[size_t(riga)] != 0; }

 signals:
  // The user's tick of one line (not the list's own ticks by `spuntaSe`).
  void spuntataRiga(int riga);

 private:
  friend class ListaSpunte;
  QStringList testi_;
  std::vector<qlonglong> ids_;  // kNessunId for a line without one
  std::vector<quint8> spunte_;
  QSize dimensioneUltima_;  // the size the last line reports (the widest line's), or none
};

class ListaSpunte : public QListView {
  Q_OBJECT
 public:
  explicit ListaSpunte(QWidget* parent = nullptr);

  ModelloSpunte* modello() const { return modello_; }
  int count() const { return modello_->rowCount(); }
  QString text(int riga) const { return modello_->testo(riga); }
  qlonglong id(int riga) const { return modello_->id(riga); }
  Qt::CheckState checkState(int riga) const;
  // Ticks or clears one line as the user's click on its box does (`spuntaCambiata` follows).
  void setCheckState(int riga, Qt::CheckState stato);
  int currentRow() const;
  // The current line, selected; -1 for none.
  void setCurrentRow(int riga);
  // Every line anew, none ticked, no current line. Lines are laid out from one size (the view's
  // uniform sizes): the last line reports the size of the widest, so that no text is cut and the
  // scroll bar reaches the end of every line.
  void riempi(QStringList testi, std::vector<qlonglong> ids);
  void clear() { riempi({}, {}); }
  // Ticks the lines for which `spunta(id)` holds and clears the others, telling the view once;
  // f(line) is called for every ticked line. Returns the first ticked line, -1 for none.
  int spuntaSe(const std::function<bool(qlonglong)>& spunta, const std::function<void(int)>& f);

 signals:
  void spuntaCambiata(int riga);
  void currentRowChanged(int riga);
  void MouseDown();
  void KeyUp();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  ModelloSpunte* modello_;
};
