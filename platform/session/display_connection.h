// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace velmora::platform {

// Stands between the toolkit and the desktop's display while the program
// connects to it. Call WatchDisplayConnection() right before the application
// object is made and DisplayConnected() right after.
//
// Where no window can be opened (no display set, a display that cannot be
// reached, a display lost while the toolkit was connecting), the program
// prints one line that says so and names the display, and ends with status
// 1: not the toolkit's abort with its plugin list and a core dump. What the
// toolkit says while a start goes well is passed on unchanged once it is
// through.
//
// From DisplayConnected() on, a Wayland connection that breaks, after which
// the toolkit ends the process itself without running the program's exit
// code, first has the single-copy lock removed.
void WatchDisplayConnection();
void DisplayConnected();

} // namespace velmora::platform
