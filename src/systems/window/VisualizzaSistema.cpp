/*
 * Shows one system's events in a grid and hands the user's actions to the owning FormSistemi.
 * Visualizza_Sistema_Db rebuilds the grid from the memory database, keeping the system id in the
 * grid's "Tag" property and each row's three ids in a hidden last column; sisid() and idsDi read
 * them back. A click marks a row, tracked in RigaSelg, then opens the prediction card of its event
 * or, on the first column, removes the event and redraws the grid, total and form list. The two
 * buttons hand loading and appending to the form.
 */
#include "systems/window/VisualizzaSistema.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"
#include "systems/window/FormSistemi.h"
#include "systems/window/ImmaginiSistemi.h"
#include "systems/window/SchedaProno.h"
#include "systems/window/SistemiDati.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

#include <stdexcept>

namespace {

QFont carattere(const QString& famiglia, double punti, bool grassetto) {
  QFont f(famiglia);
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// The three ids of an event's hidden column, "idcampionato|idcasa|idospite|"; nothing unless all
// three are whole numbers.
struct Ids {
  qlonglong camp, casa, ospite;
};
// E.g. "3|15|22|" splits into four parts, the last empty, and gives {3, 15, 22}; a blank cell
// gives one part and nothing.
std::optional<Ids> idsDi(const QString& cella) {
  const QStringList p = cella.split(QLatin1Char('|'));
  if (p.size() < 3) return std::nullopt;
  bool a = false, b = false, c = false;
  Ids ids{p[0].toLongLong(&a), p[1].toLongLong(&b), p[2].toLongLong(&c)};
  if (!a || !b || !c) return std::nullopt;
  return ids;
}

}  // namespace

VisualizzaSistema::VisualizzaSistema(FormSistemi& finestra, QWidget* parent)
    : QWidget(parent), f_(finestra) {
  setObjectName(QStringLiteral("VisualizzaSistema1"));
  fillBackground(this, Qt::white);
  auto* shape1 = new FilledPanel(this);
  fillBackground(shape1, QColor(0, 128, 0));
  shape1->setGeometry(twips::rect(60, 120, 6645, 630));
  Command1 = new QPushButton(QStringLiteral("Load bet"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips::rect(210, 180, 3120, 495));
  Command1->setFont(carattere(QStringLiteral("Verdana"), 8.25, false));
  auto* shape2 = new QFrame(this);
  shape2->setObjectName(QStringLiteral("Shape2"));
  shape2->setGeometry(twips::rect(3465, 180, 3180, 495));
  shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { border: 2px solid rgb(128,255,128); }"));
  Label2 = new QLabel(QStringLiteral("TOTAL ODDS"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(twips::rect(3540, 285, 1620, 255));
  Label2->setFont(carattere(QStringLiteral("Verdana"), 9.75, false));
  Label2->setStyleSheet(QStringLiteral("color: white;"));
  auto* shape3 = new FilledPanel(this);
  fillBackground(shape3, QColor(192, 255, 192));
  shape3->setGeometry(twips::rect(5145, 225, 1455, 405));
  LabelQuotaScheda = new QLabel(QStringLiteral("-"), this);
  LabelQuotaScheda->setObjectName(QStringLiteral("LabelQuotaScheda"));
  LabelQuotaScheda->setGeometry(twips::rect(5160, 225, 1425, 405));
  LabelQuotaScheda->setAlignment(Qt::AlignCenter);
  LabelQuotaScheda->setFont(carattere(QStringLiteral("Arial"), 15, true));
  Grid_Prono = new FlexGrid(this);
  Grid_Prono->setObjectName(QStringLiteral("Grid_Prono"));
  Grid_Prono->setGeometry(twips::rect(60, 780, 6630, 3060));
  Command2 = new QPushButton(QStringLiteral("accoda"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twips::rect(5400, 3225, 2805, 510));
  Command2->hide();  // nothing shows it: the append is reached by a click made in code
  // Each control takes its interface text when one exists; the casts pick the setter, since
  // buttons and the label are passed as QWidget.
  for (auto [w, id] : {std::pair<QWidget*, int>{Command1, 244}, {Command2, 245}, {Label2, 246}}) {
    const QString t = Get_Testo(id);
    if (t.isEmpty()) continue;
    if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(t);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
  }
  connect(Command1, &QPushButton::clicked, this, [this] { f_.Carica_Giocata(); });
  connect(Command2, &QPushButton::clicked, this, [this] { f_.Accoda_Giocata(); });
  connect(Grid_Prono, &FlexGrid::mouseDown, this, [this] { Grid_Prono_MouseDown(); });
}

void VisualizzaSistema::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The grid keeps its width and takes the height below the top band; max stops a negative height
  // when the view is shorter than that offset.
  Grid_Prono->resize(Grid_Prono->width(), std::max(0, height() - twips::toPx(825)));
}

std::optional<int> VisualizzaSistema::sisid() const {
  bool ok = false;
  // The id is stored as text by Visualizza_Sistema_Db; before any system is shown, or with a
  // non-numeric tag, nothing.
  const int id = Grid_Prono->property("Tag").toString().toInt(&ok);
  if (!ok) return std::nullopt;
  return id;
}

void VisualizzaSistema::Visualizza_Sistema_Db(int Xsisid) {
  // The form recomputes the total and returns the text shown.
  LabelQuotaScheda->setText(f_.Aggiorna_QuotaTot_Lista_Sx(Xsisid));
  const QList<EventoSistema> eventi = eventiSistema(Db_Memory(), Xsisid);
  FlexGrid& g = *Grid_Prono;
  g.clear();
  g.setProperty("Tag", QString::number(Xsisid));
  g.setScrollTrack(true);
  // Drawing is off while the grid is rebuilt and turned back on at the end.
  g.setRedraw(false);
  g.setScrollBars(FlexGrid::ScrollBars::Vertical);
  g.setSelectionMode(FlexGrid::SelectionMode::ByRow);
  g.setFocusRect(FlexGrid::FocusRect::None);
  g.setHighLight(FlexGrid::HighLight::Never);
  g.setBackColorSel(winColor(Colore_Testo_Sel));
  g.setForeColorSel(Qt::black);
  g.setBackColorFixed(QColor(235, 235, 235));
  // At least two rows, so an empty system shows the header and one blank row; that row has no
  // picture and no ids, and the click handlers treat it as empty.
  g.setRows(std::max(2, int(eventi.size()) + 1));
  g.setCols(7);
  g.setFixedCols(0);
  g.setFixedRows(1);
  // The previous system's marks and pictures go with its texts: no row is marked here.
  for (int r = 1; r < g.rows(); ++r) {
    g.setRangeBackColor(r, 0, r, 6, Qt::white);
    g.setRangeForeColor(r, 0, r, 6, Qt::black);
    g.setCellPicture(r, 0, QPixmap());
  }
  // Columns 5 and 6 have zero width: 5 holds the sign's board column, 6 the ids
  // "camp|casa|ospite|".
  const int larghezze[7] = {360, 2175, 2175, 975, 675, 0, 0};
  const Qt::Alignment allinea[7] = {Qt::AlignCenter,
                                    Qt::AlignLeft | Qt::AlignVCenter,
                                    Qt::AlignLeft | Qt::AlignVCenter,
                                    Qt::AlignCenter,
                                    Qt::AlignCenter,
                                    Qt::AlignLeft,
                                    Qt::AlignLeft};
  // Header text ids; 0 leaves the header blank.
  const int titoli[7] = {0, 4, 285, 428, 219, 0, 0};
  for (int c = 0; c < 7; ++c) {
    g.setColWidth(c, larghezze[c]);
    g.setColAlignment(c, allinea[c]);
    g.setTextMatrix(0, c, titoli[c] ? Get_Testo(titoli[c]) : QString());
  }
  const QPixmap meno = Bitmap_Sistemi(QStringLiteral("sisminus"));
  // Grid row k shows event k-1, row 0 being the header.
  for (int k = 1; k <= eventi.size(); ++k) {
    const EventoSistema& e = eventi[k - 1];
    g.setCellPicture(k, 0, meno);
    g.setCellPictureAlignment(k, 0, Qt::AlignCenter);
    g.setTextMatrix(k, 1, e.casa);
    g.setTextMatrix(k, 2, e.ospite);
    g.setTextMatrix(k, 3, e.segno.trimmed());
    g.setTextMatrix(k, 4, e.quota.trimmed());
    g.setTextMatrix(k, 5, QString::number(colonnaSegno(e.segno).value_or(0)));
    g.setTextMatrix(k, 6,
                    QStringLiteral("%1|%2|%3|").arg(e.idcampionato).arg(e.idcasa).arg(e.idospite));
  }
  const int ultima = g.rows() - 1;
  g.setRangeFontName(0, 0, ultima, 6, QStringLiteral("Arial"));
  g.setRangeFontSize(0, 0, ultima, 6, 8);
  g.setRangeFontBold(0, 0, ultima, 6, false);
  // Only event rows get the larger bold font for the sign and odds columns.
  if (ultima >= 1) {
    g.setRangeFontName(1, 3, ultima, 3, QStringLiteral("Verdana"));
    g.setRangeFontSize(1, 3, ultima, 3, 9);
    g.setRangeFontBold(1, 3, ultima, 3, true);
    g.setRangeFontName(1, 4, ultima, 4, QStringLiteral("Verdana"));
    g.setRangeFontBold(1, 4, ultima, 4, true);
  }
  for (int r = 1; r <= ultima; ++r) g.setRowHeight(r, 360);
  g.setRedraw(true);
  // Lets pending events run so the rebuilt grid is drawn before returning.
  QCoreApplication::processEvents();
}

// Colours row r, valid from 1 to rows-1, as selected or plain. The picture is swapped only when
// selecting or when the row already has one, so the blank row of an empty system gains a picture
// only when marked. RigaSelg changes only on selection.
void VisualizzaSistema::marca(int r, bool selezionata) {
  FlexGrid& g = *Grid_Prono;
  if (r < 1 || r >= g.rows()) return;
  g.setRangeBackColor(r, 0, r, g.cols() - 1,
                      selezionata ? winColor(Colore_Vinta) : QColor(Qt::white));
  g.setRangeForeColor(r, 0, r, g.cols() - 1, selezionata ? QColor(Qt::white) : QColor(Qt::black));
  if (selezionata || !g.cellPicture(r, 0).isNull())
    g.setCellPicture(
        r, 0,
        Bitmap_Sistemi(selezionata ? QStringLiteral("sisminus-sel") : QStringLiteral("sisminus")));
  if (selezionata) RigaSelg = r;
}

void VisualizzaSistema::Selez_UltimaRiga_Prono() {
  // The previous row is unmarked first, so one row shows as selected.
  if (RigaSelg > 0) marca(RigaSelg, false);
  marca(Grid_Prono->rows() - 1, true);
}

void VisualizzaSistema::Selez_Riga_Prono(int QualeRig) { marca(QualeRig, true); }

// The first row whose home-team text matches exactly is marked; no match changes nothing.
void VisualizzaSistema::Selez_Riga_Prono_Squadra(const QString& QualeSq) {
  for (int r = 1; r < Grid_Prono->rows(); ++r)
    if (Grid_Prono->textMatrix(r, 1) == QualeSq) {
      marca(r, true);
      return;
    }
}

// Throws on a row without ids, so callers must catch it. Otherwise it builds the two "camp-team"
// keys Scheda_Prono expects, raises the card, and passes the row's odds and sign texts to the
// form's filter.
void VisualizzaSistema::schedaDi(int r) {
  const auto ids = idsDi(Grid_Prono->textMatrix(r, 6));
  if (!ids) throw std::runtime_error("the row holds no event");
  const QString camp = QString::number(ids->camp);
  f_.SchedaProno1->Scheda_Prono(camp + QLatin1Char('-') + QString::number(ids->casa),
                                camp + QLatin1Char('-') + QString::number(ids->ospite));
  f_.SchedaProno1->show();
  f_.SchedaProno1->raise();
  f_.Selez_FiltroSIS(Grid_Prono->textMatrix(r, 4), Grid_Prono->textMatrix(r, 3));
}

void VisualizzaSistema::Richiama_SchedaProno(const QString& QualeRiga) {
  // Any text other than "ultima" means the first event row.
  schedaDi(QualeRiga == QLatin1String("ultima") ? Grid_Prono->rows() - 1 : 1);
}

void VisualizzaSistema::Richiama_SchedaProno_Selezionata() {
  // Falls back to the last row when no valid row is marked.
  schedaDi(RigaSelg > 0 && RigaSelg < Grid_Prono->rows() ? RigaSelg : Grid_Prono->rows() - 1);
}

void VisualizzaSistema::Grid_Prono_MouseDown() {
  FlexGrid& g = *Grid_Prono;
  const int mr = g.mouseRow(), mc = g.mouseCol();
  // Clamps a selection left over from a grid that has since shrunk.
  if (RigaSelg >= g.rows()) RigaSelg = g.rows() - 1;
  // A click on another row clears every row's colours and turns the old row's picture back to
  // plain.
  if (mr != RigaSelg) {
    for (int r = 1; r < g.rows(); ++r) {
      g.setRangeBackColor(r, 0, r, g.cols() - 1, Qt::white);
      g.setRangeForeColor(r, 0, r, g.cols() - 1, Qt::black);
    }
    // A new row is marked only when the grid has at least two event rows; with one, the colours
    // are only cleared.
    if (g.rows() > 2) {
      if (RigaSelg > 0 && !g.cellPicture(RigaSelg, 0).isNull())
        g.setCellPicture(RigaSelg, 0, Bitmap_Sistemi(QStringLiteral("sisminus")));
      if (mr > 0) {
        if (mr >= g.rows()) return;
        marca(mr, true);
      }
    }
  }
  // Clicks on the header or outside the rows stop here, after the recolouring.
  if (mr < 1 || mr >= g.rows()) return;
  f_.SchedaProno1->show();
  f_.TreeView1->show();
  f_.Shape14->show();
  f_.Label23->show();
  // The first column removes the event; any other column opens its card.
  try {
    if (mc != 0)
      schedaDi(mr);
    else
      rimuovi(mr);
  } catch (const std::runtime_error&) {
    // an empty row: nothing to show or remove
  }
}

void VisualizzaSistema::rimuovi(int r) {
  // The event goes from the system shown here, whatever the list holds meanwhile.
  const std::optional<int> id = sisid();
  const auto ids = idsDi(Grid_Prono->textMatrix(r, 6));
  // No shown system or no row ids: nothing is removed.
  if (!id || !ids) return;
  // After the delete the form recomputes the total, the grid is rebuilt from the database, and the
  // form's list is redrawn with this system reselected; then the last row is marked and its card
  // opened.
  togliEvento(Db_Memory(), *id, ids->camp, ids->casa, ids->ospite);
  f_.Aggiorna_QuotaTot_Lista_Sx(*id);
  Visualizza_Sistema_Db(*id);
  f_.Visualizza_Sistemi_Velmo();
  f_.Selez_Riga_Sx(*id);
  // The rebuilt grid has no marked row, so the reset stops Selez_UltimaRiga_Prono from unmarking a
  // stale row.
  RigaSelg = 0;
  Selez_UltimaRiga_Prono();
  Richiama_SchedaProno(QStringLiteral("ultima"));  // an emptied system has no event to show
}
