// Building the board's controls, its layout and row formats, emptying, searching, sorting and
// paging it, the prediction pass and the calculation-mode switch.
#include "prediction/board/MatchBoard.h"

#include "controls/Bandiere.h"
#include "controls/CBalloonToolTip.h"
#include "controls/Immagini.h"
#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "controls/Rotella.h"
#include "core/Globals.h"
#include "core/BoardChanges.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/KeyAscii.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "prediction/board/BoardPictures.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <stdexcept>

using namespace board_col;

namespace {

QColor wc(quint32 v) { return FlexGrid::fromWinColor(v); }
const QColor kNero(Qt::black);
const QColor kBianco(Qt::white);

// Runs one step of an operation that goes on with the next step when this one fails.
template <class F>
void passo(F f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

void setBandColour(QLabel* l, const QColor& back) {
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
}

}  // namespace

bool Quota_Giocabile(const QString& testo) {
  const std::optional<double> q = LocaleService::parseNumber(testo);
  return q && *q > 1.0;
}

void OddsEditor::keyPressEvent(QKeyEvent* e) {
  int code = 0;
  switch (e->key()) {
    case Qt::Key_Left: code = 37; break;
    case Qt::Key_Up: code = 38; break;
    case Qt::Key_Right: code = 39; break;
    case Qt::Key_Down: code = 40; break;
    default: break;
  }
  if (code) {
    bool consumed = false;
    emit KeyDown(code, consumed);
    if (!consumed) QLineEdit::keyPressEvent(e);
    return;
  }
  const int ascii = keyAscii(e);
  // The box never edits by itself: the board builds the text from the key.
  if (ascii >= 0) emit KeyPress(ascii);
  e->accept();
}

// --- construction ---------------------------------------------------------------------------

MatchBoard::MatchBoard(BoardHost& host, QWidget* parent, cls_PronosticiEngine& engine)
    : QWidget(parent), host_(host), engine_(engine) {
  connect(&store_, &BoardStore::cambiato, this, [this](int riga) { ridisegna(riga); });
  previsioniCambiate_ = new BoardChanges(store_);
  buildControls();
  // The grid paints a match row from the store when it first needs it: a change of the whole
  // board costs nothing until the rows in view are drawn. While the grid is being laid out
  // again its rows are not yet the store's.
  MSFlexGrid1->setRowFiller([this](int r) {
    if (impostando_ || !store_.riga(r) || MSFlexGrid1->rows() != store_.size() + 1) return false;
    dipingiRiga(r);
    return true;
  });
  Inizializza_Griglia(21);
  placeControls();
}

MatchBoard::~MatchBoard() = default;

void MatchBoard::buildControls() {
  // The mode switch above the board.
  Pic_TipoProno = new QLabel(this);
  Pic_TipoProno->setObjectName(QStringLiteral("Pic_TipoProno"));
  Pic_TipoProno->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    Label_Elab[i] = new QLabel(Pic_TipoProno);
    Label_Elab[i]->setObjectName(QStringLiteral("Label_Elab%1").arg(i));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    Label_Elab[i]->setFont(f);
    Label_Elab[i]->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label_Elab[i]->setAlignment(Qt::AlignCenter);
    Label_Elab[i]->installEventFilter(this);
  }
  Label_Elab[0]->setText(Get_Testo(2093, QStringLiteral("STANDARD")));
  Label_Elab[1]->setText(Get_Testo(2092, QStringLiteral("VF")));
  Label_Elab[0]->setGeometry(twips::rect(330, 60, 1140, 255));
  Label_Elab[1]->setGeometry(twips::rect(2010, 60, 780, 255));
  setTipoProno(QStringLiteral("B-TIPO-PRONO0"), QStringLiteral("0"));

  // The frame behind the board with its three column-group bands.
  PicDietroGrid = new QWidget(this);
  PicDietroGrid->setObjectName(QStringLiteral("PicDietroGrid"));
  PicDietroGrid->setAutoFillBackground(true);
  {
    QPalette p = PicDietroGrid->palette();
    p.setColor(QPalette::Window, QColor(0, 102, 255));
    PicDietroGrid->setPalette(p);
  }
  QFont bandFont(QStringLiteral("Arial"));
  bandFont.setPointSizeF(8.25);
  bandFont.setBold(true);
  Label13 = new QLabel(Get_Testo(43, QStringLiteral("INCONTRI")), PicDietroGrid);
  Label12 = new QLabel(Get_Testo(44, QStringLiteral("ELABORAZIONI")), PicDietroGrid);
  Label10 = new QLabel(Get_Testo(45, QStringLiteral("QUOTE")), PicDietroGrid);
  setBandColour(Label13, QColor(0, 102, 255));
  setBandColour(Label12, QColor(128, 128, 128));
  setBandColour(Label10, QColor(255, 128, 0));
  for (QLabel* l : {Label13, Label12, Label10}) {
    l->setFont(bandFont);
    l->setAlignment(Qt::AlignCenter);
  }
  Command4 = new QPushButton(Get_Testo(42, QStringLiteral("cancella selezioni")), PicDietroGrid);
  Command4->setObjectName(QStringLiteral("Command4"));
  Command4->setFont(QFont(QStringLiteral("Arial"), 7));
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

