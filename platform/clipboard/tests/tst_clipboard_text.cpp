// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasting from another program on X11, where the program asks the holder
// for the text itself. Runs on an Xvfb display of its own
// (tests/support/on_private_display.sh), with xclip and the test's own
// misbehaving holder (tests/support/x11_holder.c) holding the clipboard.
#include "clipboard_holder.h"
#include "peak_memory.h"

#include "clipboard_text.h"
#include "clipboard_text_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

using namespace velmora::platform;

namespace {

const QString Holder = QStringLiteral(VELMORA_X11_HOLDER);

struct Paste {
    QString text;
    qint64 ms; // how long the paste held the program up
    qint64 grownKb; // how far the peak of resident memory rose above what was
    // The text of a transfer that ended after the paste returned, once it
    // has come, and how many times it came.
    std::shared_ptr<QString> late = std::make_shared<QString>();
    std::shared_ptr<int> lateCount = std::make_shared<int>(0);
};

// A paste whose late text, if any, goes to `paste.late` while `context` lives
// and within `within` of the paste.
Paste pasteMeasured(QClipboard::Mode mode, qsizetype maxUnits, QObject *context,
    std::chrono::milliseconds within = LateTextWait)
{
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    Paste paste;
    const LateText late { context,
        [late = paste.late, count = paste.lateCount](const QString &text) {
            *late = text;
            ++*count;
        },
        within };
    paste.text = ClipboardText(mode, maxUnits, late);
    paste.ms = timer.elapsed();
    paste.grownKb = peakMemoryGrownKb();
    return paste;
}

} // namespace

class TestClipboardText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textTargets_data();
    void textTargets();
    void misbehavingHolder_data();
    void misbehavingHolder();
    void dropFromAnotherProgram_data();
    void dropFromAnotherProgram();
    void endWaitsForATransferUnderWay();
    void hugeClipboardStaysWholeForOthers_data();
    void hugeClipboardStaysWholeForOthers();

private:
    ClipboardHolder holder_;
};

void TestClipboardText::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(QFile::exists(Holder), qPrintable(Holder));
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { QStringLiteral("-version") });
    QVERIFY2(xclip.waitForFinished(2000), "xclip is missing (scripts/setup-deps.sh --tests installs it)");
}

void TestClipboardText::textTargets_data()
{
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QStringList>("xclipArguments");
    QTest::addColumn<int>("maxUnits");
    QTest::addColumn<QString>("pasted");
    const QStringList utf8;
    const QByteArray euros = QString(40, QChar(0x20AC)).toUtf8();
    const QByteArray fish = QString::fromUtf8("\xF0\x9F\x90\x9F").repeated(40).toUtf8();
    QTest::newRow("UTF-8 text") << QByteArray("Zebedee \xC3\xA9") << utf8 << 100
                                << QString::fromUtf8("Zebedee \xC3\xA9");
    QTest::newRow("Latin-1 text, offered as STRING only")
        << QByteArray("Zebed\xE9") << QStringList { "-t", "STRING" } << 100
        << QString::fromUtf8("Zebed\xC3\xA9");
    QTest::newRow("UTF-8 under its MIME name")
        << QByteArray("Zebedee") << QStringList { "-t", "text/plain;charset=utf-8" } << 100
        << QStringLiteral("Zebedee");
    // Cut by the byte limit inside the character after the box's limit:
    // the part read ends in half a character, which is no error.
    QTest::newRow("three-byte characters beyond the limit")
        << euros << utf8 << 10 << QString(10, QChar(0x20AC));
    QTest::newRow("four-byte characters beyond the limit, limit between halves")
        << fish << utf8 << 11 << QString::fromUtf8("\xF0\x9F\x90\x9F").repeated(5);
    QTest::newRow("four-byte characters beyond the limit")
        << fish << utf8 << 12 << QString::fromUtf8("\xF0\x9F\x90\x9F").repeated(6);
    QTest::newRow("invalid UTF-8 gives nothing") << QByteArray("Zeb\xFF\xFE") << utf8 << 100 << QString();
    QTest::newRow("UTF-8 whose last character is cut gives nothing")
        << QByteArray("Zeb\xE2\x82") << utf8 << 100 << QString();
    QTest::newRow("a picture gives nothing") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                             << QStringList { "-t", "image/png" } << 100 << QString();
}

