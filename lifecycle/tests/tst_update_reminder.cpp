// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "url_catcher.h"

#include "dates.h"
#include "message_box.h"
#include "settings_store.h"
#include "update_reminder.h"
#include "web_links.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace velmora::platform;
using velmora::lifecycle::UpdateReminder;

namespace {
// The date every case treats as today, 2026-12-13; the table's day counts are measured from it, so
// 2026-11-28 lies 15 days before it.
const QDate FixedToday(2026, 12, 13);
// Marks a table cell whose key is not written at all before the run; it is compared by value, so
// no stored text a row uses may equal it.
const QString None = QStringLiteral("<none>");
} // namespace

// Cases for UpdateReminder against a throwaway settings folder: each sets up the stored Duration
// and Install (or damages the file or its lock), runs the reminder once, then checks the question
// asked, the values left behind and the page opened.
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
    void brokenStoreLockCostsNothing_data();
    void brokenStoreLockCostsNothing();

private:
    // Created afresh in init and deleted in cleanup, which removes the folder and every setting
    // written into it.
    QTemporaryDir *home = nullptr;
    // Every request the message-box handler received during the current case; its size tells
    // whether the reminder asked.
    QList<MessageBoxRequest> asked;
    // What the handler answers; reminder() sets it from its row, otherwise it stays IdNo.
    int answer = IdNo;
};

void TestUpdateReminder::init()
{
    // Pointing XDG_CONFIG_HOME at a new empty folder makes every case start with no stored
    // settings, as on a first launch.
    home = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->path()));
#ifdef Q_OS_WIN
    // The registry outlives each case: start every one from an empty key.
    QSettings(SettingsStore().fileName(), QSettings::NativeFormat).clear();
#endif
    // Fixes the reminder's today so the day counts in the table hold whenever the test runs.
    SetTodayForTest(FixedToday);
    asked.clear();
    // Stands in for the real dialog: nothing is shown, the request is recorded and the row's
    // answer returned.
    SetMessageBoxHandler([this](const MessageBoxRequest &r) {
        asked << r;
        return answer;
    });
}

void TestUpdateReminder::cleanup()
{
    // Both overrides are global; clearing them keeps one case's handler or date from reaching the
    // next test.
    SetMessageBoxHandler({});
    SetTodayForTest(std::nullopt);
    delete home;
}

