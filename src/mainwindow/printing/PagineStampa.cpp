/*
 * Lays out the board's prediction table and the slip's bets as A4 pages in a PageDocument, and
 * adds helpers for previews and the print job. Componi_Palinsesto and Componi_Giocate each create
 * a fresh document and a Compositore. On its first page the Compositore registers the named fonts,
 * brush and pens. It then fills pages of up to kRighePerPagina rows, each with a grey heading
 * band, the rows, and the title and footer texts. When all pages exist, every page is numbered
 * "i/n" and the "Pagine: n" label is built. The first row placed sets the title, and every page of
 * that composition reuses it.
 */
#include "mainwindow/printing/PagineStampa.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Lookups.h"
#include "core/Settings.h"
#include "core/Texts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace {

// Breaks a text box into two lines: a team name above its schedule numbers, or the parts of a time
// cell.
const QString kCrLf = QStringLiteral("\r\n");
// Fill of every heading cell, both the background and the border colour passed to FillBox.
const QColor kGrigioTestata(224, 224, 224);

// Page geometry, in millimetres.
constexpr double kXTabella = 7, kYTestata = 30, kAltezzaTestata = 5, kYPrimaRiga = 35,
                 kAltezzaRiga = 7, kMargineTesto = 0.7;

// The board's own column headings, as the board shows them (columns 1 to 23).
QString intestazioneBoard(int c) {
  using namespace board_col;
  // Columns 1 to 3 take looked-up texts with fallbacks, and columns 4 to 13 have fixed headings.
  // Every later column is an odds column, labelled by Etichetta_Quota with its position counted
  // from PrimaQuota, so PrimaQuota itself gets label 0.
  switch (c) {
    case Casa: return Get_Testo(4, QStringLiteral("CASA"));
    case Ospite: return Get_Testo(285, QStringLiteral("OSPITE"));
    case Ora: return Get_Testo(430, QStringLiteral("ORA"));
    case 4: return QStringLiteral("1%");
    case 5: return QStringLiteral("X%");
    case 6: return QStringLiteral("2%");
    case 7: return Get_Testo(431, QStringLiteral("TRI"));
    case 8: return Get_Testo(432, QStringLiteral("DOP"));
    case 9: return Get_Testo(433, QStringLiteral("FIS"));
    case 10: return QStringLiteral("UN");
    case 11: return QStringLiteral("OV");
    case 12: return QStringLiteral("GOL");
    case 13: return QStringLiteral("NOG");
    default: return Etichetta_Quota(c - PrimaQuota);
  }
}

// Field i of the schedule reference "gestore|datac|orac|palinsestonum|numeroev|".
QString campoPali(const QString& pali, int i) { return Get_Campo(i, pali, QStringLiteral("|")); }

// The columns of the prediction page: the board's columns 0 to 23.
double larghezzaPalinsesto(int c) {
  // Widths in millimetres. Column 0 is 5, the teams 27 each, the time 8, columns 4 and 5 are 6,
  // and the other 18 columns are 6.3. That totals 192.4 mm, so a table starting at x 7 ends at
  // 199.4 mm on the 210 mm page.
  if (c == 0) return 5;
  if (c == 1 || c == 2) return 27;
  if (c == 3) return 8;
  if (c == 4 || c == 5) return 6;
  return 6.3;
}
// Counts column 0, the row number, so the loops run from 0 to UltimaQuota inclusive.
constexpr int kColonnePalinsesto = board_col::UltimaQuota + 1;

// The columns of the bet page.
struct ColonnaGiocata {
  // Cell width in millimetres; the ten widths add up to 179 mm, so the table spans x 7 to 186.
  double larghezza;
  int testo;  // numbered heading, 0 for the literal "N."
  // The value passed to PutTextBox and PutText for this column's cells.
  int allineamento;
  // Offset in millimetres of a cell's text from its left and top edges. The bet column (index 8)
  // sits 1 mm down instead of 2 because it prints in the larger Verdana 10.
  double dx, dy;
};
// Order matters: index c here is index c of the texts array in rigaGiocata. The columns are row
// number, nation, league, time, home, away, schedule number, event number, bet and an empty last
// column.
constexpr ColonnaGiocata kColonneGiocate[] = {
    {7, 0, allineamento::Centro, 3, 2},    {25, 495, allineamento::Sinistra, 2, 2},
    {18, 496, allineamento::Centro, 9, 2}, {12, 430, allineamento::Centro, 6, 2},
    {35, 4, allineamento::Sinistra, 2, 2}, {35, 285, allineamento::Sinistra, 2, 2},
    {12, 590, allineamento::Centro, 6, 2}, {10, 591, allineamento::Centro, 5, 2},
    {15, 426, allineamento::Centro, 8, 1}, {10, 427, allineamento::Centro, 6, 2},
};

