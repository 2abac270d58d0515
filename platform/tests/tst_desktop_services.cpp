// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "url_catcher.h"

#include "clipboard.h"
#include "random_source.h"
#include "settings_store.h"
#include "shell_open.h"
#include "top_level_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QWindow>

using namespace velmora::platform;

namespace {

// The store as the user and other programs find it: on Windows the registry
// key HKEY_CURRENT_USER\Software\<name>, elsewhere <config folder>/<name>.conf.
QSettings storedSettings(const QString &name, const QString &configFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(configFolder)
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + name, QSettings::NativeFormat);
#else
    return QSettings(configFolder + QLatin1Char('/') + name + QStringLiteral(".conf"), QSettings::IniFormat);
#endif
}

} // namespace

class TestDesktopServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsRoundTrip();
    void settingsWriteFailsWhereNoFolderCanBe();
    void settingsWriteLeavesAFileItCannotReadWhole();
    void settingsFileStaysReadableBothWays();
    void shellOpenHandsOverTheAddressUnchanged();
    void randomDrawsStayBelowOne();
    void bringToFrontRaisesWithoutHiding();
    void topmostWindowIsShownWithoutActivation();
    void centredPosition_data();
    void centredPosition();
    void fixedWindowKeepsItsNormalSize_data();
    void fixedWindowKeepsItsNormalSize();
    void clipboardIsEmptiedOnlyWhenOurs();

private:
    QTemporaryDir home_;
};

void TestDesktopServices::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    // The registry outlives a run: start from empty keys.
    for (const char *name : { "VelmoraFreeBiblicalAstrology", "VelmoraBothWays" })
        storedSettings(QString::fromLatin1(name), home_.path()).clear();
}

void TestDesktopServices::settingsRoundTrip()
{
    SettingsStore store(QStringLiteral("VelmoraFreeBiblicalAstrology"));
    QCOMPARE(store.read("Settings", "Duration"), QString());
    QVERIFY(store.write("Settings", "Duration", "2026-12-13"));
    QVERIFY(store.write("Settings", "Install", "1"));
    QCOMPARE(SettingsStore(QStringLiteral("VelmoraFreeBiblicalAstrology")).read("Settings", "Duration"),
        QStringLiteral("2026-12-13"));
    // Section "Settings" right under the program's name, nothing between.
    const QSettings stored = storedSettings(QStringLiteral("VelmoraFreeBiblicalAstrology"), home_.path());
    QCOMPARE(stored.childGroups(), QStringList { "Settings" });
    QCOMPARE(stored.value("Settings/Duration").toString(), QStringLiteral("2026-12-13"));
    QCOMPARE(stored.value("Settings/Install").toString(), QStringLiteral("1"));
    QCOMPARE(store.fileName(), stored.fileName());
#ifndef Q_OS_WIN
    QCOMPARE(store.fileName(), home_.filePath("VelmoraFreeBiblicalAstrology.conf"));
#endif
}

void TestDesktopServices::settingsWriteFailsWhereNoFolderCanBe()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, which has no folder to block");
#endif
    // A plain file where the settings folder should be: even root cannot
    // create a folder inside it.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/sub"));
    SettingsStore store(QStringLiteral("VelmoraFreeBiblicalAstrology"));
    QVERIFY(!store.write("Settings", "Install", "1"));
    QCOMPARE(store.read("Settings", "Install"), QString());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
}

void TestDesktopServices::settingsWriteLeavesAFileItCannotReadWhole()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, which has no file to read");
#endif
    // Far larger than any settings file: its values are not read, so a
    // write must not put one line in its place.
    SettingsStore store(QStringLiteral("VelmoraTooLarge"));
    QVERIFY(QDir().mkpath(QFileInfo(store.fileName()).path()));
    QFile file(store.fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nInstall=5\n; " + QByteArray(2 << 20, 'x') + "\n");
    file.close();
    const qint64 size = file.size();
    QVERIFY(!store.write("Settings", "Duration", "2026-12-13"));
    QCOMPARE(QFileInfo(store.fileName()).size(), size);
    QVERIFY(file.remove());
}

