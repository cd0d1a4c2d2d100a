/*
 * Builds a fixed-layout card for one match and fills it on request. The constructor lays out a
 * flag, the match and championship labels, and a dark green strip where ten column heads, seven
 * percentage labels (Pr) and ten odds labels (Qu) share one column grid. Scheda_Prono parses the
 * two keys and reads the team names and ten odds from the first matching `sistemi` row in the
 * memory database. It takes the percentages from a fresh prediction engine, then shrinks fonts so
 * every text fits its label.
 */
#include "systems/window/SchedaProno.h"

#include "controls/Bandiere.h"
#include "core/Connections.h"
#include "core/Helpers.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/Twips.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

// Builds a font of the family at a fractional point size; italic stays off unless asked.
QFont carattere(const QString& famiglia, double punti, bool grassetto, bool corsivo = false) {
  QFont f(famiglia);
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  f.setItalic(corsivo);
  return f;
}

// Creates a label owned by `parent`, already placed, styled and aligned; plain text format keeps
// team or nation names with markup-like characters from being rendered as rich text.
QLabel* etichetta(QWidget* parent, const QString& testo, const QRect& r, const QFont& f,
                  Qt::Alignment a) {
  auto* l = new QLabel(testo, parent);
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(r);
  l->setFont(f);
  l->setAlignment(a);
  return l;
}

// The labels' design size when every text fits there with `margine` pixels on each side, else
// the largest size down to `minimo` points at which they all do, the same for all: a figure is
// never cut or run into its edges, and a row of figures keeps one size.
void adatta(const std::vector<QLabel*>& etichette, double punti, double minimo, int margine) {
  // Starts from the first label's font, so every label ends with that family and style and only
  // the size is chosen here; the vector must not be empty, as front() is read.
  QFont f = etichette.front()->font();
  // Steps down by quarter points; when nothing fits, f keeps the last size tried, `minimo` itself
  // when the range divides evenly. E.g. from 11.25 down to 6 it tries 22 sizes: 11.25, 11.0 … 6.0.
  for (double p = punti; p >= minimo; p -= 0.25) {
    f.setPointSizeF(p);
    const QFontMetrics fm(f);
    if (std::all_of(etichette.begin(), etichette.end(), [&](QLabel* l) {
          // contentsRect excludes the frame, and the text must leave `margine` on both sides: with
          // margine 2, a label 40 pixels wide takes texts of up to 36 pixels.
          return fm.horizontalAdvance(l->text()) <= l->contentsRect().width() - 2 * margine;
        }))
      break;
  }
  // Applied even when no size fitted, so every label in the group ends with one size.
  for (QLabel* l : etichette) l->setFont(f);
}

}  // namespace

