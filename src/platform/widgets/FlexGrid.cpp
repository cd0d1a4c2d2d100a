/*
 * Implements a scrolling grid on a QAbstractScrollArea, where fixed rows and columns stay put
 * while the rest scroll from topRow_ and leftCol_. Each cell keeps its text in a compact CellText,
 * and its colours, font and picture as indexes into shared per-grid tables. Setters check indexes
 * by throwing FlexGridError. They then call changed() to repaint, or layoutChanged() when scroll
 * ranges may move; while redraw is off, both wait. paintEvent walks the rows and columns in view
 * and draws merged spans once. Mouse and key handlers move the current cell and selection and emit
 * the grid's signals.
 */
#include "platform/widgets/FlexGrid.h"

#include "platform/BackgroundRelease.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/KeyAscii.h"
#include "platform/widgets/WinColor.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// Mouse signals report positions in twips: the pixel value times TwipsPerPixel, truncated toward
// zero.
int toTwips(double px) { return static_cast<int>(px * FlexGrid::TwipsPerPixel); }

// A text that is wholly a number aligns right; anything else aligns left. "12" and "1,85" go
// right; "12 kg", "" and "-" go left, since none of them reads whole.
Qt::Alignment generalAlignment(const QString& text) {
  bool whole = false;
  leadingNumber(text, &whole);
  return (whole ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  fontSpecs_.push_back(FontSpec{});
  backColor_ = QColor(255, 255, 255);
  foreColor_ = QColor(0, 0, 0);
  backColorFixed_ = QColor(212, 208, 200);
  foreColorFixed_ = QColor(0, 0, 0);
  backColorBkg_ = QColor(128, 128, 128);
  backColorSel_ = QColor(10, 36, 106);
  foreColorSel_ = QColor(255, 255, 255);
  gridColor_ = QColor(192, 192, 192);
  gridColorFixed_ = QColor(128, 128, 128);
  // Tracking makes moves arrive without a pressed button, so mouseRow_ and mouseCol_ stay current
  // and mouseMove is emitted for every move.
  viewport()->setMouseTracking(true);
  // paintEvent fills the whole exposed area itself, so Qt need not clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::Box);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  // The classic grid starts with two rows and two columns, one of each fixed.
  setCols(2);
  setRows(2);
  // The fixed counts come after the shape. setFixedRows and setFixedCols throw unless the count is
  // below the number of rows or columns.
  setFixedRows(1);
  setFixedCols(1);
}

FlexGrid::~FlexGrid() = default;

// A value of 0 gives an invalid QColor. colourIndex files an invalid colour as index 0, which
// cells read as "no colour of their own".
QColor FlexGrid::fromWinColor(quint32 bgr) { return bgr == 0 ? QColor() : winColor(bgr); }

// --- shape ---------------------------------------------------------------------------------

void FlexGrid::setRows(int n) {
  if (n < 0) throw FlexGridError(30009, "Invalid Rows value");
  // Many rows dropped at once (a cleared slip or board): each row's cells are a block of their
  // own, so freeing them all is long; the background releaser frees them while the window goes
  // on. Cells hold only their own text and numbers, which is what makes that safe.
  constexpr int kManyRows = 1024;
  if (rows() - n >= kManyRows) {
    // Whichever part is smaller is moved: the kept rows into a new vector, or the dropped ones.
    std::vector<Row> dropped;
    // Dropping 5000 rows down to 10 moves only the 10 kept rows into a new vector, and hands the
    // whole old vector to the releaser.
    if (n < rows() - n) {
      std::vector<Row> kept(std::make_move_iterator(rows_.begin()),
                            std::make_move_iterator(rows_.begin() + n));
      dropped.swap(rows_);
      rows_.swap(kept);
    } else {
      dropped.assign(std::make_move_iterator(rows_.begin() + n),
                     std::make_move_iterator(rows_.end()));
      rows_.erase(rows_.begin() + n, rows_.end());
    }
    releaseInBackground(std::move(dropped));
  }
  // New rows copy a blank row with cols_ cells, so every row keeps exactly cols_ cells.
  Row blank;
  blank.cells.resize(cols_);
  rows_.resize(n, blank);
  // Fixed rows must leave at least one row that scrolls, and a grid of one row has none fixed.
  // With n = 0 the max keeps fixedRows_ at 0.
  if (fixedRows_ >= n) fixedRows_ = std::max(0, n - 1);
  if (n == 1) fixedRows_ = 0;
  // The scroll position, current cell and selection end are pulled back inside the new shape. With
  // no rows left, row_ and rowSel_ become 0.
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
  row_ = std::clamp(row_, 0, std::max(0, n - 1));
  rowSel_ = std::clamp(rowSel_, 0, std::max(0, n - 1));
  if (mouseRow_ >= n) mouseRow_ = -1;
  layoutChanged();
}

void FlexGrid::removeRow(int row) {
  checkRow(row);
  // Unlike a large setRows, a single removed row is freed here and now. The indexes are then
  // pulled back inside the shape as in setRows.
  rows_.erase(rows_.begin() + row);
  const int n = rows();
  if (fixedRows_ >= n) fixedRows_ = std::max(0, n - 1);
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
  row_ = std::clamp(row_, 0, std::max(0, n - 1));
  rowSel_ = std::clamp(rowSel_, 0, std::max(0, n - 1));
  if (mouseRow_ >= n) mouseRow_ = -1;
  layoutChanged();
}

double FlexGrid::sortNumber(const QString& text, bool* whole) { return leadingNumber(text, whole); }

// Column settings and every row's cells are resized together, so each row's length keeps matching
// cols_.
void FlexGrid::setCols(int n) {
  if (n < 0) throw FlexGridError(30010, "Invalid Cols value");
  cols_ = n;
  columns_.resize(n);
  for (Row& r : rows_) r.cells.resize(n);
  if (fixedCols_ >= n) fixedCols_ = std::max(0, n - 1);
  if (n == 1) fixedCols_ = 0;
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol()));
  col_ = std::clamp(col_, 0, std::max(0, n - 1));
  colSel_ = std::clamp(colSel_, 0, std::max(0, n - 1));
  if (mouseCol_ >= n) mouseCol_ = -1;
  layoutChanged();
}

void FlexGrid::setFixedRows(int n) {
  // Zero fixed rows is always allowed, even on an empty grid. Any other count must stay below
  // rows(): with 2 rows, 0 or 1 may be fixed.
  if (n < 0 || (n > 0 && n >= rows())) throw FlexGridError(30011, "Invalid FixedRows value");
  fixedRows_ = n;
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
  layoutChanged();
}

void FlexGrid::setFixedCols(int n) {
  if (n < 0 || (n > 0 && n >= cols())) throw FlexGridError(30012, "Invalid FixedCols value");
  fixedCols_ = n;
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol()));
  layoutChanged();
}

// Only the texts are emptied; colours, fonts, pictures and alignments stay with their cells. Each
// row first goes through fresh.
void FlexGrid::clear() {
  freshAll();
  for (Row& r : rows_)
    for (Cell& c : r.cells) c.text.clear();
  changed();
}

