/*
 * Exercises two small controls through Qt's test tools: the vbkEL link label and the
 * CBalloonToolTip balloon. A UrlRecorder registers itself as the desktop's handler for four
 * schemes, so any address the link would open is added to a list instead of going to an outside
 * program. Its destructor removes those handlers. The link tests drive clicks and fed mouse moves
 * and count the signals raised with QSignalSpy. The tooltip tests wait on real timers and count
 * top-level tip windows by object name, checking that a second creation adds no window and that
 * destruction removes one.
 */
#include "controls/CBalloonToolTip.h"
#include "controls/vbkEL.h"
#include "platform/widgets/Desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the browser: records every address the desktop is asked to open.
struct UrlRecorder : QObject {
  Q_OBJECT
 public:
  // Filled by the open slot in call order; the first test reads its size to tell how many
  // addresses got past openWebLink.
  QList<QUrl> opened;
  // File and ftp get a handler too, so a refused address that did reach the desktop would land in
  // opened and break the count checks.
  UrlRecorder() {
    QDesktopServices::setUrlHandler("http", this, "open");
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("file", this, "open");
    QDesktopServices::setUrlHandler("ftp", this, "open");
  }
  // Unregisters the same four schemes, so no handler keeps pointing at this object once it is
  // destroyed.
  ~UrlRecorder() override {
    for (const char* s : {"http", "https", "file", "ftp"}) QDesktopServices::unsetUrlHandler(s);
  }
 public slots:
  // Declared as a slot because setUrlHandler reaches it by the method name passed as text.
  void open(const QUrl& url) { opened.append(url); }
};

// Counts top-level widgets carrying the tip window's object name; the balloon test compares this
// count before and after creating and destroying a tip.
int tipWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "tooltips_class32") ++n;
  return n;
}

}  // namespace

TEST(vbkEL, ClickRaisesClicLinkOnceAndOpensOnlyWebAddresses) {
  UrlRecorder browser;
  QWidget host;
  vbkEL link(&host);
  link.Link_Titolo("Guida");
  link.setLink_Indirizzo("https://example.org/guida.html");
  // Taken with the short title, before the longer one is set, so the next check shows the control
  // growing with its label.
  const QSize small = link.size();
  link.Link_Titolo("Guida in linea del programma");
  EXPECT_GT(link.width(), small.width());  // the control takes the label's new size
  // The control and its inner label must match exactly, so any padding around the label would fail
  // here.
  EXPECT_EQ(link.size(), link.Label1()->size());
  // The link only emits ClicLink; opening the address is left to the host, done here by passing
  // Link_Indirizzo to openWebLink.
  QObject::connect(&link, &vbkEL::ClicLink, [&] { openWebLink(link.Link_Indirizzo()); });
  QSignalSpy clic(&link, &vbkEL::ClicLink);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  // A click at (5, 5), inside the label, must emit ClicLink once and reach the recorder through
  // the connected handler.
  QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clic.size(), 1);
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened[0], QUrl("https://example.org/guida.html"));

  // Anything but a web address is refused before the desktop sees it.
  for (const char* bad : {"file:///etc/passwd", "ftp://example.org/x", "/usr/bin/xterm",
                          "javascript:alert(1)", "http://", ""}) {
    // Each refused value returns false and leaves browser.opened at one entry; the list covers
    // other schemes, a bare path, a script scheme, an http address with no host and the empty
    // string.
    EXPECT_FALSE(openWebLink(bad)) << bad;
  }
  // An http address with a host and port is accepted, taking the recorded count from 1 to 2.
  EXPECT_TRUE(openWebLink("http://127.0.0.1:8631/velmorandixtesk/"));
  EXPECT_EQ(browser.opened.size(), 2);
}

