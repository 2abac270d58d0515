// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy guard. Second copies are real processes: this test
// program started again with --hold or --hold-and-leave.
#include "instance_lock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include "no_locks_under.h"
#include "posix_lock_file.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using velmora::platform::InstanceLock;

namespace {

// Named for this run (and handed down to the copies it starts), so that
// runs side by side do not meet each other's guard, which is one per user.
QString Name;

// Another copy that takes the lock and keeps it until it is killed; "-" for
// the places the program picks itself, from this process's environment.
class LockHolder {
public:
    explicit LockHolder(const QString &folder)
    {
        process_.start(QCoreApplication::applicationFilePath(), { "--hold", folder });
        waitUntilHeld();
    }
    // The same, with the environment `environment`.
    LockHolder(const QString &folder, const QProcessEnvironment &environment)
    {
        process_.setProcessEnvironment(environment);
        process_.start(QCoreApplication::applicationFilePath(), { "--hold", folder });
        waitUntilHeld();
    }
    void waitUntilHeld()
    {
        if (process_.waitForReadyRead(10000))
            acquired_ = process_.readAll().startsWith("held");
    }
    ~LockHolder() { kill(); }

    bool acquired() const { return acquired_; }

    // As SIGKILL, or the task manager ending it: no code of the copy runs.
    void kill()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

private:
    QProcess process_;
    bool acquired_ = false;
};

#ifndef Q_OS_WIN
// Sets environment variables for as long as it lives; a null value unsets
// one. The names are bytes, as a user's folders may be.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char *, QByteArray>> values)
    {
        for (const auto &[name, value] : values) {
            saved_.push_back({ name, qgetenv(name) });
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~Environment()
    {
        for (const auto &[name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    std::vector<std::pair<const char *, QByteArray>> saved_;
};

// A folder made with its name as bytes, and the given mode.
QByteArray makeFolder(const QByteArray &path, mode_t mode = 0700)
{
    if (::mkdir(path.constData(), 0700) != 0 || ::chmod(path.constData(), mode) != 0)
        return {};
    return path;
}

// Removes a tree whose names QTemporaryDir cannot spell.
void removeTree(const QByteArray &path)
{
    ::nftw(
        path.constData(), [](const char *entry, const struct stat *, int, FTW *) { return ::remove(entry); },
        16, FTW_DEPTH | FTW_PHYS);
}

bool exists(const QByteArray &path)
{
    struct stat st { };
    return ::lstat(path.constData(), &st) == 0;
}

QByteArray NameBytes;
const QByteArray Uid = QByteArray::number(::geteuid());
#endif

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void firstCopyRunsSecondIsRefused();
    void lockOfAKilledCopyIsIgnored();
    void secondLockInTheSameProcessIsRefused();
    void noLockToBeMadeStillRuns_data();
    void noLockToBeMadeStillRuns();
    void everyWayOutRemovesTheFile_data();
    void everyWayOutRemovesTheFile();
    void releasedFromSeveralThreadsAtOnce();
    void oneOfManyRacingCopiesRuns();
#ifdef Q_OS_WIN
    void lockIsAMutexOfTheUserAndSession();
    void handlesOthersKeepOpen_data();
    void handlesOthersKeepOpen();
#else
    // A Unix lock file and its folder, which a crash, another user or a
    // hostile link can leave in any state.
    void leftoverLockNamingThisProcessIsIgnored();
    void staleEntryIsReplaced_data();
    void staleEntryIsReplaced();
    void anotherUsersEntryIsLeftAlone_data();
    void anotherUsersEntryIsLeftAlone();
    void liveLockSurvivesAStartShortOfDescriptors_data();
    void liveLockSurvivesAStartShortOfDescriptors();
    void liveLockWithASecondNameStays();
    void everyEnvironmentMeetsTheSameGuard_data();
    void everyEnvironmentMeetsTheSameGuard();
    void anotherUsersNameBlocksNobody_data();
    void anotherUsersNameBlocksNobody();
    void noFileLocksThereRunsUnguarded_data();
    void noFileLocksThereRunsUnguarded();
    void oldSetAsideEntriesAreRemoved();
    void anotherUsersLockRefusesNobody_data();
    void anotherUsersLockRefusesNobody();
    void olderVersionsSeeALiveOwner();
#endif
};

void TestInstanceLock::firstCopyRunsSecondIsRefused()
{
    QTemporaryDir dir;
    LockHolder holder(dir.path());
    QVERIFY(holder.acquired());
    InstanceLock second(Name, dir.path());
    QVERIFY(!second.tryAcquire());
}

void TestInstanceLock::lockOfAKilledCopyIsIgnored()
{
    QTemporaryDir dir;
    LockHolder holder(dir.path());
    QVERIFY(holder.acquired());
    holder.kill();
#ifndef Q_OS_WIN
    QVERIFY(QFile::exists(dir.filePath(Name + ".lock")));
#endif
    InstanceLock next(Name, dir.path());
    QVERIFY(next.tryAcquire());
}

void TestInstanceLock::secondLockInTheSameProcessIsRefused()
{
    QTemporaryDir dir;
    InstanceLock first(Name, dir.path());
    QVERIFY(first.tryAcquire());
    InstanceLock second(Name, dir.path());
    QVERIFY(!second.tryAcquire());
    QVERIFY(first.tryAcquire());
}

void TestInstanceLock::noLockToBeMadeStillRuns_data()
{
    QTest::addColumn<QString>("where");
#ifdef Q_OS_WIN
    QTest::newRow("Windows: another kind of object has the mutex's name") << "event";
#else
    QTest::newRow("no such folder") << "missing";
    QTest::newRow("a file where the folder should be") << "file";
    QTest::newRow("a folder whose lock's path is too long to form") << "long";
#endif
}

void TestInstanceLock::noLockToBeMadeStillRuns()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    std::function<void()> cleanUp;
    const auto atEnd = qScopeGuard([&] {
        if (cleanUp)
            cleanUp();
    });
    QString folder = dir.filePath("missing");
    if (where == "file") {
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        folder = file.fileName();
    } else if (where == "long") {
#ifndef Q_OS_WIN
        // A folder that is there, but with the lock's name its path is
        // longer than the system takes.
        QByteArray path = QFile::encodeName(dir.path());
        const QByteArray lockName = NameBytes + ".lock";
        int parent = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        const qsizetype length = PATH_MAX - lockName.size();
        while (path.size() < length) {
            const QByteArray step(qMin<qsizetype>(200, length - path.size() - 1), 'd');
            QVERIFY(::mkdirat(parent, step.constData(), 0700) == 0);
            const int child = ::openat(parent, step.constData(), O_RDONLY | O_DIRECTORY);
            ::close(parent);
            parent = child;
            path += '/' + step;
        }
        ::close(parent);
        folder = QFile::decodeName(path);
        // Too deep for QTemporaryDir to remove.
        cleanUp = [top = QFile::encodeName(dir.path())] {
            ::nftw(
                top.constData(),
                [](const char *entry, const struct stat *, int, FTW *) { return ::remove(entry); }, 16,
                FTW_DEPTH | FTW_PHYS | FTW_CHDIR);
        };
#else
        QSKIP("a Unix path's length");
#endif
    }
    InstanceLock lock(Name, folder);
#ifdef Q_OS_WIN
    const std::wstring name = lock.path().toStdWString();
    HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, name.c_str());
    QVERIFY(event);
    const auto closeEvent = qScopeGuard([event] { ::CloseHandle(event); });
#endif
    QVERIFY(lock.tryAcquire());
    QVERIFY(!lock.held());
}

// When the display goes, more than one of the toolkit's threads may see it
// and each end the process, giving up the locks on the way at the same
// moment: each lock is given up once, and the file goes.
void TestInstanceLock::releasedFromSeveralThreadsAtOnce()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(Name + ".lock");
    for (int round = 0; round < 300; ++round) {
        InstanceLock lock(Name, dir.path());
        QVERIFY(lock.tryAcquire());
        std::atomic<bool> go { false };
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&go] {
                while (!go.load())
                    std::this_thread::yield();
                velmora::platform::ReleaseInstanceLocks();
            });
        }
        go = true;
        for (std::thread &thread : threads)
            thread.join();
        QVERIFY2(!lock.held(), qPrintable(QStringLiteral("round %1").arg(round)));
        QVERIFY2(!QFile::exists(file), qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

void TestInstanceLock::everyWayOutRemovesTheFile_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("exit() with the lock in a static object") << "exit" << false;
    QTest::newRow("return from main") << "return" << false;
    QTest::newRow("release at the end of the process, then _Exit") << "release" << false;
#ifndef Q_OS_WIN
    QTest::newRow("Linux: SIGTERM, as at logout") << "sigterm" << true;
    QTest::newRow("Linux: SIGHUP, as when the terminal or session goes") << "sighup" << true;
    QTest::newRow("Linux: SIGINT, as Ctrl+C in a terminal") << "sigint" << true;
    // Every other signal whose default ends the process, from a user, a
    // limit or a fault.
    const std::pair<const char *, int> others[] = { { "SIGQUIT", SIGQUIT }, { "SIGUSR1", SIGUSR1 },
        { "SIGUSR2", SIGUSR2 }, { "SIGALRM", SIGALRM }, { "SIGVTALRM", SIGVTALRM }, { "SIGPROF", SIGPROF },
        { "SIGXCPU", SIGXCPU }, { "SIGXFSZ", SIGXFSZ }, { "SIGIO", SIGIO }, { "SIGSYS", SIGSYS },
        { "SIGTRAP", SIGTRAP }, { "SIGABRT", SIGABRT }, { "SIGSEGV", SIGSEGV }, { "SIGBUS", SIGBUS },
        { "SIGFPE", SIGFPE }, { "SIGILL", SIGILL },
#ifdef SIGPWR
        { "SIGPWR", SIGPWR },
#endif
#ifdef SIGSTKFLT
        { "SIGSTKFLT", SIGSTKFLT },
#endif
        { "SIGRTMIN", SIGRTMIN }, { "SIGRTMIN+1", SIGRTMIN + 1 }, { "SIGRTMAX", SIGRTMAX } };
    for (const auto &[name, number] : others)
        QTest::newRow(qPrintable(QStringLiteral("Linux: %1").arg(QLatin1String(name))))
            << QStringLiteral("signal %1").arg(number) << true;
#endif
}

