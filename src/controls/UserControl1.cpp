/*
 * Builds the fixed behaviour table as one widget: a white control holding a label whose pixmap is
 * the drawn table, with every caption, share and blue bar placed as a child of that label at twip
 * positions. Each caption asks Get_Testo for its id and keeps the designed text when that comes
 * back empty, so the table shows whatever the texts hold when the constructor runs. The pointers
 * stored in labels_, fa_, dovrebbe_ and bars_ are what the header's accessors hand out afterwards.
 */
#include "controls/UserControl1.h"

#include "core/Texts.h"
#include "platform/widgets/Twips.h"

#include <QPainter>

namespace {

// The background: a dark table with a heading band and three group bands.
QPixmap background() {
  // The pixmap has the size the box label is given below, so bands and lines drawn in pixmap
  // coordinates line up with captions placed in the box.
  QPixmap pm(twips::toPx(4950), twips::toPx(4830));
  pm.fill(QColor(38, 50, 72));
  QPainter p(&pm);
  p.fillRect(QRect(0, 0, pm.width(), twips::toPx(390)), QColor(220, 225, 235));
  // These band tops are the same y values as the three group captions below, so each white italic
  // heading sits on its own 345-twip band.
  const int groups[] = {420, 1920, 3420};
  const QColor bands[] = {QColor(0, 110, 60), QColor(170, 90, 0), QColor(150, 30, 30)};
  for (int i = 0; i < 3; ++i)
    p.fillRect(QRect(0, twips::toPx(groups[i]), pm.width(), twips::toPx(345)), bands[i]);
  p.setPen(QColor(90, 105, 130));
  // Row separators inside each group, starting 600 twips in and stopping 150 twips short of the
  // right edge.
  for (int y : {1185, 1545, 2685, 3045, 4170, 4530})
    p.drawLine(twips::toPx(600), twips::toPx(y), pm.width() - twips::toPx(150), twips::toPx(y));
  return pm;
}

QLabel* caption(QWidget* parent, const QString& designed, int textId, int x, int y,
                const QString& family, double size, bool bold, bool italic, QColor colour) {
  // The fetched text wins; an empty fetch keeps the designed one. Plain text shows any fetched
  // markup as typed, and adjustSize runs before the move so the label takes its text's size.
  const QString fetched = Get_Testo(textId);
  auto* l = new QLabel(fetched.isEmpty() ? designed : fetched, parent);
  l->setTextFormat(Qt::PlainText);
  QFont f(family);
  f.setPointSizeF(size);
  f.setBold(bold);
  f.setItalic(italic);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, colour);
  l->setPalette(pal);
  l->adjustSize();
  l->move(twips::toPx(x), twips::toPx(y));
  return l;
}

}  // namespace

UserControl1::UserControl1(QWidget* parent) : QWidget(parent) {
  // The box starts at 1125, 705 twips, so a white margin surrounds it inside the 6855 by 5685
  // control.
  setFixedSize(twips::toPx(6855), twips::toPx(5685));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* box = new QLabel(this);
  box->setPixmap(background());
  box->setGeometry(twips::toPx(1125), twips::toPx(705), twips::toPx(4950), twips::toPx(4830));

  const QColor dark(20, 30, 50), white(255, 255, 255);
  // labels_[0..2] hold the group headings, [3] and [4] the column headings and [5..7] the shares;
  // Label(n) reads labels_[n-1], so Label(4) is "COSA FA".
  labels_[3] = caption(box, "COSA FA", 293, 630, 60, "Arial", 9, true, false, dark);
  labels_[4] = caption(box, "QUANDO DOVREBBE", 292, 1920, 60, "Arial", 9, true, false, dark);
  labels_[0] = caption(box, "Comportamenti Regolari", 300, 105, 420, "Arial", 11.25, true, true,
                       white);
  labels_[1] = caption(box, "Comportamenti Attivi", 301, 105, 1920, "Arial", 11.25, true, true,
                       white);
  labels_[2] = caption(box, "Comportamenti Passivi", 302, 105, 3420, "Arial", 11.25, true, true,
                       white);
  // The two headings are centred over their columns.
  for (QLabel* l : {labels_[3], labels_[4]}) l->setAlignment(Qt::AlignCenter);

  const char* shares[] = {"6%", "12%", "9%"};
  const int shareIds[] = {291, 290, 289};
  const int shareTops[] = {795, 1170, 1545};
  const int barTops[] = {795, 1155, 1530};
  // Each regular row gets a share right-aligned at x 4410 and a 540-twip bar at x 3780; each bar's
  // top sits 0 or 15 twips above its share's.
  for (int i = 0; i < 3; ++i) {
    QLabel* l = caption(box, shares[i], shareIds[i], 4410, shareTops[i], "Arial", 12, true, false,
                        white);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels_[5 + i] = l;
    auto* bar = new QWidget(box);
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, QColor(0, 90, 220));
    bar->setPalette(bp);
    bar->setGeometry(twips::rect(3780, barTops[i], 540, 285));
    bars_[i] = bar;
  }

  // Nine rows, three per group: tops 840 to 1560 fall under the band at 420, 2340 to 3060 under
  // 1920, 3825 to 4545 under 3420; a repeated text always carries the same id.
  struct Riga { const char* fa; int faId; const char* dov; int dovId; int top; };
  const Riga righe[] = {
      {"Vince", 294, "Vincere", 295, 840},     {"Pareggia", 296, "Pareggiare", 298, 1200},
      {"Perde", 297, "Perdere", 299, 1560},    {"Vince", 294, "Perdere", 299, 2340},
      {"Vince", 294, "Pareggiare", 298, 2700}, {"Pareggia", 296, "Perdere", 299, 3060},
      {"Perde", 297, "Vincere", 295, 3825},    {"Pareggia", 296, "Vincere", 295, 4185},
      {"Perde", 297, "Pareggiare", 298, 4545},
  };
  for (int i = 0; i < 9; ++i) {
    fa_[i] = caption(box, righe[i].fa, righe[i].faId, 660, righe[i].top, "Verdana", 9, false,
                     false, white);
    dovrebbe_[i] = caption(box, righe[i].dov, righe[i].dovId, 2145, righe[i].top, "Verdana", 9,
                           false, false, white);
  }
}
