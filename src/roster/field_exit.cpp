#include "roster/field_exit.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"

namespace roster {

namespace {

constexpr int kLocalDigits = 7;   // a local number: three or four digits, then four

// The area code or mobile prefix the number starts with (the ones the typing rule puts a "-" after); "" when none.
QString phonePrefix(const QString &number)
{
    for (int n : {2, 3}) {
        const QString head = number.left(n);
        if (head.size() == n && TelNoInput(head) == head + QLatin1Char('-'))
            return head;
    }
    return QString();
}

} // namespace

QString phoneHyphen(const QString &text)
{
    QString t = TrimSpaces(text);
    const auto suffixAt = [](const QString &s) {
        return s.size() >= 2 && (s[s.size() - 2] == QLatin1Char('~') || s[s.size() - 2] == QLatin1Char('/'));
    };
    // Without any "-" the prefix is split off first, so the local number is not cut in the wrong place.
    if (!t.contains(QLatin1Char('-'))) {
        const QString number = suffixAt(t) ? t.left(t.size() - 2) : t;
        const QString prefix = phonePrefix(number);
        if (!prefix.isEmpty() && number.size() - prefix.size() >= kLocalDigits)
            t = prefix + QLatin1Char('-') + t.mid(prefix.size());
    }
    QString s;
    QString p;
    if (suffixAt(t)) {
        s = t.right(2);
        const QString head = t.left(t.size() - 2);
        p = head.right(kLocalDigits);
    } else {
        p = t.right(kLocalDigits);
    }
    // A "-" in front of the local part is dropped from it and stays with what stands before it.
    if (p.startsWith(QLatin1Char('-')))
        p.remove(0, 1);
    const qsizetype pStart = t.size() - s.size() - p.size();
    if (p.contains(QLatin1Char('-')))
        return t.endsWith(QLatin1Char('-')) ? QString() : text;
    QString formed = p;
    if (p.size() == 6)
        formed = p.left(2) + QLatin1Char('-') + p.right(4);
    else if (p.size() == 7)
        formed = p.left(3) + QLatin1Char('-') + p.right(4);
    if (t.size() < kLocalDigits)
        return formed + s;
    return t.left(pStart) + formed + s;
}

QString dateMessage(const QString &text, const QDate &today)
{
    const QString v = text.left(10);
    if (v.isEmpty() || (LenH(v) == 10 && Su(v).size() == 8))
        return QString();
    return QStringLiteral("날짜표기가 잘못 되었습니다\r\n") + today.toString(QStringLiteral("yyyy.MM.dd"))
         + QStringLiteral("와 같은 형태로 입력해 주세요");
}

QString residentMessage(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const JIdCheck check = JIdChk(text);
    if (!check.accepted())
        return QStringLiteral("주민등록번호가 올바르지 않습니다");
    return check.warning();
}

LeftBox leaveBox(int position, const QString &text, int maxBytes, const BoxFlags &flags, const QDate &today)
{
    LeftBox out;
    out.text = text;
    if (maxBytes > 0 && LenH(text) > maxBytes) {
        out.limitMessage = kTooLongMessage;
        out.text = LeftH(text, maxBytes);
    }
    out.clearsAddrFilled = position != 3 && position != 4 && position != 6 && position != 7;
    if (position <= 19 && flags.phone)
        out.text = phoneHyphen(out.text);
    if (flags.date) {
        const QString m = dateMessage(out.text, today);
        if (!m.isEmpty())
            out.messages << m;
    }
    // A resident-number mark is checked at every position; the default mark stands at 21.
    if (flags.resident) {
        const QString m = residentMessage(out.text);
        if (!m.isEmpty())
            out.messages << m;
    }
    return out;
}

bool wantsSameCheck(int position, const BoxFlags &flags, bool entering, const QString &text,
                    const QString &entryText)
{
    return position >= 0 && position <= 19 && flags.sameCheck && entering && text != entryText;
}

} // namespace roster
