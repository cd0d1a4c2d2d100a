// The program's one grid widget: every tabular view (match board, bet slip, standings,
// pickers, lists) is a FlexGrid. It keeps the classic flex-grid model the windows are written
// against: a rectangle of text cells addressed by (row, column), fixed rows and columns at the
// top and left that never scroll, per-cell colours, fonts and pictures, sizes in twips
// (15 twips a pixel), merging of equal neighbouring texts, sorting of whole rows, a redraw
// switch, and scrolling by whole rows with `topRow`.
//
// The widget paints its cells itself from its own storage: a board of thousands of rows is
// filled with drawing switched off and costs one paint of the rows in view when drawing comes
// back on.
//
// Colours: an invalid QColor means "the grid's default" (cell background, text, fixed-row
// colours). Windows colour values, where a caller still holds them, convert through
// `FlexGrid::fromWinColor`, which maps 0 to the default as the grid always has.
//
// Indexes out of range throw FlexGridError (except `rowIsVisible`/`colIsVisible`, which answer
// false): callers that "skip a failing step" catch it.
#pragma once

#include "platform/widgets/Twips.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QPair>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

class FlexGridError : public std::out_of_range {
 public:
  FlexGridError(int number, const char* what) : std::out_of_range(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

class FlexGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int TwipsPerPixel = twips::PerPixel;
  static constexpr int DefaultRowHeight = 240;  // twips
  static constexpr int DefaultColWidth = 960;   // twips

  enum class MergeMode { Never, Free, RestrictRows, RestrictColumns, RestrictAll };
  enum class SortOrder {
    None,
    GenericAscending,   // numbers by value when both cells are numbers, else as text
    GenericDescending,
    NumericAscending,   // the leading number of the text ("45%" is 45, "1,85" is 1.85, "-" is 0)
    NumericDescending,
    StringNoCaseAscending,
    StringNoCaseDescending,
    StringAscending,    // character by character, upper and lower case distinct
    StringDescending,
  };
  enum class ScrollBars { None, Horizontal, Vertical, Both };
  enum class SelectionMode { Free, ByRow, ByColumn };
  enum class HighLight { Never, Always, WithFocus };
  enum class FocusRect { None, Light, Heavy };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  static QColor fromWinColor(quint32 bgr);

  // --- shape -----------------------------------------------------------------------------
  int rows() const { return static_cast<int>(rows_.size()); }
  int cols() const { return cols_; }
  // New rows and columns are empty with default sizes; rows and columns beyond the new count
  // are dropped. Fixed rows and columns are reduced when they would not leave one scrolling
  // row or column (as the classic grid did), except that a one-row grid keeps no fixed row.
  void setRows(int n);
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setFixedRows(int n);
  void setFixedCols(int n);
  // Empties every cell's text, keeping the numbers of rows and columns and the formats.
  void clear();

  // --- cells -------------------------------------------------------------------------------
  QString textMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);

  QColor cellBackColor(int row, int col) const;
  QColor cellForeColor(int row, int col) const;
  void setCellBackColor(int row, int col, const QColor& color);
  void setCellForeColor(int row, int col, const QColor& color);
  // The same for every cell of the range (rows r1..r2, columns c1..c2, either order).
  void setRangeBackColor(int r1, int c1, int r2, int c2, const QColor& color);
  void setRangeForeColor(int r1, int c1, int r2, int c2, const QColor& color);

  // Cell fonts: an empty name, a size of 0 and the default bold follow the grid's own font.
  QString cellFontName(int row, int col) const;
  double cellFontSize(int row, int col) const;
  bool cellFontBold(int row, int col) const;
  void setCellFontName(int row, int col, const QString& family);
  void setCellFontSize(int row, int col, double points);
  void setCellFontBold(int row, int col, bool bold);
  void setCellFontItalic(int row, int col, bool italic);
  void setRangeFontName(int r1, int c1, int r2, int c2, const QString& family);
  void setRangeFontSize(int r1, int c1, int r2, int c2, double points);
  void setRangeFontBold(int r1, int c1, int r2, int c2, bool bold);
  QFont cellFont(int row, int col) const;  // the font the cell is drawn with

