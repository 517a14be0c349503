#include "sms/recipient_lines.h"

#include "common/byte_text.h"
#include "common/text_helpers.h"

#include <QSet>

namespace smsrecipients {

QString numberOf(const QString &line) { return Su(MidH(line, 12, 20)); }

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
    const bool zeroFirstAndThird = d.size() >= 3 && d[0] == QLatin1Char('0') && d[2] == QLatin1Char('0');
    if (!mobile && !zeroFirstAndThird)
        return QStringLiteral("추가할 휴대폰 번호를 바르게 입력해 주세요.");
    const QString number = numberOf(handLine(typed));
    for (const QString &line : lines)
        if (numberOf(line) == number)
            return QStringLiteral("이미 목록에 있는 번호입니다.");
    return std::nullopt;
}

QString handLine(const QString &typed) { return QStringLiteral("추가       ") + typed; }

QString countCaption(int ticked)
{
    return QStringLiteral("SMS,LMS(장문) 문자메시지 보내기(") + QString::number(ticked) + QStringLiteral("건)");
}

} // namespace smsrecipients
