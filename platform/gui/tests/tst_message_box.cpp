// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace velmora::platform;

// Checks MessageBox against a real QMessageBox and against the handler seam.
class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void realBox_data();
    void realBox();
    void seamRecordsWhatWouldBeShown();
    void cleanupTestCase();
};

// Each row gives the flags, the icon expected, the button captions, what to press, and the result
// expected. Flags of 68 are MbYesNo (4) plus MbInformation (64): the Information icon with Yes and
// No.
void TestMessageBox::realBox_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("0: OK only") << 0 << int(QMessageBox::NoIcon) << QStringList{"OK"} << "OK" << 1;
    QTest::newRow("16: critical") << 16 << int(QMessageBox::Critical) << QStringList{"OK"} << "OK" << 1;
    QTest::newRow("64: information") << 64 << int(QMessageBox::Information) << QStringList{"OK"} << "OK" << 1;
    QTest::newRow("68: yes") << 68 << int(QMessageBox::Information) << QStringList{"Yes", "No"} << "Yes" << 6;
    QTest::newRow("68: no") << 68 << int(QMessageBox::Information) << QStringList{"Yes", "No"} << "No" << 7;
    QTest::newRow("4: escape answers no") << 4 << int(QMessageBox::NoIcon) << QStringList{"Yes", "No"} << "Escape" << 7;
}

void TestMessageBox::realBox()
{
    QFETCH(int, flags);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, press);
    QFETCH(int, result);

    QString seenTitle, seenText;
    int seenIcon = -1;
    QStringList seenButtons;
    bool modal = false;
    QString readOut;
    // MessageBox blocks in exec, so this zero-delay timer runs inside the box's own event loop and
    // finds the box as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no box there, nothing is recorded and the failsafe closes whatever is open.
        if (!box)
            return;
        // What a screen reader announces: an alert carrying the text.
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box); iface && iface->role() == QAccessible::AlertMessage)
            readOut = iface->text(QAccessible::Value);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        modal = box->windowModality() == Qt::ApplicationModal;
        for (QAbstractButton *b : box->buttons())
            seenButtons << b->text().remove(QLatin1Char('&'));
        if (press == "Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *b : box->buttons()) {
            if (b->text().remove(QLatin1Char('&')) == press)
                b->click();
        }
    });
    // Closes any modal widget after five seconds, so a box nobody answers cannot hang the test.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    connect(&failsafe, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    failsafe.start(5000);

    // A lone CR and an empty title check both the line-break conversion and the default title.
    const int answer = MessageBox(QStringLiteral("First line\rSecond line"), flags);
    QCOMPARE(answer, result);
    QCOMPARE(seenTitle, QStringLiteral("Velmora Biblical Astrology"));
    QCOMPARE(seenText, QStringLiteral("First line\nSecond line"));
    QCOMPARE(seenIcon, icon);
    // Both lists are sorted, so only the set of buttons is compared, not their order.
    seenButtons.sort();
    buttons.sort();
    QCOMPARE(seenButtons, buttons);
    QVERIFY(modal);
    QCOMPARE(readOut, QStringLiteral("First line\nSecond line"));
}

void TestMessageBox::seamRecordsWhatWouldBeShown()
{
    QList<MessageBoxRequest> shown;
    // Records every request and answers No, without opening a window.
    SetMessageBoxHandler([&](const MessageBoxRequest &r) {
        shown << r;
        return int(IdNo);
    });
    QCOMPARE(MessageBox("Question?", MbYesNo | MbInformation), int(IdNo));
    QCOMPARE(MessageBox("Stop", MbCritical, "Own title"), int(IdNo));
    // Cleared so that later MessageBox calls open a real box again.
    SetMessageBoxHandler({});
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].title, QStringLiteral("Velmora Biblical Astrology"));
    // 68 is MbYesNo | MbInformation, passed through unchanged.
    QCOMPARE(shown[0].flags, 68);
    QCOMPARE(shown[1].title, QStringLiteral("Own title"));
    QCOMPARE(shown[1].text, QStringLiteral("Stop"));
}

void TestMessageBox::cleanupTestCase()
{
    // Passes only if no top-level window is still visible once all tests have run.
    QVERIFY(QApplication::topLevelWidgets().isEmpty()
            || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                            [](QWidget *w) { return w->isVisible(); }));
}

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
