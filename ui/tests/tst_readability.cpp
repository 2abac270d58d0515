// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's controls that the program's style draws stay readable on
// the window's dark grey: the menu bar and its menus, the results' tab
// captions, the traits boxes' scroll bars, and the drop-down lists when they
// open. Every verse, the one shown and its public-domain wording, fits the
// box it is shown in.
#include "frm_main.h"
#include "sign_table.h"
#include "style.h"
#include "verses.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using velmora::ui::frmMain;

namespace {

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Within `area` of `image`: the colour most pixels have (the background) and
// the contrast of the pixel that stands out most from it (the text or the
// arrow drawn on it).
double strongestContrast(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrast(background, it.key()));
    return best;
}

QImage picture(QWidget *widget)
{
    // At the widget's own pixels, whatever the screen's scale.
    QImage image = widget->grab().toImage();
    image.setDevicePixelRatio(1);
    return image.scaled(widget->size());
}

// Where the style draws `part` of the scroll bar as it stands now.
QRect scrollBarPart(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

} // namespace

class TestReadability : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuCaptions_data();
    void menuCaptions();
    void tabCaptions_data();
    void tabCaptions();
    void scrollBarArrows_data();
    void scrollBarArrows();
    void scrollBarThumbShowsWhereYouAre();
    void listsOpenShortAtTheirBox_data();
    void listsOpenShortAtTheirBox();
    void menuBarOverflowArrow();
    void versesFitTheirBox_data();
    void versesFitTheirBox();

private:
    frmMain *w = nullptr;
};

void TestReadability::initTestCase()
{
    // As the start-up does, before the first window.
    velmora::platform::ChooseStyle();
}

void TestReadability::init()
{
    w = new frmMain;
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->findChild<QLineEdit *>("txtName")->setText(QStringLiteral("Ann"));
    w->findChild<QComboBox *>("cboMonth")->setCurrentText(QStringLiteral("July"));
    w->cmdProceed_Click();
}

void TestReadability::cleanup()
{
    delete w;
    w = nullptr;
}

void TestReadability::menuCaptions_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    // An empty menu name stands for the bar itself.
    for (const char *caption : { "&File", "&Help", "&Donate" })
        QTest::addRow("bar: %s", caption) << QString() << caption;
    QTest::newRow("File menu: Exit") << "mnuFile"
                                     << "E&xit";
    QTest::newRow("Help menu: Online Help") << "mnuHelp"
                                            << "&Online Help";
    QTest::newRow("Help menu: About Software") << "mnuHelp"
                                               << "&About Software";
}

void TestReadability::menuCaptions()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QWidget *surface = w->menuBar();
    QList<QAction *> actions = w->menuBar()->actions();
    QMenu *opened = nullptr;
    if (!menu.isEmpty()) {
        opened = w->findChild<QMenu *>(menu);
        opened->popup(w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        surface = opened;
        actions = opened->actions();
    }
    QAction *action = nullptr;
    for (QAction *a : actions)
        if (a->text() == caption)
            action = a;
    QVERIFY(action);
    const QRect area = opened ? opened->actionGeometry(action) : w->menuBar()->actionGeometry(action);
    const double ratio = strongestContrast(picture(surface), area);
    if (opened)
        opened->close();
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(ratio, 0, 'f', 2)));
}

void TestReadability::tabCaptions_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Sun Sign Details, the open tab") << 0;
    QTest::newRow("Velmora Biblical Astrology Results, a tab behind") << 1;
}

void TestReadability::tabCaptions()
{
    QFETCH(int, tab);
    auto *strip = w->findChild<QTabBar *>("TS");
    QCOMPARE(strip->currentIndex(), 0);
    // The caption's middle band, clear of the tab's outline.
    const QRect rect = strip->tabRect(tab);
    const QRect caption
        = rect.adjusted(rect.width() / 8, rect.height() / 4, -rect.width() / 8, -rect.height() / 4);
    const double ratio = strongestContrast(picture(strip), caption);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(ratio, 0, 'f', 2)));
}

void TestReadability::scrollBarArrows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("part");
    for (const char *box : { "txtTraits_0", "txtTraits_1" }) {
        QTest::addRow("%s, up arrow", box) << box << int(QStyle::SC_ScrollBarSubLine);
        QTest::addRow("%s, down arrow", box) << box << int(QStyle::SC_ScrollBarAddLine);
    }
}

