// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace velmora::platform {

// While the toolkit connects to the display: a crash inside it that comes
// from the display having gone away ends the process like any other lost
// display (one line, status 1); every other crash keeps its usual course.
void ArmConnectCrashGuard();
void DisarmConnectCrashGuard();

// For the whole run: a write to a display that has gone away fails instead
// of ending the process on the spot, so that the loss is handled as a loss.
void KeepBrokenPipeFromEndingProcess();

} // namespace velmora::platform