void TestUpdateReminder::reminder_data()
{
    // Stored values before the run (None when absent), the answer given, whether a question is
    // expected, the stored values after, and whether the download page should open.
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("install");
    QTest::addColumn<int>("answerGiven");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("durationAfter");
    QTest::addColumn<QString>("installAfter");
    QTest::addColumn<bool>("opens");

    const QString today = "2026-12-13";
    // A first launch only records today and a count of 1; it asks nothing.
    QTest::newRow("first launch") << None << None << int(IdNo) << false << today << "1" << false;
    // 14 days ago is still inside the -14..14 window, so nothing is asked or rewritten and the
    // count 4 stays.
    QTest::newRow("14 days ago") << "2026-11-29"
                                 << "4" << int(IdYes) << false << "2026-11-29"
                                 << "4" << false;
    // One day more, 15, asks; the date is reset to today even on No, so the next question is again
    // 15 days off.
    QTest::newRow("15 days ago, No") << "2026-11-28"
                                     << "1" << int(IdNo) << true << today << "1" << false;
    QTest::newRow("15 days ago, Yes") << "2026-11-28"
                                      << "1" << int(IdYes) << true << today << "1" << true;
    // Future dates count the same way: 14 days ahead stays quiet, while 15 ahead in the next row
    // asks.
    QTest::newRow("14 days ahead") << "2026-12-27"
                                   << "1" << int(IdYes) << false << "2026-12-27"
                                   << "1" << false;
    QTest::newRow("15 days ahead") << "2026-12-28"
                                   << "1" << int(IdYes) << true << today << "1" << true;
    // A count above 1 is written back unchanged after a No.
    QTest::newRow("a year ago") << "2025-12-13"
                                << "7" << int(IdNo) << true << today << "7" << false;
    // A date that does not read as one restarts like a first launch: no question, Duration becomes
    // today and Install drops from 9 to 1.
    QTest::newRow("damaged date") << "soon"
                                  << "9" << int(IdYes) << false << today << "1" << false;
    // A negative count is stored as its absolute value, -3 becoming 3.
    QTest::newRow("install -3") << "2026-01-01"
                                << "-3" << int(IdYes) << true << today << "3" << true;
    // Text that is no number falls back to 1, as does a missing value in the next row.
    QTest::newRow("install letters") << "2026-01-01"
                                     << "abc" << int(IdYes) << true << today << "1" << true;
    QTest::newRow("install missing") << "2026-01-01" << None << int(IdNo) << true << today << "1" << false;
    // The expected 2 for 2.5 and 4 for 3.5 require halves to be rounded to the even neighbour.
    QTest::newRow("install 2.5") << "2026-01-01"
                                 << "2.5" << int(IdNo) << true << today << "2" << false;
    QTest::newRow("install 3.5") << "2026-01-01"
                                 << "3.5" << int(IdNo) << true << today << "4" << false;
    // The lowest qint32 has no positive counterpart for qAbs, so the reminder replaces it with 1.
    QTest::newRow("install lowest 32-bit") << "2026-01-01"
                                           << "-2147483648" << int(IdYes) << true << today << "1" << true;
    // A value beyond the qint32 range also ends up as 1.
    QTest::newRow("install too large") << "2026-01-01"
                                       << "99999999999" << int(IdNo) << true << today << "1" << false;
    // Written by the user's short date format, as older versions did.
    const QString shortAgo = QLocale::system().toString(QDate(2026, 11, 1), QLocale::ShortFormat);
    // This row asks only if the date in the system's short format still reads back as 1 November,
    // 42 days before today.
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

    // Works on the same file as the reminder's own store; read afterwards to see what the reminder
    // wrote.
    SettingsStore store;
    if (duration != None)
        QVERIFY(store.write("Settings", "Duration", duration));
    if (install != None)
        QVERIFY(store.write("Settings", "Install", install));
    answer = answerGiven;
    // Its urls list is compared at the end with the page the row expects to open.
    UrlCatcher browser;

    // Called exactly once per row, so a second question would show in the size of asked.
    UpdateReminder();

    QCOMPARE(asked.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(asked[0].text,
            QStringLiteral("There maybe an update to this software available\r"
                           "Do you want to check for an update?"));
        // The flags are compared as a plain number, so any change to the flag values the reminder
        // passes breaks this check.
        QCOMPARE(asked[0].flags, 68);
        QCOMPARE(asked[0].title, QStringLiteral("Velmora Biblical Astrology"));
    }
    // Reading back shows whether the values were rewritten; after any question Duration is
    // 2026-12-13.
    QCOMPARE(store.read("Settings", "Duration"), durationAfter);
    QCOMPARE(store.read("Settings", "Install"), installAfter);
    // Yes must open exactly one page, the download page on the product site; No, or no question at
    // all, opens none.
    const QStringList expected = opens ? QStringList { "https://" + velmora::links::ProductSiteHost()
        + "/download-velmora-free-biblical-astrology.html" }
                                       : QStringList {};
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
    // A throwaway store object is enough to learn the path the reminder will use.
    const QString file = SettingsStore().fileName();
    if (damage == "junk") {
        QFile junk(file);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The bytes include a nul, so the length of 14 is given rather than taken from the string.
        junk.write(QByteArray("\x00\xff\xfe[[[Settings\x01=\x02\n\xc3", 14));
        junk.close();
    } else if (damage == "folder") {
        // A folder at the file's own path cannot be opened as a file.
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile blocker(home->filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The config folder now lies below a regular file, so the store's folder can never be
        // created; init sets the variable again for the next case.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/config"));
    }
    // Reaching the check below means the call returned rather than hung or crashed.
    UpdateReminder();
    // No question about a store that cannot be read; the start-up goes on.
    QVERIFY(asked.isEmpty());
}

void TestUpdateReminder::damagedLineCostsOnlyItself_data()
{
    // File bytes written before the run, values expected after it, and bytes that must survive a
    // rewrite, left empty when no write is due.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("durationAfter");
    QTest::addColumn<QString>("installAfter");
    QTest::addColumn<QByteArray>("keptOnWrite");

    // Asked 3 days ago: nothing is due, nothing may change.
    QTest::newRow("unclosed section above")
        << QByteArray("[broken\n[Settings]\nDuration=2026-12-10\nInstall=5\n") << "2026-12-10"
        << "5" << QByteArray();
    // A bad header in the middle must not hide the Install line below it.
    QTest::newRow("unclosed section inside")
        << QByteArray("[Settings]\nDuration=2026-12-10\n[broken\nInstall=5\n") << "2026-12-10"
        << "5" << QByteArray();
    // A line of stray bytes is skipped without costing the lines around it.
    QTest::newRow("junk bytes on a line")
        << QByteArray("[Settings]\n\x01\xff\xfe garbage\nDuration=2026-12-10\nInstall=5\n") << "2026-12-10"
        << "5" << QByteArray();
    // Windows line ends must still yield clean values, with no carriage return left in them.
    QTest::newRow("CR LF line ends") << QByteArray("[Settings]\r\nDuration=2026-12-10\r\nInstall=5\r\n")
                                     << "2026-12-10"
                                     << "5" << QByteArray();
    // Due: the question is asked and both values rewritten, the count kept.
    QTest::newRow("due, damaged line dropped")
        << QByteArray("[General]\nkept=1\n[broken\n[Settings]\nDuration=2026-11-01\nInstall=5\n")
        << "2026-12-13"
        << "5" << QByteArray("[General]\nkept=1\n");
    // A section header with a comment after it is still the header, and
    // stays as written.
    QTest::newRow("header with a comment after it")
        << QByteArray("[Settings] ; written by hand\nDuration=2026-12-10\nInstall=5\n") << "2026-12-10"
        << "5" << QByteArray();
    // After a rewrite the tab and note after the header remain, and the values are updated below
    // that same header.
    QTest::newRow("due, header with a comment after it kept")
        << QByteArray("[Settings]\t# note\nDuration=2026-11-01\nInstall=5\n") << "2026-12-13"
        << "5" << QByteArray("[Settings]\t# note\nDuration=2026-12-13\nInstall=5\n");
}

void TestUpdateReminder::damagedLineCostsOnlyItself()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, not in a file that could be damaged or locked");
#endif
    QFETCH(QByteArray, contents);
    QFETCH(QString, durationAfter);
    QFETCH(QString, installAfter);
    QFETCH(QByteArray, keptOnWrite);
    SettingsStore store;
    // The folder has to exist before the file can be written into it.
    QVERIFY(QDir().mkpath(QFileInfo(store.fileName()).path()));
    QFile file(store.fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    UpdateReminder();

    QCOMPARE(store.read("Settings", "Duration"), durationAfter);
    QCOMPARE(store.read("Settings", "Install"), installAfter);
    // Only the due rows rewrite the file, so only they are checked byte for byte.
    if (!keptOnWrite.isEmpty()) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray rewritten = file.readAll();
        // The damaged line is gone, the kept bytes survive, and the section is not written a
        // second time.
        QVERIFY(!rewritten.contains("[broken"));
        QVERIFY2(rewritten.contains(keptOnWrite), rewritten.constData());
        QCOMPARE(rewritten.count("[Settings]"), 1);
    }
}