void FlexGrid::checkRow(int r) const {
  if (r < 0 || r >= rows()) throw FlexGridError(30009, "Invalid Row value");
}

void FlexGrid::checkCol(int c) const {
  if (c < 0 || c >= cols()) throw FlexGridError(30010, "Invalid Col value");
}

template <class F>
void FlexGrid::forRange(int r1, int c1, int r2, int c2, F f) {
  // Both corners are checked before any cell changes, so a bad corner changes nothing. The corners
  // may come in any order, and one changed() covers the whole range.
  checkCell(r1, c1);
  checkCell(r2, c2);
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) f(r, c);
  changed();
}

// --- rows painted from a source -----------------------------------------------------------------

void FlexGrid::setRowFiller(RowFiller filler) {
  filler_ = std::move(filler);
  invalidateRows();
}

void FlexGrid::invalidateRows() {
  // A new round makes every row's mark out of date without touching the rows. On wrap-around the
  // marks are reset and the round restarts at 1, because 0 means "not painted" and an old mark
  // could otherwise match a reused round.
  if (++fillRound_ == 0) {  // the rounds wrapped: start again from a clean slate
    for (Row& r : rows_) r.painted = 0;
    fillRound_ = 1;
  }
  changed();
}

void FlexGrid::refreshRow(int r) {
  checkRow(r);
  // Zeroing the mark makes this row out of date while the others stay current.
  rows_[r].painted = 0;
  fresh(r);
  changed();
}

void FlexGrid::fill(int r) {
  // Marked first: the filler's own setters come back through cell().
  rows_[r].painted = fillRound_;
  // While filling_ is above zero, changed() schedules no repaint for the filler's own setters.
  ++filling_;
  bool painted = false;
  try {
    painted = filler_(r);
  } catch (...) {
    --filling_;
    rows_[r].painted = 0;
    throw;
  }
  --filling_;
  // A filler that returns false leaves the row unmarked, so it will be asked again.
  if (!painted) rows_[r].painted = 0;
}

void FlexGrid::freshAll() {
  for (int r = 0; r < rows(); ++r) fresh(r);
}

// --- cell storage ----------------------------------------------------------------------------

void FlexGrid::CellText::set(const QString& text) {
  release();
  const qsizetype n = text.size();
  bool latin1 = n <= kTag;
  for (qsizetype i = 0; latin1 && i < n; ++i) latin1 = text[i].unicode() < 0x100;
  if (latin1) {
    for (qsizetype i = 0; i < n; ++i) bytes_[i] = static_cast<unsigned char>(text[i].unicode());
    bytes_[kTag] = static_cast<unsigned char>(n);
    return;
  }
  QString* p = new QString(text);
  std::memcpy(bytes_, &p, sizeof p);
  bytes_[kTag] = kHeap;
}

QString FlexGrid::CellText::get() const {
  if (heap()) return *string();
  // Inline bytes are read back as Latin-1, for exactly the length kept in the tag byte.
  return QString::fromLatin1(reinterpret_cast<const char*>(bytes_), bytes_[kTag]);
}

// set picks the form from the text alone, so equal texts always share a form. A mismatch therefore
// means different texts. Inline bytes are compared only up to the stored length.
bool FlexGrid::CellText::operator==(const CellText& o) const {
  if (heap() != o.heap()) return false;
  if (heap()) return *string() == *o.string();
  return bytes_[kTag] == o.bytes_[kTag] && std::memcmp(bytes_, o.bytes_, bytes_[kTag]) == 0;
}

// A heap string is duplicated so each CellText owns its own; inline bytes are copied as they are.
void FlexGrid::CellText::copyFrom(const CellText& o) {
  if (o.heap()) {
    QString* p = new QString(*o.string());
    std::memcpy(bytes_, &p, sizeof p);
    bytes_[kTag] = kHeap;
  } else {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
  }
}

quint32 FlexGrid::colourIndex(const QColor& color) {
  // An invalid colour always maps to 0. Other colours are keyed by spec and 64-bit RGBA, so the
  // same shade given in another colour spec gets an entry of its own. A full table is compacted
  // before anything is added.
  if (!color.isValid()) return 0;
  const QPair<int, quint64> key(int(color.spec()), quint64(color.rgba64()));
  const auto it = colourIndexes_.constFind(key);
  if (it != colourIndexes_.constEnd()) return it.value();
  if (colours_.size() >= colourLimit_) compactSharedValues();
  colours_.push_back(color);
  const auto i = static_cast<quint32>(colours_.size() - 1);
  colourIndexes_.insert(key, i);
  return i;
}

quint16 FlexGrid::pictureIndex(const QPixmap& picture) {
  // Pictures are keyed by cacheKey, so copies sharing one pixmap share one entry. A cell holds the
  // index in 16 bits, so at most 0xFFFF entries fit.
  if (picture.isNull()) return 0;
  const auto it = pictureIndexes_.constFind(picture.cacheKey());
  if (it != pictureIndexes_.constEnd()) return it.value();
  if (pictures_.size() >= pictureLimit_) compactSharedValues();
  if (pictures_.size() >= 0xFFFF)
    throw FlexGridError(7, "Out of memory: too many different pictures in one grid");
  pictures_.push_back(picture);
  const auto i = static_cast<quint16>(pictures_.size() - 1);
  pictureIndexes_.insert(picture.cacheKey(), i);
  return i;
}

// Marks each colour and picture index that some cell uses, builds new tables that keep slot 0
// empty, then renumbers every cell. Example: with colours [none, red, green, blue] and only blue
// in use, the table becomes [none, blue] and blue cells hold 1. The mark vectors are reused as the
// old-to-new maps.
void FlexGrid::compactSharedValues() {
  std::vector<quint32> colourMap(colours_.size(), 0);
  std::vector<quint32> pictureMap(pictures_.size(), 0);
  for (const Row& r : rows_)
    for (const Cell& c : r.cells) {
      colourMap[c.back] = colourMap[c.fore] = 1;
      pictureMap[c.picture] = 1;
    }
  std::vector<QColor> colours{QColor()};
  colourIndexes_.clear();
  for (size_t i = 1; i < colours_.size(); ++i) {
    if (!colourMap[i]) continue;
    colourMap[i] = static_cast<quint32>(colours.size());
    colourIndexes_.insert(
        QPair<int, quint64>(int(colours_[i].spec()), quint64(colours_[i].rgba64())), colourMap[i]);
    colours.push_back(colours_[i]);
  }
  std::vector<QPixmap> pictures{QPixmap()};
  pictureIndexes_.clear();
  for (size_t i = 1; i < pictures_.size(); ++i) {
    if (!pictureMap[i]) continue;
    pictureMap[i] = static_cast<quint32>(pictures.size());
    pictureIndexes_.insert(pictures_[i].cacheKey(), static_cast<quint16>(pictureMap[i]));
    pictures.push_back(pictures_[i]);
  }
  // Cells without a colour or picture marked slot 0 as used; it is reset here so index 0 still
  // maps to 0.
  colourMap[0] = pictureMap[0] = 0;
  for (Row& r : rows_)
    for (Cell& c : r.cells) {
      c.back = colourMap[c.back];
      c.fore = colourMap[c.fore];
      c.picture = static_cast<quint16>(pictureMap[c.picture]);
    }
  colours_ = std::move(colours);
  pictures_ = std::move(pictures);
  // Still many in use: the next compaction waits until the tables have doubled.
  while (colours_.size() * 2 > colourLimit_) colourLimit_ *= 2;
  while (pictures_.size() * 2 > pictureLimit_ && pictureLimit_ < 0xFFFF)
    pictureLimit_ = std::min<size_t>(pictureLimit_ * 2, 0xFFFF);
}