  // A picture drawn in the cell beside or under its text; a null pixmap removes it.
  QPixmap cellPicture(int row, int col) const;
  void setCellPicture(int row, int col, const QPixmap& picture);
  Qt::Alignment cellPictureAlignment(int row, int col) const;
  void setCellPictureAlignment(int row, int col, Qt::Alignment alignment);
  // A cell's own text alignment; 0 goes back to the column's.
  void setCellAlignment(int row, int col, Qt::Alignment alignment);
  Qt::Alignment cellAlignment(int row, int col) const;  // the one the cell is drawn with

  // --- rows and columns ----------------------------------------------------------------------
  int colWidth(int col) const;  // twips
  void setColWidth(int col, int twips);
  void setAllColWidths(int twips);
  Qt::Alignment colAlignment(int col) const;
  void setColAlignment(int col, Qt::Alignment alignment);
  int rowHeight(int row) const;  // twips
  void setRowHeight(int row, int twips);
  void setAllRowHeights(int twips);
  // A number the owner keeps with a row: it travels with the row and a new row starts at 0.
  qint64 rowData(int row) const;
  void setRowData(int row, qint64 value);

  // Merging: in MergeMode other than Never, neighbouring cells with equal text merge across a
  // row marked with setMergeRow and down a column marked with setMergeCol. The restricted modes
  // merge a column's cells only where the cells to their left merge too.
  MergeMode mergeCells() const { return mergeMode_; }
  void setMergeCells(MergeMode mode);
  bool mergeRow(int row) const;
  void setMergeRow(int row, bool merge);
  bool mergeCol(int col) const;
  void setMergeCol(int col, bool merge);
  // The rectangle of cells drawn as one with (row, col): rows r1..r2, columns c1..c2.
  struct Span { int r1, c1, r2, c2; };
  Span mergedSpan(int row, int col) const;

  // Sorts the scrolling rows (or rows first..last) by one column; rows move whole: texts,
  // colours, fonts, pictures, heights and merge marks travel together. Stable.
  void sort(int col, SortOrder order, int firstRow = -1, int lastRow = -1);
  // Takes one row out; the rows below move up whole (texts, colours, fonts, pictures, heights).
  void removeRow(int row);
  // The number a numeric sort reads from a cell text: "1,85" 1.85, " -3" -3, a text without a
  // leading number ("-", "") 0; `whole` tells whether the entire trimmed text was that number.
  static double sortNumber(const QString& text, bool* whole = nullptr);

  // --- rows painted from a source ---------------------------------------------------------
  // A view whose rows come from a store of its own need not rewrite every cell when the whole
  // store changes (a sort, a board cleared of its bets): it marks its rows stale, and each stale
  // row is painted through the filler only when something reads, changes or draws it, so that
  // the grid behaves as if every row had been painted at once. The filler paints row `row` from
  // the source as it is then (with the ordinary setters, never changing sizes or counts) and
  // returns true; it returns false, touching nothing, for a row it has nothing for, which then
  // stays stale. The owner keeps the grid's rows in step with its source: rows added at the end
  // are stale from the start, and a removed row leaves the grid with removeRow.
  using RowFiller = std::function<bool(int row)>;
  void setRowFiller(RowFiller filler);
  void invalidateRows();     // every row is stale: one repaint, no row painted yet
  void refreshRow(int row);  // row `row` painted again now

  // --- drawing -----------------------------------------------------------------------------
  bool redraw() const { return redraw_; }
  // Off: nothing is painted, however many cells change. On again: one repaint.
  void setRedraw(bool on);

  QColor backColor() const { return backColor_; }
  void setBackColor(const QColor& c);
  QColor foreColor() const { return foreColor_; }
  void setForeColor(const QColor& c);
  void setBackColorFixed(const QColor& c);
  void setForeColorFixed(const QColor& c);
  void setBackColorBkg(const QColor& c);  // the area beyond the last row and column
  void setBackColorSel(const QColor& c);
  void setForeColorSel(const QColor& c);
  void setGridColor(const QColor& c);
  void setGridColorFixed(const QColor& c);
  void setGridLines(bool on);
  void setGridLinesFixed(bool on);
  void setWordWrap(bool on);
  void setHighLight(HighLight h);
  void setFocusRect(FocusRect f);
  void setScrollBars(ScrollBars s);
  void setScrollTrack(bool on);  // contents follow the scroll box while it is dragged
  void setSelectionMode(SelectionMode m);
  void setBorder(bool on);
  // The look of the program's plain lists: a vertical scroll bar, free selection, no focus
  // rectangle, no highlight and no border.
  void setListLook();

