// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"
#include "frm_main.h"
#include "geometry.h"
#include "message_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>

using velmora::ui::frmMain;
using velmora::ui::twipsRect;
using namespace velmora::platform;

namespace {

// The child of `container` that is painted on top of its siblings.
QWidget *frontOf(QWidget *container, std::initializer_list<const char *> names)
{
    // Stays null when none of the names is a direct child; callers dereference the result at once.
    QWidget *front = nullptr;
    int frontIndex = -1;
    const QObjectList children = container->children();
    for (const char *name : names) {
        // Only direct children are looked up, so only siblings, which share one stacking order,
        // are compared.
        auto *w = container->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        // Qt keeps children in stacking order, and raising a widget moves it to the end. A higher
        // index therefore means painted on top. A missing widget gets -1 and is skipped.
        const int index = static_cast<int>(children.indexOf(w));
        if (w && index > frontIndex) {
            front = w;
            frontIndex = index;
        }
    }
    return front;
}

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    // A widget with no accessible interface reports an empty name.
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Every widget in the window in stacking order, each with what it shows,
// where, and its name for screen readers; then the order Tab visits the
// controls in.
QStringList describe(QWidget *window)
{
    QStringList lines;
    // std::function rather than auto lets the lambda call itself for each level of children.
    const std::function<void(QWidget *, int)> walk = [&](QWidget *w, int depth) {
        QString text;
        // Labels and buttons give their text, and the tab strip gives both tab captions joined by
        // "|". Any other widget gets an empty text.
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            text = tabs->tabText(0) + QLatin1Char('|') + tabs->tabText(1);
        const QRect r = w->geometry();
        // One line per widget: indent by depth, class, object name, x,y, width x height, shown or
        // hidden relative to the window, font, text, then the accessible name in brackets. Each
        // chained arg fills the lowest placeholders left, so %4 to %7 take the four numbers.
        lines << QStringLiteral("%1%2 %3 %4,%5 %6x%7 %8 %9 %10")
                     .arg(QString(depth, QLatin1Char(' ')), QLatin1String(w->metaObject()->className()),
                         w->objectName())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(w->isVisibleTo(window) ? "shown" : "hidden", w->font().toString(), text)
                + QStringLiteral(" [%1]").arg(accessibleName(w));
        for (QObject *child : w->children()) {
            // Child windows, such as a list's popup, are skipped, so only what is laid out inside
            // the window is compared.
            if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
                walk(static_cast<QWidget *>(child), depth + 1);
        }
    };
    for (QObject *child : window->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            walk(static_cast<QWidget *>(child), 0);
    }
    lines << QStringLiteral("tab order:");
    // The focus chain is circular, so the walk stops once it comes back to the window.
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // Only widgets that Tab can reach are listed, in the order Tab visits them.
        if (w->focusPolicy() & Qt::TabFocus)
            lines << w->objectName();
    }
    return lines;
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstDisplay();
    void lists();
    void geometryInTwips_data();
    void geometryInTwips();
    void topLinkKeepsItsPlace();
    void validation_data();
    void validation();
    void stateTransitions();
    void accessKeysReachCoveredButtons();
    void readings_data();
    void readings();
    void unknownSignLeavesTheLastReading();
    void picturesAreDecodedOnce();
    void clipboardIsEmptiedOnlyWhenOurs();
    void accessibleNames();
    void resultsPaneBuiltAfterShowing();
    void readingBeforeTheResultsPaneIsBuilt();
    void accessKeysBeforeTheResultsPaneIsBuilt_data();
    void accessKeysBeforeTheResultsPaneIsBuilt();

private:
    QString view() const;
    void choose(const QString &name, int day, const QString &month, int year);
    QLabel *result(int index) const
    {
        return w->findChild<QLabel *>(QStringLiteral("lblResult_%1").arg(index));
    }

    // Made afresh for each test by init and deleted by cleanup.
    frmMain *w = nullptr;
    // Every message box the window asked for during the current test, in order.
    QList<MessageBoxRequest> shown;
};

