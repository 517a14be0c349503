/*
 * Does with plain sqlite3 calls the reads and writes behind the member list, the record display
 * and the print selection, so that their cost can stand beside the program's own. A BareMember
 * keeps one read-only handle, two prepared dues statements and at most one page of rows as texts.
 * A key query gives the order, a page is read by binding a slice of those keys, and show finds a
 * member in that page and adds dues, arrears and photo state. timeMoves runs both sides through
 * measure, while barePrintSelection works on a writable handle of its own.
 */
#include "bare_member.h"

#include "bench_report.h"

#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "members/member_list.h"
#include "members/photos.h"
#include "members/record_display.h"
#include "platform/grouped_number.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#include <cstdio>
#include <sys/stat.h>

namespace bench {
namespace {

constexpr int kPage = members::MemberListModel::kPageSize;
// Pages are bound kPage keys at a time but numbered by kPageRows; were the two to differ,
// hasPageOf would take a row as kept that readTextPage had not read.
static_assert(size_t(kPage) == BareMember::kPageRows);

} // namespace

QString notIndexed(const QString &sql, const QString &table)
{
    // The table, and its alias when it has one: NOT INDEXED stands after the alias.
    const QRegularExpression from(
        QStringLiteral("\\bfrom\\s+\\[?%1\\]?(?:\\s+(?:as\\s+)?(?!(?:where|order|group|join|left|inner|cross|on|limit|not|"
                       "indexed|union)\\b)\\w+)?(?=[\\s)]|$)")
            .arg(QRegularExpression::escape(table)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Just the first match is changed: "from [금액] a where" becomes "from [금액] a NOT INDEXED
    // where". The keyword list in the pattern keeps "where" from being taken for an alias when
    // there is none.
    const QRegularExpressionMatch m = from.match(sql);
    // Without a match the text goes back unchanged, so planBaselines would time the same statement
    // twice; the printed line tells of it.
    if (!m.hasMatch()) {
        std::printf("  ** the statement reads no table %s: %s\n", qPrintable(table), qPrintable(sql));
        return sql;
    }
    return QString(sql).insert(m.capturedEnd(), QStringLiteral(" NOT INDEXED"));
}

std::vector<Side> planBaselines(const QString &what, const QString &sql, const QString &table,
                                const std::function<void(const QString &sql)> &run,
                                const std::function<void()> &prepare)
{
    const QString whole = notIndexed(sql, table);
    // The lambdas capture by value because the sides outlive this call's parameters.
    return {{what + QStringLiteral(", SQLite's own plan"), [=] { run(sql); }, prepare},
            {what + QStringLiteral(", ") + table + QStringLiteral(" NOT INDEXED"), [=] { run(whole); }, prepare}};
}

bool sameKeys(const members::MemberListModel &list, const std::vector<sqlite3_int64> &keys)
{
    // The sizes are compared first, so the loop cannot index past the end of keys.
    bool same = size_t(list.count()) == keys.size();
    for (int i = 0; same && i < list.count(); ++i)
        same = list.keyAt(i) == keys[size_t(i)];
    return same;
}

qint64 readAll(sqlite3_stmt *st)
{
    // A row of 3, 'ab' and null adds 3 + (97 + 2) + 0 = 102. The loop ends on whatever is not a
    // row, an error included, and leaves the statement unreset, so callers reset it before they
    // bind again.
    qint64 sink = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c)
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: sink += qint64(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT: sink += sqlite3_column_text(st, c)[0] + sqlite3_column_bytes(st, c); break;
            case SQLITE_BLOB: sink += sqlite3_column_bytes(st, c); break;
            default: break;
            }
    return sink;
}

BareMember::BareMember(const QString &path)
{
    sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READONLY, nullptr);
    // Registered before anything is prepared, since SQLite resolves function names while
    // preparing.
    db::registerJetFunctions(h_);
    months_ = prepare(QStringLiteral("select 월, 금액, 납입여부, 납입날짜 from [금액] where 회원번호 = ? and 년도 = ? "
                                     "and 월 >= 0 and 월 <= 11"));
    // No year is asked for, so this adds up the unpaid months of every year, unlike months_, which
    // reads one year.
    misu_ = prepare(QStringLiteral("select sum(금액) from [금액] where 회원번호 = ? and 납입여부 = 0 and 월 < 12"));
}

BareMember::~BareMember()
{
    // Statements go before the handle: sqlite3_close refuses to close while one is still open. The
    // same holds for those a caller got from prepare or preparePage, which the caller must
    // finalize.
    sqlite3_finalize(months_);
    sqlite3_finalize(misu_);
    sqlite3_close(h_);
}

sqlite3_stmt *BareMember::prepare(const QString &sql) const
{
    sqlite3_stmt *st = nullptr;
    // On failure st stays null, and that null is what the caller receives after the message.
    if (sqlite3_prepare_v2(h_, db::jetToSqlite(sql).toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(h_));
    return st;
}

std::vector<sqlite3_int64> BareMember::keys(const QString &sql) const
{
    std::vector<sqlite3_int64> keys;
    sqlite3_stmt *st = prepare(sql);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return keys;
}

sqlite3_stmt *BareMember::preparePage() const
{
    // The number of marks is fixed at a full page, so one prepared statement serves every page, a
    // short last one too.
    QString marks;
    for (int i = 0; i < kPage; ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return prepare(QStringLiteral("Select * from [회원명부] where codeman in (%1)").arg(marks));
}

qint64 BareMember::readPage(sqlite3_stmt *page, const std::vector<sqlite3_int64> &keys, size_t first)
{
    // Bindings can't be changed on a stepped statement until it is reset, and a reset keeps the
    // old ones. So each mark is bound anew, with null past the end of keys, which matches no row.
    // With 300 keys and first = 256, marks 1 to 44 get keys and 45 to 128 get null.
    sqlite3_reset(page);
    for (int i = 0; i < kPage; ++i)
        first + size_t(i) < keys.size() ? sqlite3_bind_int64(page, i + 1, keys[first + size_t(i)])
                                        : sqlite3_bind_null(page, i + 1);
    return readAll(page);
}

qint64 BareMember::refresh(const QString &keysSql) const
{
    // The key query and the page statement are both prepared and finalized inside the call, so a
    // timing of refresh includes their preparation.
    const std::vector<sqlite3_int64> all = keys(keysSql);
    sqlite3_stmt *page = preparePage();
    const qint64 sink = readPage(page, all, 0);
    sqlite3_finalize(page);
    return sink + qint64(all.size());
}

qint64 BareMember::display(sqlite3_int64 codeman, int workYear, const QString &photoPath)
{
    // Both statements are kept between calls and were stepped by the last one, so they are reset
    // before binding.
    sqlite3_reset(months_);
    sqlite3_bind_int64(months_, 1, codeman);
    sqlite3_bind_int64(months_, 2, workYear);
    sqlite3_reset(misu_);
    sqlite3_bind_int64(misu_, 1, codeman);
    struct stat s;
    return readAll(months_) + readAll(misu_) + (stat(photoPath.toLocal8Bit().constData(), &s) == 0 ? 1 : 0);
}

void BareMember::readTextPage(sqlite3_stmt *page, const std::vector<sqlite3_int64> &keys, size_t first)
{
    // Rounded down to the start of the page, which readPage does not do: row 300 gives 300 / 128 *
    // 128 = 256.
    first = first / kPageRows * kPageRows;
    sqlite3_reset(page);
    for (int i = 0; i < kPage; ++i)
        first + size_t(i) < keys.size() ? sqlite3_bind_int64(page, i + 1, keys[first + size_t(i)])
                                        : sqlite3_bind_null(page, i + 1);
    // pageKeys_ and pageRows_ run in parallel: show uses a key's position in the first as the
    // index into the second, so both are cleared and filled together.
    pageKeys_.clear();
    pageRows_.clear();
    const int n = sqlite3_column_count(page);
    while (sqlite3_step(page) == SQLITE_ROW) {
        std::vector<QString> row(static_cast<size_t>(n));
        // A null field gives no text and leaves its string empty. Numbers are converted by
        // sqlite3_column_text, and the length is asked for after that, so it is the length of the
        // text.
        for (int c = 0; c < n; ++c)
            if (const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(page, c)))
                row[size_t(c)] = QString::fromUtf8(t, sqlite3_column_bytes(page, c));
        pageKeys_.push_back(sqlite3_column_int64(page, n - 1));   // codeman, the last field
        pageRows_.push_back(std::move(row));
    }
    pageFirst_ = first;
}

void BareMember::show(size_t row, int rows, sqlite3_int64 codeman, int workYear, const QString &photoPath, Shown &out)
{
    // The page comes in the table's order: its row by key, as a plain loop over 128 keys finds it.
    const auto at = std::find(pageKeys_.begin(), pageKeys_.end(), codeman);
    // The page of this row must have been loaded by readTextPage beforehand; show itself never
    // reads member rows.
    if (at != pageKeys_.end()) {
        const std::vector<QString> &fields = pageRows_[size_t(at - pageKeys_.begin())];
        // Relies on the table having at least as many columns as out.fields has places, 34.
        for (size_t i = 0; i < out.fields.size(); ++i)
            out.fields[i] = fields[i];
        const members::RecordFieldIndex &x = members::RecordFieldIndex::standard();
        out.memo1 = fields[size_t(x.메모1)];
        out.memo2 = fields[size_t(x.메모2)];
    }
    // A month without a record gets no row from the query, and out is reused from member to
    // member, so the previous member's dues must be cleared first.
    for (int m = 0; m < 12; ++m) {
        out.amount[size_t(m)].clear();
        out.date[size_t(m)].clear();
        out.paid[size_t(m)] = false;
    }
    sqlite3_reset(months_);
    sqlite3_bind_int64(months_, 1, codeman);
    sqlite3_bind_int64(months_, 2, workYear);
    while (sqlite3_step(months_) == SQLITE_ROW) {
        const int m = sqlite3_column_int(months_, 0);
        // The query already asks for months 0 to 11; this keeps the index within the 12 places
        // should its text change.
        if (m < 0 || m > 11)
            continue;
        out.amount[size_t(m)] = vb::FormatGrouped(sqlite3_column_int64(months_, 1));
        // Just the value 1 ticks the month; null reads as 0. A second row for the same month
        // overwrites the amount and the tick.
        out.paid[size_t(m)] = sqlite3_column_int(months_, 2) == 1;
        if (const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(months_, 3)))
            out.date[size_t(m)] = QString::fromUtf8(t, sqlite3_column_bytes(months_, 3));
    }
    sqlite3_reset(misu_);
    sqlite3_bind_int64(misu_, 1, codeman);
    // A sum without group by gives one row even when nothing is unpaid, and its value is then
    // null; hence the test of the type and not of the row alone.
    out.misu = sqlite3_step(misu_) == SQLITE_ROW && sqlite3_column_type(misu_, 0) != SQLITE_NULL
                   ? QStringLiteral("미수금 ") + vb::FormatGrouped(sqlite3_column_int64(misu_, 0)) + QStringLiteral(" 원")
                   : QStringLiteral("미수금 없음");
    struct stat st;
    out.photo = stat(photoPath.toLocal8Bit().constData(), &st) == 0;
    // row counts from 0 and the display from 1: row 0 of 300 reads 1/300.
    out.position = QStringLiteral("현위치/총인원 : %1/%2").arg(row + 1).arg(rows);
    out.selected = QStringLiteral("선 택 : %1").arg(1);
}

MoveTimes timeMoves(members::MemberListModel &list, BareMember &bare, const QString &appPath, const QString &dbName,
                    int workYear, int runs, const std::function<void(int row)> &show, const QString &bareWhat,
                    const std::function<void(const BareMember::Shown &)> &bareShow)
{
    // Copied before the timing, so that the baseline doesn't go through the list for its keys. The
    // list must keep its order through both measurements and hold at least one row.
    std::vector<sqlite3_int64> keys(size_t(list.count()));
    for (int i = 0; i < list.count(); ++i)
        keys[size_t(i)] = list.keyAt(i);
    sqlite3_stmt *page = bare.preparePage();
    BareMember::Shown shown;
    const auto display = [&](int row) {
        bare.show(size_t(row), list.count(), keys[size_t(row)], workYear,
                  photos::photoPath(appPath, dbName, keys[size_t(row)], 0), shown);
        bareShow(shown);
        return qint64(shown.fields[0].size());
    };
    qint64 sink = 0;
    // The fixed seed repeats the same walk in each run of the program.
    QRandomGenerator rng(7);
    int row = 0;
    // Mostly on to the next row, now and then somewhere else, as a user scrolls and clicks.
    const auto nextRow = [&] {
        // bounded(16) is 0 once in 16 draws on average, and that or the end of the list leads to a
        // random row. As the prepare step of both sides, this runs twice in a round with one
        // baseline, so ours and the baseline show different rows of one walk.
        row = row + 1 < list.count() && rng.bounded(16) ? row + 1 : int(rng.bounded(list.count()));
        // Called for its effect, in the untimed step; below it the baseline likewise reads its
        // page when it lacks the row.
        list.record(row);
        if (!bare.hasPageOf(size_t(row)))
            bare.readTextPage(page, keys, size_t(row));
    };
    const auto jumpRow = [&] {
        row = int(rng.bounded(list.count()));
        list.reloadRows();
        bare.forgetPage();
    };
    const QString moveBare =
        QStringLiteral("plain sqlite3: the row's texts from the page kept, the two dues statements kept prepared, a "
                       "stat of the photo, the texts built; ") + bareWhat;
    MoveTimes t;
    t.move = measure(runs, {QString(), [&] { show(row); }, nextRow}, {{moveBare, [&] { sink += display(row); }, nextRow}});
    t.jump = measure(runs, {QString(), [&] { show(row); }, jumpRow},
                     {{QStringLiteral("plain sqlite3: the page of 128 by key into texts, then a move's work"),
                       [&] {
                           bare.readTextPage(page, keys, size_t(row));
                           sink += display(row);
                       },
                       jumpRow}});
    // Both measurements use this statement, so it is finalized after them and before the caller's
    // BareMember closes the handle.
    sqlite3_finalize(page);
    // Printing a digit of the sum keeps the baseline's results in use, so its work cannot be
    // dropped as unused.
    std::printf("(bare checksum %lld)\n", static_cast<long long>(sink % 10));
    return t;
}

bool reportMoves(const MoveTimes &t)
{
    const auto p90 = [](const Comparison &c) {
        std::printf("  p90 (goal < 5 ms): ours %.3f ms, baseline %.3f ms\n", c.ours.wallAt(90), c.baseline().wallAt(90));
    };
    report(QStringLiteral("row move"), t.move);
    p90(t.move);
    report(QStringLiteral("jump to an unread page"), t.jump);
    p90(t.jump);
    // The baseline's p90 is printed but has no part in the verdict; exactly 5.0 ms fails.
    return t.move.ours.wallAt(90) < 5.0 && t.jump.ours.wallAt(90) < 5.0;
}

void bareExec(sqlite3 *h, const QString &sql)
{
    char *err = nullptr;
    // sqlite3_exec stops at the first statement that fails and skips the rest of the text. The
    // message is allocated by SQLite and must be freed with sqlite3_free.
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bare: %s\n", err);
        sqlite3_free(err);
    }
}