  MSFlexGrid1 = new FlexGrid(PicDietroGrid);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    MSFlexGrid1->setFont(f);
  }
  connect(MSFlexGrid1, &FlexGrid::mouseMove, this, [this] { MSFlexGrid1_MouseMove(); });
  connect(MSFlexGrid1, &FlexGrid::mouseDown, this, [this] {
    MSFlexGrid1_MouseMove();  // the press happens where the pointer is
    MSFlexGrid1_MouseDown();
  });
  connect(MSFlexGrid1, &FlexGrid::dblClick, this, [this] {
    MSFlexGrid1_MouseMove();
    MSFlexGrid1_DblClick();
  });
  connect(MSFlexGrid1, &FlexGrid::keyPress, this, [this](int k) {
    if (k == 27) TT1->Destroy();
  });
  // The grid never marks a selection of its own: the colours are the only marking.
  connect(MSFlexGrid1, &FlexGrid::selChange, this, [this] {
    passo([&] { MSFlexGrid1->setRow(1); });
    passo([&] { MSFlexGrid1->setFocusRect(FlexGrid::FocusRect::None); });
  });

  Command1 = new QPushButton(QStringLiteral("S"), PicDietroGrid);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFont(QFont(QStringLiteral("Arial"), 7));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  Picdelete = new QLabel(PicDietroGrid);
  Picdelete->setObjectName(QStringLiteral("Picdelete"));
  Picdelete->hide();

  Text_Edit = new OddsEditor(PicDietroGrid);
  Text_Edit->setObjectName(QStringLiteral("Text_Edit"));
  {
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(true);
    Text_Edit->setFont(f);
  }
  Text_Edit->setAlignment(Qt::AlignCenter);
  Text_Edit->setFrame(false);
  Text_Edit->setStyleSheet(QStringLiteral("background: rgb(255,128,0);"));
  Text_Edit->hide();
  connect(Text_Edit, &OddsEditor::KeyDown, this,
          [this](int k, bool& consumed) { editorKeyDown(k, consumed); });
  connect(Text_Edit, &OddsEditor::KeyPress, this, [this](int k) { editorKeyPress(k); });

  // The busy panel over the board.
  PictureBar = new QWidget(PicDietroGrid);
  PictureBar->setObjectName(QStringLiteral("PictureBar"));
  PictureBar->setAutoFillBackground(true);
  {
    QPalette p = PictureBar->palette();
    p.setColor(QPalette::Window, Qt::white);
    PictureBar->setPalette(p);
  }
  Label4 = new QLabel(PictureBar);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(twips::rect(180, 90, 5325, 285));
  PBarElab = new PBar(PictureBar);
  PBarElab->setObjectName(QStringLiteral("PBarElab"));
  PBarElab->setGeometry(twips::rect(180, 420, 5325, 360));
  PictureBar->hide();

  // The lower button bar: room on the left for the window's picture buttons, then the odds
  // mode and the paging buttons.
  PicMenuSotto = new QWidget(this);
  PicMenuSotto->setObjectName(QStringLiteral("PicMenuSotto"));
  Option1[0] = new QRadioButton(Get_Testo(36, QStringLiteral("Modifica quote")), PicMenuSotto);
  Option1[1] = new QRadioButton(Get_Testo(37, QStringLiteral("Seleziona quote")), PicMenuSotto);
  Option1[0]->setGeometry(twips::rect(3690, 120, 1800, 285));
  Option1[1]->setGeometry(twips::rect(5490, 120, 1800, 285));
  Option1[1]->setChecked(true);
  for (int i = 0; i < 2; ++i) {
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  Pic_pag_giu = new QLabel(PicMenuSotto);
  Pic_pag_su = new QLabel(PicMenuSotto);
  Pic_pag_giu->setObjectName(QStringLiteral("Pic_pag_giu"));
  Pic_pag_su->setObjectName(QStringLiteral("Pic_pag_su"));
  Pic_pag_giu->setPixmap(boardPicture(QStringLiteral("paggiu_0")));
  Pic_pag_su->setPixmap(boardPicture(QStringLiteral("pagsu_0")));
  Pic_pag_giu->setToolTip(Get_Testo(34, QStringLiteral("Pagina GIU")));
  Pic_pag_su->setToolTip(Get_Testo(35, QStringLiteral("Pagina SU")));
  Pic_pag_giu->setGeometry(twips::rect(7320, 30, 480, 405));
  Pic_pag_su->setGeometry(twips::rect(7800, 30, 480, 405));
  Pic_pag_giu->installEventFilter(this);
  Pic_pag_su->installEventFilter(this);

  TT1 = new CBalloonToolTip(this);
}

// Default arrangement: the switch above the frame, the button bar under its right end. The
// main window may move these pieces into its own strips.
void MatchBoard::placeControls() {
  Pic_TipoProno->setGeometry(twips::rect(0, 0, 3195, 375));
  PicDietroGrid->setGeometry(twips::rect(0, 420, 15285, 4680));
  PicMenuSotto->setGeometry(twips::rect(15285 - 8295, 420 + 4680, 8295, 525));
  resize(twips::toPx(15285), twips::toPx(420 + 4680 + 525));
}

void MatchBoard::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The board fills its frame below the 240-twip band of captions.
  const int w = PicDietroGrid->width(), h = PicDietroGrid->height();
  const int left = twips::toPx(30), top = twips::toPx(240);
  MSFlexGrid1->setGeometry(left, top, std::max(0, w - twips::toPx(75)),
                           std::max(0, h - twips::toPx(75 + 240)));
  const int band = twips::toPx(240) - 2;
  const int w13 = twips::toPx(345 + 1770 * 2 + 960), w12 = twips::toPx(450 * 2 + 510 * 8);
  const int w10 = twips::toPx(510 * 10);
  Label13->setGeometry(left, 1, w13, band);
  Label12->setGeometry(left + w13, 1, w12, band);
  Label10->setGeometry(left + w13 + w12, 1, w10, band);
  Command4->setGeometry(left + w13 + w12 + w10 - twips::toPx(1500) - 2, 2, twips::toPx(1500), band - 2);
  Command1->setGeometry(left + 1, top + 1, twips::toPx(315), twips::toPx(225));
  const int pbw = twips::toPx(5700), pbh = twips::toPx(900);
  PictureBar->setGeometry(MSFlexGrid1->x() + (MSFlexGrid1->width() - pbw) / 2,
                          MSFlexGrid1->y() + (MSFlexGrid1->height() - pbh) / 2, pbw, pbh);
  Picdelete->resize(twips::toPx(210), twips::toPx(210));
}

// --- row helpers --------------------------------------------------------------------------------

QString MatchBoard::testo(int r, int c) const {
  const RigaBoard* x = store_.riga(r);
  return x ? x->cella(c) : QString();
}

void MatchBoard::scrivi(int r, int c, const QString& t) {
  if (store_.riga(r)) store_.modifica(r - 1, [&](RigaBoard& x) { x.setCella(c, t); });
}

