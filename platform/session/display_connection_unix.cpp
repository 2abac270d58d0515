// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_connection_p.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

// The toolkit's X11 plugin of this version reads past a failed reply when
// the server goes away at the wrong moment of its connection, and crashes
// before any of the program's code has run. While it connects, and only
// then, a crash is taken for the display's loss when the toolkit's own
// connection to the display named in DISPLAY has been hung up by the other
// end: the one thing a server that is going away cannot take back. A crash
// with that connection still open, or with no connection to that display at
// all (a display left over from a server that is gone, a crash before the
// toolkit got through), keeps its usual course.
//
// Everything the handler needs is worked out beforehand: it may only look
// at file descriptors and write.
struct DisplayAddress {
    sockaddr_un address {};
    socklen_t size = 0;
};
DisplayAddress displayAddresses[2]; // the abstract name, then the file
int displayAddressCount = 0;
int highestDescriptor = 0;
char lostDisplayLine[256];
struct sigaction previousSegv { };
struct sigaction previousBus { };
volatile sig_atomic_t guardArmed = 0;

DisplayAddress localSocket(const QByteArray &path, bool abstractName)
{
    DisplayAddress socket;
    socket.address.sun_family = AF_UNIX;
    const size_t offset = abstractName ? 1 : 0;
    std::memcpy(socket.address.sun_path + offset, path.constData(), size_t(path.size()));
    socket.size
        = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(path.size()) + (abstractName ? 0 : 1));
    return socket;
}

// The local server's socket for DISPLAY ":N", ":N.S", "unix:N" or
// "unix:N.S"; nothing for a display reached over the network.
bool prepareDisplayAddresses()
{
    displayAddressCount = 0;
    const QByteArray display = qgetenv("DISPLAY");
    QByteArray rest;
    if (display.startsWith(':'))
        rest = display.mid(1);
    else if (display.startsWith("unix:"))
        rest = display.mid(5);
    else
        return false;
    const QByteArray number = rest.split('.').value(0);
    bool ok = false;
    number.toUInt(&ok);
    if (!ok)
        return false;
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    displayAddresses[displayAddressCount++] = localSocket(path, true);
    displayAddresses[displayAddressCount++] = localSocket(path, false);

    // Before the application exists its file path is not known to Qt; the
    // system knows which program runs.
    QString name = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("VelmoraFreeBiblicalAstrology");
    const QByteArray line
        = name.toLocal8Bit() + ": cannot open a window: the X display \"" + display + "\" went away\n";
    std::memset(lostDisplayLine, 0, sizeof lostDisplayLine);
    std::memcpy(
        lostDisplayLine, line.constData(), size_t(qMin<qsizetype>(line.size(), sizeof lostDisplayLine - 1)));

    // The descriptors worth looking at: the toolkit opens its connection
    // among the first few, but a start may inherit many.
    struct rlimit limit { };
    highestDescriptor = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        ? int(qMin<rlim_t>(limit.rlim_cur, 65536))
        : 1024;
    return true;
}

bool isDisplayAddress(const sockaddr_un &peer, socklen_t size)
{
    for (int i = 0; i < displayAddressCount; ++i) {
        const DisplayAddress &display = displayAddresses[i];
        // A file name may come back with or without its terminating zero.
        const socklen_t wanted = display.size;
        const bool sameSize = size == wanted || (display.address.sun_path[0] != '\0' && size + 1 == wanted);
        const socklen_t compared = qMin(size, wanted) - socklen_t(offsetof(sockaddr_un, sun_path));
        if (sameSize && std::memcmp(peer.sun_path, display.address.sun_path, compared) == 0)
            return true;
    }
    return false;
}

enum class DisplayState { NoConnection, Open, HungUp };

