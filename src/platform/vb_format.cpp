// Format: numbers through number masks, dates through date masks, and texts as whichever they read as.
#include "platform/vb.h"

#include "platform/app_error.h"
#include "platform/vb_errors.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vb {
using namespace detail;

namespace {

// --- number masks ---

// A non-negative value as plain decimal digits with exactly `decimals` digits after the point, rounded half
// away from zero on its 15-significant-digit decimal form (as the shown digits have always rounded).
QString fixedDigits(double value, int decimals)
{
    // Fifteen significant digits hide the binary tail of a double: 2.675, stored slightly below
    // that, reads 2.67500000000000e+00 here and so rounds up to 2.68 at two decimals.
    QString s = QString::number(value, 'e', 14);   // d.dddddddddddddde±x
    const qsizetype ePos = s.indexOf(QLatin1Char('e'));
    const int exp = s.mid(ePos + 1).toInt();
    QString mant = s.left(ePos).remove(QLatin1Char('.'));   // 15 digits
    // Digits of the value: integer part has exp + 1 digits.
    int intDigits = exp + 1;
    // A value below 1 gets the zeros after its point written out: 0.05 has exponent -2, so one
    // zero goes before its digits and the integer part is empty.
    if (intDigits <= 0) {
        mant = QString(-intDigits, QLatin1Char('0')) + mant;
        intDigits = 0;
    }
    const int keep = intDigits + decimals;   // digits to keep in mant
    QString kept;
    if (keep < mant.size()) {
        kept = mant.left(qMax(keep, 0));
        const bool up = keep >= 0 && mant[keep] >= QLatin1Char('5');
        if (up) {
            int k = kept.size() - 1;
            // The carry runs left through the nines. 9.99 at one decimal keeps "99", which turns
            // to "00" and gets a 1 in front; intDigits grows to 2, so the result is 10.0. With
            // nothing kept, as for 0.5 at no decimals, the 1 is the whole result.
            while (k >= 0 && kept[k] == QLatin1Char('9')) {
                kept[k] = QLatin1Char('0');
                --k;
            }
            if (k >= 0)
                kept[k] = QChar(kept[k].unicode() + 1);
            else {
                kept.prepend(QLatin1Char('1'));
                ++intDigits;
            }
        }
    } else {
        // There are no more digits than places, so the rest are zeros: 1e20 has 21 integer digits,
        // and six zeros follow the 15 in mant.
        kept = mant + QString(keep - mant.size(), QLatin1Char('0'));
    }
    if (keep < 0)
        kept.clear();
    QString intPart = kept.left(intDigits);
    QString frac = kept.mid(intDigits);
    frac = frac.leftJustified(decimals, QLatin1Char('0'), true);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    return decimals > 0 ? intPart + QLatin1Char('.') + frac : intPart;
}

// One element of a mask section. A Comma is only provisional: formatSection settles whether it
// groups or prints as it stands.
struct MaskToken {
    enum Kind { Digit0, DigitHash, Point, Comma, Literal } kind;
    QString text;   // for literals
};

// A backslash makes the next character a literal; one at the very end of the mask has nothing to
// escape and is a literal itself.
QList<MaskToken> tokenize(const QString &mask)
{
    QList<MaskToken> out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('0'))
            out.append(MaskToken{MaskToken::Digit0, {}});
        else if (c == QLatin1Char('#'))
            out.append(MaskToken{MaskToken::DigitHash, {}});
        else if (c == QLatin1Char('.'))
            out.append(MaskToken{MaskToken::Point, {}});
        else if (c == QLatin1Char(','))
            out.append(MaskToken{MaskToken::Comma, {}});
        else if (c == QLatin1Char('\\') && i + 1 < mask.size())
            out.append(MaskToken{MaskToken::Literal, QString(mask[++i])});
        else if (c == QLatin1Char('"')) {
            // A quoted run becomes a single literal without its quotes; an unclosed one runs to
            // the end of the mask.
            const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            out.append(MaskToken{MaskToken::Literal, mask.mid(i + 1, stop - i - 1)});
            i = stop;
        } else
            out.append(MaskToken{MaskToken::Literal, QString(c)});
    }
    return out;
}

bool isDigitToken(const MaskToken &t) { return t.kind == MaskToken::Digit0 || t.kind == MaskToken::DigitHash; }

