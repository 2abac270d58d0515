// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositor.h"

#include "xdg-shell-client-protocol.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

namespace velmora::platform {

// Each flag set in `states` sends its own withdrawal, so one call can take back both maximize and
// full screen; flags that are not set send nothing.
void WithdrawFromCompositor(QWindow *window, Qt::WindowStates states)
{
    // A prefix match, as the platform name can carry more after "wayland".
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    // Without a native interface, or a window with no toplevel yet, nothing can be sent and the
    // function returns.
    auto *toplevel = native
        ? static_cast<xdg_toplevel *>(native->nativeResourceForWindow("xdg_toplevel", window))
        : nullptr;
    if (!toplevel)
        return;
    if (states & Qt::WindowMaximized)
        xdg_toplevel_unset_maximized(toplevel);
    if (states & Qt::WindowFullScreen)
        xdg_toplevel_unset_fullscreen(toplevel);
}

} // namespace velmora::platform
