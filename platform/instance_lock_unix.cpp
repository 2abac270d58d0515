// The single-copy lock on Linux and other Unix systems.
#include "instance_lock_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A folder of this user alone in the temporary folder, for a session that
// has no runtime folder: the temporary folder itself is shared by every
// user, and a lock there would let one user's copy refuse another's.
QString privateTempFolder(const QString &name)
{
    const QString folder
        = QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::geteuid());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st { };
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return folder;
}

// Starters lock the folder itself while they look at and replace the lock
// file, so that no start can ever remove a file that another start has just
// made and locked. The wait is short and bounded; past it the start goes on.
class FolderGuard {
public:
    explicit FolderGuard(const QByteArray &folder)
    {
        fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        for (int tries = 0; tries < 200; ++tries) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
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

// True when a live process holds the regular file at `path`, looked at
// read-only (for a folder where nothing can be written).
bool heldByAnother(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    const bool busy = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0
        && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

void writeOwner(int fd)
{
    // For a person who looks: which process holds the lock. Nothing reads
    // it back; the system lock alone decides.
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0)
        return;
    const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    static_cast<void>(written);
}

// A signal that ends the process (logout sends SIGTERM or SIGHUP, a
// terminal SIGINT) runs none of the program's code, so the lock's file is
// removed here before the signal takes its usual course. Only what a signal
// handler may do: the path is kept ready, and the file removed only while it
// is still the one this process locked, and only by this process: a child
// between fork and exec (a web page being handed to the browser) inherits
// the handler but not the lock.
char signalPath[PATH_MAX];
pid_t signalOwner = 0;
dev_t signalDevice = 0;
ino_t signalInode = 0;
volatile sig_atomic_t signalArmed = 0;

void removeOnSignal(int signal)
{
    if (signalArmed && ::getpid() == signalOwner) {
        struct stat there { };
        if (::lstat(signalPath, &there) == 0 && there.st_dev == signalDevice && there.st_ino == signalInode)
            ::unlink(signalPath);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void armSignals(const QByteArray &path, const struct stat &file)
{
    if (signalArmed || path.size() >= qsizetype(sizeof signalPath))
        return;
    std::memcpy(signalPath, path.constData(), size_t(path.size()) + 1);
    signalDevice = file.st_dev;
    signalInode = file.st_ino;
    signalOwner = ::getpid();
    signalArmed = 1;
    for (const int signal : { SIGTERM, SIGHUP, SIGINT }) {
        // A handler someone else set stays.
        struct sigaction current { };
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction ours { };
        ours.sa_handler = removeOnSignal;
        ::sigemptyset(&ours.sa_mask);
        ::sigaction(signal, &ours, nullptr);
    }
}

void disarmSignals(const QByteArray &path)
{
    if (signalArmed && path == signalPath)
        signalArmed = 0;
}

} // namespace

QString InstanceLock::Impl::defaultFolder(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return privateTempFolder(name);
}

InstanceLock::Impl::Outcome InstanceLock::Impl::acquire()
{
    const QString folder = QFileInfo(path).path();
    const QByteArray native = QFile::encodeName(path);
    FolderGuard guard(QFile::encodeName(folder));
    // Each round either ends or takes one stale entry away; a few rounds
    // cover someone planting entries as fast as they are removed.
    for (int round = 0; round < 8; ++round) {
        // O_NONBLOCK: a pipe planted here must not hold the start in open().
        const int opened
            = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (opened < 0) {
            struct stat there { };
            if (::lstat(native.constData(), &there) != 0)
                return Outcome::Unguarded; // nothing there, and nothing can be made
            if (S_ISREG(there.st_mode) && heldByAnother(native))
                return Outcome::Refused;
            if (!removeStale(native, there))
                return Outcome::Unguarded;
            continue;
        }
        struct stat mine { };
        const bool usable = ::fstat(opened, &mine) == 0 && S_ISREG(mine.st_mode) && mine.st_uid == ::geteuid()
            && mine.st_nlink == 1;
        if (!usable) {
            // A pipe, a device, another user's file or a second name of
            // some other file: never locked, written or truncated.
            ::close(opened);
            struct stat there { };
            if (::lstat(native.constData(), &there) == 0 && !removeStale(native, there))
                return Outcome::Unguarded;
            continue;
        }
        if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(opened);
            return error == EWOULDBLOCK ? Outcome::Refused : Outcome::Unguarded;
        }
        // A copy that was ending may have removed the file between our
        // open and our lock: the lock must be on the file that has the name.
        struct stat there { };
        if (::lstat(native.constData(), &there) != 0 || !sameFile(there, mine)) {
            ::close(opened);
            continue;
        }
        writeOwner(opened);
        fd = opened;
        armSignals(native, mine);
        return Outcome::Held;
    }
    return Outcome::Unguarded;
}

void InstanceLock::Impl::unlock()
{
    if (fd < 0)
        return;
    // Removed while still locked, so that a start waiting on this very
    // file sees that it lost its name and makes a new one.
    const QByteArray native = QFile::encodeName(path);
    struct stat mine { };
    struct stat there { };
    if (::fstat(fd, &mine) == 0 && ::lstat(native.constData(), &there) == 0 && sameFile(mine, there))
        ::unlink(native.constData());
    disarmSignals(native);
    ::close(fd);
    fd = -1;
}

} // namespace velmora::platform
