/*
 * Builds the filter panel and runs its actions against the host. Three groups of value boxes
 * (predictions E, odds Q, strengths V), each with an operator selector, add conditions to
 * `filtroapplicato`. Each add, delete or opened filter then reapplies them: the conditions are
 * read, `Testo_Filtro` makes the SQL, and the host's board is refilled from the copy and its slip
 * cleared. `FF_Salva_Dati_Memory` refreshes that copy through one `CopiaBoard`, whose remembered
 * state lets later copies add rows alone. Named filters go to the main database and filter files
 * to disk, both as filter text, and database errors go to `segnalaErrore`, which gives the board
 * back first.
 */
#include "filters/panel/FiltroDati.h"

#include "controls/Selettori.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/PredictionSession.h"
#include "core/Texts.h"
#include "filters/FileFiltro.h"
#include "filters/FiltriNominati.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>

namespace {

// Empty by default; once set through `filtro_hook::setDialogo`, `scegliFile` takes the path from
// it and shows no file dialog.
std::function<QString(bool, const QString&, const QString&)>& dialogo() {
  static std::function<QString(bool, const QString&, const QString&)> d;
  return d;
}

const QColor kGrigio(128, 128, 128), kArancio(255, 128, 0), kBlu(0, 102, 255);
const QColor kRosso(192, 0, 0), kFondoGruppo(240, 240, 240), kFondoIcona(245, 245, 245);
// The index is the selector's option: 0 "<", 1 "=", 2 ">".
const QString kOperatori[] = {QStringLiteral("<"), QStringLiteral("="), QStringLiteral(">")};

QFont carattere(const char* faccia, double punti, bool grassetto = false) {
  QFont f(QString::fromLatin1(faccia));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// Plain text, so a caption from `Get_Testo` is shown as written and never read as markup.
QLabel* etichetta(QWidget* parent, const QString& testo, int x, int y, int w, int h,
                  const QFont& f) {
  auto* l = new QLabel(testo, parent);
  l->setGeometry(twips::rect(x, y, w, h));
  l->setFont(f);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QPushButton* bottone(QWidget* parent, const char* nome, const QString& testo, int x, int y, int w,
                     int h) {
  auto* b = new QPushButton(testo, parent);
  b->setObjectName(QString::fromLatin1(nome));
  b->setGeometry(twips::rect(x, y, w, h));
  b->setFont(carattere("Verdana", 8.25));
  return b;
}

QWidget* riquadro(QWidget* parent, const char* nome, int x, int y, int w, int h,
                  const QColor& fondo) {
  auto* p = new QWidget(parent);
  p->setObjectName(QString::fromLatin1(nome));
  p->setGeometry(twips::rect(x, y, w, h));
  fillBackground(p, fondo);
  return p;
}

// The bin of the filter grids.
QPixmap cestino() {
  // Drawn once, on the first call, and shared by both grids.
  static const QPixmap pm = [] {
    QPixmap p(12, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(150, 30, 30), 1.2));
    g.setBrush(QColor(230, 80, 70));
    g.drawRect(QRectF(2.5, 3.5, 7, 9.5));
    g.drawLine(QPointF(1, 2.5), QPointF(11, 2.5));
    g.drawLine(QPointF(4.5, 1), QPointF(7.5, 1));
    g.setPen(QPen(Qt::white, 1));
    g.drawLine(QPointF(5, 5.5), QPointF(5, 11));
    g.drawLine(QPointF(7, 5.5), QPointF(7, 11));
    return p;
  }();
  return pm;
}

QString testoOperatore(int opzione) {
  // Option -1 (nothing picked) gives an empty operator, which `aggiungiGruppo` takes as no
  // condition on that row.
  return opzione >= 0 && opzione <= 2 ? kOperatori[opzione] : QString();
}

// The color follows the code's first letter, matching the group titles; any other code gives an
// invalid color, and its grid row keeps the grid's own colors.
QColor coloreGruppo(const QString& idcampo) {
  if (idcampo.startsWith(QLatin1Char('E'))) return kGrigio;
  if (idcampo.startsWith(QLatin1Char('Q'))) return kArancio;
  if (idcampo.startsWith(QLatin1Char('V'))) return kBlu;
  return {};
}

// "desc|pattern" of a dialog filter as Qt writes it.
QString filtroDialogo(const QString& testo) { return testo.section(QLatin1Char('|'), 0, 0); }

QString scegliFile(bool salva, const QString& filtro, const QString& proposto, QWidget* parent) {
  if (dialogo()) return dialogo()(salva, filtro, proposto);
  // The save dialog does not confirm overwriting, because the export loop asks its own question
  // about an existing file.
  return salva ? QFileDialog::getSaveFileName(parent, QString(), proposto, filtro, nullptr,
                                              QFileDialog::DontConfirmOverwrite)
               : QFileDialog::getOpenFileName(parent, QString(), QString(), filtro);
}

// The one message for conditions refused before they reach the conditions or the board.
void avvisaRifiutate(const std::vector<Condizione>& rifiutate, QWidget* parent) {
  if (rifiutate.empty()) return;
  // The refused conditions are shown in filter-text form, cut to 300 characters with "..." added.
  QString elenco = Dati_Filtro(rifiutate);
  if (elenco.size() > 300) elenco = elenco.left(300) + QStringLiteral("...");
  MsgBox(Get_Testo(3300).arg(elenco), MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma,
         parent);
}

}  // namespace

namespace filtro_hook {
void setDialogo(std::function<QString(bool, const QString&, const QString&)> d) {
  dialogo() = std::move(d);
}
}  // namespace filtro_hook

// --- construction
// ----------------------------------------------------------------------------------

FiltroDati::FiltroDati(FiltroHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  // The widgets are built before `Carica_Testi_Filtro` sets their captions. Both databases are
  // made new before the tables, so `Crea_Tabelle_Filtro` finds neither table. The archive grid
  // reads the main database and may throw, while the conditions grid catches its own errors.
  resize(twips::size(15090, 4200));
  fillBackground(this, Qt::white);
  Picture1 = riquadro(this, "Picture1", 0, 0, 15645, 3900, Qt::white);
  buildTabs();
  buildGroups();

  // Initialisation: captions, the two in-memory tables, the two grids.
  Carica_Testi_Filtro();
  Db_FiltroApplicato().CreateNewDB();
  Db_TabFiltro().CreateNewDB();
  Crea_Tabelle_Filtro(Db_FiltroApplicato(), Db_TabFiltro());
  Riga_Sel_FiltriDB = -1;
  try {
    Inizializza_GridFiltriDb();
  } catch (const DbError& e) {
    segnalaErrore(e.description());
  }
  Inizializza_Grid_ListaF();
}

void FiltroDati::buildTabs() {
  // Each tab head is a frame with a label over it; the label gets this panel's event filter, so a
  // press on it switches the tab in `eventFilter`.
  Picture2 = riquadro(Picture1, "Picture2", 15, 15, 5280, 3915, palette().color(QPalette::Base));
  auto testa = [&](QFrame*& forma, QLabel*& l, const char* nf, const char* nl, const char* testo,
                   int xs, int xl, int wl) {
    forma = new QFrame(Picture2);
    forma->setObjectName(QString::fromLatin1(nf));
    forma->setGeometry(twips::rect(xs, 0, 1770, 360));
    forma->setAutoFillBackground(true);
    l = etichetta(Picture2, QString::fromLatin1(testo), xl, 60, wl, 300,
                  carattere("Verdana", 9, true));
    l->setObjectName(QString::fromLatin1(nl));
    l->setAlignment(Qt::AlignCenter);
    l->installEventFilter(this);
  };
  testa(ShapeSalva, LabSalva, "ShapeSalva", "LabSalva", "FILTRO", 45, 165, 1515);
  testa(ShapeApri, LabApri, "ShapeApri", "LabApri", "ARCHIVIO", 1845, 1980, 1500);

  // The FILTRO and ARCHIVIO pages take the same place; `TabFiltro` shows one and hides the other.
  PicSalva = riquadro(Picture2, "PicSalva", 45, 330, 3900, 3525, Qt::white);
  Command_Salva_Filtro =
      bottone(PicSalva, "Command_Salva_Filtro", QStringLiteral("Salva..."), 45, 45, 1200, 360);
  Command_Importa_Filtro = bottone(PicSalva, "Command_Importa_Filtro", QStringLiteral("Importa..."),
                                   1327, 45, 1200, 360);
  Command_Esporta_Filtro = bottone(PicSalva, "Command_Esporta_Filtro", QStringLiteral("Esporta..."),
                                   2610, 45, 1200, 360);
  GridListaF = new FlexGrid(PicSalva);
  GridListaF->setObjectName(QStringLiteral("GridListaF"));
  GridListaF->setGeometry(twips::rect(60, 435, 3735, 2970));
  GridListaF->setFont(carattere("Verdana", 8.25));

  // The save form lies over the FILTRO page and stays hidden until "Salva..." is pressed; saving,
  // cancelling or importing hides it again.
  Picture_Filtro_Salva =
      riquadro(PicSalva, "Picture_Filtro_Salva", 45, 30, 3780, 3420, kFondoGruppo);
  Label7 = etichetta(Picture_Filtro_Salva, QStringLiteral("SALVA IN ARCHIVIO"), 75, 75, 3630, 270,
                     carattere("Verdana", 9, true));
  Label7->setAlignment(Qt::AlignCenter);
  Label7->setAutoFillBackground(true);
  Label7->setStyleSheet(QStringLiteral("background: white; color: rgb(0,64,0);"));
  Label6 = etichetta(Picture_Filtro_Salva, QStringLiteral("Nome Filtro"), 60, 420, 3630, 225,
                     carattere("Verdana", 9));
  Text_NomeFiltro = new QLineEdit(Picture_Filtro_Salva);
  Text_NomeFiltro->setObjectName(QStringLiteral("Text_NomeFiltro"));
  Text_NomeFiltro->setGeometry(twips::rect(60, 645, 3645, 345));
  Text_NomeFiltro->setMaxLength(20);
  Text_NomeFiltro->setFont(carattere("Verdana", 8.25, true));
  Text_NomeFiltro->setStyleSheet(QStringLiteral("background: rgb(0,128,0); color: white;"));
  Command_Salva_Filtro_Archivio = bottone(Picture_Filtro_Salva, "Command_Salva_Filtro_Archivio",
                                          QStringLiteral("Salva"), 2355, 1020, 1320, 390);
  Command_Annulla_Salvafiltro = bottone(Picture_Filtro_Salva, "Command_Annulla_Salvafiltro",
                                        QStringLiteral("Annulla"), 2355, 1440, 1320, 390);
  Picture_Filtro_Salva->hide();

  PicApri = riquadro(Picture2, "PicApri", 45, 330, 3900, 3525, Qt::white);
  Label4 = etichetta(PicApri, QStringLiteral("Archivio Filtri"), 75, 135, 3750, 195,
                     carattere("Verdana", 9, true));
  Label4->setAlignment(Qt::AlignCenter);
  GridFiltriDB = new FlexGrid(PicApri);
  GridFiltriDB->setObjectName(QStringLiteral("GridFiltriDB"));
  GridFiltriDB->setGeometry(twips::rect(60, 405, 3735, 3000));
  GridFiltriDB->setFont(carattere("Verdana", 8.25));
  PicApri->hide();

  // The designed look at start: FILTRO in front, both heads bordered until the first change.
  ShapeSalva->setStyleSheet(
      QStringLiteral("background: rgb(0,128,0); border: 1px solid rgb(128,128,128);"));
  ShapeApri->setStyleSheet(
      QStringLiteral("background: white; border: 1px solid rgb(128,128,128);"));
  LabSalva->setStyleSheet(QStringLiteral("color: white;"));
  LabApri->setStyleSheet(QStringLiteral("color: black;"));

  connect(Command_Salva_Filtro, &QPushButton::clicked, this,
          &FiltroDati::Command_Salva_Filtro_Click);
  connect(Command_Importa_Filtro, &QPushButton::clicked, this,
          &FiltroDati::Command_Importa_Filtro_Click);
  connect(Command_Esporta_Filtro, &QPushButton::clicked, this,
          &FiltroDati::Command_Esporta_Filtro_Click);
  connect(Command_Salva_Filtro_Archivio, &QPushButton::clicked, this,
          &FiltroDati::Command_Salva_Filtro_Archivio_Click);
  connect(Command_Annulla_Salvafiltro, &QPushButton::clicked, this,
          &FiltroDati::Command_Annulla_Salvafiltro_Click);
  connect(GridListaF, &FlexGrid::mouseDown, this, [this] { GridListaF_MouseDown(); });
  connect(GridFiltriDB, &FlexGrid::mouseDown, this, [this] { GridFiltriDB_MouseDown(); });
}

void FiltroDati::buildGroups() {
  // Each group is a grey panel under a title bar in the group's color, the same colors
  // `coloreGruppo` gives its conditions in the grid.
  auto gruppo = [&](const char* nome, QLabel*& titolo, const char* testo, int x, int w,
                    const QColor& colore) {
    QWidget* g = riquadro(Picture1, nome, x, 15, w, 3855, kFondoGruppo);
    titolo = etichetta(g, QString::fromLatin1(testo), 0, 0, w, 315, carattere("Verdana", 9, true));
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setAutoFillBackground(true);
    QPalette p = titolo->palette();
    p.setColor(QPalette::Window, colore);
    p.setColor(QPalette::WindowText, Qt::white);
    titolo->setPalette(p);
    return g;
  };
  PicPic = gruppo("PicPic", Label1[0], "ELABORAZIONI", 4080, 2805, kGrigio);
  PicQuote = gruppo("PicQuote", Label13, "QUOTE", 6885, 2745, kArancio);
  PicValori = gruppo("PicValori", Label24, "VALORE FORMA (VF)", 9630, 5475, kBlu);

  // One row of a group: a label, an operator selector and an editable box. The box carries its
  // group and copy column (`Gruppo`, `Colonna`), which `eventFilter` uses to fill its list. The
  // filter watches the box for focus and its line edit for keys, and NoInsert keeps typed text out
  // of the list.
  auto riga = [&](QWidget* g, const QString& testo, int xl, int xs, int xb, int wb, int top,
                  QLabel*& l, QuiloSel*& s, QComboBox*& box, Gruppo gr, const QString& colonna) {
    l = etichetta(g, testo, xl, top, xs - xl - 30, 285, carattere("Verdana", 9));
    l->setProperty("Tag", colonna);
    s = new QuiloSel(g);
    s->move(twips::point(xs, top - 15));
    box = new QComboBox(g);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(twips::rect(xb, top - 30, wb, 315));
    box->setFont(carattere("Verdana", 8.25));
    box->lineEdit()->installEventFilter(this);
    box->installEventFilter(this);
    box->setProperty("Gruppo", int(gr));
    box->setProperty("Colonna", colonna);
    // What typing may leave in the box, also when text is pasted.
    const QString forma =
        gr == Gruppo::Previsioni
            ? QStringLiteral(R"(\d{0,2}%?)")
            : QStringLiteral(R"(\d{0,4}|\.\d{0,3}|\d\.\d{0,2}|\d\d\.\d?|\d\d\d\.)");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(forma), box));
    // A click on a symbol puts the focus in the row's box (a strength box only while enabled, that
    // is unticked); a click that leaves option -1 empties the box.
    connect(s, &QuiloSel::ClicSimbolo, this, [s, box, gr](const QString&) {
      if (gr != Gruppo::Forze || box->isEnabled()) box->setFocus();
      if (s->Opzione() == -1) box->setEditText(QString());
    });
  };

  const char* previsioni[] = {"1%", "X%", "2%", "Under%", "Over%", "Gol%", "NoGol%"};
  const char* colonneP[] = {"uno", "ics", "due", "und", "ove", "gol", "nog"};
  const int topP[] = {435, 750, 1065, 1515, 1815, 2280, 2580};
  // The row index is the code's number: "1%" is E1, "Over%" E5 and "NoGol%" E7. Slot 0 of these
  // arrays holds no row; `Label1[0]` is the group title.
  for (int i = 1; i <= 7; ++i)
    riga(PicPic, QString::fromLatin1(previsioni[i - 1]), 75, 885, 1860, 840, topP[i - 1],
         Label1[size_t(i)], QuiloSel1[size_t(i)], Combo1[size_t(i)], Gruppo::Previsioni,
         QString::fromLatin1(colonneP[i - 1]));

  const char* quote[] = {"1", "X", "2", "Under", "Over", "Gol", "NoGol", "1-X", "X-2", "1-2"};
  const char* colonneQ[] = {"q1",     "qx",     "q2",    "qunder", "qover",
                            "qsigol", "qnogol", "qds1x", "qdsx2",  "qds12"};
  const int topQ[] = {390, 693, 996, 1299, 1602, 1905, 2208, 2511, 2814, 3120};
  // Q1 to Q10 follow this order, from "1" to "1-2".
  for (int i = 1; i <= 10; ++i)
    riga(PicQuote, QString::fromLatin1(quote[i - 1]), 165, 855, 1830, 840, topQ[i - 1],
         Label2[size_t(i)], QuiloSel3[size_t(i)], Combo2[size_t(i)], Gruppo::Quote,
         QString::fromLatin1(colonneQ[i - 1]));

  Label31 = etichetta(PicValori, QStringLiteral("Squadra 1"), 60, 405, 2000, 285,
                      carattere("Arial", 9, true));
  Label31->setStyleSheet(QStringLiteral("color: rgb(0,102,255);"));
  Label32 = etichetta(PicValori, QStringLiteral("Squadra 2"), 60, 1905, 2000, 285,
                      carattere("Arial", 9, true));
  Label32->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
  const char* forze[] = {"VF", "VF CASA", "VF FUORI", "VF", "VF CASA", "VF FUORI"};
  const char* tag[] = {"VF1", "VFCASA1", "VFFUORI1", "VF2", "VFCASA2", "VFFUORI2"};
  const int topV[] = {720, 1050, 1395, 2220, 2550, 2880};
  // V1 to V3 are team 1's VF, VF CASA and VF FUORI; V4 to V6 are team 2's.
  for (int i = 1; i <= 6; ++i)
    riga(PicValori, QString::fromLatin1(forze[i - 1]), 105, 1050, 2040, 915, topV[i - 1],
         Label3[size_t(i)], QuiloSel2[size_t(i)], Combo3[size_t(i)], Gruppo::Forze,
         QString::fromLatin1(tag[i - 1]));
  struct Spunta {
    int i;
    const char* testo;
    const char* tag;
    QColor colore;
  };
  // A tick on row 1, 2, 4 or 6 makes that row compare with the other team's column named by the
  // tick's Tag. Example: V1 with "VF2" ticked and ">" keeps matches where team 1's VF is greater
  // than team 2's. Rows 3 and 5 get no tick box.
  const Spunta spunte[] = {{1, "VF (squadra 2)", "VF2", kRosso},
                           {2, "VF FUORI (squadra 2)", "VFFUORI2", kRosso},
                           {4, "VF (squadra 1)", "VF1", kBlu},
                           {6, "VF CASA (squadra 1)", "VFCASA1", kBlu}};
  for (const Spunta& s : spunte) {
    auto* c = new QCheckBox(QString::fromLatin1(s.testo), PicValori);
    c->setObjectName(QStringLiteral("Check1_%1").arg(s.i));
    c->setGeometry(twips::rect(2985, topV[s.i - 1] - 15, 2430, 300));
    c->setFont(carattere("Verdana", 8.25, true));
    c->setStyleSheet(QStringLiteral("color: %1;").arg(s.colore.name()));
    c->setProperty("Tag", QString::fromLatin1(s.tag));
    Check1[size_t(s.i)] = c;
    connect(c, &QCheckBox::clicked, this, [this, i = s.i] { Check1_Click(i); });
  }

  Command_AddElab =
      bottone(PicPic, "Command_AddElab", QStringLiteral("< Aggiungi"), 720, 3390, 1335, 390);
  Command_AddQuote =
      bottone(PicQuote, "Command_AddQuote", QStringLiteral("< Aggiungi"), 720, 3405, 1335, 390);
  Command_AddVF =
      bottone(PicValori, "Command_AddVF", QStringLiteral("< Aggiungi"), 2070, 3405, 1335, 390);
  connect(Command_AddElab, &QPushButton::clicked, this, &FiltroDati::Command_AddElab_Click);
  connect(Command_AddQuote, &QPushButton::clicked, this, &FiltroDati::Command_AddQuote_Click);
  connect(Command_AddVF, &QPushButton::clicked, this, &FiltroDati::Command_AddVF_Click);

  Command1 = bottone(Picture1, "Command1", QStringLiteral("Svuota Filtri"), 14070, 3360, 975, 465);
  // "Svuota Filtri" is built but kept hidden and disabled.
  Command1->setEnabled(false);
  Command1->hide();
}

