/*
 * Builds and drives the competitions picker: the constructor lays out the competitions grid, the
 * teams grid and a hidden strip of ten series labels with frames, and sends grid presses and label
 * presses to the handlers. Pressing a competition paints its cell, fills the labels with its
 * series from `nazioni` and slides the strip open. Pressing a label loads that series' teams from
 * `tabellone` and repaints the stored states, and pressing a team raises ClicSquadra. States live
 * in `stati_`, indexed by the competition's cell number and the team's cell number, and
 * `showState` paints them into the teams grid.
 */
#include "controls/NazioniExtra.h"

#include "controls/Nazioni.h"
#include "controls/Pannelli.h"
#include "controls/clsCalendar.h"  // winColor
#include "core/Connections.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QFrame>
#include <QMouseEvent>

#include <stdexcept>

namespace {

// GROUP BY folds the one row per series into one per competition, so RecordCount counts
// competitions rather than series.
const char kCompetitions[] =
    "SELECT * FROM nazioni WHERE nazione LIKE 'WORLD%' OR nazione LIKE 'CHAMP%' OR nazione LIKE 'UEFA%' "
    "GROUP BY nazione";

// A 1-pixel outline that lets mouse presses through to the grid or label beneath it; the parent
// owns it, so the return value may be dropped.
QFrame* frame(QWidget* parent, const QRect& r, const QColor& colour) {
  auto* f = new QFrame(parent);
  f->setGeometry(r);
  f->setFrameShape(QFrame::Box);
  f->setLineWidth(1);
  QPalette pal = f->palette();
  pal.setColor(QPalette::WindowText, colour);
  f->setPalette(pal);
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return f;
}

// The unchosen look of a series label; `seriesClicked` puts every label back to it before making
// the chosen one bold.
void plainLabel(QLabel* l) {
  QFont font = l->font();
  font.setBold(false);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, QColor(234, 234, 234));
  pal.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(pal);
}

}  // namespace

NazioniExtra::NazioniExtra(QWidget* parent) : QWidget(parent) {
  resize(twips::toPx(15090), twips::toPx(5715));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  frame(this, twips::rect(15, 45, 14775, 2445), QColor(224, 224, 224));       // Shape2
  frame(this, twips::rect(0, 2925, 14775, 1035), QColor(224, 224, 224));      // Shape1
  gridComp_ = new FlexGrid(this);
  gridComp_->setObjectName(QStringLiteral("MSFlexGrid1"));
  gridComp_->setGeometry(twips::rect(30, 60, 14745, 2415));
  gridTeams_ = new FlexGrid(this);
  gridTeams_->setObjectName(QStringLiteral("MSFlexGrid2"));
  gridTeams_->setGeometry(twips::rect(30, 2955, 14730, 990));

  strip_ = new QWidget(this);
  strip_->setObjectName(QStringLiteral("Picture1"));
  strip_->setAutoFillBackground(true);
  strip_->setPalette(pal);
  strip_->setGeometry(twips::rect(30, 2550, 14625, 315));
  setPanelTag(strip_, QStringLiteral("CHIUSO"));
  strip_->hide();
  QFont labelFont(QStringLiteral("Arial"));
  labelFont.setPointSize(9);
  for (int i = 1; i <= SeriesLabels; ++i) {
    const int k = i - 1;
    // Slots sit 1380 twips apart. The last label is placed at 12465, 15 twips right of the 12450
    // the formula gives for k = 9; labels 3, 8, 9 and 10 are 15 twips shorter.
    frames_[size_t(k)] = frame(strip_, twips::rect(1380 * k, 0, 1395, 315), QColor(0, 128, 0));
    auto* l = new QLabel(strip_);
    l->setObjectName(QStringLiteral("labelserie%1").arg(i));
    const int left = i == SeriesLabels ? 12465 : 30 + 1380 * k;
    const int height = (i == 3 || i >= 8) ? 255 : 270;
    l->setGeometry(twips::rect(left, 30, 1335, height));
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setAutoFillBackground(true);
    l->setFont(labelFont);
    plainLabel(l);
    // A QLabel has no click signal, so presses reach `seriesClicked` through this object's event
    // filter.
    l->installEventFilter(this);
    labels_[size_t(k)] = l;
  }
  // Stored as a twips property, so panelTop reads 3000 back exactly even when it is not a whole
  // pixel.
  setPanelTop(strip_, 3000);

  connect(gridComp_, &FlexGrid::mouseDown, this, [this] { competitionPressed(); });
  connect(gridTeams_, &FlexGrid::mouseDown, this, [this] { teamPressed(); });
}

