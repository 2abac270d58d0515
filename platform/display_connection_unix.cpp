#include "display_connection_p.h"


#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtGlobal>

#include <csignal>
#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmora::platform {

namespace {

// The toolkit's X11 plugin of this version reads past a failed reply when
// the server goes away at the wrong moment of its connection, and crashes
// before any of the program's code has run. While it connects, a crash is
// taken for the display's loss when the display's socket no longer answers;
// any other crash keeps its usual course. The socket's address is worked out
// beforehand: a signal handler may only connect and write.
sockaddr_un displaySocket {};
socklen_t displaySocketSize = 0;
char lostDisplayLine[256];
struct sigaction previousSegv { };
struct sigaction previousBus { };

void prepareDisplaySocket()
{
    // ":N" or ":N.S": the local server's socket, abstract name first.
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.startsWith(':'))
        return;
    const QByteArray number = display.mid(1).split('.').value(0);
    bool ok = false;
    number.toUInt(&ok);
    if (!ok)
        return;
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    displaySocket.sun_family = AF_UNIX;
    std::memcpy(displaySocket.sun_path + 1, path.constData(), size_t(path.size()));
    displaySocketSize = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    // Before the application exists its file path is not known to Qt; the
    // system knows which program runs.
    QString name = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("VelmoraFreeBiblicalAstrology");
    const QByteArray line = name.toLocal8Bit() + ": cannot open a window: the X display \""
        + display + "\" went away\n";
    std::memcpy(
        lostDisplayLine, line.constData(), size_t(qMin<qsizetype>(line.size(), sizeof lostDisplayLine - 1)));
}

bool displayAnswers(bool abstractName)
{
    sockaddr_un address = displaySocket;
    socklen_t size = displaySocketSize;
    if (!abstractName) {
        std::memmove(address.sun_path, address.sun_path + 1, sizeof address.sun_path - 1);
        size -= 1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), size) == 0;
    ::close(fd);
    return answers;
}

void crashedWhileConnecting(int signal)
{
    if (displaySocketSize > 0 && !displayAnswers(true) && !displayAnswers(false)) {
        const ssize_t written = ::write(STDERR_FILENO, lostDisplayLine, std::strlen(lostDisplayLine));
        static_cast<void>(written);
        ::_exit(1);
    }
    ::sigaction(SIGSEGV, &previousSegv, nullptr);
    ::sigaction(SIGBUS, &previousBus, nullptr);
    ::raise(signal);
}

void brokenPipe(int)
{
}

} // namespace

void ArmConnectCrashGuard()
{
    // A write to a display that has gone away raises SIGPIPE, whose default
    // ends the process on the spot, lock and all. With a handler that does
    // nothing the write fails instead, and the toolkit ends the program as
    // for any lost display. (A handler, unlike ignoring the signal, does not
    // pass on to programs started from here, such as the web browser.)
    struct sigaction pipe{};
    if (::sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL) {
        pipe.sa_handler = brokenPipe;
        ::sigemptyset(&pipe.sa_mask);
        pipe.sa_flags = SA_RESTART;
        ::sigaction(SIGPIPE, &pipe, nullptr);
    }

    prepareDisplaySocket();
    if (displaySocketSize == 0)
        return;
    struct sigaction onCrash { };
    onCrash.sa_handler = crashedWhileConnecting;
    ::sigemptyset(&onCrash.sa_mask);
    onCrash.sa_flags = SA_RESETHAND;
    ::sigaction(SIGSEGV, &onCrash, &previousSegv);
    ::sigaction(SIGBUS, &onCrash, &previousBus);
}

void DisarmConnectCrashGuard()
{
    if (displaySocketSize == 0)
        return;
    ::sigaction(SIGSEGV, &previousSegv, nullptr);
    ::sigaction(SIGBUS, &previousBus, nullptr);
    displaySocketSize = 0;
}

} // namespace velmora::platform