// How the process's connections to the display stand: hung up when one of
// them has been closed by the server and none is still open. Only calls a
// signal handler may make.
DisplayState displayState()
{
    bool open = false;
    bool hungUp = false;
    for (int fd = 0; fd < highestDescriptor; ++fd) {
        struct stat st { };
        if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        sockaddr_un peer {};
        socklen_t size = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) != 0 || peer.sun_family != AF_UNIX
            || !isDisplayAddress(peer, size))
            continue;
        pollfd watched { fd, POLLRDHUP, 0 };
        if (::poll(&watched, 1, 0) < 0)
            continue;
        if ((watched.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0)
            hungUp = true;
        else
            open = true;
    }
    if (open)
        return DisplayState::Open;
    return hungUp ? DisplayState::HungUp : DisplayState::NoConnection;
}

void crashedWhileConnecting(int signal)
{
    const int savedErrno = errno;
    if (guardArmed && displayState() == DisplayState::HungUp) {
        const ssize_t written = ::write(STDERR_FILENO, lostDisplayLine, std::strlen(lostDisplayLine));
        static_cast<void>(written);
        ::_exit(1);
    }
    ::sigaction(SIGSEGV, &previousSegv, nullptr);
    ::sigaction(SIGBUS, &previousBus, nullptr);
    errno = savedErrno;
    ::raise(signal);
}

void brokenPipe(int) { }

// The folder the toolkit makes when no runtime folder is set, as it names
// it; empty when there is one, or when that folder was already there.
QByteArray madeRuntimeFolder;

} // namespace

void LendRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The system's runtime folder of this user, where a login made one (a
    // start from su, cron or ssh often lacks the variable, not the folder).
    const QByteArray system = "/run/user/" + QByteArray::number(::geteuid());
    struct stat st { };
    if (::lstat(system.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 0777) == 0700) {
        qputenv("XDG_RUNTIME_DIR", system);
        return;
    }
    // Else the toolkit makes <temporary folder>/runtime-<user>.
    QByteArray temp = qgetenv("TMPDIR");
    if (!temp.startsWith('/'))
        temp = "/tmp";
    while (temp.size() > 1 && temp.endsWith('/'))
        temp.chop(1);
    const passwd *user = ::getpwuid(::geteuid());
    if (!user || !user->pw_name)
        return;
    const QByteArray folder = (temp == "/" ? QByteArray() : temp) + "/runtime-" + user->pw_name;
    if (::lstat(folder.constData(), &st) != 0 && errno == ENOENT)
        madeRuntimeFolder = folder;
}

void TakeBackRuntimeFolder()
{
    if (madeRuntimeFolder.isEmpty())
        return;
    // Only an empty folder of this user goes: if something of another
    // program is already in it, it stays.
    struct stat st { };
    if (::lstat(madeRuntimeFolder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        ::rmdir(madeRuntimeFolder.constData());
    madeRuntimeFolder.clear();
}

void KeepBrokenPipeFromEndingProcess()
{
    // A write to a display that has gone away raises SIGPIPE, whose default
    // ends the process on the spot, lock and all; the display can go at any
    // moment of the run. With a handler that does nothing the write fails
    // instead, and the toolkit ends the program as for any lost display. (A
    // handler, unlike ignoring the signal, does not pass on to programs
    // started from here, such as the web browser.) A handler someone else
    // set stays.
    struct sigaction pipe { };
    if (::sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL) {
        pipe.sa_handler = brokenPipe;
        ::sigemptyset(&pipe.sa_mask);
        pipe.sa_flags = SA_RESTART;
        ::sigaction(SIGPIPE, &pipe, nullptr);
    }
}

void ArmConnectCrashGuard()
{
    if (guardArmed || !prepareDisplayAddresses())
        return;
    struct sigaction onCrash { };
    onCrash.sa_handler = crashedWhileConnecting;
    ::sigemptyset(&onCrash.sa_mask);
    onCrash.sa_flags = SA_RESETHAND;
    ::sigaction(SIGSEGV, &onCrash, &previousSegv);
    ::sigaction(SIGBUS, &onCrash, &previousBus);
    guardArmed = 1;
}

void DisarmConnectCrashGuard()
{
    if (!guardArmed)
        return;
    guardArmed = 0;
    ::sigaction(SIGSEGV, &previousSegv, nullptr);
    ::sigaction(SIGBUS, &previousBus, nullptr);
}

} // namespace velmora::platform
