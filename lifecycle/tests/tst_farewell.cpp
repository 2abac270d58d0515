// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboard_holder.h"
#include "url_catcher.h"

#include "frm_nag_screen2.h"
#include "geometry.h"
#include "message_box.h"
#include "random_source.h"
#include "tell_a_friend.h"
#include "web_links.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>

using namespace velmora::platform;
using velmora::lifecycle::frmNagScreen2;
using velmora::lifecycle::SupportMessages;

namespace {
// A value no test types, used by the data rows to mean "leave this box as the window made it", so
// that the box keeps its place-holder.
const QString Untouched = QStringLiteral("<untouched>");
} // namespace

// Drives a fresh farewell window through its widgets and handlers. Message-box requests are
// recorded instead of shown, and the tests read the catcher's urls as the addresses the window
// handed over.
class TestFarewell : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout();
    void supportMessage_data();
    void supportMessage();
    void submission_data();
    void submission();
    void submittingAgainOpensAgain();
    void placeholders();
    void spaceFilter();
    void tabMovesOnFromTheHiddenMessage();
    void checkBoxOpensHomeAndUnchecks();
    void catalogueLink();
    void hugePasteIsCutToWhatTheFormTakes_data();
    void hugePasteIsCutToWhatTheFormTakes();
    void pasteIsNotCutInsideACharacter_data();
    void pasteIsNotCutInsideACharacter();
    void addressThatCannotBeHandedOverIsReported();

private:
    // Looks a line edit up by object name; findChild gives null when no child has that name, so a
    // misspelt name fails at its first use.
    QLineEdit *box(const char *name) { return w->findChild<QLineEdit *>(name); }

    // Made anew in init and deleted in cleanup, so no test sees another's typing.
    frmNagScreen2 *w = nullptr;
    // Deleted and set to null by the test that needs nothing to take the address; cleanup's delete
    // of null is then harmless.
    UrlCatcher *browser = nullptr;
    QList<MessageBoxRequest> shown;
};

// Each test starts with an empty record and a shown window that has the keys.
void TestFarewell::init()
{
    shown.clear();
    // Answers every request with IdOk at once, so no dialog waits for a user and each request
    // stays readable afterwards.
    SetMessageBoxHandler([this](const MessageBoxRequest &r) {
        shown << r;
        return int(IdOk);
    });
    browser = new UrlCatcher;
    w = new frmNagScreen2;
    w->show();
    // The window comes up without taking the keys; on X11 it is given them.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The window is made to show without activating, so key clicks would reach nothing unless it
    // is activated here.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Handlers are reset so that the next test, or the next test program, starts without this one's
// recorders.
void TestFarewell::cleanup()
{
    // Deleting the window does not close it, so EndProgram is not called.
    delete w;
    delete browser;
    SetMessageBoxHandler({});
    SetRandomSourceForTest({});
}

void TestFarewell::layout()
{
    using velmora::ui::twipsRect;
    QCOMPARE(w->size(), QSize(741, 315));
    QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The window starts with the focus on the Exit button, not on a text box.
    QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget *>("cmdClose"));
    QCOMPARE(w->findChild<QWidget *>("cmdSubmit")->geometry(), twipsRect(1920, 1080, 3375, 285));
    QCOMPARE(w->findChild<QWidget *>("Frame6")->geometry(), twipsRect(7320, 120, 3735, 4575));
    // The message box lies outside its panel, where nobody sees it.
    QWidget *message = w->findChild<QWidget *>("txtMessage");
    // The box is placed wholly outside its parent's rectangle, so it takes keys and text but
    // nobody sees it.
    QVERIFY(!message->parentWidget()->rect().intersects(message->geometry()));
    QCOMPARE(w->messageText(), QStringLiteral("Your Message\r\n"));
    // The label's text must keep all 615 characters; cutTexts in the other test then checks that
    // they are all drawn.
    QCOMPARE(w->findChild<QLabel *>("Label3")->text().size(), 615);
}

