// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shutdown.h"

#include "process_end.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace velmora::lifecycle {

namespace {

QList<QPointer<QWidget>> &openWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool &processEnded()
{
    static bool ended = false;
    return ended;
}

} // namespace

void RegisterOpenWindow(QWidget *window)
{
    if (window && !openWindows().contains(window))
        openWindows().append(window);
}

void EndProgram()
{
    // Take each window off the list before closing it, so that a nested
    // call from its close handler moves on to the next one.
    while (!openWindows().isEmpty() && !processEnded()) {
        const QPointer<QWidget> window = openWindows().takeFirst();
        if (window && window->isVisible())
            window->close();
    }
    if (processEnded())
        return;
    processEnded() = true;
    platform::EndProcess(0);
}

} // namespace velmora::lifecycle

namespace velmora::lifecycle {

void ResetShutdownForTest()
{
    openWindows().clear();
    processEnded() = false;
}

} // namespace velmora::lifecycle
