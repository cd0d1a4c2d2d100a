#include "platform/widgets/WindowHelpers.h"
#include "platform/widgets/FlexGrid.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The smallest grid the search needs: rows of cell texts, row 0 the header.
struct Griglia {
  std::vector<QStringList> righe;
  int rows() const { return int(righe.size()); }
  QString textMatrix(int r, int c) const { return righe[r].value(c); }
};

}  // namespace

TEST(WindowHelpers, CercaRigaGrigliaFindsTheFirstRowByEitherColumn) {
  Griglia g{{
      {"", "", "", "ROMA", "LAZIO"},               // header: never found
      {"", "", "", "Milan", "Inter"},
      {"", "", "", "Napoli", "Juve"},
      {"", "", "", "Genoa", "Torino"},
      {"", "", "", "Bari", "  roma "},             // column 4, row 4
      {"", "", "", "Lecce", "Parma"},
      {"", "", "", "Udinese", "Cagliari"},
      {"", "", "", " Roma", "Lazio"},              // column 3, row 7
  }};
  struct Case {
    const char* testo;
    const char* riga;
  };
  const Case cases[] = {
      {"Roma", "4"},      // the earlier row wins, whichever column matched
      {" ROMA  ", "4"},   // trimmed, any case
      {"lazio", "7"},     // the header's LAZIO is not a data row
      {"Milan", "1"},
      {"Cagliari", "6"},
      {"   ", "-1"},      // blanks only
      {"", "-1"},
      {"Empoli", "-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cerca_Riga_Griglia(g, 3, 4, c.testo), c.riga) << c.testo;
  EXPECT_EQ(Cerca_Riga_Griglia(Griglia{{{"a", "b"}}}, 0, 1, "a"), "-1");  // header only

  // The program's grid, as the live-score window searches it (columns 3 and 4).
  FlexGrid flex;
  flex.setCols(5);
  flex.setRows(int(g.righe.size()));
  for (int r = 0; r < flex.rows(); ++r)
    for (int c = 0; c < 5; ++c) flex.setTextMatrix(r, c, g.righe[r].value(c));
  for (const Case& c : cases) EXPECT_EQ(Cerca_Riga_Griglia(flex, 3, 4, c.testo), c.riga) << c.testo;
}

TEST(WindowHelpers, CentredPositionsKeepHalvesAndGoNegativeForLargeWindows) {
  const QRect screen(0, 0, 1024, 768);
  EXPECT_EQ(posizioneCentrata(QSize(500, 300), screen), QPoint(262, 234));
  EXPECT_EQ(posizioneCentrata(QSize(501, 301), screen), QPoint(261, 233));
  EXPECT_EQ(posizioneCentrata(QSize(1224, 868), screen), QPoint(-100, -50));
  EXPECT_EQ(posizioneCentrata(QSize(100, 100), QRect(1024, 0, 800, 600)), QPoint(1374, 250));
}

TEST(WindowHelpers, WindowsCentredOnTheScreenAndKeptOnTop) {
  const QRect screen = geometriaSchermo();
  QWidget w;
  w.resize(300, 200);
  Centra_Form(w);
  EXPECT_EQ(w.pos(), posizioneCentrata(QSize(300, 200), screen));
  Centra_Form_Alto(w);
  EXPECT_EQ(w.pos(), QPoint(posizioneCentrata(QSize(300, 200), screen).x(), screen.top()));

  w.move(40, 50);
  w.show();
  const QRect before = w.geometry();
  for (bool attiva : {true, true, false}) {
    Imposta_PrimoPiano(w, attiva);
    EXPECT_EQ(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), attiva);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), before);
  }
}