void TestDesktopServices::settingsFileStaysReadableBothWays()
{
    // Settings written by earlier versions (through QSettings) read as
    // before, and what the store writes reads back the same way, other keys
    // kept: the INI file here, the registry on Windows.
    SettingsStore store(QStringLiteral("VelmoraBothWays"));
    {
        QSettings earlier = storedSettings(QStringLiteral("VelmoraBothWays"), home_.path());
        earlier.setValue("Settings/Duration", "2026-11-30");
        earlier.setValue("Settings/Install", "3");
        earlier.setValue("Other/Kept", "yes, with a comma");
    }
    QCOMPARE(store.read("Settings", "Duration"), QStringLiteral("2026-11-30"));
    QCOMPARE(store.read("Settings", "Install"), QStringLiteral("3"));
    QVERIFY(store.write("Settings", "Install", "4"));
    QVERIFY(store.write("Settings", "Note", "a \"quoted\"; value\n"));
    const QSettings later = storedSettings(QStringLiteral("VelmoraBothWays"), home_.path());
    QCOMPARE(later.status(), QSettings::NoError);
    QCOMPARE(later.value("Settings/Install").toString(), QStringLiteral("4"));
    QCOMPARE(later.value("Settings/Duration").toString(), QStringLiteral("2026-11-30"));
    QCOMPARE(later.value("Settings/Note").toString(), QStringLiteral("a \"quoted\"; value\n"));
    QCOMPARE(later.value("Other/Kept").toString(), QStringLiteral("yes, with a comma"));
    QCOMPARE(store.read("Settings", "Note"), QStringLiteral("a \"quoted\"; value\n"));
}

void TestDesktopServices::shellOpenHandsOverTheAddressUnchanged()
{
    UrlCatcher catcher;
    ShellOpen("https://www.example/velmorasoftwares/");
    ShellOpen("https://www.example/velmorasoftwares/");
    QCOMPARE(catcher.urls, QStringList(2, "https://www.example/velmorasoftwares/"));
}

void TestDesktopServices::randomDrawsStayBelowOne()
{
    SeedRandom(12345);
    QList<float> first;
    for (int i = 0; i < 100000; ++i) {
        const float r = DrawRandom();
        QVERIFY(r >= 0.0f && r < 1.0f);
        if (i < 5)
            first << r;
    }
    SeedRandom(12345);
    for (float r : first)
        QCOMPARE(DrawRandom(), r);

    SetRandomSourceForTest([] { return 0.5f; });
    QCOMPARE(DrawRandom(), 0.5f);
    SetRandomSourceForTest({});
}

void TestDesktopServices::bringToFrontRaisesWithoutHiding()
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
void TestDesktopServices::topmostWindowIsShownWithoutActivation()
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

void TestDesktopServices::centredPosition_data()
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

void TestDesktopServices::centredPosition()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredPosition(frame, available), topLeft);
}

void TestDesktopServices::fixedWindowKeepsItsNormalSize_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("maximize by the program") << "setWindowState maximized";
    QTest::newRow("full screen by the program") << "setWindowState fullscreen";
    // Qt's own title bar (on Wayland) sets the state on the native window.
    QTest::newRow("maximize button of a title bar drawn by Qt") << "native window maximized";
    QTest::newRow("shown maximized before the first show") << "showMaximized";
}

void TestDesktopServices::fixedWindowKeepsItsNormalSize()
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

void TestDesktopServices::clipboardIsEmptiedOnlyWhenOurs()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("copied in another program"));
    EmptyClipboardIfOurs();
    QCOMPARE(clipboard->text(), QStringLiteral("copied in another program"));

    auto *ours = new QMimeData;
    ours->setText(QStringLiteral("copied from a traits box"));
    MarkAsOurs(ours);
    clipboard->setMimeData(ours);
    EmptyClipboardIfOurs();
    QCOMPARE(clipboard->text(), QString());
}

QTEST_MAIN(TestDesktopServices)
#include "tst_desktop_services.moc"
