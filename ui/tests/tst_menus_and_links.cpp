// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "url_catcher.h"

#include "frm_main.h"
#include "web_links.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using velmora::ui::frmMain;
namespace links = velmora::links;

// Each test starts from a fresh main window with a name and month entered, the results shown and
// the second tab chosen; catcher.urls holds the addresses opened, so a test reads from it what a
// click or key opened.
class TestMenusAndLinks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void callers_data();
    void callers();
    void sameItemTwiceOpensTwice();
    void menuAccessKeys_data();
    void menuAccessKeys();
    void exitClosesTheWindow();
    void aboutWindow();

private:
    // What the user sees of the window's own state.
    QStringList snapshot() const;
    // Runs `act` once the modal About window is up, then closes it if `act`
    // did not.
    void withAbout(const std::function<void(QDialog *)> &act);

    frmMain *w = nullptr;
    UrlCatcher catcher;
};

void TestMenusAndLinks::init()
{
    // Emptied before the window is made, so a test counts only what it opened itself.
    catcher.urls.clear();
    w = new frmMain;
    w->show();
    // The window must be active and waited for, because the Alt key presses in later tests go to
    // the active window.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->findChild<QLineEdit *>("txtName")->setText("Ann");
    w->findChild<QComboBox *>("cboMonth")->setCurrentText("June");
    w->cmdProceed_Click();
    // The snapshot records this tab index, so a link that switched tabs would show up as a change.
    w->findChild<QTabBar *>("TS")->setCurrentIndex(1);
}

void TestMenusAndLinks::cleanup()
{
    delete w;
    w = nullptr;
}

void TestMenusAndLinks::cleanupTestCase()
{
    // Every top-level window must be hidden by the end, so an About window or menu left open fails
    // here under its object name.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
}

QStringList TestMenusAndLinks::snapshot() const
{
    QStringList state;
    // Each child's position among its parent's children is recorded, so a click that raised,
    // lowered or reparented a widget changes the snapshot.
    for (QWidget *child : w->findChildren<QWidget *>())
        state << child->objectName() + "@" + QString::number(child->parentWidget()->children().indexOf(child));
    for (QLabel *label : w->findChildren<QLabel *>())
        state << label->text();
    state << w->findChild<QLineEdit *>("txtName")->text() << w->findChild<QComboBox *>("cboMonth")->currentText()
          << QString::number(w->findChild<QTabBar *>("TS")->currentIndex());
    return state;
}

void TestMenusAndLinks::withAbout(const std::function<void(QDialog *)> &act)
{
    bool ran = false;
    // ran is checked right after trigger(), so this zero-delay timer must fire before trigger()
    // returns, from the loop that runs while the modal window is up; with no modal window it does
    // nothing and the check fails.
    QTimer::singleShot(0, [&] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!about)
            return;
        ran = true;
        act(about);
        // Rejecting ends the modal loop, so trigger() returns.
        if (about->isVisible())
            about->reject();
    });
    w->findChild<QAction *>("mnuAbout")->trigger();
    QVERIFY(ran);
}

// A caller starting with "mnu" is a menu action, "about:" a label inside the About window,
// "catalogue" a direct call, and any other name a label on the main window.
void TestMenusAndLinks::callers_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("address");
    const QString main = "https://" + links::MainSiteHost();
    const QString help = "https://" + links::HelpSiteHost();
    const QString product = "https://" + links::ProductSiteHost();
    QTest::newRow("Online Help") << "mnuOnline" << product + "/velmora-free-biblical-astrology-help.html";
    QTest::newRow("Visit Us Online") << "mnuVisit" << main;
    QTest::newRow("Check for Software Update") << "mnuUpdate" << product + "/download-velmora-free-biblical-astrology.html";
    QTest::newRow("Donate") << "mnuDonate" << help + "/donate.html";
    QTest::newRow("top link label") << "Label14" << main;
    QTest::newRow("co-brand label") << "lblCobrand" << help + "/co-brand.html";
    QTest::newRow("fully-branded label") << "lblFullBrand" << help + "/fully-branded.html";
    QTest::newRow("About: visit Velmora") << "about:lblHomePage" << main;
    QTest::newRow("About: more details") << "about:lblCoBrand" << help + "/fully-branded.html";
    QTest::newRow("software catalogue") << "catalogue" << main + "/velmorasoftwares/";
}

