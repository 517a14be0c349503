/*
 * Turns a member's row and dues rows into plain values for the record display, without touching a
 * widget. recordValues reads the row, partly by fixed position and partly through the positions
 * RecordFieldIndex finds by name. readDues runs one statement for the work year's months and one
 * for the arrears, and shapes both for showing; workYearMonths and arrearsSum get the same kind of
 * results from rows already in memory. displayAction tells the caller how much of this a move
 * needs.
 */
#include "members/record_display.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/grouped_number.h"
#include "platform/vb.h"

namespace members {
namespace {

// A position outside the row, such as the -1 of a name not found, reads as Null. It then shows as
// empty text, option 0 or a cleared box instead of failing.
QVariant field(const QVariantList &row, int position)
{
    return position >= 0 && position < row.size() ? row.at(position) : QVariant();
}

QString fieldText(const QVariantList &row, int position) { return displayText(field(row, position)); }

// The numeric value of a text, as an option group or a check box reads it; text that is no number reads 0.
double numeric(const QString &text)
{
    try {
        return vb::Val(text);
    } catch (const AppError &) {
        return 0;
    }
}

// An option group of two takes the text's number as its option; a number it has no option for shows option 0.
int optionOf(const QString &text)
{
    const double v = numeric(text);
    return v == 1 ? 1 : 0;
}

// A check box is ticked by 1 and cleared by anything else (a value that is not a box state shows cleared).
bool tickOf(const QString &text) { return numeric(text) == 1; }

} // namespace

QString displayText(const QVariant &value) { return value.isNull() ? QString() : value.toString(); }

// QString("") and not QString(): a null text goes into the file as Null.
QVariant nullRepairValue(bool textField) { return textField ? QVariant(QString("")) : QVariant(0); }

// Lists position and replacement for the Null fields. With textFields {true, true, false}, a row
// Null, "a", Null gives (0, "") and (2, 0). A position beyond the end of textFields counts as
// text.
QList<QPair<int, QVariant>> nullRepairs(const QVariantList &row, const QList<bool> &textFields)
{
    QList<QPair<int, QVariant>> out;
    for (int i = 0; i < row.size(); ++i)
        if (row.at(i).isNull())
            out.append({i, nullRepairValue(textFields.value(i, true))});
    return out;
}

RecordFieldIndex RecordFieldIndex::fromNames(const QStringList &names)
{
    auto at = [&names](const char16_t *name) {
        const QString n = QString::fromUtf16(name);
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(n, Qt::CaseInsensitive) == 0)
                return i;
        // No field has position -1, and field() reads it as Null.
        return -1;
    };
    RecordFieldIndex x;
    x.메모1 = at(u"메모1");
    x.메모2 = at(u"메모2");
    x.인쇄추가 = at(u"인쇄추가");
    x.배달장소 = at(u"배달장소");
    x.입력일시 = at(u"입력일시");
    x.납입유무 = at(u"납입유무");
    x.분기구분 = at(u"분기구분");
    x.가입년월일 = at(u"가입년월일");
    x.전화1 = at(u"전화1");
    x.성명 = at(u"성명");
    x.codeman = at(u"codeman");
    return x;
}

const RecordFieldIndex &RecordFieldIndex::standard()
{
    // Built once, on first use, from the schema's field order, so it fits rows whose columns come
    // in that same order.
    static const RecordFieldIndex index = fromNames(data::memberTable().fieldNames());
    return index;
}

RecordValues recordValues(const QVariantList &row, const RecordFieldIndex &x)
{
    RecordValues v;
    // The first 34 fields go to the box of the same number, so reordering those columns would move
    // texts between boxes. This runs before the options below, two of which read txtData.
    for (int i = 0; i < 34; ++i)
        v.txtData[i] = fieldText(row, i);
    v.xOptSungB = optionOf(v.txtData[data::member::Gender]);
    v.xOptSuS = optionOf(v.txtData[data::member::PrintNameFlag]);
    v.xChkPrint = tickOf(fieldText(row, x.입력일시));
    v.xOptYangEum = optionOf(fieldText(row, x.분기구분));
    // Compared as text, unlike the options read through optionOf: " 2 " selects option 1, "02"
    // does not.
    v.OptKum = fieldText(row, x.납입유무).trimmed() == QLatin1String("2") ? 1 : 0;
    v.xOptSunNap = fieldText(row, x.가입년월일).trimmed() == QLatin1String("2") ? 1 : 0;
    v.memo1 = fieldText(row, x.메모1);
    v.memo2 = fieldText(row, x.메모2);
    v.ChkAdd = tickOf(fieldText(row, x.인쇄추가));
    v.OptWhere = fieldText(row, x.배달장소).trimmed() == QLatin1String("1") ? 1 : 0;
    v.codeman = field(row, x.codeman).toLongLong();
    v.tel1 = fieldText(row, x.전화1);
    v.name = fieldText(row, x.성명);
    return v;
}

std::array<MonthView, 12> workYearMonths(const QList<DuesRow> &rows, qint64 member, int year)
{
    const StoredMonths stored = storedMonths(rows, member, year);
    std::array<MonthView, 12> months;
    for (size_t m = 0; m < months.size(); ++m)
        months[m] = monthView(stored[m]);
    return months;
}

StoredMonths storedMonths(const QList<DuesRow> &rows, qint64 member, int year)
{
    StoredMonths months;
    for (const DuesRow &r : rows) {
        // The month is an index into twelve entries, so the range test has to come before the
        // store. It also drops a Null month, which duesRowFrom turns into -1.
        if (r.member != member || r.year != year || r.month < 0 || r.month > 11)
            continue;
        // A Null amount or paid flag becomes 0 here, and of two rows for the same month the later
        // one stands.
        months[r.month] = {true, r.amount.value_or(0), r.paid.value_or(0), r.date};
    }
    return months;
}