  // --- scrolling and geometry ------------------------------------------------------------------
  int topRow() const { return topRow_; }
  // Clamped so that the grid shows no empty space below its last row when it can avoid it.
  void setTopRow(int row);
  int leftCol() const { return leftCol_; }
  void setLeftCol(int col);
  // A row (column) is visible when some of it lies inside the grid's cell area.
  bool rowIsVisible(int row) const;
  bool colIsVisible(int col) const;
  int heightTwips() const { return height() * TwipsPerPixel; }
  int widthTwips() const { return width() * TwipsPerPixel; }
  // The cell under a point of the viewport, -1 when none.
  int rowAt(int viewportY) const;
  int colAt(int viewportX) const;
  QRect cellRect(int row, int col) const;  // in viewport pixels; empty when not in view
  // Whether a cell's text has room on one line in its column. A text that has none is drawn
  // elided ("…") with the whole text as the tooltip of the cell; a figure (a text without
  // letters: numbers, amounts, dates, times) is never elided, its column must be wide enough.
  bool cellTextFits(int row, int col) const;
  // The text as the cell draws it: elided when it has no room. A text drawn from the left has
  // no room under a picture at the cell's right edge.
  QString cellShownText(int row, int col) const;
  static bool isFigure(const QString& text);

  // Row and column under the pointer at the last mouse event over the cells, -1 when none.
  int mouseRow() const { return mouseRow_; }
  int mouseCol() const { return mouseCol_; }

  // --- current cell and selection ------------------------------------------------------------
  int row() const { return row_; }
  int col() const { return col_; }
  int rowSel() const { return rowSel_; }
  int colSel() const { return colSel_; }
  void setRow(int r);  // also collapses the selection to the current cell
  void setCol(int c);
  void setRowSel(int r);
  void setColSel(int c);

