// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy lock on Linux and other Unix systems.
#include "instance_lock_p.h"

#include "posix_lock_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace velmora::platform {

namespace {

// The guard of a start that names no folder is a name in the system's
// abstract socket namespace, one per user ("<program>-<uid>"), that the
// running copy binds and listens on. It does not depend on the environment
// (XDG_RUNTIME_DIR, TMPDIR, HOME), so starts from a desktop, su, sudo, ssh
// or cron all meet it; it is not a file, so nothing is left behind and
// nothing can be planted in its place; and the system lets go of it the
// moment the process ends, however it ends.
//
// Any user may bind any such name, though. A start that finds the name
// taken connects to it and asks the system who listens (SO_PEERCRED): this
// user's process is a running copy; another user's process, or a name that
// nobody listens on, is not, and every start of this user then takes a lock
// file in one fixed place of this user's own instead, in the home folder
// the user database names (not $HOME, which differs between environments).
// A start that gets the name also looks at that file, so that a copy that
// started while the name was taken still counts once it is free again.
//
// Abstract names belong to a network namespace: a copy started inside a
// sandbox with a network of its own does not see the copies outside it.

// A folder in which nobody but this user can make, remove or rename an
// entry: the lock there is this user's alone.
bool privateFolder(const struct stat &st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A folder of the program's own, made for this user if need be; empty when
// the name is taken by something else (another user's folder, a link).
QByteArray madeFolder(const QByteArray &folder)
{
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st { };
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    if ((st.st_mode & 077) != 0 && ::chmod(folder.constData(), 0700) != 0)
        return {};
    return folder;
}

using Place = InstanceLock::Impl::Place;

// The one place of this user's own where the lock file goes when the name
// is taken by someone else: <home>/.cache/<program>, the home folder as the
// user database has it.
QList<Place> fixedPlace(const QByteArray &name)
{
    const passwd *user = ::getpwuid(::geteuid());
    if (!user || !user->pw_dir || user->pw_dir[0] != '/')
        return {};
    QByteArray home(user->pw_dir);
    while (home.size() > 1 && home.endsWith('/'))
        home.chop(1);
    return { Place { (home == "/" ? QByteArray() : home) + "/.cache/" + name, Place::MadeWithParent } };
}

// "<program>-<uid>", as the abstract socket's name; a program name too long
// for a socket's name is shortened to a digest of itself.
QByteArray socketNameFor(const QByteArray &name)
{
    const QByteArray uid = '-' + QByteArray::number(::geteuid());
    constexpr qsizetype room = sizeof(sockaddr_un::sun_path) - 1;
    if (name.size() + uid.size() <= room)
        return name + uid;
    return QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(32) + uid;
}

sockaddr_un abstractAddress(const QByteArray &name, socklen_t &size)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    return address;
}

enum class NameState {
    Ours, // this process is bound to it; `fd` is the listening socket
    Running, // a process of this user listens on it: a running copy
    Foreign, // another user's, or bound by something that is no copy
    Unknown, // it could not be told (no file descriptor left, say)
    Unavailable, // no abstract names on this system
};

// How long a start waits for a copy that has bound the name to listen on it
// (between its two calls), before it takes the name for no copy's.
constexpr int ListenWaitMs = 200;

NameState claimName(const QByteArray &name, int &fd)
{
    socklen_t size = 0;
    const sockaddr_un address = abstractAddress(name, size);
    for (int waited = 0;; waited += 5) {
        const int own = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (own < 0)
            return errno == EAFNOSUPPORT ? NameState::Unavailable : NameState::Unknown;
        if (::bind(own, reinterpret_cast<const sockaddr *>(&address), size) == 0) {
            if (::listen(own, SOMAXCONN) != 0) {
                ::close(own);
                return NameState::Unknown;
            }
            fd = own;
            return NameState::Ours;
        }
        const int bindError = errno;
        if (bindError != EADDRINUSE) {
            ::close(own);
            // Systems without abstract names take it for an empty path.
            return bindError == ENOENT || bindError == EINVAL ? NameState::Unavailable : NameState::Unknown;
        }
        // Taken: who listens on it?
        if (::connect(own, reinterpret_cast<const sockaddr *>(&address), size) == 0) {
            ucred peer {};
            socklen_t peerSize = sizeof peer;
            const bool told = ::getsockopt(own, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) == 0;
            ::close(own);
            if (!told)
                return NameState::Unknown;
            return peer.uid == ::geteuid() ? NameState::Running : NameState::Foreign;
        }
        const int connectError = errno;
        ::close(own);
        if (connectError == EMFILE || connectError == ENFILE || connectError == ENOMEM
            || connectError == ENOBUFS)
            return NameState::Unknown;
        // Refused: bound, nobody listening yet (a copy between bind and
        // listen) or ever (not a copy). Gone: let go of between the two
        // calls; try again. A full queue: nobody answers.
        if (connectError != ECONNREFUSED && connectError != ENOENT && connectError != EINTR)
            return NameState::Foreign;
        if (waited >= ListenWaitMs)
            return NameState::Foreign;
        ::usleep(5000);
    }
}

// Whether a live process holds the lock file at `path`, found without
// making or changing anything there.
bool lockFileHeld(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    bool held = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// The running copy answers each later start's connection (which learns who
// listens as it connects) and closes it at once, so that the queue of
// waiting connections never fills.
void answerLaterStarts(InstanceLock::Impl &impl)
{
    if (!QCoreApplication::instance())
        return;
    auto *notifier = new QSocketNotifier(qintptr(impl.socketFd), QSocketNotifier::Read);
    const int listening = impl.socketFd;
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [listening] {
        for (int answered; (answered = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            ::close(answered);
    });
    impl.acceptor = notifier;
}

// A signal that ends the process (logout sends SIGTERM or SIGHUP, a
// terminal SIGINT, a user SIGUSR1, a limit SIGXCPU) runs none of the
// program's code, so the lock's file is removed here before the signal
// takes its usual course. Only what a signal handler may do: the path is
// kept ready, and the file removed only while it is still the one this
// process locked, and only by this process: a child between fork and exec
// (a web page being handed to the browser) inherits the handler but not the
// lock.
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
    // The signal is held back while this runs and comes again, with its
    // usual effect, when the handler returns; a fault comes again by itself.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Every signal whose default action ends the process, but SIGKILL and
// SIGSTOP, which cannot be caught, and SIGPIPE, which the program ignores
// (a browser or clipboard owner that goes away must not end it).
QList<int> endingSignals()
{
    QList<int> ending { SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
        SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGSYS };
#ifdef SIGSTKFLT
    ending << SIGSTKFLT;
#endif
#ifdef SIGPWR
    ending << SIGPWR;
#endif
#ifdef SIGEMT
    ending << SIGEMT;
#endif
#ifdef SIGLOST
    ending << SIGLOST;
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        ending << signal;
    return ending;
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
    for (const int signal : endingSignals()) {
        // A handler someone else set stays, and so does a signal ignored.
        struct sigaction current { };
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction ours { };
        ours.sa_handler = removeOnSignal;
        // A second signal waits until the first has removed the file.
        ::sigfillset(&ours.sa_mask);
        ::sigaction(signal, &ours, nullptr);
    }
}

void disarmSignals(const QByteArray &path)
{
    if (signalArmed && path == signalPath)
        signalArmed = 0;
}

} // namespace

InstanceLock::Impl::Impl(const QString &name, const QString &folder)
    : fileName(QFile::encodeName(name) + ".lock")
    , socketName(folder.isEmpty() ? socketNameFor(QFile::encodeName(name)) : QByteArray())
    , places(folder.isEmpty() ? fixedPlace(QFile::encodeName(name))
                              : QList<Place> { Place { QFile::encodeName(folder), Place::Given } })
{
}

QString InstanceLock::Impl::path() const
{
    if (!heldPath.isEmpty())
        return QFile::decodeName(heldPath);
    if (!socketName.isEmpty())
        return u'@' + QFile::decodeName(socketName);
    return places.isEmpty() ? QString() : QFile::decodeName(places.first().folder + '/' + fileName);
}

InstanceLock::Impl::Outcome InstanceLock::Impl::acquire()
{
    if (!socketName.isEmpty()) {
        switch (claimName(socketName, socketFd)) {
        case NameState::Ours:
            // A copy that started while someone else had the name keeps its
            // lock in the fixed place.
            for (const Place &place : std::as_const(places)) {
                if (lockFileHeld(place.folder + '/' + fileName)) {
                    ::close(socketFd);
                    socketFd = -1;
                    return Outcome::Refused;
                }
            }
            answerLaterStarts(*this);
            return Outcome::Held;
        case NameState::Running:
        case NameState::Unknown:
            // A live copy may hold it: two copies are what the lock is for.
            return Outcome::Refused;
        case NameState::Foreign:
        case NameState::Unavailable:
            break;
        }
    }
    for (const Place &place : std::as_const(places)) {
        QByteArray folder = place.folder;
        if (place.kind == Place::Given) {
            struct stat st { };
            if (::stat(folder.constData(), &st) != 0 || !privateFolder(st))
                continue;
        } else {
            if (place.kind == Place::MadeWithParent)
                ::mkdir(folder.left(folder.lastIndexOf('/')).constData(), 0700);
            folder = madeFolder(folder);
            if (folder.isEmpty())
                continue;
        }
        const QByteArray candidate = folder + '/' + fileName;
        struct stat mine { };
        switch (TryLockFile(candidate, fd, mine, 2000)) {
        case LockTry::Locked:
            heldPath = candidate;
            armSignals(heldPath, mine);
            return Outcome::Held;
        case LockTry::Busy:
            return Outcome::Refused;
        case LockTry::Unknown:
            // A live copy may hold it: two copies are what the lock is for.
            return Outcome::Refused;
        case LockTry::Unsupported:
        case LockTry::Failed:
            break;
        }
    }
    return Outcome::Unguarded;
}

void InstanceLock::Impl::unlock()
{
    if (socketFd >= 0) {
        auto *notifier = static_cast<QSocketNotifier *>(acceptor);
        if (!notifier || notifier->thread() == QThread::currentThread()) {
            delete notifier;
            acceptor = nullptr;
            ::close(socketFd);
        }
        // Else another thread ends the process (a lost display): the
        // notifier is not its to touch, and the system lets go of the name
        // as the process ends, a moment later.
        socketFd = -1;
    }
    if (fd < 0)
        return;
    UnlockFile(heldPath, fd);
    disarmSignals(heldPath);
    heldPath.clear();
}

} // namespace velmora::platform
