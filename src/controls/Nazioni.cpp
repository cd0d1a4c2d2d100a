/*
 * Builds the team chooser: a grid of nations with their flags, a series list, a grid of the chosen
 * series' teams, and a search box. Pressing a nation loads that nation's series from `vfcalcio`,
 * picks the first one and fills the team grid; pressing a team emits `ClicSquadra` with the chosen
 * nation, series, team and ids. Each key accepted in the search box runs `SimulaCliccaNazione`,
 * which finds the first matching team whose nation is listed in `nazioni`, marks that nation's
 * cells and loads its series and teams. `Nazione_Scelta`, `Serie_Scelta` and `squadraScelta_`
 * carry the choice between these steps, and database errors from the handlers are shown by
 * `reportError`.
 */
#include "controls/Nazioni.h"

#include "controls/Bandiere.h"
#include "controls/clsCalendar.h"  // winColor
#include "core/Connections.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// The flag picture is aligned left in the cell and the name follows after these spaces;
// comparisons with the name trim them away.
const QString kBlanks = QStringLiteral("        ");  // before a nation's name, room for its flag

// Thin grey lines of the design.
class Rule : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(192, 192, 192)); }
};

// Database errors get their error number on a line above the description.
void reportError(const std::exception& e) {
  QString text = Descrizione_Errore(e);
  if (const auto* db = dynamic_cast<const DbError*>(&e))
    text = QStringLiteral("Errore n° %1\n%2").arg(db->number()).arg(text);
  MsgBox(text, MsgButtons::Ok, MsgIcon::Critical);
}

void setBoxColours(QLineEdit* box, const QColor& back, const QColor& text) {
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, back);
  pal.setColor(QPalette::Text, text);
  box->setPalette(pal);
}

}  // namespace

// Enter or Escape gives no new text, so the box stays as it is. A typed "%" and a second "," are
// dropped, Backspace removes the last character and adds nothing, a fully selected text is
// replaced, and a lone "," becomes empty. For example, "1,23" plus "4" gives "1,234", which is cut
// back to "1,23", and "12,34" plus "5" is cut back to "12,34".
std::optional<QString> nextSearchText(const QString& text, bool wholeSelected, const QString& typed,
                                      bool backspace, bool enterOrEscape) {
  if (enterOrEscape) return std::nullopt;
  QString k = typed;
  if (k == QLatin1String("%")) k.clear();
  QString t = text;
  if (k == QLatin1String(",") && t.contains(QLatin1Char(','))) k.clear();
  if (backspace) {
    if (!t.isEmpty()) t.chop(1);
    k.clear();
  }
  if (wholeSelected) t.clear();
  t += k;
  if (t == QLatin1String(",")) t.clear();
  // At most two characters after the ",".
  if ((t.size() == 5 && t.indexOf(QLatin1Char(',')) == 1) || (t.size() == 6 && t.indexOf(QLatin1Char(',')) == 2))
    t.chop(1);
  return t;
}

// Joins the column digits and the row digits. Row 3 in column 12 gives "123", which is 123, and
// row 0 in column 0 gives 0. The number is used as the first index of the states table, which
// accepts 0 to 100.
int cellNumber(int row, int col) { return (QString::number(col) + QString::number(row)).toInt(); }

// Puts a backslash before "%", "_" and "\", to match ESCAPE '\\' in the search query, and adds a
// trailing "%". "A_B", for example, becomes "A\_B%", which matches names that start with the typed
// text.
QString likePrefix(const QString& prefix) {
  QString p;
  for (const QChar ch : prefix) {
    if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) p += QLatin1Char('\\');
    p += ch;
  }
  return p + QLatin1Char('%');
}