// --- cells ---------------------------------------------------------------------------------

QString FlexGrid::textMatrix(int r, int c) const {
  checkCell(r, c);
  return cell(r, c).text.get();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text) {
  checkCell(r, c);
  cell(r, c).text.set(text);
  changed();
}

QColor FlexGrid::cellBackColor(int r, int c) const {
  checkCell(r, c);
  return colour(cell(r, c).back);
}

QColor FlexGrid::cellForeColor(int r, int c) const {
  checkCell(r, c);
  return colour(cell(r, c).fore);
}

void FlexGrid::setCellBackColor(int r, int c, const QColor& color) {
  checkCell(r, c);
  cell(r, c).back = colourIndex(color);
  changed();
}

void FlexGrid::setCellForeColor(int r, int c, const QColor& color) {
  checkCell(r, c);
  cell(r, c).fore = colourIndex(color);
  changed();
}

void FlexGrid::setRangeBackColor(int r1, int c1, int r2, int c2, const QColor& color) {
  const quint32 i = colourIndex(color);
  forRange(r1, c1, r2, c2, [&](int r, int c) { cell(r, c).back = i; });
}

void FlexGrid::setRangeForeColor(int r1, int c1, int r2, int c2, const QColor& color) {
  const quint32 i = colourIndex(color);
  forRange(r1, c1, r2, c2, [&](int r, int c) { cell(r, c).fore = i; });
}

// Looks for an equal spec by linear search; the table only ever grows. Beyond 0xFFFF specs a new
// one falls back to index 0, the grid's own font.
quint16 FlexGrid::fontIndex(const FontSpec& spec) {
  for (size_t i = 0; i < fontSpecs_.size(); ++i)
    if (fontSpecs_[i] == spec) return static_cast<quint16>(i);
  if (fontSpecs_.size() >= 0xFFFF) return 0;  // absurdly many fonts: fall back to the grid's
  fontSpecs_.push_back(spec);
  return static_cast<quint16>(fontSpecs_.size() - 1);
}

template <class F>
void FlexGrid::changeFont(int r, int c, F f) {
  // The cell's current spec is copied and edited, then looked up or added. Other cells that share
  // the old spec keep it unchanged.
  Cell& cl = cell(r, c);
  FontSpec spec = fontSpecs_[cl.font];
  f(spec);
  cl.font = fontIndex(spec);
}

QFont FlexGrid::fontOf(const Cell& c) const {
  // Each field left unset (empty family, size of 0 or less, bold or italic below 0) keeps the grid
  // font's value. A spec with only bold set to 1 gives the grid font in bold.
  const FontSpec& s = fontSpecs_[c.font];
  QFont f = font();
  if (!s.family.isEmpty()) f.setFamily(s.family);
  if (s.size > 0) f.setPointSizeF(s.size);
  if (s.bold >= 0) f.setBold(s.bold != 0);
  if (s.italic >= 0) f.setItalic(s.italic != 0);
  return f;
}

QString FlexGrid::cellFontName(int r, int c) const {
  checkCell(r, c);
  return fontOf(cell(r, c)).family();
}

double FlexGrid::cellFontSize(int r, int c) const {
  checkCell(r, c);
  return fontOf(cell(r, c)).pointSizeF();
}

bool FlexGrid::cellFontBold(int r, int c) const {
  checkCell(r, c);
  return fontOf(cell(r, c)).bold();
}

QFont FlexGrid::cellFont(int r, int c) const {
  checkCell(r, c);
  return fontOf(cell(r, c));
}

void FlexGrid::setCellFontName(int r, int c, const QString& family) {
  setRangeFontName(r, c, r, c, family);
}
void FlexGrid::setCellFontSize(int r, int c, double points) {
  setRangeFontSize(r, c, r, c, points);
}
void FlexGrid::setCellFontBold(int r, int c, bool bold) { setRangeFontBold(r, c, r, c, bold); }

void FlexGrid::setCellFontItalic(int r, int c, bool italic) {
  forRange(r, c, r, c, [&](int rr, int cc) {
    changeFont(rr, cc, [&](FontSpec& s) { s.italic = italic ? 1 : 0; });
  });
}

void FlexGrid::setRangeFontName(int r1, int c1, int r2, int c2, const QString& family) {
  forRange(r1, c1, r2, c2, [&](int r, int c) {
    changeFont(r, c, [&](FontSpec& s) { s.family = family; });
  });
}

void FlexGrid::setRangeFontSize(int r1, int c1, int r2, int c2, double points) {
  forRange(r1, c1, r2, c2, [&](int r, int c) {
    changeFont(r, c, [&](FontSpec& s) { s.size = points; });
  });
}

void FlexGrid::setRangeFontBold(int r1, int c1, int r2, int c2, bool bold) {
  forRange(r1, c1, r2, c2, [&](int r, int c) {
    changeFont(r, c, [&](FontSpec& s) { s.bold = bold ? 1 : 0; });
  });
}

QPixmap FlexGrid::cellPicture(int r, int c) const {
  checkCell(r, c);
  return pictures_[cell(r, c).picture];
}

void FlexGrid::setCellPicture(int r, int c, const QPixmap& picture) {
  checkCell(r, c);
  cell(r, c).picture = pictureIndex(picture);
  changed();
}

Qt::Alignment FlexGrid::cellPictureAlignment(int r, int c) const {
  checkCell(r, c);
  const auto a = Qt::Alignment(cell(r, c).pictureAlign);
  // A stored 0 means "never set" and reads as left and top, the same default paintCell uses.
  return a ? a : (Qt::AlignLeft | Qt::AlignTop);
}

void FlexGrid::setCellPictureAlignment(int r, int c, Qt::Alignment alignment) {
  checkCell(r, c);
  cell(r, c).pictureAlign = static_cast<quint16>(alignment.toInt());
  changed();
}

void FlexGrid::setCellAlignment(int r, int c, Qt::Alignment alignment) {
  checkCell(r, c);
  cell(r, c).align = static_cast<quint16>(alignment.toInt());
  changed();
}

