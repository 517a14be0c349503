/*
 * Runs both directions through one loop that turns the text into code page bytes, shifts each
 * character's value and decodes it again, with only the sign of the shift differing.
 */
#include "common/char_shift.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/codec.h"

namespace {

QString shifted(const QString &text, int shift, const QString &procedure)
{
    try {
        QString out;
        const QByteArray bytes = codec::toAnsi(text);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const uchar b = uchar(bytes[i]);
            int value = b;
            // 0xB0 0xA1 reads as -20319; a shift of 3 gives -20316, written back as 0xB0 0xA4. A
            // high byte at the very end has no partner and stays a single value.
            if (b >= 0x80 && i + 1 < bytes.size())
                value = int(qint16(quint16(b << 8 | uchar(bytes[++i]))));
            value += shift;
            // Two-byte values are negative here, so moving up cannot overflow; only a value below
            // -32765 moved down by 3 does.
            if (value < -32768 || value > 32767)
                throw AppError(AppError::Overflow, QStringLiteral("오버플로"), QStringLiteral("char_shift.cpp"));
            // Each character decodes on its own, so that a lone high byte cannot pair with its neighbour;
            // bytes that form no character decode as "?".
            QByteArray one;
            if (value >= 0 && value <= 255) {
                one += char(value);
            } else {
                const quint16 u = quint16(qint16(value));
                one += char(u >> 8);
                one += char(u & 0xFF);
            }
            const QString c = codec::fromAnsi(one);
            // Exactly one character is added per value.
            out += c.size() == 1 ? c : QStringLiteral("?");
        }
        return out;
    } catch (const AppError &e) {
        LogError(QStringLiteral("char_shift.cpp"), procedure, e);
        throw;
    }
}

} // namespace

QString Hash(const QString &text) { return shifted(text, kCharShift, QStringLiteral("Hash")); }
QString Recover(const QString &text) { return shifted(text, -kCharShift, QStringLiteral("Recover")); }