Nazioni::Nazioni(QWidget* parent, PredictionSession& session) : QWidget(parent), session_(session) {
  resize(twips::toPx(15330), twips::toPx(7545));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  textCercaSq_ = new QLineEdit(QStringLiteral("Cerca squadra..."), this);
  textCercaSq_->setObjectName(QStringLiteral("TextCercaSq"));
  textCercaSq_->setGeometry(twips::rect(0, 0, 3180, 360));
  QFont searchFont(QStringLiteral("Verdana"));
  searchFont.setPointSizeF(9.75);
  searchFont.setBold(true);
  textCercaSq_->setFont(searchFont);
  setBoxColours(textCercaSq_, Qt::white, QColor(0, 128, 0));
  // The filter handles the search box's focus and keys; see eventFilter.
  textCercaSq_->installEventFilter(this);

  comboSerie_ = new QComboBox(this);
  comboSerie_->setObjectName(QStringLiteral("ComboSerie"));
  comboSerie_->setGeometry(twips::rect(0, 375, 3195, 330));
  comboSerie_->setEditable(false);
  QFont seriesFont(QStringLiteral("Verdana"));
  seriesFont.setPointSize(9);
  seriesFont.setBold(true);
  comboSerie_->setFont(seriesFont);
  QPalette seriesPal = comboSerie_->palette();
  // The series list is painted blue with white text.
  for (auto role : {QPalette::Button, QPalette::Base}) seriesPal.setColor(role, QColor(0, 102, 255));
  for (auto role : {QPalette::ButtonText, QPalette::Text}) seriesPal.setColor(role, Qt::white);
  comboSerie_->setPalette(seriesPal);

  gridSqu_ = new FlexGrid(this);
  gridSqu_->setObjectName(QStringLiteral("GridSqu"));
  gridSqu_->setGeometry(twips::rect(-15, 735, 3180, 3240));
  gridNaz_ = new FlexGrid(this);
  gridNaz_->setObjectName(QStringLiteral("MSFlexGrid1"));
  gridNaz_->setGeometry(twips::rect(3225, 0, 12030, 4215));

  QFont buttonFont(QStringLiteral("Verdana"));
  buttonFont.setPointSizeF(8.25);
  command1_ = new QPushButton(QStringLiteral("Campionati"), this);
  command1_->setGeometry(twips::rect(14895, 3210, 1530, 360));
  command2_ = new QPushButton(QStringLiteral("Internazionali"), this);
  command2_->setGeometry(twips::rect(14850, 3660, 1530, 360));
  for (QPushButton* b : {command1_, command2_}) {
    b->setFont(buttonFont);
    // The buttons are hidden but still connected, so clicking them in code still runs their
    // handlers.
    b->hide();
  }
  auto* line2 = new Rule(this);
  line2->setGeometry(twips::toPx(-15), twips::toPx(705), twips::toPx(3165), 1);
  auto* line1 = new Rule(this);
  line1->setGeometry(twips::toPx(3195), 0, 1, twips::toPx(4350));

  // A translation replaces a default text only when it is not empty.
  const QString t87 = Get_Testo(87, QStringLiteral("Campionati"));
  if (!t87.isEmpty()) command1_->setText(t87);
  const QString t86 = Get_Testo(86, QStringLiteral("Internazionali"));
  if (!t86.isEmpty()) command2_->setText(t86);
  const QString t85 = Get_Testo(85, QStringLiteral("Cerca squadra..."));
  if (!t85.isEmpty()) textCercaSq_->setText(t85);

  connect(gridNaz_, &FlexGrid::mouseDown, this, [this] { nationPressed(); });
  connect(gridSqu_, &FlexGrid::mouseDown, this, [this] { teamPressed(); });
  // activated is emitted only for the user's choice. Errors are caught here and shown in a message
  // box.
  connect(comboSerie_, &QComboBox::activated, this, [this](int index) {
    try {
      selectSeries(index);
    } catch (const std::exception& e) {
      reportError(e);
    }
  });
  connect(command1_, &QPushButton::clicked, this, [this] {
    try {
      Inizializza_Nazioni();
    } catch (const std::exception& e) {
      reportError(e);
    }
  });
  connect(command2_, &QPushButton::clicked, this, [this] {
    try {
      Inizializza_Internazionali();
    } catch (const std::exception& e) {
      reportError(e);
    }
  });
}

// --- grids ---------------------------------------------------------------------------------

