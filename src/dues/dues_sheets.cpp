/*
 * Builds the dues workbooks in three stages: read, lay out, save. writeDuesSheet reads the listed
 * members and a hash of dues rows by member key, passes both to the builder of the requested
 * sheet, and gives the resulting Cells to saveSheet. The builders touch neither database nor disk
 * and count rows and columns from 1; saveSheet turns them into the workbook's count from 0. A
 * failure to create the folder, or an AppError while saving, comes back as a message in
 * SheetOutcome, while a member database that is not open throws.
 */
#include "dues/dues_sheets.h"

#include "common/app_state.h"
#include "common/rules.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "platform/vb.h"
#include "platform/workbook.h"

#include <QDir>
#include <QUrl>
#include <algorithm>

namespace dues {

namespace {

const int kTitleRow = 1, kHeadingRow = 3, kFirstMemberRow = 4;
const QString kPaid = QStringLiteral("○");
const QString kUnpaid = QStringLiteral("×");

// An amount after a mark: thousands separators, no decimals, 0 gives nothing.
QString amountText(qint64 amount) { return vb::Format(amount, QStringLiteral("###,###,###")); }
// How an amount cell shows its number: the same look as amountText.
const QString kAmountFormat = QStringLiteral("#,##0");

// Skips an empty text, so it neither creates a cell nor clears one already there; to replace an
// old text by nothing the cell must be removed first, as periodSheet does.
void put(Cells &cells, int row, int column, const QString &text)
{
    if (!text.isEmpty())
        cells.insert({row, column}, SheetCell{text, std::nullopt});
}

void putAmount(Cells &cells, int row, int column, qint64 amount)
{
    if (amount != 0)
        cells.insert({row, column}, SheetCell{QString(), amount});
}

// The extra columns from a column on: the member code, then the two home-address lines joined by one blank.
void putExtras(Cells &cells, int row, int column, const SheetMember &m)
{
    put(cells, row, column, m.code);
    put(cells, row, column + 1, m.home1 + QLatin1Char(' ') + m.home2);
}

void putExtraHeadings(Cells &cells, int column)
{
    put(cells, kHeadingRow, column, QStringLiteral("코드"));
    put(cells, kHeadingRow, column + 1, QStringLiteral("주소"));
}

// Columns A to C of the year and period sheets: the company, the name and the phone, under their headings.
void putContactHeadings(Cells &cells)
{
    put(cells, kHeadingRow, 1, QStringLiteral("회사명"));
    put(cells, kHeadingRow, 2, QStringLiteral("성명"));
    put(cells, kHeadingRow, 3, QStringLiteral("전화"));
}

void putContact(Cells &cells, int row, const SheetMember &m)
{
    put(cells, row, 1, m.company);
    put(cells, row, 2, m.name);
    put(cells, row, 3, m.tel1);
}

// The row of the totals: two below the last member row, the fifth when no member was written.
int totalsRow(int members) { return kFirstMemberRow + members + 1; }

} // namespace

bool extraColumns(const Rules &rules, const QString &organisation)
{
    return rules.beginsWith(QStringLiteral("dues.extraColumns"), organisation);
}

// Months fill columns 4 to 15, the extras 16 and 17. A member listed twice has two rows and counts
// twice in the totals.
Cells yearSheet(int year, const QList<SheetMember> &members, const QHash<qint64, YearDues> &dues, bool extras)
{
    Cells c;
    put(c, kTitleRow, 4, QStringLiteral("%1년 납입내역").arg(year));
    putContactHeadings(c);
    for (int i = 0; i < 12; ++i)
        put(c, kHeadingRow, 4 + i, QStringLiteral("%1월").arg(i + 1));
    if (extras)
        putExtraHeadings(c, 16);

    std::array<qint64, 12> unpaid{}, paid{};
    static const YearDues none{};
    int row = kFirstMemberRow;
    for (const SheetMember &m : members) {
        putContact(c, row, m);
        const auto it = dues.constFind(m.codeman);
        const YearDues &months = it == dues.constEnd() ? none : *it;
        for (int i = 0; i < 12; ++i) {
            const std::optional<DuesCell> &d = months[size_t(i)];
            // A month without a row keeps this bare mark and adds to no total. An unpaid row of
            // 20000 shows ×20,000 and adds to unpaid; with paid set to 1 it shows ○20,000 and adds
            // to paid. A row of amount 0 shows the mark alone.
            QString mark = kUnpaid;
            if (d) {
                const bool isPaid = d->paid != 0;
                (isPaid ? paid : unpaid)[size_t(i)] += d->amount;
                mark = (isPaid ? kPaid : kUnpaid) + amountText(d->amount);
            }
            put(c, row, 4 + i, mark);
        }
        if (extras)
            putExtras(c, row, 16, m);
        ++row;
    }
    // Every member took one row, so the list size gives the place: three members fill rows 4 to 6
    // and the totals stand in rows 8 and 9.
    const int r = totalsRow(int(members.size()));
    put(c, r, 1, QStringLiteral("미납합계:"));
    put(c, r + 1, 1, QStringLiteral("납입합계:"));
    for (int i = 0; i < 12; ++i) {
        put(c, r, 4 + i, kUnpaid + amountText(unpaid[size_t(i)]));
        put(c, r + 1, 4 + i, kPaid + amountText(paid[size_t(i)]));
    }
    return c;
}

// kind selects the wording and the columns; it filters nothing. Who appears is settled by members,
// and a member's amount is taken whatever its paid flag says.
Cells monthSheet(MonthSheet kind, int year, const QString &month, const QString &caption19, const QString &caption17,
                 const QList<SheetMember> &members, const QHash<qint64, DuesCell> &dues, bool extras)
{
    const bool payers = kind == MonthSheet::Payers;
    Cells c;
    put(c, kTitleRow, 2,
        QStringLiteral("%1년%2월 %3").arg(QString::number(year), month,
                                          payers ? QStringLiteral("납입내역") : QStringLiteral("미납내역")));
    put(c, kHeadingRow, 1, caption19);
    put(c, kHeadingRow, 2, QStringLiteral("성명"));
    put(c, kHeadingRow, 3, caption17);
    put(c, kHeadingRow, 4, month + QStringLiteral("월"));
    // Column 5 holds the payment date on the payer sheet and the member code on the other, so the
    // extras stay off for payers; otherwise one would overwrite the other.
    const bool withExtras = extras && !payers;
    if (payers)
        put(c, kHeadingRow, 5, QStringLiteral("납입일"));
    if (withExtras)
        putExtraHeadings(c, 5);

    qint64 total = 0;
    int row = kFirstMemberRow;
    for (const SheetMember &m : members) {
        put(c, row, 1, m.field19);
        put(c, row, 2, m.name);
        put(c, row, 3, m.field17);
        const auto it = dues.constFind(m.codeman);
        if (it != dues.constEnd()) {
            putAmount(c, row, 4, it->amount);
            if (payers)
                put(c, row, 5, it->date);
            total += it->amount;
        }
        if (withExtras)
            putExtras(c, row, 5, m);
        ++row;
    }
    const int r = totalsRow(int(members.size()));
    put(c, r, 1, payers ? QStringLiteral("납입합계:") : QStringLiteral("미납합계:"));
    putAmount(c, r, 4, total);
    return c;
}

// Adds up, for each member, the amounts of the months whose date falls in the period. A month
// counts by its date alone; its paid flag is not looked at.
Cells periodSheet(int year, const Period &period, const QList<SheetMember> &members,
                  const QHash<qint64, YearDues> &dues, bool extras)
{
    Cells c;
    put(c, kTitleRow, 4, QStringLiteral("%1년 납입내역").arg(year));
    putContactHeadings(c);
    put(c, kHeadingRow, 4, QStringLiteral("입금일"));
    put(c, kHeadingRow, 5, QStringLiteral("금액"));
    if (extras)
        putExtraHeadings(c, 6);

    const QString from = db::normalDate(period.from), to = db::normalDate(period.to);
    qint64 grand = 0;
    qint64 previous = 0;
    int row = kFirstMemberRow;
    for (const SheetMember &m : members) {
        // Only neighbours are compared: keys 5, 5, 8, 5 give rows for 5, 8 and 5. The skip comes
        // before anything is written or added, so the repeat neither takes a row nor enters the
        // grand total.
        if (m.codeman == previous)
            continue;
        previous = m.codeman;
        putContact(c, row, m);
        qint64 sum = 0;
        const auto it = dues.constFind(m.codeman);
        if (it != dues.constEnd()) {
            for (const std::optional<DuesCell> &d : *it) {
                if (!d)
                    continue;
                // The date of the last month with a row stands, inside the period or not.
                c.remove({row, 4});
                // put ignores an empty date, so without the removal above a later month with no
                // date would leave an earlier month's date showing.
                put(c, row, 4, d->date);
                const QString date = db::normalDate(d->date);
                if (from <= date && date <= to)
                    sum += d->amount;
            }
        }
        grand += sum;
        putAmount(c, row, 5, sum);
        if (extras)
            putExtras(c, row, 6, m);
        ++row;
    }
    // Counts the rows written, not the members given, since repeats were skipped: two rows from a
    // list of three put the total in row 7.
    const int r = totalsRow(row - kFirstMemberRow);
    put(c, r, 1, QStringLiteral("합계:"));
    putAmount(c, r, 5, grand);
    return c;
}

// Reads the members in chunks of 256 keys and puts them back in the order of keys. The query asks
// for no order, so each row is placed through a sorted index of its chunk, and places left empty
// are dropped at the end.
QList<SheetMember> sheetMembers(db::Database &member, const std::vector<qint64> &keys)
{
    // One statement text for every chunk, so it stays prepared; the last chunk is padded with Null.
    constexpr int kChunk = 256;
    static const QString sql = [] {
        QString marks;
        for (int i = 0; i < kChunk; ++i)
            marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
        return QStringLiteral("select codeman, 회사명, 성명, 전화1, 참고14, 주소21, 주소22, 비고1, 그룹 from [회원명부] "
                              "where codeman in (%1)")
            .arg(marks);
    }();
    // Each row goes to the places of its key within its chunk; a key no longer in the file leaves its place empty.
    std::vector<std::optional<SheetMember>> placed(keys.size());
    std::vector<std::pair<qint64, size_t>> where;   // (key, place) of the chunk, by key
    where.reserve(kChunk);
    QVariantList params;
    params.reserve(kChunk);
    for (size_t first = 0; first < keys.size(); first += kChunk) {
        params.clear();
        where.clear();
        for (size_t i = first; i < first + kChunk; ++i) {
            // Null equals no codeman, so the padding matches no row: 300 keys make two queries,
            // the second with 44 keys and 212 Nulls.
            params << (i < keys.size() ? QVariant(keys[i]) : QVariant());
            if (i < keys.size())
                where.emplace_back(keys[i], i);
        }
        // Sorted by key, then place, for the binary search below: keys 7, 3, 7 become (3,1),
        // (7,0), (7,2).
        std::sort(where.begin(), where.end());
        member.forEachRow(sql, params, [&](const db::Database::RowView &r) {
            const SheetMember m{r.integer(0), r.text(1), r.text(2), r.text(3), r.text(4),
                                r.text(5),    r.text(6), r.text(7), r.text(8)};
            // Place 0 is the lowest possible, so the search lands on the first pair of this key;
            // the loop then fills each place that asked for it, in the example 0 and 2.
            auto it = std::lower_bound(where.begin(), where.end(), std::pair<qint64, size_t>(m.codeman, 0));
            for (; it != where.end() && it->first == m.codeman; ++it)
                placed[it->second] = m;
        });
    }
    QList<SheetMember> out;
    out.reserve(qsizetype(keys.size()));
    for (std::optional<SheetMember> &m : placed)
        if (m)
            out << std::move(*m);
    return out;
}

QHash<qint64, YearDues> yearDues(db::Database &member, int year)
{
    QHash<qint64, YearDues> out;
    // The rows of a member mostly come together: its months are reached without a look-up per row.
    qint64 last = 0;
    YearDues *months = nullptr;
    // The condition on 월 is needed because the value is used directly as an index into twelve
    // places. Should two rows share a member and month, the one read last stands.
    member.forEachRow(QStringLiteral("select 회원번호, 월, 금액, 납입여부, 납입날짜 from [금액] where 년도 = ? "
                                     "and 월 >= 0 and 월 <= 11"),
                      {year}, [&](const db::Database::RowView &r) {
                          const qint64 key = r.integer(0);
                          // months points into the hash, and an insertion may move its entries.
                          // out[key] is the only insertion and sets the pointer anew, so no stale
                          // pointer is used.
                          if (!months || key != last) {
                              months = &out[key];
                              last = key;
                          }
                          (*months)[size_t(r.integer(1))] = DuesCell{r.integer(2), int(r.integer(3)), r.text(4)};
                      });
    return out;
}

QHash<qint64, DuesCell> monthDues(db::Database &member, int year, int month)
{
    QHash<qint64, DuesCell> out;
    member.forEachRow(QStringLiteral("select 회원번호, 금액, 납입여부, 납입날짜 from [금액] where 년도 = ? and 월 = ?"),
                      {year, month}, [&](const db::Database::RowView &r) {
                          out.insert(r.integer(0), DuesCell{r.integer(1), int(r.integer(2)), r.text(3)});
                      });
    return out;
}

// A member whose unpaid rows all lack an amount gets no entry, just like one with nothing unpaid,
// so a missing key means no arrears.
QHash<qint64, qint64> allArrears(db::Database &member)
{
    QHash<qint64, qint64> out;
    member.forEachRow(QStringLiteral("select 회원번호, sum(금액) from [금액] where 납입여부 = 0 and 월 < 12 "
                                     "and 금액 is not null group by 회원번호"),
                      {}, [&](const db::Database::RowView &r) { out.insert(r.integer(0), r.integer(1)); });
    return out;
}

QString heldOpenText(const QString &path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral("\n화일이 이미 열려 있습니다\n화일을 닫고 다시 실행하여 주십시요");
}

SheetOutcome saveSheet(const Cells &cells, const QString &appPath, const QDateTime &now, const desktop::UrlOpener &open)
{
    SheetOutcome out;
    const QString folder = QDir(appPath).filePath(QStringLiteral("Excel"));
    if (!QDir().mkpath(folder)) {
        out.path = folder;
        out.message = QStringLiteral("엑셀 파일을 만들 수 없습니다.\n%1\n폴더를 만들 수 없습니다.")
                          .arg(QDir::toNativeSeparators(folder));
        return out;
    }
    out.path = xlsx::datedUniquePath(folder, now);
    xlsx::Workbook book;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // Cell (1, 4), shown as D1, becomes row 0, column 3 here.
        const int row = it.key().first - 1, column = it.key().second - 1;
        if (!it->amount) {
            book.writeText(row, column, it->text);
            continue;
        }
        book.writeNumber(row, column, double(*it->amount));
        book.format({row, column, row, column}, xlsx::CellFormat().withNumberFormat(kAmountFormat));
    }
    try {
        xlsx::saveWhole(book, out.path);
    } catch (const AppError &e) {
        // Asked only after the save has failed, to tell a file held by another program from other
        // errors, which show the error's own description.
        out.message = xlsx::heldOpen(out.path)
                          ? heldOpenText(out.path)
                          : QStringLiteral("엑셀 파일을 만들 수 없습니다.\n%1\n%2")
                                .arg(QDir::toNativeSeparators(out.path), e.description);
        return out;
    }
    // The outcome counts as saved from here on, even if no opener is given or it fails; the
    // message then concerns the opening alone.
    out.saved = true;
    if (!open || !open(QUrl::fromLocalFile(out.path)))
        out.message = QStringLiteral("엑셀 파일을 저장했지만 열 프로그램을 찾지 못했습니다.\n%1")
                          .arg(QDir::toNativeSeparators(out.path));
    return out;
}

