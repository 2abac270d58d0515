#include "posix_lock_file.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

// Starters lock the folder itself while they look at and replace the lock
// file, so that no start can ever remove a file that another start has just
// made and locked. The wait is short and bounded; past it the start goes on.
class FolderGuard {
public:
    FolderGuard(const QByteArray &path, int waitMs)
    {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".")
            : slash == 0                    ? QByteArray("/")
                                            : path.left(slash);
        fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        for (int waited = 0;; waited += 10) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return;
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= waitMs)
                break;
            ::usleep(10000);
        }
        ::close(fd_);
        fd_ = -1;
    }
    ~FolderGuard()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderGuard(const FolderGuard &) = delete;
    FolderGuard &operator=(const FolderGuard &) = delete;

private:
    int fd_ = -1;
};

// Takes a stale entry away without following it: a link goes, not what it
// names; a folder with something in it is moved aside whole, not emptied.
bool removeStale(const QByteArray &path, const struct stat &st)
{
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.constData()) == 0 || errno == ENOENT;
    if (::rmdir(path.constData()) == 0 || errno == ENOENT)
        return true;
    const QByteArray aside = path + ".stale-" + QByteArray::number(qint64(::getpid())) + '-'
        + QByteArray::number(quint64(st.st_ino));
    return ::rename(path.constData(), aside.constData()) == 0;
}

// True when a live process of this user holds the regular file at `path`,
// looked at read-only (for a folder where nothing can be written). Another
// user's lock, in a folder that two users share, holds nobody up.
bool heldByAnother(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    const bool busy = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

// The program's name as QLockFile reads it back from /proc/<pid>/exe to
// tell whether the process a lock names is still the one that took it.
QByteArray processName()
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (size <= 0)
        return {};
    QByteArray path(target, size);
    if (path.endsWith(" (deleted)"))
        path.chop(int(sizeof " (deleted)") - 1);
    return path.mid(path.lastIndexOf('/') + 1);
}

void writeOwner(int fd)
{
    // Which process holds the lock, as QLockFile writes it: this program
    // never reads it back, the system lock alone decides; an older version
    // of the program reads it and sees a live owner.
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + processName()
        + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
    if (::ftruncate(fd, 0) != 0)
        return;
    const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    static_cast<void>(written);
}

} // namespace

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

LockTry TryLockFile(const QByteArray &path, int &fd, struct stat &file, int folderWaitMs)
{
    FolderGuard guard(path, folderWaitMs);
    // Each round either ends or takes one stale entry away; a few rounds
    // cover someone planting entries as fast as they are removed.
    for (int round = 0; round < 8; ++round) {
        // O_NONBLOCK: a pipe planted here must not hold the start in open().
        const int opened
            = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (opened < 0) {
            struct stat there { };
            if (::lstat(path.constData(), &there) != 0)
                return LockTry::Failed; // nothing there, and nothing can be made
            if (S_ISREG(there.st_mode) && heldByAnother(path))
                return LockTry::Busy;
            if (!removeStale(path, there))
                return LockTry::Failed;
            continue;
        }
        struct stat mine { };
        const bool usable = ::fstat(opened, &mine) == 0 && S_ISREG(mine.st_mode) && mine.st_uid == ::geteuid()
            && mine.st_nlink == 1;
        if (!usable) {
            // A pipe, a device, another user's file or a second name of
            // some other file: never locked, read, written or truncated.
            ::close(opened);
            struct stat there { };
            if (::lstat(path.constData(), &there) == 0 && !removeStale(path, there))
                return LockTry::Failed;
            continue;
        }
        if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(opened);
            return error == EWOULDBLOCK ? LockTry::Busy : LockTry::Failed;
        }
        // A process that was ending may have removed the file between our
        // open and our lock: the lock must be on the file that has the name.
        struct stat there { };
        if (::lstat(path.constData(), &there) != 0 || !SameFile(there, mine)) {
            ::close(opened);
            continue;
        }
        writeOwner(opened);
        fd = opened;
        file = mine;
        return LockTry::Locked;
    }
    return LockTry::Failed;
}

void UnlockFile(const QByteArray &path, int &fd)
{
    if (fd < 0)
        return;
    struct stat mine { };
    struct stat there { };
    if (::fstat(fd, &mine) == 0 && ::lstat(path.constData(), &there) == 0 && SameFile(mine, there))
        ::unlink(path.constData());
    ::close(fd);
    fd = -1;
}

} // namespace velmora::platform
