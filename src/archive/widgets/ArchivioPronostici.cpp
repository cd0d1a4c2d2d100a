/*
 * Runs the archive page: a year/month tree, a grid listing the predictions of the current node, a
 * button that deletes that month or year, and the loading of archived predictions or prediction
 * files onto the host's board. Each tree node carries a "KIND|year|month|" key in its user data,
 * and rebuilding the grid fills `voci_` so that grid row r shows `voci_[r-1]`. Grid presses build
 * the key list `selezione_`, record the painted rows in `dipinte_` and move `rigaCorrente_`, which
 * is the fallback when nothing is selected. A load reads everything before touching the host, then
 * calls its hooks in a fixed order: start the load, replace board and slip, set the globals, end
 * the load, then repaint and recompute.
 */
#include "archive/widgets/ArchivioPronostici.h"

#include "archive/Bandiere.h"
#include "archive/widgets/ArchivioHost.h"
#include "controls/Pulsantex.h"
#include "core/Connections.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Texts.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <exception>

namespace {

// Background of rows in the current selection.
const QColor kDipinta(255, 204, 0);
constexpr int kRuoloChiave = Qt::UserRole;

// The bin of the grid's first column.
QPixmap cestino() {
  // Drawn in code on a transparent 16×16 pixmap; the half-pixel coordinates keep the one-pixel
  // lines sharp.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(QColor(160, 160, 160));
  p.drawRect(QRectF(3.5, 4.5, 9, 10));
  p.drawLine(QPointF(2, 3.5), QPointF(14, 3.5));
  p.drawRect(QRectF(6.5, 1.5, 3, 2));
  for (double x : {6.0, 8.0, 10.0}) p.drawLine(QPointF(x, 6.5), QPointF(x, 12.5));
  return pm;
}

QStringList partiChiave(const QTreeWidgetItem* n) {
  // A null item gives an empty list, and callers reject any list with fewer than three parts. A
  // key splits into four parts, the last one empty because of the trailing separator.
  return n ? n->data(0, kRuoloChiave).toString().split(QLatin1Char('|')) : QStringList();
}

// The text an error box shows for an error: its number and description.
void erroreDi(const std::exception& e, int& numero, QString& descrizione) {
  // The number stays 0 for any error that is neither a DbError nor a HelperError.
  descrizione = Descrizione_Errore(e);
  numero = 0;
  if (const auto* d = dynamic_cast<const DbError*>(&e)) numero = d->number();
  if (const auto* h = dynamic_cast<const HelperError*>(&e)) numero = h->number();
}

}  // namespace

ArchivioPronostici::ArchivioPronostici(ArchivioHost& host, QWidget* pagina, Pulsantex* apriPref,
                                       Pulsantex* apriFile)
    : QObject(pagina), host_(host), pagina_(pagina) {
  setObjectName(QStringLiteral("ArchivioPronostici"));
  TreeView1 = new QTreeWidget(pagina);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setGeometry(twips::rect(105, 135, 2400, 2850));
  TreeView1->setHeaderHidden(true);
  TreeView1->setColumnCount(1);
  Command1 = new QPushButton(QStringLiteral("-"), pagina);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips::rect(45, 3045, 2415, 375));
  QFont verdana(QStringLiteral("Verdana"));
  verdana.setPointSizeF(8.25);
  Command1->setFont(verdana);
  MSFlexGrid1 = new FlexGrid(pagina);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setGeometry(twips::rect(2520, 705, 11460, 2760));
  MSFlexGrid1->setRows(0);

  connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_NodeClick(); });
  // Translates a grid press into row, column and an exact-CTRL flag.
  connect(MSFlexGrid1, &FlexGrid::mouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers shift, int, int) {
            // Exactly CTRL adds to the selection; any other state is a plain press.
            const bool ctrl =
                (shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                Qt::ControlModifier;
            MSFlexGrid1_MouseDown(MSFlexGrid1->mouseRow(), MSFlexGrid1->mouseCol(), ctrl);
          });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  if (apriPref) connect(apriPref, &Pulsantex::Click, this, [this] { P_Apri_Pref_Click(); });
  if (apriFile) connect(apriFile, &Pulsantex::Click, this, [this] { P_ApriFile_Click(); });
}