// Starts the document from nothing on a 210 x 297 mm page and registers the resources that pages
// later select by name with UseObject. A page that selects a name not registered here would find
// nothing, so this must run before the first page. The slanted Arial and the grey pen are
// registered only for the prediction kind.
void registraComuni(PageDocument& d, bool palinsesto) {
  d.ResetDocument();
  d.SetPageFormat(1.0, 210.0, 297.0);
  d.AddFont(QStringLiteral("TitleFont"), QStringLiteral("Times New Roman"), 30, true, false, 0,
            false);
  d.AddFont(QStringLiteral("F_Arial_12b"), QStringLiteral("Arial"), 12, true, false, 0, false);
  d.AddFont(QStringLiteral("F_Verdana_8"), QStringLiteral("Verdana"), 8, false, false, 0, false);
  d.AddFont(QStringLiteral("F_Verdana_10"), QStringLiteral("Verdana"), 10, false, false, 0, false);
  d.AddFont(QStringLiteral("F_Arial_7"), QStringLiteral("Arial"), 7, false, false, 0, false);
  if (palinsesto)
    d.AddFont(QStringLiteral("F_Arial_7_INCLINATO"), QStringLiteral("Arial"), 7, false, false, 0.6,
              false);
  d.AddFont(QStringLiteral("F_Arial_9"), QStringLiteral("Arial"), 9, false, false, 0, false);
  d.AddBrush(QStringLiteral("HollowBrush"), true);
  d.AddPen(QStringLiteral("BlackPen_01"), 0.1, Qt::black);
  d.AddPen(QStringLiteral("BlackPen_04"), 0.4, Qt::black);
  if (palinsesto) d.AddPen(QStringLiteral("RigaGrigia_01"), 0.1, QColor(210, 210, 210));
}

// Composes the pages of one kind into one document.
class Compositore {
 public:
  // Keeps references to the document, the data and the stores, so all of them must outlive it. The
  // slip pointer is null for prediction pages, and only rigaGiocata dereferences it.
  Compositore(PageDocument& doc, const DatiStampa& dati, const BoardStore& board,
              const SchedinaStore* schedina)
      : doc_(doc), dati_(dati), board_(board), schedina_(schedina) {}

  // From row F (counted from 1) on, R rows, 33 a page; at least one page.
  void CreaPaginePalinsesto(int R, int F) {
    // Example with R = 70 and F = 1. Page 1 gets rows 1 to 33, leaving R = 37 and F = 34. Page 2
    // gets rows 34 to 66, leaving R = 4 and F = 67. Page 3 gets rows 67 to 70, and the loop stops.
    // With R = 0 one page still comes out, with headings and no rows.
    for (;;) {
      DocumentPage& p = iniziaPagina(true);
      double x = kXTabella;
      for (int c = 0; c < kColonnePalinsesto; ++c) {
        // The home-team heading is left-aligned like its cells; every other heading is centred.
        const QString testo = c == 0 ? Get_Testo(2061, QStringLiteral("N.")) : intestazioneBoard(c);
        testata(p, x, larghezzaPalinsesto(c), testo,
                c == board_col::Casa ? allineamento::Sinistra : allineamento::Centro);
        x += larghezzaPalinsesto(c);
      }
      const int n = std::min(R, kRighePerPagina);
      // Row i sits at 35 + 7i mm. The 33rd row (i = 32) starts at 259 mm and ends at 266 mm, clear
      // of the footer texts at 269 and 272 mm.
      for (int i = 0; i < n; ++i) rigaPalinsesto(p, F + i, kYPrimaRiga + i * kAltezzaRiga);
      // Runs after the rows because the first row placed sets the title it prints. A composition
      // with no rows prints an empty title.
      testiPalinsesto(p);
      if (R <= kRighePerPagina) break;
      R -= kRighePerPagina;
      F += kRighePerPagina;
    }
    // Runs only after the last page exists, since every label needs the final page count n.
    numeraPagine();
    etichetta_ = Get_Testo(588, QStringLiteral("Pagine: ")) + QString::number(doc_.PageCount());
  }