void TestUpdateReminder::lockedStoreIsLeftAlone_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("Linux: held by an older version (QLockFile)") << "QLockFile";
    QTest::newRow("Linux: held by a running copy (flock)") << "flock";
}

void TestUpdateReminder::lockedStoreIsLeftAlone()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, not in a file that could be damaged or locked");
#else
    QFETCH(QString, holder);
    const QString file = SettingsStore().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // Both hold flock() on the store's lock for as long as they write: an
    // older version through QLockFile, this one through its own lock file.
    QLockFile older(file + ".lock");
    // -1 means there is no descriptor to close; only the flock row sets it.
    int held = -1;
    if (holder == "QLockFile") {
        QVERIFY(older.tryLock(0));
    } else {
        // O_CLOEXEC keeps the descriptor out of any child process.
        held = ::open(QFile::encodeName(file + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        // LOCK_NB makes this fail at once instead of waiting if the lock is already taken.
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        // The same three lines, process id, program name and host, that QLockFile writes, naming
        // this live process as the holder.
        const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
            + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
            + QSysInfo::machineHostName().toUtf8() + '\n';
        QCOMPARE(::write(held, owner.constData(), size_t(owner.size())), ssize_t(owner.size()));
    }
    QElapsedTimer waited;
    waited.start();
    UpdateReminder();
    const qint64 elapsed = waited.elapsed();
    // Closed only after the timing, so the lock is held through the reminder's whole wait.
    if (held >= 0)
        ::close(held);
    // A first launch whose store stays locked waits its second and a half
    // for the holder, then goes on without writing: never much longer.
    QVERIFY2(elapsed >= 1400 && elapsed < 2500, qPrintable(QString::number(elapsed) + " ms"));
    // The reminder wrote nothing: no settings file exists and no question was asked.
    QVERIFY(!QFile::exists(file));
    QVERIFY(asked.isEmpty());
#endif
}

void TestUpdateReminder::brokenStoreLockCostsNothing_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("Linux: an empty lock file") << "empty";
    QTest::newRow("Linux: a junk lock file") << "junk";
    QTest::newRow("Linux: a dead copy's lock file") << "dead";
    QTest::newRow("Linux: a pipe") << "fifo";
    QTest::newRow("Linux: a link to a pipe") << "link to fifo";
    QTest::newRow("Linux: a link to /dev/zero") << "zero";
    QTest::newRow("Linux: a dangling link") << "dangling";
    QTest::newRow("Linux: a folder") << "folder";
    QTest::newRow("Linux: a folder with files in it") << "full folder";
    QTest::newRow("Linux: a pipe as QLockFile's .rmlock beside a dead copy's lock") << "rmlock fifo";
}

