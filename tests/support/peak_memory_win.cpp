// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peak_memory.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

namespace {

qint64 start = -1;
qint64 peakBefore = -1;

bool counters(PROCESS_MEMORY_COUNTERS *into)
{
    return GetProcessMemoryInfo(GetCurrentProcess(), into, sizeof *into);
}

} // namespace

// Windows keeps one peak working set for the whole life of a process.
void resetPeakMemory()
{
    PROCESS_MEMORY_COUNTERS now {};
    if (!counters(&now)) {
        start = peakBefore = -1;
        return;
    }
    start = qint64(now.WorkingSetSize / 1024);
    peakBefore = qint64(now.PeakWorkingSetSize / 1024);
}

qint64 peakMemoryGrownKb(bool *onlyBound)
{
    PROCESS_MEMORY_COUNTERS now {};
    if (start < 0 || !counters(&now))
        return -1;
    const qint64 peak = qint64(now.PeakWorkingSetSize / 1024);
    if (onlyBound)
        *onlyBound = peak <= peakBefore;
    return peak - start;
}
