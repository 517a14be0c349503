/*
 * Writes a member's dues for one year month by month, first the row of 금액 and then the cash-book
 * posting that hangs on it. The row's Serial_KA, found or newly inserted, is the key the posting
 * is looked up by, so the row has to be settled first. Amounts are parsed on the way, and one that
 * does not fit stops the run with an exception.
 */
#include "roster/member_dues.h"

#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"

namespace roster {

qint64 duesAmount(const QString &typed)
{
    const QString digits = Su(typed);
    // toLongLong fails on an empty text and on a lone minus, so both become 0 here instead of
    // ending in the overflow error below.
    if (digits.isEmpty() || digits == QLatin1String("-"))
        return 0;
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    if (!ok)
        throw AppError(AppError::Overflow, QStringLiteral("금액이 너무 큽니다: %1").arg(typed.trimmed()),
                       QStringLiteral("Top.frm"));
    return amount;
}

QString duesSummary(int month, const QString &kis, const QString &code, const QString &name)
{
    // The three texts go in with a single arg call, so a name that itself contains something like
    // %2 is not filled in again.
    return QStringLiteral("%1월분회비 %2-%3(%4)").arg(month + 1).arg(kis, code, name);
}

DuesWritten writeDues(db::Database &member, qint64 codeman, int year, const MonthEntries &months,
                      const QString &kis, const QString &code, const QString &name)
{
    DuesWritten out;
    for (int i = 0; i < 12; ++i) {
        const MonthEntry &m = months[size_t(i)];
        if (m.amount.trimmed().isEmpty() && m.date.trimmed().isEmpty())
            continue;   // the month's row and posting stay as they are, whatever the tick shows
        // This can throw after earlier months were written, so the caller's transaction has to
        // undo those as well.
        const qint64 amount = duesAmount(m.amount);
        const int paid = m.paid ? 1 : 0;
        const QString date = m.date.isNull() ? QString("") : m.date;   // a null text would be stored as Null
        // 월 holds the index 0 to 11 while the posting's text counts from 1: May is stored as 4 and
        // reads 5월분회비.
        const QVariant serial = member.scalar(
            QStringLiteral("select Serial_KA from [금액] where 회원번호 = ? and 년도 = ? and 월 = ?"), {codeman, year, i});
        qint64 serialKa = 0;
        if (serial.isNull()) {
            serialKa = member.insert(QStringLiteral("금액"), {{QStringLiteral("회원번호"), codeman},
                                                            {QStringLiteral("년도"), year},
                                                            {QStringLiteral("월"), i},
                                                            {QStringLiteral("납입여부"), paid},
                                                            {QStringLiteral("금액"), amount},
                                                            {QStringLiteral("납입날짜"), date}});
        } else {
            serialKa = serial.toLongLong();
            member.execute(QStringLiteral("update [금액] set 납입여부 = ?, 금액 = ?, 납입날짜 = ? where Serial_KA = ?"),
                           {paid, amount, date, serialKa});
        }
        ++out.rows;
        const QVariant posting =
            member.scalar(QStringLiteral("select Serial_Money from [Money] where Serial_KA_ID = ?"), {serialKa});
        // An unpaid month keeps its row with amount and date. Unticking a posted month adds 1 to
        // rows and 1 to removed, and nothing to postings.
        if (!m.paid) {
            if (!posting.isNull())
                out.removed += member.execute(QStringLiteral("delete from [Money] where Serial_Money = ?"), {posting});
            continue;
        }
        const QString summary = duesSummary(i, kis, code, name);
        // A posting already there is rewritten in full, since the amount, date, class, code or
        // name may have changed; a second insert would book the income twice.
        if (posting.isNull())
            member.insert(QStringLiteral("Money"), {{QStringLiteral("Serial_KA_ID"), serialKa},
                                                  {QStringLiteral("수입지출"), 0},
                                                  {QStringLiteral("날짜"), date},
                                                  {QStringLiteral("명칭"), QStringLiteral("회비")},
                                                  {QStringLiteral("적요"), summary},
                                                  {QStringLiteral("수입"), amount},
                                                  {QStringLiteral("지출"), 0},
                                                  {QStringLiteral("내용"), QStringLiteral("현금")}});
        else
            member.execute(QStringLiteral("update [Money] set 수입지출 = 0, 날짜 = ?, 명칭 = ?, 적요 = ?, 수입 = ?, 지출 = 0, "
                                          "내용 = ? where Serial_Money = ?"),
                           {date, QStringLiteral("회비"), summary, amount, QStringLiteral("현금"), posting});
        ++out.postings;
    }
    return out;
}

} // namespace roster