// Formats a non-negative value through one section of a number mask.
QString formatSection(double absValue, const QString &mask, bool *roundsToZero)
{
    // The value is first turned into digits, with as many decimals as the mask has places for, and
    // these are then laid into the tokens. The sign is left to formatNumber, which uses
    // roundsToZero to decide on it.
    QList<MaskToken> tokens = tokenize(mask);
    qsizetype point = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == MaskToken::Point) {
            // The first point divides the section into integer and fraction part.
            point = i;
            break;
        }
    const qsizetype intEnd = point < 0 ? tokens.size() : point;

    // Grouping: a comma with a digit place on each side in the integer part. Other commas are literal.
    bool grouping = false;
    // In "#,##0" the comma has places on both sides and turns grouping on; in "0," nothing follows
    // it, so it prints as a comma.
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (tokens[i].kind != MaskToken::Comma)
            continue;
        bool before = false, after = false;
        for (qsizetype j = 0; j < i; ++j)
            before = before || isDigitToken(tokens[j]);
        for (qsizetype j = i + 1; j < intEnd; ++j)
            after = after || isDigitToken(tokens[j]);
        if (before && after)
            grouping = true;
        else
            tokens[i] = {MaskToken::Literal, QStringLiteral(",")};
    }

    // decimals counts the places after the point, and decZeros is the position of the last "0"
    // among them. "0.0##" gives 3 and 1: 2.5 becomes 2.500 and then loses the two zeros that only
    // "#" places hold.
    int decimals = 0, decZeros = 0;
    for (qsizetype i = intEnd + 1; i < tokens.size(); ++i)
        if (isDigitToken(tokens[i])) {
            ++decimals;
            if (tokens[i].kind == MaskToken::Digit0)
                decZeros = decimals;
        }
    const QString digitsText = fixedDigits(absValue, decimals);
    QString intDigits = digitsText.section(QLatin1Char('.'), 0, 0);
    QString frac = decimals > 0 ? digitsText.section(QLatin1Char('.'), 1, 1) : QString();
    // Zero is judged on the rounded digits, not on the value: 0.004 through "0.00" counts as zero.
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    *roundsToZero = !digitsText.contains(nonZero);

    int intPlaces = 0;
    for (qsizetype i = 0; i < intEnd; ++i)
        if (isDigitToken(tokens[i]))
            ++intPlaces;
    // The minimum digit count: places from the leftmost "0" to the end of the integer part.
    int minInt = 0;
    {
        // "#,##0" has four places with its first "0" at the fourth, so minInt is 4 - 4 + 1 = 1;
        // "000" gives 3, and a mask of "#" alone leaves 0.
        int seen = 0;
        for (qsizetype i = 0; i < intEnd; ++i)
            if (isDigitToken(tokens[i])) {
                ++seen;
                if (tokens[i].kind == MaskToken::Digit0) {
                    minInt = intPlaces - seen + 1;
                    break;
                }
            }
    }
    // A lone zero is dropped so that only a "0" place brings it back: 0 through "#" shows no
    // digit, while through "0" the padding below restores it.
    if (intDigits == QLatin1String("0"))
        intDigits.clear();
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), QLatin1Char('0')) + intDigits;

    // Trim fraction digits beyond the last "0" place when they are zeros.
    while (frac.size() > decZeros && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    QString out;
    // Integer part: digit places are filled from the right; extra digits go at the leftmost place.
    if (grouping) {
        // A comma goes before a digit when the count of digits from it to the end is a multiple of
        // three: in 1234567, before the 2 and before the 5.
        QString grouped;
        for (qsizetype k = 0; k < intDigits.size(); ++k) {
            if (k > 0 && (intDigits.size() - k) % 3 == 0)
                grouped += QLatin1Char(',');
            grouped += intDigits[k];
        }
        // The whole grouped number goes in at the first place; the places and commas after it add
        // nothing, or the number would be written again.
        bool placed = false;
        for (qsizetype i = 0; i < intEnd; ++i) {
            if (tokens[i].kind == MaskToken::Literal)
                out += tokens[i].text;
            else if (!placed && (isDigitToken(tokens[i]) || tokens[i].kind == MaskToken::Comma)) {
                out += grouped;
                placed = true;
            }
        }
    } else {
        // Filled from right to left, so that the last place gets the last digit and literals stay
        // between their places: "000-000" pads 12345 to 012345 and gives 012-345.
        QString part;
        qsizetype next = intDigits.size() - 1;
        qsizetype leftmost = -1;
        for (qsizetype i = 0; i < intEnd; ++i)
            if (isDigitToken(tokens[i])) {
                leftmost = i;
                break;
            }
        for (qsizetype i = intEnd - 1; i >= 0; --i) {
            const MaskToken &t = tokens[i];
            if (t.kind == MaskToken::Literal) {
                part.prepend(t.text);
            } else if (isDigitToken(t)) {
                // The leftmost place takes all the digits still left, so a short mask loses none:
                // 1234 through "00" puts 4 in the right place and 123 in the left.
                if (i == leftmost) {
                    part.prepend(next >= 0 ? intDigits.left(next + 1) : QString());
                    next = -1;
                } else if (next >= 0) {
                    part.prepend(intDigits[next--]);
                }
            }
        }
        // A mask without integer places (".00") still shows the integer digits, before the point.
        out = leftmost < 0 ? part + intDigits : part;
    }
    if (point >= 0) {
        // The point prints even when trimming left no digit after it: 5 through "0.##" gives "5.".
        out += QLatin1Char('.');
        qsizetype k = 0;
        for (qsizetype i = point + 1; i < tokens.size(); ++i) {
            // After the first point, a comma or another point prints nothing, and a place without
            // a digit left is skipped.
            const MaskToken &t = tokens[i];
            if (t.kind == MaskToken::Literal || t.kind == MaskToken::Comma || t.kind == MaskToken::Point)
                out += t.kind == MaskToken::Literal ? t.text : QString();
            else if (k < frac.size())
                out += frac[k++];
        }
    }
    return out;
}

