// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What holds for every window of the program alike: the keyboard works the
// same on all their buttons, and no text is cut off at the fonts the program
// resolves on this machine.
#include "frm_about.h"
#include "frm_main.h"
#include "frm_nag_screen2.h"
#include "message_box.h"
#include "process_end.h"
#include "random_source.h"
#include "shutdown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

using namespace velmora::platform;
using velmora::lifecycle::frmNagScreen2;
using velmora::ui::frmAbout;
using velmora::ui::frmMain;

namespace {

std::unique_ptr<QWidget> makeWindow(const QString &kind)
{
    if (kind == QLatin1String("main"))
        return std::make_unique<frmMain>();
    if (kind == QLatin1String("about"))
        return std::make_unique<frmAbout>();
    return std::make_unique<frmNagScreen2>();
}

// Shows `window` as the one that takes the keys; false if it never does.
bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// The box of the pixels that `label`'s text inks when the label is drawn
// alone, in its own coordinates; null if it inks none. A transparent label
// draws nothing but its text; an opaque one fills its box with its colour
// first.
QRect inked(QLabel *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRgb ground
        = label->autoFillBackground() ? label->palette().color(label->backgroundRole()).rgba() : 0;
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != ground)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The smallest size a label's text may have, in points: the farewell link
// may shrink to 8.5 point to fit its panel; nothing is drawn smaller than 8.
qreal smallestReadable(const QLabel *label)
{
    return label->objectName() == QLatin1String("lblGoToHome") ? 8.5 : 8.0;
}

// The labels, buttons and check boxes of `window` whose text is cut by their
// own box or their container, or drawn too small to read, each with what is
// wrong. A label is judged by the pixels it draws.
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || label->objectName().isEmpty())
            continue;
        if (label->font().pointSizeF() < smallestReadable(label))
            cut << QStringLiteral("%1 is drawn at %2 pt")
                       .arg(label->objectName())
                       .arg(label->font().pointSizeF());
        const QRect ink = inked(label);
        if (ink.isNull()) {
            cut << QStringLiteral("%1 shows nothing of its text").arg(label->objectName());
            continue;
        }
        // Given room to spare, a label whose text fits its box inks no more
        // than it does in it. A wrapped label keeps its width, so that it
        // wraps as it does in the window.
        const QSize size = label->size();
        label->resize(size + QSize(label->wordWrap() ? 0 : 400, 400));
        const QRect whole = inked(label);
        label->resize(size);
        if (whole.size() != ink.size())
            cut << QStringLiteral("%1 inks %2 of its text in its %3x%4 box, %5 given room")
                       .arg(label->objectName(), describe(ink))
                       .arg(size.width())
                       .arg(size.height())
                       .arg(describe(whole));
        // Nothing it inks touches or crosses its container's edge.
        QWidget *container = label->parentWidget();
        const QRect placed = ink.translated(label->pos());
        if (!container->rect().adjusted(1, 1, -1, -1).contains(placed))
            cut << QStringLiteral("%1 inks %2 in %3 (%4x%5), on or over its edge")
                       .arg(label->objectName(), describe(placed), container->objectName())
                       .arg(container->width())
                       .arg(container->height());
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const bool check = qobject_cast<QCheckBox *>(button) != nullptr;
        const QRect contents = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        QString caption = button->text();
        caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const int needed = button->fontMetrics().horizontalAdvance(caption);
        if (needed > contents.width())
            cut << QStringLiteral("%1 needs %2 px for its caption, has %3")
                       .arg(button->objectName())
                       .arg(needed)
                       .arg(contents.width());
        if (!button->parentWidget()->rect().contains(button->geometry()))
            cut << QStringLiteral("%1 leaves %2")
                       .arg(button->objectName(), button->parentWidget()->objectName());
    }
    return cut;
}

} // namespace

class TestEveryWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterElsewherePressesNothing_data();
    void enterElsewherePressesNothing();
    void noTextIsCut_data();
    void noTextIsCut();

private:
    QList<MessageBoxRequest> shown;
    int ended = 0;
};

void TestEveryWindow::init()
{
    shown.clear();
    ended = 0;
    SetMessageBoxHandler([this](const MessageBoxRequest &r) {
        shown << r;
        return int(IdOk);
    });
    SetEndProcessHandlerForTest([this](int) { ++ended; });
}

void TestEveryWindow::cleanup()
{
    SetMessageBoxHandler({});
    SetEndProcessHandlerForTest({});
    SetRandomSourceForTest({});
    velmora::lifecycle::ResetShutdownForTest();
}