void FiltroDati::Carica_Testi_Filtro() {
  // A caption changes only when `Get_Testo` returns text, so a missing text keeps the caption set
  // at build time.
  auto testo = [](int id, auto&& imposta) {
    const QString t = Get_Testo(id);
    if (!t.isEmpty()) imposta(t);
  };
  auto label = [&](int id, QLabel* l) { testo(id, [l](const QString& t) { l->setText(t); }); };
  auto button = [&](int id, QPushButton* b) {
    testo(id, [b](const QString& t) { b->setText(t); });
  };
  auto check = [&](int id, QCheckBox* c) { testo(id, [c](const QString& t) { c->setText(t); }); };
  check(136, Check1[1]);
  check(137, Check1[2]);
  check(138, Check1[4]);
  check(139, Check1[6]);
  for (QPushButton* b : {Command_AddElab, Command_AddQuote, Command_AddVF}) button(135, b);
  button(179, Command_Annulla_Salvafiltro);
  button(2098, Command_Esporta_Filtro);
  button(2101, Command_Importa_Filtro);
  button(159, Command_Salva_Filtro);
  button(268, Command_Salva_Filtro_Archivio);
  button(134, Command1);
  label(162, LabApri);
  label(44, Label1[0]);
  label(154, Label1[4]);
  label(153, Label1[5]);
  label(152, Label1[6]);
  label(151, Label1[7]);
  label(45, Label13);
  label(146, Label2[4]);
  label(145, Label2[5]);
  label(144, Label2[6]);
  label(143, Label2[7]);
  label(142, Label24);
  // Both teams' rows share one text for each strength kind.
  for (int i : {1, 4}) label(8, Label3[size_t(i)]);
  for (int i : {2, 5}) label(9, Label3[size_t(i)]);
  for (int i : {3, 6}) label(10, Label3[size_t(i)]);
  label(141, Label31);
  label(140, Label32);
  label(160, Label4);
  label(2100, Label6);
  label(2099, Label7);
  label(161, LabSalva);
}