void fillNationsGrid(FlexGrid& g, const QString& sql, int rows, int cols, int colWidth, const QString& nameField,
                     bool skipFailures) {
  // A failing step is skipped (skipFailures) or ends the fill with the error; either way the
  // grid draws again.
  auto step = [skipFailures](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {
      if (!skipFailures) throw;
    }
  };
  // When the open fails and failures are skipped, rs stays empty: the grid is laid out and cleared
  // but gets no names.
  std::optional<Recordset> rs;
  step([&] { rs.emplace(Db_Pub().OpenRecordset(sql)); });

  // The Redraw guard turns redrawing back on when the function returns, including when a step
  // rethrows.
  g.setRedraw(false);
  struct Redraw {
    FlexGrid& g;
    ~Redraw() { g.setRedraw(true); }
  } redraw{g};
  int count = 0;
  step([&] { count = rs ? rs->RecordCount() : 0; });
  // More nations than cells: the grid grows by whole rows and scrolls.
  const int needed = (count + cols - 1) / cols;
  g.setRows(std::max(rows, needed));
  g.setCols(cols);
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setScrollBars(needed > rows ? FlexGrid::ScrollBars::Vertical : FlexGrid::ScrollBars::None);
  g.setBorder(false);
  g.setSelectionMode(FlexGrid::SelectionMode::Free);
  g.setHighLight(FlexGrid::HighLight::Never);
  g.setFocusRect(FlexGrid::FocusRect::None);
  g.setBackColorSel(winColor(Colore_Vinta));
  g.setForeColorSel(winColor(Colore_Testo_Sel));
  g.setAllColWidths(colWidth);
  for (int c = 0; c < cols; ++c) g.setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
  g.setAllRowHeights(345);
  const int lastRow = g.rows() - 1, lastCol = cols - 1;
  g.setRangeBackColor(0, 0, lastRow, lastCol, Qt::white);
  g.setRangeForeColor(0, 0, lastRow, lastCol, Qt::black);
  g.setRangeFontName(0, 0, lastRow, lastCol, QStringLiteral("Arial"));
  g.setRangeFontSize(0, 0, lastRow, lastCol, 8);
  g.setRangeFontBold(0, 0, lastRow, lastCol, false);
  // Every picture is cleared, so no flag from an earlier fill stays in a cell that is not filled
  // again.
  for (int r = 0; r <= lastRow; ++r)
    for (int c = 0; c <= lastCol; ++c) g.setCellPicture(r, c, QPixmap());

  if (!rs) return;
  int r = 0, c = 0;
  // Cells are filled row by row, from left to right.
  for (; !rs->EOF_(); rs->MoveNext()) {
    step([&] {
      const QString name = Valore_Stringa(rs->Field(nameField));
      const QString sigla = Valore_Stringa(rs->Field(QStringLiteral("sigla")));
      g.setTextMatrix(r, c, kBlanks + name);
      g.setCellPicture(r, c, flagExists(sigla) ? flagPicture(sigla, 24) : noFlagPicture(24));
      g.setCellPictureAlignment(r, c, Qt::AlignLeft | Qt::AlignVCenter);
    });
    if (++c == cols) {
      c = 0;
      ++r;
    }
  }
}

// Lingua_LCID 9 reads the English name column. Three sigle are left out, and failing steps are
// skipped.
void Nazioni::InizializzaGridNazioni() {
  fillNationsGrid(*gridNaz_,
                  QStringLiteral("SELECT * FROM nazioni WHERE sigla<>'WC' AND sigla<>'CP' AND sigla<>'UE' "
                                 "GROUP BY nazione ORDER BY nazione"),
                  12, 8, 1500, Lingua_LCID == 9 ? QStringLiteral("nazioneuk") : QStringLiteral("nazione"), true);
}

// A 7 x 9 grid of 1500-twip columns; here any failure reaches the caller, whose button handler
// reports it.
void Nazioni::InizializzaGridInternazionali() {
  fillNationsGrid(*gridNaz_,
                  QStringLiteral("SELECT * FROM nazioni WHERE nazione='UEFA EURO U21' GROUP BY nazione ORDER BY nazione"),
                  7, 9, 1500, QStringLiteral("nazione"), false);
}

void Nazioni::Inizializza_Grid_Squ() {
  FlexGrid& g = *gridSqu_;
  g.setRedraw(false);
  g.setRows(4);
  g.setCols(4);
  g.setFixedRows(0);
  g.setFixedCols(0);
  // Columns 2 and 3 have zero width. They hold each team's "id|row" text and a "0".
  const int widths[] = {300, 2850, 0, 0};
  for (int c = 0; c < 4; ++c) g.setColWidth(c, widths[c]);
  g.setColAlignment(0, Qt::AlignCenter);
  g.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
  g.setRangeBackColor(0, 0, 3, 0, Qt::white);
  g.setRangeForeColor(0, 0, 3, 0, Qt::black);
  g.setTextMatrix(0, 0, QString());
  g.setTextMatrix(0, 1, QString());
  g.setScrollBars(FlexGrid::ScrollBars::Vertical);
  g.setSelectionMode(FlexGrid::SelectionMode::Free);
  g.setHighLight(FlexGrid::HighLight::Never);
  g.setFocusRect(FlexGrid::FocusRect::None);
  g.setBackColorSel(winColor(Colore_Testo_Sel));
  g.setForeColorSel(Qt::black);
  g.setBackColorBkg(Qt::white);
  g.setRedraw(true);
}