QString MatchBoard::keyCasa(int r) const {
  const RigaBoard& x = store_.at(r - 1);
  return x.idCampionato + QLatin1Char('-') + x.idCasa;
}

QString MatchBoard::keyOspite(int r) const {
  const RigaBoard& x = store_.at(r - 1);
  return x.idCampionato + QLatin1Char('-') + x.idOspite;
}

bool MatchBoard::isMatch(int r) const {
  const RigaBoard* x = store_.riga(r);
  return x && x->haSquadre();
}

bool MatchBoard::hasAnyMatch() const {
  for (const RigaBoard& x : store_.righe())
    if (x.haSquadre()) return true;
  return false;
}

// --- the view ---------------------------------------------------------------------------------

void MatchBoard::coloraQuote(int r) {
  FlexGrid* g = MSFlexGrid1;
  const RigaBoard* x = store_.riga(r);
  if (!x || r >= g->rows()) return;
  for (int c = Prima_Col_Quote; c <= Ultima_Col_Quote; ++c) {
    if (x->giocata == c - Prima_Col_Quote) {
      g->setCellBackColor(r, c, wc(Colore_Quota_Sel));
      g->setCellForeColor(r, c, wc(Colore_Testo_Sel));
    } else if (r == dipinta_) {
      g->setCellBackColor(r, c, wc(Colore_Riga_Sel));
      g->setCellForeColor(r, c, wc(Colore_Testo_Sel));
    } else {
      g->setCellBackColor(r, c, wc(Colore_Sfondo_Griglia));
      g->setCellForeColor(r, c, kNero);
    }
  }
}

