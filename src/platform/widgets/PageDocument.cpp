#include "platform/widgets/PageDocument.h"

#include "platform/widgets/Fonts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

// Pages are drawn in hundredths of a millimetre: fonts take whole pixel sizes, and a 7-point
// face (2.47 mm) would lose a fifth of its height if a pixel stood for a millimetre.
constexpr double K = 100.0;
constexpr double kMmPerPunto = 25.4 / 72.0;

QRectF scala(double x, double y, double w, double h) { return QRectF(x * K, y * K, w * K, h * K); }

int allineamentoQt(int codice) {
  switch (codice) {
    case allineamento::Destra: return Qt::AlignRight;
    case allineamento::Centro: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

QFont faccia(const QString& designata, double punti, bool grassetto, bool corsivo,
             double inclinazione, bool sottolineato) {
  QFont f(substituteFace(designata));
  f.setPixelSize(qMax(1, qRound(punti * kMmPerPunto * K)));
  f.setBold(grassetto);
  f.setItalic(corsivo || inclinazione != 0.0);
  f.setUnderline(sottolineato);
  // Widths and places from the face's outlines, the same on a 300-pixel preview and on paper.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// A finished file onto the disk. A regular file, or a new one, is replaced whole through a
// temporary file beside it: a write that fails (a full disk, a folder that cannot be written)
// leaves neither an empty nor a cut file, and an older file of that name stays as it was.
// Anything else of that name (a device) is written in place, never replaced.
bool scriviFile(const QString& percorso, const QByteArray& dati, QString* motivo) {
  // Unbuffered, so that a write the disk takes only in part shows in what `write` gives back
  // (a failing flush inside `commit` goes unseen). A part written with no error of its own
  // stopped on the system's error of the next attempt: that is the reason told.
  const auto scrivi = [&](QFileDevice& f) {
    errno = 0;
    if (f.write(dati) == dati.size()) return true;
    if (motivo)
      *motivo = f.error() != QFileDevice::NoError || errno == 0
                    ? f.errorString()
                    : QString::fromLocal8Bit(std::strerror(errno));
    return false;
  };
  const QFileInfo info(percorso);
  if (info.exists() && !info.isFile() && !info.isDir()) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      if (motivo) *motivo = f.errorString();
      return false;
    }
    return scrivi(f);
  }
  QSaveFile f(percorso);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (motivo) *motivo = f.errorString();
    return false;
  }
  if (!scrivi(f)) {
    f.cancelWriting();
    return false;
  }
  if (f.commit()) return true;
  if (motivo) *motivo = f.errorString();
  return false;
}

// The face of text drawn before any font was chosen.
const QFont& fontPredefinito() {
  static const QFont f = faccia(QStringLiteral("Arial"), 10, false, false, 0, false);
  return f;
}

}  // namespace

struct DocumentPage::Risorse {
  struct Font {
    QString nome;
    QFont font;
  };
  struct Penna {
    QString nome;
    double larghezza;  // mm
    QColor colore;
  };
  struct Pennello {
    QString nome;
    bool vuoto;
  };
  std::vector<Font> fonts;
  std::vector<Penna> penne;
  std::vector<Pennello> pennelli;

  template <class V>
  static int trova(const V& v, const QString& nome) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
  }
};

struct DocumentPage::Passo {
  enum Tipo { Riquadro, Testo, TestoInRiquadro, Figura } tipo;
  Passo(Tipo t, const QRectF& rr) : tipo(t), r(rr) {}
  QRectF r;  // hundredths of a millimetre
  QColor riempimento, linea;
  QString testo;
  int allineamento = 0;
  double margine = 0;
  bool bordo = false;
  int font = -1, penna = -1, pennello = -1;
  QImage figura;
};

// --- DocumentPage ---------------------------------------------------------------------------

DocumentPage::DocumentPage(std::shared_ptr<const Risorse> risorse, double larghezza, double altezza)
    : risorse_(std::move(risorse)), larghezza_(larghezza), altezza_(altezza) {}
DocumentPage::~DocumentPage() = default;
DocumentPage::DocumentPage(DocumentPage&&) noexcept = default;

int DocumentPage::steps() const { return int(passi_.size()); }

void DocumentPage::PreparePage(int) {
  passi_.clear();
  font_ = penna_ = pennello_ = -1;
}

void DocumentPage::UseObject(const QString& nome, bool) {
  if (int i = Risorse::trova(risorse_->fonts, nome); i >= 0) {
    font_ = i;
  } else if (int j = Risorse::trova(risorse_->penne, nome); j >= 0) {
    penna_ = j;
  } else if (int k = Risorse::trova(risorse_->pennelli, nome); k >= 0) {
    pennello_ = k;
  } else {
    throw PageDocumentError("no font, pen or brush named " + nome.toStdString());
  }
}