  // Same pagination as CreaPaginePalinsesto, but the rows come from the slip (row F counted from
  // 1) and the ten headings are all centred.
  void CreaPagineGiocate(int R, int F) {
    for (;;) {
      DocumentPage& p = iniziaPagina(false);
      double x = kXTabella;
      for (const ColonnaGiocata& c : kColonneGiocate) {
        // A heading number of 0 stands for the literal "N."; any other number is looked up with no
        // fallback text.
        const QString testo = c.testo == 0 ? QStringLiteral("N.") : Get_Testo(c.testo);
        testata(p, x, c.larghezza, testo, allineamento::Centro);
        x += c.larghezza;
      }
      const int n = std::min(R, kRighePerPagina);
      for (int i = 0; i < n; ++i) rigaGiocata(p, F + i, kYPrimaRiga + i * kAltezzaRiga);
      testiGiocate(p);
      if (R <= kRighePerPagina) break;
      R -= kRighePerPagina;
      F += kRighePerPagina;
    }
    numeraPagine();
    etichetta_ = Get_Testo(588, QStringLiteral("Pagine: ")) + QString::number(doc_.PageCount());
  }

  QString etichetta() const { return etichetta_; }

 private:
  // The first call of a composition registers the document's resources: the prediction set when
  // palinsesto is true, else the bet set. Every new page starts with Arial 7, the 0.1 thin black
  // pen and the hollow brush selected, so cells drawn before any other UseObject get these.
  DocumentPage& iniziaPagina(bool palinsesto) {
    if (!impostato_) {
      palinsesto ? AnteprimaStampa(doc_) : AnteprimaStampa2(doc_);
      impostato_ = true;
    }
    DocumentPage& p = doc_.AddPage(0);
    p.PreparePage(0);
    p.UseObject(QStringLiteral("F_Arial_7"), false);
    p.UseObject(QStringLiteral("BlackPen_01"), true);
    p.UseObject(QStringLiteral("HollowBrush"), true);
    return p;
  }

  // One heading cell is a 5 mm grey band at y 30 mm, then the text box over it with a 0.7 mm inner
  // margin.
  static void testata(DocumentPage& p, double x, double w, const QString& testo, int allin) {
    p.FillBox(kGrigioTestata, kGrigioTestata, x, kYTestata, w, kAltezzaTestata, 0, 0, true);
    p.PutTextBox(x, kYTestata, w, kAltezzaTestata, testo, true, allin, kMargineTesto);
  }

  // The title, worked out once per composition at its first row: the prediction sheet when it
  // has a date and a number not below 0, else the schedule date of that row.
  void titolo(const QString& pali) {
    if (titoloFatto_) return;
    titoloFatto_ = true;
    const QString del = Get_Testo(584, QStringLiteral("Pronostico del "));
    // A Num_Prono of 0 passes. Only an empty date or a negative number falls back to field 1 of
    // the row's schedule reference. On the bet page that reference is empty when the match has
    // left the board.
    if (!dati_.Data_Prono.isEmpty() && dati_.Num_Prono >= 0)
      titolo_ = del + dati_.Data_Prono + Get_Testo(592, QStringLiteral(" N.")) +
                QString::number(dati_.Num_Prono);
    else
      titolo_ = del + campoPali(pali, 1);
  }

