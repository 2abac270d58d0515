// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

class QWindow;

namespace velmora::platform {

// Takes back, on a Wayland compositor, the maximize or full-screen request
// that Qt has just queued for `window`. Qt itself sends the withdrawal only
// once the compositor has answered with the large size, and at that point
// the compositor has already been promised a window of that size: it cuts
// off a program whose window stays small. Sent now, the withdrawal travels
// with the request and the compositor answers neither. Elsewhere (X11,
// Windows) the window manager reads the window's state and nothing is sent.
void WithdrawFromCompositor(QWindow *window, Qt::WindowStates states);

} // namespace velmora::platform
