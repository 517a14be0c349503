/*
 * Scans the process's own status text for its VmHWM line; the figure there is in kB, so 12345
 * becomes 12641280 bytes.
 */
#include "support/process_memory.h"

#include <QFile>

namespace fixture {

qint64 peakMemoryBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace fixture