namespace {

QList<DuesRow> workYearRows(db::Database &member, qint64 codeman, int year)
{
    // Typed reads straight from the statement: a move of the record display runs this once.
    QList<DuesRow> rows;
    // The values are bound in the order of the question marks, member then year. The statement
    // does not select these two, so duesRowFrom is given them.
    member.forEachRow(workYearSql(), {codeman, year},
                      [&](const db::Database::RowView &r) { rows << duesRowFrom(codeman, year, r); });
    return rows;
}

} // namespace

StoredMonths readStoredMonths(db::Database &member, qint64 codeman, int year)
{
    return storedMonths(workYearRows(member, codeman, year), codeman, year);
}

MonthView monthView(const StoredMonth &month)
{
    // A month without a row shows blank, which keeps it apart from a stored amount of 0.
    if (!month.exists)
        return {};
    return {vb::FormatGrouped(month.amount), month.date, month.paid == 1};
}

std::optional<qint64> arrearsSum(const QList<DuesRow> &rows, qint64 member)
{
    std::optional<qint64> sum;
    // An empty paid flag is not taken as unpaid, and the year plays no part: unpaid rows of 10000
    // and 5000 from different years give 15000. The sum stays empty until a row counts.
    for (const DuesRow &r : rows)
        if (r.member == member && r.paid && *r.paid == 0 && r.month < 12 && r.amount)
            sum = sum.value_or(0) + *r.amount;
    return sum;
}

QString arrearsText(std::optional<qint64> sum)
{
    // No sum and a sum of 0 differ: an unpaid row with amount 0 reads "미수금 0 원".
    if (!sum)
        return QStringLiteral("미수금 없음");
    // "###,###,##0": the grouped digits, 0 as "0".
    return QStringLiteral("미수금 ") + (*sum ? vb::FormatGrouped(*sum) : QStringLiteral("0")) + QStringLiteral(" 원");
}

QString workYearSql()
{
    // duesRowFrom reads these columns by number, so their order must change in both places
    // together.
    return QStringLiteral("select 월, 금액, 납입여부, 납입날짜 from [금액] where 회원번호 = ? and 년도 = ? "
                          "and 월 >= 0 and 월 <= 11");
}

QString arrearsSql()
{
    // Without a group clause this returns one row even when nothing matches, with Null as the sum;
    // readDues checks for that.
    return QStringLiteral("select sum(금액) as misu from [금액] where 회원번호 = ? and 납입여부 = 0 and 월 < 12");
}

DuesRow duesRowFrom(qint64 member, int year, const db::Database::RowView &row)
{
    DuesRow r;
    r.member = member;
    r.year = year;
    r.month = row.isNull(0) ? -1 : int(row.integer(0));
    // Null amount and paid flag stay unset here, because arrearsSum must tell them from 0.
    if (!row.isNull(1))
        r.amount = row.integer(1);
    if (!row.isNull(2))
        r.paid = int(row.integer(2));
    r.date = row.text(3);
    return r;
}

DuesView readDues(db::Database &member, qint64 codeman, int workYear)
{
    DuesView v;
    // Set before the reads, so that the label has a text even when a statement fails.
    v.misu = arrearsText(std::nullopt);
    try {
        const QList<DuesRow> rows = workYearRows(member, codeman, workYear);
        v.stored = storedMonths(rows, codeman, workYear);
        // Made from the stored months just read, so both forms of the year agree without a second
        // query.
        for (size_t m = 0; m < v.months.size(); ++m)
            v.months[m] = monthView(v.stored[m]);
        std::optional<qint64> misu;
        member.forEachRow(arrearsSql(), {codeman}, [&](const db::Database::RowView &r) {
            if (!r.isNull(0))
                misu = r.integer(0);
        });
        v.misu = arrearsText(misu);
    } catch (const AppError &e) {
        // The error is logged and goes no further: the caller gets whatever was filled in before
        // it.
        LogError(QStringLiteral("Top.frm"), QStringLiteral("Data1_Reposition"), e);
    }
    return v;
}

DisplayAction displayAction(int recordCount, bool addNewVisible, bool gbBusy)
{
    // addNewVisible matters only without records, and gbBusy only with them.
    if (recordCount < 1)
        return addNewVisible ? DisplayAction::Clear : DisplayAction::Nothing;
    return gbBusy ? DisplayAction::CountersOnly : DisplayAction::Full;
}

RecordValues clearedValues(const RecordValues &before)
{
    RecordValues v;
    // The class year and the option groups copied below carry over, so the next new record starts
    // with the previous choices. Fields not named here keep the defaults of RecordValues.
    v.txtData[data::member::ClassYear] = before.txtData[data::member::ClassYear];
    v.ChkAdd = true;
    v.OptKum = 0;
    v.xChkPrint = false;
    v.OptWhere = before.OptWhere;
    v.xOptSunNap = before.xOptSunNap;
    v.xOptYangEum = before.xOptYangEum;
    v.xOptSungB = before.xOptSungB;
    v.xOptSuS = before.xOptSuS;
    return v;
}

QString positionCounter(int position, int recordCount)
{
    // position counts from 0: the first of 25 shows as 1/25. Without records the place is 0,
    // whatever position holds.
    return QStringLiteral("현위치/총인원 : %1/%2").arg(recordCount < 1 ? 0 : position + 1).arg(recordCount);
}

QString selectionCounter(int selected) { return QStringLiteral("선 택 : %1").arg(selected); }

QString selectionChangeCounter(int selected) { return QStringLiteral("선택 : %1").arg(selected); }

} // namespace members