void TestFrmMain::init()
{
    shown.clear();
    // Records each request and answers OK at once, so no dialog blocks the test.
    SetMessageBoxHandler([this](const MessageBoxRequest &r) {
        shown << r;
        return int(IdOk);
    });
    // The window as the program builds it: the results pane comes once the
    // window shows.
    w = new frmMain(nullptr, frmMain::Build::InputFirst);
    w->show();
    // The window must be active for keyboard focus and Alt access keys to reach it.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // QTRY_VERIFY runs the event loop until the results pane is built, so each test starts from
    // the whole window.
    QTRY_VERIFY(w->findChild<QTabBar *>("TS"));
}

void TestFrmMain::cleanup()
{
    // Each test gets a new window, so no reading or page choice carries over to the next.
    delete w;
    w = nullptr;
    SetMessageBoxHandler({});
    // Clears the clipboard so that the clipboard test and later tests start from a known state.
    QGuiApplication::clipboard()->clear();
}

// "input", "sun-sign" or "biblical": what the user sees in the middle band.
QString TestFrmMain::view() const
{
    QWidget *client = w->centralWidget();
    // Frame1, the input pane, and Frame2, the results pane, overlap in the client area; the one
    // stacked last is the one seen.
    if (frontOf(client, { "Frame1", "Frame2" })->objectName() == "Frame1")
        return "input";
    QWidget *pane = w->findChild<QWidget *>("Frame2");
    return frontOf(pane, { "fraSunSign", "fraApostle" })->objectName() == "fraSunSign" ? "sun-sign"
                                                                                       : "biblical";
}

void TestFrmMain::choose(const QString &name, int day, const QString &month, int year)
{
    // Values are set directly rather than typed. On a list that can't be edited, setCurrentText
    // selects the matching item.
    w->findChild<QLineEdit *>("txtName")->setText(name);
    w->findChild<QComboBox *>("cboDate")->setCurrentText(QString::number(day));
    w->findChild<QComboBox *>("cboMonth")->setCurrentText(month);
    w->findChild<QComboBox *>("cboYear")->setCurrentText(QString::number(year));
}

void TestFrmMain::firstDisplay()
{
    QCOMPARE(w->windowTitle(), QStringLiteral("Velmora Biblical Astrology v1.0"));
    // The client area's size in pixels, excluding the menu bar and frame.
    QCOMPARE(w->centralWidget()->size(), QSize(507, 481));
    // The window can be minimized but not maximized.
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(view(), QStringLiteral("input"));
    QCOMPARE(w->findChild<QLineEdit *>("txtName")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget *>("txtName"));
    // The two brand labels overlap inside fraFullBrand, and the full-brand text is the one on top.
    QCOMPARE(frontOf(w->findChild<QWidget *>("fraFullBrand"), { "lblCobrand", "lblFullBrand" })->objectName(),
        QStringLiteral("lblFullBrand"));
    // These counts pin the exact brand texts, including a single ampersand, without repeating them
    // here.
    QCOMPARE(w->findChild<QLabel *>("lblCobrand")->text().count(QLatin1Char('&')), 1);
    QCOMPARE(w->findChild<QLabel *>("lblCobrand")->text().size(), 181);
    QCOMPARE(w->findChild<QLabel *>("lblFullBrand")->text().size(), 161);
    QVERIFY(
        w->findChild<QLabel *>("lblLabel_4")->text().startsWith("The verses of the Holy Bible relate to us"));

    // Until a reading, the sign picture shows the placeholder when drawn.
    auto *picture = w->findChild<QLabel *>("picSunSign");
    // Rendering paints the picture box, which is when it loads its picture.
    picture->grab();
    const QImage placeholder(":/pictures/placeholder.png");
    // Converting to the placeholder's format makes the comparison about pixels, not storage
    // formats.
    QCOMPARE(picture->pixmap().toImage().convertToFormat(placeholder.format()), placeholder);

    // The families keep their gaps.
    QVERIFY(!w->findChild<QWidget *>("lblResult_10"));
    // Captions 5 to 17 are never created, and neither is lblResult_10.
    for (int i = 5; i <= 17; ++i)
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("lblCaption_%1").arg(i)));

    // Tab order starts with the inputs.
    QStringList order;
    QWidget *next = w->findChild<QWidget *>("txtName");
    // Collects the first five Tab stops after the name box, skipping widgets that take no focus.
    for (int i = 0; i < 5; ++i, next = next->nextInFocusChain()) {
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        order << next->objectName();
    }
    QCOMPARE(order, (QStringList { "txtName", "cboDate", "cboMonth", "cboYear", "cmdProceed" }));
}

