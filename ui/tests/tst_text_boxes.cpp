// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes that take text: the main window's name box, a one-line box
// with a limit (as on the farewell window) and the box of several lines (the
// referral message). Runs on the offscreen platform, and again on Xvfb
// (tst_text_boxes_x11), where each paste asks xclip for the text.
#include "clipboard_holder.h"

#include "clipboard_text.h"
#include "frm_main.h"
#include "limited_line_edit.h"
#include "limited_text_edit.h"
#include "peak_memory.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <memory>

using velmora::ui::frmMain;
using velmora::ui::LimitedLineEdit;
using velmora::ui::LimitedTextEdit;

namespace {

// The test's own clipboard holder, which misbehaves on request
// (tests/support/x11_holder.c); built where the tests run on X11.
QString x11Holder()
{
#ifdef VELMORA_X11_HOLDER
    return QStringLiteral(VELMORA_X11_HOLDER);
#else
    return QString();
#endif
}

// A box of one of the three kinds, in a window of its own.
struct Box {
    std::unique_ptr<QWidget> window;
    QWidget *box = nullptr;
    int limit = 0;

    QLineEdit *line() const { return qobject_cast<QLineEdit *>(box); }
    QPlainTextEdit *lines() const { return qobject_cast<QPlainTextEdit *>(box); }
    // Where the mouse acts on the box.
    QWidget *surface() const { return lines() ? lines()->viewport() : box; }
    QString text() const { return line() ? line()->text() : lines()->toPlainText(); }
    bool modified() const { return line() ? line()->isModified() : lines()->document()->isModified(); }
    bool undoAvailable() const
    {
        return line() ? line()->isUndoAvailable() : lines()->document()->isUndoAvailable();
    }
};

Box makeBox(const QString &kind)
{
    Box b;
    if (kind == "name box") {
        auto *main = new frmMain(nullptr, frmMain::Build::InputFirst);
        b.window.reset(main);
        b.box = main->findChild<QLineEdit *>(QStringLiteral("txtName"));
        b.limit = b.line()->maxLength();
    } else if (kind == "one-line box") {
        b.window = std::make_unique<QWidget>();
        b.box = new LimitedLineEdit(10, QString(), b.window.get());
        b.limit = 10;
    } else {
        // "message" takes ten characters; "referral message" as many as the
        // farewell window's.
        b.limit = kind == "referral message" ? 3000 : 10;
        b.window = std::make_unique<QWidget>();
        b.box = new LimitedTextEdit(b.limit, b.window.get());
        b.box->resize(200, 100);
    }
    b.window->show();
    QApplication::setActiveWindow(b.window.get());
    b.box->setFocus();
    return b;
}

void type(QWidget *box, const QString &text)
{
    QTest::keyClicks(box, text);
}

// Chooses the menu item whose text starts with `item` in the context menu
// of `b`, once the menu is up.
void chooseFromContextMenu(const Box &b, const QString &item)
{
    QTimer::singleShot(0, [item] {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')).startsWith(item)) {
                menu->close();
                action->trigger();
                return;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), b.surface()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b.surface(), &event);
}

} // namespace

class TestTextBoxes : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void cleanupTestCase();
    void pasteKeepsOnlyTextThatFits_data();
    void pasteKeepsOnlyTextThatFits();
    void undoTakesBackThePasteAlone_data();
    void undoTakesBackThePasteAlone();
    void pastesDoNotAddUp_data();
    void pastesDoNotAddUp();
    void inputMethodTextCutToFit_data();
    void inputMethodTextCutToFit();
    void dropKeepsOnlyTextThatFits_data();
    void dropKeepsOnlyTextThatFits();
    void dropFromAnotherProgram_data();
    void dropFromAnotherProgram();
    void lateTextGoesInAtTheCursor_data();
    void lateTextGoesInAtTheCursor();

private:
    ClipboardHolder holder_;
};

void TestTextBoxes::cleanup()
{
    holder_.stop();
}

void TestTextBoxes::cleanupTestCase()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestTextBoxes::pasteKeepsOnlyTextThatFits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    for (const char *kind : { "name box", "one-line box", "message" }) {
        for (const char *way : { "Ctrl+V", "Shift+Insert", "middle button", "context menu" })
            QTest::addRow("%s, %s", kind, way) << kind << way;
    }
}

// Tabs, line breaks and other control characters as they come from a
// terminal or a document: a box of one line keeps none, the message keeps
// tabs and line breaks; each keeps no more than its limit.
void TestTextBoxes::pasteKeepsOnlyTextThatFits()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    Box b = makeBox(kind);
    const bool selection = way == "middle button";
    if (selection && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP(
            "This platform keeps no selection for the middle button (the offscreen one); tst_text_boxes_x11 "
            "runs it");
    const QString tail(b.limit, QLatin1Char('x'));
    QVERIFY(holder_.holdText(QStringLiteral("a\tb\r\nc\x1b\x7f\rd") + QString(QChar(0)) + tail,
        selection ? QClipboard::Selection : QClipboard::Clipboard));
    if (way == "Ctrl+V")
        QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
    else if (way == "Shift+Insert")
        QTest::keyClick(b.box, Qt::Key_Insert, Qt::ShiftModifier);
    else if (way == "middle button")
        QTest::mouseClick(b.surface(), Qt::MiddleButton, {}, QPoint(5, 5));
    else
        chooseFromContextMenu(b, QStringLiteral("Paste"));
    const QString kept = b.line() ? QStringLiteral("a b c d") : QStringLiteral("a\tb\nc\nd");
    // The context menu of the box of several lines pops up without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(b.text(), (kept + tail).left(b.limit), 2000);
}