  void rigaPalinsesto(DocumentPage& p, int riga, double y) {
    // riga counts from 1 across the whole composition, hence the -1. The first row placed also
    // fixes the title.
    const RigaBoard& r = board_.at(riga - 1);
    titolo(r.pali);
    double x = kXTabella;
    for (int c = 0; c < kColonnePalinsesto; ++c) {
      const double w = larghezzaPalinsesto(c);
      const QString cella = r.cella(c).trimmed();
      // The row number is an empty bordered box with the number drawn at 2.5 mm, the middle of the
      // 5 mm cell, and 2 mm down.
      if (c == board_col::Numero) {
        p.PutTextBox(x, y, w, kAltezzaRiga, QString(), true, allineamento::Centro, kMargineTesto);
        p.PutText(x + 2.5, y + 2, QString::number(riga), allineamento::Centro);
      } else if (c == board_col::Casa || c == board_col::Ospite) {
        // Fields 3 and 4 of the schedule reference are the schedule and event numbers shown under
        // each team name as "Pal. x - y". The cell stays blank only when the name and both numbers
        // are all empty.
        const QString pal = campoPali(r.pali, 3), ev = campoPali(r.pali, 4);
        // A name longer than the cell is shortened within it, clear of the border.
        const QString testo = (cella.isEmpty() && pal.isEmpty() && ev.isEmpty())
                                  ? QString()
                                  : p.Accorcia(cella, w - 2 * kMargineTesto) + kCrLf +
                                        Get_Testo(2062, QStringLiteral("Pal. ")) + pal +
                                        QStringLiteral(" - ") + ev;
        p.PutTextBox(x, y, w, kAltezzaRiga, testo, true, allineamento::Sinistra, kMargineTesto);
      } else if (c == board_col::Ora) {
        // Each space in the time text starts a new line, so a two-part time stacks inside the 8 mm
        // cell.
        p.PutTextBox(x, y, w, kAltezzaRiga, QString(cella).replace(QLatin1Char(' '), kCrLf), true,
                     allineamento::Centro, kMargineTesto);
      } else {
        p.PutTextBox(x, y, w, kAltezzaRiga, QString(), true, allineamento::Centro, kMargineTesto);
        // Columns 0 to 3 are handled above, so this picks columns 4 to 6, the three percentages,
        // which get a "%" appended.
        const bool percento = c <= 6;
        // Text is centred on the cell's middle: 3 mm for the 6 mm columns 4 and 5, and 3.2 mm
        // (about half of 6.3) for the rest.
        p.PutText(x + (c <= 5 ? 3 : 3.2), y + 2, percento ? cella + QLatin1Char('%') : cella,
                  allineamento::Centro);
      }
      x += w;
    }
  }

  void rigaGiocata(DocumentPage& p, int riga, double y) {
    // Valid only when the slip pointer is set, which Componi_Giocate does.
    const RigaSchedina& g = schedina_->at(riga - 1);
    // The match's board row gives country, league, time and schedule numbers; a bet whose
    // match has left the board prints those cells empty.
    const int b = board_.trovaSquadra(g.partita.casa);
    const RigaBoard* r = b >= 0 ? &board_.at(b) : nullptr;
    const QString pali = r ? r->pali : QString();
    titolo(pali);
    // Counts rows across pages and is incremented before use. The numbers run 1 to 33 on page 1
    // and continue from 34 on page 2.
    ++RigheSelezionate;
    QString nazione, serie;
    if (r) {
      // The "championship-team" key of the lookups. An unset lookup leaves its cell empty rather
      // than calling anything.
      const QString chiave = r->idCampionato + QLatin1Char('-') + r->idCasa;
      if (dati_.nazione) nazione = dati_.nazione(chiave).trimmed();
      if (dati_.serie) serie = dati_.serie(chiave);
    }
    const QString testi[] = {QString::number(RigheSelezionate),
                             nazione,
                             serie,
                             campoPali(pali, 2),
                             g.partita.casa.trimmed(),
                             g.partita.ospite.trimmed(),
                             campoPali(pali, 3),
                             campoPali(pali, 4),
                             g.giocata,
                             QString()};
    double x = kXTabella;
    for (size_t c = 0; c < std::size(kColonneGiocate); ++c) {
      const ColonnaGiocata& col = kColonneGiocate[c];
      // Resets the font on every cell. Columns 6 to 8 switch to larger fonts, and without this
      // reset the next cell and the next row would keep them.
      p.UseObject(QStringLiteral("F_Arial_7"), false);
      p.PutTextBox(x, y, col.larghezza, kAltezzaRiga, QString(), true, col.allineamento,
                   kMargineTesto);
      if (c == 8) p.UseObject(QStringLiteral("F_Verdana_10"));
      if (c == 6 || c == 7) p.UseObject(QStringLiteral("F_Arial_9"));
      // The team names, left-aligned, are shortened within their cells.
      const bool squadra = c == 4 || c == 5;
      // A team name may use its width less the left offset and the right margin: 35 - 2 - 0.7 =
      // 32.3 mm.
      p.PutText(x + col.dx, y + col.dy,
                squadra ? p.Accorcia(testi[c], col.larghezza - col.dx - kMargineTesto) : testi[c],
                col.allineamento);
      x += col.larghezza;
    }
  }

