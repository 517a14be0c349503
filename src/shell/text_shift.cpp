#include "shell/text_shift.h"

#include "platform/codec.h"

namespace textshift {
namespace {
QString shifted(const QString &text, int by)
{
    QByteArray out;
    for (const QChar ch : text) {
        const QByteArray b = codec::toAnsi(QString(ch));
        // The value as the signed 16-bit number of its one or two bytes.
        int value = b.size() == 1 ? int(quint8(b[0])) : qint16(quint16(quint8(b[0]) << 8 | quint8(b[1])));
        value += by;
        if (value >= 0 && value <= 255) {
            out += char(value);
        } else {
            const quint16 u = quint16(value);
            out += char(u >> 8);
            out += char(u & 0xFF);
        }
    }
    return codec::fromAnsi(out);
}
} // namespace

QString Hash(const QString &text) { return shifted(text, kShift); }
QString Recover(const QString &text) { return shifted(text, -kShift); }

} // namespace textshift