SchedaProno::SchedaProno(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SchedaProno1"));
  fillBackground(this, Qt::white);
  auto* linea = new QFrame(this);
  // The frame is used only for its dotted green top border, a separator above the flag.
  linea->setGeometry(twips::rect(0, 120, 6705, 15));
  linea->setStyleSheet(QStringLiteral("border-top: 1px dotted rgb(0,128,0);"));
  PictureFlag = new QLabel(this);
  PictureFlag->setObjectName(QStringLiteral("PictureFlag"));
  PictureFlag->setGeometry(twips::rect(45, 150, 360, 360));
  // The "-" placeholders stay until Scheda_Prono sets the texts.
  Labelmatch =
      etichetta(this, QStringLiteral("-"), twips::rect(465, 195, 6195, 330),
                carattere(QStringLiteral("Arial"), 11.25, true), Qt::AlignLeft | Qt::AlignVCenter);
  Labelmatch->setObjectName(QStringLiteral("Labelmatch"));
  LabelCamp = etichetta(this, QStringLiteral("-"), twips::rect(120, 495, 6495, 300),
                        carattere(QStringLiteral("Arial"), 9, true, true),
                        Qt::AlignLeft | Qt::AlignVCenter);
  LabelCamp->setObjectName(QStringLiteral("LabelCamp"));
  LabelCamp->setStyleSheet(QStringLiteral("color: rgb(0,64,0);"));

  // The strip of heads and values, on a dark green band. The row heads take the room their
  // texts need in the interface language ("Prediction" is wider than the design's column), the
  // ten columns share the rest evenly.
  auto* picture1 = new FilledPanel(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  fillBackground(picture1, QColor(0, 96, 0));
  picture1->setGeometry(twips::rect(0, 750, 6705, 1200));
  const QFont testa = carattere(QStringLiteral("Verdana"), 9, true);
  const QFont valore = carattere(QStringLiteral("Arial"), 11.25, true);
  auto* label1 = etichetta(picture1, QStringLiteral("Prediction"), QRect(), testa,
                           Qt::AlignLeft | Qt::AlignVCenter);
  label1->setObjectName(QStringLiteral("Label1"));
  auto* label2 =
      etichetta(picture1, QStringLiteral("Odds"), QRect(), testa, Qt::AlignLeft | Qt::AlignVCenter);
  label2->setObjectName(QStringLiteral("Label2"));
  // Each row head takes its interface text when one exists; otherwise the design text stays.
  for (auto [l, id] : {std::pair<QLabel*, int>{label1, 276}, {label2, 231}}) {
    l->setStyleSheet(QStringLiteral("color: white;"));
    if (const QString t = Get_Testo(id); !t.isEmpty()) l->setText(t);
  }
  const QFontMetrics fmTesta(testa);
  const int sinistra = twips::toPx(30);
  // The wider head, measured in the head font after translation, decides where the first column
  // starts.
  const int teste = std::max(fmTesta.horizontalAdvance(label1->text()),
                             fmTesta.horizontalAdvance(label2->text()));
  // Columns start at the design position unless the heads need more, with 4 pixels of gap after
  // the wider head.
  const int x0 = std::max(twips::toPx(840), sinistra + teste + 4);
  // Ten equal steps share the room left before the right margin; integer division drops the
  // remainder. E.g. 440 pixels of room give a step of 44, each label 43 wide with a one-pixel gap.
  const int passo = (picture1->width() - twips::toPx(45) - x0) / 10;
  const int larga = passo - 1;
  // Maps a column index and a design y and height onto the shared grid, so heads, percentages and
  // odds line up.
  const auto colonna = [&](int i, int y, int alta) {
    return QRect(x0 + passo * i, twips::toPx(y), larga, twips::toPx(alta));
  };
  // The heads span from the left margin to the first column.
  label1->setGeometry(sinistra, twips::toPx(435), x0 - sinistra, twips::toPx(270));
  label2->setGeometry(sinistra, twips::toPx(870), x0 - sinistra, twips::toPx(270));

  // Text ids of the ten heads; the base texts below stand in when a text is missing.
  const int testi[10] = {14, 121, 122, 119, 120, 126, 277, 275, 274, 256};
  const char* const base[10] = {"1", "X", "2", "UN", "OV", "Gol", "NOG", "1X", "X2", "12"};
  for (int i = 0; i < 10; ++i) {
    QString t = Get_Testo(testi[i]);
    if (t.isEmpty()) t = QString::fromLatin1(base[i]);
    // The double chances head the odds row alone, below the percentage heads.
    auto* l = etichetta(picture1, t, colonna(i, i < 7 ? 90 : 510, 255), testa, Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white;"));
  }
  const QString stileValore = QStringLiteral("background: white; color: black;");
  // Only the first seven columns carry percentages; the odds row fills all ten.
  for (int i = 0; i < 7; ++i) {
    Pr[size_t(i)] =
        etichetta(picture1, QStringLiteral("-"), colonna(i, 435, 270), valore, Qt::AlignCenter);
    Pr[size_t(i)]->setObjectName(QStringLiteral("Pr%1").arg(i + 1));
    Pr[size_t(i)]->setStyleSheet(stileValore);
  }
  for (int i = 0; i < 10; ++i) {
    Qu[size_t(i)] =
        etichetta(picture1, QStringLiteral("-"), colonna(i, 870, 270), valore, Qt::AlignCenter);
    Qu[size_t(i)]->setObjectName(QStringLiteral("Qu%1").arg(i + 1));
    Qu[size_t(i)]->setStyleSheet(stileValore);
  }
}

void SchedaProno::Scheda_Prono(const QString& idsp1, const QString& idsp2) {
  // Keys are "championship-team": only the first key's two parts and the second key's team part
  // are read. A missing part is an empty string, which fails conversion and returns before any
  // label changes.
  const QStringList a = idsp1.split(QLatin1Char('-'));
  const QStringList b = idsp2.split(QLatin1Char('-'));
  bool okC = false, okH = false, okA = false;
  const qlonglong C = a.value(0).toLongLong(&okC);
  const qlonglong H = a.value(1).toLongLong(&okH);
  const qlonglong A = b.value(1).toLongLong(&okA);
  if (!okC || !okH || !okA) return;

  // The first stored row of the match, if any: columns 0 and 1 are the team names, 2 to 11 the ten
  // odds in the order of the heads.
  Recordset rs = Db_Memory().OpenRecordset(
      QStringLiteral("SELECT casa, ospite, q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, "
                     "qdsx2, qds12 FROM sistemi"
                     " WHERE idcampionato=? AND idcasa=? AND idospite=? ORDER BY rowid LIMIT 1"),
      {C, H, A});
  // The lookup key is rebuilt from the parsed numbers, so e.g. "007-12" is looked up as "7-12".
  const QString K = QString::number(C) + QLatin1Char('-') + QString::number(H);
  const QString N = Get_Nazione(K);
  const QString S = Get_Serie(K);
  PictureFlag->setPixmap(flagPicture(Get_Sigla_Bandiera(N, QString()), 24));
  // The nation in the interface language, as the championship list names it; the flag is looked
  // up by the stored name.
  LabelCamp->setText(Nome_Nazione_Interfaccia(N) + QLatin1Char(' ') + S);
  // No margin: the line may use its full width, shrinking down to 7 points at most.
  adatta({LabelCamp}, 9, 7, 0);
  if (!rs.EOF_())
    Labelmatch->setText(Valore_Stringa(rs.Field(0)) + QStringLiteral(" - ") +
                        Valore_Stringa(rs.Field(1)));
  adatta({Labelmatch}, 11.25, 7, 0);

  // A new engine for each call, so nothing carries over from the previous card.
  cls_PronosticiEngine engine;
  engine.ElaboraPronostico(idsp1, idsp2);
  // The goal percentage is 100 minus the no-goal figure: a no-goal of "37" shows 63.
  const QString valori[7] = {engine.P_Uno(),  engine.P_Ics(),
                             engine.P_Due(),  engine.p_Under(),
                             engine.p_Over(), QString::number(100 - engine.P_Nogol().toInt()),
                             engine.P_Nogol()};
  std::vector<QLabel*> cifre;
  for (int i = 0; i < 7; ++i) {
    Pr[size_t(i)]->setText(valori[i] + QLatin1Char('%'));
    cifre.push_back(Pr[size_t(i)]);
  }
  for (int i = 0; i < 10; ++i) {
    // As stored: the program's decimal separator, no fixed number of decimals; "-" for none.
    const QVariant q = rs.EOF_() ? QVariant() : rs.Field(2 + i);
    Qu[size_t(i)]->setText(q.isNull() ? QStringLiteral("-") : Valore_Stringa(q));
    cifre.push_back(Qu[size_t(i)]);
  }
  // Percentages and odds are fitted as one group, so all seventeen figures share one size, with 2
  // pixels kept on each side.
  adatta(cifre, 11.25, 6, 2);
}