void TestInstanceLock::everyWayOutRemovesTheFile()
{
    QFETCH(QString, way);
    QFETCH(bool, bySignal);
    QTemporaryDir dir;
    // A fresh process of this test program that takes the lock and leaves.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { "--hold-and-leave", way, dir.path() });
    QVERIFY(child.waitForFinished(10000));
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 6)
        QSKIP("a handler of someone else's (a sanitizer's) is set for this signal; it stays");
    if (bySignal)
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    else
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            qPrintable(child.readAllStandardError()));
    QVERIFY(!QFileInfo::exists(dir.filePath(Name + ".lock")));
}

// Copies started at the same moment: one runs, the others are refused.
void TestInstanceLock::oneOfManyRacingCopiesRuns()
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < 6; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->start(QCoreApplication::applicationFilePath(), { "--hold", dir.path() });
    }
    int running = 0;
    int refused = 0;
    for (auto &copy : copies) {
        // A copy that runs says so and keeps running; one refused ends.
        QVERIFY(copy->waitForStarted(10000));
        QDeadlineTimer deadline(20000);
        while (copy->state() == QProcess::Running && !copy->canReadLine() && !deadline.hasExpired())
            copy->waitForReadyRead(100);
        if (copy->canReadLine() && copy->readLine().startsWith("held"))
            ++running;
        else if ((copy->state() == QProcess::NotRunning
                     || copy->waitForFinished(int(deadline.remainingTime())))
            && copy->exitStatus() == QProcess::NormalExit && copy->exitCode() == 3)
            ++refused;
    }
    for (auto &copy : copies) {
        copy->kill();
        copy->waitForFinished(10000);
    }
    QCOMPARE(running, 1);
    QCOMPARE(refused, 5);
}