Qt::Alignment FlexGrid::cellAlignment(int r, int c) const {
  checkCell(r, c);
  const Cell& cl = cell(r, c);
  // The cell's own alignment wins, then the column's. Only with neither does the text decide, as
  // in generalAlignment.
  if (cl.align) return Qt::Alignment(cl.align);
  if (columns_[c].align) return columns_[c].align;
  return generalAlignment(cl.text.get());
}

// --- rows and columns ------------------------------------------------------------------------

int FlexGrid::colWidth(int c) const {
  checkCol(c);
  return columns_[c].width;
}

void FlexGrid::setColWidth(int c, int twips) {
  checkCol(c);
  // Negative widths are stored as 0, which hides the column: zero-width columns are neither
  // painted nor hit.
  columns_[c].width = std::max(0, twips);
  layoutChanged();
}

void FlexGrid::setAllColWidths(int twips) {
  for (Column& c : columns_) c.width = std::max(0, twips);
  layoutChanged();
}

Qt::Alignment FlexGrid::colAlignment(int c) const {
  checkCol(c);
  return columns_[c].align;
}

void FlexGrid::setColAlignment(int c, Qt::Alignment alignment) {
  checkCol(c);
  // A purely horizontal alignment gets vertical centring added, so AlignRight is stored as
  // AlignRight|AlignVCenter. An empty alignment stays empty, so the cells fall back to their own
  // or the general rule.
  if (alignment && !(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignVCenter;
  columns_[c].align = alignment;
  changed();
}

int FlexGrid::rowHeight(int r) const {
  checkRow(r);
  return rows_[r].height;
}

void FlexGrid::setRowHeight(int r, int twips) {
  checkRow(r);
  rows_[r].height = std::max(0, twips);
  layoutChanged();
}

qint64 FlexGrid::rowData(int r) const {
  checkRow(r);
  return rows_[r].data;
}

void FlexGrid::setRowData(int r, qint64 value) {
  checkRow(r);
  // Row data is never drawn, so no repaint is scheduled.
  rows_[r].data = value;
}

void FlexGrid::setAllRowHeights(int twips) {
  for (Row& r : rows_) r.height = std::max(0, twips);
  layoutChanged();
}

void FlexGrid::setMergeCells(MergeMode mode) {
  mergeMode_ = mode;
  changed();
}

bool FlexGrid::mergeRow(int r) const {
  checkRow(r);
  return rows_[r].merge;
}

void FlexGrid::setMergeRow(int r, bool merge) {
  checkRow(r);
  rows_[r].merge = merge;
  changed();
}

bool FlexGrid::mergeCol(int c) const {
  checkCol(c);
  return columns_[c].merge;
}

void FlexGrid::setMergeCol(int c, bool merge) {
  checkCol(c);
  columns_[c].merge = merge;
  changed();
}

// Cells c1..c2 of row r form one horizontal run of equal text.
bool FlexGrid::horizontalMerge(int r, int c1, int c2) const {
  if (mergeMode_ == MergeMode::Never || !rows_[r].merge) return false;
  // Fixed and scrolling columns never merge with each other.
  if ((c1 < fixedCols_) != (c2 < fixedCols_)) return false;
  // Needs merging enabled and the row's flag set, and the two cells must sit in the same pane.
  // Equality is that of the stored texts.
  return cell(r, c1).text == cell(r, c2).text;
}

bool FlexGrid::verticalMerge(int r1, int r2, int c) const {
  if (mergeMode_ == MergeMode::Never || !columns_[c].merge) return false;
  if ((r1 < fixedRows_) != (r2 < fixedRows_)) return false;
  if (cell(r1, c).text != cell(r2, c).text) return false;
  if (mergeMode_ == MergeMode::RestrictColumns || mergeMode_ == MergeMode::RestrictAll) {
    // Only where everything to the left is the same in both rows.
    for (int k = 0; k < c; ++k)
      if (cell(r1, k).text != cell(r2, k).text) return false;
  }
  return true;
}

// Grows left and right through equal neighbours. Only when no horizontal run forms does it grow up
// and down, so a span is one row run or one column run, never a block. In a merging row
// "A","A","B", cell (r,1) spans columns 0 to 1.
FlexGrid::Span FlexGrid::mergedSpan(int r, int c) const {
  checkCell(r, c);
  Span s{r, c, r, c};
  if (mergeMode_ == MergeMode::Never) return s;
  while (s.c1 > 0 && horizontalMerge(r, s.c1 - 1, s.c1)) --s.c1;
  while (s.c2 + 1 < cols_ && horizontalMerge(r, s.c2, s.c2 + 1)) ++s.c2;
  if (s.c1 == s.c2) {
    while (s.r1 > 0 && verticalMerge(s.r1 - 1, s.r1, c)) --s.r1;
    while (s.r2 + 1 < rows() && verticalMerge(s.r2, s.r2 + 1, c)) ++s.r2;
  }
  return s;
}

// --- sort ----------------------------------------------------------------------------------

void FlexGrid::sort(int col, SortOrder order, int firstRow, int lastRow) {
  checkCol(col);
  if (order == SortOrder::None) return;
  // By default the scrolling rows are sorted and the fixed ones stay on top. A range given
  // backwards sorts nothing.
  if (firstRow < 0) firstRow = fixedRows_;
  if (lastRow < 0) lastRow = rows() - 1;
  if (firstRow > lastRow) return;
  checkRow(firstRow);
  checkRow(lastRow);
  // Rows move whole, painted: a stale row would be painted later from the wrong source row.
  for (int r = firstRow; r <= lastRow; ++r) fresh(r);

  bool descending = false;
  int kind = 0;  // 0 generic, 1 numeric, 2 no-case text, 3 exact text
  switch (order) {
    case SortOrder::GenericDescending: descending = true; [[fallthrough]];
    case SortOrder::GenericAscending: kind = 0; break;
    case SortOrder::NumericDescending: descending = true; [[fallthrough]];
    case SortOrder::NumericAscending: kind = 1; break;
    case SortOrder::StringNoCaseDescending: descending = true; [[fallthrough]];
    case SortOrder::StringNoCaseAscending: kind = 2; break;
    case SortOrder::StringDescending: descending = true; [[fallthrough]];
    case SortOrder::StringAscending: kind = 3; break;
    case SortOrder::None: return;
  }
  // Keys computed once per row, then a stable sort of the rows themselves.
  struct Key {
    double number;
    bool whole;
    QString text;
  };
  // Example of the generic order, ascending: "10","abc","9","2x" becomes 9, 10, "2x", "abc". "2x"
  // is not a whole number, so it sorts as text.
  const int n = lastRow - firstRow + 1;
  std::vector<int> idx(n);
  std::vector<Key> keys(n);
  for (int i = 0; i < n; ++i) {
    idx[i] = i;
    const QString t = cell(firstRow + i, col).text.get();
    keys[i].number = leadingNumber(t, &keys[i].whole);
    keys[i].text = t;
  }
  auto less = [&](int a, int b) {
    const Key& x = keys[a];
    const Key& y = keys[b];
    switch (kind) {
      case 1: return x.number < y.number;
      case 2: return x.text.compare(y.text, Qt::CaseInsensitive) < 0;
      case 3: return x.text.compare(y.text, Qt::CaseSensitive) < 0;
      default:
        if (x.whole && y.whole) return x.number < y.number;
        if (x.whole != y.whole) return x.whole;  // numbers before texts
        return x.text.compare(y.text, Qt::CaseInsensitive) < 0;
    }
  };
  // Descending swaps the comparison, so in the generic order texts then come before numbers. The
  // stable sort keeps equal rows in their old order in both directions.
  if (descending)
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return less(b, a); });
  else
    std::stable_sort(idx.begin(), idx.end(), less);

  std::vector<Row> moved;
  moved.reserve(n);
  // Whole rows move, with their cells, height, data and merge flag. They go out in sorted order
  // and back into the same range.
  for (int i : idx) moved.push_back(std::move(rows_[firstRow + i]));
  std::move(moved.begin(), moved.end(), rows_.begin() + firstRow);
  layoutChanged();  // row heights moved with their rows
}

