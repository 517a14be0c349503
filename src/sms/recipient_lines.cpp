/*
 * Reads recipient lines made of a fixed-width name column and a number field, judges the numbers,
 * drops repeats and words the results for the user. mobileNumber is the base: numberOf builds a
 * comparison key from its verdict, and both withoutDuplicates and handNumberRefusal compare by
 * that key. The functions keep no state between calls.
 */
#include "sms/recipient_lines.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"

#include <QSet>

#include <algorithm>

namespace smsrecipients {

namespace {
constexpr int kNameBytes = 11;
}

MobileNumber mobileNumber(const QString &field)
{
    QString rest = field.trimmed();
    // "+82 10-1234-5678" becomes "0 10-1234-5678" and ends as the digits 01012345678.
    if (rest.startsWith(QStringLiteral("+82")))
        rest = QLatin1Char('0') + rest.mid(3);
    MobileNumber out;
    bool other = false;
    for (const QChar c : std::as_const(rest)) {
        // Compares with the ASCII digits, so digits of other scripts, full-width ones for example,
        // count as foreign characters.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out.digits += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            other = true;
    }
    // The first fault that applies is the one reported, so "010-1234-000O" is NotDigits whatever
    // its length. A field of hyphens alone is not empty and ends as NotMobile.
    if (rest.isEmpty())
        out.fault = NumberFault::Empty;
    else if (other)
        out.fault = NumberFault::NotDigits;
    else if (!out.digits.startsWith(QStringLiteral("01")))
        out.fault = NumberFault::NotMobile;
    else if (out.digits.size() != 10 && out.digits.size() != 11)
        out.fault = NumberFault::Length;
    else
        out.fault = NumberFault::None;
    return out;
}

// The field starts at byte 12, counted from 1; max keeps the length from going negative on a line
// shorter than the name column.
QString numberField(const QString &line) { return MidH(line, kNameBytes + 1, std::max(LenH(line) - kNameBytes, 0)); }

QString faultText(const MobileNumber &number)
{
    switch (number.fault) {
    case NumberFault::None: return QString();
    case NumberFault::Empty: return QStringLiteral("번호 없음");
    case NumberFault::NotDigits: return QStringLiteral("숫자 아닌 글자");
    case NumberFault::NotMobile: return QStringLiteral("01로 시작하지 않음");
    case NumberFault::Length: return QStringLiteral("%1자리").arg(number.digits.size());
    }
    return QString();
}

QString unsentText(const QList<Unsent> &unsent, int shown)
{
    if (unsent.isEmpty())
        return QString();
    QString text = QStringLiteral("번호 오류 %1건:").arg(unsent.size());
    for (int i = 0; i < unsent.size() && i < shown; ++i) {
        const Unsent &u = unsent.at(i);
        const QString field = u.field.trimmed();
        text += QStringLiteral("\r\n") + u.name;
        if (!field.isEmpty())
            text += QLatin1Char(' ') + field;
        text += QStringLiteral(" (") + u.reason + QLatin1Char(')');
    }
    // With 25 lines unsent and 20 shown, the last line counts the other 5.
    if (unsent.size() > shown)
        text += QStringLiteral("\r\n외 %1건").arg(unsent.size() - shown);
    return text;
}

QString numberOf(const QString &line)
{
    const QString field = numberField(line);
    const MobileNumber number = mobileNumber(field);
    // The "?" keeps a faulty field from ever equaling a good number's digits. Lines without any
    // number all share the key "?".
    return number.ok() ? number.digits : QLatin1Char('?') + field.trimmed();
}

Filled withoutDuplicates(const QStringList &lines, const QList<qint64> &keys)
{
    Filled out;
    QSet<QString> seen;
    for (int i = 0; i < lines.size(); ++i) {
        const QString number = numberOf(lines[i]);
        if (seen.contains(number)) {
            ++out.dropped;
            continue;
        }
        seen.insert(number);
        // The key is looked up by the position in the input, not in the output, so it stays with
        // its line after earlier ones were dropped.
        out.lines << Line{lines[i], keys.value(i, 0)};
    }
    return out;
}

QString droppedText(int dropped)
{
    return dropped > 0 ? QStringLiteral("중복된 번호 %1건 제외").arg(dropped) : QString();
}

std::optional<QString> handNumberRefusal(const QString &typed, const QStringList &lines)
{
    if (typed.isEmpty())
        return QStringLiteral("추가할 휴대폰 번호를 입력해 주세요.");
    const QString d = Su(typed);
    const bool mobile = d.startsWith(QStringLiteral("01")) && d.size() >= 10;
    // Looser than mobileNumber: three characters are enough here, so a line that was let in can
    // still be given a fault later.
    const bool zeroFirstAndThird = d.size() >= 3 && d[0] == QLatin1Char('0') && d[2] == QLatin1Char('0');
    if (!mobile && !zeroFirstAndThird)
        return QStringLiteral("추가할 휴대폰 번호를 바르게 입력해 주세요.");
    // Wrapped as a list line first, so the typed number is cut and compared like the others:
    // "010-1234-5678" matches a line holding 01012345678.
    const QString number = numberOf(handLine(typed));
    for (const QString &line : lines)
        if (numberOf(line) == number)
            return QStringLiteral("이미 목록에 있는 번호입니다.");
    return std::nullopt;
}

// Two Hangul syllables of two bytes each and seven blanks fill the 11-byte name column, so
// numberField gives back the typed text.
QString handLine(const QString &typed) { return QStringLiteral("추가       ") + typed; }

QString countCaption(int ticked)
{
    return QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(") + QString::number(ticked) + QStringLiteral("건)");
}

} // namespace smsrecipients
