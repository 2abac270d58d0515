// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Placing a label by where its letters ink, with what an earlier start kept:
// a kept area spares the drawing, and one that no longer matches the font
// (or a file that cannot be read) never leaves a label where the drawing
// would not have put it.
#include "controls.h"
#include "ink_areas.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using velmora::ui::InkAreas;

namespace {

// A one-line label laid out to start above its container's top, where its
// capitals would be cut: it has to move down to be seen whole.
struct Fixture {
    std::unique_ptr<QWidget> container = std::make_unique<QWidget>();
    QLabel *label = new QLabel(QStringLiteral("Tg Example"), container.get());

    Fixture()
    {
        container->resize(220, 60);
        QFont font = label->font();
        font.setPixelSize(24);
        label->setFont(font);
        label->move(10, -12);
        label->adjustSize();
    }
};

// Counts the paint events a widget gets, as drawing it into a picture does.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QByteArray keptLine(const QByteArray &key, const QRect &area)
{
    return key + ' ' + QByteArray::number(area.x()) + ' ' + QByteArray::number(area.y()) + ' '
        + QByteArray::number(area.width()) + ' ' + QByteArray::number(area.height()) + '\n';
}

} // namespace

class TestInkAreas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placesAsTheDrawingDoes_data();
    void placesAsTheDrawingDoes();
    void keepsNothingWithoutAFile();
    void anUnwritableFolderChangesNothingShown();

private:
    QPoint drawnPlace;
    QRect drawnInk;
    QByteArray key;
};

void TestInkAreas::init()
{
    // Where the drawing alone puts the fixture's label, with nothing kept.
    InkAreas::instance().keepIn(QString());
    Fixture reference;
    key = InkAreas::keyOf(reference.label);
    drawnInk = velmora::ui::DrawnInkArea(reference.label);
    velmora::ui::keepTextInside(reference.label);
    drawnPlace = reference.label->pos();
    QVERIFY2(drawnPlace.y() > -12, "the fixture's letters must need to move to be seen");
}

void TestInkAreas::cleanup()
{
    InkAreas::instance().keepIn(QString());
}

void TestInkAreas::placesAsTheDrawingDoes_data()
{
    // "<key>" stands for the fixture label's key, "<kept>" and "<wrong>" for
    // whole lines made in the test.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("drawsWhilePlacing");
    QTest::addColumn<bool>("placedFromKept");

    const QByteArray header = "velmora ink areas 1\n";
    QTest::newRow("no file yet") << QByteArray() << true << false;
    QTest::newRow("empty file") << QByteArray("") << true << false;
    QTest::newRow("another format") << QByteArray("velmora ink areas 2\n<kept>") << true << false;
    // Lines for the very label that no sound file holds: each is passed over.
    QTest::newRow("garbage lines")
        << header + "x\n<key> 1 2 3\n<key> 1 2 -3 4\n<key> 1 2 3 99999999999\n<key> 1 2 3 4 5\n<key> a b c d\n"
        << true << false;
    QTest::newRow("kept for another label") << header + QByteArray(64, 'b') + " 0 0 5 5\n" << true << false;
    QTest::newRow("kept") << header + "<kept>" << false << true;
    QTest::newRow("kept among others") << header + QByteArray(64, 'b') + " 0 0 5 5\n<kept>" << false << true;
    // The font's files changed since: placed by what was kept at first,
    // then by the drawing once the label is painted.
    QTest::newRow("kept, font changed since") << header + "<wrong>" << false << false;
}

void TestInkAreas::placesAsTheDrawingDoes()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, drawsWhilePlacing);
    QFETCH(bool, placedFromKept);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(QStringLiteral("cache/ink-areas"));
    const QRect wrong = drawnInk.translated(0, 9);
    if (!file.isNull()) {
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("cache"))));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        file.replace("<kept>", keptLine(key, drawnInk));
        file.replace("<wrong>", keptLine(key, wrong));
        file.replace("<key>", key);
        out.write(file);
    }
    InkAreas::instance().keepIn(path);

    Fixture fixture;
    PaintCounter counter;
    fixture.label->installEventFilter(&counter);
    velmora::ui::keepTextInside(fixture.label);
    QCOMPARE(counter.paints > 0, drawsWhilePlacing);
    if (placedFromKept || drawsWhilePlacing)
        QCOMPARE(fixture.label->pos(), drawnPlace);
    else
        QCOMPARE_NE(fixture.label->pos(), drawnPlace);

    // Once shown, the label stands where the drawing puts it...
    fixture.container->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.container.get()));
    QTRY_COMPARE(fixture.label->pos(), drawnPlace);

    // ...and the file keeps the drawn area for the next start.
    QTRY_VERIFY(QFile::exists(path));
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray kept = in.readAll();
    QTRY_VERIFY2(kept.startsWith("velmora ink areas 1\n") && kept.contains(keptLine(key, drawnInk)), kept.constData());
    QVERIFY(!kept.contains(keptLine(key, wrong)));
}

void TestInkAreas::keepsNothingWithoutAFile()
{
    for (int start = 0; start < 2; ++start) {
        Fixture fixture;
        PaintCounter counter;
        fixture.label->installEventFilter(&counter);
        velmora::ui::keepTextInside(fixture.label);
        QCOMPARE(fixture.label->pos(), drawnPlace);
        QVERIFY2(counter.paints > 0, "without a file, every label is drawn");
        QCoreApplication::processEvents();
    }
}

void TestInkAreas::anUnwritableFolderChangesNothingShown()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A file where the folder should be: nothing can be kept under it.
    QFile blocker(home.filePath(QStringLiteral("cache")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    InkAreas::instance().keepIn(home.filePath(QStringLiteral("cache/ink-areas")));
    for (int start = 0; start < 2; ++start) {
        Fixture fixture;
        velmora::ui::keepTextInside(fixture.label);
        QCOMPARE(fixture.label->pos(), drawnPlace);
        InkAreas::instance().save();
    }
    QVERIFY(QFileInfo(blocker.fileName()).isFile());
}

QTEST_MAIN(TestInkAreas)
#include "tst_ink_areas.moc"
