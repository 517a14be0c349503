// Speed of opening a month of the cash book (its entries with the month's totals, the totals from January and the
// balance) beside the bare SQLite statements reading the same rows, on a book of 100,000 entries over ten years.
// Goal: at most 1.5 times the bare statements.
// Usage: bench_cash_book_month [entries]
#include "books/cash_book.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// Fills a cash book with random entries, then times books::openMonth against three bare statements
// that fetch the month's rows, the sums since January and the overall balance. Both sides only
// read and keep one connection open over all runs, so nothing has to be restored between them. The
// query plan is printed first, to show whether the date range is answered from an index.
const int kRuns = 15;
const int kFirstYear = 2015;
const int kYears = 10;
const QString kMonth = QStringLiteral("2020-06");

void fill(db::Database &member, int entries)
{
    // The fixed seed gives the same book on every start, so timings can be compared between
    // builds.
    QRandomGenerator random(25);
    const QString insert = db::Database::insertStatement(
        data::kMoneyTable, {QStringLiteral("수입지출"), QStringLiteral("날짜"), QStringLiteral("명칭"),
                            QStringLiteral("적요"), QStringLiteral("수입"), QStringLiteral("지출"), QStringLiteral("내용")});
    db::Transaction t(member);
    for (int i = 0; i < entries; ++i) {
        // Offsets run from 0 to 3649, so the dates go from 2015-01-01 to 2024-12-28; the three
        // leap days are not added to the span.
        const QDate d = QDate(kFirstYear, 1, 1).addDays(random.bounded(365 * kYears));
        // Kind 0 has only an income, kind 1 only an expense and kind 2 both, each amount from 1 to
        // 99,999.
        const int kind = random.bounded(3);
        member.execute(insert, {kind, d.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("명칭%1").arg(i % 40),
                                QStringLiteral("적요 %1").arg(i), kind == 1 ? 0 : random.bounded(1, 100000),
                                kind == 0 ? 0 : random.bounded(1, 100000), QStringLiteral("현금")});
    }
    t.commit();
}

// The same three statements with the same values, stepped through by a plain sqlite3 loop.
qint64 bareMonth(const bench::BareMember &bare)
{
    const QByteArray month = kMonth.toUtf8();
    // The end of a text range, not a date: U+FFFF sorts after the "-" that follows the month.
    // 2020-06-30 is therefore inside and 2020-07-01 outside, with no need to know the month's
    // length.
    const QByteArray end = (kMonth + QChar(0xFFFF)).toUtf8();
    const QByteArray year = kMonth.left(4).toUtf8();
    qint64 sink = 0;
    sqlite3_stmt *rows = bare.prepare(QStringLiteral(
        "select Serial_Money, 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용, ifnull(Serial_KA_ID, 0) <> 0 from [Money] "
        "where 날짜 >= ? and 날짜 < ? order by 날짜 Asc, Serial_Money Asc"));
    sqlite3_bind_text(rows, 1, month.constData(), int(month.size()), SQLITE_STATIC);
    sqlite3_bind_text(rows, 2, end.constData(), int(end.size()), SQLITE_STATIC);
    sink += bench::readAll(rows);
    sqlite3_finalize(rows);
    sqlite3_stmt *ytd = bare.prepare(QStringLiteral(
        "select sum(수입), sum(지출) from [Money] where 날짜 >= ? and 날짜 < ? and left(날짜, 4) = ?"));
    // Starts at "2020" but ends with the chosen month, so this sums January to June and leaves out
    // the rest of the year.
    sqlite3_bind_text(ytd, 1, year.constData(), int(year.size()), SQLITE_STATIC);
    sqlite3_bind_text(ytd, 2, end.constData(), int(end.size()), SQLITE_STATIC);
    sqlite3_bind_text(ytd, 3, year.constData(), int(year.size()), SQLITE_STATIC);
    sink += bench::readAll(ytd);
    sqlite3_finalize(ytd);
    // Runs over the whole book, later months included. Without the ifnull, an entry with one NULL
    // amount would give NULL, and sum would skip its other amount too.
    sqlite3_stmt *balance = bare.prepare(
        QStringLiteral("select sum(ifnull(수입, 0) - ifnull(지출, 0)) from [Money] where 날짜 <> ''"));
    sink += bench::readAll(balance);
    sqlite3_finalize(balance);
    return sink;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 and is raised to 1, so the book is never empty.
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    TempProgram p;
    const QString path = p.home() + QStringLiteral("Member.mdb");
    {
        // The block closes the writing connection before the two reading ones open the file.
        auto member = data::createMemberFile(path);
        fill(*member, entries);
    }
    const auto member = db::Database::open(path);
    const bench::BareMember bare(path);
    std::printf("\n%d entries over %d years; month %s\n", entries, kYears, qPrintable(kMonth));
    for (const QString &line : member->queryPlan(QStringLiteral("select * from [Money] where 날짜 >= ? and 날짜 < ?"),
                                                 {kMonth, kMonth + QChar(0xFFFF)}))
        std::printf("  plan: %s\n", qPrintable(line));
    // Declared outside the timed call so that the result of the last run can be printed below.
    books::MonthView view;
    bench::compare(QStringLiteral("a month with its three totals"), kRuns, [&] { view = books::openMonth(*member, kMonth); },
                   QStringLiteral("bare sqlite3: the same three statements with the same values, stepped through"),
                   [&] { bareMonth(bare); });
    std::printf("  %lld entries of the month, balance %s\n", static_cast<long long>(view.entries.size()),
                qPrintable(books::totalText(view.totals.balance)));
    return 0;
}