// The message index follows four times the draw, rounded down: 0.2499 gives 0.9996 and message 0,
// while 0.25 gives exactly 1 and message 1. The rows pin both sides of that edge.
void TestFarewell::supportMessage_data()
{
    QTest::addColumn<float>("draw");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("opening");
    QTest::newRow("0") << 0.0f << 0 << 227
                       << "Velmora Softwares, such as this can be created and maintained only";
    QTest::newRow("0.2499") << 0.2499f << 0 << 227
                            << "Velmora Softwares, such as this can be created and maintained only";
    QTest::newRow("0.25") << 0.25f << 1 << 211
                          << "Visit Velmora regularly. Support Velmora by taking part in the discussions";
    QTest::newRow("0.5") << 0.5f << 2 << 160
                         << "Velmora is a FREE online discussion forum for all things mystic.";
    QTest::newRow("0.99") << 0.99f << 3 << 196
                          << "Velmora needs your help. All you need to do is visit Velmora";
}

void TestFarewell::supportMessage()
{
    QFETCH(float, draw);
    QFETCH(int, k);
    QFETCH(int, length);
    QFETCH(QString, opening);
    // The source is set before the window is built, because the message is chosen while the window
    // is constructed and the label is read right away.
    SetRandomSourceForTest([draw] { return draw; });
    frmNagScreen2 farewell;
    const QString text = farewell.findChild<QLabel *>("Label2")->text();
    QCOMPARE(text, QString::fromLatin1(SupportMessages[k]));
    QCOMPARE(text.size(), length);
    QVERIFY(text.startsWith(opening));
}

void TestFarewell::submission_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("friendName");
    QTest::addColumn<QString>("friendEmail");
    QTest::addColumn<QString>("shownMessage"); // empty: an address opens
    QTest::addColumn<QStringList>("values"); // taf1 to taf5 as decoded

    const QStringList none;
    QTest::newRow("untouched panel") << Untouched << Untouched << Untouched << Untouched << Untouched
                                     << "Please Enter Proper Email Address" << none;
    // The friend's address has a blank at each end and still matches the user's, so blanks are
    // trimmed before the two are compared.
    QTest::newRow("same address twice") << "Ann"
                                        << "ann@mail.example" << Untouched << "Bob"
                                        << " ann@mail.example "
                                        << "Please Enter Distinct Email Addresses" << none;
    QTest::newRow("no @ in the friend's") << "Ann"
                                          << "ann@mail.example" << Untouched << "Bob"
                                          << "bob.mail.example"
                                          << "Please Enter Proper Email Address" << none;
    QTest::newRow("no . in the user's") << "Ann"
                                        << "ann@mail" << Untouched << "Bob"
                                        << "bob@mail.example"
                                        << "Please Enter Proper Email Address" << none;
    QTest::newRow("name left at its place-holder") << Untouched << "ann@mail.example" << Untouched << "Bob"
                                                   << "bob@mail.example"
                                                   << "Please Enter Your Name" << none;
    QTest::newRow("name of blanks") << "   "
                                    << "A@mail.example" << Untouched << "Bob"
                                    << "a@mail.example"
                                    << "Please Enter Your Name" << none;
    QTest::newRow("message emptied") << "Ann"
                                     << "ann@mail.example"
                                     << "  "
                                     << "Bob"
                                     << "bob@mail.example"
                                     << "Please Enter Your Message" << none;
    QTest::newRow("message at its place-holder") << "Ann"
                                                 << "ann@mail.example"
                                                 << "Your Message"
                                                 << "Bob"
                                                 << "bob@mail.example"
                                                 << "Please Enter Your Message" << none;
    QTest::newRow("friend's name left") << "Ann"
                                        << "ann@mail.example" << Untouched << Untouched << "bob@mail.example"
                                        << "Please Enter Your Friend's Name" << none;
    // The hidden message starts as "Your Message\r\n". TrimBlanks removes only spaces, so the CR
    // LF stays, the text never equals the place-holder, and it is sent as it is.
    QTest::newRow("hidden message untouched")
        << "Ann Lee"
        << "ann@mail.example" << Untouched << "Bob"
        << "bob@mail.example"
        << "" << QStringList { "Ann Lee", "ann@mail.example", "Your Message\r\n", "Bob", "bob@mail.example" };
    // Each value holds characters that would end or add a query key if left as typed. The friend's
    // name loses only its trailing blanks, and the accented letter must come back whole.
    QTest::newRow("injection attempts") << "x&taf6=https://evil.example/#"
                                        << "a+b@mail.example"
                                        << "50% off? yes=no\r\nline two"
                                        << "Zo\u00eb  "
                                        << "c@mail.example"
                                        << ""
                                        << QStringList { "x&taf6=https://evil.example/#", "a+b@mail.example",
                                               "50% off? yes=no\r\nline two", "Zo\u00eb", "c@mail.example" };
}