// --- drawing settings ---------------------------------------------------------------------------

void FlexGrid::setRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  // With updates disabled the viewport gets no paint event at all; enabling them again
  // schedules exactly one repaint of the whole viewport.
  viewport()->setUpdatesEnabled(on);
  // Layout changes made while redraw was off are applied here once. The repaint comes from
  // re-enabling updates.
  if (on && layoutPending_) {
    layoutPending_ = false;
    updateScrollBars();
  }
}

void FlexGrid::changed() {
  // Nothing is scheduled while redraw is off or while a row filler is running.
  if (redraw_ && !filling_) viewport()->update();
}

void FlexGrid::layoutChanged() {
  // With redraw off only a flag is kept; the scroll bars are rebuilt once redraw comes back.
  if (!redraw_) {
    layoutPending_ = true;
    return;
  }
  updateScrollBars();
  viewport()->update();
}

// Colour setters only repaint, since colours change no geometry.
#define FLEX_SETTER(name, member) \
  void FlexGrid::name(const QColor& c) { member = c; changed(); }
FLEX_SETTER(setBackColor, backColor_)
FLEX_SETTER(setForeColor, foreColor_)
FLEX_SETTER(setBackColorFixed, backColorFixed_)
FLEX_SETTER(setForeColorFixed, foreColorFixed_)
FLEX_SETTER(setBackColorBkg, backColorBkg_)
FLEX_SETTER(setBackColorSel, backColorSel_)
FLEX_SETTER(setForeColorSel, foreColorSel_)
FLEX_SETTER(setGridColor, gridColor_)
FLEX_SETTER(setGridColorFixed, gridColorFixed_)
#undef FLEX_SETTER

void FlexGrid::setGridLines(bool on) { gridLines_ = on; changed(); }
void FlexGrid::setGridLinesFixed(bool on) { gridLinesFixed_ = on; changed(); }
void FlexGrid::setWordWrap(bool on) { wordWrap_ = on; changed(); }
void FlexGrid::setHighLight(HighLight h) { highLight_ = h; changed(); }
void FlexGrid::setFocusRect(FocusRect f) { focusRect_ = f; changed(); }
void FlexGrid::setSelectionMode(SelectionMode m) { selectionMode_ = m; changed(); }
void FlexGrid::setBorder(bool on) { setFrameShape(on ? QFrame::Box : QFrame::NoFrame); }

void FlexGrid::setListLook() {
  // A plain list: one vertical scroll bar, free selection, no focus frame, no highlight and no
  // border.
  setScrollBars(ScrollBars::Vertical);
  setSelectionMode(SelectionMode::Free);
  setFocusRect(FocusRect::None);
  setHighLight(HighLight::Never);
  setBorder(false);
}

void FlexGrid::setScrollBars(ScrollBars s) {
  const bool h = s == ScrollBars::Horizontal || s == ScrollBars::Both;
  const bool v = s == ScrollBars::Vertical || s == ScrollBars::Both;
  // A bar enabled here still appears only when there is something to scroll.
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  layoutChanged();
}

void FlexGrid::setScrollTrack(bool on) {
  // With tracking off a bar reports its new value only on release, so the grid scrolls once rather
  // than while dragging.
  verticalScrollBar()->setTracking(on);
  horizontalScrollBar()->setTracking(on);
}

// --- scrolling and geometry ----------------------------------------------------------------

// The size of the cell area. A hidden grid lays its viewport out only when shown, so until
// then it is worked out from the frame and the scroll bars in use.
int FlexGrid::viewHeight() const {
  if (isVisible()) return viewport()->height();
  int h = contentsRect().height();
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) h -= horizontalScrollBar()->sizeHint().height();
  return std::max(0, h);
}

int FlexGrid::viewWidth() const {
  if (isVisible()) return viewport()->width();
  int w = contentsRect().width();
  if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) w -= verticalScrollBar()->sizeHint().width();
  return std::max(0, w);
}

int FlexGrid::fixedHeightPx() const {
  int h = 0;
  for (int r = 0; r < fixedRows_; ++r) h += rowPx(r);
  return h;
}

int FlexGrid::fixedWidthPx() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c) w += colPx(c);
  return w;
}

// The highest top row that still fills the view down to the last row.
int FlexGrid::maxTopRow() const {
  const int avail = viewHeight() - fixedHeightPx();
  int used = 0;
  int r = rows() - 1;
  for (; r >= fixedRows_; --r) {
    used += rowPx(r);
    if (used > avail) break;
  }
  return std::max(fixedRows_, std::min(rows() - 1, r + 1));
}

int FlexGrid::maxLeftCol() const {
  const int avail = viewWidth() - fixedWidthPx();
  int used = 0;
  int c = cols() - 1;
  for (; c >= fixedCols_; --c) {
    used += colPx(c);
    if (used > avail) break;
  }
  return std::max(fixedCols_, std::min(cols() - 1, c + 1));
}

void FlexGrid::setTopRow(int r) {
  checkRow(r);
  // A row near the end stops at maxTopRow(), so the view never leaves blank space below the last
  // row. scroll is emitted only when the top row really changes.
  const int t = std::clamp(r, fixedRows_, std::max(fixedRows_, maxTopRow()));
  if (t == topRow_) return;
  topRow_ = t;
  if (redraw_) {
    updateScrollBars();
    viewport()->update();
  } else {
    layoutPending_ = true;
  }
  emit scroll();
}

void FlexGrid::setLeftCol(int c) {
  checkCol(c);
  const int l = std::clamp(c, fixedCols_, std::max(fixedCols_, maxLeftCol()));
  if (l == leftCol_) return;
  leftCol_ = l;
  if (redraw_) {
    updateScrollBars();
    viewport()->update();
  } else {
    layoutPending_ = true;
  }
  emit scroll();
}