void MatchBoard::dipingiRiga(int r) {
  FlexGrid* g = MSFlexGrid1;
  const RigaBoard& x = store_.at(r - 1);
  for (int c = 0; c < Colonne; ++c) g->setTextMatrix(r, c, x.cella(c));
  g->setCellAlignment(r, Numero, Qt::AlignCenter);
  const struct {
    int colonna;
    const QString &nome, &sigla;
  } squadre[] = {{Casa, x.casa, x.siglaCasa}, {Ospite, x.ospite, x.siglaOspite}};
  for (const auto& sq : squadre) {
    if (sq.nome.isEmpty() || sq.sigla.isEmpty()) {
      g->setCellPicture(r, sq.colonna, QPixmap());
    } else {
      g->setCellPicture(r, sq.colonna, flagPicture(sq.sigla, 16));
      g->setCellPictureAlignment(r, sq.colonna, Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  coloraQuote(r);
}

void MatchBoard::ridisegna(int riga) {
  FlexGrid* g = MSFlexGrid1;
  if (!g) return;
  const int n = store_.size();
  if (riga >= 0) {
    if (riga + 1 < g->rows()) g->refreshRow(riga + 1);
    return;
  }
  const bool redraw = g->redraw();
  g->setRedraw(false);
  const UltimaModifica& m = store_.ultimaModifica();
  if (m.tipo == UltimaModifica::Aggiunte && m.riga + 1 == g->rows()) {
    g->setRows(n + 1);  // only the appended rows are new, and few: painted at once
    for (int r = m.riga + 1; r <= n; ++r) g->refreshRow(r);
  } else if (m.tipo == UltimaModifica::Rimossa && g->rows() == n + 2) {
    // The row leaves the grid with its formats; the selected row follows its match up.
    g->removeRow(m.riga + 1);
    if (dipinta_ == m.riga + 1)
      dipinta_ = 0;
    else if (dipinta_ > m.riga + 1)
      --dipinta_;
  } else {
    if (g->rows() != n + 1) g->setRows(n + 1);
    // Every row is painted from the store when next needed; the selected one at once, while
    // it still is the selected one (its odds cells show it).
    g->invalidateRows();
    if (dipinta_ >= 1 && dipinta_ <= n) g->refreshRow(dipinta_);
  }
  // The grid lets a lone header row scroll; once matches come back it stays above them.
  g->setFixedRows(n >= 1 ? 1 : 0);
  g->setRedraw(redraw);
}

// --- layout and formatting --------------------------------------------------------------------

void MatchBoard::Inizializza_Griglia(int Num_Righe) {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  impostando_ = true;
  struct Fine {
    bool& b;
    ~Fine() { b = false; }
  } fine{impostando_};
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setScrollTrack(true);
  g->setBorder(false);
  g->setGridLinesFixed(true);
  g->setGridColorFixed(kBianco);
  g->setBackColorFixed(kBianco);
  g->setBackColorBkg(kBianco);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setWordWrap(false);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  // Empty: nothing of a previous board (texts, colours, flags, arrows) survives.
  g->setRows(0);
  g->setCols(0);
  g->setCols(Colonne);
  g->setRows(Num_Righe);
  g->setFixedCols(0);
  g->setFixedRows(Num_Righe > 1 ? 1 : 0);

  const int widths[Colonne] = {345, 1770, 1770, 960, 450, 450, 510, 510, 510, 510, 510, 510, 510, 510, 510,
                               510, 510, 510, 510, 510, 510, 510, 510, 510, 0,   0,   0,   0,   0};
  for (int c = 0; c < Colonne; ++c) g->setColWidth(c, widths[c]);
  g->setColAlignment(Casa, Qt::AlignLeft | Qt::AlignVCenter);
  g->setColAlignment(Ospite, Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = Ora; c < Colonne; ++c) g->setColAlignment(c, Qt::AlignCenter);

  g->setRangeBackColor(0, 0, 0, Ora, wc(Colore_Quota_Sel));
  g->setRangeBackColor(0, Uno, 0, Nog, QColor(102, 102, 102));
  g->setRangeBackColor(0, PrimaQuota, 0, IdOspite, QColor(255, 102, 0));
  g->setRangeForeColor(0, 0, 0, IdOspite, kBianco);
  g->setBackColorSel(wc(Colore_Testo_Sel));
  g->setForeColorSel(kNero);

  const QString header[Colonne] = {
      QString(), Get_Testo(4, QStringLiteral("CASA")), Get_Testo(285, QStringLiteral("OSPITE")),
      Get_Testo(430, QStringLiteral("ORA")), QStringLiteral("1%"), QStringLiteral("X%"), QStringLiteral("2%"),
      Get_Testo(431, QStringLiteral("TRI")), Get_Testo(432, QStringLiteral("DOP")),
      Get_Testo(433, QStringLiteral("FIS")), QStringLiteral("UN"), QStringLiteral("OV"), QStringLiteral("GOL"),
      QStringLiteral("NOG"), QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("2"), QStringLiteral("UND"),
      QStringLiteral("OVE"), QStringLiteral("GOL"), QStringLiteral("NoG"), QStringLiteral("1-X"),
      QStringLiteral("X-2"), QStringLiteral("1-2")};
  for (int c = 1; c <= UltimaQuota; ++c) g->setTextMatrix(0, c, header[c]);

  for (int r = 1; r < Num_Righe; ++r) g->setRowHeight(r, 330);
  if (Num_Righe > 1) {
    g->setRangeBackColor(1, PrimaQuota, Num_Righe - 1, IdOspite, wc(Colore_Sfondo_Griglia));
    g->setRangeForeColor(1, PrimaQuota, Num_Righe - 1, IdOspite, kNero);
  }
  // The rows, empty and numbered, with nothing selected.
  dipinta_ = 0;
  std::vector<RigaBoard> righe(size_t(std::max(0, Num_Righe - 1)));
  for (size_t i = 0; i < righe.size(); ++i) righe[i].numero = QString::number(i + 1);
  impostando_ = false;  // the grid is laid out: from here on its rows are the store's
  store_.replaceAll(std::move(righe));
  Font_Griglia();
  Resiza1();
  g->setRedraw(true);
}

// A row the board has given its fonts carries this mark in its row data; a new row of the grid
// has none. A row keeps its fonts until someone repaints its cells otherwise (that clears the
// mark), so adding one match to a long board formats that row alone.
constexpr qint64 kRigaFormattata = 1;

void MatchBoard::Font_Griglia() {
  FlexGrid* g = MSFlexGrid1;
  const int last = g->rows() - 1;
  // The rows without the mark, a run at a time; the hidden columns stay at width 0 whatever.
  for (int da = 1; da <= last;) {
    if (g->rowData(da) == kRigaFormattata) {
      ++da;
      continue;
    }
    int a = da;
    while (a < last && g->rowData(a + 1) != kRigaFormattata) ++a;
    formattaRighe(da, a);
    da = a + 1;
  }
  for (int c = Vuota; c <= IdOspite; ++c) passo([&] { g->setColWidth(c, 0); });
}

void MatchBoard::formattaRighe(int da, int a) {
  FlexGrid* g = MSFlexGrid1;
  // Each step on its own: one that fails is skipped and the rest still run.
  auto font = [&](int c1, int c2, const QString& name, double size, int bold) {
    passo([&] { g->setRangeFontName(da, c1, a, c2, name); });
    passo([&] { g->setRangeFontSize(da, c1, a, c2, size); });
    if (bold >= 0) passo([&] { g->setRangeFontBold(da, c1, a, c2, bold != 0); });
  };
  font(Numero, Numero, QStringLiteral("Arial"), 8, -1);
  font(Casa, Ora, QStringLiteral("Arial"), 8, 0);
  font(Uno, Uno + 2, QStringLiteral("Arial"), 11, 1);
  for (int c = Vuota; c <= IdOspite; ++c) {
    passo([&] { g->setRangeFontName(da, c, a, c, QStringLiteral("Verdana")); });
    passo([&] { g->setRangeForeColor(da, c, a, c, wc(Colore_Testo_Sel)); });
  }
  for (int r = da; r <= a; ++r) g->setRowData(r, kRigaFormattata);
}

void MatchBoard::Formatta_Righe(int& Num_Righe) {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  if (Num_Righe < 2) Num_Righe = 2;
  store_.resize(Num_Righe - 1);
  Font_Griglia();
  const int last = Num_Righe - 1;
  g->setRowHeight(last, 360);
  g->setTopRow(last);
  g->setRangeBackColor(last, Casa, last, Nog, wc(Colore_Testo_Sel));
  g->setRangeForeColor(last, Casa, last, Nog, kNero);
  g->setRangeBackColor(last, PrimaQuota, last, IdOspite, QColor(255, 241, 221));
  g->setRangeForeColor(last, PrimaQuota, last, IdOspite, kNero);
  g->setRowData(last, 0);  // its hidden cells lost the board's colour: the next formatting redoes it
  g->setRedraw(true);
}

void MatchBoard::Formatta_Righe_Su_Apri(int Num_Righe) {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  store_.resize(std::max(0, Num_Righe - 1));
  MaxR = Num_Righe;
  const QPixmap scontri = boardPicture(QStringLiteral("ICOSCONTRI"));
  for (int r = 1; r < g->rows(); ++r) {
    g->setRowHeight(r, 300);
    g->setCellPicture(r, Numero, scontri);
    g->setCellPictureAlignment(r, Numero, Qt::AlignCenter);
    g->setCellPicture(r, Casa, QPixmap());  // "ICOSTAT": not a picture of the program
    g->setCellPictureAlignment(r, Casa, Qt::AlignCenter);
  }
  Font_Griglia();
  g->setRedraw(true);
  if (g->rows() > 1) g->setTopRow(g->rows() - 1);
}

void MatchBoard::Inizializza_Griglia_Array(int Num_Righe, const QList<QStringList>& array) {
  FlexGrid* g = MSFlexGrid1;
  Label4->setText(Get_Testo(434, QStringLiteral("Applicazione filtro in corso...")));
  PBarElab->Min();
  PictureBar->show();
  PictureBar->raise();
  struct Nascondi {
    QWidget* w;
    ~Nascondi() { w->hide(); }
  } nascondi{PictureBar};
  const int n = std::max(0, Num_Righe);
  Inizializza_Griglia(n + 1);
  g->setRedraw(false);
  for (int i = 0; i < n; ++i) {
    const QStringList& testi = i < array.size() ? array[i] : QStringList();
    store_.modifica(i, [&](RigaBoard& x) {
      for (int c = Casa; c <= IdOspite; ++c) x.setCella(c, testi.value(c));
      // One flag for both teams: the home team's nation.
      const QString sigla = Get_Sigla_Bandiera(
          Get_Nazione(testi.value(IdCampionato) + QLatin1Char('-') + testi.value(IdCasa)),
          QString());
      x.siglaCasa = x.siglaOspite = sigla;
    });
    int max = n, valore = i + 1;
    PBarElab->Avanzamento(max, valore);
    QCoreApplication::processEvents();
  }
  if (n >= 1)
    g->setRangeBackColor(1, PrimaQuota + 3, n, IdOspite, QColor(255, 241, 221));  // 17 to 28
  Font_Griglia();
  g->setRedraw(true);
  Riga_Sel = 0;
}

// --- filling and search ---------------------------------------------------------------------

void MatchBoard::SvuotaGriglia() {
  FlexGrid* g = MSFlexGrid1;
  Inizializza_Griglia(21);  // the rows come back empty, numbered, without flags
  emit Label_FileAperto(QString());
  g->setRedraw(false);
  if (g->rows() > 1) {
    const int last = g->rows() - 1;
    g->setRangeBackColor(1, 0, last, IdOspite, kBianco);
    g->setRangeForeColor(1, 0, last, IdOspite, kNero);
    g->setRangeBackColor(1, PrimaQuota, last, IdOspite, QColor(255, 241, 221));
    for (int r = 1; r <= last; ++r) g->setRowData(r, 0);  // as above: formatted again when asked
  }
  g->setRedraw(true);
  if (g->rows() > 1) g->setTopRow(1);
  Riga01234_Sel = 0;
}

int MatchBoard::Riga_Libera() {
  const VistaRighe<RigaBoard> righe = store_.righe();
  for (size_t i = 0; i < righe.size(); ++i)
    if (!righe[i].haSquadre()) return int(i) + 1;
  const int n = store_.size() + 1;
  int nuove = n + 1;
  Formatta_Righe(nuove);
  return n;
}

int MatchBoard::Col_Libera() {
  for (const RigaBoard& x : store_.righe()) {
    if (x.casa.isEmpty()) return Pub_ColSq1;
    if (x.ospite.isEmpty()) return Pub_ColSq2;
  }
  return -1;
}

QString MatchBoard::Cerca_sq(QString& Nome_Squadra, bool Sovrascrivi, const QString& Rewrite_Str) {
  Nome_Squadra = Nome_Squadra.trimmed();
  if (Nome_Squadra.isEmpty()) return QStringLiteral("-1");
  // The name in capitals against the cell as it is: the first row whose home, or else away,
  // team is written so. No row before the first one holding the name in any case can be it.
  const QString nome = Nome_Squadra.toUpper();
  const int primo = store_.trovaSquadra(nome);
  if (primo < 0) return QStringLiteral("-1");
  for (int i = primo; i < store_.size(); ++i) {
    const RigaBoard& x = store_.at(i);
    const int col = x.casa == nome ? Pub_ColSq1 : x.ospite == nome ? Pub_ColSq2 : 0;
    if (!col) continue;
    if (Sovrascrivi) scrivi(i + 1, col, Rewrite_Str);
    return QStringLiteral("%1|%2").arg(i + 1).arg(col);
  }
  return QStringLiteral("-1");
}

QString MatchBoard::Cerca_sq_Riga(FlexGrid* QualeGrid, QString& Nome_Squadra) {
  Nome_Squadra = Nome_Squadra.trimmed();
  if (Nome_Squadra.isEmpty() || !QualeGrid) return QStringLiteral("-1");
  // Both sides in capitals: the slip copies the board's team cells as they are, so a name in
  // mixed case must still find its own match (or the slip would repeat the match and could
  // never take it out again).
  const QString nome = Nome_Squadra.toUpper();
  for (int r = 1; r < QualeGrid->rows(); ++r)
    if (nome == QualeGrid->textMatrix(r, 1).trimmed().toUpper() ||
        nome == QualeGrid->textMatrix(r, 2).trimmed().toUpper())
      return QString::number(r);
  return QStringLiteral("-1");
}

// --- sort --------------------------------------------------------------------------------------

void MatchBoard::Sort_Colonna(int XCol, const QString& AscDesc) {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  for (int c = 0; c < g->cols(); ++c) g->setCellPicture(0, c, QPixmap());

  // The selected match is followed by its number, which travels with its row; so does the
  // painting of the selected row.
  QString numeroSel;
  if (Riga_Sel >= 1 && Riga_Sel < g->rows()) numeroSel = testo(Riga_Sel, Numero).trimmed();
  const QString numeroDipinta = dipinta_ >= 1 ? testo(dipinta_, Numero) : QString();
  const bool dipinta = dipinta_ >= 1 && dipinta_ < g->rows();
  if (dipinta) unpaintRow(dipinta_);

  const bool asc = AscDesc == QLatin1String("ASC");
  if (store_.size() > 1) {
    // Keys read once per row, then a stable sort of the rows' order.
    if (XCol == Ora)  // the match time sorts as text, character by character
      store_.ordinaTesti([XCol](const RigaBoard& x) { return x.cella(XCol); }, asc);
    else if (XCol >= PrimaQuota && XCol <= UltimaQuota)  // the same keys, kept by the store
      store_.ordinaQuota(XCol - PrimaQuota, asc);
    else  // numbers read with the decimal comma; "-", signs and empty cells count as 0
      store_.ordinaNumeri([XCol](const RigaBoard& x) { return x.chiaveNumero(XCol); }, asc);
  }
  if (dipinta) {
    for (int r = 1; r < g->rows(); ++r)
      if (testo(r, Numero) == numeroDipinta) {
        paintSelectedRow(r);
        break;
      }
  }

  const QString arrow = QStringLiteral("ord_") + AscDesc + (XCol >= PrimaQuota ? QStringLiteral("2") : QString());
  g->setCellPicture(0, XCol, resourcePicture(arrow));
  g->setCellPictureAlignment(0, XCol, Qt::AlignLeft | Qt::AlignVCenter);

  bool trovata = false;
  if (!numeroSel.isEmpty()) {
    for (int r = 1; r < g->rows() && !trovata; ++r)
      if (testo(r, Numero).trimmed() == numeroSel) {
        Riga_Sel = r;
        trovata = true;
      }
  }
  if (!trovata && !SqSel.isEmpty()) {
    for (int r = 1; r < g->rows(); ++r)
      if (testo(r, Pub_ColSq1).trimmed() == SqSel) {
        Riga_Sel = r;
        break;
      }
  }
  RigeneraGridSel();
  g->setRedraw(true);
}

int MatchBoard::Get_Row_Sel(const QString& NumRiga) {
  // The rows are read top down, each number rounded to a whole one: the first row whose number
  // is the one sought, an error at the first row before it that holds no such number. The row
  // numbers are read once per version of the board, so a click on a row costs no scan.
  FlexGrid* g = MSFlexGrid1;
  if (numeriRighe_.versione != store_.versione() || numeriRighe_.righe != g->rows()) {
    numeriRighe_ = {store_.versione(), g->rows(), {}, -1};
    for (int r = 1; r < g->rows(); ++r) {
      const auto v = LocaleService::parseNumber(testo(r, Numero));
      if (!v || std::abs(*v) > 32767) {
        numeriRighe_.primaNonNumero = r;
        break;
      }
      const int k = static_cast<int>(std::nearbyint(*v));
      if (!numeriRighe_.prima.contains(k)) numeriRighe_.prima.insert(k, r);
    }
  }
  const QString cercato = NumRiga.trimmed();
  bool intero = false;
  const int k = cercato.toInt(&intero);
  if (intero && QString::number(k) == cercato) {
    const auto it = numeriRighe_.prima.constFind(k);
    if (it != numeriRighe_.prima.cend()) return it.value();
  }
  if (numeriRighe_.primaNonNumero >= 0) throw std::invalid_argument("Type mismatch");
  return -1;
}

void MatchBoard::paintSelectedRow(int r) {
  FlexGrid* g = MSFlexGrid1;
  g->setRangeBackColor(r, 0, r, Nog, wc(Colore_Riga_Sel));
  g->setRangeForeColor(r, 0, r, Nog, wc(Colore_Testo_Sel));
  g->setCellBackColor(r, Pub_ColSq1, wc(Colore_Quota_Sel));
  g->setCellForeColor(r, Pub_ColSq1, kBianco);
  g->setCellBackColor(r, Pub_ColSq2, wc(Colore_Persa));
  g->setCellForeColor(r, Pub_ColSq2, kBianco);
  dipinta_ = r;
  coloraQuote(r);
}

void MatchBoard::unpaintRow(int r) {
  FlexGrid* g = MSFlexGrid1;
  g->setRangeBackColor(r, 0, r, Nog, wc(Colore_Sfondo_Riga));
  g->setRangeForeColor(r, 0, r, Nog, kNero);
  if (dipinta_ == r) dipinta_ = 0;
  coloraQuote(r);
}

void MatchBoard::caricaTab(int r) {
  if (Riga_Sel >= MSFlexGrid1->rows()) Riga_Sel = 1;
  if (!store_.riga(r)) return;
  const QString k1 = keyCasa(r), k2 = keyOspite(r);
  const QString id1 = store_.at(r - 1).idCasa, id2 = store_.at(r - 1).idOspite;
  emit Carica_Tab(k1, k2, id1, id2);
}

void MatchBoard::apriPannelloSeChiuso(const QString& name) {
  QWidget* w = window()->findChild<QWidget*>(name);
  if (w && panelTag(w) == QLatin1String("SOTTOCHIUSO")) Apri_Chiudi_Pannello(w, QStringLiteral("SOTTO"));
}

void MatchBoard::Seleziona_Riga() {
  FlexGrid* g = MSFlexGrid1;
  SqSel.clear();
  g->setRedraw(false);
  X_Row = 1;
  X_Col = Pub_ColSq1;
  Riga_Cliccata = 1;
  passo([&] { caricaTab(1); });
  passo([&] {
    g->setRangeBackColor(1, 0, 1, Nog, wc(Colore_Riga_Sel));
    g->setRangeForeColor(1, 0, 1, Nog, wc(Colore_Testo_Sel));
    g->setCellBackColor(1, Pub_ColSq1, wc(Colore_Quota_Sel));
    g->setCellForeColor(1, Pub_ColSq1, kBianco);
    g->setCellBackColor(1, Pub_ColSq2, wc(Colore_Persa));
    g->setCellForeColor(1, Pub_ColSq2, kBianco);
  });
  // Row 1 is now the selected match: record it, so that a sort or the next click finds the
  // painted row again instead of leaving it painted elsewhere. The odds cells follow.
  const int prima = dipinta_;
  dipinta_ = g->rows() > 1 ? 1 : 0;
  if (prima >= 1 && prima != dipinta_) coloraQuote(prima);
  if (dipinta_) coloraQuote(1);
  if (g->rows() > 1) {
    Riga_Sel = 1;
    SqSel = testo(1, Pub_ColSq1).trimmed();
  }
  g->setRedraw(true);
}

// --- paging and wheel ------------------------------------------------------------------------

namespace {
// The first row from the top row down that is not in view; one past the last when all are.
int primaRigaNascosta(FlexGrid* g) {
  for (int r = g->topRow(); r < g->rows(); ++r)
    if (!g->rowIsVisible(r)) return r;
  return g->rows();
}
}  // namespace

void MatchBoard::Grid1_Pag_GIU() {
  FlexGrid* g = MSFlexGrid1;
  passo([&] {
    const int v = primaRigaNascosta(g);
    if (v >= g->rows()) return;
    g->setTopRow(std::max(1, v - 2));
  });
}

void MatchBoard::Grid1_Pag_SU() {
  FlexGrid* g = MSFlexGrid1;
  passo([&] {
    const int v = primaRigaNascosta(g);
    const int top = g->topRow();
    const int d = v - top;
    if (top < d)
      g->setTopRow(1);
    else
      g->setTopRow(std::max(1, top - d + 2));
  });
}

void MatchBoard::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
  if (Punto_In_Finestra(MSFlexGrid1, Xpos, Ypos)) Rotella_Griglia(MSFlexGrid1, MouseKeys, Rotation, Xpos, Ypos);
  emit MouseWheel_Altre(MouseKeys, Rotation, Xpos, Ypos);
}

void MatchBoard::Resiza1() {
  QWidget* w = window();
  if (!PicMenuSotto || !w || w->height() * twips::PerPixel < 2840) return;
  QWidget* parent = PicMenuSotto->parentWidget();
  const QPoint inWindow(w->width() - PicMenuSotto->width(), 0);
  const int left = parent ? parent->mapFrom(w, inWindow).x() : inWindow.x();
  PicMenuSotto->move(left, PicMenuSotto->y());
}

// --- selections -------------------------------------------------------------------------------

namespace {
// The entries of Matrice_Sel_Quote the last rebuild set. The rebuild is the only writer of
// single entries (everything else recreates the matrix all 0), so every non-zero entry is one
// of these: clearing them gives the zero matrix without writing the whole of a large board's.
std::vector<size_t> g_quoteScritte;
}  // namespace

void MatchBoard::RigeneraGridSel() {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  // Indexes 0 to rows × 24 + 5: readers may look a few elements past the last odds column.
  // Entry (grid row, odds column) holds the chosen odd of each match with a bet.
  const size_t dimensione = static_cast<size_t>(store_.size() + 1) * Num_Col_Matrice + 6;
  // A matrix a little larger than needed (the open panel sizes it with room for five more
  // rows) is kept: made anew, a large board's matrix costs more than the sort that asked for it.
  if (Matrice_Sel_Quote.size() < dimensione || Matrice_Sel_Quote.size() > 2 * dimensione + 1024) {
    Matrice_Sel_Quote.assign(dimensione, 0.0);
  } else {
    for (const size_t k : g_quoteScritte) Matrice_Sel_Quote[k] = 0.0;
  }
  g_quoteScritte.clear();
  // Only the rows with a bet are read: the store keeps every row's bet beside the rows.
  store_.perOgniGiocata([&](int i, const RigaBoard& x) {
    const size_t k =
        static_cast<size_t>(i + 1) * Num_Col_Matrice + Prima_Col_Quote + size_t(x.giocata);
    Matrice_Sel_Quote[k] = x.quota(x.giocata);
    g_quoteScritte.push_back(k);
  });
}

void MatchBoard::Command1_Click() {
  if (MsgBox(Get_Testo(3657, QStringLiteral("Svuotare la griglia?")), MsgButtons::YesNo,
             MsgIcon::Exclamation, QString(), this) == MsgResult::No)
    return;
  emit Label_FileAperto(QString());
  SvuotaGriglia();
}

void MatchBoard::Command4_Click() {
  FlexGrid* g = MSFlexGrid1;
  if (Riga_Sel == 0) Riga_Sel = 1;
  g->setRedraw(false);
  // Every bet goes at once, from the board and from the slip: no bet survives.
  store_.clearGiocate();
  if (Riga_Sel < g->rows()) paintSelectedRow(Riga_Sel);
  host_.Svuota_Schedina();
  // Matrix and totals follow at once, so that nothing shows the cleared bets any more.
  RigeneraGridSel();
  host_.RicalcolaQuote();
  g->setRedraw(true);
}

// --- prediction pass --------------------------------------------------------------------------

void MatchBoard::Elabora() {
  // The pass lets window events run; while it runs nothing may start it again.
  if (elaborando_) return;
  FlexGrid* g = MSFlexGrid1;
  struct Busy {
    MatchBoard* b;
    bool gridWasEnabled, switchWasEnabled;
    explicit Busy(MatchBoard* board)
        : b(board), gridWasEnabled(board->MSFlexGrid1->isEnabled()),
          switchWasEnabled(board->Pic_TipoProno->isEnabled()) {
      b->elaborando_ = true;
      b->MSFlexGrid1->setEnabled(false);
      b->Pic_TipoProno->setEnabled(false);
      emit b->Abilita_Picker(false);
    }
    // Also on an error: the busy panel goes away and the board redraws and answers again.
    ~Busy() {
      b->PictureBar->hide();
      b->MSFlexGrid1->setRedraw(true);
      b->MSFlexGrid1->setEnabled(gridWasEnabled);
      b->Pic_TipoProno->setEnabled(switchWasEnabled);
      emit b->Abilita_Picker(true);
      b->elaborando_ = false;
    }
  } busy(this);

  PBarElab->Min();
  const int n = g->rows() - 1;
  PictureBar->show();
  PictureBar->raise();
  Label4->setText(Get_Testo(41, QStringLiteral("Elaborazione...")));
  if (n <= 0) return;
  QCoreApplication::processEvents();
  g->setRedraw(false);
  cls_PronosticiEngine& engine = engine_;
  if (!previsioniCambiate_) previsioniCambiate_ = new BoardChanges(store_);
  BoardChanges& cambiate = *previsioniCambiate_;

  // A row's prediction depends on its two keys, the session's choices and the two files the
  // engine reads. Under the inputs of the last pass only the rows changed since are predicted
  // again; under any other inputs, every row.
  const int righe = std::min(n, store_.size());
  const PredictionInputsMark prima = PredictionInputsMark::of(engine.session());
  const bool tutte = cambiate.all() || !previstoCon_ || previstoCon_->inputs != prima ||
                     previstoCon_->ElaboraConData != engine.ElaboraConData;
  std::vector<int> daPrevedere;
  if (!tutte)
    for (int i : cambiate.rows())
      if (i < righe) daPrevedere.push_back(i);
  cambiate.reset();
  previstoCon_.reset();
  PredictionSessionChoices scelte = prima.session;
  const int totale = tutte ? righe : int(daPrevedere.size());

  try {
    // One read transaction per file and the pass's wording worked out once, for every row.
    const cls_PronosticiEngine::Pass passata(engine);
    // The bar moves in about a hundred steps: drawing it at every row cost more than a row.
    const int passoBarra = std::max(1, totale / 100);
    for (int k = 0; k < totale; ++k) {
      const int i = tutte ? k : daPrevedere[size_t(k)];
      const int r = i + 1;
      std::array<QString, kNumPrevisioni> p;
      if (isMatch(r)) {
        try {
          engine.ElaboraPronostico(keyCasa(r), keyOspite(r));
        } catch (...) {
          const BoardChanges::Ignoring propria(cambiate, i);
          store_.modifica(i, [](RigaBoard& x) { x.previsioni = {}; });  // no stale figures
          throw;
        }
        const double uno = LocaleService::parseNumber(engine.P_Uno()).value_or(0);
        const double ics = LocaleService::parseNumber(engine.P_Ics()).value_or(0);
        const double due = LocaleService::parseNumber(engine.P_Due()).value_or(0);
        if (uno == 0 && ics == 0 && due == 0) {
          p.fill(QStringLiteral("-"));
        } else {
          p = {QString::number(static_cast<long long>(std::floor(uno))),
               engine.P_Ics(),
               engine.P_Due(),
               engine.P_Tripla(),
               engine.P_Doppia(),
               engine.P_Fissa(),
               engine.p_Under() + QLatin1Char('%'),
               engine.p_Over() + QLatin1Char('%'),
               engine.P_SiGol() + QLatin1Char('%'),
               engine.P_Nogol() + QLatin1Char('%')};
        }
      }
      {
        const BoardChanges::Ignoring propria(cambiate, i);
        store_.modifica(i, [&](RigaBoard& x) { x.previsioni = p; });
      }
      // The engine may change the session as it reads (strengths from `vfcalcio` for good, the
      // chosen dates filled in): what was predicted before, under the old choices, is stale.
      const PredictionSessionChoices ora = PredictionSessionChoices::of(engine.session());
      if (!(ora == scelte)) {
        if (tutte)
          for (int j = 0; j <= k; ++j) cambiate.add(j);
        else
          cambiate.setAll();
        scelte = ora;
      }
      if (k % passoBarra == passoBarra - 1 || k == totale - 1) {
        int max = totale, valore = k + 1;
        PBarElab->Avanzamento(max, valore);
      }
    }
  } catch (...) {
    cambiate.setAll();
    throw;
  }
  // Rows the grid did not show yet were not predicted.
  for (int i = righe; i < store_.size(); ++i) cambiate.add(i);
  // A file written while the pass let window events run: nothing read can be trusted.
  if (predictionFilesGeneration() != prima.files) cambiate.setAll();
  previstoCon_ = PrevistoCon{{scelte, prima.files}, engine.ElaboraConData};
  PictureBar->hide();
  QCoreApplication::processEvents();
  g->setRedraw(true);
}

// --- calculation-mode switch -------------------------------------------------------------------

void MatchBoard::setTipoProno(const QString& picture, const QString& tag) {
  tipoPronoPicture_ = picture;
  Pic_TipoProno->setPixmap(boardPicture(picture));
  Pic_TipoProno->setProperty("Tag", tag);
}

QString MatchBoard::tipoPronoTag() const { return Pic_TipoProno->property("Tag").toString(); }

bool MatchBoard::sceltaTipoPronoConsentita() {
  if (elaborando_) return false;
  for (const RigaBoard& x : store_.righe())
    if (!x.casa.isEmpty()) return true;
  MsgBox(Get_Testo(481), MsgButtons::Ok, MsgIcon::Information, QString(), this);
  return false;
}

void MatchBoard::ricalcolaDopoCambioModo() {
  QCoreApplication::processEvents();
  Elabora();
  host_.FF_Salva_Dati_Memory();
}

void MatchBoard::Label_Elab_MouseDown(int Index) {
  if (!sceltaTipoPronoConsentita()) return;
  if (Index == 0) {
    setTipoProno(QStringLiteral("B-TIPO-PRONO0"), QStringLiteral("0"));
    engine_.session().Tipo_Prono = QStringLiteral("STANDARD");
  } else {
    setTipoProno(QStringLiteral("B-TIPO-PRONO1"), QStringLiteral("1"));
    engine_.session().Tipo_Prono = QStringLiteral("NOVANTAGE");
  }
  ricalcolaDopoCambioModo();
  // The tabs show the selected match; after a header click the last clicked row is the header.
  FlexGrid* g = MSFlexGrid1;
  const int r = (Riga_Sel >= 1 && Riga_Sel < g->rows()) ? Riga_Sel : 1;
  if (r < g->rows()) caricaTab(r);
}

void MatchBoard::Pic_TipoProno_MouseDown(int X) {
  if (!sceltaTipoPronoConsentita()) return;
  const int tag = tipoPronoTag().toInt();
  if (tag == 1 && X < 1590) {
    setTipoProno(QStringLiteral("B-TIPO-PRONO0"), QStringLiteral("0"));
    engine_.session().Tipo_Prono = QStringLiteral("STANDARD");
  }
  if (tag == 0 && X > 1590) {
    setTipoProno(QStringLiteral("B-TIPO-PRONO1"), QStringLiteral("1"));
    engine_.session().Tipo_Prono = QStringLiteral("NOVANTAGE");
  }
  ricalcolaDopoCambioModo();
}

bool MatchBoard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(watched, event);
  const bool press = t != QEvent::MouseButtonRelease;
  auto* me = static_cast<QMouseEvent*>(event);
  if (watched == Label_Elab[0] || watched == Label_Elab[1]) {
    if (press) Label_Elab_MouseDown(watched == Label_Elab[0] ? 0 : 1);
    return true;
  }
  if (watched == Pic_TipoProno) {
    if (press) Pic_TipoProno_MouseDown(twips::fromPx(static_cast<int>(me->position().x())));
    return true;
  }
  if (watched == Pic_pag_giu || watched == Pic_pag_su) {
    const bool giu = watched == Pic_pag_giu;
    QCoreApplication::processEvents();
    auto* l = static_cast<QLabel*>(watched);
    if (press) {
      l->setPixmap(boardPicture(giu ? QStringLiteral("paggiu_1") : QStringLiteral("pagsu_1")));
    } else {
      l->setPixmap(boardPicture(giu ? QStringLiteral("paggiu_0") : QStringLiteral("pagsu_0")));
      if (giu)
        Grid1_Pag_GIU();
      else
        Grid1_Pag_SU();
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