SheetOutcome writeDuesSheet(AppState &state, const SheetRequest &request, const QDateTime &now,
                            const desktop::UrlOpener &open)
{
    if (!state.gdbMember)
        throw AppError(AppError::DatabaseError, QStringLiteral("회원 자료가 열려 있지 않습니다."));
    db::Database &member = *state.gdbMember;
    const bool extras = extraColumns(state.rules, state.gsUser[0]);
    const QList<SheetMember> members = sheetMembers(member, request.keys);
    Cells cells;
    switch (request.kind) {
    case SheetRequest::Kind::Year:
        cells = yearSheet(request.year, members, yearDues(member, request.year), extras);
        break;
    case SheetRequest::Kind::NonPayers:
    case SheetRequest::Kind::Payers:
        // The request's month counts from 1 and is shown as it is, while the table counts from 0:
        // "3" goes into the headings and is looked up as 2.
        cells = monthSheet(request.kind == SheetRequest::Kind::Payers ? MonthSheet::Payers : MonthSheet::NonPayers,
                           request.year, request.month, request.caption19, request.caption17, members,
                           monthDues(member, request.year, request.month.toInt() - 1), extras);
        break;
    case SheetRequest::Kind::Period:
        cells = periodSheet(request.year, request.period, members, yearDues(member, request.year), extras);
        break;
    }
    return saveSheet(cells, state.gsAppPath, now, open);
}

} // namespace dues