QString ArchivioPronostici::nomeMese(int mese) {
  // The interface language's month names, whatever the machine's locale.
  const QLocale l(Lingua_LCID == 9 ? QLocale::English : QLocale::Italian);
  return l.monthName(mese, QLocale::LongFormat);
}

// --- the tree ----------------------------------------------------------------------------------

void ArchivioPronostici::CaricaAlberoArchivio() {
  // The years come most recent first and each year's months likewise, so the first month item
  // created is the most recent one.
  TreeView1->clear();
  const QList<AnnoArchivio> anni = Albero_Archivio(Db_Main());
  const QIcon iconaAnno = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
  const QIcon iconaMese = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  QTreeWidgetItem* recente = nullptr;
  for (const AnnoArchivio& a : anni) {
    auto* anno = new QTreeWidgetItem(TreeView1, {QString::number(a.anno)});
    anno->setIcon(0, iconaAnno);
    // The year key carries the year's most recent month, or 0 when it has none.
    anno->setData(0, kRuoloChiave, QStringLiteral("ANNO|%1|%2|").arg(a.anno).arg(a.mesi.value(0)));
    for (int m : a.mesi) {
      auto* mese = new QTreeWidgetItem(anno, {nomeMese(m)});
      mese->setIcon(0, iconaMese);
      mese->setData(0, kRuoloChiave, QStringLiteral("MESE|%1|%2|").arg(a.anno).arg(m));
      if (!recente) recente = mese;
    }
  }
  // State is reset before the empty-tree return, so an empty archive leaves no rows or selection
  // from the previous listing.
  MSFlexGrid1->setRows(0);
  voci_.clear();
  selezione_.clear();
  dipinte_.clear();
  rigaCorrente_ = 0;
  if (!recente) return;
  TreeView1->setCurrentItem(recente);
  // A month item always has a year as its parent, so parent() is never null here.
  recente->parent()->setExpanded(true);
  TreeView1->scrollToItem(recente);
  Inizializza_Griglia_Apri();
  didascaliaElimina();
}

void ArchivioPronostici::TreeView1_NodeClick() {
  Inizializza_Griglia_Apri();
  didascaliaElimina();
}

void ArchivioPronostici::didascaliaElimina() {
  const QTreeWidgetItem* n = TreeView1->currentItem();
  if (!n) return;
  // A month node shows its name followed by "-" and the year; a year node shows the year alone.
  QString t = Get_Testo(656) + n->text(0);
  if (n->parent()) t += QLatin1Char('-') + n->parent()->text(0);
  Command1->setText(t);
}

// --- the grid ----------------------------------------------------------------------------------

