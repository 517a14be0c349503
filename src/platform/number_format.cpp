/*
 * Turns a number and a workbook's format code into display text. formatNumber splits the code into
 * sections, picks one by the sign of the value and cuts it into tokens; a section with date parts
 * goes to dateText, one with digit placeholders to numberText, and what remains is literals, with
 * generalText standing in for General. The same character can mean different things in a date and
 * in a number, so sectionIsDate has to decide before the final tokens are made. formatNumber also
 * takes the sign off, and numberText relies on a value that is not negative.
 */
#include "platform/number_format.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace sheet {
namespace {

// One piece of a format section.
struct Token {
    // A General token has an empty text, as its output is worked out when it is printed. A
    // DatePart is kept in lower case, so its first letter and its length are enough to choose the
    // form.
    enum Kind { Literal, Digit, Point, Comma, Percent, Exponent, DatePart, AmPm, General } kind;
    QString text;   // the literal, the placeholder ('0', '#', '?'), the date part ("yyyy", "mm", "h" ...)
};

// The sections of a code (positive;negative;zero;text), split where ';' is not quoted or escaped.
QStringList sections(const QString &code)
{
    // Quotes, brackets and backslashes stay in the pieces because tokens() reads them again. The
    // last piece is added even when empty, so callers can take first() without a check: an empty
    // code gives one empty section.
    QStringList out;
    QString current;
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"') && !bracket)
            quoted = !quoted;
        else if (c == QLatin1Char('[') && !quoted)
            bracket = true;
        else if (c == QLatin1Char(']') && !quoted)
            bracket = false;
        else if (c == QLatin1Char('\\') && !quoted && i + 1 < code.size()) {
            // The escaped character is copied along with its backslash, so \; does not split and
            // \" does not open a quote.
            current += c;
            current += code.at(++i);
            continue;
        } else if (c == QLatin1Char(';') && !quoted && !bracket) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

bool isDateLetter(QChar c)
{
    // The letter a is here for the Korean weekday names, which is why tokens() must look for
    // General and AM/PM before it tests single letters.
    const QChar l = c.toLower();
    return l == QLatin1Char('y') || l == QLatin1Char('m') || l == QLatin1Char('d') || l == QLatin1Char('h') ||
           l == QLatin1Char('s') || l == QLatin1Char('a');
}

QList<Token> tokens(const QString &section, bool dateSection)
{
    QList<Token> out;
    auto literal = [&out](const QString &text) {
        // Neighbouring literals are joined into one token.
        if (!out.isEmpty() && out.last().kind == Token::Literal)
            out.last().text += text;
        else
            out.append({Token::Literal, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed takes the rest of the section as its text.
            literal(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal(section.at(++i));
        } else if (c == QLatin1Char('_') && i + 1 < section.size()) {
            literal(QStringLiteral(" "));   // the width of the next character
            ++i;
        } else if (c == QLatin1Char('*') && i + 1 < section.size()) {
            ++i;   // a fill character: no width in a text
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = section.indexOf(QLatin1Char(']'), i + 1);
            // Only a run of one repeated letter counts as a time: [hh] gives a date part, while
            // [magenta] starts with m but holds other letters and is dropped.
            const QString inside = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1).toLower();
            // Elapsed hours, minutes or seconds (shown as the time of day); colours, conditions and locales show
            // nothing.
            if (!inside.isEmpty() && (inside.at(0) == QLatin1Char('h') || inside.at(0) == QLatin1Char('m') ||
                                      inside.at(0) == QLatin1Char('s')) &&
                inside.count(inside.at(0)) == inside.size())
                out.append({Token::DatePart, inside});
            i = end < 0 ? section.size() : end;
        } else if (section.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            out.append({Token::General, QString()});
            i += 6;
        } else if (dateSection && (section.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0)) {
            out.append({Token::AmPm, QStringLiteral("AM/PM")});
            i += 4;
        } else if (dateSection && (section.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0)) {
            out.append({Token::AmPm, QStringLiteral("A/P")});
            i += 2;
        } else if (dateSection && isDateLetter(c)) {
            // A run of the same letter in either case becomes one token, so yyyy is a single part
            // of length 4. The index stops on the last letter of the run, as the loop steps once
            // more.
            qsizetype j = i;
            while (j < section.size() && section.at(j).toLower() == c.toLower())
                ++j;
            out.append({Token::DatePart, section.mid(i, j - i).toLower()});
            i = j - 1;
        } else if (!dateSection && (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?'))) {
            out.append({Token::Digit, QString(c)});
        } else if (c == QLatin1Char('.')) {
            out.append({Token::Point, QString(c)});
        } else if (!dateSection && c == QLatin1Char(',')) {
            out.append({Token::Comma, QString(c)});
        } else if (!dateSection && c == QLatin1Char('%')) {
            out.append({Token::Percent, QString(c)});
        } else if (!dateSection && (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size() &&
                   (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
            // The sign after E is required and is swallowed here; an E without one is a literal.
            out.append({Token::Exponent, section.mid(i, 2)});
            ++i;
        } else {
            literal(QString(c));
        }
    }
    return out;
}

bool sectionIsDate(const QString &section)
{
    // Going through the tokens and not the raw characters keeps quoted words and colours from
    // counting: 0 "days" and [Red]0 are both numbers.
    for (const Token &t : tokens(section, true))
        if (t.kind == Token::DatePart || t.kind == Token::AmPm)
            return true;
    return false;
}

// A day number of the 1900 system: 1 is 1900-01-01, and 60 the 1900-02-29 the system counts though it was none.
QDate dayOf(qint64 serial)
{
    // Day 59 is 1900-02-28 and day 61 is 1900-03-01. Day 60 has no real date and comes out as
    // 1900-02-28 again; from there on the base is a day earlier to make up for it.
    if (serial < 60)
        return QDate(1899, 12, 31).addDays(serial);
    return QDate(1899, 12, 30).addDays(serial);
}

QString dateText(double value, const QList<Token> &parts)
{
    qint64 days = qint64(std::floor(value));
    qint64 seconds = std::llround((value - double(days)) * 86400.0);
    // Rounding can reach a full day: 45000.999999 leaves 86399.91 seconds, which rounds to 86400,
    // so it becomes midnight of day 45001.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    // The month and weekday tables below are indexed from this date without a check, so it must be
    // valid; formatNumber sees to that by refusing values outside the date range.
    const QDate date = dayOf(days);
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    // Looked up before printing, as the AM/PM mark usually comes after the hour it changes.
    bool twelveHour = false;
    for (const Token &t : parts)
        twelveHour = twelveHour || t.kind == Token::AmPm;
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char *const weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char *const koreanDays[] = {"월", "화", "수", "목", "금", "토", "일"};
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };

    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Token &t = parts.at(i);
        if (t.kind != Token::DatePart && t.kind != Token::AmPm) {
            out += t.kind == Token::General ? QString() : t.text;
            continue;
        }
        if (t.kind == Token::AmPm) {
            const bool pm = time.hour() >= 12;
            out += t.text == QLatin1String("A/P") ? QString(pm ? QStringLiteral("P") : QStringLiteral("A"))
                                                  : QString(pm ? QStringLiteral("PM") : QStringLiteral("AM"));
            continue;
        }
        const QString &p = t.text;
        const QChar letter = p.at(0);
        if (letter == QLatin1Char('y')) {
            out += p.size() <= 2 ? two(date.year() % 100) : QString::number(date.year());
        } else if (letter == QLatin1Char('m')) {
            // Minutes when next to an hour before or seconds after, months otherwise.
            bool minute = false;
            // The nearest date part on each side decides, with literals and AM/PM passed over. In
            // yyyy-mm-dd h:mm the first mm has yyyy before it and dd after it, so it is the month;
            // the second has h before it, so it is minutes.
            for (qsizetype k = i - 1; k >= 0; --k)
                if (parts.at(k).kind == Token::DatePart) {
                    minute = parts.at(k).text.at(0) == QLatin1Char('h');
                    break;
                }
            for (qsizetype k = i + 1; k < parts.size() && !minute; ++k)
                if (parts.at(k).kind == Token::DatePart) {
                    minute = parts.at(k).text.at(0) == QLatin1Char('s');
                    break;
                }
            if (minute && p.size() <= 2)
                out += p.size() == 2 ? two(time.minute()) : QString::number(time.minute());
            else if (p.size() == 1)
                out += QString::number(date.month());
            else if (p.size() == 2)
                out += two(date.month());
            else if (p.size() == 3)
                out += QString::fromLatin1(months[date.month() - 1]).left(3);
            else if (p.size() == 5)
                out += QString::fromLatin1(months[date.month() - 1]).left(1);
            else
                out += QString::fromLatin1(months[date.month() - 1]);
        } else if (letter == QLatin1Char('d')) {
            if (p.size() <= 2)
                out += p.size() == 2 ? two(date.day()) : QString::number(date.day());
            else
                out += QString::fromLatin1(weekdays[date.dayOfWeek() - 1]).left(p.size() == 3 ? 3 : -1);
        } else if (letter == QLatin1Char('a')) {
            // Three letters give "월", four or more "월요일".
            out += QString::fromUtf8(koreanDays[date.dayOfWeek() - 1]) + (p.size() >= 4 ? QStringLiteral("요일") : QString());
        } else if (letter == QLatin1Char('h')) {
            int h = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += p.size() == 2 ? two(h) : QString::number(h);
        } else if (letter == QLatin1Char('s')) {
            out += p.size() >= 2 ? two(time.second()) : QString::number(time.second());
        }
    }
    return out;
}

// The integer digits placed into the placeholders from the right, literals kept in place; digits left over go
// before the leftmost placeholder.
QString fillInteger(const QList<Token> &items, QString digits)
{
    if (digits == QLatin1String("0"))
        digits.clear();   // "#" shows nothing for a zero integer part, "0" shows the 0
    // The leftmost placeholder has to be known beforehand, since the walk below goes from right to
    // left and that one takes all the digits still left.
    int leftmost = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).kind == Token::Digit) {
            leftmost = i;
            break;
        }
    QString out;
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const Token &t = items.at(i);
        if (t.kind == Token::Digit) {
            QString piece;
            if (!digits.isEmpty()) {
                piece = digits.right(1);
                digits.chop(1);
            } else if (t.text == QLatin1String("0")) {
                piece = QStringLiteral("0");
            } else if (t.text == QLatin1String("?")) {
                piece = QStringLiteral(" ");
            }
            // With 00-00 and 12345 the placeholders take 5, 4 and 3 from the right, and the
            // leftmost takes 2 with the remaining 1 before it, giving "123-45".
            if (i == leftmost) {
                piece.prepend(digits);
                digits.clear();
            }
            out.prepend(piece);
        } else if (t.kind == Token::Literal) {
            out.prepend(t.text);
        }
    }
    // Digits are still left here only when there was no placeholder at all: .00 with 12.5 puts
    // "12" in front of the point, and with 0.5 nothing.
    return digits + out;
}

QString grouped(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes wherever the digits still to come are a multiple of three: of 1234567, six
        // remain after the 1, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

QString numberText(double value, const QList<Token> &items)
{
    int percent = 0;
    qsizetype point = -1, exponent = -1;
    // Each percent sign counts, as each multiplies by 100, but only the first point and the first
    // exponent mark split the section.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).kind == Token::Percent)
            ++percent;
        else if (items.at(i).kind == Token::Point && point < 0)
            point = i;
        else if (items.at(i).kind == Token::Exponent && exponent < 0)
            exponent = i;
    }
    // The integer part ends at the point, or without one at the exponent, or else at the end of
    // the section.
    const qsizetype intEnd = point >= 0 ? point : (exponent >= 0 ? exponent : items.size());
    const QList<Token> intItems = items.mid(0, intEnd);
    const QList<Token> fracItems =
        point >= 0 ? items.mid(point + 1, (exponent >= 0 ? exponent : items.size()) - point - 1) : QList<Token>();
    // decimals is how many places to round to; minimalDecimals is the position of the last 0
    // placeholder, up to which trailing zeros are kept. For 0.0# they are 2 and 1, so 1.5 shows as
    // "1.5" and not "1.50".
    int decimals = 0, minimalDecimals = 0;
    for (const Token &t : fracItems)
        if (t.kind == Token::Digit) {
            ++decimals;
            if (t.text == QLatin1String("0"))
                minimalDecimals = decimals;
        }
    if (exponent >= 0)
        return QString::number(value, 'E', decimals);

    // Separators between placeholders group thousands; those after the last one divide by a thousand each.
    bool grouping = false;
    // First and last placeholder have to be known before the commas are judged, as a comma's
    // meaning depends on where it stands between them.
    int firstDigit = -1, lastDigit = -1;
    for (int i = 0; i < intItems.size(); ++i)
        if (intItems.at(i).kind == Token::Digit) {
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
        }
    int scaleDown = 0;
    for (int i = 0; i < intItems.size(); ++i)
        if (intItems.at(i).kind == Token::Comma) {
            // In #,##0, the first comma lies between placeholders and turns grouping on, while the
            // last one follows them and scales down: 1234567 becomes 1234.567 and shows as
            // "1,235".
            if (i > firstDigit && i < lastDigit)
                grouping = true;
            else if (i > lastDigit && lastDigit >= 0)
                ++scaleDown;
        }
    // Halves round away from zero, as a workbook shows them, after the value is taken to the 15 digits it keeps.
    const double v = QString::number(value * std::pow(100.0, percent) / std::pow(1000.0, scaleDown), 'g', 15).toDouble();
    // The value is scaled to a whole number so that the point can be placed by counting
    // characters. With 0% the value 0.285 times 100 is just under 28.5 in binary; the 15 digits
    // make it 28.5 again, and it rounds to "29%".
    QString fixed = QString::number(std::round(v * std::pow(10.0, decimals)), 'f', 0);
    // There must be at least one digit before the decimals: 0.05 with 0.00 is "5" at this stage
    // and is padded to "005", which splits into "0" and "05".
    while (fixed.size() <= decimals)
        fixed.prepend(QLatin1Char('0'));
    QString intDigits = fixed.left(fixed.size() - decimals);
    QString fracDigits = fixed.right(decimals);

    QString out;
    if (grouping) {
        // Zeros are padded before grouping, so that they get separators too: 0,000 with 7 becomes
        // "0007" and then "0,007". A zero with no 0 placeholder leaves no digits.
        int zeros = 0;
        for (const Token &t : intItems)
            zeros += t.kind == Token::Digit && t.text == QLatin1String("0");
        QString digits = intDigits == QLatin1String("0") ? QString() : intDigits;
        while (digits.size() < zeros)
            digits.prepend(QLatin1Char('0'));
        // The digits are written as one grouped block, with the literals ahead of the first
        // placeholder before it and those after the last one behind it.
        for (int i = 0; i < firstDigit; ++i)
            if (intItems.at(i).kind == Token::Literal)
                out += intItems.at(i).text;
        out += grouped(digits);
        for (int i = lastDigit + 1; i < intItems.size(); ++i)
            if (intItems.at(i).kind == Token::Literal || intItems.at(i).kind == Token::Percent)
                out += intItems.at(i).text;
    } else {
        QList<Token> placed;
        // A percent sign is recast as a literal because fillInteger prints nothing but digits and
        // literals. Commas are left out, as they have already been counted.
        for (const Token &t : intItems)
            if (t.kind == Token::Digit || t.kind == Token::Literal || t.kind == Token::Percent)
                placed.append(t.kind == Token::Percent ? Token{Token::Literal, t.text} : t);
        out = fillInteger(placed, intDigits);
    }
    if (point >= 0) {
        // Zeros are cut from the end only down to the last 0 placeholder.
        while (fracDigits.size() > minimalDecimals && fracDigits.endsWith(QLatin1Char('0')))
            fracDigits.chop(1);
        // The point is written even if no decimals are left, so 0.## with 3 gives "3.".
        out += QLatin1Char('.');
        int used = 0;
        for (const Token &t : fracItems) {
            if (t.kind == Token::Digit) {
                if (used < fracDigits.size())
                    out += fracDigits.at(used);
                else if (t.text == QLatin1String("?"))
                    out += QLatin1Char(' ');
                // Counts placeholders passed, not digits written, so a literal among the decimals
                // does not shift the digits after it.
                ++used;
            } else if (t.kind == Token::Literal || t.kind == Token::Percent) {
                out += t.text;
            }
        }
    }
    return out;
}

} // namespace