TEST(vbkEL, HoverUnderlinesAndReportsEnterMoveLeave) {
  vbkEL link;
  link.Link_Titolo("Download");
  QSignalSpy enter(&link, &vbkEL::OnMouseEnter);
  QSignalSpy move(&link, &vbkEL::OnMouseMove);
  QSignalSpy leave(&link, &vbkEL::OnMouseLeave);
  EXPECT_FALSE(link.Label1()->font().underline());
  EXPECT_EQ(link.Label1()->palette().color(QPalette::WindowText), QColor(0, 136, 228));

  // Of these three moves the first counts as the enter and the other two as moves, so enter is 1
  // and move is 2, whatever buttons or modifiers are held.
  link.FireMouseMove(Qt::NoButton, Qt::NoModifier, 15, 15);
  link.FireMouseMove(Qt::NoButton, Qt::NoModifier, 30, 15);
  link.FireMouseMove(Qt::LeftButton, Qt::ShiftModifier, 45, 15);
  EXPECT_EQ(enter.size(), 1);
  ASSERT_EQ(move.size(), 2);
  // Arguments of the second move signal: index 2 is the x coordinate, 45.
  EXPECT_EQ(move[1][2].toInt(), 45);
  EXPECT_TRUE(link.Label1()->font().underline());
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);

  // A negative x lies outside, so this move raises OnMouseLeave and drops the underline.
  link.FireMouseMove(Qt::NoButton, Qt::NoModifier, -15, 15);
  EXPECT_EQ(leave.size(), 1);
  EXPECT_FALSE(link.Label1()->font().underline());
  // The edges count as inside.
  link.FireMouseMove(Qt::NoButton, Qt::NoModifier, link.width() * 15, link.height() * 15);
  EXPECT_EQ(enter.size(), 2);
}

TEST(CBalloonToolTip, ShowsAfterTheDelayAndHidesAfterTheVisibleTime) {
  QWidget owner;
  owner.resize(120, 40);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  CBalloonToolTip tip;
  tip.setStyle(1);
  tip.setIcon(1);
  tip.setTitle("Quote");
  tip.setForeColor(0xFFFFFF);
  tip.setBackColor(0xCE7110);  // RGB(16,113,206)
  tip.setTipText("Clicca per selezionare");
  // Delay 150 ms and visible time 400 ms; the checks below ask for at least 150 ms before showing
  // but only 300 ms of showing.
  tip.setDelayTime(150);
  tip.setVisibleTime(400);
  // The tip window exists right after CreateToolTip, before any hover.
  tip.CreateToolTip(&owner);
  ASSERT_NE(tip.tipWindow(), nullptr);

  QElapsedTimer clock;
  clock.start();
  // The mouse is moved onto the owner, an Enter event is sent by hand and pending events are run;
  // the tip must still be hidden because the delay has not passed.
  QTest::mouseMove(&owner, QPoint(20, 20));
  QEvent enterEvent(QEvent::Enter);
  QApplication::sendEvent(&owner, &enterEvent);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(tip.tipShown());
  // Shown once the delay has passed, not before it (the wait looks every few milliseconds).
  EXPECT_TRUE(QTest::qWaitFor([&] { return tip.tipShown(); }, 2000));
  // Measured from before the hover, so the tip must not appear before the 150 ms delay has run.
  EXPECT_GE(clock.elapsed(), 150);
  const qint64 shownAt = clock.elapsed();
  // The blue balloon with white text.
  const QImage img = tip.tipWindow()->grab().toImage();
  // Sampled halfway across and 4 pixels above the bottom edge, where the balloon body is expected
  // in the back colour.
  EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() - 4), QColor(16, 113, 206));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !tip.tipShown(); }, 3000));
  // Time from showing to hiding, read from the same clock.
  EXPECT_GE(clock.elapsed() - shownAt, 300);

  // Created twice: one tip window. Destroyed: none, and a second Destroy is harmless.
  const int before = tipWindows();
  // A second CreateToolTip on the same owner must leave the count unchanged rather than add a
  // window.
  tip.CreateToolTip(&owner);
  EXPECT_EQ(tipWindows(), before);
  // Destroy removes the window and clears tipWindow; the second Destroy, the setter and Show after
  // it then find no window and create none.
  tip.Destroy();
  EXPECT_EQ(tipWindows(), before - 1);
  EXPECT_EQ(tip.tipWindow(), nullptr);
  tip.Destroy();
  tip.setTitle("x");     // no tip window to address
  tip.Show(10, 10);
  EXPECT_EQ(tipWindows(), before - 1);
}

TEST(CBalloonToolTip, OnDemandTipShowsWhereShowPutsIt) {
  QWidget owner;
  CBalloonToolTip tip;
  tip.setPopupOnDemand(true);
  tip.setTipText("Pareggio");
  tip.CreateToolTip(&owner);
  // With PopupOnDemand set, Show displays the tip at once, with no hover or delay, with its window
  // placed at the given point.
  tip.Show(200, 150);
  EXPECT_TRUE(tip.tipShown());
  EXPECT_EQ(tip.tipWindow()->pos(), QPoint(200, 150));
  // A title without an icon waits for the next CreateToolTip.
  tip.setTitle("Titolo");
  tip.setTipText("Pareggio!");
  // Title returns the new text even though the window itself is not updated until the next
  // CreateToolTip.
  EXPECT_EQ(tip.Title(), "Titolo");
}

#include "LinkTipTest.moc"
#include "platform/widgets/Desktop.h"
