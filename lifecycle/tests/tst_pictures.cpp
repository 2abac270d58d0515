// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frm_about.h"
#include "frm_main.h"
#include "frm_nag_screen2.h"
#include "image_list.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

using velmora::lifecycle::frmNagScreen2;
using velmora::ui::frmAbout;
using velmora::ui::frmMain;

// Runs at the scale QT_SCALE_FACTOR gives (CTest runs it at 1 and at 2): on
// any screen, every picture the program shows is the file drawn for that
// screen's scale, at the same logical size.
namespace {

// "name@2x.png" beside "name.png": the file drawn for screens of scale 2.
QString sharpFile(const QString &path)
{
    return QString(path).insert(path.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

qreal expectedScale()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// Pixels as comparable values, whatever format they were decoded or kept in.
QImage pixels(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The largest difference between two images of one size, over every
// channel of every pixel, 0-255, once both are brought down to a quarter of
// that size: two drawings of one picture at different resolutions differ
// by little, two different pictures somewhere by much.
int peakDifference(const QImage &a, const QImage &b, QSize size)
{
    const QSize small = (size / 4).expandedTo(QSize(8, 8));
    const auto shrink = [small](const QImage &image) {
        return pixels(image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    const QImage x = shrink(a);
    const QImage y = shrink(b);
    int peak = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i)
            peak = std::max(peak, std::abs(int(p[i]) - int(q[i])));
    }
    return peak;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void files_data();
    void files();
    void everyEmbeddedPictureHasItsSharpFile();
    void shown_data();
    void shown();
    void windowIcon_data();
    void windowIcon();
    void windowMovedToAScreenOfAnotherScale();
    void cleanupTestCase();
};

void TestPictures::initTestCase()
{
    // Otherwise the run at scale 2 would check scale 1 twice.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), expectedScale());
}

void TestPictures::files_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const char *sign : {"aries", "taurus", "gemini", "cancer", "leo", "virgo", "libra", "scorpio",
                             "sagittarius", "capricorn", "aquarius", "pisces"})
        QTest::newRow(sign) << QStringLiteral(":/signs/%1.jpg").arg(QLatin1String(sign)) << QSize(200, 200);
    QTest::newRow("placeholder") << ":/pictures/placeholder.png" << QSize(200, 200);
    QTest::newRow("decorative picture") << ":/pictures/picture1.png" << QSize(106, 121);
    for (int side : {16, 32, 48})
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(side)))
            << QStringLiteral(":/icons/velmora-%1.png").arg(side) << QSize(side, side);
}

void TestPictures::files()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage one = velmora::ui::LoadImage(path);
    const QImage two = velmora::ui::LoadImage(sharpFile(path));
    QCOMPARE(one.size(), size);
    QCOMPARE(one.devicePixelRatio(), 1.0);
    QCOMPARE(two.size(), size * 2);
    QCOMPARE(two.devicePixelRatio(), 2.0);
    QCOMPARE(two.deviceIndependentSize(), QSizeF(size));
    // Both are the same drawing: here they differ by 45 at most, two
    // different sign pictures by 180 or more.
    const int difference = peakDifference(two, one, size);
    QVERIFY2(difference < 64, qPrintable(QString::number(difference)));
}

void TestPictures::everyEmbeddedPictureHasItsSharpFile()
{
    QStringList found;
    for (const char *folder : {":/signs", ":/pictures", ":/icons"}) {
        QDirIterator it{QString::fromLatin1(folder)};
        while (it.hasNext())
            found << it.next();
    }
    QVERIFY(found.contains(":/signs/leo@2x.jpg"));
    for (const QString &path : std::as_const(found)) {
        if (path.contains(QLatin1String("@2x")))
            QVERIFY2(found.contains(QString(path).remove(QLatin1String("@2x"))), qPrintable(path));
        else
            QVERIFY2(found.contains(sharpFile(path)), qPrintable(path));
    }
}