// Fixed rows are measured from the top. A scrolling row adds the rows from topRow_ below the fixed
// band. Summing stops once past the view's height, so a row far below gets a value just beyond it
// rather than its full offset.
int FlexGrid::rowTop(int r) const {
  if (r < fixedRows_) {
    int y = 0;
    for (int k = 0; k < r; ++k) y += rowPx(k);
    return y;
  }
  int y = fixedHeightPx();
  const int limit = viewHeight();
  for (int k = topRow_; k < r && y <= limit; ++k) y += rowPx(k);
  return y;
}

int FlexGrid::colLeft(int c) const {
  if (c < fixedCols_) {
    int x = 0;
    for (int k = 0; k < c; ++k) x += colPx(k);
    return x;
  }
  int x = fixedWidthPx();
  const int limit = viewWidth();
  for (int k = leftCol_; k < c && x <= limit; ++k) x += colPx(k);
  return x;
}

bool FlexGrid::rowIsVisible(int r) const {
  if (r < 0 || r >= rows()) return false;
  if (r >= fixedRows_ && r < topRow_) return false;
  // Zero-height rows count as not visible, and scrolling rows above topRow_ likewise.
  if (rowPx(r) <= 0) return false;
  const int y = rowTop(r);
  if (r >= fixedRows_ && y < fixedHeightPx()) return false;
  return y < viewHeight();
}

bool FlexGrid::colIsVisible(int c) const {
  if (c < 0 || c >= cols()) return false;
  if (c >= fixedCols_ && c < leftCol_) return false;
  if (colPx(c) <= 0) return false;
  return colLeft(c) < viewWidth();
}

// Fixed rows are hit first, then the rows from topRow_. A zero-height row is never hit, and a
// point below the last row or above the view gives -1.
int FlexGrid::rowAt(int y) const {
  if (y < 0) return -1;
  int top = 0;
  for (int r = 0; r < fixedRows_; ++r) {
    top += rowPx(r);
    if (y < top) return r;
  }
  for (int r = topRow_; r < rows() && top <= y; ++r) {
    top += rowPx(r);
    if (y < top) return r;
  }
  return -1;
}

int FlexGrid::colAt(int x) const {
  if (x < 0) return -1;
  int left = 0;
  for (int c = 0; c < fixedCols_; ++c) {
    left += colPx(c);
    if (x < left) return c;
  }
  for (int c = leftCol_; c < cols() && left <= x; ++c) {
    left += colPx(c);
    if (x < left) return c;
  }
  return -1;
}

QRect FlexGrid::cellRect(int r, int c) const {
  checkCell(r, c);
  // An empty rect means the cell is out of view. A visible cell's rect may still reach past the
  // view's edge.
  if (!rowIsVisible(r) || !colIsVisible(c)) return {};
  return QRect(colLeft(c), rowTop(r), colPx(c), rowPx(r));
}

void FlexGrid::updateScrollBars() {
  // setValue below would otherwise come back through scrollContentsBy as if the user had scrolled.
  syncingScrollBars_ = true;
  // Two passes: showing one bar narrows the view and may call for the other.
  for (int pass = 0; pass < 2; ++pass) {
    QScrollBar* v = verticalScrollBar();
    const int vmax = maxTopRow() - fixedRows_;
    v->setRange(0, std::max(0, vmax));
    int visibleRows = 0;
    // A row only partly in view is counted. Three whole rows and a partial one give a page step of
    // 3, so paging keeps one row in sight.
    for (int r = topRow_, y = fixedHeightPx(); r < rows() && y < viewHeight(); ++r) {
      y += rowPx(r);
      ++visibleRows;
    }
    v->setPageStep(std::max(1, visibleRows - 1));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, maxLeftCol() - fixedCols_));
    h->setPageStep(1);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol()));
    // Bar values count scrolling rows and columns: value 0 shows fixedRows_ as the top row.
    v->setValue(topRow_ - fixedRows_);
    h->setValue(leftCol_ - fixedCols_);
  }
  syncingScrollBars_ = false;
}

// Pixel deltas are ignored. The view moves by whole rows and columns, taken from the bar values,
// and is repainted in full.
void FlexGrid::scrollContentsBy(int, int) {
  if (syncingScrollBars_) return;
  const int t = std::min(fixedRows_ + verticalScrollBar()->value(), std::max(0, rows() - 1));
  const int l = std::min(fixedCols_ + horizontalScrollBar()->value(), std::max(0, cols() - 1));
  if (t == topRow_ && l == leftCol_) return;
  topRow_ = std::max(t, fixedRows_);
  leftCol_ = std::max(l, fixedCols_);
  viewport()->update();
  emit scroll();
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  if (redraw_)
    updateScrollBars();
  else
    layoutPending_ = true;
}

// --- painting ------------------------------------------------------------------------------

bool FlexGrid::inSelection(int r, int c) const {
  // The current cell is left out, so it keeps its own colours inside a highlighted selection.
  if (r == row_ && c == col_) return false;  // the current cell shows its own colours
  const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
  const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  return r >= r1 && r <= r2 && c >= c1 && c <= c2;
}

void FlexGrid::paintCell(QPainter& p, int r, int c, const QRect& rect, bool drawGrid) {
  const Cell& cl = cell(r, c);
  const bool fixed = r < fixedRows_ || c < fixedCols_;
  // A stored colour index of 0 means the grid's default, which differs for fixed and scrolling
  // cells.
  QColor back = cl.back ? colour(cl.back) : (fixed ? backColorFixed_ : backColor_);
  QColor fore = cl.fore ? colour(cl.fore) : (fixed ? foreColorFixed_ : foreColor_);
  // Only scrolling cells are highlighted, and only when highlighting is Always, or is enabled and
  // the grid has focus.
  const bool highlight = !fixed && highLight_ != HighLight::Never &&
                         (highLight_ == HighLight::Always || hasFocus()) && inSelection(r, c);
  if (highlight) {
    back = backColorSel_;
    fore = foreColorSel_;
  }
  p.fillRect(rect, back);
  if (cl.picture) {
    const QPixmap& picture = pictures_[cl.picture];
    const Qt::Alignment a = cl.pictureAlign ? Qt::Alignment(cl.pictureAlign)
                                            : (Qt::AlignLeft | Qt::AlignTop);
    // The picture is placed by its logical size: a 32×32 pixmap at ratio 2 takes 16×16. It is
    // clipped to the cell.
    const QSize ps = picture.size() / picture.devicePixelRatio();
    int x = rect.left(), y = rect.top();
    if (a & Qt::AlignHCenter) x = rect.left() + (rect.width() - ps.width()) / 2;
    else if (a & Qt::AlignRight) x = rect.right() + 1 - ps.width();
    if (a & Qt::AlignVCenter) y = rect.top() + (rect.height() - ps.height()) / 2;
    else if (a & Qt::AlignBottom) y = rect.bottom() + 1 - ps.height();
    p.save();
    p.setClipRect(rect);
    p.drawPixmap(x, y, picture);
    p.restore();
  }
  if (!cl.text.isEmpty()) {
    const QString text = cl.text.get();
    const Qt::Alignment a = textAlignment(cl, c, text);
    p.setFont(fontOf(cl));
    p.setPen(fore);
    // Text keeps 2 px from each side. Its room may shrink further for a picture at the right, and
    // a text too wide for it is elided.
    QRect tr = rect.adjusted(2, 0, -2, 0);
    tr.setWidth(textRoom(cl, text, a, rect.width()));
    const QString shown = shownText(cl, text, tr.width());
    p.save();
    p.setClipRect(rect);
    p.drawText(tr, int(a) | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine), shown);
    p.restore();
  }
  // Only the right and bottom edges are drawn; a neighbour's left and top edges come from the
  // cells before it.
  if (drawGrid) {
    p.setPen(fixed ? gridColorFixed_ : gridColor_);
    p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  }
}