void TestFrmMain::lists()
{
    const auto items = [this](const char *name) {
        QStringList all;
        auto *list = w->findChild<QComboBox *>(name);
        for (int i = 0; i < list->count(); ++i)
            all << list->itemText(i);
        return all;
    };
    const QStringList days = items("cboDate");
    // Every month lists days 1 to 31; impossible dates are caught when Proceed is pressed, not by
    // the list.
    QCOMPARE(days.size(), 31);
    QCOMPARE(days.first(), QStringLiteral("1"));
    QCOMPARE(days.last(), QStringLiteral("31"));
    QCOMPARE(items("cboMonth"),
        (QStringList { "January", "February", "March", "April", "May", "June", "July", "August", "September",
            "October", "November", "December" }));
    const QStringList years = items("cboYear");
    // 2050 - 1900 + 1 = 151 years.
    QCOMPARE(years.size(), 151);
    QCOMPARE(years.first(), QStringLiteral("1900"));
    QCOMPARE(years.last(), QStringLiteral("2050"));
    // Each list starts on its first item, so an untouched form means 1 January 1900.
    QCOMPARE(w->findChild<QComboBox *>("cboDate")->currentText(), QStringLiteral("1"));
    QCOMPARE(w->findChild<QComboBox *>("cboMonth")->currentText(), QStringLiteral("January"));
    QCOMPARE(w->findChild<QComboBox *>("cboYear")->currentText(), QStringLiteral("1900"));
}

void TestFrmMain::geometryInTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // The expected rectangles go through the same twipsRect conversion as the window's, so
    // positions must match to the pixel.
    QTest::newRow("Frame2") << "Frame2" << twipsRect(0, 400, 7600, 5950);
    QTest::newRow("cmdProceed") << "cmdProceed" << twipsRect(3120, 4440, 3600, 400);
    QTest::newRow("cboMonth") << "cboMonth" << twipsRect(4140, 3960, 1350, 315);
    QTest::newRow("TS") << "TS" << twipsRect(0, 0, 9300, 1845);
    QTest::newRow("txtTraits_1") << "txtTraits_1" << twipsRect(3855, 4150, 3600, 855);
    QTest::newRow("picSunSign") << "picSunSign" << twipsRect(4455, 193, 3000, 3000);
    QTest::newRow("lblResult_14") << "lblResult_14" << twipsRect(120, 1605, 7395, 3435);
    QTest::newRow("lblFullBrand") << "lblFullBrand" << twipsRect(120, 165, 7350, 645);
}

void TestFrmMain::geometryInTwips()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QWidget *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

namespace {

// The rows of `image` between `top` and `bottom` (exclusive) in which a
// pixel of the columns `left` to `right` differs from `ground`.
QList<int> inkedRows(const QImage &image, int left, int right, int top, int bottom, QRgb ground)
{
    QList<int> rows;
    // Bounds are clamped to the image, so a range partly outside it is allowed. bottom is
    // exclusive and right inclusive.
    for (int y = qMax(0, top); y < qMin(bottom, image.height()); ++y) {
        for (int x = qMax(0, left); x <= qMin(right, image.width() - 1); ++x) {
            // One pixel unlike the ground marks the row as inked; the scan then moves on to the
            // next row.
            if (image.pixel(x, y) != ground) {
                rows << y;
                break;
            }
        }
    }
    return rows;
}

} // namespace

