// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "url_catcher.h"

#include "shell_open.h"

#include <QTest>

using namespace velmora::platform;

class TestShellOpen : public QObject {
    Q_OBJECT
private slots:
    void shellOpenHandsOverTheAddressUnchanged();
};

void TestShellOpen::shellOpenHandsOverTheAddressUnchanged()
{
    UrlCatcher catcher;
    ShellOpen("https://www.example/velmorasoftwares/");
    ShellOpen("https://www.example/velmorasoftwares/");
    // Both calls must arrive, each exactly as the text passed in. A rewritten address or a
    // swallowed repeat would make this list differ from two copies of the same string.
    QCOMPARE(catcher.urls, QStringList(2, "https://www.example/velmorasoftwares/"));
}

QTEST_MAIN(TestShellOpen)
#include "tst_shell_open.moc"