void FlexGrid::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  const QRect area = viewport()->rect();
  // The background colour shows wherever no row or column reaches, such as below the last row.
  p.fillRect(e->rect(), backColorBkg_);

  // Rows and columns in view, in drawing order: the fixed ones, then from topRow/leftCol.
  struct Slot { int index, pos, size; };
  std::vector<Slot> vr, vc;
  int y = 0;
  // Fixed rows are kept even at zero height, but scrolling rows of zero height get no slot, so
  // they are skipped when painting.
  for (int r = 0; r < fixedRows_ && y < area.height(); ++r) {
    vr.push_back({r, y, rowPx(r)});
    y += rowPx(r);
  }
  for (int r = topRow_; r < rows() && y < area.height(); ++r) {
    if (rowPx(r) > 0) vr.push_back({r, y, rowPx(r)});
    y += rowPx(r);
  }
  int x = 0;
  for (int c = 0; c < fixedCols_ && x < area.width(); ++c) {
    vc.push_back({c, x, colPx(c)});
    x += colPx(c);
  }
  for (int c = leftCol_; c < cols() && x < area.width(); ++c) {
    if (colPx(c) > 0) vc.push_back({c, x, colPx(c)});
    x += colPx(c);
  }

  for (size_t i = 0; i < vr.size(); ++i) {
    const int r = vr[i].index;
    for (size_t j = 0; j < vc.size(); ++j) {
      const int c = vc[j].index;
      QRect rect(vc[j].pos, vr[i].pos, vc[j].size, vr[i].size);
      if (mergeMode_ != MergeMode::Never) {
        const Span s = mergedSpan(r, c);
        if (s.r1 != s.r2 || s.c1 != s.c2) {
          // Draw a merged span once, from its first cell in view, within its own pane.
          const bool rowFixed = r < fixedRows_, colFixed = c < fixedCols_;
          // Example: with a span over rows 3 to 6 and topRow_ at 5, row 5 is its first row in
          // view. The span is drawn from there down to row 6, with the text and format of row 3.
          const bool firstRow = i == 0 || vr[i - 1].index < s.r1 ||
                                (vr[i - 1].index < fixedRows_) != rowFixed;
          const bool firstCol = j == 0 || vc[j - 1].index < s.c1 ||
                                (vc[j - 1].index < fixedCols_) != colFixed;
          if (!firstRow || !firstCol) continue;
          int bottom = rect.bottom(), right = rect.right();
          for (size_t k = i + 1; k < vr.size() && vr[k].index <= s.r2; ++k)
            bottom = vr[k].pos + vr[k].size - 1;
          for (size_t k = j + 1; k < vc.size() && vc[k].index <= s.c2; ++k)
            right = vc[k].pos + vc[k].size - 1;
          rect.setBottom(bottom);
          rect.setRight(right);
          // The enlarged rect is tested, so a span only partly exposed is still repainted whole.
          if (!rect.intersects(e->rect())) continue;
          // The span shows the text and format of its first cell.
          paintCell(p, s.r1, s.c1, rect, r < fixedRows_ || c < fixedCols_ ? gridLinesFixed_
                                                                           : gridLines_);
          continue;
        }
      }
      if (!rect.intersects(e->rect())) continue;
      paintCell(p, r, c, rect, r < fixedRows_ || c < fixedCols_ ? gridLinesFixed_ : gridLines_);
    }
  }

  // The focus frame is drawn last, over the cells, dotted in foreColor_; the Heavy style makes it
  // 2 px wide.
  if (focusRect_ != FocusRect::None && hasFocus() && row_ < rows() && col_ < cols()) {
    const QRect fr = cellRect(row_, col_);
    if (!fr.isEmpty()) {
      QPen pen(foreColor_, focusRect_ == FocusRect::Heavy ? 2 : 1, Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(fr.adjusted(0, 0, -1, -1));
    }
  }
}

// A text without letters counts as a figure: "12,5 %" and "" do, "12 kg" does not.
bool FlexGrid::isFigure(const QString& text) {
  for (const QChar ch : text)
    if (ch.isLetter()) return false;
  return true;
}

Qt::Alignment FlexGrid::textAlignment(const Cell& cl, int c, const QString& text) const {
  if (cl.align) return Qt::Alignment(cl.align);
  if (columns_[c].align) return columns_[c].align;
  return generalAlignment(text);
}

// Example: in an 80 px cell whose picture is 16 px wide and aligned right, a left-aligned name
// gets 80 − 4 − 18 = 58 px.
int FlexGrid::textRoom(const Cell& cl, const QString& text, Qt::Alignment a, int width) const {
  int room = width - 4;
  // A name that runs from the left stops before a picture standing at the cell's right edge
  // (a mark beside it), so that the picture never covers it. A figure is never shortened: it
  // keeps the whole cell, as its column is made wide enough for it and its picture.
  const bool daSinistra = !(a & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify));
  if (cl.picture && daSinistra && !isFigure(text) && (Qt::Alignment(cl.pictureAlign) & Qt::AlignRight)) {
    const QPixmap& picture = pictures_[cl.picture];
    room -= int(picture.width() / picture.devicePixelRatio()) + 2;
  }
  return std::max(0, room);
}

QString FlexGrid::shownText(const Cell& cl, const QString& text, int room) const {
  // Wrapped texts and figures are returned whole; any other text wider than its room is elided at
  // the right.
  if (wordWrap_ || isFigure(text)) return text;
  const QFontMetrics m(fontOf(cl));
  return m.horizontalAdvance(text) > room ? m.elidedText(text, Qt::ElideRight, room) : text;
}

QString FlexGrid::cellShownText(int r, int c) const {
  checkCell(r, c);
  const Cell& cl = cell(r, c);
  const QString t = cl.text.get();
  if (t.isEmpty()) return t;
  return shownText(cl, t, textRoom(cl, t, textAlignment(cl, c, t), colPx(c)));
}

// Measures as painting does for a single cell, with the column's width. A tooltip therefore
// appears for exactly the cells whose text is cut or clipped there.
bool FlexGrid::cellTextFits(int r, int c) const {
  checkCell(r, c);
  const Cell& cl = cell(r, c);
  const QString t = cl.text.get();
  if (t.isEmpty() || wordWrap_) return true;
  return QFontMetrics(fontOf(cl)).horizontalAdvance(t) <=
         textRoom(cl, t, textAlignment(cl, c, t), colPx(c));
}

