// The single-copy lock on Linux and other Unix systems.
#include "instance_lock_p.h"

#include "posix_lock_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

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
    const QByteArray native = QFile::encodeName(path);
    struct stat mine { };
    switch (TryLockFile(native, fd, mine, 2000)) {
    case LockTry::Busy:
        return Outcome::Refused;
    case LockTry::Failed:
        return Outcome::Unguarded;
    case LockTry::Locked:
        break;
    }
    armSignals(native, mine);
    return Outcome::Held;
}

void InstanceLock::Impl::unlock()
{
    if (fd < 0)
        return;
    const QByteArray native = QFile::encodeName(path);
    UnlockFile(native, fd);
    disarmSignals(native);
}

} // namespace velmora::platform