void ArchivioPronostici::Inizializza_Griglia_Apri() {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::Free);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setBackColorSel(Qt::white);
  g->setForeColorSel(Qt::black);
  g->setBorder(true);
  // Two rows are set first so the header can be formatted; the real count is set after the listing
  // is read.
  g->setRows(2);
  g->setCols(4);
  g->setFixedRows(1);
  g->setFixedCols(0);
  const int larghezze[4] = {300, 1500, 900, 10500};
  const Qt::Alignment allineamenti[4] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                                         Qt::AlignLeft | Qt::AlignVCenter};
  for (int c = 0; c < 4; ++c) {
    g->setColWidth(c, larghezze[c]);
    g->setColAlignment(c, allineamenti[c]);
  }
  g->setRangeBackColor(0, 0, 0, 3, QColor(102, 102, 102));
  g->setRangeForeColor(0, 0, 0, 3, Qt::white);
  g->setTextMatrix(0, 1, Get_Testo(643, QStringLiteral("  Data ")));
  g->setTextMatrix(0, 2, Get_Testo(644, QStringLiteral("  Numero ")));
  g->setTextMatrix(0, 3, Get_Testo(645, QStringLiteral("  Note ")));

  selezione_.clear();
  dipinte_.clear();
  voci_.clear();
  const QStringList k = partiChiave(TreeView1->currentItem());
  // A year node lists the whole year (month 0); a month node lists only its month.
  if (k.size() >= 3)
    voci_ = Elenco_Pronostici(Db_Main(), k.at(1).toInt(),
                              k.at(0) == QLatin1String("MESE") ? k.at(2).toInt() : 0);
  g->setRows(int(voci_.size()) + 1);
  const QPixmap bin = cestino();
  for (int r = 1; r <= voci_.size(); ++r) {
    const VoceArchivio& v = voci_.at(r - 1);
    g->setTextMatrix(r, 1, Normalizza_Data(v.chiave.datac, false));
    g->setTextMatrix(r, 2, QString::number(v.chiave.id));
    g->setTextMatrix(r, 3,
                     v.note + QStringLiteral(" (") + QString::number(v.partite) + QLatin1Char(')'));
    g->setCellPicture(r, 0, bin);
    g->setCellPictureAlignment(r, 0, Qt::AlignCenter);
    g->setRangeBackColor(r, 0, r, 3, Qt::white);
    g->setRangeForeColor(r, 0, r, 3, Qt::black);
  }
  // The font is applied to every row, the header included.
  g->setRangeFontName(0, 0, g->rows() - 1, 3, QStringLiteral("Arial"));
  g->setRangeFontSize(0, 0, g->rows() - 1, 3, 10);
  g->setRangeFontBold(0, 0, g->rows() - 1, 3, false);
  g->setAllRowHeights(330);
  // Every header shows whole in either language: a column narrower than its header ("  Numero ",
  // "  Number ") takes the room it lacks from the wide note column, so the grid keeps its width.
  constexpr int kNotaMinima = 1500;
  // Columns 1 and 2 grow one pixel at a time while their header text does not fit, and column 3
  // shrinks by the same amount. The loop stops once column 3 is down to 1500 twips, so the grid's
  // total width never changes.
  for (int c = 1; c <= 2; ++c) {
    while (!g->cellTextFits(0, c) && g->colWidth(3) > kNotaMinima) {
      g->setColWidth(c, g->colWidth(c) + twips::PerPixel);
      g->setColWidth(3, g->colWidth(3) - twips::PerPixel);
    }
  }
  // Before any press the open takes the grid's current row: the last one.
  rigaCorrente_ = g->rows() - 1;
  g->setRedraw(true);
}

void ArchivioPronostici::dipingi(int riga, bool selezionata) {
  // Rejects the header row and rows beyond the grid.
  if (riga < 1 || riga >= MSFlexGrid1->rows()) return;
  MSFlexGrid1->setRangeBackColor(riga, 0, riga, 3, selezionata ? kDipinta : QColor(Qt::white));
  MSFlexGrid1->setRangeForeColor(riga, 0, riga, 3, Qt::black);
}

void ArchivioPronostici::MSFlexGrid1_MouseDown(int riga, int colonna, bool ctrl) {
  if (MSFlexGrid1->rows() <= 1) return;
  // The header row names no prediction: a press there changes nothing.
  if (riga < 1 || riga > voci_.size()) return;
  const ChiavePronostico k = Chiave_Riga(riga);
  // A first CTRL press starts the selection like a plain one.
  if (ctrl && !selezione_.isEmpty()) {
    // Pressing the same row again with CTRL adds its key a second time; the archive read skips the
    // repeat.
    selezione_.append(k);
  } else {
    selezione_ = {k};
    for (int r : std::as_const(dipinte_)) dipingi(r, false);
    dipinte_.clear();
  }
  dipingi(riga, true);
  dipinte_.insert(riga);
  rigaCorrente_ = riga;
  // Column 0 holds the bin, so a press there selects the row and then asks to delete it.
  if (colonna == 0) Elimina_Pronostico();
}

void ArchivioPronostici::Elimina_Pronostico() {
  if (rigaCorrente_ < 1 || rigaCorrente_ > voci_.size()) return;
  // No is the default answer, so a mistaken Enter keeps the prediction.
  if (MsgBox(Get_Testo(641), MsgButtons::YesNo, MsgIcon::Information, QString(), pagina_,
             MsgResult::No) != MsgResult::Yes)
    return;
  try {
    ::Elimina_Pronostico(Db_Main(), Chiave_Riga(rigaCorrente_));
    // Reloading the tree also clears the grid, the selection and the current row.
    CaricaAlberoArchivio();
  } catch (const std::exception& e) {
    MsgBox(Descrizione_Errore(e), MsgButtons::Ok, MsgIcon::Critical, QString(), pagina_);
  }
}

