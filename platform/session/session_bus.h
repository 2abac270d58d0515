// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace velmora::platform {

// Where the session has no message bus set (DBUS_SESSION_BUS_ADDRESS
// empty), the toolkit's menu bar and accessibility would have the bus
// library start one through the X display, and wait for it without a bound:
// a display lost at that moment would leave the program hanging for good,
// lock and all. Call before the application object is made: from then on a
// session without a bus is told the per-user bus's usual place, which either
// is there or fails at once.
void NeverStartSessionBus();

} // namespace velmora::platform