  // "1/3" in the lower right corner of each page, below the footer, so that loose sheets go
  // back in order.
  void numeraPagine() {
    // Pages are addressed from 1 here. On A4 the label ends at x 198 mm and sits at y 277 mm,
    // right-aligned.
    const int n = doc_.PageCount();
    for (int i = 1; i <= n; ++i) {
      DocumentPage& p = doc_.Page(i);
      p.UseObject(QStringLiteral("F_Arial_7"));
      p.PutText(p.PageWidth() - 12, p.PageHeight() - 20, QStringLiteral("%1/%2").arg(i).arg(n),
                allineamento::Destra);
    }
  }

  void testiPalinsesto(DocumentPage& p) {
    // Positions are taken from the page's width and height. On A4, W - 205 is 5 mm from the left
    // and W - 200 is 10 mm. The footer's web address is at 272 mm, with the looked-up text 586 at
    // 269 mm above it. The logo is drawn 80 x 80 mm starting at x 120 mm and y -25 mm.
    const double W = p.PageWidth(), H = p.PageHeight();
    p.UseObject(QStringLiteral("F_Arial_12b"));
    p.PutText(W - 205, H - 25, dati_.indirizzoWeb, allineamento::Sinistra);
    p.UseObject(QStringLiteral("F_Arial_7"));
    p.PutText(W - 205, H - 28, Get_Testo(586), allineamento::Sinistra);
    p.UseObject(QStringLiteral("F_Arial_12b"));
    p.PutText(W - 200, 15, titolo_, allineamento::Sinistra);
    p.UseObject(QStringLiteral("F_Arial_7"));
    p.PutText(W - 200, 20, dati_.Note_Prono, allineamento::Sinistra);
    p.PutPicture(dati_.logo, W - 90, -25, 80, 80, true);
  }

  // Same texts as the prediction page. In addition, the slip's total odds are printed bold and
  // right-aligned at 198 mm across and 269 mm down, on the footer line.
  void testiGiocate(DocumentPage& p) {
    const double W = p.PageWidth(), H = p.PageHeight();
    p.UseObject(QStringLiteral("F_Arial_12b"));
    p.PutText(W - 12, H - 28, Get_Testo(589, QStringLiteral("Quota totale: ")) + dati_.quotaTotale,
              allineamento::Destra);
    p.PutText(W - 200, 15, titolo_, allineamento::Sinistra);
    p.UseObject(QStringLiteral("F_Arial_7"));
    p.PutText(W - 200, 20, dati_.Note_Prono, allineamento::Sinistra);
    p.PutText(W - 205, H - 25, dati_.indirizzoWeb, allineamento::Sinistra);
    p.UseObject(QStringLiteral("F_Arial_7"));
    p.PutText(W - 205, H - 28, Get_Testo(586), allineamento::Sinistra);
    p.PutPicture(dati_.logo, W - 90, -25, 80, 80, true);
  }

  PageDocument& doc_;
  const DatiStampa& dati_;
  const BoardStore& board_;
  const SchedinaStore* schedina_;
  // Set once the document's resources are registered, so later pages do not reset the document.
  bool impostato_ = false;
  // Set before the title is worked out, so the first row placed decides the title even when it
  // yields only the fallback prefix.
  bool titoloFatto_ = false;
  QString titolo_;
  QString etichetta_;
  int RigheSelezionate = 0;  // bet rows placed so far
};

}  // namespace