void TestPictures::shown_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("reading"); // the sign read first, if any
    QTest::addColumn<QString>("file");    // at scale 1
    QTest::addColumn<QSize>("size");
    QTest::newRow("main window, decorative picture")
        << "main" << "Picture1" << "" << ":/pictures/picture1.png" << QSize(106, 121);
    QTest::newRow("main window, placeholder before a reading")
        << "main" << "picSunSign" << "" << ":/pictures/placeholder.png" << QSize(200, 200);
    QTest::newRow("main window, Leo")
        << "main" << "picSunSign" << "Leo" << ":/signs/leo.jpg" << QSize(200, 200);
    QTest::newRow("main window, Pisces")
        << "main" << "picSunSign" << "Pisces" << ":/signs/pisces.jpg" << QSize(200, 200);
    QTest::newRow("About window, icon")
        << "about" << "picIcon" << "" << ":/icons/velmora-32.png" << QSize(32, 32);
    QTest::newRow("farewell window, icon")
        << "farewell" << "Picture1" << "" << ":/icons/velmora-32.png" << QSize(32, 32);
}

void TestPictures::shown()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, reading);
    QFETCH(QString, file);
    QFETCH(QSize, size);

    std::unique_ptr<QWidget> w;
    if (window == "main")
        w = std::make_unique<frmMain>();
    else if (window == "about")
        w = std::make_unique<frmAbout>();
    else
        w = std::make_unique<frmNagScreen2>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    if (!reading.isEmpty())
        static_cast<frmMain *>(w.get())->ShowReading(reading.toStdString());

    auto *label = w->findChild<QLabel *>(box);
    QVERIFY(label);
    label->grab();
    const qreal scale = label->devicePixelRatioF();
    QCOMPARE(scale, expectedScale());
    const QPixmap picture = label->pixmap();
    QCOMPARE(picture.devicePixelRatio(), scale);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(size));
    QCOMPARE(picture.size(), size * scale);
    const QImage expected(scale > 1 ? sharpFile(file) : file);
    QCOMPARE(pixels(picture.toImage()), pixels(expected));
}

void TestPictures::windowIcon_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 32, 48})
        QTest::newRow(qPrintable(QString::number(side))) << side;
}

void TestPictures::windowIcon()
{
    QFETCH(int, side);
    frmMain w;
    const QIcon icon = w.windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    // As a title bar asks for it: at the scale of the program's screens.
    const QPixmap pixmap = icon.pixmap(QSize(side, side));
    const qreal scale = expectedScale();
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    QCOMPARE(pixmap.size(), QSize(side, side) * scale);
    const QString file = QStringLiteral(":/icons/velmora-%1.png").arg(side);
    QCOMPARE(pixels(pixmap.toImage()), pixels(QImage(scale > 1 ? sharpFile(file) : file)));
}

void TestPictures::windowMovedToAScreenOfAnotherScale()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs a screen of scale 1 beside one of scale 2, as in the run tst_pictures_two_screens");
    QScreen *one = screens[0];
    QScreen *two = screens[1];
    QCOMPARE(one->devicePixelRatio(), 1.0);
    QCOMPARE(two->devicePixelRatio(), 2.0);

    // The decorative picture, seen at once, follows the window there...
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.screen(), one);
    auto *decoration = w.findChild<QLabel *>("Picture1");
    QTRY_COMPARE(decoration->pixmap().devicePixelRatio(), 1.0);
    w.move(two->geometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(w.screen(), two);
    QTRY_COMPARE(decoration->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(pixels(decoration->pixmap().toImage()), pixels(QImage(":/pictures/picture1@2x.png")));

    // ...and a sign picture shown there follows it back.
    w.findChild<QLineEdit *>("txtName")->setText("Ann");
    w.cmdProceed_Click();
    auto *sign = w.findChild<QLabel *>("picSunSign");
    QCOMPARE(sign->pixmap().devicePixelRatio(), 2.0);
    w.move(one->geometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(w.screen(), one);
    QTRY_COMPARE(sign->pixmap().devicePixelRatio(), 1.0);
    QCOMPARE(pixels(sign->pixmap().toImage()), pixels(QImage(":/signs/capricorn.jpg")));
}

void TestPictures::cleanupTestCase()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
