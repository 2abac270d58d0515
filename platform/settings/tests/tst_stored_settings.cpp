// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora::platform;

namespace {

// The store as the user and other programs find it: on Windows the registry
// key HKEY_CURRENT_USER\Software\<name>, elsewhere <config folder>/<name>.conf.
QSettings storedSettings(const QString &name, const QString &configFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(configFolder)
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + name, QSettings::NativeFormat);
#else
    return QSettings(configFolder + QLatin1Char('/') + name + QStringLiteral(".conf"), QSettings::IniFormat);
#endif
}

} // namespace

// The settings as the user and other programs find them, on every system:
// the INI file here, the registry on Windows.
class TestStoredSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsRoundTrip();
    void settingsWriteFailsWhereNoFolderCanBe();
    void settingsWriteLeavesAFileItCannotReadWhole();
    void settingsFileStaysReadableBothWays();

private:
    QTemporaryDir home_;
};

void TestStoredSettings::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    // The registry outlives a run: start from empty keys.
    for (const char *name : { "VelmoraFreeBiblicalAstrology", "VelmoraBothWays" })
        storedSettings(QString::fromLatin1(name), home_.path()).clear();
}

void TestStoredSettings::settingsRoundTrip()
{
    SettingsStore store(QStringLiteral("VelmoraFreeBiblicalAstrology"));
    QCOMPARE(store.read("Settings", "Duration"), QString());
    QVERIFY(store.write("Settings", "Duration", "2026-12-13"));
    QVERIFY(store.write("Settings", "Install", "1"));
    QCOMPARE(SettingsStore(QStringLiteral("VelmoraFreeBiblicalAstrology")).read("Settings", "Duration"),
        QStringLiteral("2026-12-13"));
    // Section "Settings" right under the program's name, nothing between.
    const QSettings stored = storedSettings(QStringLiteral("VelmoraFreeBiblicalAstrology"), home_.path());
    QCOMPARE(stored.childGroups(), QStringList { "Settings" });
    QCOMPARE(stored.value("Settings/Duration").toString(), QStringLiteral("2026-12-13"));
    QCOMPARE(stored.value("Settings/Install").toString(), QStringLiteral("1"));
    QCOMPARE(store.fileName(), stored.fileName());
#ifndef Q_OS_WIN
    QCOMPARE(store.fileName(), home_.filePath("VelmoraFreeBiblicalAstrology.conf"));
#endif
}

void TestStoredSettings::settingsWriteFailsWhereNoFolderCanBe()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, which has no folder to block");
#endif
    // A plain file where the settings folder should be: even root cannot
    // create a folder inside it.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/sub"));
    SettingsStore store(QStringLiteral("VelmoraFreeBiblicalAstrology"));
    QVERIFY(!store.write("Settings", "Install", "1"));
    QCOMPARE(store.read("Settings", "Install"), QString());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
}

void TestStoredSettings::settingsWriteLeavesAFileItCannotReadWhole()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, which has no file to read");
#endif
    // Far larger than any settings file: its values are not read, so a
    // write must not put one line in its place.
    SettingsStore store(QStringLiteral("VelmoraTooLarge"));
    QVERIFY(QDir().mkpath(QFileInfo(store.fileName()).path()));
    QFile file(store.fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nInstall=5\n; " + QByteArray(2 << 20, 'x') + "\n");
    file.close();
    const qint64 size = file.size();
    QVERIFY(!store.write("Settings", "Duration", "2026-12-13"));
    QCOMPARE(QFileInfo(store.fileName()).size(), size);
    QVERIFY(file.remove());
}

void TestStoredSettings::settingsFileStaysReadableBothWays()
{
    // Settings written by earlier versions (through QSettings) read as
    // before, and what the store writes reads back the same way, other keys
    // kept: the INI file here, the registry on Windows.
    SettingsStore store(QStringLiteral("VelmoraBothWays"));
    {
        QSettings earlier = storedSettings(QStringLiteral("VelmoraBothWays"), home_.path());
        earlier.setValue("Settings/Duration", "2026-11-30");
        earlier.setValue("Settings/Install", "3");
        earlier.setValue("Other/Kept", "yes, with a comma");
    }
    QCOMPARE(store.read("Settings", "Duration"), QStringLiteral("2026-11-30"));
    QCOMPARE(store.read("Settings", "Install"), QStringLiteral("3"));
    QVERIFY(store.write("Settings", "Install", "4"));
    QVERIFY(store.write("Settings", "Note", "a \"quoted\"; value\n"));
    const QSettings later = storedSettings(QStringLiteral("VelmoraBothWays"), home_.path());
    QCOMPARE(later.status(), QSettings::NoError);
    QCOMPARE(later.value("Settings/Install").toString(), QStringLiteral("4"));
    QCOMPARE(later.value("Settings/Duration").toString(), QStringLiteral("2026-11-30"));
    QCOMPARE(later.value("Settings/Note").toString(), QStringLiteral("a \"quoted\"; value\n"));
    QCOMPARE(later.value("Other/Kept").toString(), QStringLiteral("yes, with a comma"));
    QCOMPARE(store.read("Settings", "Note"), QStringLiteral("a \"quoted\"; value\n"));
}

QTEST_MAIN(TestStoredSettings)
#include "tst_stored_settings.moc"