#ifdef Q_OS_WIN

// Whether a mutex of that name exists, as an installer asks.
static bool mutexExists(const QString &name)
{
    const std::wstring wide = name.toStdWString();
    HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, wide.c_str());
    if (!mutex)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    ::CloseHandle(mutex);
    return true;
}

// The lock is a mutex of the user in the session's namespace, there for as
// long as the copy runs; nothing goes to the temporary folder.
void TestInstanceLock::lockIsAMutexOfTheUserAndSession()
{
    const QStringList tempBefore
        = QDir::temp().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    InstanceLock lock(Name);
    QVERIFY2(lock.path().startsWith(QStringLiteral("Local\\") + Name + QStringLiteral("-S-1-5-")),
        qPrintable(lock.path()));
    QVERIFY(!mutexExists(lock.path()));
    QVERIFY(lock.tryAcquire() && lock.held());
    QVERIFY(mutexExists(lock.path()));
    QCOMPARE(QDir::temp().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), tempBefore);
    // The folder given to the lock makes no other mutex.
    QTemporaryDir dir;
    InstanceLock elsewhere(Name, dir.path());
    QVERIFY(!elsewhere.tryAcquire());
    QVERIFY(QDir(dir.path()).isEmpty());
    lock.release();
    QVERIFY(!mutexExists(lock.path()));
}

void TestInstanceLock::handlesOthersKeepOpen_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("runs");
    QTest::newRow("Windows: an installer looks while no copy runs") << "none" << true;
    QTest::newRow("Windows: a copy was killed while an installer looked (abandoned)") << "killed" << true;
    QTest::newRow("Windows: an installer looks while a copy runs") << "running" << false;
}

