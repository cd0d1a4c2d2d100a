#include "controls/Pannelli.h"

#include "platform/widgets/Twips.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <vector>

namespace {

// A stand-in for the main window: 10350 twips high, the frame behind the board at Top 990,
// Height 4680, and the five lower panels, all closed below the window.
struct Host {
  QWidget window;
  QWidget* frame;
  std::vector<std::pair<QString, int>> steps;  // every timed step: panel, Top

  Host() {
    window.resize(twips::toPx(15360), twips::toPx(10350));
    frame = new QWidget(&window);
    frame->setObjectName("PicDietroGrid");
    frame->setGeometry(twips::rect(30, 990, 15285, 4680));
    for (const char* name : {"SSActiveTabs1", "Apri1", "Nazioni1", "PictureQuote", "FiltroDati1"}) {
      auto* p = new QWidget(&window);
      p->setObjectName(name);
      p->resize(twips::toPx(15000), twips::toPx(3000));
      setPanelTag(p, "SOTTOCHIUSO");
      setPanelTop(p, 10450);
      p->hide();
    }
    pannelli_hook::setPause([](int) {});
    pannelli_hook::setStepObserver(
        [this](QWidget* p, int top) { steps.emplace_back(p->objectName(), top); });
  }
  ~Host() { pannelli_hook::reset(); }
  QWidget* panel(const char* name) { return window.findChild<QWidget*>(name); }
  std::vector<int> stepsOf(const QString& name) const {
    std::vector<int> v;
    for (const auto& [n, top] : steps)
      if (n == name) v.push_back(top);
    return v;
  }
};

std::vector<int> range(int from, int to, int step) {
  std::vector<int> v;
  for (int p = from; step > 0 ? p <= to : p >= to; p += step) v.push_back(p);
  return v;
}

}  // namespace

TEST(Apri_Chiudi_Pannello, OpensALowerPanelInTenthsOfTheDistance) {
  Host h;
  Apri_Chiudi_Pannello(h.panel("Apri1"), "SOTTO");
  // 10450 down to the frame's bottom edge + 30 = 5700: step -475, 11 timed steps.
  EXPECT_EQ(h.stepsOf("Apri1"), range(10450, 5700, -475));
  EXPECT_EQ(h.stepsOf("Apri1").size(), 11u);
  EXPECT_EQ(panelTop(h.panel("Apri1")), 5700);
  EXPECT_EQ(panelLeft(h.panel("Apri1")), 30);
  EXPECT_EQ(panelTag(h.panel("Apri1")), "SOTTOAPERTO");
  EXPECT_FALSE(h.panel("Apri1")->isHidden());
  EXPECT_EQ(h.steps.size(), 11u);  // nothing else moved

  // The team picker stops 550 twips lower, behind its button bar: 10450 to 6250 by -420.
  Host h2;
  Apri_Chiudi_Pannello(h2.panel("Nazioni1"), "SOTTO");
  EXPECT_EQ(h2.stepsOf("Nazioni1"), range(10450, 6250, -420));
}

TEST(Apri_Chiudi_Pannello, OpeningASecondPanelClosesTheFirstBeforeItMoves) {
  Host h;
  Apri_Chiudi_Pannello(h.panel("Apri1"), "SOTTO");
  h.steps.clear();
  Apri_Chiudi_Pannello(h.panel("FiltroDati1"), "SOTTO");
  EXPECT_EQ(panelTag(h.panel("Apri1")), "SOTTOCHIUSO");
  EXPECT_TRUE(h.panel("Apri1")->isHidden());
  EXPECT_EQ(panelTop(h.panel("Apri1")), 10450);
  EXPECT_EQ(panelTag(h.panel("FiltroDati1")), "SOTTOAPERTO");
  EXPECT_EQ(panelTop(h.panel("FiltroDati1")), 990 + 4680 + 580);
  // Every step of the closing comes before the first step of the opening.
  ASSERT_FALSE(h.steps.empty());
  EXPECT_EQ(h.steps.front().first, "Apri1");
  EXPECT_EQ(h.steps.back().first, "FiltroDati1");
  EXPECT_EQ(h.stepsOf("Apri1"), range(5700, 10450, 475));
  // The analysis tabs stay closed.
  EXPECT_EQ(panelTag(h.panel("SSActiveTabs1")), "SOTTOCHIUSO");
  EXPECT_TRUE(h.stepsOf("SSActiveTabs1").empty());
}

