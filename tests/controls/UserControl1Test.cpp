#include "controls/UserControl1.h"

#include "core/Texts.h"

#include <gtest/gtest.h>

// In Italian the panel shows exactly its designed captions; in English, where the texts have
// no English entry, it keeps them as well.
TEST(UserControl1, CaptionsInEitherLanguage) {
  Inizializza_Testi();
  for (int lingua : {1040, 9}) {
    Imposta_Lingua(lingua);
    UserControl1 u;
    EXPECT_EQ(u.Label(1)->text(), "Comportamenti Regolari");
    EXPECT_EQ(u.Label(2)->text(), "Comportamenti Attivi");
    EXPECT_EQ(u.Label(3)->text(), "Comportamenti Passivi");
    EXPECT_EQ(u.Label(4)->text(), "COSA FA");
    EXPECT_EQ(u.Label(5)->text(), "QUANDO DOVREBBE");
    EXPECT_EQ(u.Label(6)->text(), "6%");
    EXPECT_EQ(u.Label(7)->text(), "12%");
    EXPECT_EQ(u.Label(8)->text(), "9%");
    const char* fa[] = {"Vince", "Pareggia", "Perde", "Vince", "Vince",
                        "Pareggia", "Perde", "Pareggia", "Perde"};
    const char* dov[] = {"Vincere", "Pareggiare", "Perdere", "Perdere", "Pareggiare",
                         "Perdere", "Vincere", "Vincere", "Pareggiare"};
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(u.LabelFa(i)->text(), fa[i - 1]) << i;
      EXPECT_EQ(u.LabelDovrebbe(i)->text(), dov[i - 1]) << i;
    }
    EXPECT_EQ(u.width(), 457);  // 6855 twips
    EXPECT_EQ(u.PicBarBlu(2)->geometry(), QRect(252, 77, 36, 19));
  }
  Imposta_Lingua(1040);
}
