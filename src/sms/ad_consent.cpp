/*
 * Records the day of advertising consent in the memo field of chosen members and supplies the
 * question and result texts around it. The same line is both appended and searched for, so
 * repeating a run for one day adds nothing.
 */
#include "sms/ad_consent.h"

#include "platform/db/database.h"

#include <QSet>

namespace smsconsent {

QString consentLine(const QDate &day)
{
    // The leading space separates the line from the memo text before it. Changing the wording
    // would stop earlier entries from being recognised.
    return QStringLiteral(" 광고수신동의일 : ") + day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString questionText(int members)
{
    return QStringLiteral("선택된 회원 %1명에게 수신동의 일자를 <메모>란에 기록 하시겠습니까?").arg(members);
}

QString doneText(const QDate &day, int written)
{
    return QStringLiteral("광고수신동의일 : ") + day.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral("이 메모란에 적용 되었습니다.\n(%1명)").arg(written);
}

int writeConsent(db::Database &member, const QList<qint64> &memberKeys, const QDate &day)
{
    const QString line = consentLine(day);
    QSet<qint64> done;
    int written = 0;
    db::Transaction t(member);
    for (const qint64 key : memberKeys) {
        // Skips zero and repeated keys: 5, 0, 5, 7 leads to two statements.
        if (key == 0 || done.contains(key))
            continue;
        done.insert(key);
        // One statement reads and writes: a memo that already holds the line is left as it is.
        written += member.execute(QStringLiteral("UPDATE 회원명부 SET 메모2 = coalesce(메모2, '') || ?1 "
                                                 "WHERE codeman = ?2 AND instr(coalesce(메모2, ''), ?1) = 0"),
                                  {line, key});
    }
    // Committed once, after the last member.
    t.commit();
    return written;
}

} // namespace smsconsent
