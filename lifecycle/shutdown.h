// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace velmora::lifecycle {

// Remembers a window the program has opened, in the order of opening, so
// that EndProgram can close it.
void RegisterOpenWindow(QWidget *window);

// Closes every open window, in the order they were opened, each running its
// own close handler, then ends the process with status 0. A call made while
// another is under way (a close handler calling back) finishes the job; the
// process ends exactly once.
void EndProgram();

// Forgets the open windows and that the process was ended: for tests, which
// end the "process" many times through the end-process seam.
void ResetShutdownForTest();

} // namespace velmora::lifecycle
