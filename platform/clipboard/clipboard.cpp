// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velmora::platform {

namespace {

// A private format that travels with every copy the program makes.
const QString OwnerFormat = QStringLiteral("application/x-velmora-biblical-astrology");

// Platforms that keep the clipboard inside the process (offscreen, minimal)
// cannot say who owns it, but there reading it costs nothing. Everywhere
// else reading a clipboard that another program owns asks that program, and
// one that has stopped answering holds the caller for seconds.
bool clipboardIsInProcess()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

void MarkAsOurs(QMimeData *data)
{
    if (data)
        data->setData(OwnerFormat, QByteArrayLiteral("1"));
}

void EmptyClipboardIfOurs()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // Whether we own the clipboard is known without asking anyone.
    bool ours = clipboard->ownsClipboard();
    if (!ours && clipboardIsInProcess()) {
        const QMimeData *held = clipboard->mimeData(QClipboard::Clipboard);
        ours = held && held->hasFormat(OwnerFormat);
    }
    if (ours)
        clipboard->clear(QClipboard::Clipboard);
}

} // namespace velmora::platform
