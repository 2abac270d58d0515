// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositor.h"

namespace velmora::platform {

// Windows keeps a window's state itself; there is no compositor to tell.
void WithdrawFromCompositor(QWindow *, Qt::WindowStates) { }

} // namespace velmora::platform
