// The single-copy guard. Second copies are real processes: this test
// program started again with --hold or --hold-and-leave.
#include "instance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using velmora::platform::InstanceLock;

namespace {

const QString Name = QStringLiteral("VelmoraLockTest");

// Another copy that takes the lock and keeps it until it is killed.
class LockHolder {
public:
    explicit LockHolder(const QString &folder)
    {
        process_.start(QCoreApplication::applicationFilePath(), { "--hold", folder });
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
#ifdef Q_OS_WIN
    void lockLivesInTheTemporaryFolder();
#else
    // A Unix lock file and its folder, which a crash, another user or a
    // hostile link can leave in any state.
    void leftoverLockNamingThisProcessIsIgnored();
    void staleEntryIsReplaced_data();
    void staleEntryIsReplaced();
    void withoutRuntimeFolderTheLockIsPrivate();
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
    QVERIFY(QFile::exists(dir.filePath(Name + ".lock")));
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
    QTest::newRow("no such folder") << "missing";
    QTest::newRow("a file where the folder should be") << "file";
}

void TestInstanceLock::noLockToBeMadeStillRuns()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    QString folder = dir.filePath("missing");
    if (where == "file") {
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        folder = file.fileName();
    }
    InstanceLock lock(Name, folder);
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
    if (bySignal)
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    else
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            qPrintable(child.readAllStandardError()));
    QVERIFY(!QFileInfo::exists(dir.filePath(Name + ".lock")));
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

// The lock file sits in the temporary folder; while it is held, the mutex
// named after the program tells an installer that the program runs.
void TestInstanceLock::lockLivesInTheTemporaryFolder()
{
    InstanceLock lock(Name);
    QCOMPARE(QFileInfo(lock.path()).absolutePath(), QDir(QDir::tempPath()).absolutePath());
    QCOMPARE(QFileInfo(lock.path()).fileName(), Name + ".lock");
    QVERIFY(!mutexExists(Name));
    QVERIFY(lock.tryAcquire() && lock.held());
    QVERIFY(QFileInfo::exists(lock.path()));
    QVERIFY(mutexExists(Name));
    lock.release();
    QVERIFY(!QFileInfo::exists(lock.path()));
    QVERIFY(!mutexExists(Name));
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
    QTest::newRow("another user's file (as root)") << "other user";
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
    } else if (entry == "other user") {
        plant("1\n");
        if (::chown(native.constData(), 65534, 65534) != 0)
            QSKIP("only root can plant another user's file");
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

void TestInstanceLock::withoutRuntimeFolderTheLockIsPrivate()
{
    QTemporaryDir tmp;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString folder = tmp.filePath(Name + "-" + QString::number(::geteuid()));
    {
        InstanceLock lock(Name);
        QCOMPARE(QFileInfo(lock.path()).path(), folder);
        QVERIFY(lock.tryAcquire() && lock.held());
        struct stat st { };
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    }
    // A link planted at that name is never followed.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkdir(tmp.filePath("elsewhere")));
    QVERIFY(QFile::link(tmp.filePath("elsewhere"), folder));
    {
        InstanceLock lock(Name);
        QVERIFY(lock.tryAcquire());
        QVERIFY(!lock.held());
        QVERIFY(QDir(tmp.filePath("elsewhere")).isEmpty());
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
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
    // Runs, guarded by a lock of its own where it could make one, unguarded
    // where the other user's file cannot be taken away.
    QCOMPARE(mine.exitCode(), 0);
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
    InstanceLock lock(Name, folder);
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
#endif
    return 0;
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
#endif

} // namespace

int main(int argc, char *argv[])
{
#ifndef Q_OS_WIN
    if (argc == 3 && qstrcmp(argv[1], "--start-as-nobody") == 0)
        return startAsNobody(QString::fromLocal8Bit(argv[2]));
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