void TestMenusAndLinks::callers()
{
    QFETCH(QString, caller);
    QFETCH(QString, address);
    auto *label = w->findChild<QLabel *>(caller);
    // Raised before the snapshot, so it is on top at its centre and the raise itself is not
    // counted as a change.
    if (label)
        label->raise();
    const QStringList before = snapshot();

    if (caller.startsWith("mnu")) {
        w->findChild<QAction *>(caller)->trigger();
    } else if (caller.startsWith("about:")) {
        withAbout([&](QDialog *about) {
            QTest::mouseClick(about->findChild<QLabel *>(caller.mid(6)), Qt::LeftButton);
            // Following a link leaves the About window open.
            QVERIFY(about->isVisible());
        });
    } else if (caller == "catalogue") {
        links::OpenSoftwaresCatalogue();
    } else {
        // Clicked where the user would click: the label in front takes it.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, label->mapTo(w, label->rect().center()));
    }

    // Exactly one address is opened, and nothing the user sees has changed.
    QCOMPARE(catcher.urls, QStringList{address});
    QCOMPARE(snapshot(), before);
}

void TestMenusAndLinks::sameItemTwiceOpensTwice()
{
    QAction *visit = w->findChild<QAction *>("mnuVisit");
    // Two triggers must give two equal opens: a repeated open is not dropped.
    visit->trigger();
    visit->trigger();
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls[0], catcher.urls[1]);
}

void TestMenusAndLinks::menuAccessKeys_data()
{
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<int>("itemKey");
    QTest::addColumn<QString>("addressEnd");
    QTest::newRow("Alt+H, O") << int(Qt::Key_H) << int(Qt::Key_O) << "-help.html";
    QTest::newRow("Alt+H, V") << int(Qt::Key_H) << int(Qt::Key_V) << links::MainSiteHost();
    QTest::newRow("Alt+H, U") << int(Qt::Key_H) << int(Qt::Key_U) << "download-velmora-free-biblical-astrology.html";
    // Donate has no item key: Alt+D alone opens the address.
    QTest::newRow("Alt+D") << int(Qt::Key_D) << 0 << "/donate.html";
}

void TestMenusAndLinks::menuAccessKeys()
{
    QFETCH(int, menuKey);
    QFETCH(int, itemKey);
    QFETCH(QString, addressEnd);
    QTest::keyClick(w, Qt::Key(menuKey), Qt::AltModifier);
    if (itemKey) {
        // The popup can appear only after events are processed, so this waits for it.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemKey));
    }
    QTRY_COMPARE(catcher.urls.size(), 1);
    QVERIFY2(catcher.urls[0].endsWith(addressEnd), qPrintable(catcher.urls[0]));
    // Choosing an item closes the menu.
    QVERIFY(!QApplication::activePopupWidget());
}

void TestMenusAndLinks::exitClosesTheWindow()
{
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
    QTRY_VERIFY(!w->isVisible());
    // Exit opens no address.
    QVERIFY(catcher.urls.isEmpty());
}

void TestMenusAndLinks::aboutWindow()
{
    // Alt+H, A opens it; Enter closes it at once.
    bool closedByEnter = false;
    // Both timers are queued before Alt+H. The zero-delay one presses A in the Help popup, if one
    // is open; the 100 ms one finds the About window, checks that cmdOK has focus, and presses
    // Return.
    QTimer::singleShot(0, [&] {
        auto *popup = QApplication::activePopupWidget();
        if (popup)
            QTest::keyClick(popup, Qt::Key_A);
    });
    QTimer::singleShot(100, [&] {
        auto *about = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!about)
            return;
        QCOMPARE(QApplication::focusWidget(), about->findChild<QWidget *>("cmdOK"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Set only if Return hid the window. If the popup was not open when the first timer fired,
        // this stays false and the wait below fails.
        closedByEnter = !about->isVisible();
    });
    QTest::keyClick(w, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(closedByEnter);

    withAbout([](QDialog *about) {
        QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about->size(), QSize(415, 233));
        QVERIFY(about->isModal());
        QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        // The lengths are compared in characters of the label text.
        QCOMPARE(about->findChild<QLabel *>("Label1")->text().size(), 276);
        QCOMPARE(about->findChild<QLabel *>("Label3")->text().size(), 132);
        // The line crosses the whole width.
        const QRect line = about->findChild<QWidget *>("Line2")->geometry();
        // The line starts left of 0 and ends at or past the width, so it reaches both edges.
        QVERIFY(line.left() < 0 && line.right() >= about->width());
        // A dialog opened from the main window is centred on the screen.
        const QPoint centre = about->screen()->availableGeometry().center();
        // Allows up to 2 pixels of Manhattan distance from the available area's centre.
        QVERIFY((about->frameGeometry().center() - centre).manhattanLength() <= 2);
        // Escape hides the window, so withAbout finds it hidden and does not reject it.
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(!about->isVisible());
    });
    // Opening and closing About opens no address.
    QVERIFY(catcher.urls.isEmpty());
}

QTEST_MAIN(TestMenusAndLinks)
#include "tst_menus_and_links.moc"