// Another program (the installer, looking whether the program runs) may
// keep the mutex open, which keeps it in being after its owner has ended:
// only a copy that owns it refuses a start.
void TestInstanceLock::handlesOthersKeepOpen()
{
    QFETCH(QString, owner);
    QFETCH(bool, runs);
    const std::wstring name = InstanceLock(Name).path().toStdWString();
    std::unique_ptr<LockHolder> holder;
    HANDLE onlooker = nullptr;
    if (owner == "none") {
        onlooker = ::CreateMutexW(nullptr, FALSE, name.c_str());
    } else {
        holder = std::make_unique<LockHolder>("-");
        QVERIFY(holder->acquired());
        onlooker = ::OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    }
    QVERIFY(onlooker);
    const auto closeOnlooker = qScopeGuard([onlooker] { ::CloseHandle(onlooker); });
    if (owner == "killed")
        holder->kill();
    InstanceLock lock(Name);
    QCOMPARE(lock.tryAcquire() && lock.held(), runs);
    // Whoever runs now refuses the next one.
    if (runs) {
        LockHolder next("-");
        QVERIFY(!next.acquired());
    }
}

#else

void TestInstanceLock::leftoverLockNamingThisProcessIsIgnored()
{
    // A container often starts the program as the same process id every
    // time, so a killed copy's lock can name the id that this copy has now.
    QTemporaryDir dir;
    QByteArray contents;
    {
        InstanceLock earlier(Name, dir.path());
        QVERIFY(earlier.tryAcquire());
        QFile file(earlier.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    QFile leftover(dir.filePath(Name + ".lock"));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.write(contents);
    leftover.close();

    InstanceLock next(Name, dir.path());
    QVERIFY(next.tryAcquire());
}

void TestInstanceLock::staleEntryIsReplaced_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("junk") << "junk";
    QTest::newRow("another host's lock") << "other host";
    QTest::newRow("folder") << "folder";
    QTest::newRow("folder with files in it") << "full folder";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to a file of the user") << "link to file";
    QTest::newRow("pipe") << "fifo";
}

void TestInstanceLock::staleEntryIsReplaced()
{
    QFETCH(QString, entry);
    QTemporaryDir dir;
    const QString path = dir.filePath(Name + ".lock");
    const QByteArray native = QFile::encodeName(path);
    const QString precious = dir.filePath("precious.txt");
    auto plant = [&](const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    if (entry == "empty") {
        plant({});
    } else if (entry == "junk") {
        plant(QByteArray("\x00\xff\x13junk\n\n\n", 9));
    } else if (entry == "other host") {
        plant(QByteArray::number(QCoreApplication::applicationPid()) + "\n" + Name.toUtf8()
            + "\nother-host.example\n");
    } else if (entry == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (entry == "full folder") {
        QVERIFY(QDir().mkpath(path + "/inside"));
    } else if (entry == "dangling") {
        QVERIFY(QFile::link(dir.filePath("nowhere"), path));
    } else if (entry == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (entry == "link to file") {
        QFile file(precious);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        QVERIFY(QFile::link(precious, path));
    } else if (entry == "fifo") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    }

    InstanceLock lock(Name, dir.path());
    QVERIFY(lock.tryAcquire());
    QVERIFY(lock.held());
    const QFileInfo info(path);
    QVERIFY(info.isFile() && !info.isSymLink());
    QCOMPARE(info.ownerId(), uint(::geteuid()));
    // The new lock works: a second copy is refused.
    InstanceLock second(Name, dir.path());
    QVERIFY(!second.tryAcquire());
    if (entry == "link to file") {
        QFile file(precious);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    }
    lock.release();
    QVERIFY(!QFileInfo::exists(path));
}

void TestInstanceLock::anotherUsersEntryIsLeftAlone_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Linux, as root: another user's file") << "file";
    QTest::newRow("Linux, as root: another user's folder with files in it") << "folder";
    QTest::newRow("Linux, as root: another user's link") << "link";
    QTest::newRow("Linux, as root: another user's pipe") << "fifo";
}

void TestInstanceLock::anotherUsersEntryIsLeftAlone()
{
    // Only root can put another user's entry into a folder of this user;
    // whatever it is, it is not this program's to remove or rename. With
    // no other place to go, the copy runs unguarded.
    QFETCH(QString, entry);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(Name + ".lock"));
    if (entry == "file") {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    } else if (entry == "folder") {
        QVERIFY(!makeFolder(path).isEmpty());
        QVERIFY(!makeFolder(path + "/inside").isEmpty());
    } else if (entry == "link") {
        QCOMPARE(::symlink("/dev/null", path.constData()), 0);
    } else {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    }
    struct stat before { };
    QCOMPARE(::lstat(path.constData(), &before), 0);
    if (::lchown(path.constData(), 65534, 65534) != 0)
        QSKIP("only root can plant another user's entry");

    InstanceLock lock(Name, dir.path());
    QVERIFY(lock.tryAcquire());
    QVERIFY(!lock.held());
    struct stat after { };
    QCOMPARE(::lstat(path.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, uid_t(65534));
    QCOMPARE(entries(QFile::encodeName(dir.path())), QList<QByteArray> { NameBytes + ".lock" });
}

void TestInstanceLock::liveLockSurvivesAStartShortOfDescriptors_data()
{
    QTest::addColumn<int>("free");
    QTest::addColumn<bool>("ownPlaces");
    QTest::newRow("no descriptor left (ulimit -n)") << 0 << false;
    QTest::newRow("one descriptor left") << 1 << false;
    QTest::newRow("two descriptors left") << 2 << false;
    QTest::newRow("no descriptor left, the program's own guard") << 0 << true;
}

void TestInstanceLock::liveLockSurvivesAStartShortOfDescriptors()
{
    // A start that cannot open the running copy's lock cannot tell whether
    // it is held: it must neither take the lock away nor run.
    QFETCH(int, free);
    QFETCH(bool, ownPlaces);
    QTemporaryDir tmp;
    const QString folder = ownPlaces ? QStringLiteral("-") : tmp.path();
    const QByteArray path = QFile::encodeName(tmp.path()) + '/' + NameBytes + ".lock";
    LockHolder holder(folder);
    QVERIFY(holder.acquired());
    struct stat before { };
    QVERIFY(ownPlaces || ::lstat(path.constData(), &before) == 0);

    QProcess start;
    start.start(QCoreApplication::applicationFilePath(),
        { "--start-short-of-descriptors", QString::number(free), folder });
    QVERIFY(start.waitForFinished(10000));
    QCOMPARE(start.exitStatus(), QProcess::NormalExit);
    QVERIFY2(start.exitCode() != 5, "could not limit the start's file descriptors");
    QCOMPARE(start.exitCode(), 1); // refused, not run
    if (!ownPlaces) {
        struct stat after { };
        QCOMPARE(::lstat(path.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
    }
    InstanceLock next(Name, ownPlaces ? QString() : tmp.path());
    QVERIFY(!next.tryAcquire());
}

void TestInstanceLock::liveLockWithASecondNameStays()
{
    // A lock file that has got a second name (a hard link someone made) is
    // not this program's to use, but it is only taken away once nobody
    // holds it: the running copy keeps its lock, the start is refused.
    QTemporaryDir dir;
    LockHolder holder(dir.path());
    QVERIFY(holder.acquired());
    const QByteArray path = QFile::encodeName(dir.filePath(Name + ".lock"));
    QCOMPARE(::link(path.constData(), QFile::encodeName(dir.filePath("second-name")).constData()), 0);
    struct stat before { };
    QCOMPARE(::lstat(path.constData(), &before), 0);
    InstanceLock next(Name, dir.path());
    QVERIFY(!next.tryAcquire());
    struct stat after { };
    QCOMPARE(::lstat(path.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
}

void TestInstanceLock::everyEnvironmentMeetsTheSameGuard_data()
{
    // How the running copy and the later start were each started: "runtime"
    // with a runtime folder of their own, "none" without one, "missing"
    // with one that could not be had at the time (gone, as when it was out
    // of inodes), "tmp1"/"tmp2" with another temporary folder, "home2" with
    // another HOME and cache folder, as su, sudo, ssh and cron give them.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::newRow("runtime folder, then none") << QStringList { "runtime" } << QStringList { "none" };
    QTest::newRow("no runtime folder, then one") << QStringList { "none" } << QStringList { "runtime" };
    QTest::newRow("another TMPDIR") << QStringList { "none", "tmp1" } << QStringList { "none", "tmp2" };
    QTest::newRow("runtime folder failing at the first start")
        << QStringList { "missing" } << QStringList { "runtime" };
    QTest::newRow("another HOME and cache folder")
        << QStringList { "runtime" } << QStringList { "none", "tmp2", "home2" };
}

void TestInstanceLock::everyEnvironmentMeetsTheSameGuard()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QTemporaryDir tmp;
    const QByteArray base = QFile::encodeName(tmp.path());
    QVERIFY(!makeFolder(base + "/runtime").isEmpty() && !makeFolder(base + "/tmp1").isEmpty()
        && !makeFolder(base + "/tmp2").isEmpty() && !makeFolder(base + "/home2").isEmpty());
    auto environment = [&](const QStringList &how) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        if (how.contains("runtime"))
            env.insert("XDG_RUNTIME_DIR", tmp.filePath("runtime"));
        if (how.contains("missing"))
            env.insert("XDG_RUNTIME_DIR", tmp.filePath("missing"));
        env.insert("TMPDIR", tmp.filePath(how.contains("tmp2") ? "tmp2" : "tmp1"));
        if (how.contains("home2")) {
            env.insert("HOME", tmp.filePath("home2"));
            env.insert("XDG_CACHE_HOME", tmp.filePath("home2/.cache"));
        }
        return env;
    };
    LockHolder holder("-", environment(first));
    QVERIFY(holder.acquired());
    {
        QProcess start;
        start.setProcessEnvironment(environment(second));
        start.start(QCoreApplication::applicationFilePath(), { "--start", "-" });
        QVERIFY(start.waitForFinished(10000));
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.exitCode(), 1); // refused
    }
    // The guard is no file: nothing in any of those folders.
    for (const char *folder : { "/runtime", "/tmp1", "/tmp2", "/home2" })
        QVERIFY2(entries(base + folder).isEmpty(), folder);
    QVERIFY(!exists(base + "/missing"));
    // Killed, it leaves nothing that holds the next start back.
    holder.kill();
    InstanceLock next(Name);
    QVERIFY(next.tryAcquire() && next.held());
}

void TestInstanceLock::anotherUsersNameBlocksNobody_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("Linux, as root: another user listens on the name") << true;
    QTest::newRow("Linux, as root: another user binds the name, listening on nothing") << false;
}

void TestInstanceLock::anotherUsersNameBlocksNobody()
{
    // Anyone may bind any abstract name, this user's too. Another user who
    // does so neither keeps this user's copy from running nor lets a
    // second one run: every start of this user meets the lock file in the
    // user's fixed place instead (this process, root, is that user; a child
    // that has become user nobody is the other one).
    if (::geteuid() != 0)
        QSKIP("only root can play two users");
    QFETCH(bool, listening);
    const QByteArray name = NameBytes + '-' + Uid;
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t squatter = ::fork();
    QVERIFY(squatter >= 0);
    if (squatter == 0) {
        ::close(ready[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(5);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), size) != 0
            || (listening && ::listen(fd, 1) != 0))
            ::_exit(6);
        const char one = '1';
        if (::write(ready[1], &one, 1) != 1)
            ::_exit(7);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    bool squatting = true;
    auto endSquatter = [&] {
        if (!squatting)
            return;
        squatting = false;
        ::kill(squatter, SIGKILL);
        ::waitpid(squatter, nullptr, 0);
    };
    const auto atEnd = qScopeGuard(endSquatter);
    char got = 0;
    QCOMPARE(::read(ready[0], &got, 1), ssize_t(1));
    ::close(ready[0]);

    const passwd *user = ::getpwuid(::geteuid());
    QVERIFY(user && user->pw_dir);
    const QByteArray place = QByteArray(user->pw_dir) + "/.cache/" + NameBytes;
    const auto cleanUp = qScopeGuard([&] { removeTree(place); });
    {
        LockHolder first("-");
        QVERIFY(first.acquired()); // not blocked
        QVERIFY(exists(place + '/' + NameBytes + ".lock"));
        InstanceLock second(Name);
        QVERIFY(!second.tryAcquire()); // nor let in
        // The other user lets go of the name: the copy that runs still counts.
        endSquatter();
        InstanceLock third(Name);
        QVERIFY(!third.tryAcquire());
    }
    InstanceLock after(Name);
    QVERIFY(after.tryAcquire() && after.held());
    QCOMPARE(after.path(), u'@' + Name + u'-' + QString::number(::geteuid()));
}

void TestInstanceLock::noFileLocksThereRunsUnguarded_data()
{
    addNoLockErrorRows();
}

void TestInstanceLock::noFileLocksThereRunsUnguarded()
{
    // A folder on a file system that keeps no locks: the copy runs, and
    // leaves nothing there.
    QFETCH(int, error);
    QTemporaryDir tmp;
    const QByteArray folder = QFile::encodeName(tmp.path());
    const NoLocksUnder noLocks(folder, error);
    InstanceLock lock(Name, tmp.path());
    QVERIFY(lock.tryAcquire());
    QVERIFY(!lock.held());
    QVERIFY(entries(folder).isEmpty());
}

void TestInstanceLock::oldSetAsideEntriesAreRemoved()
{
    // Folders found where the lock goes are set aside with ".stale-" in
    // their name; a day later a start removes them, only this user's, and
    // follows no link on the way.
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path());
    const QByteArray precious = makeFolder(base + "/precious");
    QVERIFY(!precious.isEmpty());
    QVERIFY(QFile(QFile::decodeName(precious + "/keep")).open(QIODevice::WriteOnly));
    const QByteArray lockName = base + '/' + NameBytes + ".lock";
    auto plant = [&](const QByteArray &name, bool link) {
        const QByteArray path = base + '/' + name;
        if (link) {
            if (::symlink(precious.constData(), path.constData()) != 0)
                return QByteArray();
        } else {
            if (makeFolder(path).isEmpty() || makeFolder(path + "/inside").isEmpty())
                return QByteArray();
            if (!QFile(QFile::decodeName(path + "/inside/file")).open(QIODevice::WriteOnly))
                return QByteArray();
        }
        return path;
    };
    auto age = [](const QByteArray &path, qint64 seconds) {
        const timespec when { ::time(nullptr) - seconds, 0 };
        const timespec times[2] { when, when };
        return ::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    };
    const qint64 twoDays = 2 * 24 * 3600;
    const QByteArray old = plant(NameBytes + ".lock.stale-1-2", false);
    const QByteArray oldLink = plant(NameBytes + ".lock.stale-3-4", true);
    const QByteArray fresh = plant(NameBytes + ".lock.stale-5-6", false);
    const QByteArray unrelated = plant("Other.lock.stale-7-8", false);
    const QByteArray foreign = plant(NameBytes + ".lock.stale-9-10", false);
    for (const QByteArray &path : { old, oldLink, fresh, unrelated, foreign })
        QVERIFY(!path.isEmpty());
    QVERIFY(age(old, twoDays) && age(oldLink, twoDays) && age(fresh, 3600) && age(unrelated, twoDays));
    const bool asRoot = ::chown(foreign.constData(), 65534, 65534) == 0;
    QVERIFY(age(foreign, twoDays));

    InstanceLock lock(Name, dir.path());
    QVERIFY(lock.tryAcquire() && lock.held());
    QVERIFY(!exists(old));
    QVERIFY(!exists(oldLink));
    QVERIFY(exists(precious + "/keep"));
    QVERIFY(exists(fresh + "/inside/file"));
    QVERIFY(exists(unrelated + "/inside/file"));
    if (asRoot)
        QVERIFY(exists(foreign + "/inside/file"));
    QVERIFY(exists(lockName));
}

void TestInstanceLock::anotherUsersLockRefusesNobody_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("Linux, as root: another user's running copy") << true;
    QTest::newRow("Linux, as root: another user's copy that was killed") << false;
}