void TestClipboardText::textTargets()
{
    QFETCH(QByteArray, held);
    QFETCH(QStringList, xclipArguments);
    QFETCH(int, maxUnits);
    QFETCH(QString, pasted);
    QVERIFY(holder_.holdWithXclip(held, QStringList { "-selection", "clipboard" } + xclipArguments));
    QCOMPARE(ClipboardText(QClipboard::Clipboard, maxUnits), pasted);
    QVERIFY(holder_.running());
    holder_.stop();
}

void TestClipboardText::misbehavingHolder_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("late"); // the text that comes after the paste returned
    for (const char *selection : { "CLIPBOARD", "PRIMARY" }) {
        const QString s = QString::fromLatin1(selection);
        QTest::addRow("%s: never answers", selection)
            << s << QStringList { "silent" } << QString() << QString();
        QTest::addRow("%s: pieces that stall", selection)
            << s << QStringList { "stall" } << QString() << QString();
        // More than the box keeps comes at once, but never the end: a part
        // that cannot be told from the whole is no text.
        QTest::addRow("%s: pieces without end", selection)
            << s << QStringList { "endless" } << QString() << QString();
        QTest::addRow("%s: vanishes midway", selection)
            << s << QStringList { "vanish" } << QString() << QString();
        QTest::addRow("%s: a picture", selection)
            << s << QStringList { "type", "image/png" } << QString() << QString();
        QTest::addRow("%s: a number", selection)
            << s << QStringList { "type", "INTEGER" } << QString() << QString();
        QTest::addRow("%s: text in small pieces, to the end", selection)
            << s << QStringList { "pieces", "Philemon and Zebedee" } << QStringLiteral("Philemon and Zebedee")
            << QString();
        // Its end comes after the paste has returned, in time.
        QTest::addRow("%s: pieces that end late", selection)
            << s << QStringList { "slow" } << QString() << QString(20000, QLatin1Char('e'));
    }
}

// Whatever the holder does, the paste holds the program up for well under a
// second, takes in no more than it keeps, and gives only text that came
// whole, or more of it than the box keeps.
void TestClipboardText::misbehavingHolder()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, mode);
    QFETCH(QString, pasted);
    QFETCH(QString, late);
    QVERIFY(holder_.holdWithTestHolder(Holder, selection, mode));
    QObject box;
    // Long enough for the twenty pieces of the late end, short for a test.
    const std::chrono::milliseconds within(2500);
    QElapsedTimer sincePaste;
    sincePaste.start();
    const Paste paste = pasteMeasured(
        selection == "PRIMARY" ? QClipboard::Selection : QClipboard::Clipboard, 32767, &box, within);
    qInfo("%s: held %lld ms, peak memory +%lld kB", QTest::currentDataTag(), paste.ms, paste.grownKb);
    QCOMPARE(paste.text, pasted);
    QVERIFY2(paste.ms < 1000, qPrintable(QString::number(paste.ms)));
    QVERIFY2(paste.grownKb < 32 * 1024, qPrintable(QString::number(paste.grownKb)));
    // What the holder goes on sending is taken in on a thread of its own,
    // without holding the program up or keeping it; text comes late only
    // from a transfer that ends in time, and once.
    resetPeakMemory();
    QElapsedTimer longest;
    qint64 worst = 0;
    while (sincePaste.elapsed() < within.count() + 300) {
        longest.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        worst = qMax(worst, longest.elapsed());
        QTest::qWait(20);
    }
    QVERIFY2(worst < 500, qPrintable(QString::number(worst)));
    QVERIFY(peakMemoryGrownKb() < 32 * 1024);
    QCOMPARE(*paste.late, late);
    QCOMPARE(*paste.lateCount, late.isEmpty() ? 0 : 1);
    holder_.stop();
}

void TestClipboardText::dropFromAnotherProgram_data()
{
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<QString>("dropped");
    QTest::newRow("text") << QStringList { "pieces", "Zebedee \xC3\xA9" } << QStringLiteral("Zebedee \u00E9");
    QTest::newRow("never answers") << QStringList { "silent" } << QString();
    QTest::newRow("pieces without end") << QStringList { "endless" } << QString();
    QTest::newRow("a picture") << QStringList { "type", "image/png" } << QString();
}