void NazioniExtra::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // As tall as the two grids reach.
  const int wanted = twips::toPx(60 + 2415 + 2955 + 990);
  // Only the height is held, at 6420 twips; the resize raises one more resizeEvent, which finds
  // the height right and stops.
  if (height() != wanted) resize(width(), wanted);
}

// The empty teams grid comes first, so the 101 × 25 Set_Stato calls that follow paint plain, empty
// cells.
void NazioniExtra::Inizializza_Nazioni_Extra() {
  InizializzaGridNazioni_Extra();
  InizializzaGridSquadre_Extra(QString(), QString());
  Cur_Sel = 1;
  Tot_Nazioni = Db_Pub().OpenRecordset(QString::fromLatin1(kCompetitions)).RecordCount();
  Naz_Pagina = 0;
  for (int n = 0; n <= 100; ++n)
    for (int c = 0; c <= 24; ++c) Set_Stato(n, c, 1);
}

void NazioniExtra::InizializzaGridNazioni_Extra() {
  // Seven rows of five 3000-twip cells; a failing step ends the fill with the error.
  fillNationsGrid(*gridComp_, QString::fromLatin1(kCompetitions) + QStringLiteral(" ORDER BY nazione"), 7, 5, 3000,
                  QStringLiteral("nazione"), false);
}

void NazioniExtra::InizializzaGridSquadre_Extra(const QString& Nazione, const QString& Serie) {
  Recordset rs = Db_Pub().OpenRecordset(
      QStringLiteral("SELECT * FROM tabellone WHERE nazione=? AND serie=? ORDER BY squadra"), {Nazione, Serie});
  FlexGrid& g = *gridTeams_;
  g.setRedraw(false);
  struct Redraw {
    FlexGrid& g;
    ~Redraw() { g.setRedraw(true); }
  } redraw{g};
  const int count = rs.RecordCount();
  // More than 32 teams: the grid grows by whole rows and scrolls.
  const int rows = std::max(4, (count + TeamsPerRow - 1) / TeamsPerRow);
  g.setRows(rows);
  g.setCols(TeamsPerRow);
  g.setFixedRows(0);
  g.setFixedCols(0);
  // For example 33 teams give (33 + 7) / 8 = 5 rows, so a vertical scroll bar.
  g.setScrollBars(rows > 4 ? FlexGrid::ScrollBars::Vertical : FlexGrid::ScrollBars::None);
  g.setBorder(false);
  g.setSelectionMode(FlexGrid::SelectionMode::Free);
  g.setHighLight(FlexGrid::HighLight::Never);
  g.setFocusRect(FlexGrid::FocusRect::None);
  g.setBackColorSel(winColor(Colore_Vinta));
  g.setForeColorSel(winColor(Colore_Testo_Sel));
  g.setAllColWidths(1845);
  for (int c = 0; c < TeamsPerRow; ++c) g.setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
  g.setAllRowHeights(330);
  g.setRangeFontName(0, 0, rows - 1, TeamsPerRow - 1, QStringLiteral("Arial"));
  g.setRangeFontSize(0, 0, rows - 1, TeamsPerRow - 1, 8);
  g.clear();
  // Teams go row by row: the tenth team (n = 9) lands in row 1, column 1.
  for (int n = 0; !rs.EOF_(); rs.MoveNext(), ++n)
    g.setTextMatrix(n / TeamsPerRow, n % TeamsPerRow, Valore_Stringa(rs.Field(QStringLiteral("squadra"))));
  g.setTopRow(0);  // a new list shows from its first team
}