void TestTextBoxes::undoTakesBackThePasteAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("paste");
    for (const char *kind : { "name box", "one-line box", "message" }) {
        for (const char *paste : { "that fits", "cut to fit", "cut inside a character" })
            QTest::addRow("%s, paste %s", kind, paste) << kind << paste;
    }
}

// Typed text, then a paste: one undo gives the typed text back, as in any
// other program's box, and the box still counts as changed.
void TestTextBoxes::undoTakesBackThePasteAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, paste);
    Box b = makeBox(kind);
    // After "abc" there is room for limit - 3 units; a character outside the
    // basic plane takes two, of which the last would not fit.
    const QString fish = QString::fromUtf8("\xF0\x9F\x90\x9F");
    const QString pasted = paste == "that fits" ? QStringLiteral("DEF")
        : paste == "cut to fit"                 ? QString(b.limit, QLatin1Char('D'))
                                                : QString(b.limit - 4, QLatin1Char('D')) + fish + fish;
    const QString kept = paste == "cut inside a character" ? QString(b.limit - 4, QLatin1Char('D'))
                                                           : pasted.left(b.limit - 3);
    QVERIFY(holder_.holdText(pasted));
    type(b.box, QStringLiteral("abc"));
    QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.text(), QStringLiteral("abc") + kept);
    QVERIFY(b.modified());
    QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.text(), QStringLiteral("abc"));
    QVERIFY(b.undoAvailable());
}

void TestTextBoxes::pastesDoNotAddUp_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "name box", "referral message" })
        QTest::newRow(kind) << kind;
}

// A full box pasted over again and again: what the undo history keeps of
// each paste must not pile up, while the last paste can still be taken
// back.
void TestTextBoxes::pastesDoNotAddUp()
{
    QFETCH(QString, kind);
    Box b = makeBox(kind);
    // More than fits, as a large clipboard gives, in lines of 64.
    QString held;
    while (held.size() < 2 * b.limit)
        held += QString(63, QLatin1Char('p')) + QLatin1Char('\n');
    QVERIFY(holder_.holdText(held));
    const auto pasteOverAll = [&b] {
        QTest::keyClick(b.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
    };
    type(b.box, QStringLiteral("abc"));
    resetPeakMemory();
    pasteOverAll();
    QCOMPARE(b.text().size(), b.limit);
    QVERIFY(b.text().startsWith(QLatin1Char('p')));
    const qint64 first = peakMemoryGrownKb();
    if (first < 0)
        QSKIP("the peak of resident memory cannot be read here");
    for (int paste = 1; paste < 149; ++paste)
        pasteOverAll();
    // The last one over typed text, to see what undo gives back.
    QTest::keyClick(b.box, Qt::Key_A, Qt::ControlModifier);
    type(b.box, QStringLiteral("xyz"));
    QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.text().size(), b.limit);
    QVERIFY(b.text().startsWith(QStringLiteral("xyzp")));
    const qint64 grown = peakMemoryGrownKb() - first;
    qInfo("%s: first paste +%lld kB, 150 pastes +%lld kB more", qPrintable(kind), first, grown);
    if (FreedMemoryIsReused)
        QVERIFY2(grown <= 8 * 1024, qPrintable(QStringLiteral("the peak grew by %1 kB more").arg(grown)));
    QVERIFY(b.modified());
    QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.text(), QStringLiteral("xyz"));
    QVERIFY(b.undoAvailable());
}

void TestTextBoxes::inputMethodTextCutToFit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaced"); // characters before the cursor the input method replaces
    QTest::addColumn<QString>("after");
    for (const char *kind : { "one-line box", "message" }) {
        QTest::addRow("%s, text cut to fit", kind) << kind << "abc"
                                                   << "defghijklmnop" << 0 << "abcdefghij";
        QTest::addRow("%s, full: last character replaced", kind) << kind << "abcdefghij"
                                                                 << "J" << 1 << "abcdefghiJ";
        QTest::addRow("%s, full: last character replaced by two", kind) << kind << "abcdefghij"
                                                                        << "JK" << 1 << "abcdefghiJ";
    }
}

void TestTextBoxes::inputMethodTextCutToFit()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QString, commit);
    QFETCH(int, replaced);
    QFETCH(QString, after);
    Box b = makeBox(kind);
    type(b.box, before);
    QInputMethodEvent event(QString(), {});
    event.setCommitString(commit, -replaced, replaced);
    QApplication::sendEvent(b.box, &event);
    QCOMPARE(b.text(), after);
    // What was typed before can still be taken back.
    QVERIFY(b.modified());
    QVERIFY(b.undoAvailable());
}

