// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "posix_lock_file.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace velmora::platform {

namespace {

std::function<int(int, int)> &flockForTest()
{
    static std::function<int(int, int)> call;
    return call;
}

int lockCall(int fd, int operation)
{
    if (flockForTest())
        return flockForTest()(fd, operation);
    return ::flock(fd, operation);
}

// What a file system answers when it keeps no locks at all (some network
// and FUSE file systems), as opposed to a lock that someone holds.
bool locksUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS || error == EINVAL;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Starters lock the folder itself while they look at and replace the lock
// file, so that two starts do not set aside each other's fresh entries. The
// wait is short and bounded; past it the start goes on, as it does where no
// folder lock can be had: a plain file is only ever removed under its own
// lock (clearEntry), so the folder lock only spares work.
class FolderGuard {
public:
    FolderGuard(const QByteArray &path, int waitMs)
    {
        fd_ = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        for (int waited = 0;; waited += 10) {
            if (lockCall(fd_, LOCK_EX | LOCK_NB) == 0)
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

enum class Clearing {
    Cleared, // gone, or changed under us: look again
    Held, // a live process holds it
    Unknown,
    Unsupported,
    Failed, // it stays: another user's, or it cannot be moved
};

// A plain file of this user goes only while this process holds its system
// lock, the way UnlockFile gives one up: a process that locks it a moment
// later sees that it lost its name. Opened read-only, so that it also works
// for a file this user may not write.
Clearing clearFile(const QByteArray &path, const struct stat &seen)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Clearing::Cleared : Clearing::Unknown;
    Clearing result = Clearing::Cleared;
    struct stat opened { };
    if (::fstat(fd, &opened) != 0) {
        result = Clearing::Unknown;
    } else if (SameFile(opened, seen)) {
        if (lockCall(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            result = error == EWOULDBLOCK ? Clearing::Held
                : locksUnsupported(error) ? Clearing::Unsupported
                                          : Clearing::Unknown;
        } else {
            struct stat there { };
            if (::lstat(path.constData(), &there) == 0 && SameFile(there, opened)
                && ::unlink(path.constData()) != 0 && errno != ENOENT)
                result = Clearing::Failed;
        }
    }
    ::close(fd);
    return result;
}

// Takes a stale entry away without following it: a link goes, not what it
// names; a folder with something in it is moved aside whole, not emptied,
// and dated now, so that its age counts from here.
Clearing clearEntry(const QByteArray &path, const struct stat &st)
{
    if (st.st_uid != ::geteuid())
        return Clearing::Failed;
    if (S_ISREG(st.st_mode))
        return clearFile(path, st);
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.constData()) == 0 || errno == ENOENT ? Clearing::Cleared : Clearing::Failed;
    if (::rmdir(path.constData()) == 0 || errno == ENOENT)
        return Clearing::Cleared;
    const QByteArray aside = path + ".stale-" + QByteArray::number(qint64(::getpid())) + '-'
        + QByteArray::number(quint64(st.st_ino));
    if (::rename(path.constData(), aside.constData()) != 0)
        return Clearing::Failed;
    ::utimensat(AT_FDCWD, aside.constData(), nullptr, AT_SYMLINK_NOFOLLOW);
    return Clearing::Cleared;
}

LockTry lockTryOf(Clearing clearing)
{
    switch (clearing) {
    case Clearing::Held:
        return LockTry::Busy;
    case Clearing::Unknown:
        return LockTry::Unknown;
    case Clearing::Unsupported:
        return LockTry::Unsupported;
    case Clearing::Cleared:
    case Clearing::Failed:
        break;
    }
    return LockTry::Failed;
}

// Removes the folder `name` in `parent` with what is in it, never following
// a link and leaving another user's entries (and so the folders that hold
// them) where they are. Deep trees are cut off: they stay.
void removeTree(int parent, const char *name, int depth)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray child(entry->d_name);
        if (child == "." || child == "..")
            continue;
        struct stat st { };
        if (::fstatat(fd, child.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid())
            continue;
        if (!S_ISDIR(st.st_mode))
            ::unlinkat(fd, child.constData(), 0);
        else if (depth < 16)
            removeTree(fd, child.constData(), depth + 1);
    }
    ::closedir(dir);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Entries that an earlier start set aside beside this lock, of this user
// and older than SetAsideKeptSeconds.
void removeOldSetAside(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray prefix = path.mid(slash + 1) + ".stale-";
    const int fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const time_t now = ::time(nullptr);
    QList<QByteArray> old;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        struct stat st { };
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid == ::geteuid()
            && now - st.st_mtime >= SetAsideKeptSeconds)
            old << name;
    }
    for (const QByteArray &name : std::as_const(old)) {
        struct stat st { };
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            removeTree(fd, name.constData(), 0);
        else
            ::unlinkat(fd, name.constData(), 0);
    }
    ::closedir(dir);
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
        // O_EXCL first, to know whether the file is this start's own.
        bool created = true;
        int opened
            = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (opened < 0 && errno == EEXIST) {
            created = false;
            opened = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (opened < 0) {
            const int error = errno;
            struct stat there { };
            if (::lstat(path.constData(), &there) != 0) {
                if (errno == ENOENT && !created && error == ENOENT)
                    continue; // gone between the two opens
                // Nothing there, and nothing can be made: nobody holds it.
                // A path too long to form names no lock at all.
                return errno == ENOENT || errno == EACCES || errno == ENOTDIR || errno == ENAMETOOLONG
                    ? LockTry::Failed
                    : LockTry::Unknown;
            }
            const Clearing clearing = clearEntry(path, there);
            if (clearing != Clearing::Cleared)
                return lockTryOf(clearing);
            continue;
        }
        struct stat mine { };
        if (::fstat(opened, &mine) != 0) {
            ::close(opened);
            return LockTry::Unknown;
        }
        if (!S_ISREG(mine.st_mode) || mine.st_uid != ::geteuid() || mine.st_nlink != 1) {
            // A pipe, a device, another user's file or a second name of
            // some other file: never locked for long, read, written or
            // truncated.
            ::close(opened);
            struct stat there { };
            if (::lstat(path.constData(), &there) != 0)
                continue;
            const Clearing clearing = clearEntry(path, there);
            if (clearing != Clearing::Cleared)
                return lockTryOf(clearing);
            continue;
        }
        if (lockCall(opened, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                ::close(opened);
                return LockTry::Busy;
            }
            // A file this start made for a lock that cannot be held here
            // must not stay behind.
            struct stat there { };
            if (created && ::lstat(path.constData(), &there) == 0 && SameFile(there, mine))
                ::unlink(path.constData());
            ::close(opened);
            return locksUnsupported(error) ? LockTry::Unsupported : LockTry::Unknown;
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
        removeOldSetAside(path);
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

void SetFlockForTest(std::function<int(int fd, int operation)> call)
{
    flockForTest() = std::move(call);
}

} // namespace velmora::platform