void NazioniExtra::checkIndexes(int pIdnaz, int id) {
  // These bounds match `stati_`, which is 101 competitions by 25 cells.
  if (pIdnaz < 0 || pIdnaz > 100 || id < 0 || id > 24) throw std::out_of_range("Subscript out of range");
}

void NazioniExtra::showState(int id, int state) {
  FlexGrid& g = *gridTeams_;
  // Cell 10, for example, is row 1, column 2. A cell past the grid's rows or columns is neither
  // painted nor an error.
  const int r = id / TeamsPerRow, c = id % TeamsPerRow;
  if (r >= g.rows() || c >= g.cols()) return;
  g.setRedraw(false);
  switch (state) {
    case 0:
      g.setCellBackColor(r, c, winColor(Colore_Testo_Sel));
      g.setCellForeColor(r, c, QColor(150, 150, 150));
      g.setCellFontBold(r, c, false);
      break;
    case 1:
      g.setCellBackColor(r, c, winColor(Colore_Testo_Sel));
      g.setCellForeColor(r, c, Qt::black);
      g.setCellFontBold(r, c, false);
      break;
    case 2:
      g.setCellBackColor(r, c, winColor(Colore_Quota_Sel));
      g.setCellForeColor(r, c, winColor(Colore_Testo_Sel));
      g.setCellFontBold(r, c, false);
      break;
    default:
      break;
  }
  g.setRedraw(true);
}

void NazioniExtra::Set_Stato(int pIdnaz, int id, int Stato) {
  // A bad cell number returns silently before checkIndexes, so only a bad competition index
  // throws.
  if (id < 0 || id > 24) return;
  checkIndexes(pIdnaz, id);
  stati_[size_t(pIdnaz)][size_t(id)] = qint16(Stato);
  showState(id, Stato);
}

void NazioniExtra::Set_StatobyTxt(const QString& Testo, int Idnaz, int Stato) {
  FlexGrid& g = *gridTeams_;
  // Stops at cell 23, although Set_Stato also accepts 24.
  for (int c = 0; c <= 23; ++c) {
    const int r = c / TeamsPerRow, col = c % TeamsPerRow;
    if (r >= g.rows()) break;
    // Recorded under the number of the cell it is shown in, as Set_Stato does.
    if (g.textMatrix(r, col).toUpper() == Testo.toUpper()) Set_Stato(Idnaz, c, Stato);
  }
}

int NazioniExtra::Get_Stato(int pIdnaz, int id) const {
  checkIndexes(pIdnaz, id);
  return stati_[size_t(pIdnaz)][size_t(id)];
}

QString NazioniExtra::Squadra(int id) const {
  const FlexGrid& g = *gridTeams_;
  // One-based: id 1 is row 0, column 0, unlike the zero-based numbers Set_Stato and ClicSquadra
  // use.
  const int n = id - 1;
  if (n < 0 || n >= g.rows() * g.cols()) return QString();
  return g.textMatrix(n / g.cols(), n % g.cols());
}