void ArchivioPronostici::Command1_Click() {
  const QTreeWidgetItem* n = TreeView1->currentItem();
  if (!n) return;
  const QStringList k = partiChiave(n);
  if (k.size() < 3) return;
  const int anno = k.at(1).toInt();
  try {
    // A node with a parent is a month, whose key part 2 holds the month number; a node without one
    // is a year.
    if (n->parent()) {
      const int mese = k.at(2).toInt();
      const QString domanda = Get_Testo(646) + nomeMese(mese).toUpper() + QLatin1Char(' ') +
                              n->parent()->text(0) + QStringLiteral("  ?");
      if (MsgBox(domanda, MsgButtons::YesNo, MsgIcon::Information, QString(), pagina_,
                 MsgResult::No) != MsgResult::Yes)
        return;
      Elimina_Mese(Db_Main(), anno, mese);
    } else {
      const QString domanda = Get_Testo(647) + n->text(0) + QStringLiteral("  ?");
      if (MsgBox(domanda, MsgButtons::YesNo, MsgIcon::Information, QString(), pagina_,
                 MsgResult::No) != MsgResult::Yes)
        return;
      Elimina_Anno(Db_Main(), anno);
    }
    CaricaAlberoArchivio();
  } catch (const std::exception& e) {
    MsgBox(Descrizione_Errore(e), MsgButtons::Ok, MsgIcon::Critical, QString(), pagina_);
  }
}

// --- loading onto the board
// ------------------------------------------------------------------------

void ArchivioPronostici::carica(std::vector<RigaBoard> board, std::vector<RigaSchedina> schedina) {
  Assegna_Sigle(board, schedina);
  // The totals are reset before board and slip are replaced.
  host_.Azzera_Totali_Schedina();
  host_.board().replaceAll(std::move(board));
  host_.schedina().replaceAll(std::move(schedina));
}

void ArchivioPronostici::P_Apri_Pref_Click() {
  // Lets pending events run before the grid is checked.
  QCoreApplication::processEvents();
  // A grid of one row holds only the header, so there is nothing to open.
  if (MSFlexGrid1->rows() <= 1) {
    MsgBox(Get_Testo(653), MsgButtons::Ok, MsgIcon::Information, QString(), pagina_);
    return;
  }
  Apri_Prono();
}

void ArchivioPronostici::Apri_Prono() {
  // With no selection, the current row is used; before any press that is the grid's last row.
  QList<ChiavePronostico> chiavi = selezione_;
  if (chiavi.isEmpty() && rigaCorrente_ >= 1 && rigaCorrente_ <= voci_.size())
    chiavi = {Chiave_Riga(rigaCorrente_)};
  if (chiavi.isEmpty()) return;
  PronosticoArchiviato letto;
  try {
    // Reading completes before any host call, so a failed read leaves the board untouched.
    letto = Leggi_Pronostici_Archivio(Db_Main(), chiavi);
  } catch (const std::exception& e) {
    // Nothing was put on the board: it keeps what it held.
    int numero = 0;
    QString descrizione;
    erroreDi(e, numero, descrizione);
    MsgBox(QStringLiteral("Apri_Prono%1 %2-0-Apri").arg(numero).arg(descrizione), MsgButtons::Ok,
           MsgIcon::None, QString(), pagina_);
    return;
  }
  // An empty result means the listed pairs no longer have rows.
  if (letto.board.empty()) {  // deleted meanwhile
    MsgBox(Get_Testo(653), MsgButtons::Ok, MsgIcon::Information, QString(), pagina_);
    return;
  }

  host_.TipoProno_Salvato();
  host_.Set_Riga_Sel(0);
  host_.Inizio_Caricamento(Get_Testo(634));
  carica(std::move(letto.board), std::move(letto.schedina));
  // The sheet is the first selected prediction.
  Data_Prono = chiavi.first().datac;
  Num_Prono = int(chiavi.first().id);
  host_.Label_FileAperto(Get_Testo(640) + QLatin1Char(' ') + Data_Prono);
  host_.Set_NuovoProno(false);
  host_.FF_Salva_Dati_Memory();
  // After the board copy, which empties it: a new save keeps the prediction's note.
  Note_Prono = letto.note;
  host_.Fine_Caricamento();
  host_.Chiudi_Pannello_Apri();
  host_.Ricolora_Sel_Quote();
  host_.RigeneraGridSel();
  host_.RicalcolaQuote();
  host_.Seleziona_Riga();
  host_.Mostra_Schedina();
  host_.FF_Svuota_Filtro_Corrente();
}

