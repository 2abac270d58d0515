// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The update reminder of a build with VELMORA_UPDATE_REMINDER off: whether
// the user was never asked or was asked long ago, it asks nothing and
// leaves the settings folder as it was, byte for byte.

#include "dates.h"
#include "message_box.h"
#include "settings_store.h"
#include "update_reminder.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora::platform;

class TestUpdateReminderOff : public QObject {
    Q_OBJECT
private slots:
    void asksAndWritesNothing_data();
    void asksAndWritesNothing();
};

namespace {
// Every file under `folder` with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), file.readAll());
    }
    return files;
}
} // namespace

void TestUpdateReminderOff::asksAndWritesNothing_data()
{
    QTest::addColumn<QString>("stored");
    // A first launch (the reminder would write today's date) and a date long
    // past (the reminder would ask and write).
    QTest::newRow("first launch") << QString();
    QTest::newRow("asked a year ago") << QStringLiteral("[Settings]\nDuration=2025-12-13\nInstall=7\n");
}

void TestUpdateReminderOff::asksAndWritesNothing()
{
    QFETCH(QString, stored);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    SetTodayForTest(QDate(2026, 12, 13));
    int asked = 0;
    SetMessageBoxHandler([&asked](const MessageBoxRequest &) {
        ++asked;
        return IdYes;
    });
    if (!stored.isEmpty()) {
        const QString name = SettingsStore().fileName();
        QVERIFY(QDir().mkpath(QFileInfo(name).absolutePath()));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stored.toUtf8());
    }
    const QMap<QString, QByteArray> before = filesUnder(home.path());

    velmora::lifecycle::UpdateReminder();

    SetMessageBoxHandler({});
    SetTodayForTest(std::nullopt);
    QCOMPARE(asked, 0);
    QCOMPARE(filesUnder(home.path()), before);
}

QTEST_MAIN(TestUpdateReminderOff)
#include "tst_update_reminder_off.moc"