void NazioniExtra::competitionPressed() {
  FlexGrid& g = *gridComp_;
  const int r = g.mouseRow(), c = g.mouseCol();
  if (r < 0 || c < 0) return;
  try {
    unpaintGrid(g);
    paintChosenCell(g, r, c);
    // The competition's number comes from the cell's position; this is the `pIdnaz` under which
    // states are stored.
    Idnaz = cellNumber(r, c);
    Nazione_Scelta = g.textMatrix(r, c).trimmed();
    Serie_Scelta.clear();
    squadraScelta_.clear();
    Recordset rs = Db_Pub().OpenRecordset(QStringLiteral("SELECT * FROM nazioni WHERE nazione=? ORDER BY serie"),
                                          {Nazione_Scelta});
    for (int i = 0; i < SeriesLabels; ++i) {
      plainLabel(labels_[size_t(i)]);
      labels_[size_t(i)]->clear();
      labels_[size_t(i)]->show();
      frames_[size_t(i)]->show();
    }
    // The old series' teams go before the labels change, so no team list is left from another
    // competition.
    InizializzaGridSquadre_Extra(QString(), QString());
    int shown = 0;
    for (; !rs.EOF_() && shown < SeriesLabels; rs.MoveNext(), ++shown)
      labels_[size_t(shown)]->setText(Valore_Stringa(rs.Field(QStringLiteral("serie"))));
    // Labels past the competition's series count are hidden with their frames; an eleventh series
    // is never shown.
    for (int i = shown; i < SeriesLabels; ++i) {
      labels_[size_t(i)]->hide();
      frames_[size_t(i)]->hide();
    }
    strip_->hide();
    // The strip starts at 2050 tagged CHIUSO, so Scorri_Pannello_Semplice opens it in 30-twip
    // steps up to 2550.
    setPanelTop(strip_, 2050);
    setPanelTag(strip_, QStringLiteral("CHIUSO"));
    Scorri_Pannello_Semplice(strip_, 2150, 2550);
  } catch (const std::exception& e) {
    MsgBox(Descrizione_Errore(e), MsgButtons::Ok, MsgIcon::Critical);
  }
}

void NazioniExtra::seriesClicked(int i) {
  QLabel* label = labels_[size_t(i - 1)];
  // `i` is one-based; an empty label or no chosen competition does nothing.
  if (label->text().isEmpty() || Nazione_Scelta.isEmpty()) return;
  try {
    Serie_Scelta = label->text();
    squadraScelta_.clear();
    InizializzaGridSquadre_Extra(Nazione_Scelta, Serie_Scelta);
    for (QLabel* l : labels_) plainLabel(l);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, winColor(Colore_Quota_Sel));
    pal.setColor(QPalette::WindowText, winColor(Colore_Testo_Sel));
    label->setPalette(pal);
    if (Idnaz >= 0 && Idnaz <= 100) {
      // A chosen team (2) goes back to plain (1) and is stored so, while a greyed one (0) stays
      // greyed; cell 0 is not revisited.
      for (int c = 1; c <= 24; ++c) {
        const int state = Get_Stato(Idnaz, c);
        if (state == 2 || state == 1) Set_Stato(Idnaz, c, 1);
        else if (state == 0) Set_Stato(Idnaz, c, 0);
      }
    }
  } catch (const std::exception& e) {
    MsgBox(Descrizione_Errore(e), MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  // The signal is raised only after a load that did not throw; the handlers get a copy of `i`, but
  // the picker's own nation, series and Idnaz by reference.
  int id = i;
  emit ClicSerie(id, Nazione_Scelta, Serie_Scelta, Idnaz);
}

void NazioniExtra::teamPressed() {
  FlexGrid& g = *gridTeams_;
  const int r = g.mouseRow(), c = g.mouseCol();
  // A press outside the cells is ignored, but a press on an empty cell still raises ClicSquadra
  // with an empty name.
  if (r < 0 || c < 0) return;
  squadraScelta_ = g.textMatrix(r, c);
  int n = r * TeamsPerRow + c;
  // A copy, so a handler that changes the name leaves `squadraScelta_` as it was.
  QString squadra = squadraScelta_;
  emit ClicSquadra(n, Nazione_Scelta, Serie_Scelta, squadra, Idnaz);
}

bool NazioniExtra::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < SeriesLabels; ++i)
      if (watched == labels_[size_t(i)]) {
        seriesClicked(i + 1);
        // The press is consumed, so the label sees nothing more of it.
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}
