#include "analysis/CairoChart.h"

#include "core/Locale.h"

#include <QPaintEvent>
#include <QPainter>

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Designed faces in points on a 96-dpi screen; Arial is drawn with its metric twin.
constexpr const char* kFace = "Liberation Sans";
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double AltezzaEtichetta = 15;  // the height of a value label's row

const QColor kSeries0(0, 128, 192);
const QColor kSeries1(255, 0, 0);

// Nearest whole number, halves to the even neighbour.
double arrotonda(double v) { return std::nearbyint(v); }

QColor coloreSerie(size_t j) { return j == 0 ? kSeries0 : kSeries1; }

double valore(const MatriceGrafico& m, size_t j, size_t k) {
  return j < m.size() && k < m[j].size() ? m[j][k] : 0.0;
}

}  // namespace

CairoChart::CairoChart(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CairoChart::~CairoChart() { rilasciaSuperficie(); }

void CairoChart::rilasciaSuperficie() {
  shown_ = QImage();  // it shares the surface's memory
  if (cc) cairo_destroy(cc);
  if (Srf) cairo_surface_destroy(Srf);
  cc = nullptr;
  Srf = nullptr;
}

void CairoChart::Inizializza_Grafico(const MatriceGrafico& MatriceValori, const QString& TipoGrafico,
                                     double ValMaxY, int NumRigheY, bool ShowValue) {
  disegna(MatriceValori, TipoGrafico, ValMaxY, NumRigheY, ShowValue);
  update();
}

void CairoChart::disegna(const MatriceGrafico& matrice, const QString& tipo, double valMaxY, int numRigheY,
                         bool showValue) {
  drawing_ = true;
  ++drawings_;
  background_ = Qt::white;

  // The kept copy is rectangular: every series as long as the longest, missing values 0.
  MatriceGrafico copia = matrice;
  size_t punti = 0;
  for (const auto& serie : copia) punti = std::max(punti, serie.size());
  for (auto& serie : copia) serie.resize(punti, 0.0);
  kept_.matrix = std::move(copia);
  kept_.kind = tipo;

  W_ = width();
  HTot = height();
  yNumeri_ = HTot - Margine;
  scritte_.clear();
  G_NumLine = numRigheY > 0 ? numRigheY : 5;
  G_ValoreMaxY = valMaxY > 0 ? valMaxY : 120;
  kept_.max = G_ValoreMaxY;
  kept_.lines = G_NumLine;
  kept_.showValue = showValue;
  drawnSize_ = size();

  rilasciaSuperficie();
  const int w = std::max(0, int(arrotonda(W_)));
  const int h = std::max(0, int(arrotonda(HTot)));
  Srf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cc = cairo_create(Srf);
  cairo_set_source_rgba(cc, 1, 1, 1, 1);
  cairo_paint(cc);

  PUNTI = int(punti);
  Wtot = W_ - Margine - Margine - 30;
  if (PUNTI > 1) Steppa = Wtot / (PUNTI - 1);  // one point: the step of the last drawing stays

  // The drawing works on its own copy: values above the maximum are drawn at the top.
  // A failure ends the drawing before its copy reaches the window, and is not reported.
  try {
    MatriceGrafico lavoro = kept_.matrix;
    if (w > 0 && h > 0 && PUNTI > 0) {
      if (tipo == QLatin1String("LINEA")) Disegna_Linea(lavoro, showValue);
      else if (tipo == QLatin1String("BARRE")) Disegna_Barre(lavoro, showValue);
    }
  } catch (const std::exception&) {
  }
  drawing_ = false;
}

// --- drawing primitives -----------------------------------------------------------------------

// A straight line of width 1 in black at once. Lines along an axis cover the pixel row or column
// their coordinate falls in, so the frame and the grid stay sharp.
void CairoChart::linea(double x1, double y1, double x2, double y2, double alpha) {
  if (x1 == x2) x1 = x2 = std::floor(x1) + 0.5;
  if (y1 == y2) y1 = y2 = std::floor(y1) + 0.5;
  cairo_new_path(cc);
  cairo_set_line_width(cc, 1);
  cairo_set_source_rgba(cc, 0, 0, 0, alpha);
  cairo_move_to(cc, x1, y1);
  cairo_line_to(cc, x2, y2);
  cairo_stroke(cc);
}

void CairoChart::font(double points, bool bold, const QColor& color) {
  cairo_select_font_face(cc, kFace, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cc, points * kPixelsPerPoint);
  fontColor_ = color;
}

// Where a text on one line stands when the box of its type (advance by ascent plus descent) has
// its top-left corner at (x, y): the pen's start and the rectangle its ink covers.
CairoChart::Posa CairoChart::posa(const QString& t, double x, double y) const {
  const QByteArray utf8 = t.toUtf8();
  cairo_font_extents_t fe;
  cairo_font_extents(cc, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cc, utf8.constData(), &te);
  const double base = y + fe.ascent;
  return {x, base, te.x_advance, fe.ascent + fe.descent,
          QRectF(x + te.x_bearing, base + te.y_bearing, te.width, te.height)};
}

// Two texts keep at least a pixel of paper between their inks.
bool CairoChart::libero(const QRectF& r) const {
  const QRectF largo = r.adjusted(-1, -1, 1, 1);
  return std::none_of(scritte_.begin(), scritte_.end(),
                      [&](const Scritta& s) { return s.riquadro.intersects(largo); });
}

void CairoChart::scrivi(Scritta::Genere g, const QString& t, const Posa& p, double alpha) {
  const QByteArray utf8 = t.toUtf8();
  cairo_set_source_rgba(cc, fontColor_.redF(), fontColor_.greenF(), fontColor_.blueF(), alpha);
  cairo_move_to(cc, p.x, p.base);
  cairo_show_text(cc, utf8.constData());
  cairo_new_path(cc);
  scritte_.push_back({g, t, p.inchiostro});
}

// A text whose top-left corner is (x, y); left out where it would cover a text already written.
void CairoChart::testo(Scritta::Genere g, const QString& t, double x, double y, double alpha) {
  const Posa p = posa(t, x, y);
  if (libero(p.inchiostro)) scrivi(g, t, p, alpha);
}

// A bar label at (x, y); where an earlier label stands it moves right.
void CairoChart::testoAccanto(const QString& t, double x, double y) {
  etichetta(t, posa(t, x, y), W_);
}

// A value label where `p` puts it, or moved right just past the texts it would cover; a moved
// label must start left of `sinistraMax` and end on the picture, else it is left out.
void CairoChart::etichetta(const QString& t, Posa p, double sinistraMax) {
  for (bool primo = true;; primo = false) {
    if (!primo && (p.inchiostro.left() > sinistraMax || p.inchiostro.right() > W_)) return;
    const QRectF largo = p.inchiostro.adjusted(-1, -1, 1, 1);
    const auto sotto = std::find_if(scritte_.begin(), scritte_.end(),
                                    [&](const Scritta& s) { return s.riquadro.intersects(largo); });
    if (sotto == scritte_.end()) {
      scrivi(Scritta::Valore, t, p, 1);
      return;
    }
    const double dx = sotto->riquadro.right() + 2 - p.inchiostro.left();
    p.x += dx;
    p.inchiostro.translate(dx, 0);
  }
}

void CairoChart::copiaSuFinestra() {
  if (cairo_status(cc) != CAIRO_STATUS_SUCCESS) return;  // a failed drawing reaches nothing
  cairo_surface_flush(Srf);
  shown_ = QImage(cairo_image_surface_get_data(Srf), cairo_image_surface_get_width(Srf),
                  cairo_image_surface_get_height(Srf), cairo_image_surface_get_stride(Srf),
                  QImage::Format_ARGB32_Premultiplied);
  if (!drawing_) update();
}

// --- the two charts -------------------------------------------------------------------------

// Frame, grid lines with the value scale, and a vertical line at each point. The grid's rows are
// spaced on the height less one margin, so the last one falls on the bottom edge, under the
// frame: it is not drawn.
void CairoChart::disegnaCornice(bool barre) {
  const double m = Margine;
  const double H = HTot;
  const double e = H - 2 * m;
  const int N = G_NumLine;
  const double M = G_ValoreMaxY;
  const double xr = barre ? m + PUNTI * Steppa : m + (PUNTI - 1) * Steppa;

  linea(m, m, m + Wtot, m, 1);
  linea(m, m + e, m + Wtot, m + e, 1);
  linea(m, m, m, H - m, 1);
  linea(xr, m, xr, m + e, 1);

  font(8, false, Qt::black);
  // The scale step divides by N - 1: with a single line its only label is 0.
  const double passo = N > 1 ? std::floor(M / (N - 1)) : 0;
  for (int i = 1; i <= N; ++i) {
    const double l = arrotonda((H - m) / N * i);
    if (m + l <= H - m) linea(m, m + l, m + Wtot, m + l, 0.2);
    testo(Scritta::Scala, LocaleService::formatNumber(passo * (N - i)), 0, l - (barre ? 6 : 4),
          0.7);
  }
  for (Conta = 0; Conta < PUNTI; ++Conta) {
    const double x = m + Conta * Steppa;
    linea(x, m, x, H - m, 0.3);
    if (!barre)
      testo(Scritta::Punto, LocaleService::formatNumber(Conta + 1), x - m / 6, yNumeri_, 1);
  }
}

void CairoChart::Disegna_Linea(MatriceGrafico& valori, bool /*ShowValue*/) {
  if (valori.size() <= 1) return;  // a single series draws nothing
  disponiRigaBassa();
  disegnaCornice(false);
  const double m = Margine;
  const double e = HTot - 2 * m;
  const double M = G_ValoreMaxY;
  const auto y = [&](double v) { return m + arrotonda(e - e * v / M); };

  for (size_t j = 0; j < valori.size(); ++j) {
    const QColor c = coloreSerie(j);
    cairo_new_path(cc);
    cairo_set_source_rgba(cc, c.redF(), c.greenF(), c.blueF(), 1);
    cairo_set_line_width(cc, 1.6);
    for (Conta = 0; Conta < PUNTI; ++Conta) {
      double& v = valori[j][size_t(Conta)];
      if (!(v > 0)) continue;
      if (v > M) v = M;
      cairo_line_to(cc, m + Conta * Steppa, y(v));
    }
    cairo_stroke(cc);
    for (Conta = 0; Conta < PUNTI; ++Conta) {
      const double v = valori[j][size_t(Conta)];
      if (!(v > 0)) continue;
      cairo_new_path(cc);
      cairo_set_source_rgba(cc, c.redF(), c.greenF(), c.blueF(), 1);
      cairo_arc(cc, m + Conta * Steppa, y(v), 3, 0, 2 * kPi);
      cairo_fill(cc);
    }
  }
  Scrivi_ToolTip_Valori();
  copiaSuFinestra();
}

// The value labels of the line chart, from the kept matrix: at each point the higher of the two
// values along the top edge and the lower one along the bottom edge, under the point numbers,
// each in its series' colour and centred on the point.
void CairoChart::Scrivi_ToolTip_Valori() {
  if (!cc) return;
  const MatriceGrafico& K = kept_.matrix;
  const bool piccoli = PUNTI < 24;
  QColor colore = Qt::black;
  bool basso = false;  // the first label, before any comparison, stands along the top
  double riga = 0;
  for (size_t j = 0; j < K.size(); ++j) {
    for (Conta = 0; Conta < PUNTI; ++Conta) {
      const size_t k = size_t(Conta);
      const double a = valore(K, 0, k);
      const double b = valore(K, 1, k);
      if (j == 0 || j == 1) {
        const double mio = j == 0 ? a : b;
        const double altro = j == 0 ? b : a;
        if (mio != altro) {
          colore = coloreSerie(j);
          basso = mio < altro;
          riga = basso ? 0 : 1;
        }
      }
      font(piccoli ? 8 : 7, true, colore);
      const QString t = LocaleService::formatNumber(K[j][k]);
      const Posa misura = posa(t, 0, 0);
      const double x = Conta * Steppa + 6 + ((piccoli ? 29 : 26) - misura.larghezza) / 2;
      const double y =
          basso ? baseBassa_ - misura.base : riga + (AltezzaEtichetta - misura.altezza) / 2;
      etichetta(t, posa(t, x, y), Margine + Conta * Steppa);
    }
  }
}

// Under the frame the margin holds the point numbers and, below them, the lower value labels.
// The labels stand on the bottom edge (the tail of a comma or a minus sign on the last row);
// the point numbers keep their place right under the frame, or rise just as far as they must
// to leave a row of paper between their digits and the labels'.
void CairoChart::disponiRigaBassa() {
  const QByteArray cifre("0123456789");
  const QByteArray coda = LocaleService::formatNumber(-0.5).toUtf8();
  cairo_text_extents_t te;
  font(PUNTI < 24 ? 8 : 7, true, Qt::black);
  cairo_text_extents(cc, coda.constData(), &te);
  baseBassa_ = HTot - (te.y_bearing + te.height);
  cairo_text_extents(cc, cifre.constData(), &te);
  const double cimaEtichette = baseBassa_ + te.y_bearing;
  font(8, false, Qt::black);
  cairo_font_extents_t fe;
  cairo_font_extents(cc, &fe);
  cairo_text_extents(cc, cifre.constData(), &te);
  const double fondoNumeri = fe.ascent + te.y_bearing + te.height;  // below the top of the text
  yNumeri_ = std::min(HTot - Margine, cimaEtichette - 1 - fondoNumeri);
}

void CairoChart::Disegna_Barre(MatriceGrafico& valori, bool /*ShowValue*/) {
  if (valori.size() <= 1) return;
  Steppa = Wtot / PUNTI;
  disegnaCornice(true);
  const double m = Margine;
  const double e = HTot - 2 * m;
  const double M = G_ValoreMaxY;
  const double S = Steppa;
  const double u = double(valori.size() - 1);

  for (size_t j = 0; j < valori.size(); ++j) {
    const QColor c = coloreSerie(j);
    cairo_new_path(cc);
    cairo_set_source_rgba(cc, c.redF(), c.greenF(), c.blueF(), 0.8);
    const double b = S / u * 70 / 100;
    const double o = j == 0 ? b * 20 / 100 : (S - b) - b * 20 / 100;
    for (Conta = 0; Conta < PUNTI; ++Conta) {
      double& v = valori[j][size_t(Conta)];
      if (!(v > 0)) continue;
      if (v > M) v = M;
      const double h = arrotonda(e * v / M);
      cairo_rectangle(cc, m + Conta * S + o, m + e - h + 1, b, h);
    }
    cairo_fill(cc);

    font(8, false, QColor(10, 10, 10));
    const double w = S / (u + 1) * 80 / 100;
    for (Conta = 0; Conta < PUNTI; ++Conta) {
      const double v = valori[j][size_t(Conta)];
      if (!(v > 0)) continue;
      testoAccanto(LocaleService::formatNumber(v), m + Conta * S + w / 2, m + e + 1);
    }
  }
  copiaSuFinestra();
}

// --- window ------------------------------------------------------------------------------------

void CairoChart::paintEvent(QPaintEvent*) {
  // A new size draws the kept chart again; the same size shows the kept picture.
  if (!drawing_ && kept_.matrix.size() > 1 && size() != drawnSize_) {
    const Kept k = kept_;
    disegna(k.matrix, k.kind, k.max, k.lines, k.showValue);
  }
  QPainter p(this);
  p.fillRect(rect(), background_);
  if (!shown_.isNull()) p.drawImage(0, 0, shown_);
}