// Collects the printing data from the program's globals. The web address is only the host part of
// Server_Base(), and the nation and league lookups wrap Get_Nazione and Get_Serie.
DatiStampa DatiStampa::Programma(const QString& quotaTotale) {
  DatiStampa d;
  d.Data_Prono = ::Data_Prono;
  d.Num_Prono = ::Num_Prono;
  d.Note_Prono = ::Note_Prono;
  d.quotaTotale = quotaTotale;
  d.indirizzoWeb = QUrl(Server_Base()).host();
  d.logo = Logo_Velmorandix();
  d.nazione = [](const QString& chiave) { return Get_Nazione(chiave); };
  d.serie = [](const QString& chiave) { return Get_Serie(chiave); };
  return d;
}

QImage Logo_Velmorandix() {
  // A 200 x 41 image on white, drawn with antialiasing. On the left is a 39 px rounded square
  // (corner radius 8) filled with a vertical blue gradient. A V is drawn over it as a 4.5 px white
  // polyline with round caps. The name follows in two lines of bold text, 20 px then 12 px.
  QImage img(200, 41, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A blue shield with a white V, then the name: blue and orange, the board's two colours.
  QLinearGradient g(0, 0, 0, 41);
  g.setColorAt(0, QColor(0, 102, 255));
  g.setColorAt(1, QColor(0, 51, 153));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1, 1, 39, 39), 8, 8);
  p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF v[] = {{10, 10}, {20.5, 31}, {31, 10}};
  p.drawPolyline(v, 3);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0, 51, 153));
  p.drawText(QRectF(46, 0, 154, 26), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("VELMORANDIX"));
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(QColor(255, 102, 0));
  p.drawText(QRectF(47, 24, 153, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("T E S K"));
  return img;
}

// The two set-ups differ only in the slanted Arial 7 and the light grey pen, which only the
// prediction kind registers.
void AnteprimaStampa(PageDocument& documento) { registraComuni(documento, true); }
void AnteprimaStampa2(PageDocument& documento) { registraComuni(documento, false); }

Composizione Componi_Palinsesto(const BoardStore& board, const DatiStampa& dati) {
  Composizione c{std::make_unique<PageDocument>(), QString()};
  Compositore k(*c.documento, dati, board, nullptr);
  // Every board row, starting from the first. No slip is passed, so no bet row can be composed.
  k.CreaPaginePalinsesto(board.size(), 1);
  c.etichetta = k.etichetta();
  return c;
}

Composizione Componi_Giocate(const BoardStore& board, const SchedinaStore& schedina,
                             const DatiStampa& dati) {
  Composizione c{std::make_unique<PageDocument>(), QString()};
  Compositore k(*c.documento, dati, board, &schedina);
  // Every slip row from the first. The board is still needed for each bet's country, league, time
  // and schedule numbers.
  k.CreaPagineGiocate(schedina.size(), 1);
  c.etichetta = k.etichetta();
  return c;
}

// Supersampling factor f: 4 when both sides are under 1280 px, 2 when both are under 2560 px, else
// 1. For example, an 800 x 1131 box is rendered at 3200 x 4524, then halved twice, to 1600 x 2262
// and then to 800 x 1131. Each halving is exact because the size is a multiple of f.
QImage DisegnaAnteprima(const DocumentPage& pagina, int w, int h) {
  if (w < 2 || h < 2) return QImage();
  int f = 1;
  if (w < 2560 && h < 2560) f = 2;
  if (w < 1280 && h < 1280) f = 4;
  QImage img = pagina.RenderImage(w * f, h * f);
  for (int k = f; k > 1; k /= 2)
    img = img.scaled(img.width() / 2, img.height() / 2, Qt::IgnoreAspectRatio,
                     Qt::SmoothTransformation);
  return img;
}

bool Quota_Selezionata(const std::vector<double>& matrice) {
  // The loop condition i + 1 < size stops before the last entry. A vector of 3 checks indices 0
  // and 1, and an empty or one-entry vector gives false.
  for (size_t i = 0; i + 1 < matrice.size(); ++i)
    if (matrice[i] > 0) return true;
  return false;
}

// The job name is looked-up text 226, with "Pronostico" as its fallback.
QString Nome_Lavoro_Stampa() { return Get_Testo(226, QStringLiteral("Pronostico")); }