void TestInstanceLock::anotherUsersLockRefusesNobody()
{
    // A runtime folder that two users share (a misconfiguration, but seen):
    // this process, root, plays the other user, whose lock file anyone may
    // read, as QLockFile leaves it; a copy of this test program that has
    // become user nobody is the one that starts.
    if (::geteuid() != 0)
        QSKIP("only root can play two users");
    QFETCH(bool, running);
    QTemporaryDir dir;
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QByteArray native = QFile::encodeName(dir.filePath(Name + ".lock"));
    const int theirs = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(theirs >= 0);
    QCOMPARE(::fchmod(theirs, 0644), 0);
    if (running)
        QCOMPARE(::flock(theirs, LOCK_EX | LOCK_NB), 0);
    const QByteArray owner
        = QByteArray::number(QCoreApplication::applicationPid()) + "\n" + Name.toUtf8() + "\n";
    QCOMPARE(::write(theirs, owner.constData(), size_t(owner.size())), ssize_t(owner.size()));

    QProcess mine;
    mine.start(QCoreApplication::applicationFilePath(), { "--start-as-nobody", dir.path() });
    QVERIFY(mine.waitForFinished(10000));
    ::close(theirs);
    QCOMPARE(mine.exitStatus(), QProcess::NormalExit);
    QVERIFY2(mine.exitCode() != 5, "could not become user nobody");
    // Runs, and leaves the folder that others can write to alone.
    QCOMPARE(mine.exitCode(), 0);
    QCOMPARE(entries(QFile::encodeName(dir.path())), QList<QByteArray> { NameBytes + ".lock" });
}