// The query uses only the nation and the series name.
void Nazioni::InizializzaGridSquadre(const QString& Nazione, const QString&, const QString& Serie) {
  // Failing steps are skipped: the grid stays as far as it got.
  Inizializza_Grid_Squ();
  std::optional<Recordset> rs;
  try {
    rs.emplace(Db_Res().OpenRecordset(
        QStringLiteral("SELECT * FROM vfcalcio WHERE nazione=? AND serie=? ORDER BY squadra"), {Nazione, Serie}));
  } catch (const std::exception&) {
    // When the query cannot be opened, the grid keeps the empty 4-row layout from
    // Inizializza_Grid_Squ.
    return;
  }
  // Every row shows the same 16-pixel flag. It is the noflag picture for an empty nation or when
  // the lookup fails.
  QPixmap flag = noFlagPicture(16);
  if (!Nazione.isEmpty()) {
    try {
      flag = flagPicture(Get_Sigla_Bandiera(Nazione, QString()), 16);
    } catch (const std::exception&) {
    }
  }
  FlexGrid& g = *gridSqu_;
  g.setRedraw(false);
  try {
    // The grid gets exactly one row per record; any other row count from the previous fill is
    // replaced.
    g.setRows(rs->RecordCount());
    for (int i = 0; !rs->EOF_(); rs->MoveNext(), ++i) {
      g.setRowHeight(i, 270);
      g.setCellBackColor(i, 0, QColor(245, 245, 245));
      g.setCellPicture(i, 0, flag);
      g.setCellPictureAlignment(i, 0, Qt::AlignCenter);
      g.setTextMatrix(i, 0, QString());
      g.setTextMatrix(i, 1, Valore_Stringa(rs->Field(QStringLiteral("Squadra"))));
      // Column 2 holds, for example, "57|3" for id 57 on row 3; teamPressed takes the id part back
      // with Get_Campo.
      g.setTextMatrix(i, 2, Valore_Stringa(rs->Field(QStringLiteral("IDsquadra"))) + QLatin1Char('|') + QString::number(i));
      g.setTextMatrix(i, 3, QStringLiteral("0"));
    }
  } catch (const std::exception&) {
  }
  g.setRedraw(true);
}

// An empty grid is left alone, so the range never ends at row or column -1.
void unpaintGrid(FlexGrid& g) {
  if (g.rows() == 0 || g.cols() == 0) return;
  g.setRangeBackColor(0, 0, g.rows() - 1, g.cols() - 1, winColor(Colore_Testo_Sel));
  g.setRangeForeColor(0, 0, g.rows() - 1, g.cols() - 1, Qt::black);
  g.setRangeFontBold(0, 0, g.rows() - 1, g.cols() - 1, false);
}

void paintChosenCell(FlexGrid& g, int row, int col) {
  g.setCellBackColor(row, col, winColor(Colore_Quota_Sel));
  g.setCellForeColor(row, col, winColor(Colore_Testo_Sel));
  g.setCellFontBold(row, col, true);
}

// --- series ----------------------------------------------------------------------------------

void Nazioni::fillSeries(Recordset& rs) {
  // While the list is filled it sends no signals. Each item carries its Idcampionato as data, and
  // index -1 leaves no series chosen until selectSeries runs.
  const QSignalBlocker block(comboSerie_);
  comboSerie_->clear();
  for (; !rs.EOF_(); rs.MoveNext())
    comboSerie_->addItem(Valore_Stringa(rs.Field(QStringLiteral("Serie"))),
                         rs.Field(QStringLiteral("Idcampionato")).toLongLong());
  comboSerie_->setCurrentIndex(-1);
}

// Called both from the list and from code. An index outside the list is ignored, and the index is
// set with signals blocked before the team grid is filled.
void Nazioni::selectSeries(int index) {
  if (index < 0 || index >= comboSerie_->count()) return;
  {
    const QSignalBlocker block(comboSerie_);
    comboSerie_->setCurrentIndex(index);
  }
  InizializzaGridSquadre(Nazione_Scelta, QString::number(comboSerie_->itemData(index).toLongLong()),
                         comboSerie_->itemText(index));
}

// --- presses -----------------------------------------------------------------------------------