// A drop from another program is asked for from the drop's selection, with
// the bounds of a paste, rather than through the toolkit's data for it
// (which would wait for, and keep, whatever the source sends).
void TestClipboardText::dropFromAnotherProgram()
{
    QFETCH(QStringList, mode);
    QFETCH(QString, dropped);
    QVERIFY(holder_.holdWithTestHolder(Holder, "XdndSelection", mode));
    QMimeData toolkits;
    toolkits.setText(QStringLiteral("what the toolkit would have read"));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(DroppedText(toolkits, 32767), dropped);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(holder_.running());
    holder_.stop();
}

// 100 MB held by xclip and sent in pieces: the paste takes what it keeps
// and follows the transfer to its end, so that xclip goes on holding all of
// it for the next program.
// The program's end waits, briefly, for a transfer that goes on after its
// paste, rather than cut the holder off in the middle of it.
void TestClipboardText::endWaitsForATransferUnderWay()
{
    QVERIFY(holder_.holdWithTestHolder(Holder, "CLIPBOARD", { "slow" }));
    // Its end comes after the paste has returned.
    QCOMPARE(ClipboardText(QClipboard::Clipboard, 100), QString());
    QVERIFY(ClipboardTransfersUnderWay() > 0);
    QElapsedTimer timer;
    timer.start();
    FinishClipboardTransfers(std::chrono::seconds(5));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(ClipboardTransfersUnderWay(), std::size_t(0));
    holder_.stop();
}

void TestClipboardText::hugeClipboardStaysWholeForOthers_data()
{
    QTest::addColumn<int>("maxUnits");
    // Boxes ask for twice what they keep (see LimitedLineEdit).
    QTest::newRow("as much as the message asks for") << 6000;
    QTest::newRow("as much as the main window's name box asks for") << 65534;
}

void TestClipboardText::hugeClipboardStaysWholeForOthers()
{
    QFETCH(int, maxUnits);
    QTemporaryFile file;
    QVERIFY(file.open());
    const QByteArray block(1 << 20, 'm');
    for (int i = 0; i < 100; ++i)
        QCOMPARE(file.write(block), qint64(block.size()));
    QVERIFY(file.flush());
    QVERIFY(holder_.holdWithXclip({}, { "-selection", "clipboard" }, file.fileName()));

    QObject box;
    QElapsedTimer sincePaste;
    sincePaste.start();
    const Paste paste = pasteMeasured(QClipboard::Clipboard, maxUnits, &box);
    QVERIFY2(paste.ms < 1000, qPrintable(QString::number(paste.ms)));
    QVERIFY2(paste.grownKb < 32 * 1024, qPrintable(QString::number(paste.grownKb)));
    // The text comes with the paste, or once the transfer has ended, which
    // it does well within the time a late text is waited for.
    if (paste.text.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(*paste.lateCount > 0, int(LateTextWait.count()));
    qInfo("100 MB from xclip: held %lld ms, peak memory +%lld kB, text after %lld ms", paste.ms,
        paste.grownKb, sincePaste.elapsed());
    QCOMPARE(paste.text.isEmpty() ? *paste.late : paste.text, QString(maxUnits, QLatin1Char('m')));

    // Another program still gets every byte. xclip serves one transfer at
    // a time and leaves a request that comes during another unanswered, so
    // each try is bounded and the test tries again while this program
    // follows its own transfer to the end.
    const QString command
        = QStringLiteral("timeout 3 xclip -o -selection clipboard | cmp -s - '%1'").arg(file.fileName());
    bool whole = false;
    for (int attempt = 0; attempt < 8 && !whole; ++attempt) {
        QProcess other;
        other.start(QStringLiteral("sh"), { "-c", command });
        QVERIFY(other.waitForStarted(2000));
        QTRY_VERIFY_WITH_TIMEOUT(other.state() == QProcess::NotRunning, 5000);
        whole = other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
    }
    QVERIFY2(whole, "xclip no longer gives what it holds");
    QVERIFY(holder_.running());
    holder_.stop();
}

QTEST_MAIN(TestClipboardText)
#include "tst_clipboard_text.moc"