QString builtInFormat(int id)
{
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("yyyy-mm-dd");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy-mm-dd h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;(#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 49: return QStringLiteral("@");
    default:
        // The East Asian built-in dates.
        if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
            return QStringLiteral("yyyy-mm-dd");
        // An empty code means no format is known for the id; formatNumber shows a value with an
        // empty code as General.
        return QString();
    }
}

bool isDateFormat(const QString &code)
{
    // The first section alone speaks for the whole code here, whereas formatNumber tests the
    // section it has picked for the value.
    return sectionIsDate(sections(code).first());
}

QString generalText(double value)
{
    // The bound keeps the cast to an integer well within range, and going through the integer
    // makes a negative zero print as "0".
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString formatNumber(double value, const QString &code, bool date1904)
{
    // Infinity and NaN cannot be rounded or turned into a date, so they leave before any section
    // is chosen.
    if (!std::isfinite(value))
        return generalText(value);
    const QStringList parts = sections(code);
    QString section = parts.first();
    double v = value;
    bool sign = false;
    // A section of its own for negatives brings its own marks, so no minus is added: -1234 with
    // #,##0 ;(#,##0) shows "(1,234)".
    if (value < 0 && parts.size() >= 2 && !parts.at(1).isEmpty()) {
        section = parts.at(1);
        v = -value;
    } else if (value == 0 && parts.size() >= 3) {
        section = parts.at(2);
    } else if (value < 0) {
        // The first section says nothing about a minus, so the sign is remembered and put before
        // the finished text.
        sign = true;
        v = -value;
    }
    if (section.trimmed().isEmpty() || section == QLatin1String("@") ||
        section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return generalText(value);
    if (sectionIsDate(section)) {
        if (value < 0 || value > 2958465.0)   // past 9999-12-31 a workbook shows no date
            return generalText(value);
        // Day 0 of the 1904 system is 1904-01-01, which is day 1462 in the 1900 system that
        // dateText counts in.
        return dateText(date1904 ? value + 1462 : value, tokens(section, true));
    }
    // Cut again as a number, since sectionIsDate read the section by the date rules, under which
    // 0, # and the comma are literals.
    const QList<Token> items = tokens(section, false);
    bool anyDigit = false, general = false;
    for (const Token &t : items) {
        anyDigit = anyDigit || t.kind == Token::Digit;
        general = general || t.kind == Token::General;
    }
    QString text;
    // With 0;-0;"none" a zero picks the third section, which has no placeholder, and shows just
    // "none".
    if (general || !anyDigit) {
        // Literals around General, or a section of literals only.
        for (const Token &t : items)
            text += t.kind == Token::General ? generalText(v) : t.text;
    } else {
        text = numberText(v, items);
    }
    // With the single section 0.0, the value -2.5 is formatted as 2.5 and gets its minus back
    // here.
    return sign ? QLatin1Char('-') + text : text;
}

} // namespace sheet