// The top link is laid out to start 25 twips above the client area, where
// the line box it draws in overhangs the edge but its letters do not. It
// keeps its size and left edge, and moves down only as far as its letters
// need to be seen whole.
void TestFrmMain::topLinkKeepsItsPlace()
{
    // The layout's rectangle in twips, with y = -25, above the client area's top.
    const QRect laidOut = twipsRect(1267, -25, 5070, 405);
    auto *label = w->findChild<QLabel *>("Label14");
    QCOMPARE(label->size(), laidOut.size());
    QCOMPARE(label->x(), laidOut.x());

    // The label drawn alone, on the window's grey, shows all its letters...
    const QRgb grey = velmora::ui::WindowGrey().rgb();
    // An RGB32 image filled with the window's grey, so any pixel of the letters differs from the
    // ground.
    QImage alone(label->size(), QImage::Format_RGB32);
    alone.fill(grey);
    // With no render flags, the label draws neither its own background nor its children: only its
    // text lands on the grey.
    label->render(&alone, QPoint(), QRegion(), QWidget::RenderFlags());
    const QList<int> letters = inkedRows(alone, 0, alone.width() - 1, 0, alone.height(), grey);
    QVERIFY(!letters.isEmpty());

    // ...and the client area, above the panes, shows as many rows of them.
    QWidget *client = w->centralWidget();
    // Converted to RGB32 so its pixels compare directly with the grey value.
    const QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), client->size());
    // Scans the label's columns from the client's top down to Frame1's top, where the panes begin.
    const QList<int> seen = inkedRows(
        shown, label->x(), label->geometry().right(), 0, w->findChild<QWidget *>("Frame1")->y(), grey);
    QVERIFY(!seen.isEmpty());
    // Equal counts mean the client's top edge cuts off no row of the letters.
    QVERIFY2(seen.size() == letters.size(),
        qPrintable(QStringLiteral("%1 inked rows drawn, %2 seen: the client's top cuts the letters")
                       .arg(letters.size())
                       .arg(seen.size())));
    // Example: a label at y = -1 whose letters begin at its row 3 shows its first letters on
    // client row 2.
    QCOMPARE(seen.first(), label->y() + letters.first());
    // No lower than that: where it was laid out, or its first inked row on
    // the client's second, the first row clear of the edge.
    QVERIFY2(label->y() == laidOut.y() || seen.first() == 1,
        qPrintable(QStringLiteral("at %1, laid out at %2, its letters start %3 rows below the client's top")
                       .arg(label->y())
                       .arg(laidOut.y())
                       .arg(seen.first())));
}

void TestFrmMain::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("message"); // empty: the reading of `sign` is shown
    // Expected flags on the message request; 0 where no message is expected.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("sign");

    // The two texts differ only by a space before "!": February dates get the first, the 30-day
    // months the second.
    const QString dateMessage = "Please Enter Correct Date Or Month!";
    const QString monthMessage = "Please Enter Correct Date Or Month !";
    QTest::newRow("empty name, impossible date")
        << "" << 31 << "February" << 1901 << "Please Enter Your Name" << 16 << "";
    // A name of spaces only is accepted as a name.
    QTest::newRow("blank name passes") << "   " << 5 << "May" << 1980 << "" << 0 << "TAURUS";
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is divisible by 400 and
    // is one.
    QTest::newRow("29 February 1900 (no leap year)")
        << "Ann" << 29 << "February" << 1900 << dateMessage << 64 << "";
    QTest::newRow("29 February 1901") << "Ann" << 29 << "February" << 1901 << dateMessage << 64 << "";
    QTest::newRow("29 February 1904") << "Ann" << 29 << "February" << 1904 << "" << 0 << "PISCES";
    QTest::newRow("29 February 2000") << "Ann" << 29 << "February" << 2000 << "" << 0 << "PISCES";
    QTest::newRow("29 February 2024") << "Ann" << 29 << "February" << 2024 << "" << 0 << "PISCES";
    QTest::newRow("30 February 2024") << "Ann" << 30 << "February" << 2024 << dateMessage << 64 << "";
    QTest::newRow("31 February 2023") << "Ann" << 31 << "February" << 2023 << dateMessage << 64 << "";
    QTest::newRow("31 April") << "Ann" << 31 << "April" << 1990 << monthMessage << 64 << "";
    QTest::newRow("31 June") << "Ann" << 31 << "June" << 1990 << monthMessage << 64 << "";
    QTest::newRow("31 September") << "Ann" << 31 << "September" << 1990 << monthMessage << 64 << "";
    QTest::newRow("31 November") << "Ann" << 31 << "November" << 1990 << monthMessage << 64 << "";
    QTest::newRow("30 November") << "Ann" << 30 << "November" << 1990 << "" << 0 << "SAGITTARIUS";
    // 2050 is the last year in the list.
    QTest::newRow("31 July") << "Ann" << 31 << "July" << 2050 << "" << 0 << "LEO";
    // 20 January is the first day given AQUARIUS; 19 January is still CAPRICORN.
    QTest::newRow("20 January") << "Ann" << 20 << "January" << 1950 << "" << 0 << "AQUARIUS";
    QTest::newRow("19 January") << "Ann" << 19 << "January" << 1950 << "" << 0 << "CAPRICORN";
}

