#include "instance_lock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using velmora::platform::InstanceLock;

namespace {

const QString Name = QStringLiteral("VelmoraLockTest");

// A second process that takes the lock and keeps it until it is killed.
class LockHolder {
public:
    explicit LockHolder(const QString &folder)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            InstanceLock lock(Name, folder);
            const char ok = lock.tryAcquire() ? '1' : '0';
            [[maybe_unused]] auto written = ::write(ready[1], &ok, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ok = '0';
        acquired_ = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~LockHolder() { kill(); }

    bool acquired() const { return acquired_; }

    void kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    bool acquired_ = false;
};

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void firstCopyRunsSecondIsRefused();
    void lockOfAKilledCopyIsIgnored();
    void leftoverLockNamingThisProcessIsIgnored();
    void secondLockInTheSameProcessIsRefused();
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

void TestInstanceLock::secondLockInTheSameProcessIsRefused()
{
    QTemporaryDir dir;
    InstanceLock first(Name, dir.path());
    QVERIFY(first.tryAcquire());
    InstanceLock second(Name, dir.path());
    QVERIFY(!second.tryAcquire());
    QVERIFY(first.tryAcquire());
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