// --- the shell
// --------------------------------------------------------------------------------------

void FiltroDati::TabFiltro(int QualeTab) {
  // Any tab change closes the save form. The active head turns green without a border and its page
  // comes forward. The labels are raised after the page because the pages start at 330 twips while
  // the labels reach 360, so the page would cover their lowest 30 twips.
  Picture_Filtro_Salva->hide();
  const bool filtro = QualeTab == 0;
  PicSalva->setVisible(filtro);
  PicApri->setVisible(!filtro);
  const QString attiva = QStringLiteral("background: rgb(0,128,0); border: none;");
  const QString inattiva = QStringLiteral("background: white; border: 1px solid rgb(128,128,128);");
  ShapeSalva->setStyleSheet(filtro ? attiva : inattiva);
  ShapeApri->setStyleSheet(filtro ? inattiva : attiva);
  LabSalva->setStyleSheet(filtro ? QStringLiteral("color: white;")
                                 : QStringLiteral("color: black;"));
  LabApri->setStyleSheet(filtro ? QStringLiteral("color: black;")
                                : QStringLiteral("color: white;"));
  (filtro ? PicSalva : PicApri)->raise();
  LabSalva->raise();
  LabApri->raise();
}

void FiltroDati::ApriCombo(QComboBox* NomeCombo) {
  // An empty list or a hidden box opens nothing.
  if (NomeCombo->count() > 0 && NomeCombo->isVisible()) NomeCombo->showPopup();
}

