// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "top_level_windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace velmora::platform;

class TestTopLevelWindows : public QObject {
    Q_OBJECT
private slots:
    void bringToFrontRaisesWithoutHiding();
    void topmostWindowIsShownWithoutActivation();
    void centredPosition_data();
    void centredPosition();
    void fixedWindowKeepsItsNormalSize_data();
    void fixedWindowKeepsItsNormalSize();
};

void TestTopLevelWindows::bringToFrontRaisesWithoutHiding()
{
    QWidget parent;
    auto *below = new QWidget(&parent);
    auto *above = new QWidget(&parent);
    parent.show();
    QCOMPARE(parent.children().last(), above);
    BringToFront(below);
    QCOMPARE(parent.children().last(), below);
    QVERIFY(above->isVisible() && above->isEnabled());
}

namespace {

// Shows `shown` while `typing` has the keys, and reports whether `typing`
// still has them once the platform has had its say.
bool keysStayWith(QWidget *typing, QWidget *shown)
{
    typing->show();
    if (!QTest::qWaitForWindowExposed(typing))
        return false;
    typing->activateWindow();
    if (!QTest::qWaitForWindowActive(typing))
        return false;
    shown->show();
    if (!QTest::qWaitForWindowExposed(shown))
        return false;
    // Long enough for an activation that the platform sends after mapping.
    QTest::qWait(200);
    return QGuiApplication::focusWindow() == typing->windowHandle() && QApplication::activeWindow() == typing;
}

} // namespace

// The farewell window comes up over the browser its links open; it must not
// take the keys from the window the user is typing in. Whether it does is
// up to the platform: the test runs where an ordinary window shown later
// takes the keys and one asked not to does not (a desktop with a window
// manager); elsewhere it says which of the two the platform gets wrong.
// tests/e2e/window_manager.sh runs it on Xvfb under openbox, where it must
// not skip.
void TestTopLevelWindows::topmostWindowIsShownWithoutActivation()
{
    {
        QWidget typing, ordinary;
        if (keysStayWith(&typing, &ordinary))
            QSKIP("This platform gives the keys to no window it shows: it cannot tell (X11 without a window "
                  "manager does this)");
    }
    {
        QWidget typing, quiet;
        quiet.setAttribute(Qt::WA_ShowWithoutActivating);
        if (!keysStayWith(&typing, &quiet))
            QSKIP(
                "This platform gives the keys to every window it shows, even one asked not to take them: it "
                "cannot tell (the offscreen platform and weston do this)");
    }
    QWidget typing;
    auto *box = new QLineEdit(&typing);
    box->setFocus();
    QWidget topmost;
    MakeTopmost(&topmost);
    QVERIFY(keysStayWith(&typing, &topmost));
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(topmost.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestTopLevelWindows::centredPosition_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("fits: centred") << QSize(400, 300) << QRect(0, 0, 1280, 1024) << QPoint(440, 362);
    QTest::newRow("fits below a top panel") << QSize(400, 300) << QRect(0, 32, 1280, 992) << QPoint(440, 378);
    QTest::newRow("fits on a second screen")
        << QSize(400, 300) << QRect(1280, 0, 1366, 768) << QPoint(1763, 234);
    QTest::newRow("wider than the screen: left edge kept")
        << QSize(1482, 630) << QRect(0, 0, 1280, 1024) << QPoint(0, 197);
    QTest::newRow("taller than the screen: title bar kept")
        << QSize(760, 790) << QRect(0, 24, 911, 488) << QPoint(76, 24);
    QTest::newRow("larger both ways on a second screen")
        << QSize(1482, 630) << QRect(1280, 0, 683, 384) << QPoint(1280, 0);
}

void TestTopLevelWindows::centredPosition()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredPosition(frame, available), topLeft);
}

void TestTopLevelWindows::fixedWindowKeepsItsNormalSize_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("maximize by the program") << "setWindowState maximized";
    QTest::newRow("full screen by the program") << "setWindowState fullscreen";
    // Qt's own title bar (on Wayland) sets the state on the native window.
    QTest::newRow("maximize button of a title bar drawn by Qt") << "native window maximized";
    QTest::newRow("shown maximized before the first show") << "showMaximized";
}

void TestTopLevelWindows::fixedWindowKeepsItsNormalSize()
{
    QFETCH(QString, request);
    QWidget window;
    window.setFixedSize(300, 200);
    KeepNormalSize(&window);
    if (request == "showMaximized") {
        window.showMaximized();
    } else {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (request == "setWindowState maximized")
            window.setWindowState(Qt::WindowMaximized);
        else if (request == "setWindowState fullscreen")
            window.setWindowState(Qt::WindowFullScreen);
        else
            window.windowHandle()->setWindowStates(
                window.windowHandle()->windowStates() ^ Qt::WindowMaximized);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(window.windowState(), Qt::WindowNoState);
    QCOMPARE(window.windowHandle()->windowStates(), Qt::WindowNoState);
    QCOMPARE(window.size(), QSize(300, 200));
}

QTEST_MAIN(TestTopLevelWindows)
#include "tst_top_level_windows.moc"