// An empty name opens the file dialog, and cancelling it returns false. The `domanda` callback
// answers the reader's questions: whether to load a file cut short, or whether to go on after a
// read error.
bool ArchivioPronostici::Apri_Prono_File(const QString& NomeFileVMG) {
  QString percorso = NomeFileVMG;
  if (percorso.isEmpty()) {
    const std::optional<QString> scelto = File_Apri(pagina_, kFiltroFilePronostico);
    if (!scelto) return false;
    percorso = *scelto;
  }
  const QString nome = Get_NomeFile(percorso);
  const auto domanda = [this](const ErroreLettura& e) {
    // A file cut short: its whole records are loaded only when the user says so.
    if (e.domanda == DomandaLettura::FileIncompleto)
      return MsgBox(Get_Testo(3500) + QStringLiteral("\n\n") + Get_Testo(3501), MsgButtons::YesNo,
                    MsgIcon::Question, QString(), pagina_) == MsgResult::Yes;
    const QString testo = Get_Testo(636) + QStringLiteral("\n\n") + Get_Testo(403) +
                          QString::number(e.numero) + QLatin1Char('\n') + e.descrizione +
                          QStringLiteral("\n\n") + Get_Testo(404);
    return MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation, QString(), pagina_) ==
           MsgResult::Yes;
  };
  PronosticoLetto letto = Leggi_File_Pronostico(percorso, domanda);
  // Each outcome other than Letto shows its own message, if any, and returns false before anything
  // reaches the board.
  if (letto.esito == EsitoLettura::Incompleto) {
    MsgBox(Get_Testo(3500) + QStringLiteral("\n\n") + Get_Testo(3502), MsgButtons::Ok,
           MsgIcon::Information, QString(), pagina_);
    return false;
  }
  if (letto.esito == EsitoLettura::NonVmg) {
    MsgBox(Get_Testo(632), MsgButtons::Ok, MsgIcon::Information, QString(), pagina_);
    return false;
  }
  if (letto.esito == EsitoLettura::Illeggibile) {
    MsgBox(Get_Testo(633), MsgButtons::Ok, MsgIcon::Information, QString(), pagina_);
    return false;
  }
  // Any remaining outcome other than Letto returns false without a message.
  if (letto.esito != EsitoLettura::Letto) return false;

  host_.Inizio_Caricamento(Get_Testo(634));
  carica(std::move(letto.board), std::move(letto.schedina));
  Data_Prono = letto.dataProno;
  host_.Label_FileAperto(Get_Testo(635) + nome);
  host_.Set_NuovoProno(false);
  host_.FF_Salva_Dati_Memory();
  Note_Prono.clear();  // files carry no note
  host_.Fine_Caricamento();
  host_.Chiudi_Pannello_Apri();
  return true;
}

// The row selection is cleared before the dialog opens. The redraw steps after a successful load
// are run here because Apri_Prono_File does not run them itself.
void ArchivioPronostici::P_ApriFile_Click() {
  host_.Set_Riga_Sel(0);
  if (!Apri_Prono_File(QString())) return;
  host_.TipoProno_Salvato();
  host_.Resiza1();
  host_.Ricolora_Sel_Quote();
  host_.RigeneraGridSel();
  host_.RicalcolaQuote();
  host_.Mostra_Schedina();
  host_.FF_Svuota_Filtro_Corrente();
  host_.Seleziona_Riga();
}
