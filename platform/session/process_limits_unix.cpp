// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_end.h"

#include <csignal>

namespace velmora::platform {

namespace {

void fileSizeLimitMet(int) { }

} // namespace

void AnswerFileSizeLimitWithErrors()
{
    // A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose
    // default ends the process on the spot, with the lock or a settings
    // file half written. With a handler that does nothing the write fails
    // with EFBIG instead, which the writers handle as a full disk: the new
    // file goes, the old one stays. (A handler, unlike ignoring the signal,
    // does not pass on to programs started from here, such as the web
    // browser.) A handler someone else set stays.
    struct sigaction current { };
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction ours { };
    ours.sa_handler = fileSizeLimitMet;
    ::sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &ours, nullptr);
}

} // namespace velmora::platform
