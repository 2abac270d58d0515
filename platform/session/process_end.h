// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace velmora::platform {

// Ends the process with `status`; nothing of the program runs afterwards.
void EndProcess(int status);

// From now on, an exit() called while the application still runs (the
// toolkit calls it when the display goes away) ends the process as
// EndProcess does, with the status exit() was given: the lock released,
// output flushed, and none of the teardown registered before this call
// (what is registered later, statics first built afterwards, still ends
// first) run under a live application and its libraries.
void EndProcessOnExitWhileRunning();

// From now on a write past a file-size limit fails (EFBIG) instead of
// ending the process. Call it first thing, before any file is written.
void AnswerFileSizeLimitWithErrors();

// Test seam: while set, EndProcess calls this instead of ending the process.
void SetEndProcessHandlerForTest(std::function<void(int)> handler);

} // namespace velmora::platform
