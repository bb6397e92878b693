// SPDX-License-Identifier: GPL-2.0-or-later
// Reads VmHWM from /proc/self/status.
#include "peak_memory.h"

#include <QByteArray>
#include <QFile>

namespace bench {

long peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace bench
