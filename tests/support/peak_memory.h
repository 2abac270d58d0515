// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// How far the process's resident memory peaks during a piece of work:
// resetPeakMemory() before it, peakMemoryGrownKb() after. Each system reads
// its own counters (peak_memory_unix.cpp, peak_memory_win.cpp).

// Takes the memory resident now as the start, and starts the peak over
// where the system allows it.
void resetPeakMemory();

// How far, in kB, the peak of resident memory rose above the start; -1
// where it cannot be read. Where the system cannot start its peak over
// (Windows) and the work did not pass the peak from before the start, that
// earlier peak is all that is known: the figure is then at most that, and
// *onlyBound is set.
qint64 peakMemoryGrownKb(bool *onlyBound = nullptr);

// Whether memory the work frees is used again for what it allocates next.
// AddressSanitizer keeps freed blocks out of use for a while (its
// quarantine, 256 MiB by default), so there the peak rises with every
// allocation whatever the program keeps: a bound on how far repeated work
// adds up is for the plain build to check.
constexpr bool FreedMemoryIsReused =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif
