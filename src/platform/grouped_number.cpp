#include "platform/grouped_number.h"

namespace vb {

QString FormatGrouped(qint64 value)
{
    if (value == 0)
        return QString();
    // The magnitude as unsigned, so that the smallest qint64 has one too.
    quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
    QChar buffer[32];
    int at = 32, digits = 0;
    while (rest) {
        if (digits && digits % 3 == 0)
            buffer[--at] = QLatin1Char(',');
        buffer[--at] = QLatin1Char(char('0' + rest % 10));
        rest /= 10;
        ++digits;
    }
    if (value < 0)
        buffer[--at] = QLatin1Char('-');
    return QString(buffer + at, 32 - at);
}

} // namespace vb
