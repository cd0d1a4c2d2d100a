// The page composition component: pages composed once in millimetres (origin at the page's
// top-left corner, y downward) with named fonts, pens and brushes, then rendered as often as
// needed to any of three targets: a preview image at any pixel size, a printer chosen in the
// system's print dialog, and a PDF file. A page keeps what was drawn on it as a list of drawing
// steps, so every target shows the same composition.
//
// Text is always drawn as plain text: markup, ampersands and tabs print as they stand.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPageLayout;
class QPainter;
class QPrinter;

// The alignment codes of `PutText` and `PutTextBox`.
namespace allineamento {
constexpr int Sinistra = 0, Destra = 1, Centro = 2;
}  // namespace allineamento

// A font, pen or brush name that was never registered, and other misuse of the component.
class PageDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PageDocument;

class DocumentPage {
 public:
  // First call on a new page: the page is empty and draws with no font, pen or brush chosen.
  void PreparePage(int riservato = 0);
  // Later drawing uses the font, pen or brush registered under that name. The flag is kept for
  // the callers' sake and changes nothing.
  void UseObject(const QString& nome, bool flag = true);
  double PageWidth() const { return larghezza_; }
  double PageHeight() const { return altezza_; }

  // A rectangle filled with `riempimento` and outlined with `linea` (a hairline).
  void FillBox(const QColor& riempimento, const QColor& linea, double x, double y, double larghezza,
               double altezza, int riservato1 = 0, int riservato2 = 0, bool flag = true);
  // A box in the current pen and brush (`bordo` false: no box), with the text inside it: lines
  // split at CR LF, set off from the box's sides by `margine` mm, aligned across by
  // `allineamento`, centred from top to bottom and cut at the box's edges.
  void PutTextBox(double x, double y, double larghezza, double altezza, const QString& testo,
                  bool bordo, int allineamento, double margine);
  // One line of text with its top edge at y: its left end at x (0), its right end (1) or its
  // centre (2). Never cut.
  void PutText(double x, double y, const QString& testo, int allineamento);
  // The text as it fits into that many millimetres in the current font: whole when it fits,
  // else cut short with "…" at its end. For a name that must stay within its cell.
  QString Accorcia(const QString& testo, double larghezzaMm) const;
  // A picture fitted into the box and centred in it; with `proporzioni` its width-to-height
  // ratio is kept, otherwise it fills the box.
  void PutPicture(const QImage& figura, double x, double y, double larghezza, double altezza,
                  bool proporzioni = true);

  // The page scaled into the pixel rectangle (x0, y0)-(x1, y1) of the painter's device, the
  // last column and row included. The painter is left as it was.
  void RenderTo(QPainter& painter, int x0, int y0, int x1, int y1) const;
  // The page alone on a white image of that many pixels.
  QImage RenderImage(int larghezzaPx, int altezzaPx) const;

  // How many drawing steps the page holds.
  int steps() const;

  ~DocumentPage();
  DocumentPage(DocumentPage&&) noexcept;

 private:
  friend class PageDocument;
  struct Risorse;
  struct Passo;
  DocumentPage(std::shared_ptr<const Risorse> risorse, double larghezza, double altezza);

  std::shared_ptr<const Risorse> risorse_;
  double larghezza_, altezza_;
  int font_ = -1, penna_ = -1, pennello_ = -1;
  std::vector<Passo> passi_;
};

class PageDocument {
 public:
  PageDocument();
  ~PageDocument();
  PageDocument(const PageDocument&) = delete;
  PageDocument& operator=(const PageDocument&) = delete;

  // First call: the unit in millimetres (1.0) and the page's width and height in that unit.
  void SetPageFormat(double unita, double larghezza, double altezza);
  // Named resources for `UseObject`. A font: the designed face (drawn with the program's free
  // face of the same metrics), its size in points, bold, italic, a slant (any value other than
  // 0 draws the face slanted) and underline. A pen: its width in mm and colour. A brush: hollow
  // (nothing filled) or solid white.
  void AddFont(const QString& nome, const QString& faccia, double punti, bool grassetto,
               bool corsivo, double inclinazione, bool sottolineato);
  void AddPen(const QString& nome, double larghezzaMm, const QColor& colore);
  void AddBrush(const QString& nome, bool vuoto);

  double PageWidth() const { return larghezza_; }
  double PageHeight() const { return altezza_; }

  // A new page after the existing ones.
  DocumentPage& AddPage(int riservato = 0);
  int PageCount() const { return int(pagine_.size()); }
  // Page n, counted from 1.
  const DocumentPage& Page(int n) const;
  DocumentPage& Page(int n);

  // Drops the whole composition (pages and resources; the page format stays). `DiscardPage`
  // afterwards finds nothing left to release; on a page still there it empties it.
  void ResetDocument();
  void DiscardPage(int n);

  // All pages in order as one job of that name on the printer. A printer set to a file name
  // writes a PDF file, whole or not at all. False when the printer could not be started or the
  // file could not be written; then `motivo`, when given, holds the system's reason for a file.
  bool PrintPages(const QString& nomeDocumento, int riservato1, QPrinter& stampante, int riservato2,
                  QString* motivo = nullptr) const;
  // All pages as a PDF file whose title is the document's name, written whole or not at all;
  // false when it cannot be written.
  bool SavePdf(const QString& percorso, const QString& nomeDocumento,
               QString* motivo = nullptr) const;

 private:
  bool scriviPdf(const QString& percorso, const QString& nomeDocumento, const QPageLayout& formato,
                 int risoluzione, QString* motivo) const;
  // Draws every page on a started painter, each scaled by the device's resolution.
  void paintAll(QPainter& p, const std::function<bool()>& nuovaPagina) const;

  std::shared_ptr<DocumentPage::Risorse> risorse_;
  double larghezza_ = 210.0, altezza_ = 297.0;
  std::vector<std::unique_ptr<DocumentPage>> pagine_;
};
