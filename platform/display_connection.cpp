/*
 * While the toolkit connects to the display, WatchDisplayConnection installs watch as the message
 * handler, and watch holds each message back instead of printing it. DisplayConnected ends that
 * phase, removes the crash guard, and passes the held messages on in arrival order. If a fatal
 * message arrives first, failToStart uses the held messages and the fatal text to decide whether
 * the display was unreachable. If it was, one line names the display; otherwise everything held is
 * replayed, followed by the fatal text. Either way the instance locks are released and the process
 * ends with status 1.
 */
#include "display_connection.h"

#include "app_identity.h"
#include "display_connection_p.h"
#include "instance_lock.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace velmora::platform {

namespace {

// The category is copied into its own byte array so that replay can point a fresh context at it
// later.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Null when no handler was installed before watch, in which case passOn prints to stderr itself.
QtMessageHandler previousHandler = nullptr;
// True only between WatchDisplayConnection and DisplayConnected.
bool connecting = false;
std::vector<HeldMessage> &heldMessages()
{
    // A function-local static, so the vector is built on first use.
    static std::vector<HeldMessage> messages;
    return messages;
}

void passOn(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (previousHandler) {
        previousHandler(type, context, text);
        return;
    }
    // The toolkit's own default, which a handler cannot call.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    std::fflush(stderr);
}

void replay(const HeldMessage &message)
{
    // Only the category is filled in; file, line and function stay empty in the replayed context.
    QMessageLogContext context;
    context.category = message.category.constData();
    passOn(message.type, context, message.text);
}

// Case-insensitive substring search over every message held so far.
bool saidOnConnecting(const char *words)
{
    for (const HeldMessage &message : heldMessages()) {
        if (message.text.contains(QLatin1String(words), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The display the toolkit tried to reach, in words for the user.
QString displayTried()
{
    // The loop keeps overwriting, so the last message that names a plugin wins; with none, a
    // QT_QPA_PLATFORM of "xcb:foo" gives "xcb".
    static const QRegularExpression pluginNamed(QStringLiteral("platform plugin \"([^\"]+)\""));
    QString plugin;
    for (const HeldMessage &message : heldMessages()) {
        const QRegularExpressionMatch match = pluginNamed.match(message.text);
        if (match.hasMatch())
            plugin = match.captured(1);
    }
    if (plugin.isEmpty())
        plugin = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    if (plugin == QLatin1String("xcb")) {
        const QString display = qEnvironmentVariable("DISPLAY");
        return display.isEmpty() ? QStringLiteral("no X display is set (DISPLAY is empty)")
                                 : QStringLiteral("the X display \"%1\" cannot be reached").arg(display);
    }
    if (plugin.startsWith(QLatin1String("wayland"))) {
        QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (display.isEmpty())
            display = QStringLiteral("wayland-0");
        return QStringLiteral("the Wayland display \"%1\" cannot be reached").arg(display);
    }
    return plugin.isEmpty() ? QStringLiteral("no display could be reached")
                            : QStringLiteral("the \"%1\" display cannot be opened").arg(plugin);
}

// Text mentioning "Could not find the Qt platform plugin" rules out the display, whatever else was
// said.
[[noreturn]] void failToStart(const QMessageLogContext &context, const QString &fatal)
{
    // A plugin that is missing altogether is the installation's fault, not
    // the display's: the toolkit's own words say which.
    const bool noDisplay = !saidOnConnecting("Could not find the Qt platform plugin")
        && (fatal.contains(QLatin1String("no Qt platform plugin could be initialized"))
            || saidOnConnecting("could not connect to display")
            || saidOnConnecting("Failed to create wl_display") || saidOnConnecting("connection broke"));
    if (noDisplay) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", qPrintable(ExecutableBaseName()),
            qPrintable(displayTried()));
    } else {
        // Something else went wrong on the way: the toolkit's own words.
        for (const HeldMessage &message : heldMessages())
            replay(message);
        passOn(QtCriticalMsg, context, fatal);
    }
    ReleaseInstanceLocks();
    // _Exit flushes no stream itself, so every stream is flushed first.
    std::fflush(nullptr);
    // _Exit runs no exit handlers, which is why the locks were released above.
    std::_Exit(1);
}

void watch(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (connecting) {
        if (type == QtFatalMsg)
            failToStart(context, text);
        // A null category is stored as "default".
        heldMessages().push_back({ type, QByteArray(context.category ? context.category : "default"), text });
        return;
    }
    passOn(type, context, text);
    // The toolkit's Wayland plugin says this and then ends the process on
    // the spot, past every exit handler of the program.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The Wayland connection")))
        ReleaseInstanceLocks();
}

} // namespace

void WatchDisplayConnection()
{
    // Set before the handler goes in, so the first message it catches is held.
    connecting = true;
    previousHandler = qInstallMessageHandler(watch);
    ArmConnectCrashGuard();
}

void DisplayConnected()
{
    // Cleared first, so messages from here on pass straight through; the held ones are then
    // replayed in order.
    connecting = false;
    DisarmConnectCrashGuard();
    for (const HeldMessage &message : heldMessages())
        replay(message);
    // Emptied so that a later call replays nothing twice.
    heldMessages().clear();
}

} // namespace velmora::platform