void Nazioni::nationPressed() {
  FlexGrid& g = *gridNaz_;
  const int r = g.mouseRow(), c = g.mouseCol();
  // A press outside the cells gives a negative row or column.
  if (r < 0 || c < 0) return;
  try {
    unpaintGrid(*gridNaz_);
    paintChosenCell(*gridNaz_, r, c);
    // Idnaz changes and the cell is painted even when it turns out to be empty and nothing else
    // happens.
    Idnaz = cellNumber(r, c);
    const QString text = g.textMatrix(r, c).trimmed();
    if (text.isEmpty()) return;
    // The cell may show the English name; the queries want the stored one.
    Nazione_Scelta = Lingua_LCID == 9 ? Get_Nome_Nazione(text, QStringLiteral("ITA")) : text;
    Serie_Scelta.clear();
    squadraScelta_.clear();
    Recordset rs = Db_Res().OpenRecordset(
        QStringLiteral("SELECT * FROM vfcalcio WHERE nazione=? GROUP BY serie ORDER BY serie"),
        {Nazione_Scelta.trimmed()});
    fillSeries(rs);
    // Choosing the first series fills the team grid right away.
    if (comboSerie_->count() > 0) selectSeries(0);
  } catch (const std::exception& e) {
    reportError(e);
  }
}

void Nazioni::teamPressed() {
  FlexGrid& g = *gridSqu_;
  const int r = g.mouseRow();
  // No team under the pointer, or teams that belong to no chosen series: nothing to enter.
  if (r < 0 || r >= g.rows() || comboSerie_->currentIndex() < 0) return;
  session_.Usa_VFCalcio = true;
  squadraScelta_ = g.textMatrix(r, 1);
  QString idCamp = QString::number(comboSerie_->currentData().toLongLong());
  // The team id is the part before "|" in the hidden column 2.
  QString idSquadra = Get_Campo(0, g.textMatrix(r, 2), QStringLiteral("|"));
  Serie_Scelta = comboSerie_->currentText();
  int id = 0;
  QString squadra = squadraScelta_;
  bool stato = false;
  emit ClicSquadra(id, Nazione_Scelta, Serie_Scelta, squadra, idCamp, idSquadra, stato);
}

// --- search ----------------------------------------------------------------------------------

void Nazioni::SimulaCliccaNazione(const QString& Squadra, const QString& xNAZIONE) {
  FlexGrid& g = *gridNaz_;
  // Uses the cell last under the pointer, with negative values raised to 0; with no press yet,
  // that is cell 0,0, so Idnaz is 0.
  Idnaz = cellNumber(std::max(0, g.mouseRow()), std::max(0, g.mouseCol()));
  Serie_Scelta.clear();
  squadraScelta_.clear();

  // The team name is matched as a prefix, optionally within one nation, and FRIENDLIES is
  // excluded. Ordering by nation and series makes the first hit the alphabetically first nation.
  QString sql = QStringLiteral("SELECT nazione,serie,squadra FROM vfcalcio WHERE squadra LIKE ? ESCAPE '\\'");
  DbParams params{likePrefix(Squadra)};
  if (!xNAZIONE.isEmpty()) {
    sql += QStringLiteral(" AND nazione=?");
    params << xNAZIONE;
  }
  sql += QStringLiteral(" AND nazione<>'FRIENDLIES' ORDER BY nazione,serie");
  Recordset found = Db_Res().OpenRecordset(sql, params);
  // The box is set back to green on white before each search; it turns white on red when nothing
  // is found.
  setBoxColours(textCercaSq_, Qt::white, QColor(0, 128, 0));

  bool hit = false;
  QString hitNation, hitSeries;
  for (; !found.EOF_(); found.MoveNext()) {
    const QString nation = Valore_Stringa(found.Field(QStringLiteral("nazione")));
    // A team counts only when its nation also has a row in nazioni of the public database; Scalar
    // gives null when no row matches.
    if (!Db_Pub().Scalar(QStringLiteral("SELECT nazione FROM nazioni WHERE nazione=?"), {nation}).isNull()) {
      hit = true;
      hitNation = nation;
      hitSeries = Valore_Stringa(found.Field(QStringLiteral("serie")));
      break;
    }
  }
  if (!hit) {
    setBoxColours(textCercaSq_, QColor(255, 0, 0), Qt::white);
    unpaintGrid(*gridNaz_);
    return;
  }

  Nazione_Scelta = hitNation;
  Serie_Scelta = hitSeries;
  unpaintGrid(*gridNaz_);
  // Every cell whose trimmed text equals the nation is painted, whatever its position.
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c)
      if (g.textMatrix(r, c).trimmed() == Nazione_Scelta.trimmed()) paintChosenCell(*gridNaz_, r, c);

  Recordset series = Db_Res().OpenRecordset(
      QStringLiteral("SELECT serie,squadra,idcampionato FROM vfcalcio WHERE nazione=? GROUP BY serie"),
      {Nazione_Scelta});
  fillSeries(series);
  // The series is searched for by exact, case-sensitive text; when it is missing, the first item
  // is chosen.
  int index = comboSerie_->findText(Serie_Scelta, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) index = 0;
  selectSeries(index);

  squadraScelta_.clear();
  // The team grid then shows the teams of Serie_Scelta by name, whichever item selectSeries chose.
  InizializzaGridSquadre(Nazione_Scelta, QString(), Serie_Scelta);
  // For the current Idnaz, ids 1 to 100 that hold state 2 are set back to 1.
  for (int t = 1; t <= 100; ++t)
    if (Get_Stato(Idnaz, t) == 2) Set_Stato(Idnaz, t, 1);
}