void TestUpdateReminder::brokenStoreLockCostsNothing()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry, not in a file that could be damaged or locked");
#else
    QFETCH(QString, lock);
    const QString file = SettingsStore().fileName();
    const QString path = file + ".lock";
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // Writes bytes at a path; the file is closed when `planted` goes out of scope.
    auto plant = [](const QString &where, const QByteArray &bytes) {
        QFile planted(where);
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write(bytes);
    };
    // A process id that no process has (above Linux's largest, 2^22).
    const QByteArray deadCopy
        = "4194999\nVelmoraFreeBiblicalAstrology\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    if (lock == "empty") {
        plant(path, {});
    } else if (lock == "junk") {
        // Eight bytes with a nul among them, so the length is given explicitly.
        plant(path, QByteArray("\x07\x08junk\x00\xff", 8));
    } else if (lock == "dead") {
        plant(path, deadCopy);
    } else if (lock == "fifo") {
        // Opening a pipe without O_NONBLOCK waits for the other end, which is why the first launch
        // runs in a separate process.
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (lock == "link to fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(home->filePath("fifo")).constData(), 0600), 0);
        // Only the link sits at the lock's path; the pipe it points to is checked at the end to be
        // still there.
        QVERIFY(QFile::link(home->filePath("fifo"), path));
    } else if (lock == "zero") {
        // /dev/zero returns zero bytes without end to any read.
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (lock == "dangling") {
        // A link whose target does not exist.
        QVERIFY(QFile::link(home->filePath("nowhere"), path));
    } else if (lock == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (lock == "full folder") {
        // A folder that is not empty.
        QVERIFY(QDir().mkpath(path + "/inside"));
    } else if (lock == "rmlock fifo") {
        plant(path, deadCopy);
        // A stale lock, with a pipe at its name plus .rmlock.
        QCOMPARE(::mkfifo(QFile::encodeName(path + ".rmlock").constData(), 0600), 0);
    }

    // A first launch, in a copy of this test program of its own: one that
    // hangs on what it finds is ended, and the case fails, instead of the
    // whole test hanging with it.
    QProcess copy;
    // Only main handles this argument; the child runs firstLaunch and no test case.
    copy.start(QCoreApplication::applicationFilePath(), { "--first-launch" });
    // After a kill, the second wait reaps the child before the failure below is reported.
    const bool ended = copy.waitForFinished(10000);
    if (!ended) {
        copy.kill();
        copy.waitForFinished(10000);
    }
    QVERIFY2(ended, "the first launch did not end within 10 s");
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.exitCode(), 0);
    // Nobody holds the lock: the store is written at once, without waiting
    // for anyone.
    bool ok = false;
    // The child's only output is its elapsed milliseconds on one line.
    const qint64 elapsed = copy.readAllStandardOutput().trimmed().toLongLong(&ok);
    QVERIFY(ok);
    // Under a second, well below the 1.4 s or more a held lock costs in lockedStoreIsLeftAlone.
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed) + " ms"));
    // The child inherited XDG_CONFIG_HOME, so it wrote into this same temporary folder.
    SettingsStore store;
    QCOMPARE(store.read("Settings", "Duration"), QStringLiteral("2026-12-13"));
    QCOMPARE(store.read("Settings", "Install"), QStringLiteral("1"));
    // What stood in the lock's place is gone or set aside, and the program
    // left no lock of its own behind.
    QVERIFY(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
    // Removing the link must leave its target alone: the pipe is still a pipe.
    if (lock == "link to fifo") {
        struct stat st { };
        QCOMPARE(::lstat(QFile::encodeName(home->filePath("fifo")).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
#endif
}

namespace {

// The copy that brokenStoreLockCostsNothing starts: a first launch's
// update reminder, as the program runs it, and the milliseconds it took.
int firstLaunch()
{
    // The same fixed today as the parent, so the child writes 2026-12-13 as Duration.
    SetTodayForTest(FixedToday);
    // No dialog may appear in the child; a first launch asks nothing, and any question would get
    // No.
    SetMessageBoxHandler([](const MessageBoxRequest &) { return int(IdNo); });
    QElapsedTimer took;
    took.start();
    UpdateReminder();
    QFile out;
    // The parent accepts only exit code 0, so 4 marks a time that could not be reported.
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 4;
    out.write(QByteArray::number(took.elapsed()) + '\n');
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Checked before any QTest set-up, so the copy runs only the first launch.
    if (argc == 2 && qstrcmp(argv[1], "--first-launch") == 0) {
        // A core application is enough: the handler stands in for the dialog, so no widget is
        // created.
        QCoreApplication app(argc, argv);
        return firstLaunch();
    }
    // The rest repeats QTEST_MAIN's own start-up, so a run without the flag is an ordinary test
    // run.
    QTest::Internal::callInitMain<TestUpdateReminder>();
    QTEST_MAIN_SETUP()
    TestUpdateReminder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_update_reminder.moc"