void TestFrmMain::validation()
{
    QFETCH(QString, name);
    QFETCH(int, day);
    QFETCH(QString, month);
    QFETCH(int, year);
    QFETCH(QString, message);
    QFETCH(int, flags);
    QFETCH(QString, sign);

    choose(name, day, month, year);
    // Focus starts on the year list, so the test can tell whether a message moves it.
    w->findChild<QComboBox *>("cboYear")->setFocus();
    // Called directly, the handler runs at once, unlike an access key.
    w->cmdProceed_Click();
    if (message.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(view(), QStringLiteral("sun-sign"));
        QCOMPARE(result(0)->text(), sign);
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, message);
    QCOMPARE(shown[0].flags, flags);
    QCOMPARE(shown[0].title, QStringLiteral("Velmora Biblical Astrology"));
    QCOMPARE(view(), QStringLiteral("input"));
    // The window has had no reading, so a rejected request leaves the sign at "-".
    QCOMPARE(result(0)->text(), QStringLiteral("-"));
    // The name message sends the focus to the name box; the date messages
    // leave it where it was.
    const char *focus = message == "Please Enter Your Name" ? "txtName" : "cboYear";
    QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(focus));
    // A rejected request keeps the name as entered.
    QCOMPARE(w->findChild<QLineEdit *>("txtName")->text(), name);
}

