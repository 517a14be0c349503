// Numbers as the run-time reads, rounds and writes them (Val, CInt, CLng, Str), and dates with carry (DateSerial).
#include "platform/vb.h"

#include "platform/app_error.h"
#include "platform/vb_errors.h"

#include <QString>
#include <cmath>
#include <limits>

namespace vb {
using namespace detail;

namespace {

// A carriage return is not among these, so it ends the number.
bool skippedByVal(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Reads a number the way Val does; `used` is the count of characters that belong to it (blanks included).
double parseVal(const QString &text, qsizetype *used)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && skippedByVal(text[i]))
            ++i;
    };
    auto peek = [&]() -> QChar {
        skip();
        return i < n ? text[i] : QChar();
    };
    *used = 0;

    if (peek() == QLatin1Char('&')) {
        const qsizetype amp = i;
        ++i;
        const QChar kind = peek().toUpper();
        int base = 0;
        if (kind == QLatin1Char('H'))
            base = 16;
        else if (kind == QLatin1Char('O'))
            base = 8;
        // An "&" with neither H nor O after it is no number; `used` is still 0, which makes
        // IsNumeric say no.
        if (base == 0) {
            i = amp;
            return 0;
        }
        ++i;
        quint64 v = 0;
        bool any = false;
        while (true) {
            const QChar c = peek();
            bool ok = false;
            // toInt refuses a digit that the base does not have, so "&O18" reads 1 and stops at
            // the 8.
            const int digit = c.isNull() ? -1 : QString(c).toInt(&ok, base);
            if (!ok || digit < 0)
                break;
            v = v * quint64(base) + quint64(digit);
            // Checked after each digit, so v is at most 32 bits wide before the next
            // multiplication and cannot wrap in its 64 bits.
            if (v > 0xFFFFFFFFull)
                throw overflow();
            any = true;
            ++i;
            *used = i;
        }
        if (!any)
            return 0;
        // The size of the value decides, not the count of digits written: "&H8000" and
        // "&H00008000" both give -32768, while "&H10000" no longer fits 16 bits and gives 65536.
        if (v <= 0xFFFFull)
            return double(qint16(quint16(v)));
        return double(qint32(quint32(v)));
    }

    QString number;
    // Appends the run of digits at i to `number` and moves `used` past each one; false when there
    // was none.
    auto digits = [&] {
        bool any = false;
        while (true) {
            const QChar c = peek();
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            number += c;
            ++i;
            *used = i;
            any = true;
        }
        return any;
    };
    const QChar sign = peek();
    if (sign == QLatin1Char('+') || sign == QLatin1Char('-')) {
        number += sign;
        ++i;
    }
    bool mantissa = digits();
    if (peek() == QLatin1Char('.')) {
        number += QLatin1Char('.');
        ++i;
        // A point after digits belongs to the number, so "5." uses both characters. A leading
        // point counts only once a digit follows it, when digits() moves `used` past both.
        if (mantissa)
            *used = i;
        if (digits())
            mantissa = true;
    }
    if (!mantissa) {
        *used = 0;
        return 0;
    }
    const QChar e = peek().toUpper();
    if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
        // An exponent mark without digits is given back: "5e+" reads 5 with `used` at 1, and
        // IsNumeric then refuses the text because of the "e" left over.
        const qsizetype save = i;
        const QString saved = number;
        const qsizetype savedUsed = *used;
        number += QLatin1Char('e');
        ++i;
        const QChar es = peek();
        if (es == QLatin1Char('+') || es == QLatin1Char('-')) {
            number += es;
            ++i;
        }
        if (!digits()) {
            i = save;
            number = saved;
            *used = savedUsed;
        }
    }
    if (number == QLatin1String("+") || number == QLatin1String("-"))
        return 0;
    const double v = number.toDouble();
    if (!std::isfinite(v))
        throw overflow();
    return v;
}

// Round half to even, for CInt and CLng.
double roundEven(double value)
{
    if (!std::isfinite(value))
        throw overflow();
    return std::nearbyint(value);   // the default rounding mode is to nearest, ties to even
}

// Expects a value that is not negative, since signedDecimal writes the sign. The 'g' form drops
// trailing zeros and changes to an exponent when the integer part needs more than `digits` digits:
// 1e15 at 15 digits gives 1E+15.
QString shortestDecimal(double value, int digits)
{
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', digits);
    if (s.contains(QLatin1Char('e'))) {
        // Exponent form as the run-time writes it: 1E+16, 1E-05.
        const qsizetype e = s.indexOf(QLatin1Char('e'));
        QString mant = s.left(e);
        const int exp = s.mid(e + 1).toInt();
        s = mant + QLatin1Char('E') + (exp < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            + QStringLiteral("%1").arg(std::abs(exp), 2, 10, QLatin1Char('0'));
    }
    return s;
}

} // namespace

double Val(const QString &text)
{
    qsizetype used = 0;
    return parseVal(text, &used);
}

// Asks parseVal how many characters belong to the number and allows only white space after them. A
// number too large for a double counts as not numeric, where Val throws.
bool IsNumeric(const QString &text)
{
    qsizetype used = 0;
    try {
        parseVal(text, &used);
    } catch (const AppError &) {
        return false;
    }
    if (used == 0)
        return false;
    for (qsizetype i = used; i < text.size(); ++i)
        if (!text[i].isSpace())
            return false;
    return true;
}

int CInt(double value)
{
    // The range is checked after rounding: 32767.4 passes as 32767, 32767.5 rounds to 32768 and
    // throws, and -32768.5 rounds to the even -32768 and passes.
    const double r = roundEven(value);
    if (r < -32768.0 || r > 32767.0)
        throw overflow();
    return int(r);
}

qint64 CLng(double value)
{
    const double r = roundEven(value);
    // 2^63 is the first double past the range.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw overflow();
    return qint64(r);
}

namespace {
QString signedDecimal(double value, int digits)
{
    if (!std::isfinite(value))
        throw overflow();
    // A negative zero is not below 0, so it takes the blank and shows as " 0".
    if (value < 0)
        return QLatin1Char('-') + shortestDecimal(-value, digits);
    return QLatin1Char(' ') + shortestDecimal(value, digits);
}
} // namespace

QString Str(double value) { return signedDecimal(value, 15); }
QString Str(float value) { return signedDecimal(double(value), 7); }

QString Str(qint64 value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QDate DateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Months are counted from January of year 0, so a carry is plain division: year 2024, month 13
    // gives 24300, which is year 2025 with no months over, hence January.
    const qint64 months = qint64(year) * 12 + (month - 1);
    // Rounds down for negative counts too, where "/" alone would round toward zero; this keeps m
    // within 1 to 12.
    const qint64 y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int m = int(months - y * 12) + 1;
    if (y < 100 || y > 9999)
        throw AppError(AppError::InvalidArgument, QStringLiteral("프로시저 호출 또는 인수가 잘못되었습니다."), kSource);
    // The day is added to the first of the month, so 2024, 3, 0 is 1 March less one day: 29
    // February.
    const QDate result = QDate(int(y), m, 1).addDays(qint64(day) - 1);
    if (!result.isValid() || result.year() < 100 || result.year() > 9999)
        throw AppError(AppError::InvalidArgument, QStringLiteral("프로시저 호출 또는 인수가 잘못되었습니다."), kSource);
    return result;
}

} // namespace vb
