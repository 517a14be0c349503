/*
 * Works out a member's birthday in a given year as "yyyy-MM-dd" text and stores it for the listed
 * members. mnuSang reads the rows through listedRows, passes each stored birthday and calendar
 * flag to thisYearBirthday, and updates the members whose date differs. A birthday that yields no
 * date ends as a skipped count, not as an error.
 */
#include "addresses/birthdays.h"

#include "common/lunar_calendar.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/vb.h"

#include <QDate>

namespace addresses {

std::optional<QString> thisYearBirthday(const QString &birthday, const QString &calendarFlag, int year)
{
    const QString text = TrimSpaces(birthday);
    if (Su(text).size() != 8)
        return std::nullopt;
    // The positions count the hyphens: "1960-02-29" gives month 2 and day 29; the stored year is
    // not used.
    const int month = int(vb::Val(text.mid(5, 2)));
    const int day = int(vb::Val(text.right(2)));
    QDate date;
    if (TrimSpaces(calendarFlag) == QLatin1String("1")) {
        if (year < lunar::kFirstYear || year > lunar::kLastYear)
            return std::nullopt;
        date = lunar::toSolar(year, month, day);
    } else {
        // Checked in a leap year, so 29 February is a birthday; in a common year it is kept on the 28th.
        if (!QDate(2000, month, day).isValid())
            return std::nullopt;
        date = QDate(year, month, month == 2 && day == 29 && !QDate::isLeapYear(year) ? 28 : day);
    }
    if (!date.isValid())
        return std::nullopt;
    // The year comes from the date, as a late lunar month can fall in the next solar year: lunar
    // 12-15 of 2024 is 2025-01-14.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

BatchOutcome mnuSang(AppState &state, const QList<qint64> &listKeys, int year)
{
    if (listKeys.isEmpty())
        return nothingToDo();
    return runMemberBatch(
        state, QStringLiteral("mnuSang_Click"), QStringLiteral("금년생일을 등록하지 못했습니다. 아무것도 바뀌지 않았습니다."),
        [&](db::Database &m, BatchOutcome &out) {
            using namespace data::member;
            QStringList names;
            const db::Recordset rows = listedRows(m, {Birthday, Calendar, BirthdayThisYear}, listKeys, &names);
            const QString update = QStringLiteral("update [회원명부] set %1 = ? where codeman = ?").arg(names[2]);
            for (const QVariantList &row : rows.rows()) {
                const std::optional<QString> date = thisYearBirthday(row[1].toString(), row[2].toString(), year);
                if (!date) {
                    ++out.left;
                    continue;
                }
                // A member already holding this date is neither written nor counted, so changed
                // plus left can be less than the rows read.
                if (row[3].isNull() || row[3].toString() != *date) {
                    m.execute(update, {*date, row[0]});
                    ++out.changed;
                }
            }
            out.message = QStringLiteral("금년생일을 %1명 등록했습니다.\n생일이 날짜가 아니어서 건너뛴 회원: %2명")
                              .arg(out.changed)
                              .arg(out.left);
        });
}

} // namespace addresses
