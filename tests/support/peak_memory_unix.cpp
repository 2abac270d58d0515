// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peak_memory.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace {

qint64 start = -1;

// A field of /proc/self/status in kB, "VmRSS:" now or "VmHWM:" at its peak.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    start = statusKb("VmRSS:");
}

qint64 peakMemoryGrownKb(bool *onlyBound)
{
    if (onlyBound)
        *onlyBound = false;
    const qint64 peak = statusKb("VmHWM:");
    return peak < 0 || start < 0 ? -1 : peak - start;
}