void TestEveryWindow::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats"); // auto-repeated presses after the first, as a held key sends
    QTest::addColumn<int>("clicks");
    const struct {
        const char *window, *button;
    } buttons[] = { { "main", "cmdProceed" }, { "main", "cmdBack" }, { "farewell", "cmdClose" },
        { "farewell", "cmdSubmit" }, { "about", "cmdOK" } };
    for (const auto &b : buttons) {
        QTest::addRow("%s %s, Return", b.window, b.button)
            << b.window << b.button << int(Qt::Key_Return) << 0 << 0 << 1;
        QTest::addRow("%s %s, keypad Enter", b.window, b.button)
            << b.window << b.button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << 1;
        // Held down, it presses once: a repeat would ask again and again.
        QTest::addRow("%s %s, Return held", b.window, b.button)
            << b.window << b.button << int(Qt::Key_Return) << 0 << 5 << 1;
        QTest::addRow("%s %s, keypad Enter held", b.window, b.button)
            << b.window << b.button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 5 << 1;
    }
    // With a modifier Enter presses the button as it does alone, and held
    // down once too: a default button would otherwise press at each repeat.
    const struct {
        const char *name;
        int modifiers;
    } modified[]
        = { { "Shift", Qt::ShiftModifier }, { "Ctrl", Qt::ControlModifier }, { "Alt", Qt::AltModifier } };
    for (const auto &b : buttons) {
        for (const auto &m : modified) {
            QTest::addRow("%s %s, %s+Return", b.window, b.button, m.name)
                << b.window << b.button << int(Qt::Key_Return) << m.modifiers << 0 << 1;
            QTest::addRow("%s %s, %s+keypad Enter", b.window, b.button, m.name)
                << b.window << b.button << int(Qt::Key_Enter) << (m.modifiers | int(Qt::KeypadModifier)) << 0
                << 1;
            QTest::addRow("%s %s, %s+Return held", b.window, b.button, m.name)
                << b.window << b.button << int(Qt::Key_Return) << m.modifiers << 5 << 1;
        }
    }
}

void TestEveryWindow::enterPressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(int, clicks);
    const std::unique_ptr<QWidget> w = makeWindow(window);
    QVERIFY(showActive(w.get()));
    auto *target = w->findChild<QPushButton *>(button);
    QVERIFY(target);
    target->setFocus();
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(target, Qt::Key(key), mods);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, mods, QStringLiteral("\r"), true);
        QApplication::sendEvent(target, &repeat);
    }
    QTest::keyRelease(target, Qt::Key(key), mods);
    QCOMPARE(clicked.count(), clicks);
}

void TestEveryWindow::enterElsewherePressesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::newRow("main window, name box") << "main"
                                           << "txtName"
                                           << "cmdProceed";
    QTest::newRow("farewell window, name box") << "farewell"
                                               << "txtName"
                                               << "cmdSubmit";
    QTest::newRow("farewell window, friend's e-mail box") << "farewell"
                                                          << "txtFriendEmail"
                                                          << "cmdClose";
}

// Neither window has a default button: Enter in a text box presses none.
void TestEveryWindow::enterElsewherePressesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, button);
    const std::unique_ptr<QWidget> w = makeWindow(window);
    QVERIFY(showActive(w.get()));
    auto *edit = w->findChild<QLineEdit *>(box);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Ann"));
    QSignalSpy clicked(w->findChild<QPushButton *>(button), &QAbstractButton::clicked);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(shown.isEmpty());
}

void TestEveryWindow::noTextIsCut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("draw");
    QTest::newRow("main window before a reading") << "main" << QString() << 0;
    // One birthday in each sign: the result slots hold every sign's texts.
    const char *const months[] = { "April", "May", "June", "July", "August", "September", "October",
        "November", "December", "January", "February", "March" };
    for (const char *month : months)
        QTest::addRow("main window, reading for %s 1", month) << "main" << QString::fromLatin1(month) << 0;
    QTest::newRow("About window") << "about" << QString() << 0;
    for (int k = 0; k < 4; ++k)
        QTest::addRow("farewell window, support message %d", k) << "farewell" << QString() << k;
}

void TestEveryWindow::noTextIsCut()
{
    QFETCH(QString, window);
    QFETCH(QString, month);
    QFETCH(int, draw);
    SetRandomSourceForTest([draw] { return (draw + 0.5f) / 4.0f; });
    const std::unique_ptr<QWidget> w = makeWindow(window);
    if (!month.isEmpty()) {
        auto *main = static_cast<frmMain *>(w.get());
        main->findChild<QLineEdit *>("txtName")->setText(QStringLiteral("Ann"));
        main->findChild<QComboBox *>("cboMonth")->setCurrentText(month);
        main->cmdProceed_Click();
        QVERIFY(shown.isEmpty());
    }
    w->show();
    const QStringList cut = cutTexts(w.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestEveryWindow)
#include "tst_every_window.moc"
