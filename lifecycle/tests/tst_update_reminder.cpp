#include "url_catcher.h"

#include "dates.h"
#include "message_box.h"
#include "settings_store.h"
#include "update_reminder.h"
#include "web_links.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora::platform;
using velmora::lifecycle::UpdateReminder;

namespace {
const QDate FixedToday(2026, 12, 13);
const QString None = QStringLiteral("<none>");
} // namespace

class TestUpdateReminder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reminder_data();
    void reminder();
    void unusableStoreStillReturns_data();
    void unusableStoreStillReturns();
    void damagedLineCostsOnlyItself_data();
    void damagedLineCostsOnlyItself();
    void lockedStoreIsLeftAlone_data();
    void lockedStoreIsLeftAlone();

private:
    QTemporaryDir *home = nullptr;
    QList<MessageBoxRequest> asked;
    int answer = IdNo;
};

void TestUpdateReminder::init()
{
    home = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->path()));
#ifdef Q_OS_WIN
    // The registry outlives each case: start every one from an empty key.
    QSettings(SettingsStore().fileName(), QSettings::NativeFormat).clear();
#endif
    SetTodayForTest(FixedToday);
    asked.clear();
    SetMessageBoxHandler([this](const MessageBoxRequest &r) {
        asked << r;
        return answer;
    });
}

void TestUpdateReminder::cleanup()
{
    SetMessageBoxHandler({});
    SetTodayForTest(std::nullopt);
    delete home;
}

void TestUpdateReminder::reminder_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("install");
    QTest::addColumn<int>("answerGiven");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("durationAfter");
    QTest::addColumn<QString>("installAfter");
    QTest::addColumn<bool>("opens");

    const QString today = "2026-12-13";
    QTest::newRow("first launch") << None << None << int(IdNo) << false << today << "1" << false;
    QTest::newRow("14 days ago") << "2026-11-29" << "4" << int(IdYes) << false << "2026-11-29" << "4" << false;
    QTest::newRow("15 days ago, No") << "2026-11-28" << "1" << int(IdNo) << true << today << "1" << false;
    QTest::newRow("15 days ago, Yes") << "2026-11-28" << "1" << int(IdYes) << true << today << "1" << true;
    QTest::newRow("14 days ahead") << "2026-12-27" << "1" << int(IdYes) << false << "2026-12-27" << "1" << false;
    QTest::newRow("15 days ahead") << "2026-12-28" << "1" << int(IdYes) << true << today << "1" << true;
    QTest::newRow("a year ago") << "2025-12-13" << "7" << int(IdNo) << true << today << "7" << false;
    QTest::newRow("damaged date") << "soon" << "9" << int(IdYes) << false << today << "1" << false;
    QTest::newRow("install -3") << "2026-01-01" << "-3" << int(IdYes) << true << today << "3" << true;
    QTest::newRow("install letters") << "2026-01-01" << "abc" << int(IdYes) << true << today << "1" << true;
    QTest::newRow("install missing") << "2026-01-01" << None << int(IdNo) << true << today << "1" << false;
    QTest::newRow("install 2.5") << "2026-01-01" << "2.5" << int(IdNo) << true << today << "2" << false;
    QTest::newRow("install 3.5") << "2026-01-01" << "3.5" << int(IdNo) << true << today << "4" << false;
    QTest::newRow("install lowest 32-bit") << "2026-01-01" << "-2147483648" << int(IdYes) << true << today << "1" << true;
    QTest::newRow("install too large") << "2026-01-01" << "99999999999" << int(IdNo) << true << today << "1" << false;
    // Written by the user's short date format, as older versions did.
    const QString shortAgo = QLocale::system().toString(QDate(2026, 11, 1), QLocale::ShortFormat);
    QTest::newRow("short format, long ago") << shortAgo << "1" << int(IdNo) << true << today << "1" << false;
}

