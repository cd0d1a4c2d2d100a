/*
 * ListaSpunte is a list view of checkable lines over its own flat ModelloSpunte, whose texts, ids
 * and check flags are parallel vectors of one length. riempi refills all three inside a model
 * reset and works out a size hint from the widest text. setData and spuntaSe change the check
 * flags. The view forwards the model's spuntataRiga as spuntaCambiata, and selection changes as a
 * row number, or -1 when there is none.
 */
#include "platform/widgets/ListaSpunte.h"

#include "platform/widgets/Fonts.h"

#include <QItemSelectionModel>

#include <algorithm>

int ModelloSpunte::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(testi_.size());
}

QVariant ModelloSpunte::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int r = index.row();
  switch (role) {
    case Qt::DisplayRole: return testi_[r];
    case Qt::CheckStateRole: return spunte_[size_t(r)] ? Qt::Checked : Qt::Unchecked;
    // A row filled without an id reports an invalid QVariant rather than kNessunId.
    case Qt::UserRole: return ids_[size_t(r)] == kNessunId ? QVariant() : QVariant(ids_[size_t(r)]);
    case Qt::SizeHintRole:
      // Only the last row carries the stored size; every other row returns none and leaves its
      // size to the delegate.
      if (r == rowCount() - 1 && dimensioneUltima_.isValid()) return dimensioneUltima_;
      return {};
    default: return {};
  }
}

bool ModelloSpunte::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount()) return false;
  const int r = index.row();
  // Any state but Qt::Checked, PartiallyChecked included, clears the flag.
  const quint8 spunta = value.toInt() == Qt::Checked ? 1 : 0;
  // Setting the same state again succeeds without signals, so spuntataRiga reports only real
  // changes.
  if (spunte_[size_t(r)] == spunta) return true;
  spunte_[size_t(r)] = spunta;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit spuntataRiga(r);
  return true;
}

Qt::ItemFlags ModelloSpunte::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

ListaSpunte::ListaSpunte(QWidget* parent) : QListView(parent), modello_(new ModelloSpunte(this)) {
  setModel(modello_);
  setUniformItemSizes(true);
  connect(modello_, &ModelloSpunte::spuntataRiga, this, &ListaSpunte::spuntaCambiata);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& attuale) {
            emit currentRowChanged(attuale.isValid() ? attuale.row() : -1);
          });
}

Qt::CheckState ListaSpunte::checkState(int riga) const {
  return modello_->spuntata(riga) ? Qt::Checked : Qt::Unchecked;
}

void ListaSpunte::setCheckState(int riga, Qt::CheckState stato) {
  // This goes through setData, so it emits spuntataRiga as a click does; an out-of-range row gives
  // an invalid index and nothing changes.
  modello_->setData(modello_->index(riga), stato, Qt::CheckStateRole);
}

int ListaSpunte::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void ListaSpunte::setCurrentRow(int riga) {
  if (riga < 0 || riga >= count()) {
    setCurrentIndex(QModelIndex());
    return;
  }
  selectionModel()->setCurrentIndex(modello_->index(riga), QItemSelectionModel::ClearAndSelect);
}

void ListaSpunte::riempi(QStringList testi, std::vector<qlonglong> ids) {
  // Ids are padded or cut to the number of texts, e.g. three texts and one id give [id, kNessunId,
  // kNessunId].
  ids.resize(size_t(testi.size()), ModelloSpunte::kNessunId);
  modello_->beginResetModel();
  modello_->testi_ = std::move(testi);
  modello_->ids_ = std::move(ids);
  modello_->spunte_.assign(modello_->ids_.size(), 0);
  // Cleared before measuring, so the size hint asked for below cannot come back as the previous
  // fill's stored size.
  modello_->dimensioneUltima_ = QSize();
  int piuLarga = -1;
  const QFontMetrics misura(font());
  const int larghezza = widestTextWidth(misura, modello_->testi_, &piuLarga);
  if (piuLarga >= 0) {
    // The widest line's own size (its box and its text), widened to the widest text measured
    // exactly; the last line reports it.
    QSize dimensione = sizeHintForIndex(modello_->index(piuLarga));
    // widestTextWidth is never below the whole-text advance, so this adds only the excess, e.g.
    // 120 summed against 116 measured adds 4.
    dimensione.rwidth() +=
        std::max(0, larghezza - misura.horizontalAdvance(modello_->testi_[piuLarga]));
    modello_->dimensioneUltima_ = dimensione;
  }
  modello_->endResetModel();
}

int ListaSpunte::spuntaSe(const std::function<bool(qlonglong)>& spunta,
                          const std::function<void(int)>& f) {
  int primo = -1;
  const int n = count();
  // Every row is rewritten: rows without an id end up unchecked, and no spuntataRiga is emitted;
  // one dataChanged covers them all.
  for (int i = 0; i < n; ++i) {
    const qlonglong id = modello_->ids_[size_t(i)];
    const bool si = id != ModelloSpunte::kNessunId && spunta(id);
    modello_->spunte_[size_t(i)] = si ? 1 : 0;
    if (!si) continue;
    if (primo < 0) primo = i;
    f(i);
  }
  if (n > 0)
    emit modello_->dataChanged(modello_->index(0), modello_->index(n - 1), {Qt::CheckStateRole});
  return primo;
}

void ListaSpunte::mousePressEvent(QMouseEvent* e) {
  // The base handler runs first, so MouseDown handlers already see the new current row.
  QListView::mousePressEvent(e);
  emit MouseDown();
}

void ListaSpunte::keyReleaseEvent(QKeyEvent* e) {
  QListView::keyReleaseEvent(e);
  emit KeyUp();
}