void TestFarewell::submission()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, message);
    QFETCH(QString, friendName);
    QFETCH(QString, friendEmail);
    QFETCH(QString, shownMessage);
    QFETCH(QStringList, values);

    // Boxes marked Untouched are not written, so they keep what the window put in them.
    const auto fill = [](QLineEdit *box, const QString &text) {
        if (text != Untouched)
            box->setText(text);
    };
    fill(box("txtName"), name);
    fill(box("txtEmail"), email);
    fill(box("txtFriendName"), friendName);
    fill(box("txtFriendEmail"), friendEmail);
    if (message != Untouched)
        w->findChild<QPlainTextEdit *>("txtMessage")->setPlainText(QString(message).replace("\r\n", "\n"));

    QTest::mouseClick(w->findChild<QPushButton *>("cmdSubmit"), Qt::LeftButton);

    if (!shownMessage.isEmpty()) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, shownMessage);
        QCOMPARE(shown[0].flags, 16);
        QVERIFY(browser->urls.isEmpty());
        // A refused submission leaves the window open for the user to correct.
        QVERIFY(w->isVisible());
        return;
    }
    QVERIFY(shown.isEmpty());
    QCOMPARE(browser->urls.size(), 1);
    const QString address = browser->urls[0];
    QCOMPARE(address, velmora::lifecycle::ReferralAddress());
    const QString page = "https://" + velmora::links::MainSiteHost() + "/velmora-refer-a-friend.php?";
    QVERIFY2(address.startsWith(page + "taf1="), qPrintable(address));

    // Exactly the six keys, in order, whose values decode to what was typed.
    const QStringList pairs = address.mid(page.size()).split('&');
    QCOMPARE(pairs.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QString key = QStringLiteral("taf%1=").arg(i + 1);
        QVERIFY2(pairs[i].startsWith(key), qPrintable(pairs[i]));
        const QString value = QUrl::fromPercentEncoding(pairs[i].mid(key.size()).toUtf8());
        // The sixth key is not typed by anyone: it carries the product site's root address.
        const QString expected = i < 5 ? values[i] : "https://" + velmora::links::ProductSiteHost() + "/";
        QCOMPARE(value, expected);
        // Nothing outside the unreserved characters stands unencoded.
        QVERIFY2(!pairs[i].mid(key.size()).contains(QRegularExpression("[^A-Za-z0-9%._~-]")),
            qPrintable(pairs[i]));
    }
    // Pins the exact encoding for one row: a blank becomes %20, not '+', and the message's CR LF
    // becomes %0D%0A.
    if (values[0] == "Ann Lee") // blanks as %20, the hidden message's CR LF as %0D%0A
        QVERIFY(address.contains("?taf1=Ann%20Lee&") && address.contains("&taf3=Your%20Message%0D%0A&"));
    QVERIFY(w->isVisible());
}

