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

// Without a runtime folder in the environment the toolkit makes one of its
// own in the temporary folder while it connects, and says so; the program
// needs none. The first, before the toolkit connects, hands it the user's
// runtime folder where the system has one; the second, once it is through,
// removes the folder the toolkit made for this start if it is still empty.
// Whether the toolkit's words about it are passed on: see
// display_connection.cpp.
void LendRuntimeFolder();
void TakeBackRuntimeFolder();

// For the whole run: a write to a display that has gone away fails instead
// of ending the process on the spot, so that the loss is handled as a loss.
void KeepBrokenPipeFromEndingProcess();

} // namespace velmora::platform