// The parts keep their quotes and backslashes, because tokenize reads them again. The last part is
// always added, so even an empty mask gives one and formatNumber may rely on parts[0].
QStringList sections(const QString &mask)
{
    // ";" inside quotes does not split.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            // The escaped character is taken along at once, so an escaped ";" does not split and
            // an escaped quote does not open or close a quoted run.
            cur += c;
            cur += mask[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Picks the section by the value: the third for zero, the second for a negative value, and
// otherwise the first, with a minus in front when one is needed.
QString formatNumber(double value, const QString &mask)
{
    if (!std::isfinite(value))
        throw overflow();
    if (mask.isEmpty())
        return Str(value).trimmed();
    const QStringList parts = sections(mask);
    const bool negative = value < 0;
    const double absValue = std::fabs(value);
    bool zero = false;
    if (value == 0 && parts.size() >= 3)
        return formatSection(0, parts[2], &zero);
    // This section gets the size without a minus, so the mask must show the sign itself: -5
    // through "0;(0)" gives (5). When the section is empty, the first one is used with a minus.
    if (negative && parts.size() >= 2 && !parts[1].isEmpty())
        return formatSection(absValue, parts[1], &zero);
    const QString body = formatSection(absValue, parts[0], &zero);
    // A value that only rounds to zero takes the zero section as well: 0.001 through "0.00;;-"
    // gives "-".
    if (zero && parts.size() >= 3)
        return formatSection(0, parts[2], &zero);
    // A value that rounds to zero shows no minus sign.
    return negative && !zero ? QLatin1Char('-') + body : body;
}

// --- date masks ---

const char *const kShortDays[] = {"", "월", "화", "수", "목", "금", "토", "일"};

// Walks the mask in runs of one letter, in either case; the length of a run picks the form shown.
// lastWasHour remembers whether the latest date or time letter was an hour, which decides what a
// following m means.
QString formatDateTime(const QDateTime &value, const QString &mask)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    const qsizetype n = mask.size();
    auto run = [&](qsizetype i) {
        qsizetype j = i;
        while (j < n && mask[j].toLower() == mask[i].toLower())
            ++j;
        return j - i;
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = mask[i].toLower();
        // Tested before the letter runs, or the M of AM/PM would read as a month. The case of its
        // first letter decides between PM and pm.
        if (mask.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool pm = t.hour() >= 12;
            out += mask[i].isUpper() ? QString::fromLatin1(pm ? "PM" : "AM") : QString::fromLatin1(pm ? "pm" : "am");
            i += 5;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < n) {
            out += mask[i + 1];
            i += 2;
            continue;
        }
        const qsizetype len = run(i);
        if (c == QLatin1Char('y')) {
            // A single y is the day of the year: 60 for 29 February 2024.
            if (len >= 3)
                out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            else if (len == 2)
                out += two(d.year() % 100);
            else
                out += QString::number(d.dayOfYear());
            lastWasHour = false;
        } else if (c == QLatin1Char('m') || c == QLatin1Char('n')) {
            // Only one or two letters after an hour mean minutes: "hh:mm" ends in minutes, while
            // "hh mmmm" still names the month.
            const bool minute = c == QLatin1Char('n') || (lastWasHour && len <= 2);
            if (minute)
                out += len >= 2 ? two(t.minute()) : QString::number(t.minute());
            else if (len >= 3)
                out += QString::number(d.month()) + QStringLiteral("월");
            else
                out += len == 2 ? two(d.month()) : QString::number(d.month());
            lastWasHour = false;
        } else if (c == QLatin1Char('d')) {
            // dayOfWeek runs from 1 for Monday to 7 for Sunday, which is why kShortDays starts
            // with an unused empty entry.
            if (len >= 4)
                out += QString::fromUtf8(kShortDays[d.dayOfWeek()]) + QStringLiteral("요일");
            else if (len == 3)
                out += QString::fromUtf8(kShortDays[d.dayOfWeek()]);
            else
                out += len == 2 ? two(d.day()) : QString::number(d.day());
            lastWasHour = false;
        } else if (c == QLatin1Char('h')) {
            bool twelve = false;
            for (qsizetype k = i; k + 5 <= n && !twelve; ++k)
                twelve = mask.mid(k, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0;
            int h = t.hour();
            if (twelve) {
                // Hour 13 becomes 1, while 0 and 12 both end up as 12.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += len >= 2 ? two(h) : QString::number(h);
            lastWasHour = true;
        } else if (c == QLatin1Char('s')) {
            out += len >= 2 ? two(t.second()) : QString::number(t.second());
            lastWasHour = false;
        } else {
            out += mask.mid(i, len);
            i += len;
            continue;   // literals keep the hour context ("hh:mm")
        }
        i += len;
    }
    return out;
}

bool maskHasDateTokens(const QString &mask)
{
    for (QChar c : mask) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('y') || l == QLatin1Char('m') || l == QLatin1Char('d') || l == QLatin1Char('h')
            || l == QLatin1Char('n') || l == QLatin1Char('s'))
            return true;
    }
    return false;
}

// An invalid QDateTime means the text is no date. Matching the pattern is not enough: 2024-02-30
// fails the QDate check and 25:00 the QTime check.
QDateTime parseDateText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})[-./](\\d{1,2})[-./](\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return {};
    // Without a time the value stands at midnight, which Format with an empty mask shows as the
    // date alone.
    QTime t(0, 0);
    if (!m.captured(4).isEmpty())
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    if (!t.isValid())
        return {};
    return QDateTime(d, t);
}

} // namespace

