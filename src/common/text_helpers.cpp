/*
 * Cleans typed or stored text and checks resident numbers, without touching the caller's string.
 * The number cleaners first trim spaces, then copy the characters they keep one by one, and differ
 * mainly in how they treat "-" and ".". isAsciiDigit is the shared digit test, so full-width and
 * other Unicode digits are not taken as digits by any of them.
 */
#include "common/text_helpers.h"

#include <algorithm>
#include <array>

namespace {

QString withoutLineBreaks(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isAsciiDigits(const QString &text)
{
    // all_of is true for an empty range, so the empty text has to be ruled out first.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isAsciiDigit);
}

QString TrimSpaces(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString xTrim(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QString RemoveEnter(const QString &text)
{
    // Trimming comes first, so a space shielded by a line break survives: " 12 \r\n" gives "12 ".
    return withoutLineBreaks(TrimSpaces(text));
}

QString Su(const QString &text)
{
    const QString s = RemoveEnter(text);
    QString out;
    // Only a leading "-" counts as a sign: "-1,234" gives "-1234", while "12-3" gives "123". A
    // lone "-" comes back as "-", so the result is not always a number.
    if (s.startsWith(QLatin1Char('-')))
        out += QLatin1Char('-');
    for (QChar c : s)
        if (isAsciiDigit(c))
            out += c;
    return out;
}

QString SuJuso(const QString &text)
{
    QString out;
    for (QChar c : RemoveEnter(text))
        if (isAsciiDigit(c) || c == QLatin1Char('-'))
            out += c;
    return out;
}

QString SuPoint(const QString &text)
{
    const QString s = TrimSpaces(text);
    if (s.isEmpty())
        return QString();
    QString out;
    for (QChar c : s)
        if (isAsciiDigit(c) || c == QLatin1Char('.'))
            out += c;
    // A "-" at any place makes the result negative: "1-2.5" gives "-12.5". Repeated points are all
    // kept.
    return s.contains(QLatin1Char('-')) ? QLatin1Char('-') + out : out;
}

QString PointDate(const QString &text)
{
    // One "." per character, so a date written with Hangul units (2003년1월5일) gives 2003.1.5.
    QString out = text;
    for (QChar &c : out)
        if (!isAsciiDigit(c))
            c = QLatin1Char('.');
    return out;
}

QString TelNoInput(const QString &text)
{
    // Area codes after which the dash goes in, with 044 (Sejong) beside the others.
    static const std::array<QLatin1String, 17> areaCodes = {
        QLatin1String("070"), QLatin1String("064"), QLatin1String("063"), QLatin1String("062"),
        QLatin1String("061"), QLatin1String("055"), QLatin1String("054"), QLatin1String("053"),
        QLatin1String("052"), QLatin1String("051"), QLatin1String("044"), QLatin1String("043"),
        QLatin1String("042"), QLatin1String("041"), QLatin1String("033"), QLatin1String("032"),
        QLatin1String("031"),
    };
    const QString t = TrimSpaces(text);
    // Whole-text matches keep the dash from being added twice: once "02" has become "02-", it no
    // longer matches.
    bool dash = t == QLatin1String("02");
    if (!dash && t.size() == 3) {
        // Any third character after "01" is accepted, so 010 and 011 need no entry in the table.
        dash = t.startsWith(QLatin1String("01"));
        for (QLatin1String code : areaCodes)
            dash = dash || t == code;
    }
    // The dash follows the box's text as typed, trailing spaces included.
    return dash ? text + QLatin1Char('-') : text;
}

QString JIdCheck::warning() const
{
    if (outcome != CheckDigitMismatch)
        return QString();
    return QStringLiteral("주민등록번호의 끝자리(검증번호)가 맞지 않습니다.\n"
                          "2020년 10월 이후에 발급된 번호는 끝자리가 검증번호가 아니므로 맞지 않을 수 있습니다.");
}

JIdCheck JIdChk(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (isAsciiDigit(c))
            digits += c;
    // Separators were dropped above, so a number typed with or without its dash has 13 digits
    // here; any other count ends the check before digits are indexed.
    if (digits.size() != 13)
        return {JIdCheck::NotAResidentNumber};
    static const std::array<int, 12> weights = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    // With twelve 1s the sum is that of the weights, 58; 58 % 11 is 3 and 11 - 3 is 8, so the
    // thirteenth digit must be 8.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits[i].digitValue() * weights[size_t(i)];
    // 11 - remainder, where 10 counts as 0 and 11 as 1.
    const int check = (11 - sum % 11) % 10;
    return {digits[12].digitValue() == check ? JIdCheck::Valid : JIdCheck::CheckDigitMismatch};
}
