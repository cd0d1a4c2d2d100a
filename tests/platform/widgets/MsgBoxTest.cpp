#include "platform/widgets/MsgBox.h"

#include <gtest/gtest.h>

TEST(MsgBoxHook, RecordsEachBoxAndAnswersIt) {
  msgbox_hook::install([](const MsgRecord& r) {
    return r.text.startsWith("No?") ? MsgResult::No : MsgResult::Yes;
  });
  EXPECT_EQ(MsgBox("Go on?", MsgButtons::YesNo, MsgIcon::Critical), MsgResult::Yes);
  EXPECT_EQ(MsgBox("No? then stop", MsgButtons::YesNo, MsgIcon::Question), MsgResult::No);
  ASSERT_EQ(msgbox_hook::recorded().size(), 2u);
  EXPECT_EQ(msgbox_hook::recorded()[0].icon, MsgIcon::Critical);
  EXPECT_EQ(msgbox_hook::recorded()[1].text, "No? then stop");
  msgbox_hook::uninstall();
  EXPECT_FALSE(msgbox_hook::installed());
}

TEST(MsgBoxHook, DefaultAnswerIsYesOrOk) {
  msgbox_hook::install();
  EXPECT_EQ(MsgBox("a", MsgButtons::YesNo), MsgResult::Yes);
  EXPECT_EQ(MsgBox("b", MsgButtons::Ok), MsgResult::Ok);
  msgbox_hook::uninstall();
}