bool FlexGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    const int r = rowAt(he->pos().y()), c = colAt(he->pos().x());
    if (r >= 0 && c >= 0 && !cellTextFits(r, c)) {
      // A cell's text is data: one that looks like markup is shown as the plain text it is.
      const QString t = cell(r, c).text.get();
      // Passing the cell's rect keeps the tip up only while the pointer stays inside that cell.
      QToolTip::showText(he->globalPos(), Qt::mightBeRichText(t) ? Qt::convertFromPlainText(t, Qt::WhiteSpaceNoWrap) : t,
                         viewport(), cellRect(r, c));
      return true;
    }
    // A cell whose text fits shows the widget's own tooltip if it has one. Otherwise any tip is
    // hidden and the event goes no further.
    if (toolTip().isEmpty()) {
      QToolTip::hideText();
      e->ignore();
      return true;
    }
  }
  return QAbstractScrollArea::viewportEvent(e);
}

// --- mouse and keys --------------------------------------------------------------------------

void FlexGrid::mouseToCell(const QPoint& pos) {
  mouseRow_ = rowAt(pos.y());
  mouseCol_ = colAt(pos.x());
  // A point outside either axis clears both, so a half-valid cell is never reported.
  if (mouseRow_ < 0 || mouseCol_ < 0) mouseRow_ = mouseCol_ = -1;
}

void FlexGrid::setRow(int r) {
  checkRow(r);
  const bool moved = r != row_;
  // Moving the current row collapses the selection to the current cell. rowColChange follows only
  // a real move.
  row_ = rowSel_ = r;
  colSel_ = col_;
  changed();
  if (moved) emit rowColChange();
}

void FlexGrid::setCol(int c) {
  checkCol(c);
  const bool moved = c != col_;
  col_ = colSel_ = c;
  rowSel_ = row_;
  changed();
  if (moved) emit rowColChange();
}

void FlexGrid::setRowSel(int r) {
  checkRow(r);
  // Only the selection's far end moves. The current cell stays, and no signal is emitted.
  rowSel_ = r;
  changed();
}

void FlexGrid::setColSel(int c) {
  checkCol(c);
  colSel_ = c;
  changed();
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  const QPoint pos = e->position().toPoint();
  mouseToCell(pos);
  if (mouseRow_ >= 0 && mouseCol_ >= 0) {
    const int oldRow = row_, oldCol = col_;
    // A press on a fixed row selects the column below it, from the first scrolling row to the last
    // row. A press on a fixed column selects the row beside it in the same way.
    if (mouseRow_ < fixedRows_ && mouseCol_ >= fixedCols_ && rows() > fixedRows_) {
      // A press on a fixed row picks the whole column below it.
      col_ = colSel_ = mouseCol_;
      row_ = fixedRows_;
      rowSel_ = rows() - 1;
    } else if (mouseCol_ < fixedCols_ && mouseRow_ >= fixedRows_ && cols() > fixedCols_) {
      row_ = rowSel_ = mouseRow_;
      col_ = fixedCols_;
      colSel_ = cols() - 1;
    } else if (mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_) {
      row_ = rowSel_ = mouseRow_;
      col_ = colSel_ = mouseCol_;
      if (selectionMode_ == SelectionMode::ByRow) {
        col_ = fixedCols_;
        colSel_ = cols() - 1;
      } else if (selectionMode_ == SelectionMode::ByColumn) {
        row_ = fixedRows_;
        rowSel_ = rows() - 1;
      }
      selecting_ = true;
    }
    changed();
    if (row_ != oldRow || col_ != oldCol) emit rowColChange();
    emit selChange();
  }
  // mouseDown is emitted for every press, including one outside any cell.
  emit mouseDown(e->button(), e->modifiers(), toTwips(e->position().x()),
                 toTwips(e->position().y()));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  selecting_ = false;
  mouseToCell(e->position().toPoint());
  emit mouseUp(e->button(), e->modifiers(), toTwips(e->position().x()),
               toTwips(e->position().y()));
  // click is emitted only when the release is inside the viewport.
  if (viewport()->rect().contains(e->position().toPoint())) emit click();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
  mouseToCell(e->position().toPoint());
  if (selecting_ && (e->buttons() & Qt::LeftButton) && mouseRow_ >= fixedRows_ &&
      mouseCol_ >= fixedCols_) {
    // Dragging moves the selection's far end. ByColumn keeps its row end and ByRow keeps its
    // column end, and moves over fixed cells are ignored.
    const int rs = selectionMode_ == SelectionMode::ByColumn ? rowSel_ : mouseRow_;
    const int cs = selectionMode_ == SelectionMode::ByRow ? colSel_ : mouseCol_;
    if (rs != rowSel_ || cs != colSel_) {
      rowSel_ = rs;
      colSel_ = cs;
      changed();
      emit selChange();
    }
  }
  emit mouseMove(e->buttons(), e->modifiers(), toTwips(e->position().x()),
                 toTwips(e->position().y()));
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a double-click reports the double-click, not another press.
  mouseToCell(e->position().toPoint());
  emit dblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
  // keyDown is emitted for every key, and keyPress only when keyAscii gives a code. Keys other
  // than the arrows stop there.
  emit keyDown(e->key(), e->modifiers());
  const int ascii = keyAscii(e);
  if (ascii >= 0) emit keyPress(ascii);

  int r = row_, c = col_;
  switch (e->key()) {
    case Qt::Key_Up: r = std::max(fixedRows_, r - 1); break;
    case Qt::Key_Down: r = std::min(rows() - 1, r + 1); break;
    case Qt::Key_Left: c = std::max(fixedCols_, c - 1); break;
    case Qt::Key_Right: c = std::min(cols() - 1, c + 1); break;
    default: return;
  }
  // On a grid with no rows, Down gives -1, so nothing moves.
  if (r < 0 || c < 0 || (r == row_ && c == col_)) return;
  row_ = rowSel_ = r;
  col_ = colSel_ = c;
  // Moving below the view scrolls down by one row; moving above it makes the new row the top row.
  // Left and Right do not change leftCol_.
  if (r >= fixedRows_ && !rowIsVisible(r)) setTopRow(r < topRow_ ? r : topRow_ + 1);
  changed();
  emit rowColChange();
  emit selChange();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) { emit keyUp(e->key(), e->modifiers()); }

void FlexGrid::wheelEvent(QWheelEvent* e) {
  // A notch is 120 units of wheel angle and scrolls 3 rows. Smaller high-resolution deltas give 0
  // notches and are passed on. Example: topRow_ 10 and one notch away from the user gives 7.
  const int notches = e->angleDelta().y() / 120;
  if (notches == 0 || rows() == 0) {
    e->ignore();
    return;
  }
  // The clamp keeps the row inside the grid so setTopRow's check passes; setTopRow then limits it
  // to between fixedRows_ and maxTopRow().
  setTopRow(std::clamp(topRow_ - 3 * notches, 0, rows() - 1));
  e->accept();
}