void DocumentPage::FillBox(const QColor& riempimento, const QColor& linea, double x, double y,
                           double larghezza, double altezza, int, int, bool) {
  Passo p(Passo::Riquadro, scala(x, y, larghezza, altezza));
  p.riempimento = riempimento;
  p.linea = linea;
  passi_.push_back(std::move(p));
}

void DocumentPage::PutTextBox(double x, double y, double larghezza, double altezza,
                              const QString& testo, bool bordo, int allineamento, double margine) {
  Passo p(Passo::TestoInRiquadro, scala(x, y, larghezza, altezza));
  p.testo = testo;
  p.testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  p.allineamento = allineamento;
  p.margine = margine * K;
  p.bordo = bordo;
  p.font = font_;
  p.penna = penna_;
  p.pennello = pennello_;
  passi_.push_back(std::move(p));
}

void DocumentPage::PutText(double x, double y, const QString& testo, int allineamento) {
  Passo p(Passo::Testo, QRectF(x * K, y * K, 0, 0));
  // One line: a line break in the text would otherwise move its top edge.
  p.testo = testo;
  p.testo.replace(QLatin1String("\r\n"), QLatin1String(" "));
  p.testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
  p.allineamento = allineamento;
  p.font = font_;
  passi_.push_back(std::move(p));
}

QString DocumentPage::Accorcia(const QString& testo, double larghezzaMm) const {
  // Measured at the size the page draws with (hundredths of a millimetre) with the outlines'
  // own widths, as every target lays the text out.
  const QFont f = font_ >= 0 ? risorse_->fonts[size_t(font_)].font : fontPredefinito();
  return QFontMetricsF(f).elidedText(testo, Qt::ElideRight, qMax(0.0, larghezzaMm) * K);
}

void DocumentPage::PutPicture(const QImage& figura, double x, double y, double larghezza,
                              double altezza, bool proporzioni) {
  if (figura.isNull() || figura.width() <= 0 || figura.height() <= 0) return;
  QRectF r = scala(x, y, larghezza, altezza);
  if (proporzioni) {
    const double s = std::min(r.width() / figura.width(), r.height() / figura.height());
    const QSizeF dim(figura.width() * s, figura.height() * s);
    r = QRectF(r.center() - QPointF(dim.width() / 2, dim.height() / 2), dim);
  }
  Passo p(Passo::Figura, r);
  p.figura = figura;
  passi_.push_back(std::move(p));
}