void TestReadability::scrollBarArrows()
{
    QFETCH(QString, box);
    QFETCH(int, part);
    QScrollBar *bar = w->findChild<QPlainTextEdit *>(box)->verticalScrollBar();
    const QRect button = scrollBarPart(bar, QStyle::SubControl(part));
    QVERIFY(!button.isEmpty());
    // The arrow sits in the middle of its button, away from the button's edges.
    const QRect middle
        = button.adjusted(button.width() / 4, button.height() / 4, -button.width() / 4, -button.height() / 4);
    const double ratio = strongestContrast(picture(bar), middle);
    QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("contrast %1:1").arg(ratio, 0, 'f', 2)));
}

// The thumb leaves room in its track and moves as the text scrolls.
void TestReadability::scrollBarThumbShowsWhereYouAre()
{
    for (const char *box : { "txtTraits_0", "txtTraits_1" }) {
        QScrollBar *bar = w->findChild<QPlainTextEdit *>(box)->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const auto thumb = [bar] { return scrollBarPart(bar, QStyle::SC_ScrollBarSlider); };
        bar->setValue(bar->minimum());
        const QRect top = thumb();
        bar->setValue(bar->maximum());
        const QRect bottom = thumb();
        QVERIFY2(bottom.top() - top.top() >= 8,
            qPrintable(QStringLiteral("%1: the thumb moves %2 px").arg(box).arg(bottom.top() - top.top())));
    }
}

void TestReadability::listsOpenShortAtTheirBox_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("day list") << "cboDate";
    QTest::newRow("month list") << "cboMonth";
    QTest::newRow("year list") << "cboYear";
}

void TestReadability::listsOpenShortAtTheirBox()
{
    QFETCH(QString, list);
    w->findChild<QWidget *>("Frame1")->raise();
    auto *box = w->findChild<QComboBox *>(list);
    box->setCurrentIndex(box->count() / 2);
    box->showPopup();
    QWidget *popup = box->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const int rows = popup->height() / box->view()->sizeHintForRow(0);
    const QRect at(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect opened = popup->geometry();
    box->hidePopup();
    QVERIFY2(rows >= qMin(10, box->count()) && rows <= 15, qPrintable(QStringLiteral("%1 rows").arg(rows)));
    // Just below the box, or just above it where the screen ends.
    QVERIFY2(qAbs(opened.top() - at.bottom()) <= 2 || qAbs(opened.bottom() - at.top()) <= 2,
        qPrintable(QStringLiteral("box at %1,%2 list at %3,%4")
                       .arg(at.top())
                       .arg(at.bottom())
                       .arg(opened.top())
                       .arg(opened.bottom())));
}

// A bar too narrow for its menus shows an arrow to reach the rest: the one
// the program's style hands out draws as Fusion's own.
void TestReadability::menuBarOverflowArrow()
{
    QMenuBar bar;
    for (const char *caption : { "&File", "&Help", "&Donate" })
        bar.addMenu(QString::fromLatin1(caption));
    bar.resize(bar.sizeHint().width() / 2, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *arrow = bar.findChild<QToolButton *>("qt_menubar_ext_button");
    QVERIFY(arrow);
    QVERIFY(arrow->isVisible());
    const QImage shown = arrow->icon().pixmap(16).toImage();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const QImage fusions = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, fusions);
}

QTEST_MAIN(TestReadability)
void TestReadability::versesFitTheirBox_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("publicDomain");
    for (int row = 0; row < int(velmora::SignTable.size()); ++row) {
        const std::string sign(velmora::SignTable[std::size_t(row)].SignName);
        QTest::addRow("%s, shown", sign.c_str()) << row << false;
        QTest::addRow("%s, public domain", sign.c_str()) << row << true;
    }
}

// The verse box wraps its text at its width: all of it fits the box's
// height, and no word is wider than the box.
void TestReadability::versesFitTheirBox()
{
    QFETCH(int, row);
    QFETCH(bool, publicDomain);
    const auto index = std::size_t(row);
    w->ShowReading(velmora::SignTable[index].SignName);
    auto *box = w->findChild<QLabel *>(QStringLiteral("lblResult_14"));
    QVERIFY(box);
    const QString shown
        = QString::fromUtf8(velmora::VerseTexts[index].data(), qsizetype(velmora::VerseTexts[index].size()));
    QCOMPARE(box->text(), shown);
    if (publicDomain) {
        const std::string_view verse = velmora::PublicDomainVerseTexts[index];
        box->setText(QString::fromUtf8(verse.data(), qsizetype(verse.size())));
    }
    const QRect inside = box->contentsRect();
    const int needed = box->heightForWidth(box->width());
    QVERIFY2(needed <= box->height(),
        qPrintable(QStringLiteral("needs %1 px of %2: %3").arg(needed).arg(box->height()).arg(box->text())));
    const QFontMetrics metrics(box->font());
    for (const QString &word :
        box->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        QVERIFY2(metrics.horizontalAdvance(word) <= inside.width(), qPrintable(word));
}

#include "tst_readability.moc"
