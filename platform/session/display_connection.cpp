// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_connection.h"

#include "app_identity.h"
#include "display_connection_p.h"
#include "instance_lock.h"

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace velmora::platform {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
bool connecting = false;
std::vector<HeldMessage> &heldMessages()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

// The toolkit's threads may speak while it connects, each through the
// handler: the held messages are one list for all of them. Recursive, as a
// fatal message stops the start from inside the handler, holding it.
std::recursive_mutex &heldMessagesGuard()
{
    static std::recursive_mutex guard;
    return guard;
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
    QMessageLogContext context;
    context.category = message.category.constData();
    passOn(message.type, context, message.text);
}

bool saidOnConnecting(const char *words)
{
    for (const HeldMessage &message : heldMessages()) {
        if (message.text.contains(QLatin1String(words), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The platform plugin the toolkit tried, by the name it was asked for.
QString pluginTried()
{
    static const QRegularExpression pluginNamed(QStringLiteral("platform plugin \"([^\"]+)\""));
    QString plugin;
    for (const HeldMessage &message : heldMessages()) {
        const QRegularExpressionMatch match = pluginNamed.match(message.text);
        if (match.hasMatch())
            plugin = match.captured(1);
    }
    if (plugin.isEmpty())
        plugin = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    return plugin;
}

const QString PluginDidNotStart = QStringLiteral("the plugin loaded but did not start");

// Why the platform plugin `key` was found but could not be loaded, in the
// toolkit's words (the system's, for a library that is missing): the
// toolkit tells it only when asked to debug its plugins.
QString whyPluginFailed(const QString &key)
{
    QStringList folders;
    const QString explicitPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!explicitPath.isEmpty())
        folders << explicitPath;
    for (const QString &path :
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            QPluginLoader loader(dir.filePath(file));
            const QJsonArray keys = loader.metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            bool named = false;
            for (const auto &name : keys)
                named = named || name.toString().compare(key, Qt::CaseInsensitive) == 0;
            if (!named)
                continue;
            // The plugin loader of this version keeps the reason to itself.
            QLibrary library(loader.fileName());
            if (!library.load())
                return library.errorString();
            return PluginDidNotStart;
        }
    }
    return QStringLiteral("the toolkit gave no reason");
}

// The display the toolkit tried to reach, in words for the user.
QString displayTried()
{
    const QString plugin = pluginTried();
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

// The display the plugin `plugin` reached and then lost, in words for the
// user.
QString displayLostWords(const QString &plugin)
{
    if (plugin == QLatin1String("xcb"))
        return QStringLiteral("the X display \"%1\" went away").arg(qEnvironmentVariable("DISPLAY"));
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("wayland-0");
    return QStringLiteral("the Wayland display \"%1\" went away").arg(display);
}

[[noreturn]] void failToStart(const QMessageLogContext &context, const QString &fatal)
{
    // A display that cannot be reached is said so by the plugin before the
    // toolkit gives up. A plugin that is found but cannot be loaded, or one
    // missing altogether, is the installation's fault, not the display's.
    const bool noDisplay = saidOnConnecting("could not connect to display")
        || saidOnConnecting("Failed to create wl_display") || saidOnConnecting("connection broke");
    const bool pluginBroken = !noDisplay && saidOnConnecting("Could not load the Qt platform plugin");
    // The X11 and Wayland plugins give up after loading for one reason
    // only: they have no connection to the display. A display that answered
    // the first request and went away before the plugin was through (a
    // server killed at that moment) is said nothing of by the plugin.
    const QString plugin = pluginBroken ? pluginTried() : QString();
    const bool displayLost = pluginBroken
        && (plugin == QLatin1String("xcb") || plugin.startsWith(QLatin1String("wayland")))
        && whyPluginFailed(plugin) == PluginDidNotStart;
    if (noDisplay) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", qPrintable(ExecutableBaseName()),
            qPrintable(displayTried()));
    } else if (displayLost) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", qPrintable(ExecutableBaseName()),
            qPrintable(displayLostWords(plugin)));
    } else if (pluginBroken) {
        std::fprintf(stderr, "%s: cannot open a window: the platform plugin \"%s\" cannot be loaded: %s\n",
            qPrintable(ExecutableBaseName()), qPrintable(plugin), qPrintable(whyPluginFailed(plugin)));
    } else {
        // Something else went wrong on the way: the toolkit's own words.
        for (const HeldMessage &message : heldMessages())
            replay(message);
        passOn(QtCriticalMsg, context, fatal);
    }
    ReleaseInstanceLocks();
    std::fflush(nullptr);
    std::_Exit(1);
}

void watch(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::unique_lock guard(heldMessagesGuard());
    if (connecting) {
        if (type == QtFatalMsg)
            failToStart(context, text);
        // The toolkit's stand-in for a runtime folder, which the program
        // does not use (and removes again): nothing for the user.
        if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
            return;
        heldMessages().push_back({ type, QByteArray(context.category ? context.category : "default"), text });
        return;
    }
    guard.unlock();
    passOn(type, context, text);
    // The toolkit's Wayland plugin says this and then ends the process on
    // the spot, past every exit handler of the program.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The Wayland connection")))
        ReleaseInstanceLocks();
}

} // namespace

void WatchDisplayConnection()
{
    {
        const std::lock_guard guard(heldMessagesGuard());
        connecting = true;
    }
    previousHandler = qInstallMessageHandler(watch);
    LendRuntimeFolder();
    KeepBrokenPipeFromEndingProcess();
    ArmConnectCrashGuard();
}

void DisplayConnected()
{
    DisarmConnectCrashGuard();
    TakeBackRuntimeFolder();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard guard(heldMessagesGuard());
        connecting = false;
        held.swap(heldMessages());
    }
    for (const HeldMessage &message : held)
        replay(message);
}

} // namespace velmora::platform