void TestUpdateReminder::reminder()
{
    QFETCH(QString, duration);
    QFETCH(QString, install);
    QFETCH(int, answerGiven);
    QFETCH(bool, asks);
    QFETCH(QString, durationAfter);
    QFETCH(QString, installAfter);
    QFETCH(bool, opens);

    SettingsStore store;
    if (duration != None)
        QVERIFY(store.write("Settings", "Duration", duration));
    if (install != None)
        QVERIFY(store.write("Settings", "Install", install));
    answer = answerGiven;
    UrlCatcher browser;

    UpdateReminder();

    QCOMPARE(asked.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(asked[0].text, QStringLiteral("There maybe an update to this software available\r"
                                               "Do you want to check for an update?"));
        QCOMPARE(asked[0].flags, 68);
        QCOMPARE(asked[0].title, QStringLiteral("Velmora Biblical Astrology"));
    }
    QCOMPARE(store.read("Settings", "Duration"), durationAfter);
    QCOMPARE(store.read("Settings", "Install"), installAfter);
    const QStringList expected = opens ? QStringList{"https://" + velmora::links::ProductSiteHost()
                                                     + "/download-velmora-free-biblical-astrology.html"}
                                       : QStringList{};
    QCOMPARE(browser.urls, expected);
}

void TestUpdateReminder::unusableStoreStillReturns_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("binary junk") << "junk";
    QTest::newRow("a folder where the file should be") << "folder";
    QTest::newRow("a file where the folder should be") << "blocked";
}

void TestUpdateReminder::unusableStoreStillReturns()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, not in a file that could be damaged or locked");
#endif
    QFETCH(QString, damage);
    const QString file = SettingsStore().fileName();
    if (damage == "junk") {
        QFile junk(file);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray("\x00\xff\xfe[[[Settings\x01=\x02\n\xc3", 14));
        junk.close();
    } else if (damage == "folder") {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile blocker(home->filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/config"));
    }
    UpdateReminder();
    // No question about a store that cannot be read; the start-up goes on.
    QVERIFY(asked.isEmpty());
}

void TestUpdateReminder::damagedLineCostsOnlyItself_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("durationAfter");
    QTest::addColumn<QString>("installAfter");

    // Asked 3 days ago: nothing is due, nothing may change.
    QTest::newRow("unclosed section above")
        << QByteArray("[broken\n[Settings]\nDuration=2026-12-10\nInstall=5\n") << "2026-12-10"
        << "5";
    QTest::newRow("unclosed section inside")
        << QByteArray("[Settings]\nDuration=2026-12-10\n[broken\nInstall=5\n") << "2026-12-10"
        << "5";
    QTest::newRow("junk bytes on a line")
        << QByteArray("[Settings]\n\x01\xff\xfe garbage\nDuration=2026-12-10\nInstall=5\n") << "2026-12-10"
        << "5";
    QTest::newRow("CR LF line ends") << QByteArray("[Settings]\r\nDuration=2026-12-10\r\nInstall=5\r\n") << "2026-12-10"
                                     << "5";
    // Due: the question is asked and both values rewritten, the count kept.
    QTest::newRow("due, damaged line dropped")
        << QByteArray("[General]\nkept=1\n[broken\n[Settings]\nDuration=2026-11-01\nInstall=5\n") << "2026-12-13"
        << "5";
}

void TestUpdateReminder::damagedLineCostsOnlyItself()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, not in a file that could be damaged or locked");
#endif
    QFETCH(QByteArray, contents);
    QFETCH(QString, durationAfter);
    QFETCH(QString, installAfter);
    SettingsStore store;
    QVERIFY(QDir().mkpath(QFileInfo(store.fileName()).path()));
    QFile file(store.fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    UpdateReminder();

    QCOMPARE(store.read("Settings", "Duration"), durationAfter);
    QCOMPARE(store.read("Settings", "Install"), installAfter);
    if (durationAfter == "2026-12-13") {
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rewritten = file.readAll();
        QVERIFY(!rewritten.contains("[broken"));
        QVERIFY(rewritten.contains("[General]\nkept=1\n"));
    }
}

void TestUpdateReminder::lockedStoreIsLeftAlone_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("a folder as the store's lock") << "folder";
    QTest::newRow("a fresh junk file as the store's lock") << "junk";
}

void TestUpdateReminder::lockedStoreIsLeftAlone()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, not in a file that could be damaged or locked");
#endif
    QFETCH(QString, lock);
    const QString file = SettingsStore().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    if (lock == "folder") {
        QVERIFY(QDir().mkpath(file + ".lock"));
    } else {
        QFile junk(file + ".lock");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("\x07\x08junk");
        junk.close();
    }
    QElapsedTimer waited;
    waited.start();
    UpdateReminder();
    // A first launch whose store cannot be locked goes on without writing,
    // and without making the start wait for long.
    QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!QFile::exists(file));
    QVERIFY(asked.isEmpty());
}

QTEST_MAIN(TestUpdateReminder)
#include "tst_update_reminder.moc"