TEST(Apri_Chiudi_Pannello, ClosingTheOnlyOpenPanelBringsBackTheTabs) {
  Host h;
  Apri_Chiudi_Pannello(h.panel("PictureQuote"), "SOTTO");
  Apri_Chiudi_Pannello(h.panel("PictureQuote"), "SOTTO");
  EXPECT_EQ(panelTag(h.panel("PictureQuote")), "SOTTOCHIUSO");
  EXPECT_EQ(panelTag(h.panel("SSActiveTabs1")), "SOTTOAPERTO");
  // Below the lower button bar, as the panels the bar slides: frame bottom + 30 + 550.
  EXPECT_EQ(panelTop(h.panel("SSActiveTabs1")), 6250);

  // Only the tabs open: a request on them slides them down and at once up again (4200 twips
  // each way, steps of 420).
  h.steps.clear();
  Apri_Chiudi_Pannello(h.panel("SSActiveTabs1"), "SOTTO");
  std::vector<int> downUp = range(6250, 10450, 420);
  const std::vector<int> up = range(10450, 6250, -420);
  downUp.insert(downUp.end(), up.begin(), up.end());
  EXPECT_EQ(h.stepsOf("SSActiveTabs1"), downUp);
  EXPECT_EQ(panelTag(h.panel("SSActiveTabs1")), "SOTTOAPERTO");
}

TEST(Apri_Chiudi_Pannello, ARequestOnAMovingPanelChangesNothing) {
  Host h;
  QWidget* apri = h.panel("Apri1");
  int nested = 0;
  // A click re-entering through the events of a step: the same panel asked again.
  pannelli_hook::setPause([&](int) {
    if (nested++ == 3) {
      const int top = panelTop(apri);
      Apri_Chiudi_Pannello(apri, "SOTTO");
      EXPECT_EQ(panelTop(apri), top);
      EXPECT_EQ(panelTag(apri), "APRENDO");
    }
  });
  Apri_Chiudi_Pannello(apri, "SOTTO");
  EXPECT_EQ(h.stepsOf("Apri1"), range(10450, 5700, -475));
  EXPECT_EQ(panelTag(apri), "SOTTOAPERTO");

  // A foreign state text: nothing moves.
  QWidget* quote = h.panel("PictureQuote");
  setPanelTag(quote, "ALTRO");
  h.steps.clear();
  Apri_Chiudi_Pannello(quote, "SOTTO");
  EXPECT_TRUE(h.steps.empty());
  EXPECT_EQ(panelTop(quote), 10450);
}

TEST(Apri_Chiudi_Pannello, AbovePositionAndTheNoStepCase) {
  Host h;
  auto* p = new QWidget(&h.window);
  p->setObjectName("Sopra1");
  setPanelHeight(p, 2000);
  setPanelTag(p, "SOPRACHIUSO");
  Apri_Chiudi_Pannello(p, "SOPRA");
  EXPECT_EQ(h.stepsOf("Sopra1"), range(-1900, 700, 260));
  EXPECT_EQ(panelTag(p), "SOPRAAPERTO");
  EXPECT_EQ(panelTop(p), 700);

  // Open and closed positions 5 twips apart (a window 5595 twips high closes panels at
  // 5695, the frame's edge opens them at 5700): a tenth of 5 rounds to 0, no timed step.
  Host low;
  low.window.resize(low.window.width(), twips::toPx(5595));
  Apri_Chiudi_Pannello(low.panel("Apri1"), "SOTTO");
  EXPECT_TRUE(low.steps.empty());
  EXPECT_EQ(panelTop(low.panel("Apri1")), 5700);
  EXPECT_EQ(panelTag(low.panel("Apri1")), "SOTTOAPERTO");
}

