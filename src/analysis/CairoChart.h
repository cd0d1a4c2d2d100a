// `CairoChart`: the small line and bar charts of the analysis panels. Two (or more) series of
// numbers are drawn on a cairo image surface of the control's size, with a frame, a labelled
// value scale, a vertical line at each point and the values written as labels; the finished
// surface is shown through a QImage that shares its memory.
//
// No two texts of a chart (scale numbers, point numbers, value labels) share a pixel: a value
// label that would cover a text already written moves right while it still reaches its point
// (a bar label while it stays on the picture), and any other text that would is left out. Frame,
// grid, scale and points take the whole height; under the frame the line chart writes its point
// numbers and, on the bottom edge below them, its lower values.
//
// The host hands over everything in one call, `Inizializza_Grafico`. The control keeps a copy
// of the arguments and of the finished picture: a repaint at the same size shows the kept
// picture, a repaint at a new size draws the kept chart again at that size. Values above the
// maximum are drawn at the top of the scale from a working copy, so neither the host's matrix
// nor the kept one ever changes, and a repaint shows the same labels as the call did.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

struct _cairo;
struct _cairo_surface;

// Values by series (first index) and point (second index), both from 0.
using MatriceGrafico = std::vector<std::vector<double>>;

class CairoChart : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Margine = 20;  // distance of the frame from the top, left and bottom edges
  static inline const QColor DesignBackground = QColor(255, 128, 0);

  explicit CairoChart(QWidget* parent = nullptr);
  ~CairoChart() override;

  // Draws "LINEA" (line chart) or "BARRE" (bar chart); any other kind leaves the control white.
  // `ValMaxY` is the top of the scale when above 0 (else 120), `NumRigheY` the number of grid
  // lines when above 0 (else 5). `ShowValue` is kept with the chart and changes nothing drawn.
  void Inizializza_Grafico(const MatriceGrafico& MatriceValori, const QString& TipoGrafico, double ValMaxY,
                           int NumRigheY = 0, bool ShowValue = false);

  // Writes the value labels of the line chart onto the current drawing from the kept matrix;
  // the line chart calls it before the picture is shown.
  void Scrivi_ToolTip_Valori();

  // A text the last drawing wrote, with the rectangle its ink covers.
  struct Scritta {
    enum Genere { Scala, Punto, Valore };
    Genere genere;
    QString testo;
    QRectF riquadro;
  };

  // What the last drawing left (read by hosts and tests).
  int G_NumLine = 5;           // N
  double G_ValoreMaxY = 120;   // M
  double Steppa = 0;           // S, distance between two points
  double HTot = 0;             // H
  double Wtot = 0;             // width of the plot area, W - 70
  int PUNTI = 0;               // P, points per series
  int Conta = 0;               // the point being drawn

  // The picture the control shows: a copy of the last finished surface, or a null image when
  // nothing was copied (the control then shows its background colour).
  QImage immagine() const { return shown_.copy(); }
  QColor sfondo() const { return background_; }
  // Times the chart was drawn (the call, and a repaint at a new size): a repaint at the same
  // size shows the kept picture and draws nothing.
  int disegni() const { return drawings_; }
  // The arguments kept for repaints, as the last call gave them.
  const MatriceGrafico& matriceTenuta() const { return kept_.matrix; }
  const QString& tipoTenuto() const { return kept_.kind; }
  double massimoTenuto() const { return kept_.max; }
  int righeTenute() const { return kept_.lines; }
  // The texts of the last drawing, in the order they were written.
  const std::vector<Scritta>& scritte() const { return scritte_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  struct Kept {
    MatriceGrafico matrix{{0.0}};  // before the first call: one series of one point
    QString kind;
    double max = 120;
    int lines = 5;
    bool showValue = false;
  };

  void Disegna_Linea(MatriceGrafico& valori, bool ShowValue);
  void Disegna_Barre(MatriceGrafico& valori, bool ShowValue);
  void disegnaCornice(bool barre);
  void disponiRigaBassa();
  void copiaSuFinestra();
  void disegna(const MatriceGrafico& matrice, const QString& tipo, double valMaxY, int numRigheY,
               bool showValue);
  void rilasciaSuperficie();

  void linea(double x1, double y1, double x2, double y2, double alpha);
  struct Posa {
    double x, base;             // the pen's start on the baseline
    double larghezza, altezza;  // the box of its type: advance, ascent plus descent
    QRectF inchiostro;          // what its ink covers
  };
  Posa posa(const QString& t, double x, double y) const;
  bool libero(const QRectF& r) const;
  void scrivi(Scritta::Genere g, const QString& t, const Posa& p, double alpha);
  void testo(Scritta::Genere g, const QString& t, double x, double y, double alpha);
  void testoAccanto(const QString& t, double x, double y);
  void etichetta(const QString& t, Posa p, double sinistraMax);
  void font(double points, bool bold, const QColor& color);

  _cairo_surface* Srf = nullptr;
  _cairo* cc = nullptr;
  double W_ = 0;
  double yNumeri_ = 0;    // the top of the line chart's point numbers
  double baseBassa_ = 0;  // the baseline of its lower value labels
  std::vector<Scritta> scritte_;
  QColor fontColor_ = Qt::black;
  Kept kept_;
  QImage shown_;
  QSize drawnSize_;  // the size of the last drawing, copied or not
  QColor background_ = DesignBackground;
  int drawings_ = 0;
  bool drawing_ = false;
};