void FiltroDati::SvuotaFiltroDati() {
  campi_.fill(QString());
  formule_.fill(QString());
}

// `campi_` and `formule_` are parallel slot arrays. Without `Svuota`, the result is the first slot
// from 1 to 10 whose formula is empty, or 0 when all ten are taken. With it, slot `id` is emptied
// and 0 returned.
int FiltroDati::Filtro_Slot(int id, bool Svuota) {
  if (Svuota) {
    campi_.at(size_t(id)).clear();
    formule_.at(size_t(id)).clear();
    return 0;
  }
  for (int i = 1; i <= 10; ++i)
    if (formule_[size_t(i)].isEmpty()) return i;
  return 0;
}

void FiltroDati::Command_Salva_Filtro_Click() {
  // The form is put back at the top of its page, and the focus goes to the name box.
  Picture_Filtro_Salva->move(twips::point(45, 30));
  Picture_Filtro_Salva->show();
  Picture_Filtro_Salva->raise();
  Text_NomeFiltro->setFocus();
}

void FiltroDati::Command_Salva_Filtro_Archivio_Click() {
  // An empty conditions grid stops the save with text 663, and an empty name stops it with text
  // 3658. The form is hidden afterwards whether the save went through, was declined or failed.
  if (GridListaF->rows() == 0) {
    MsgBox(Get_Testo(663), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
    return;
  }
  if (Text_NomeFiltro->text().isEmpty()) {
    MsgBox(Get_Testo(3658, QStringLiteral("Attribuire un nome al filtro")), MsgButtons::Ok,
           MsgIcon::Information, Titolo_Programma, this);
    return;
  }
  try {
    FF_SalvaFiltro(Text_NomeFiltro->text());
    Inizializza_GridFiltriDb();
  } catch (const DbError& e) {
    segnalaErrore(e.description());
  }
  Picture_Filtro_Salva->hide();
}

void FiltroDati::Command_Annulla_Salvafiltro_Click() { Picture_Filtro_Salva->hide(); }

void FiltroDati::Command_Importa_Filtro_Click() {
  Importa_Filtro(QString());
  Picture_Filtro_Salva->hide();
}

bool FiltroDati::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // A press on a tab label switches the tab, and the event still goes on to the checks below.
    if (watched == LabSalva)
      TabFiltro(0);
    else if (watched == LabApri)
      TabFiltro(1);
  }
  auto* box = qobject_cast<QComboBox*>(watched);
  // Keys arrive on the box's line edit, whose parent is the box; a box without the `Gruppo`
  // property is not a value box and passes through.
  if (!box && watched->parent()) box = qobject_cast<QComboBox*>(watched->parent());
  if (!box || !box->property("Gruppo").isValid()) return QWidget::eventFilter(watched, event);
  const auto g = Gruppo(box->property("Gruppo").toInt());
  if (event->type() == QEvent::FocusIn) {
    const auto* f = static_cast<QFocusEvent*>(event);
    // Focus coming back from the box's own list does not refill and reopen it; any other focus
    // fills the list from the current copy and opens it.
    if (f->reason() != Qt::PopupFocusReason) {
      try {
        riempiLista(box, g, box->property("Colonna").toString());
      } catch (const DbError& e) {
        segnalaErrore(e.description());
      }
      ApriCombo(box);
    }
  } else if (event->type() == QEvent::KeyPress && watched == box->lineEdit()) {
    auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    // Backspace, control keys and texts of more than one character take the normal path. A single
    // printable character is decided by `tastoAmmesso`, inserted here when kept, and swallowed
    // either way.
    if (t.size() != 1 || t[0] == QLatin1Char('\b') || t[0].unicode() < 32)
      return QWidget::eventFilter(watched, event);
    QChar c = t[0];
    if (tastoAmmesso(box, g, c)) box->lineEdit()->insert(QString(c));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The typing rules of a value box: a dropped key is refused, a kept one goes in (a comma of an
// odds or strength box as a point).
bool FiltroDati::tastoAmmesso(QComboBox* box, Gruppo g, QChar& c) {
  QLineEdit* e = box->lineEdit();
  // `c` is changed in place: a comma in an odds or strength box becomes a point before the checks
  // and goes in as a point. Any selection is cleared first, so the key replaces it. Example: "1.2"
  // takes "5" but not ".", and "12.3" takes nothing more.
  if (g != Gruppo::Previsioni && c == QLatin1Char(',')) c = QLatin1Char('.');
  if (e->hasSelectedText()) e->clear();
  const QString testo = e->text();
  if (g == Gruppo::Previsioni) return testo.size() < 2 && c.isDigit() && c.unicode() < 128;
  if (testo.size() >= 4) return false;
  if (c == QLatin1Char('.')) return !testo.contains(QLatin1Char('.'));
  return c.isDigit() && c.unicode() < 128;
}

void FiltroDati::riempiLista(QComboBox* box, Gruppo g, const QString& colonna) {
  // Odds and strength lists are filled only while they hold no item; prediction lists are refilled
  // at every focus and show "%" after each value. The typed text is put back, with signals blocked
  // while the list changes.
  if (g != Gruppo::Previsioni && box->count() > 0) return;
  const QString testo = box->currentText();
  box->blockSignals(true);
  box->clear();
  for (const QString& v : Valori_Colonna(Db_TabFiltro(), colonna))
    box->addItem(g == Gruppo::Previsioni ? v + QLatin1Char('%') : v);
  box->setEditText(testo);
  box->blockSignals(false);
}

void FiltroDati::Check1_Click(int i) {
  QComboBox* box = Combo3[size_t(i)];
  const bool spuntato = Check1[size_t(i)]->isChecked();
  // A ticked row's value comes from the tick, not the box, so the box is disabled and greyed.
  box->setEnabled(!spuntato);
  box->setStyleSheet(spuntato ? QStringLiteral("QComboBox { background: rgb(230,230,230); }")
                              : QString());
}

// --- condition entry
// ---------------------------------------------------------------------------------

void FiltroDati::aggiungiGruppo(
    int righe, QuiloSel* const* selettori, QComboBox* const* caselle,
    const std::function<VoceCondizione(int i, const QString& testo)>& leggi) {
  // A row makes a condition only with both an operator and a value. A valid one is stored, or
  // updates its match when the group asks, and an invalid one is kept for the warning. Each row's
  // selector and box are reset after it. `operatore` and `valore` are judged over the whole group,
  // not per row. A database error stops at that row: earlier rows stay stored, later rows keep
  // their input, and nothing is reapplied.
  TabFiltro(0);
  bool operatore = false, valore = false;
  std::vector<Condizione> rifiutate;
  try {
    for (int i = 1; i <= righe; ++i) {
      QuiloSel* s = selettori[i];
      QComboBox* box = caselle[i];
      const QString segno = testoOperatore(s->Opzione());
      operatore = operatore || !segno.isEmpty();
      VoceCondizione voce = leggi(i, box->currentText());
      valore = valore || voce.scritta;
      voce.c.segno = segno;
      if (!segno.isEmpty() && !voce.c.val2.isEmpty()) {
        if (Condizione_Valida(voce.c))
          Aggiungi_Condizione(Db_FiltroApplicato(), voce.c, voce.aggiorna, voce.mostrato);
        else
          rifiutate.push_back(voce.c);
      }
      s->setOpzione(-1);
      box->setEditText(QString());
    }
  } catch (const DbError& e) {
    segnalaErrore(e.description());
    return;
  }
  fineAggiunta(operatore, valore, rifiutate);
}

void FiltroDati::Command_AddElab_Click() {
  aggiungiGruppo(7, QuiloSel1.data(), Combo1.data(), [this](int i, const QString& testo) {
    // The "%" is dropped for a new row and put back for an update: "45%" or "45" gives val2 "45"
    // on a new row and "45%" on an updated one. The label is the row's visible caption.
    const QString v = QString(testo).remove(QLatin1Char('%')).trimmed();
    return VoceCondizione{!testo.isEmpty(),
                          {QStringLiteral("E%1").arg(i), Label1[size_t(i)]->text(), {}, v},
                          true,
                          v + QLatin1Char('%')};
  });
}

void FiltroDati::Command_AddQuote_Click() {
  // The same code and operator again updates the condition, whatever its label.
  aggiungiGruppo(10, QuiloSel3.data(), Combo2.data(), [this](int i, const QString& testo) {
    // The value goes in as typed, whether the row is new or updated.
    return VoceCondizione{!testo.isEmpty(),
                          {QStringLiteral("Q%1").arg(i), Label2[size_t(i)]->text(), {}, testo},
                          true,
                          testo};
  });
}

void FiltroDati::Command_AddVF_Click() {
  aggiungiGruppo(6, QuiloSel2.data(), Combo3.data(), [this](int i, const QString& testo) {
    QCheckBox* spunta = Check1[size_t(i)];
    const bool spuntata = spunta && spunta->isChecked();
    // A ticked row takes the tick's Tag as its value, such as "VF2", and counts as written even
    // with an empty box. val1 is the row's Tag ("VFCASA1"), not its caption. No update is made:
    // each add inserts a row, even when code and operator repeat.
    return VoceCondizione{!testo.isEmpty() || spuntata,
                          {QStringLiteral("V%1").arg(i),
                           Label3[size_t(i)]->property("Tag").toString(),
                           {},
                           spuntata ? spunta->property("Tag").toString() : testo},
                          false,
                          {}};
  });
  // After the group is added, every tick is cleared and its box enabled again.
  for (int i : {1, 2, 4, 6}) {
    Check1[size_t(i)]->setChecked(false);
    Check1_Click(i);
  }
}

void FiltroDati::fineAggiunta(bool operatore, bool valore,
                              const std::vector<Condizione>& rifiutate) {
  // Text 662 appears when no row had an operator or no row had a value, and then nothing is
  // reapplied. Otherwise refused rows are reported, the grid is rebuilt and the filter applied
  // again.
  if (!(operatore && valore)) {
    MsgBox(Get_Testo(662), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
    return;
  }
  avvisaRifiutate(rifiutate, this);
  Inizializza_Grid_ListaF();
  FF_Applica_Filtro_NEW();
}

void FiltroDati::Inizializza_Grid_ListaF() {
  FlexGrid* g = GridListaF;
  // Drawing is held off while the grid is rebuilt, and turned back on even when reading fails.
  g->setRedraw(false);
  g->setScrollTrack(true);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setBackColorBkg(Qt::white);
  g->setRows(0);
  g->setFixedRows(0);
  g->setFixedCols(0);
  g->setCols(5);
  // The columns are bin, label, operator, value and the row's id; the id column is zero-wide,
  // never seen, and gives the id to delete.
  const int larghezze[] = {300, 1350, 450, 1350, 0};
  for (int c = 0; c < 5; ++c) {
    g->setColWidth(c, larghezze[c]);
    g->setColAlignment(c, Qt::AlignCenter);
  }
  std::vector<Condizione> cond;
  try {
    cond = Leggi_Condizioni(Db_FiltroApplicato());
  } catch (const DbError& e) {
    g->setRedraw(true);
    segnalaErrore(e.description());
    return;
  }
  g->setRows(int(cond.size()));
  for (int r = 0; r < int(cond.size()); ++r) {
    const Condizione& c = cond[size_t(r)];
    g->setRowHeight(r, 285);
    g->setCellBackColor(r, 0, kFondoIcona);
    g->setCellPicture(r, 0, cestino());
    g->setCellPictureAlignment(r, 0, Qt::AlignCenter);
    g->setTextMatrix(r, 1, c.val1);
    g->setTextMatrix(r, 2, c.segno);
    g->setTextMatrix(r, 3, c.val2);
    g->setTextMatrix(r, 4, QString::number(c.id));
    // Columns 1 to 4 take the group color with white text; the bin keeps its own background.
    const QColor colore = coloreGruppo(c.idcampo);
    if (colore.isValid()) {
      g->setRangeBackColor(r, 1, r, 4, colore);
      g->setRangeForeColor(r, 1, r, 4, Qt::white);
    }
  }
  g->setRedraw(true);
}

void FiltroDati::GridListaF_MouseDown() {
  FlexGrid* g = GridListaF;
  const int colonna = g->mouseCol();
  const int riga = g->mouseRow();
  // `Riga_ListaF` keeps the last pressed row, and a press outside the rows leaves it. After a
  // delete by the hidden id, the grid is rebuilt, the row forgotten and the filter applied again.
  if (g->rows() > 0 && riga >= 0) Riga_ListaF = riga;
  if (g->rows() == 0 && Riga_ListaF == -1) return;
  // Only a press on a row's own bin deletes: below the last row nothing is under the pointer.
  if (colonna == 0 && riga >= 0 && g->rows() > 0 && Riga_ListaF >= 0 && Riga_ListaF < g->rows()) {
    const qint64 id = g->textMatrix(Riga_ListaF, 4).toLongLong();
    try {
      Elimina_Condizione(Db_FiltroApplicato(), id);
    } catch (const DbError& e) {
      segnalaErrore(e.description());
      return;
    }
    Inizializza_Grid_ListaF();
    Riga_ListaF = -1;
    FF_Applica_Filtro_NEW();
  }
}

// --- the board copy and the application
// --------------------------------------------------------------

void FiltroDati::FF_Salva_Dati_Memory() {
  // The board is disabled and text 638 shown, and events are run so both are painted before the
  // copy blocks. Whatever the copy does, the board is enabled and the busy text hidden at the end.
  host_.Abilita_Board(false);
  host_.Mostra_Occupato(Get_Testo(638));
  QCoreApplication::processEvents();
  try {
    // Each team's strengths are looked up: inside one read transaction per file, each file's
    // lock is taken once for the whole copy, not at every lookup.
    const DbReadTransaction letturaMain(Db_Main()), letturaRes(Db_Res());
    BoardStore& b = host_.board();
    // The mark function reads the shared prediction session at each call; `CopiaBoard::copia`
    // calls it before and after copying, to learn whether the lookups changed what they read.
    const CopiaBoard::Esito esito = copia_.copia(b, Db_TabFiltro(), host_.Forza(), [] {
      return PredictionInputsMark::of(PredictionSession::shared());
    });
    // After a copy the notes are cleared and the flag cache emptied, so flags are looked up again
    // for the new rows; a board not copied leaves both as they were.
    if (esito != CopiaBoard::Esito::NonCopiata) {
      Note_Prono.clear();
      bandiere_.svuota();
      host_.Avanzamento(b.size(), b.size());
    }
  } catch (const DbError& e) {
    segnalaErrore(e.description());
  } catch (const HelperError& e) {
    segnalaErrore(e.description());
  }
  host_.Abilita_Board(true);
  host_.Nascondi_Occupato();
  QCoreApplication::processEvents();
}

void FiltroDati::FF_Svuota_Filtro_Corrente() {
  try {
    // Empties the conditions, rebuilds both grids and clears the name, but applies nothing, so the
    // board keeps its rows.
    Svuota_Condizioni(Db_FiltroApplicato());
  } catch (const DbError& e) {
    segnalaErrore(e.description());
  }
  Inizializza_Grid_ListaF();
  Text_NomeFiltro->clear();
  try {
    Inizializza_GridFiltriDb();
  } catch (const DbError& e) {
    segnalaErrore(e.description());
  }
}

void FiltroDati::FF_Applica_Filtro_NEW() {
  // The host's tab 1 comes forward and its matches are removed before the conditions are read; a
  // read error shows text 3520 and stops there. With no condition, `Filtro_Applicato` is false and
  // the empty SQL brings back the whole copy.
  host_.SSActiveTabs1_Tab(1);
  host_.Rimuovi_Incontri();
  std::vector<Condizione> cond;
  try {
    cond = Leggi_Condizioni(Db_FiltroApplicato());
  } catch (const DbError&) {
    segnalaErrore(Get_Testo(3520));
    return;
  }
  Filtro_Applicato = !cond.empty();
  FF_VisualizzaDati(Testo_Filtro(cond));
}

void FiltroDati::FF_VisualizzaDati(const FiltroSql& filtro) {
  // Events run between the steps so that the disabled board and both busy texts get painted; text
  // 660 is the one shown while the query runs.
  QCoreApplication::processEvents();
  host_.Abilita_Board(false);
  host_.Mostra_Occupato(QString());
  QCoreApplication::processEvents();
  host_.Mostra_Occupato(Get_Testo(660));
  QCoreApplication::processEvents();
  try {
    // The query runs before the board changes: a failure leaves the board as it was.
    std::vector<RigaBoard> righe = Righe_Filtrate(Db_TabFiltro(), filtro, bandiere_);
    host_.Set_NuovoProno(false);
    const int n = int(righe.size());
    // The board takes the filtered rows in copy order, and their count also fills the progress,
    // shown complete.
    host_.board().replaceAll(std::move(righe));
    host_.schedina().clear();
    host_.Avanzamento(n, n);
    // The slip lost every bet: the matrix of selected odds and the totals follow.
    host_.RigeneraGridSel();
    host_.RicalcolaQuote();
  } catch (const DbError&) {
    // The database's own words say nothing to the user: what matters is that the board stays.
    segnalaErrore(Get_Testo(3520));
  } catch (const HelperError& e) {
    segnalaErrore(e.description());
  }
  host_.Abilita_Board(true);
  host_.Nascondi_Occupato();
}

void FiltroDati::segnalaErrore(const QString& descrizione) {
  // The board is enabled and the busy text hidden before the message, since callers may return
  // right after it.
  host_.Abilita_Board(true);
  host_.Nascondi_Occupato();
  MsgBox(descrizione, MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma, this);
}

// --- named filters
// -----------------------------------------------------------------------------------

void FiltroDati::Inizializza_GridFiltriDb() {
  DbConnection& db = Db_Main();
  // Without an open main database that has a file name, the grid is left as it is. The table is
  // made when missing, so a new database lists no filter instead of failing.
  if (!db.IsOpen() || db.FileName().isEmpty()) return;
  FlexGrid* g = GridFiltriDB;
  g->setRedraw(false);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setBackColorBkg(Qt::white);
  g->setGridColorFixed(Qt::white);
  g->setRows(0);
  g->setFixedRows(0);
  g->setFixedCols(0);
  g->setCols(2);
  g->setColWidth(0, 300);
  g->setColWidth(1, 3150);
  g->setColAlignment(0, Qt::AlignCenter);
  g->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
  Crea_Tabella_Filtri(db);
  const QStringList nomi = Nomi_Filtri(db);
  // Grid rows follow the names, newest first, and column 1 holds the name the press handler reads.
  g->setRows(int(nomi.size()));
  for (int i = 0; i < int(nomi.size()); ++i) {
    g->setRowHeight(i, 285);
    g->setCellBackColor(i, 0, kFondoIcona);
    g->setCellPicture(i, 0, cestino());
    g->setCellPictureAlignment(i, 0, Qt::AlignCenter);
    g->setTextMatrix(i, 1, nomi[i]);
  }
  g->setRedraw(true);
}

void FiltroDati::FF_SalvaFiltro(const QString& nome) {
  DbConnection& db = Db_Main();
  // The text comes from the current conditions. A name already stored asks with text 661: "No"
  // saves nothing, and "Yes" replaces that filter's text and version under its existing id.
  const QString testo = Dati_Filtro(Leggi_Condizioni(Db_FiltroApplicato()));
  if (Esiste_Filtro(db, nome) &&
      MsgBox(Get_Testo(661) + nome + QStringLiteral(" ?"), MsgButtons::YesNo, MsgIcon::None,
             QString(), this) == MsgResult::No)
    return;
  Salva_Filtro(db, nome, testo);
}

void FiltroDati::FF_ApriFiltro(const QString& NomeFiltro, bool DaFile,
                               const QString& Dati_da_File) {
  std::vector<Condizione> lette;
  try {
    // Text from a file is read in the current form. A name is first put in the name box and then
    // read from the main database in the form its version gives; a name with no row changes
    // nothing more. Refused conditions are reported, and the valid ones replace the current
    // conditions even when none is valid.
    if (DaFile && !Dati_da_File.isEmpty()) {
      lette = Leggi_Dati_Filtro(Dati_da_File);
    } else {
      Text_NomeFiltro->setText(NomeFiltro);
      const auto f = Leggi_Filtro(Db_Main(), NomeFiltro);
      if (!f) return;
      lette = Condizioni_Filtro(*f);
    }
    std::vector<Condizione> valide, rifiutate;
    for (const Condizione& c : lette) (Condizione_Valida(c) ? valide : rifiutate).push_back(c);
    avvisaRifiutate(rifiutate, this);
    Sostituisci_Condizioni(Db_FiltroApplicato(), valide);
  } catch (const DbError& e) {
    segnalaErrore(e.description());
    return;
  }
  TabFiltro(0);
  Inizializza_Grid_ListaF();
  FF_Applica_Filtro_NEW();
}

void FiltroDati::dipingiRigaArchivio(int riga, bool selezionata) {
  // A row outside the grid is ignored; the selected row shows white text on `Colore_Vinta`.
  if (riga < 0 || riga >= GridFiltriDB->rows()) return;
  GridFiltriDB->setRangeBackColor(
      riga, 0, riga, 1, selezionata ? FlexGrid::fromWinColor(Colore_Vinta) : QColor(Qt::white));
  GridFiltriDB->setRangeForeColor(riga, 0, riga, 1,
                                  selezionata ? QColor(Qt::white) : QColor(Qt::black));
}

void FiltroDati::GridFiltriDB_MouseDown() {
  FlexGrid* g = GridFiltriDB;
  const int riga = g->mouseRow();
  const int colonna = g->mouseCol();
  // The previous selection is repainted plain and the pressed row painted selected. A press
  // outside the rows keeps the previous selection, and the pressed column still acts on it: column
  // 1 opens that filter, and column 0 asks with text 665 and deletes it.
  if (Riga_Sel_FiltriDB >= 0) dipingiRigaArchivio(Riga_Sel_FiltriDB, false);
  if (riga >= 0 && g->rows() > 0) {
    dipingiRigaArchivio(riga, true);
    Riga_Sel_FiltriDB = riga;
  }
  if (g->rows() == 0 || Riga_Sel_FiltriDB < 0 || Riga_Sel_FiltriDB >= g->rows()) return;
  const QString nome = g->textMatrix(Riga_Sel_FiltriDB, 1);
  if (colonna == 1) {
    FF_ApriFiltro(nome, false, QString());
  } else if (colonna == 0) {
    if (MsgBox(Get_Testo(665) + nome + QStringLiteral("?"), MsgButtons::YesNo, MsgIcon::None,
               QString(), this) == MsgResult::No)
      return;
    try {
      Elimina_Filtro(Db_Main(), nome);
      dipingiRigaArchivio(Riga_Sel_FiltriDB, false);
      Inizializza_GridFiltriDb();
    } catch (const DbError& e) {
      segnalaErrore(e.description());
    }
    // After a delete, even a failed one, the name box is cleared and no row stays selected.
    Text_NomeFiltro->clear();
    Riga_Sel_FiltriDB = -1;
  }
}

// --- filter files
// ------------------------------------------------------------------------------------

void FiltroDati::Command_Esporta_Filtro_Click() {
  QString proposto = Text_NomeFiltro->text();
  // A name "a/b" proposes "a-b.fvmg". An empty box proposes "Filtro-", the date and the time, with
  // "/", ":" and "." turned into "-", so a time "14:05:09" becomes "14-05-09".
  if (!proposto.isEmpty()) {
    // The name box may hold any text; as a proposed file name it names no folder.
    proposto.replace(QLatin1Char('/'), QLatin1Char('-'));
    proposto += QStringLiteral(".fvmg");
  } else {
    const QDateTime adesso = Adesso();
    QString ora = LocaleService::formatTime(adesso.time());
    ora.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('.'), QLatin1Char('-'));
    proposto =
        QStringLiteral("Filtro-") +
        LocaleService::formatDate(adesso.date()).replace(QLatin1Char('/'), QLatin1Char('-')) +
        QLatin1Char('-') + ora + QStringLiteral(".fvmg");
  }
  const QString filtro = filtroDialogo(Get_Testo(2104) + QStringLiteral(" (*.fvmg)|*.fvmg"));
  // An empty path, or one with no file name, ends the export. An existing file is replaced only
  // after "Yes" to text 560; "No" shows the dialog again with the same proposal.
  for (;;) {
    const QString percorso = scegliFile(true, filtro, proposto, this);
    const QString titolo = QFileInfo(percorso).fileName();
    if (percorso.isEmpty() || titolo.isEmpty()) return;
    if (QFileInfo::exists(percorso) &&
        MsgBox(Get_Testo(560) + titolo.trimmed() + Get_Testo(561), MsgButtons::YesNo,
               MsgIcon::Exclamation, Get_Testo(562), this) == MsgResult::No)
      continue;
    Esporta_Filtro(percorso);
    return;
  }
}

void FiltroDati::Esporta_Filtro(const QString& Nome_File_Filtro) {
  QString descrizione;
  try {
    // The file holds the current conditions through `Testo_File_Filtro`. A database error or a
    // failed write ends in one message with its description, and a success shows nothing.
    const QByteArray testo = Testo_File_Filtro(Leggi_Condizioni(Db_FiltroApplicato()));
    // Written whole or not at all: a failure leaves any file already there as it was.
    QSaveFile f(Nome_File_Filtro);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size() || !f.commit())
      descrizione = f.errorString();
  } catch (const DbError& e) {
    descrizione = e.description();
  }
  if (descrizione.isEmpty()) return;
  MsgBox(Get_Testo(3664).arg(QStringLiteral("SAVEFILEFILTRO")) + QStringLiteral("\n\n") +
             Get_Testo(403) + QString::number(75) + QLatin1Char('\n') + descrizione +
             QStringLiteral("\n\n") + Get_Testo(404),
         MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma, this);
}

int FiltroDati::Importa_Filtro(const QString& NomeFileFiltro) {
  QString percorso = NomeFileFiltro;
  // An empty name asks for a file, and a cancelled dialog ends with 0.
  if (percorso.isEmpty()) {
    percorso = scegliFile(false, filtroDialogo(Get_Testo(2103)), QString(), this);
    if (percorso.isEmpty()) return 0;
  }
  auto nonValido = [this] {
    MsgBox(Get_Testo(632), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
  };
  QFile f(percorso);
  // A path that is no regular file, or that does not open, gets text 632.
  if (!QFileInfo(percorso).isFile() || !f.open(QIODevice::ReadOnly)) {
    nonValido();
    return 0;
  }
  // At most one byte more than `kMaxFileFiltro` is read, so a larger file arrives as (1 << 20) + 1
  // bytes and `Leggi_File_Filtro` refuses it without the rest being read.
  const QByteArray contenuto = f.read(kMaxFileFiltro + 1);
  const LetturaFiltro l = Leggi_File_Filtro(contenuto);
  if (l.esito == LetturaFiltro::Esito::NonValido) {
    nonValido();
    return 0;
  }
  // Version digits that are no number ask with text 636: "Yes" goes on with the deciphered text
  // and "No" stops. The result is 0 on every path.
  if (l.esito == LetturaFiltro::Esito::VersioneNonNumero &&
      MsgBox(Get_Testo(636) + QStringLiteral("\n\n") + Get_Testo(403) +
                 QStringLiteral("13\nType mismatch\n\n") + Get_Testo(404),
             MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma, this) == MsgResult::No)
    return 0;
  FF_ApriFiltro(QString(), true, l.testo);
  return 0;
}