TEST(Pannello_Aperto, OnlyTheFirstSlotIsEverUsed) {
  Registro_Pannelli = {};
  EXPECT_EQ(Pannello_Aperto("Serie", "AGGIUNGI"), "");
  EXPECT_EQ(Registro_Pannelli[0], "Serie");
  EXPECT_EQ(Pannello_Aperto("Altro", "AGGIUNGI"), "Serie");
  EXPECT_EQ(Registro_Pannelli[1], "");
  EXPECT_EQ(Pannello_Aperto("", ""), "Serie");
  EXPECT_EQ(Pannello_Aperto("", "ELIMINA"), "");
  EXPECT_EQ(Registro_Pannelli[0], "");
  EXPECT_EQ(Pannello_Aperto("", ""), "");
}

TEST(Scorri_Pannello_Semplice, OpensInThirtyTwipStepsAndClosesOneStepPerCall) {
  Host h;
  auto* serie = new QWidget(&h.window);
  serie->setObjectName("Serie");
  setPanelTop(serie, 2050);
  setPanelTag(serie, "CHIUSO");
  serie->hide();
  Scorri_Pannello_Semplice(serie, 2150, 2550);
  std::vector<int> expected = range(2080, 2530, 30);
  expected.push_back(2550);
  EXPECT_EQ(h.stepsOf("Serie"), expected);
  EXPECT_EQ(panelTag(serie), "APERTO");
  EXPECT_FALSE(serie->isHidden());

  Scorri_Pannello_Semplice(serie, 2150, 2550);
  EXPECT_EQ(panelTop(serie), 2520);
  EXPECT_EQ(panelTag(serie), "CHIUDENDO");
  EXPECT_FALSE(serie->isHidden());
  int calls = 1;
  while (!serie->isHidden() && calls < 100) {
    Scorri_Pannello_Semplice(serie, 2150, 2550);
    ++calls;
  }
  EXPECT_EQ(panelTop(serie), 2130);  // the first Top below 2150
  EXPECT_EQ(panelTag(serie), "CHIUSO");
  EXPECT_EQ(calls, 14);
}

TEST(Scorri_Pannello, OpensTowardTheEndAndRegistersThePanel) {
  Registro_Pannelli = {};
  Host h;
  auto* p = new QWidget(&h.window);
  p->setObjectName("Vecchio");
  setPanelTag(p, "CHIUSO");
  Scorri_Pannello(p, 1000, 2600);
  EXPECT_EQ(h.stepsOf("Vecchio"), (std::vector<int>{1500, 2000, 2500, 2600}));
  EXPECT_EQ(panelTag(p), "APERTO");
  EXPECT_EQ(Registro_Pannelli[0], "Vecchio");
  h.steps.clear();
  Scorri_Pannello(p, 1000, 2600);
  EXPECT_EQ(h.stepsOf("Vecchio"), (std::vector<int>{2100, 1600, 1100, 1000}));
  EXPECT_EQ(panelTag(p), "CHIUSO");
  EXPECT_FALSE(p->isHidden());
  EXPECT_EQ(Registro_Pannelli[0], "");
}

TEST(Apri_Chiudi_Pannello, WithoutSlidingThePanelGoesStraightToItsPlace) {
  Host h;
  {
    const SenzaScorrimento subito;
    Apri_Chiudi_Pannello(h.panel("Nazioni1"), "SOTTO");
    Apri_Chiudi_Pannello(h.panel("Apri1"), "SOTTO");  // closes the team picker first
  }
  EXPECT_TRUE(h.steps.empty());
  EXPECT_EQ(panelTop(h.panel("Apri1")), 5700);
  EXPECT_EQ(panelTag(h.panel("Apri1")), "SOTTOAPERTO");
  EXPECT_EQ(panelTag(h.panel("Nazioni1")), "SOTTOCHIUSO");
  EXPECT_TRUE(h.panel("Nazioni1")->isHidden());
  // Once the scope is gone, panels slide again.
  Apri_Chiudi_Pannello(h.panel("Apri1"), "SOTTO");
  EXPECT_EQ(h.stepsOf("Apri1").size(), 11u);
}