void TestTextBoxes::dropKeepsOnlyTextThatFits_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "name box", "one-line box", "message" })
        QTest::newRow(kind) << kind;
}

void TestTextBoxes::dropKeepsOnlyTextThatFits()
{
    QFETCH(QString, kind);
    Box b = makeBox(kind);
    type(b.box, QStringLiteral("ab"));
    QMimeData data;
    const QString tail(b.limit, QLatin1Char('x'));
    const QString dropped = QStringLiteral("c\td\r\ne\x1b") + tail;
    // On X11 a drop from another program is asked for from the drop's own
    // selection, not read from the toolkit's data for it.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QVERIFY(holder_.holdWithTestHolder(x11Holder(), "XdndSelection", { "text", dropped }));
        data.setText(QStringLiteral("not this"));
    } else {
        data.setText(dropped);
    }
    const QPoint at = b.surface()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(b.surface(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(b.surface(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(b.surface(), &drop);
    const QString kept = b.line() ? QStringLiteral("abc d e") : QStringLiteral("abc\td\ne");
    QCOMPARE(b.text(), (kept + tail).left(b.limit));
    QVERIFY(b.undoAvailable());
}

void TestTextBoxes::dropFromAnotherProgram_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QString>("kept");
    for (const char *kind : { "name box", "one-line box", "message" }) {
        QTest::addRow("%s, text", kind)
            << kind << QStringList { "text", "Zeb\x1b\xC3\xA9" } << QString::fromUtf8("abZeb\xC3\xA9");
        QTest::addRow("%s, never answers", kind) << kind << QStringList { "silent" } << "ab";
        QTest::addRow("%s, pieces without end", kind) << kind << QStringList { "endless" } << "ab";
        // Refused for want of an answer in time; its end, a second later,
        // goes nowhere.
        QTest::addRow("%s, pieces that end late", kind) << kind << QStringList { "slow" } << "ab";
    }
}

// Another program drags text onto the box on X11: the box asks it for the
// text with the bounds of a paste, and a source that does not give all of
// its text has its drop refused, so that it keeps the text it offered.
void TestTextBoxes::dropFromAnotherProgram()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Another program's drag needs X11; tst_text_boxes_x11 runs it");
    QFETCH(QString, kind);
    QFETCH(QStringList, source);
    QFETCH(QString, kept);
    Box b = makeBox(kind);
    QVERIFY(QTest::qWaitForWindowExposed(b.window.get()));
    type(b.box, QStringLiteral("ab"));
    const QPoint at = b.surface()->mapToGlobal(b.surface()->rect().center());
    QVERIFY(holder_.dragWithTestHolder(x11Holder(), source, b.window->winId(), at));
    // The drop comes once the event loop runs; the window keeps answering
    // all the while: a timer due every 20 ms is never held up for a second.
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(20);
    connect(&probe, &QTimer::timeout, [&] { longest = qMax(longest, sinceTick.restart()); });
    sinceTick.start();
    probe.start();
    const QByteArray answer = kept == "ab" ? "refused" : "accepted";
    QTRY_VERIFY_WITH_TIMEOUT(holder_.hasSaid(answer), 5000);
    QCOMPARE(b.text(), kept);
    if (source.first() == "slow") {
        // Twenty pieces 50 ms apart: the transfer has ended well within this.
        QTest::qWait(1500);
        QCOMPARE(b.text(), kept);
    }
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
}

void TestTextBoxes::lateTextGoesInAtTheCursor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("pasted");
    for (const char *kind : { "name box", "one-line box", "message" })
        QTest::addRow("%s, pieces that end late", kind) << kind << "slow" << QString(20000, QLatin1Char('e'));
    QTest::newRow("name box, pieces without end") << "name box"
                                                  << "endless" << QString();
}

// A paste whose transfer ends after the paste has returned goes in once it
// has ended, at the cursor, as a step of its own; one that never ends gives
// nothing, ever.
void TestTextBoxes::lateTextGoesInAtTheCursor()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Only X11 reads a transfer in pieces here; tst_text_boxes_x11 runs it");
    QFETCH(QString, kind);
    QFETCH(QString, holder);
    QFETCH(QString, pasted);
    Box b = makeBox(kind);
    QVERIFY(holder_.holdWithTestHolder(x11Holder(), "CLIPBOARD", { holder }));
    type(b.box, QStringLiteral("abc"));
    QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.text(), QStringLiteral("abc"));
    const QString whole = (QStringLiteral("abc") + pasted).left(b.limit);
    if (pasted.isEmpty()) {
        QTest::qWait(int(velmora::platform::LateTextWait.count()) + 300);
        QCOMPARE(b.text(), whole);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(b.text(), whole, int(velmora::platform::LateTextWait.count()));
    QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.text(), QStringLiteral("abc"));
}

QTEST_MAIN(TestTextBoxes)
#include "tst_text_boxes.moc"
