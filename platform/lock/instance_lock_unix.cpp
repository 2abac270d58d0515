// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy lock on Linux and other Unix systems.
#include "instance_lock_p.h"

#include "posix_lock_file.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velmora::platform {

namespace {

// An absolute path from the environment, as its bytes, without a trailing
// slash; empty when unset or relative.
QByteArray absoluteFromEnvironment(const char *variable)
{
    QByteArray value = qgetenv(variable);
    if (!value.startsWith('/'))
        return {};
    while (value.size() > 1 && value.endsWith('/'))
        value.chop(1);
    return value;
}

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

// The places to try, in this order, the same for every copy of this user's
// session: the user's runtime folder; else, or where no lock can be held
// there, a folder of this user alone in the temporary folder (where older
// versions put it); else one in the user's cache folder, which another user
// cannot have taken first as they can the name in the shared temporary
// folder.
using Place = InstanceLock::Impl::Place;

QList<Place> defaultPlaces(const QByteArray &name)
{
    QList<Place> places;
    if (const QByteArray runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        places << Place { runtime, Place::Given };
    QByteArray temp = absoluteFromEnvironment("TMPDIR");
    if (temp.isEmpty())
        temp = "/tmp";
    places << Place {
        (temp == "/" ? QByteArray() : temp) + '/' + name + '-' + QByteArray::number(::geteuid()), Place::Made
    };
    QByteArray cache = absoluteFromEnvironment("XDG_CACHE_HOME");
    if (cache.isEmpty()) {
        if (const QByteArray home = absoluteFromEnvironment("HOME"); !home.isEmpty())
            cache = (home == "/" ? QByteArray() : home) + "/.cache";
    }
    if (!cache.isEmpty())
        places << Place { cache + '/' + name, Place::MadeWithParent };
    return places;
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
    , places(folder.isEmpty() ? defaultPlaces(QFile::encodeName(name))
                              : QList<Place> { Place { QFile::encodeName(folder), Place::Given } })
{
}

QString InstanceLock::Impl::path() const
{
    if (!heldPath.isEmpty())
        return QFile::decodeName(heldPath);
    return places.isEmpty() ? QString() : QFile::decodeName(places.first().folder + '/' + fileName);
}

InstanceLock::Impl::Outcome InstanceLock::Impl::acquire()
{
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
    if (fd < 0)
        return;
    UnlockFile(heldPath, fd);
    disarmSignals(heldPath);
    heldPath.clear();
}

} // namespace velmora::platform