void barePrintSelection(const QString &tempPath, const QString &memberPath, const QString &account,
                        const QString &sort, const QList<qint64> &selected)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(tempPath.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    db::registerJetFunctions(h);
    sqlite3_stmt *st = nullptr;
    // The path is bound, not pasted in, so a quote in it needs no escaping. The statements below
    // name memberfile and depend on this step.
    sqlite3_prepare_v2(h, "attach database ? as memberfile", -1, &st, nullptr);
    const QByteArray pathUtf8 = memberPath.toUtf8();
    sqlite3_bind_text(st, 1, pathUtf8.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const QString index = QStringLiteral("tmp_idx_") + account, table = QStringLiteral("tmp_tb_") + account;
    // The transaction opened here stays open over the updates until the commit in the last text.
    // The arg call with several strings replaces in one pass, so a percent sign in the sort clause
    // is not taken for a place marker.
    bareExec(h, QStringLiteral("begin; delete from %1; insert into %1 (sid, codeman) select '', codeman from "
                               "memberfile.[회원명부] 회원명부 %2; delete from %3;")
                    .arg(index, sort, table));
    sqlite3_prepare_v2(h, QStringLiteral("update %1 set sid = ? where codeman = ?").arg(index).toUtf8().constData(), -1,
                       &st, nullptr);
    const QByteArray id = account.toUtf8();
    // Rows start with an empty sid, and those selected get the account; a key that is not in the
    // index table changes nothing.
    for (qint64 k : selected) {
        sqlite3_bind_text(st, 1, id.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, k);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Without coalesce a null 입력일시 would make the comparison null and leave the member out. The
    // count is computed though nobody receives it, and detach follows the commit because SQLite
    // refuses it inside a transaction.
    bareExec(h, QStringLiteral("insert into %1 select a.* from memberfile.[회원명부] a, (select sid, codeman from %2) b "
                               "where a.codeman = b.codeman and b.sid = '%3' and coalesce(a.입력일시, '') <> '1'; "
                               "select count(*) from %1; commit; detach database memberfile;")
                    .arg(table, index, account));
    sqlite3_close(h);
}

} // namespace bench
