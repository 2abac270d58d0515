// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The session's message bus on Linux and other Unix systems.
#include "session_bus.h"

#include <QByteArray>
#include <QtGlobal>

namespace velmora::platform {

namespace {

// A path as a bus address writes it: bytes other than a few plain ones are
// %-escaped.
QByteArray addressEscaped(const QByteArray &path)
{
    static const QByteArray plain = "-_/.\\*";
    QByteArray out;
    for (const char c : path) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || plain.contains(c))
            out += c;
        else
            out += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return out;
}

} // namespace

void NeverStartSessionBus()
{
    if (!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty())
        return;
    // The per-user bus lives at $XDG_RUNTIME_DIR/bus where the system runs
    // one; the bus library looks there too before it starts a bus of its
    // own. Without a runtime folder there is no such place to look.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray path = runtime.startsWith('/') ? runtime + "/bus" : QByteArray("/nonexistent/bus");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + addressEscaped(path));
}

} // namespace velmora::platform
