// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace velmora::platform {

namespace {

// Set on the thread that is handing an address over. The toolkit reports a
// launch that failed with a warning that quotes the whole address, names and
// message included; those warnings are dropped, every other one passes.
thread_local bool handingOver = false;
QtMessageHandler passOn = nullptr;

void dropOwnLaunchWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (handingOver && type != QtFatalMsg)
        return;
    if (passOn)
        passOn(type, context, message);
}

} // namespace

bool ShellOpen(const QString &address)
{
    const QtMessageHandler previous = qInstallMessageHandler(dropOwnLaunchWarnings);
    passOn = previous;
    handingOver = true;
    // The address is handed over as it stands: TolerantMode would rewrite
    // characters, and the callers build exactly the address they mean.
    const bool handedOver = QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
    handingOver = false;
    qInstallMessageHandler(previous);
    return handedOver;
}

} // namespace velmora::platform