void Nazioni::searchKey(const QString& typed, bool backspace) {
  QLineEdit* box = textCercaSq_;
  // Also true on an empty box, where both lengths are 0.
  const bool whole = box->selectedText().size() == box->text().size();
  const std::optional<QString> next = nextSearchText(box->text(), whole, typed, backspace);
  if (!next) return;
  box->setText(*next);
  // The cursor goes to the end, and each accepted key starts a search.
  box->setCursorPosition(int(next->size()));
  try {
    SimulaCliccaNazione(box->text(), QString());
  } catch (const std::exception& e) {
    reportError(e);
  }
}

bool Nazioni::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textCercaSq_) {
    // The prompt is cleared on focus only while the box still shows the translated prompt.
    if (event->type() == QEvent::FocusIn) {
      const QString t85 = Get_Testo(85, QStringLiteral("Cerca squadra..."));
      if (textCercaSq_->text() == t85) textCercaSq_->clear();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
          // Enter, Escape, Backspace and printable keys are consumed, so the line edit never edits
          // its own text; other keys, such as the arrows, reach it.
          return true;
        case Qt::Key_Backspace:
          searchKey(QString(), true);
          return true;
        default:
          break;
      }
      const QString text = key->text();
      if (!text.isEmpty() && text.at(0).isPrint()) {
        // Only the first character of the key's text is used.
        searchKey(text.left(1), false);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- states --------------------------------------------------------------------------------------

void Nazioni::Set_Stato(int pIdnaz, int id, int Stato) {
  // Both indices must be 0 to 100; writes outside that range are ignored, and reads outside it
  // give 0.
  if (pIdnaz < 0 || pIdnaz > 100 || id < 0 || id > 100) return;
  stati_[size_t(pIdnaz)][size_t(id)] = qint16(Stato);
}

void Nazioni::Set_StatobyTxt(const QString&, int, int) {}

int Nazioni::Get_Stato(int pIdnaz, int id) const {
  if (pIdnaz < 0 || pIdnaz > 100 || id < 0 || id > 100) return 0;
  return stati_[size_t(pIdnaz)][size_t(id)];
}

QString Nazioni::Squadra(int) const { return QString(); }

// --- entry points --------------------------------------------------------------------------------

void Nazioni::Inizializza_Nazioni() {
  // Resets every state to 1, then searches for a fixed team within a fixed nation so the panel
  // opens with a selection.
  gridNaz_->clear();
  InizializzaGridNazioni();
  InizializzaGridSquadre(QString(), QString(), QString());
  Cur_Sel = 1;
  Naz_Pagina = 0;
  for (auto& row : stati_) row.fill(1);
  SimulaCliccaNazione(QStringLiteral("NAPOLI"), QStringLiteral("ITALIA"));
}

void Nazioni::Inizializza_Internazionali() {
  gridNaz_->clear();
  InizializzaGridInternazionali();
  InizializzaGridSquadre(QString(), QString(), QString());
  Cur_Sel = 1;
  // The count of rows with that nation name is kept in Tot_Nazioni.
  Tot_Nazioni = int(Db_Pub().Scalar(QStringLiteral("SELECT count(*) FROM nazioni WHERE nazione='UEFA EURO U21'")).toLongLong());
  Naz_Pagina = 0;
  // Only ids 0 to 24 are reset to 1; the others keep their values.
  for (auto& row : stati_)
    for (int t = 0; t <= 24; ++t) row[size_t(t)] = 1;
}
