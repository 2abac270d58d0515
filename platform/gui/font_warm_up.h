// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace velmora::platform {

// Reading the desktop's font configuration is the largest single cost of
// a start-up: tens of configuration files, parsed before the first text
// can be measured. StartFontWarmUp reads it on a thread of its own while
// the program connects to the display and builds its window; call it first
// thing in main. AwaitFontWarmUp waits for that reading to end; call it
// before the first text is measured, so that the toolkit finds the
// configuration read rather than reading it a second time. Both do nothing
// where fonts are not configured that way, and the second does nothing
// without the first.
void StartFontWarmUp();
void AwaitFontWarmUp();

} // namespace velmora::platform