// Each submission opens the page again with the same address. Submitting neither clears the boxes
// nor blocks a second send.
void TestFarewell::submittingAgainOpensAgain()
{
    box("txtName")->setText("Ann");
    box("txtEmail")->setText("ann@mail.example");
    box("txtFriendName")->setText("Bob");
    box("txtFriendEmail")->setText("bob@mail.example");
    w->cmdSubmit_Click();
    w->cmdSubmit_Click();
    QCOMPARE(browser->urls.size(), 2);
    QCOMPARE(browser->urls[0], browser->urls[1]);
    QCOMPARE(box("txtName")->text(), QStringLiteral("Ann"));
}

// Gaining the focus on a box that shows its place-holder empties it. Losing the focus while the
// box is empty or holds only blanks puts the place-holder back. Any other text, a leading blank
// included, is kept as typed.
void TestFarewell::placeholders()
{
    QLineEdit *name = box("txtName");
    QLineEdit *other = box("txtFriendName");
    name->setFocus();
    QCOMPARE(name->text(), QString());
    other->setFocus(); // left empty: the place-holder comes back
    QCOMPARE(name->text(), QStringLiteral("Your Name"));
    QCOMPARE(other->text(), QString());

    name->setFocus();
    QTest::keyClicks(name, "   ");
    other->setFocus();
    QCOMPARE(name->text(), QStringLiteral("Your Name"));

    name->setFocus();
    QTest::keyClicks(name, " Ann Lee");
    other->setFocus();
    QCOMPARE(name->text(), QStringLiteral(" Ann Lee"));
    name->setFocus();
    QCOMPARE(name->text(), QStringLiteral(" Ann Lee"));

    // The hidden message box keeps its text, line break and all, until
    // the user empties it; then the place-holder returns without one.
    auto *message = w->findChild<QPlainTextEdit *>("txtMessage");
    message->setFocus();
    QCOMPARE(w->messageText(), QStringLiteral("Your Message\r\n"));
    message->clear();
    name->setFocus();
    // Emptied and left, the message box gets its place-holder back without the CR LF it started
    // with.
    QCOMPARE(w->messageText(), QStringLiteral("Your Message"));
}

// A space in an e-mail box is dropped and reported, and the focus stays in that box. The name box
// takes spaces and reports nothing, so the count of requests stays at one.
void TestFarewell::spaceFilter()
{
    QLineEdit *email = box("txtEmail");
    email->setFocus();
    QTest::keyClicks(email, "ann@mail.example");
    QTest::keyClick(email, Qt::Key_Space);
    QCOMPARE(email->text(), QStringLiteral("ann@mail.example"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Email Address Cannot Contain Space"));
    QCOMPARE(shown[0].flags, 16);
    QCOMPARE(QApplication::focusWidget(), email);

    QLineEdit *name = box("txtName");
    name->setFocus();
    QTest::keyClicks(name, "Ann Lee");
    QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(shown.size(), 1);
}

// The message box cannot be seen, so Tab must never type into it nor stay
// in it: it walks on to the Exit button and Shift+Tab back, and a key typed
// next goes where the focus went, leaving the message as it was.
void TestFarewell::tabMovesOnFromTheHiddenMessage()
{
    QWidget *friendName = w->findChild<QWidget *>("txtFriendName");
    QWidget *message = w->findChild<QWidget *>("txtMessage");
    QWidget *exit = w->findChild<QWidget *>("cmdClose");
    // Keys go to the window, which hands them to whatever has the focus.
    QWindow *keyboard = w->windowHandle();
    friendName->setFocus();
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), message);
    QTest::keyClick(keyboard, Qt::Key_Tab);
    QTest::keyClick(keyboard, Qt::Key_Q);
    QCOMPARE(w->messageText(), QStringLiteral("Your Message\r\n"));
    QCOMPARE(QApplication::focusWidget(), exit);

    QTest::keyClick(keyboard, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), message);
    QTest::keyClick(keyboard, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(keyboard, Qt::Key_Q);
    QCOMPARE(w->messageText(), QStringLiteral("Your Message\r\n"));
    QCOMPARE(QApplication::focusWidget(), friendName);
}