QString Format(double value, const QString &mask)
{
    return formatNumber(value, mask);
}

QString Format(qint64 value, const QString &mask)
{
    // Answered from the integer itself, so every digit shows; the way through Str would keep only
    // 15.
    if (mask.isEmpty())
        return QString::number(value);
    // Money stays exact: within 2^53 the double is the same number.
    return formatNumber(double(value), mask);
}

QString Format(const QDateTime &value, const QString &mask)
{
    if (!value.isValid())
        return QString();
    if (mask.isEmpty())
        return formatDateTime(value, value.time() == QTime(0, 0) ? QStringLiteral("yyyy-mm-dd")
                                                                   : QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    return formatDateTime(value, mask);
}

QString Format(const QDate &value, const QString &mask)
{
    // An invalid date makes an invalid QDateTime, so it comes out as the empty text too.
    return Format(QDateTime(value, QTime(0, 0)), mask);
}

QString Format(const QString &value, const QString &mask)
{
    // Numbers are tried first. "2024.05.01" is not one, since Val stops at its second point, so it
    // goes on to the date test. Texts with an "&" prefix are kept out here, match no date and come
    // back unchanged.
    if (IsNumeric(value) && !value.trimmed().startsWith(QLatin1Char('&'))) {
        if (!maskHasDateTokens(mask))
            return formatNumber(Val(value), mask);
        // A number under a date mask stays as it is: "20240501" through "yyyy-mm-dd" is not taken
        // for a date or a count of days.
        return value;
    }
    const QDateTime dt = parseDateText(value);
    if (dt.isValid())
        return Format(dt, mask);
    return value;
}

} // namespace vb