 signals:
  // Mouse positions are in twips relative to the grid; `button` is the button that changed
  // (MouseDown/MouseUp) or the buttons held (MouseMove).
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
  void click();
  void dblClick();
  void keyDown(int key, Qt::KeyboardModifiers shift);
  void keyPress(int keyAscii);
  void keyUp(int key, Qt::KeyboardModifiers shift);
  void selChange();
  void rowColChange();
  void scroll();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* e) override;

 private:
  // A cell's text in 16 bytes: up to 15 Latin-1 characters (nearly every cell of a board: a
  // figure, a sign, a time, a short name) in place, anything else in a string of its own.
  class CellText {
   public:
    CellText() = default;
    CellText(const CellText& o) { copyFrom(o); }
    CellText(CellText&& o) noexcept { std::memcpy(bytes_, o.bytes_, sizeof bytes_), o.markEmpty(); }
    CellText& operator=(const CellText& o) {
      if (this != &o) {
        release();
        copyFrom(o);
      }
      return *this;
    }
    CellText& operator=(CellText&& o) noexcept {
      if (this != &o) {
        release();
        std::memcpy(bytes_, o.bytes_, sizeof bytes_);
        o.markEmpty();
      }
      return *this;
    }
    ~CellText() { release(); }

    void set(const QString& text);
    QString get() const;
    bool isEmpty() const { return bytes_[kTag] == 0; }
    void clear() {
      release();
      markEmpty();
    }
    // Equal texts are stored alike: in place when they fit, else in a string.
    bool operator==(const CellText& o) const;

   private:
    static constexpr int kTag = 15;  // the length in place, or kHeap
    static constexpr unsigned char kHeap = 0xFF;
    bool heap() const { return bytes_[kTag] == kHeap; }
    QString* string() const {
      QString* p;
      std::memcpy(&p, bytes_, sizeof p);
      return p;
    }
    void markEmpty() { bytes_[kTag] = 0; }
    void release() {
      if (heap()) delete string();
    }
    void copyFrom(const CellText& o);
    alignas(8) unsigned char bytes_[16] = {};
  };

  // Colours and pictures are shared values: a cell holds their number in the grid's table
  // (0: the grid's default colour, no picture), so a board of a million cells in a handful of
  // colours keeps a handful of them.
  struct Cell {
    CellText text;
    quint32 back = 0, fore = 0;  // index into colours_
    quint16 picture = 0;         // index into pictures_
    quint16 font = 0;            // index into fontSpecs_; 0 = the grid's font
    quint16 pictureAlign = 0;
    quint16 align = 0;
  };
  struct Row {
    std::vector<Cell> cells;
    int height = DefaultRowHeight;
    quint32 painted = 0;  // the fill round the row was last painted in; 0 never
    qint64 data = 0;      // the owner's number for the row
    bool merge = false;
  };
  struct Column {
    int width = DefaultColWidth;
    Qt::Alignment align;
    bool merge = false;
  };
  struct FontSpec {
    QString family;   // empty: the grid's
    double size = 0;  // 0: the grid's
    int bold = -1;    // -1: the grid's
    int italic = -1;
    bool operator==(const FontSpec&) const = default;
  };

  void checkRow(int r) const;
  void checkCol(int c) const;
  void checkCell(int r, int c) const { checkRow(r); checkCol(c); }
  // Every read or change of a cell goes through these, which paint a stale row first.
  Cell& cell(int r, int c) {
    fresh(r);
    return rows_[r].cells[c];
  }
  const Cell& cell(int r, int c) const {
    const_cast<FlexGrid*>(this)->fresh(r);
    return rows_[r].cells[c];
  }
  void fresh(int r) {
    if (filler_ && rows_[r].painted != fillRound_) fill(r);
  }
  void fill(int r);
  void freshAll();
  template <class F> void forRange(int r1, int c1, int r2, int c2, F f);
  quint16 fontIndex(const FontSpec& spec);
  template <class F> void changeFont(int r, int c, F f);
  QFont fontOf(const Cell& c) const;
  Qt::Alignment textAlignment(const Cell& cl, int col, const QString& text) const;
  // Pixels across for the text.
  int textRoom(const Cell& cl, const QString& text, Qt::Alignment a, int width) const;
  QString shownText(const Cell& cl, const QString& text, int room) const;

  int rowPx(int r) const { return twips::toPx(rows_[r].height); }
  int colPx(int c) const { return twips::toPx(columns_[c].width); }
  int viewHeight() const;
  int viewWidth() const;
  int fixedHeightPx() const;
  int fixedWidthPx() const;
  int maxTopRow() const;
  int maxLeftCol() const;
  int rowTop(int r) const;  // viewport y of row r's top, assuming it is fixed or >= topRow
  int colLeft(int c) const;
  bool horizontalMerge(int r, int c1, int c2) const;
  bool verticalMerge(int r1, int r2, int c) const;
  void changed();          // cell contents or formats changed
  void layoutChanged();    // sizes, counts or scrolling changed
  void updateScrollBars();
  void paintCell(QPainter& p, int r, int c, const QRect& rect, bool drawGrid);
  bool inSelection(int r, int c) const;
  void mouseToCell(const QPoint& pos);

  quint32 colourIndex(const QColor& color);
  quint16 pictureIndex(const QPixmap& picture);
  const QColor& colour(quint32 index) const { return colours_[index]; }
  // Drops the colours and pictures no cell uses any more (when a table has grown large).
  void compactSharedValues();

  std::vector<Row> rows_;
  RowFiller filler_;
  quint32 fillRound_ = 1;  // rows painted in an earlier round are stale
  int filling_ = 0;        // inside the filler: its changes need no repaint of their own
  std::vector<QColor> colours_{QColor()};
  QHash<QPair<int, quint64>, quint32> colourIndexes_;  // (spec, value) -> index
  std::vector<QPixmap> pictures_{QPixmap()};
  QHash<qint64, quint16> pictureIndexes_;  // the pixmap's cache key -> index
  size_t colourLimit_ = 1 << 16, pictureLimit_ = 1 << 12;
  std::vector<Column> columns_;
  std::vector<FontSpec> fontSpecs_;
  int cols_ = 0;
  int fixedRows_ = 0, fixedCols_ = 0;
  int topRow_ = 0, leftCol_ = 0;
  int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
  int mouseRow_ = -1, mouseCol_ = -1;
  MergeMode mergeMode_ = MergeMode::Never;
  bool redraw_ = true;
  bool layoutPending_ = false;
  bool syncingScrollBars_ = false;
  QColor backColor_, foreColor_, backColorFixed_, foreColorFixed_, backColorBkg_;
  QColor backColorSel_, foreColorSel_, gridColor_, gridColorFixed_;
  bool gridLines_ = true, gridLinesFixed_ = true, wordWrap_ = false;
  HighLight highLight_ = HighLight::Always;
  FocusRect focusRect_ = FocusRect::Light;
  SelectionMode selectionMode_ = SelectionMode::Free;
  bool selecting_ = false;
};