void TestFarewell::checkBoxOpensHomeAndUnchecks()
{
    auto *check = w->findChild<QCheckBox *>("Check1");
    // The click lands 8 pixels from the left edge, at half height, to hit the indicator rather
    // than the caption.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    // Clicking opens the home page and unchecks the box again, so every click opens it.
    QVERIFY(!check->isChecked());
    QTest::qWait(QApplication::doubleClickInterval() + 50); // two clicks, not a double-click
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    // Two clicks give two openings of the same bare host address, with no path.
    QCOMPARE(browser->urls, QStringList(2, "https://" + velmora::links::MainSiteHost()));
}

void TestFarewell::catalogueLink()
{
    QTest::mouseClick(w->findChild<QLabel *>("lblGoToHome"), Qt::LeftButton);
    QCOMPARE(
        browser->urls, QStringList { "https://" + velmora::links::MainSiteHost() + "/velmorasoftwares/" });
}

// Each box is paired with the limit that its referral-form field takes.
void TestFarewell::hugePasteIsCutToWhatTheFormTakes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::newRow("name") << "txtName" << velmora::lifecycle::ReferralNameLimit;
    QTest::newRow("e-mail") << "txtEmail" << velmora::lifecycle::ReferralEmailLimit;
    QTest::newRow("friend's name") << "txtFriendName" << velmora::lifecycle::ReferralNameLimit;
    QTest::newRow("friend's e-mail") << "txtFriendEmail" << velmora::lifecycle::ReferralEmailLimit;
    QTest::newRow("message") << "txtMessage" << velmora::lifecycle::ReferralMessageLimit;
}

void TestFarewell::hugePasteIsCutToWhatTheFormTakes()
{
    QFETCH(QString, name);
    QFETCH(int, limit);
    QWidget *target = w->findChild<QWidget *>(name);
    const auto length = [&] {
        return name == "txtMessage" ? w->messageText().size() : box(qPrintable(name))->text().size();
    };
    ClipboardHolder holder;
    // A paste of 1,048,576 characters, far beyond every limit; the test fails if the text cannot
    // be put on the clipboard.
    QVERIFY(holder.holdText(QString(1 << 20, QLatin1Char('m'))));
    target->setFocus();
    // Ctrl+A selects everything first, the place-holder included, so the paste replaces it and the
    // length counts only pasted text.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(length(), limit);
    // At the limit, typing adds nothing more.
    QTest::keyClick(target, Qt::Key_X);
    QCOMPARE(length(), limit);
}

void TestFarewell::pasteIsNotCutInsideACharacter_data()
{
    using namespace velmora::lifecycle;
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    // The e-mail boxes end in a domain so that the value still passes the e-mail checks when
    // submitted.
    QTest::addColumn<QString>("tail"); // what the box ends in before the character
    QTest::addColumn<int>("key"); // taf<key> carries the box's value
    QTest::addColumn<bool>("fits"); // the character's second half is inside the limit
    const struct {
        const char *row, *box;
        int limit;
        const char *tail;
        int key;
    } boxes[] = {
        { "name", "txtName", ReferralNameLimit, "", 1 },
        { "e-mail", "txtEmail", ReferralEmailLimit, "@mail.example", 2 },
        { "message", "txtMessage", ReferralMessageLimit, "", 3 },
        { "friend's name", "txtFriendName", ReferralNameLimit, "", 4 },
        { "friend's e-mail", "txtFriendEmail", ReferralEmailLimit, "@friend.example", 5 },
    };
    for (const auto &b : boxes) {
        // Each box is tried twice: once with the limit falling between the character's two halves,
        // once with it falling just after the character.
        QTest::addRow("%s, limit between the halves", b.row) << b.box << b.limit << b.tail << b.key << false;
        QTest::addRow("%s, limit after the character", b.row) << b.box << b.limit << b.tail << b.key << true;
    }
}