void TestInstanceLock::olderVersionsSeeALiveOwner()
{
    // Older versions of the program took their locks (the settings file's
    // among them, through the same code as this one) with QLockFile, which
    // reads the file to judge whether its holder still runs.
    QTemporaryDir dir;
    InstanceLock lock(Name, dir.path());
    QVERIFY(lock.tryAcquire() && lock.held());
    QLockFile older(lock.path());
    QVERIFY(!older.tryLock(100));
    qint64 pid = 0;
    QString host;
    QString program;
    QVERIFY(older.getLockInfo(&pid, &host, &program));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    QCOMPARE(host, QSysInfo::machineHostName());
    QCOMPARE(program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // Even forced, it cannot take away a lock that a live process holds.
    QVERIFY(!older.removeStaleLockFile());
    QVERIFY(QFileInfo::exists(lock.path()));
}

#endif

namespace {

// The other copies: --hold keeps the lock until it is killed;
// --hold-and-leave takes it in a static object, as the program's guard is,
// and leaves the given way.
int hold(const QString &folder)
{
    InstanceLock lock(Name, folder == QLatin1String("-") ? QString() : folder);
    if (!lock.tryAcquire() || !lock.held())
        return 3;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 4;
    out.write("held\n");
    out.flush();
    for (;;)
        QThread::sleep(1);
}

int holdAndLeave(const QString &way, const QString &folder)
{
#ifndef Q_OS_WIN
    // As a program started from a terminal: a shell that started this test
    // in the background may have set SIGINT and SIGHUP to be ignored, and
    // the lock leaves a handler that someone else set alone.
    ::signal(SIGHUP, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    int signal = 0;
    if (way.startsWith("signal ")) {
        signal = way.mid(7).toInt();
        struct sigaction current { };
        ::sigaction(signal, nullptr, &current);
        if (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN)
            return 6;
        ::signal(signal, SIG_DFL);
        // No core file from the signals whose default writes one.
        const rlimit noCore { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &noCore);
    }
#endif
    static InstanceLock lock(Name, folder);
    if (!lock.tryAcquire() || !lock.held())
        return 3;
    if (way == "exit")
        std::exit(0);
    if (way == "release") {
        velmora::platform::ReleaseInstanceLocks();
        std::_Exit(0);
    }
#ifndef Q_OS_WIN
    if (way == "sigterm")
        ::raise(SIGTERM);
    if (way == "sighup")
        ::raise(SIGHUP);
    if (way == "sigint")
        ::raise(SIGINT);
    if (signal != 0)
        ::raise(signal);
#endif
    return 0;
}

// A start: 0 when it may run, 1 when it is refused.
int start(const QString &folder)
{
    InstanceLock lock(Name, folder == QLatin1String("-") ? QString() : folder);
    return lock.tryAcquire() ? 0 : 1;
}

#ifndef Q_OS_WIN
// A start by user nobody: 0 when it may run, 1 when it is refused.
int startAsNobody(const QString &folder)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        return 5;
    InstanceLock lock(Name, folder);
    return lock.tryAcquire() ? 0 : 1;
}

// A start with only `free` file descriptors left, as under ulimit -n: 0
// when it may run, 1 when it is refused.
int startShortOfDescriptors(int free, const QString &folder)
{
    const rlimit few { 64, 64 };
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
        return 5;
    std::vector<int> taken;
    for (int fd; (fd = ::dup(0)) >= 0;)
        taken.push_back(fd);
    if (errno != EMFILE)
        return 5;
    for (int i = 0; i < free && !taken.empty(); ++i) {
        ::close(taken.back());
        taken.pop_back();
    }
    InstanceLock lock(Name, folder == QLatin1String("-") ? QString() : folder);
    const int status = lock.tryAcquire() ? 0 : 1;
    // The end of the process may need descriptors of its own (a sanitizer's
    // leak check does).
    for (const int fd : taken)
        ::close(fd);
    return status;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("VELMORA_LOCK_TEST_NAME"))
        qputenv("VELMORA_LOCK_TEST_NAME",
            "VelmoraLockTest" + QByteArray::number(QCoreApplication::applicationPid()));
    Name = qEnvironmentVariable("VELMORA_LOCK_TEST_NAME");
#ifndef Q_OS_WIN
    NameBytes = Name.toUtf8();
#endif
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0)
        return start(QString::fromLocal8Bit(argv[2]));
#ifndef Q_OS_WIN
    if (argc == 3 && qstrcmp(argv[1], "--start-as-nobody") == 0)
        return startAsNobody(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--start-short-of-descriptors") == 0)
        return startShortOfDescriptors(atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
#endif
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0)
        return hold(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--hold-and-leave") == 0)
        return holdAndLeave(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    TestInstanceLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instance_lock.moc"
