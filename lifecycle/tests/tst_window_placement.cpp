// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the windows open on small screens at a high scale factor. Runs on
// two offscreen screens, 1280 x 1024 and 1366 x 768, at scale factor 2, so
// both windows are larger than a screen in one direction or the other.
#include "frm_main.h"
#include "message_box.h"
#include "process_end.h"
#include "shutdown.h"
#include "startup.h"
#include "top_level_windows.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace velmora::platform;
using namespace velmora::lifecycle;
using velmora::ui::frmMain;

namespace {

// Returns the screen with that name, or null, which the caller's QVERIFY turns into a failure.
QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// First visible top-level widget with that object name; hidden ones are skipped, so a window
// closed earlier is not found.
QWidget *visibleWindow(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible())
            return top;
    return nullptr;
}

// The window's title bar and its buttons lie on `screen`, in its free area.
QString placement(QWidget *window, QScreen *screen)
{
    // frameGeometry includes the title bar, which is what the check is about.
    const QRect frame = window->frameGeometry();
    const QRect free = screen->availableGeometry();
    // An empty string means well placed; any other text ends up in the failure message.
    if (window->screen() != screen)
        return QStringLiteral("%1 opened on %2").arg(window->objectName(), window->screen()->name());
    // The top-right point is clipped to the free area's right edge, so a window wider than the
    // screen still passes if its top edge starts inside; a frame reaching x 1500 over a free area
    // ending at 1365 is checked at 1365.
    if (!free.contains(frame.topLeft())
        || !free.contains(QPoint(qMin(frame.right(), free.right()), frame.top())))
        return QStringLiteral("%1 at %2,%3 (%4x%5) outside %6,%7 %8x%9")
            .arg(window->objectName())
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(free.x())
            .arg(free.y())
            .arg(free.width())
            .arg(free.height());
    return {};
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void windowsOpenOnTheMainWindowsScreen_data();
    void windowsOpenOnTheMainWindowsScreen();

private:
    // How often the program asked to end the process; counted only, never checked.
    int ended = 0;
};

void TestWindowPlacement::initTestCase()
{
    // The run has to be started with two screens at scale factor 2; otherwise the placements
    // checked here would mean nothing.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    // Closing the main window would end the process; the handler only counts the request, so the
    // run goes on.
    SetEndProcessHandlerForTest([this](int) { ++ended; });
    // Any message box is answered OK at once without being shown.
    SetMessageBoxHandler([](const MessageBoxRequest &) { return int(IdOk); });
}

void TestWindowPlacement::cleanup()
{
    // Every row builds a new main window, so shutdown state from the previous row is cleared.
    ResetShutdownForTest();
}

void TestWindowPlacement::windowsOpenOnTheMainWindowsScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("window");
    // Each of three windows on each of two screens: six rows.
    for (const char *screen : { "primary", "laptop" }) {
        for (const char *window : { "frmMain", "frmAbout", "frmNagScreen2" })
            QTest::addRow("%s on the %s screen", window, screen) << screen << window;
    }
}

void TestWindowPlacement::windowsOpenOnTheMainWindowsScreen()
{
    QFETCH(QString, screen);
    QFETCH(QString, window);
    QScreen *target = screenNamed(screen);
    QVERIFY(target);

    auto *main = new frmMain;
    RegisterOpenWindow(main);
    ConnectShutdown(*main);
    // The screen is chosen before show, so the window opens on it from the start.
    OpenOnScreen(main, target);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QString misplaced;
    if (window == QLatin1String("frmMain")) {
        misplaced = placement(main, target);
    } else if (window == QLatin1String("frmAbout")) {
        // Queued before the trigger, so it runs from later event processing while the About window
        // is open; closing that window lets the trigger return.
        QTimer::singleShot(0, main, [&] {
            QWidget *about = visibleWindow(QStringLiteral("frmAbout"));
            if (!about) {
                misplaced = QStringLiteral("no About window");
                return;
            }
            misplaced = placement(about, target);
            about->close();
        });
        main->findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger();
    } else {
        // Closing the main window is what shows the farewell window checked next.
        main->close();
        QWidget *farewell = visibleWindow(QStringLiteral("frmNagScreen2"));
        QVERIFY(farewell);
        misplaced = placement(farewell, target);
        farewell->hide();
    }
    // Deleted before the verdict, so a misplaced window does not leave the main window open for
    // the next row.
    delete main;
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