// A character outside the basic plane takes two UTF-16 units. Where the
// limit falls between them the whole character stays out, in the box and in
// the address sent; where it fits, it goes in whole.
void TestFarewell::pasteIsNotCutInsideACharacter()
{
    QFETCH(QString, name);
    QFETCH(int, limit);
    QFETCH(QString, tail);
    QFETCH(int, key);
    QFETCH(bool, fits);
    // A four-byte UTF-8 sequence making one character outside the basic plane, which takes two
    // UTF-16 units.
    const QString fish = QString::fromUtf8("\xF0\x9F\x90\x9F");
    // For the name, with limit 100: when it does not fit, 99 letters come first, so the limit
    // falls after the first half and 99 units are kept. When it fits, 98 letters and the character
    // make exactly 100. For the e-mail, limit 254: 240 letters plus the 13-character domain make
    // 253.
    const QString before = QString(limit - (fits ? 2 : 1) - tail.size(), QLatin1Char('a')) + tail;
    const QString kept = fits ? before + fish : before;

    // The other boxes hold valid values so that the submission passes every check; the target
    // box's value is then replaced by the paste.
    box("txtName")->setText("Ann");
    box("txtEmail")->setText("ann@mail.example");
    box("txtFriendName")->setText("Bob");
    box("txtFriendEmail")->setText("bob@mail.example");
    QWidget *target = w->findChild<QWidget *>(name);
    ClipboardHolder holder;
    QVERIFY(holder.holdText(before + fish + QStringLiteral("zz")));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    const QString held = name == "txtMessage" ? w->messageText() : box(qPrintable(name))->text();
    QCOMPARE(held, kept);

    w->cmdSubmit_Click();
    QVERIFY2(shown.isEmpty(), shown.isEmpty() ? "" : qPrintable(shown[0].text));
    QCOMPARE(browser->urls.size(), 1);
    const QString address = browser->urls[0];
    const QString prefix = QStringLiteral("taf%1=").arg(key);
    const qsizetype start = address.indexOf(prefix) + prefix.size();
    // The value runs from its key to the next '&'; every key from taf1 to taf5 is followed by
    // another, so one is always found.
    const QString value = address.mid(start, address.indexOf(QLatin1Char('&'), start) - start);
    QCOMPARE(QUrl::fromPercentEncoding(value.toUtf8()), kept);
}

namespace {
// Every Qt log line written while the handler below is installed, in order.
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged << message;
}
} // namespace

void TestFarewell::addressThatCannotBeHandedOverIsReported()
{
    // Nothing takes the address: the offscreen desktop opens no page.
    delete browser;
    browser = nullptr;
    box("txtName")->setText("Zebedee");
    box("txtEmail")->setText("zeb@mail.example");
    box("txtFriendName")->setText("Philemon");
    box("txtFriendEmail")->setText("phil@mail.example");
    logged.clear();
    // The handler is installed only around the submission and the previous one restored right
    // after, so only lines caused by the failed hand-over are collected.
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    w->cmdSubmit_Click();
    qInstallMessageHandler(previous);

    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Unable To Open The Referral Page In Your Web Browser"));
    QCOMPARE(shown[0].flags, 16);
    QVERIFY(w->isVisible());
    // No logged line may carry the user's name, the e-mail with its '@' percent-encoded, or any
    // query key, so the composed address never reaches the log.
    for (const QString &message : logged)
        QVERIFY2(!message.contains("Zebedee") && !message.contains("zeb%40") && !message.contains("taf"),
            qPrintable(message));
}

// Creates the application object that the widgets need, then runs every private slot, with init
// and cleanup around each one.
QTEST_MAIN(TestFarewell)
#include "tst_farewell.moc"
