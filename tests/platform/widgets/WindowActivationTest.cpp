/*
 * Tests that WindowActivation runs its callback once, queued after the first show, and again only
 * when focus comes back from another ordinary window. Returns from a message box, from an ignored
 * window or while suspended do not run it, and nor does a window destroyed before the queued call.
 * Each test counts callback runs in `volte` and waits for the event loop before checking the
 * count.
 */
#include "platform/widgets/WindowActivation.h"

#include "support/Attesa.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>

#include <memory>

namespace {

// Asks for activation, waits until the window reports itself active, then processes events so any
// callback queued by the activation gets its chance to run.
void attiva(QWidget& w) {
  w.activateWindow();
  VMX_ASSERT_SOON(w.isActiveWindow());
  QCoreApplication::processEvents();
}

// Goes to `altra`, then back to `finestra`.
void andataERitorno(QWidget& altra, QWidget& finestra) {
  altra.show();
  attiva(altra);
  attiva(finestra);
}

class WindowActivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    finestra.setWindowTitle("finestra");
    finestra.resize(100, 80);
    // The callback only increments `volte`, so every expected count below is the number of
    // activations seen.
    attivazione = new WindowActivation(&finestra, [this] { ++volte; });
  }
  QWidget finestra;
  WindowActivation* attivazione = nullptr;
  int volte = 0;
};

}  // namespace

TEST_F(WindowActivationTest, TheFirstShowIsOneActivationRunAfterTheShow) {
  finestra.show();
  EXPECT_EQ(volte, 0);  // queued: not inside the show
  VMX_ASSERT_SOON(volte == 1);
  finestra.hide();
  finestra.show();  // a second show is no first activation
  // Two rounds of event processing let a wrongly queued activation run before the count is
  // checked.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(volte, 1);
}

TEST_F(WindowActivationTest, ReturnsFromAnotherWindowCountButNotFromAMessageBox) {
  finestra.show();
  attiva(finestra);
  VMX_ASSERT_SOON(volte == 1);

  {
    QMessageBox box(QMessageBox::Information, "t", "testo");
    box.show();
    attiva(box);
  }  // gone before the focus comes back, as boxes made on the stack are
  attiva(finestra);
  QCoreApplication::processEvents();
  EXPECT_EQ(volte, 1);

  {
    QWidget altra;
    altra.resize(50, 50);
    altra.show();
    attiva(altra);
  }
  attiva(finestra);
  VMX_ASSERT_SOON(volte == 2);

  QWidget terza;
  terza.resize(50, 50);
  andataERitorno(terza, finestra);
  VMX_ASSERT_SOON(volte == 3);
}

TEST_F(WindowActivationTest, IgnoredWindowsAndASuspendedWindowRunNoActivation) {
  finestra.show();
  attiva(finestra);
  VMX_ASSERT_SOON(volte == 1);
  // `ignorata` is matched by object name in the ignore predicate below, while `altra` is not, so
  // only the latter can count.
  QWidget ignorata, altra;
  ignorata.setObjectName("ignorata");
  ignorata.resize(50, 50);
  altra.resize(50, 50);
  attivazione->setIgnored([](const QWidget* w) { return w->objectName() == "ignorata"; });

  andataERitorno(ignorata, finestra);
  QCoreApplication::processEvents();
  EXPECT_EQ(volte, 1);

  attivazione->setSuspended(true);
  andataERitorno(altra, finestra);
  QCoreApplication::processEvents();
  EXPECT_EQ(volte, 1);

  attivazione->setSuspended(false);
  andataERitorno(altra, finestra);
  VMX_ASSERT_SOON(volte == 2);
}

TEST(WindowActivation, AWindowGoneBeforeItsActivationRunsNothing) {
  int volte = 0;
  auto w = std::make_unique<QWidget>();
  new WindowActivation(w.get(), [&] { ++volte; });
  w->show();
  // The widget is deleted before the event loop runs, so the activation queued by the show must be
  // dropped.
  w.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(volte, 0);
}
