/*
 * Builds the panel once for each language and compares every caption label, the three percentage
 * labels, the panel width and one bar's geometry against a table written out for that language.
 */
#include "controls/UserControl1.h"

#include "core/Texts.h"

#include <gtest/gtest.h>

// In Italian the panel shows exactly its designed captions; in English, where the texts have
// no English entry, it keeps them as well.
TEST(UserControl1, CaptionsInEitherLanguage) {
  Inizializza_Testi();
  // There is one row for each language code passed to Imposta_Lingua. The fa and dov arrays hold
  // the nine captions read through LabelFa(1..9) and LabelDovrebbe(1..9).
  const struct {
    int lingua;
    const char* titoli[5];  // labels 1 to 5
    const char* fa[9];
    const char* dov[9];
  } casi[] = {
      {1040,
       {"Comportamenti Regolari", "Comportamenti Attivi", "Comportamenti Passivi", "COSA FA",
        "QUANDO DOVREBBE"},
       {"Vince", "Pareggia", "Perde", "Vince", "Vince", "Pareggia", "Perde", "Pareggia", "Perde"},
       {"Vincere", "Pareggiare", "Perdere", "Perdere", "Pareggiare", "Perdere", "Vincere",
        "Vincere", "Pareggiare"}},
      {9,
       {"Regular Behaviour", "Active Behaviour", "Passive Behaviour", "WHAT IT DOES",
        "WHEN IT SHOULD"},
       {"Wins", "Draws", "Loses", "Wins", "Wins", "Draws", "Loses", "Draws", "Loses"},
       {"Win", "Draw", "Lose", "Lose", "Draw", "Lose", "Win", "Win", "Draw"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.lingua);
    Imposta_Lingua(c.lingua);
    UserControl1 u;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(u.Label(i)->text(), c.titoli[i - 1]) << i;
    // Labels 6 to 8 are the same in every language.
    EXPECT_EQ(u.Label(6)->text(), "6%");
    EXPECT_EQ(u.Label(7)->text(), "12%");
    EXPECT_EQ(u.Label(8)->text(), "9%");
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(u.LabelFa(i)->text(), c.fa[i - 1]) << i;
      EXPECT_EQ(u.LabelDovrebbe(i)->text(), c.dov[i - 1]) << i;
    }
    // 6855 twips at 15 twips per pixel is 457 pixels.
    EXPECT_EQ(u.width(), 457);  // 6855 twips
    EXPECT_EQ(u.PicBarBlu(2)->geometry(), QRect(252, 77, 36, 19));
  }
  // This restores 1040 so that later tests start from it.
  Imposta_Lingua(1040);
}
