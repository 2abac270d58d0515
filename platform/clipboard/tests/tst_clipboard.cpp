// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace velmora::platform;

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void clipboardIsEmptiedOnlyWhenOurs();
};

void TestClipboard::clipboardIsEmptiedOnlyWhenOurs()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Text set without MarkAsOurs stands for a copy made in another program, so emptying must
    // leave it as it is.
    clipboard->setText(QStringLiteral("copied in another program"));
    EmptyClipboardIfOurs();
    QCOMPARE(clipboard->text(), QStringLiteral("copied in another program"));

    auto *ours = new QMimeData;
    ours->setText(QStringLiteral("copied from a traits box"));
    // The data is marked before it is handed over; the clipboard then owns it, so the test never
    // deletes it.
    MarkAsOurs(ours);
    clipboard->setMimeData(ours);
    EmptyClipboardIfOurs();
    QCOMPARE(clipboard->text(), QString());
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