void DocumentPage::RenderTo(QPainter& painter, int x0, int y0, int x1, int y1) const {
  if (x1 < x0 || y1 < y0 || larghezza_ <= 0 || altezza_ <= 0) return;
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  painter.translate(x0, y0);
  painter.scale((x1 - x0 + 1) / (larghezza_ * K), (y1 - y0 + 1) / (altezza_ * K));

  const auto font = [&](int i) {
    return i >= 0 ? risorse_->fonts[size_t(i)].font : fontPredefinito();
  };
  const auto penna = [&](int i) {
    if (i < 0) return QPen(Qt::black, 0.1 * K);
    const Risorse::Penna& p = risorse_->penne[size_t(i)];
    return QPen(p.colore, p.larghezza * K, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  };
  const auto pennello = [&](int i) {
    return (i < 0 || risorse_->pennelli[size_t(i)].vuoto) ? QBrush(Qt::NoBrush) : QBrush(Qt::white);
  };

  for (const Passo& s : passi_) {
    switch (s.tipo) {
      case Passo::Riquadro:
        painter.setPen(QPen(s.linea, 0.1 * K));
        painter.setBrush(s.riempimento);
        painter.drawRect(s.r);
        break;
      case Passo::Testo:
        painter.setFont(font(s.font));
        painter.setPen(Qt::black);
        painter.drawText(s.r, Qt::AlignTop | allineamentoQt(s.allineamento) | Qt::TextDontClip,
                         s.testo);
        break;
      case Passo::TestoInRiquadro: {
        if (s.bordo) {
          painter.setPen(penna(s.penna));
          painter.setBrush(pennello(s.pennello));
          painter.drawRect(s.r);
        }
        if (s.testo.isEmpty()) break;
        painter.save();
        painter.setClipRect(s.r, Qt::IntersectClip);
        painter.setFont(font(s.font));
        painter.setPen(Qt::black);
        const QRectF dentro = s.r.adjusted(s.margine, s.margine, -s.margine, -s.margine);
        painter.drawText(
            dentro, Qt::AlignVCenter | allineamentoQt(s.allineamento) | Qt::TextDontClip, s.testo);
        painter.restore();
        break;
      }
      case Passo::Figura: painter.drawImage(s.r, s.figura); break;
    }
  }
  painter.restore();
}

QImage DocumentPage::RenderImage(int larghezzaPx, int altezzaPx) const {
  QImage img(qMax(1, larghezzaPx), qMax(1, altezzaPx), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  RenderTo(p, 0, 0, img.width() - 1, img.height() - 1);
  return img;
}

// --- PageDocument ---------------------------------------------------------------------------

PageDocument::PageDocument() : risorse_(std::make_shared<DocumentPage::Risorse>()) {}
PageDocument::~PageDocument() = default;

void PageDocument::SetPageFormat(double unita, double larghezza, double altezza) {
  // Every size of the program is in millimetres; another unit is turned into them.
  const double u = unita > 0 ? unita : 1.0;
  larghezza_ = larghezza * u;
  altezza_ = altezza * u;
}

void PageDocument::AddFont(const QString& nome, const QString& designata, double punti,
                           bool grassetto, bool corsivo, double inclinazione, bool sottolineato) {
  risorse_->fonts.push_back(
      {nome, faccia(designata, punti, grassetto, corsivo, inclinazione, sottolineato)});
}

void PageDocument::AddPen(const QString& nome, double larghezzaMm, const QColor& colore) {
  risorse_->penne.push_back({nome, larghezzaMm, colore});
}

void PageDocument::AddBrush(const QString& nome, bool vuoto) {
  risorse_->pennelli.push_back({nome, vuoto});
}

DocumentPage& PageDocument::AddPage(int) {
  pagine_.push_back(
      std::unique_ptr<DocumentPage>(new DocumentPage(risorse_, larghezza_, altezza_)));
  return *pagine_.back();
}

const DocumentPage& PageDocument::Page(int n) const {
  if (n < 1 || n > PageCount()) throw PageDocumentError("no page " + std::to_string(n));
  return *pagine_[size_t(n - 1)];
}

DocumentPage& PageDocument::Page(int n) {
  return const_cast<DocumentPage&>(static_cast<const PageDocument&>(*this).Page(n));
}

void PageDocument::ResetDocument() {
  pagine_.clear();
  risorse_ = std::make_shared<DocumentPage::Risorse>();
}

void PageDocument::DiscardPage(int n) {
  if (n >= 1 && n <= PageCount()) pagine_[size_t(n - 1)]->PreparePage();
}

void PageDocument::paintAll(QPainter& p, const std::function<bool()>& nuovaPagina) const {
  // The page keeps its size in millimetres whatever the device: its resolution decides the
  // pixels, and the origin is the paper's corner.
  const double pxX = p.device()->logicalDpiX() / 25.4, pxY = p.device()->logicalDpiY() / 25.4;
  for (size_t i = 0; i < pagine_.size(); ++i) {
    if (i > 0 && !nuovaPagina()) return;
    pagine_[i]->RenderTo(p, 0, 0, qRound(larghezza_ * pxX) - 1, qRound(altezza_ * pxY) - 1);
  }
}

bool PageDocument::PrintPages(const QString& nomeDocumento, int, QPrinter& stampante, int,
                              QString* motivo) const {
  stampante.setDocName(nomeDocumento);
  stampante.setFullPage(true);
  // Printing to a file: the file is written whole or not at all, and a failing write is told
  // (the printer's own PDF output takes a full disk in silence and leaves an empty file).
  if (stampante.outputFormat() == QPrinter::PdfFormat && !stampante.outputFileName().isEmpty())
    return scriviPdf(stampante.outputFileName(), nomeDocumento, stampante.pageLayout(),
                     stampante.resolution(), motivo);
  QPainter p;
  if (!p.begin(&stampante)) return false;
  paintAll(p, [&] { return stampante.newPage(); });
  return p.end();
}

bool PageDocument::SavePdf(const QString& percorso, const QString& nomeDocumento,
                           QString* motivo) const {
  const QPageLayout formato(QPageSize(QSizeF(larghezza_, altezza_), QPageSize::Millimeter,
                                      QString(), QPageSize::FuzzyMatch),
                            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  return scriviPdf(percorso, nomeDocumento, formato, 1200, motivo);
}

bool PageDocument::scriviPdf(const QString& percorso, const QString& nomeDocumento,
                             const QPageLayout& formato, int risoluzione, QString* motivo) const {
  // The whole document is made in memory first: the file is touched only with a finished PDF.
  QBuffer memoria;
  memoria.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&memoria);
    pdf.setTitle(nomeDocumento);
    pdf.setCreator(QStringLiteral("Velmorandix Tesk"));
    pdf.setResolution(risoluzione);
    pdf.setPageLayout(formato);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf)) {
      if (motivo) *motivo = QStringLiteral("PDF");
      return false;
    }
    paintAll(p, [&] { return pdf.newPage(); });
    if (!p.end()) {
      if (motivo) *motivo = QStringLiteral("PDF");
      return false;
    }
  }
  return scriviFile(percorso, memoria.data(), motivo);
}
