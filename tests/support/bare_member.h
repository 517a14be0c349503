#pragma once
// The benchmarks' baselines on a member file: the list's and the record display's reads done as a plain sqlite3 C
// loop would do them (keys read as integers, fields read by their type, statements prepared once where a loop
// would keep them), on a handle opened with the same SQL functions as ours.
#include "bench_report.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace members { class MemberListModel; }

namespace bench {

// The statement with `table` read whole: "from <table>" becomes "from <table> NOT INDEXED", so that SQLite uses none
// of its indexes for it.
QString notIndexed(const QString &sql, const QString &table);
// The two plain plans of a statement over `table` as baselines, each named "<what>, ..." : SQLite's own plan, and
// the table read whole (NOT INDEXED). The one that is faster for the statement is the baseline of its ratio: SQLite's
// own choice is not always the faster. `run` does the baseline's work with the statement's text.
std::vector<Side> planBaselines(const QString &what, const QString &sql, const QString &table,
                                const std::function<void(const QString &sql)> &run,
                                const std::function<void()> &prepare = {});

// Whether the list holds exactly these keys in this order (ours must list them as SQLite's own statement does).
bool sameKeys(const members::MemberListModel &list, const std::vector<sqlite3_int64> &keys);

// Steps a bound statement through all its rows, reading every column by its type; a checksum of what it read.
qint64 readAll(sqlite3_stmt *st);

class BareMember {
public:
    explicit BareMember(const QString &path);
    ~BareMember();
    BareMember(const BareMember &) = delete;
    BareMember &operator=(const BareMember &) = delete;

    sqlite3 *handle() const { return h_; }
    // A statement of the program's spelling (Jet functions, [names]) prepared on the handle.
    sqlite3_stmt *prepare(const QString &sql) const;

    // The keys of a statement whose first column is the integer key, in its order.
    std::vector<sqlite3_int64> keys(const QString &sql) const;
    // The members of keys[first .. first + pageSize) by key, every field read by its type; `page` is a statement
    // made by preparePage. Returns a checksum so the reads are not optimised away.
    sqlite3_stmt *preparePage() const;
    static qint64 readPage(sqlite3_stmt *page, const std::vector<sqlite3_int64> &keys, size_t first);
    // A refresh: the key query, then the first page prepared and read.
    qint64 refresh(const QString &keysSql) const;
    // What the record display reads for a member beside its row: the working year's months, the arrears and
    // whether its photo file is there.
    qint64 display(sqlite3_int64 codeman, int workYear, const QString &photoPath);

    // What a plain program shows of a member: its row's first 34 fields and the two memos as texts, the working
    // year's months (the amounts grouped by thousands, 0 as empty, the dates, the ticks), the arrears line,
    // whether the photo file is there, and the two counters.
    struct Shown {
        std::array<QString, 34> fields;
        std::array<QString, 12> amount, date;
        std::array<bool, 12> paid{};
        QString memo1, memo2, misu, position, selected;
        bool photo = false;
    };
    // The page of 128 members holding keys[first], read by key into texts of every field (the page a plain
    // program keeps, the only one kept).
    void readTextPage(sqlite3_stmt *page, const std::vector<sqlite3_int64> &keys, size_t first);
    bool hasPageOf(size_t row) const { return pageFirst_ != size_t(-1) && row / kPageRows == pageFirst_ / kPageRows; }
    void forgetPage() { pageFirst_ = size_t(-1); }
    // The member at `row` of the page read last, shown into `out` with the months and the arrears read.
    void show(size_t row, int rows, sqlite3_int64 codeman, int workYear, const QString &photoPath, Shown &out);

    static constexpr size_t kPageRows = 128;

private:
    sqlite3 *h_ = nullptr;
    size_t pageFirst_ = size_t(-1);
    std::vector<sqlite3_int64> pageKeys_;
    std::vector<std::vector<QString>> pageRows_;
    sqlite3_stmt *months_ = nullptr;
    sqlite3_stmt *misu_ = nullptr;
};

// The print table built as bare statements would build it, on a handle of its own: the list's keys into
// tmp_idx_<account>, the selected marked one by one by a prepared update, their rows copied into tmp_tb_<account>
// (members marked not printed left out) and counted, in one transaction. `sort` is the list's "Order By ..." clause.
void barePrintSelection(const QString &tempPath, const QString &memberPath, const QString &account,
                        const QString &sort, const QList<qint64> &selected);
// Runs statements without parameters on a handle; an error is printed.
void bareExec(sqlite3 *h, const QString &sql);

// Moves of the record display over a list, in turns with a plain program showing the same rows: `runs` moves to
// the next row (its page read before the timing on both sides), then `runs` jumps to a row whose page is not read
// (read in the timing on both sides). `show` shows a row of the list; the baseline reads and builds the same texts
// (BareMember::show), then `bareShow` puts them where ours puts them (nothing, or the same kind of widgets).
struct MoveTimes {
    Comparison move, jump;
};
MoveTimes timeMoves(members::MemberListModel &list, BareMember &bare, const QString &appPath, const QString &dbName,
                    int workYear, int runs, const std::function<void(int row)> &show, const QString &bareWhat,
                    const std::function<void(const BareMember::Shown &)> &bareShow);
// The blocks of the moves and the jumps with their p90; true when both p90 of ours are under the 5 ms goal.
bool reportMoves(const MoveTimes &t);

} // namespace bench