void TestFrmMain::stateTransitions()
{
    auto *tabs = w->findChild<QTabBar *>("TS");
    const auto clickTab
        = [tabs](int index) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center()); };

    choose("Ann", 15, "August", 1970);
    w->cmdProceed_Click();
    QCOMPARE(view(), QStringLiteral("sun-sign"));
    clickTab(1);
    QCOMPARE(view(), QStringLiteral("biblical"));
    // Clicking the current tab again keeps its page.
    clickTab(1);
    QCOMPARE(view(), QStringLiteral("biblical"));
    clickTab(0);
    QCOMPARE(view(), QStringLiteral("sun-sign"));
    clickTab(1);
    QTest::mouseClick(w->findChild<QPushButton *>("cmdBack"), Qt::LeftButton);
    QCOMPARE(view(), QStringLiteral("input"));
    // Back leaves the tab index alone; the next Proceed puts it back to 0.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(w->findChild<QComboBox *>("cboMonth")->currentText(), QStringLiteral("August"));

    // A new request opens on the sun-sign page whatever was seen last.
    QTest::mouseClick(w->findChild<QPushButton *>("cmdProceed"), Qt::LeftButton);
    QCOMPARE(view(), QStringLiteral("sun-sign"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(result(0)->text(), QStringLiteral("LEO"));

    // Back from the input pane changes nothing.
    w->cmdBack_Click();
    w->cmdBack_Click();
    QCOMPARE(view(), QStringLiteral("input"));
}

void TestFrmMain::accessKeysReachCoveredButtons()
{
    // An access key presses its button as a click would, shortly after.
    choose("Ann", 1, "March", 1985);
    QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
    // QTRY waits for the delayed press; a plain compare would still see the input pane.
    QTRY_COMPARE(view(), QStringLiteral("sun-sign"));
    QCOMPARE(result(0)->text(), QStringLiteral("PISCES"));

    // The input pane is covered now, but its button still answers Alt+G.
    w->findChild<QComboBox *>("cboDate")->setCurrentText("25");
    QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
    // 1 March gave PISCES and 25 March gives ARIES, which proves the covered button acted on the
    // new date.
    QTRY_COMPARE(result(0)->text(), QStringLiteral("ARIES"));

    QTest::keyClick(w, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(view(), QStringLiteral("input"));
    QTest::keyClick(w, Qt::Key_B, Qt::AltModifier);
    // Waits past the access key's delay, so a late press would already show here.
    QTest::qWait(300);
    QCOMPARE(view(), QStringLiteral("input"));
    // Going back keeps the last reading in the result labels.
    QCOMPARE(result(0)->text(), QStringLiteral("ARIES"));
}

void TestFrmMain::readings_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QStringList>("labels"); // lblResult 0-9, 11-14 (verse by its first line)
    QTest::addColumn<int>("picture");
    QTest::newRow("Aries") << "Aries"
                           << QStringList { "ARIES", "Fire", "Mars", "9", "Red", "Tuesday", "Diamond",
                                  "Cardinal", "Leo, Sagittarius", "Elton John, ", "Revelations 5:6",
                                  "THE CROWNED LAMB", "Aries / Ram", "Revelations 5:6\r\n" }
                           << 1;
    QTest::newRow("Scorpio") << "Scorpio"
                             << QStringList { "SCORPIO", "Water", "Pluto and Mars", "2, 4",
                                    "Burgundy and Black", "Tuesday", "Topaz", "Fixed", "Cancer, Pisces",
                                    "Marie Curie, ", "Corinthians 15:55-56", "THE SUFFERER",
                                    "Scorpio / Scorpion", "1 Corinthians 15:55-56\r\n" }
                             << 8;
    QTest::newRow("Pisces") << "Pisces"
                            << QStringList { "PISCES", "Water", "Neptune and Jupiter", "2, 6", "Sea green",
                                   "Friday", "Aquamarine", "Mutable", "Taurus, Virgo", "Albert Einstein, ",
                                   "Genesis 48:19; Mark 1:17", "THE LIBERATOR", "Pisces / Fishes",
                                   "Genesis 48:19\r\n" }
                            << 12;
}

void TestFrmMain::readings()
{
    QFETCH(QString, sign);
    QFETCH(QStringList, labels);
    QFETCH(int, picture);
    w->ShowReading(sign.toStdString());
    // Result index 10 does not exist, so the fourteen labels skip it.
    const int indexes[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14 };
    for (int i = 0; i < 14; ++i) {
        const QString shownText = result(indexes[i])->text();
        // The famous person and the verse are longer texts; the data holds only their beginnings.
        if (indexes[i] == 9 || indexes[i] == 14)
            QVERIFY2(shownText.startsWith(labels[i]), qPrintable(shownText));
        else
            QCOMPARE(shownText, labels[i]);
    }
    QVERIFY(w->findChild<QPlainTextEdit *>("txtTraits_0")->toPlainText().startsWith("You "));
    QVERIFY(w->findChild<QPlainTextEdit *>("txtTraits_1")->toPlainText().size() > 300);
    const QImage shownPicture = w->findChild<QLabel *>("picSunSign")->pixmap().toImage();
    // Picture numbers start at 1 and run in sign order: Aries 1, Scorpio 8, Pisces 12. Each key is
    // the sign in lower case plus ".jpg", for example "aries.jpg".
    QCOMPARE(shownPicture, w->IMG().picture(picture).toImage());
    QCOMPARE(w->IMG().key(picture), sign.toLower() + ".jpg");
    // The placeholder is not shown by any reading.
    QVERIFY(shownPicture != QImage(":/pictures/placeholder.png").convertToFormat(shownPicture.format()));
    QCOMPARE(shownPicture.size(), QSize(200, 200));
}

void TestFrmMain::unknownSignLeavesTheLastReading()
{
    w->ShowReading("Leo");
    const QString verse = result(14)->text();
    const QString positive = w->findChild<QPlainTextEdit *>("txtTraits_0")->toPlainText();
    // A sign must match exactly. An empty name, another case, trailing space or an unknown sign
    // leaves the shown reading untouched.
    for (const char *other : { "", "leo", "LEO", "Leo ", "Ophiuchus" })
        w->ShowReading(other);
    QCOMPARE(result(0)->text(), QStringLiteral("LEO"));
    // Leo's Biblical name from the earlier reading is still shown.
    QCOMPARE(result(12)->text(), QStringLiteral("THE VICTOR"));
    QCOMPARE(result(14)->text(), verse);
    QCOMPARE(w->findChild<QPlainTextEdit *>("txtTraits_0")->toPlainText(), positive);
}

void TestFrmMain::picturesAreDecodedOnce()
{
    const QImage first = w->IMG().image(5);
    QVERIFY(!first.isNull());
    QCOMPARE(first.size(), QSize(200, 200));
    // An equal cacheKey shows the same decoded image is returned, not a second decode.
    QCOMPARE(w->IMG().image(5).cacheKey(), first.cacheKey());
    // A screen of a scale above 1 gets the "@2x" file, kept apart from the
    // 1x picture.
    const QImage sharp = w->IMG().image(5, 2);
    QCOMPARE(sharp.size(), QSize(400, 400));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(w->IMG().image(5, 2).cacheKey(), sharp.cacheKey());
    // A scale of 1.5 also gets the "@2x" picture, the same one as scale 2.
    QCOMPARE(w->IMG().image(5, 1.5).cacheKey(), sharp.cacheKey());
    // The 1x picture is still the one first decoded, after the 2x request.
    QCOMPARE(w->IMG().image(5).cacheKey(), first.cacheKey());
    // Indexes 0 and 13 lie outside the twelve pictures and give null pixmaps.
    QVERIFY(w->IMG().picture(0).isNull());
    QVERIFY(w->IMG().picture(13).isNull());
    QCOMPARE(w->IMG().count(), 12);
}

// The program's window leaves its results pane until it has shown, and then
// is the window a whole build makes.
void TestFrmMain::resultsPaneBuiltAfterShowing()
{
    // Built input first, so its results pane does not exist until it shows.
    frmMain later(nullptr, frmMain::Build::InputFirst);
    QVERIFY(!later.findChild<QTabBar *>("TS"));
    later.show();
    QTRY_VERIFY(later.findChild<QTabBar *>("TS"));
    frmMain whole;
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    // Widgets, stacking, geometry, fonts, texts, names and tab order must all match line for line.
    QCOMPARE(describe(&later), describe(&whole));

    // And its pane answers as the whole window's does.
    for (QWidget *window : { static_cast<QWidget *>(&later), static_cast<QWidget *>(&whole) }) {
        window->findChild<QLineEdit *>("txtName")->setText("Ann");
        window->findChild<QComboBox *>("cboMonth")->setCurrentText("July");
    }
    // Both windows ask for 1 July 1900, the lists' first day and year.
    later.cmdProceed_Click();
    whole.cmdProceed_Click();
    // Changing the tab in code switches the page just as a click does.
    later.findChild<QTabBar *>("TS")->setCurrentIndex(1);
    QCOMPARE(frontOf(later.findChild<QWidget *>("Frame2"), { "fraSunSign", "fraApostle" })->objectName(),
        QStringLiteral("fraApostle"));
    QCOMPARE(
        later.findChild<QLabel *>("lblResult_14")->text(), whole.findChild<QLabel *>("lblResult_14")->text());
    QVERIFY(later.findChild<QLabel *>("lblResult_14")->text() != QStringLiteral("-"));
    later.findChild<QPushButton *>("cmdBack")->click();
    // "client" is the central widget's object name here.
    QCOMPARE(frontOf(later.findChild<QWidget *>("client"), { "Frame1", "Frame2" })->objectName(),
        QStringLiteral("Frame1"));
}

// A request that comes before the pane is built builds it first.
void TestFrmMain::readingBeforeTheResultsPaneIsBuilt()
{
    frmMain early(nullptr, frmMain::Build::InputFirst);
    early.findChild<QLineEdit *>("txtName")->setText("Ann");
    early.findChild<QComboBox *>("cboMonth")->setCurrentText("July");
    // Proceeding before the window has shown builds the pane first; 1 July gives CANCER.
    early.cmdProceed_Click();
    QCOMPARE(early.findChild<QLabel *>("lblResult_0")->text(), QStringLiteral("CANCER"));
    QCOMPARE(frontOf(early.findChild<QWidget *>("client"), { "Frame1", "Frame2" })->objectName(),
        QStringLiteral("Frame2"));
    frmMain whole;
    whole.findChild<QLineEdit *>("txtName")->setText("Ann");
    whole.findChild<QComboBox *>("cboMonth")->setCurrentText("July");
    whole.cmdProceed_Click();
    // Shown only after their readings, so describe compares the windows in their read state.
    for (QWidget *window : { static_cast<QWidget *>(&early), static_cast<QWidget *>(&whole) }) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    QCOMPARE(describe(&early), describe(&whole));
}

void TestFrmMain::accessKeysBeforeTheResultsPaneIsBuilt_data()
{
    QTest::addColumn<QString>("keys"); // access letters pressed with Alt, in order
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("sign"); // lblResult 0 once the keys are answered
    QTest::newRow("Alt+G") << "G"
                           << "sun-sign"
                           << "CANCER";
    QTest::newRow("Alt+B") << "B"
                           << "input"
                           << "-";
    // G makes the reading and B goes back; the reading stays in the labels.
    QTest::newRow("Alt+G, Alt+B") << "GB"
                                  << "input"
                                  << "CANCER";
}

// The window as it first shows, with its results pane still to be built:
// keys that arrive before it is are answered as they would be after.
void TestFrmMain::accessKeysBeforeTheResultsPaneIsBuilt()
{
    QFETCH(QString, keys);
    QFETCH(QString, view);
    QFETCH(QString, sign);
    // Replaces init's window with one that has not shown, so the pane is still unbuilt.
    delete w;
    w = new frmMain(nullptr, frmMain::Build::InputFirst);
    w->findChild<QLineEdit *>("txtName")->setText("Ann");
    w->findChild<QComboBox *>("cboMonth")->setCurrentText("July");
    w->show();
    // Active at once, without running the event loop that builds the pane.
    QApplication::setActiveWindow(w);
    // Confirms the keys arrive before the pane exists.
    QVERIFY(!w->findChild<QTabBar *>("TS"));
    for (const QChar key : keys)
        QTest::keyClick(w, Qt::Key(key.unicode()), Qt::AltModifier);
    // An access key presses its button a tenth of a second later.
    QTest::qWait(300);
    // this-> is needed because the fetched QString view hides the member function.
    QCOMPARE(this->view(), view);
    QCOMPARE(result(0)->text(), sign);
}

void TestFrmMain::clipboardIsEmptiedOnlyWhenOurs()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *traits = w->findChild<QPlainTextEdit *>("txtTraits_0");
    choose("Ann", 1, "September", 1990);
    // A first reading fills the traits boxes before the clipboard is used.
    w->cmdProceed_Click();

    // Text that another program put there survives a reading and the mouse.
    clipboard->setText("from another program");
    w->findChild<QComboBox *>("cboDate")->setCurrentText("30");
    w->cmdProceed_Click();
    QCOMPARE(result(0)->text(), QStringLiteral("LIBRA"));
    // Moving the mouse over a box leaves another program's text on the clipboard.
    QTest::mouseMove(traits->viewport(), QPoint(10, 10));
    QCOMPARE(clipboard->text(), QStringLiteral("from another program"));

    // A copy taken from a traits box with the keyboard lasts until the
    // mouse comes over a box.
    traits->setFocus();
    // Ctrl+A selects the whole box and Ctrl+C copies it.
    QTest::keyClick(traits, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(traits, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(clipboard->text().startsWith("You are highly diplomatic"));
    QTest::mouseMove(traits->viewport(), QPoint(20, 20));
    // The copy came from this window, so the mouse over a box empties the clipboard.
    QCOMPARE(clipboard->text(), QString());

    // ...or until the next reading.
    QTest::keyClick(traits, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!clipboard->text().isEmpty());
    // A new reading empties a copy of ours as well.
    w->ShowReading("Taurus");
    QCOMPARE(clipboard->text(), QString());
}

void TestFrmMain::accessibleNames()
{
    QCOMPARE(accessibleName(w->findChild<QWidget *>("txtName")), QStringLiteral("Name"));
    // Lists report their value as their name on this desktop and are named
    // by the caption that labels them, as a screen reader reads them.
    for (const char *list : { "cboDate", "cboMonth", "cboYear" }) {
        QWidget *box = w->findChild<QWidget *>(list);
        // Dropping the first three letters of "cboDate", "cboMonth" and "cboYear" gives the
        // captions Date, Month and Year.
        const QString caption = QString::fromLatin1(list + 3);
        QCOMPARE(box->accessibleName(), caption);
        QStringList labels;
        // The Label relations list the widgets that label the box, here its caption.
        for (const auto &relation : QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QVERIFY2(labels.contains(caption), qPrintable(labels.join(", ")));
    }
    QCOMPARE(accessibleName(w->findChild<QWidget *>("txtTraits_0")), QStringLiteral("Positive Traits"));
    QCOMPARE(accessibleName(w->findChild<QWidget *>("txtTraits_1")), QStringLiteral("Negative Traits"));
    w->ShowReading("Capricorn");
    // The picture's name follows the reading: "Picture of " and the sign's Biblical name.
    QCOMPARE(
        accessibleName(w->findChild<QWidget *>("picSunSign")), QStringLiteral("Picture of Capricorn / Goat"));
}

// QTEST_MAIN runs each private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(TestFrmMain)
#include "tst_frm_main.moc"
