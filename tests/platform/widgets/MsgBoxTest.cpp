/*
 * Tests MsgBox two ways. With the hook installed, each call is recorded in order and answered by
 * the callback, or Yes/Ok by default, without showing a box. Once uninstalled, a real modal box is
 * shown.
 */
#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MsgBoxHook, RecordsEachBoxAndAnswersIt) {
  // Text starting "No?" is answered No, any other text Yes.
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

// Enter presses the button the caller named as the default, not the first one.
TEST(MsgBox, EnterPressesTheNamedDefaultButton) {
  // With no default named, Return answers Yes; naming No makes it answer No.
  for (const auto& [predefinito, atteso] :
       {std::pair{std::optional<MsgResult>{}, MsgResult::Yes},
        std::pair{std::optional<MsgResult>{MsgResult::No}, MsgResult::No}}) {
    // A zero-delay timer fires only inside MsgBox's modal loop, so the box is then the active
    // modal widget.
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
      QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox("Delete?", MsgButtons::YesNo, MsgIcon::Information, QString(), nullptr,
                     predefinito),
              atteso);
  }
}
