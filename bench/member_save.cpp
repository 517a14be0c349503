// The member screen's save (roster::saveMember) and a month tick (dues::tickMonth) on a generated member file, each
// two ways, against a bare sqlite3 form of the same work on the same row (one typed field changed, 전화2):
// - save, three-way (the screen keeps what it loaded). Ours: in one transaction, reads the row and the work year's
//   months, compares each field and month with what the screen loaded and what it shows, refuses what another copy
//   changed, writes the fields and months (and their cash-book postings), commits, then reads the arrears. Bare:
//   BEGIN, the row and the year's month rows read, each column and month compared with the loaded and the shown
//   values (the same refusal of both sides' changes), an UPDATE of the changed columns and of the changed months with
//   their postings, COMMIT, the arrears sum read.
// - save, whole row (no base, as the save did before it compared). Ours: every field and every month that has an
//   amount or a date written as shown, with its posting, then the arrears. Bare: BEGIN, an UPDATE of every column as
//   shown, each such month's row and posting written (update, or insert / delete of the posting as the tick
//   demands), COMMIT, the arrears sum read.
// - tick, checked. Ours: in one transaction, whether the member is still there, the year's months read and the
//   ticked month compared with what the screen loaded, the month's row written and its posting added or removed,
//   commit, then the arrears. Bare: BEGIN, the member's key read, the year's month rows read and the month compared,
//   the month's row updated and its posting inserted or deleted, COMMIT, the arrears sum read.
// - tick, unchecked (no base). The same without the member and month reads on both sides.
// Runs alternate, on the one file (each side's base is taken again before each of its runs, untimed).
// Usage: bench_member_save [members] [years] [runs]
#include "data/member_positions.h"
#include "dues/dues_ticks.h"
#include "members/record_display.h"
#include "platform/db/database.h"
#include "roster/member_save.h"
#include "support/bench_report.h"
#include "support/loaded_member.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The plain program's view of the file: columns as text (Null as ""), the year's months as stored.
struct BareMonth {
    bool exists = false;
    long long amount = 0;
    int paid = 0;
    std::string date;
    long long serialKa = 0, posting = 0;
    bool same(const BareMonth &o) const
    {
        return exists == o.exists && amount == o.amount && paid == o.paid && date == o.date;
    }
};
using BareMonths = std::array<BareMonth, 12>;

std::string columnText(sqlite3_stmt *st, int i)
{
    const unsigned char *t = sqlite3_column_text(st, i);
    return t ? std::string(reinterpret_cast<const char *>(t)) : std::string();
}

struct Bare {
    sqlite3 *h = nullptr;
    std::vector<std::string> columns;   // of 회원명부, in order
    int keyAt = -1;
    sqlite3_stmt *row = nullptr, *months = nullptr, *present = nullptr, *arrears = nullptr, *monthUpdate = nullptr,
                 *monthInsert = nullptr, *oneMonth = nullptr,
                 *postingInsert = nullptr, *postingUpdate = nullptr, *postingDelete = nullptr, *wholeRow = nullptr;

    explicit Bare(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_stmt *info = prepare("pragma table_info([회원명부])");
        while (sqlite3_step(info) == SQLITE_ROW)
            columns.push_back(columnText(info, 1));
        sqlite3_finalize(info);
        std::string sets;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == "codeman") {
                keyAt = int(i);
                continue;
            }
            sets += (sets.empty() ? "" : ", ") + ("[" + columns[i] + "] = ?");
        }
        wholeRow = prepare(("update [회원명부] set " + sets + " where codeman = ?").c_str());
        row = prepare("select * from [회원명부] where codeman = ?");
        months = prepare("select m.월, m.금액, m.납입여부, m.납입날짜, m.Serial_KA, "
                         "(select p.Serial_Money from [Money] p where p.Serial_KA_ID = m.Serial_KA) "
                         "from [금액] m where m.회원번호 = ? and m.년도 = ? and m.월 >= 0 and m.월 <= 11");
        oneMonth = prepare("select m.Serial_KA, (select p.Serial_Money from [Money] p where p.Serial_KA_ID = m.Serial_KA) "
                           "from [금액] m where m.회원번호 = ? and m.년도 = ? and m.월 = ?");
        monthInsert = prepare("insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) values (?, ?, ?, ?, ?, ?)");
        present = prepare("select 1 from [회원명부] where codeman = ?");
        arrears = prepare("select sum(금액) from [금액] where 회원번호 = ? and 납입여부 = 0 and 월 < 12");
        monthUpdate = prepare("update [금액] set 납입여부 = ?, 금액 = ?, 납입날짜 = ? where Serial_KA = ?");
        postingInsert = prepare("insert into [Money] (Serial_KA_ID, 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용) "
                                "values (?, 0, ?, '회비', ?, ?, 0, '현금')");
        postingUpdate = prepare("update [Money] set 수입지출 = 0, 날짜 = ?, 명칭 = '회비', 적요 = ?, 수입 = ?, "
                                "지출 = 0, 내용 = '현금' where Serial_Money = ?");
        postingDelete = prepare("delete from [Money] where Serial_Money = ?");
    }
    ~Bare()
    {
        for (sqlite3_stmt *st : {row, months, present, arrears, monthUpdate, postingInsert, postingUpdate,
                                 postingDelete, wholeRow, monthInsert, oneMonth})
            sqlite3_finalize(st);
        sqlite3_close(h);
    }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            std::printf("bare prepare failed: %s\n", sqlite3_errmsg(h));
        return st;
    }
    void exec(const char *sql) { sqlite3_exec(h, sql, nullptr, nullptr, nullptr); }

    std::vector<std::string> readRow(long long key)
    {
        std::vector<std::string> out;
        sqlite3_reset(row);
        sqlite3_bind_int64(row, 1, key);
        if (sqlite3_step(row) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(row); ++i)
                out.push_back(columnText(row, i));
        sqlite3_reset(row);   // a statement left on a row keeps its read lock, which blocks the other side's commit
        return out;
    }
    BareMonths readMonths(long long key, int year)
    {
        BareMonths out;
        sqlite3_reset(months);
        sqlite3_bind_int64(months, 1, key);
        sqlite3_bind_int(months, 2, year);
        while (sqlite3_step(months) == SQLITE_ROW) {
            BareMonth &m = out[size_t(sqlite3_column_int(months, 0))];
            m.exists = true;
            m.amount = sqlite3_column_int64(months, 1);
            m.paid = sqlite3_column_int(months, 2);
            m.date = columnText(months, 3);
            m.serialKa = sqlite3_column_int64(months, 4);
            m.posting = sqlite3_column_int64(months, 5);
        }
        sqlite3_reset(months);
        return out;
    }
    // One month's row and posting keys, for a write that checks nothing first.
    BareMonth monthKeys(long long key, int year, int month)
    {
        BareMonth m;
        sqlite3_reset(oneMonth);
        sqlite3_bind_int64(oneMonth, 1, key);
        sqlite3_bind_int(oneMonth, 2, year);
        sqlite3_bind_int(oneMonth, 3, month);
        if (sqlite3_step(oneMonth) == SQLITE_ROW) {
            m.exists = true;
            m.serialKa = sqlite3_column_int64(oneMonth, 0);
            m.posting = sqlite3_column_int64(oneMonth, 1);
        }
        sqlite3_reset(oneMonth);
        return m;
    }
    bool isPresent(long long key)
    {
        sqlite3_reset(present);
        sqlite3_bind_int64(present, 1, key);
        const bool found = sqlite3_step(present) == SQLITE_ROW;
        sqlite3_reset(present);
        return found;
    }
    long long readArrears(long long key)
    {
        sqlite3_reset(arrears);
        sqlite3_bind_int64(arrears, 1, key);
        sqlite3_step(arrears);
        const long long sum = sqlite3_column_int64(arrears, 0);
        sqlite3_reset(arrears);
        return sum;
    }
    // The month's row as shown, and its posting while it is paid (the 적요 "3월분회비 25-1024(X)").
    void writeMonth(long long key, int year, int month, BareMonth stored, const BareMonth &shown,
                    const std::string &kis, const std::string &code, const std::string &name)
    {
        if (stored.serialKa == 0) {
            sqlite3_reset(monthInsert);
            sqlite3_bind_int64(monthInsert, 1, key);
            sqlite3_bind_int(monthInsert, 2, year);
            sqlite3_bind_int(monthInsert, 3, month);
            sqlite3_bind_int(monthInsert, 4, shown.paid);
            sqlite3_bind_int64(monthInsert, 5, shown.amount);
            sqlite3_bind_text(monthInsert, 6, shown.date.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(monthInsert);
            stored.serialKa = sqlite3_last_insert_rowid(h);
            stored.posting = 0;
        } else {
            sqlite3_reset(monthUpdate);
            sqlite3_bind_int(monthUpdate, 1, shown.paid);
            sqlite3_bind_int64(monthUpdate, 2, shown.amount);
            sqlite3_bind_text(monthUpdate, 3, shown.date.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(monthUpdate, 4, stored.serialKa);
            sqlite3_step(monthUpdate);
        }
        if (!shown.paid) {
            if (stored.posting) {
                sqlite3_reset(postingDelete);
                sqlite3_bind_int64(postingDelete, 1, stored.posting);
                sqlite3_step(postingDelete);
            }
            return;
        }
        const std::string summary = std::to_string(month + 1) + "월분회비 " + kis + "-" + code + "(" + name + ")";
        sqlite3_stmt *st = stored.posting ? postingUpdate : postingInsert;
        sqlite3_reset(st);
        if (stored.posting) {
            sqlite3_bind_text(st, 1, shown.date.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, summary.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, shown.amount);
            sqlite3_bind_int64(st, 4, stored.posting);
        } else {
            sqlite3_bind_int64(st, 1, stored.serialKa);
            sqlite3_bind_text(st, 2, shown.date.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, summary.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 4, shown.amount);
        }
        sqlite3_step(st);
    }
};

// What the plain screen loaded and what it shows now.
struct BareScreen {
    std::vector<std::string> loadedRow, shownRow;
    BareMonths loadedMonths, shownMonths;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::FileSize size = bench::fileSize(argc, argv);
    const int runs = argc > 3 ? atoi(argv[3]) : 400;
    const int year = 2024;
    TempProgram p;
    const QString path = p.home() + "Member.mdb";
    const fixture::GeneratedFile g = fixture::generateMemberFile(path, size.members, size.years, year);
    std::printf("%d members, %lld dues rows; %d runs each\n", g.members, static_cast<long long>(g.duesRows), runs);

    auto d = db::Database::open(path);
    const qint64 key = d->scalar(QStringLiteral("select min(codeman) from [회원명부]")).toLongLong();
    const db::TableDef def = d->tableDef(QStringLiteral("회원명부"));
    Bare bare(path);
    for (int i = 0; i < def.fieldCount(); ++i)
        if (size_t(i) >= bare.columns.size() || def.field(i).name.toStdString() != bare.columns[size_t(i)])
            std::printf("the bare side's columns differ from the table's\n");
    int turn = 0;

    // The plain screen: what it loaded (read again before each run, untimed) and the one typed field.
    BareScreen screen;
    const auto bareReload = [&] {
        screen.loadedRow = bare.readRow(key);
        screen.loadedMonths = bare.readMonths(key, year);
        screen.shownRow = screen.loadedRow;
        screen.shownRow[data::member::Phone2] = "02-" + std::to_string(++turn);
        screen.shownMonths = screen.loadedMonths;
    };
    const auto postingTexts = [&](const std::vector<std::string> &row, const BareMonth &shown, int m,
                                  const BareMonth &stored) {
        bare.writeMonth(key, year, m, stored, shown, row[data::member::ClassYear], row[data::member::MemberCode],
                        row[data::member::Name]);
    };
    const auto bareThreeWay = [&] {
        bare.exec("begin immediate");
        const std::vector<std::string> theirs = bare.readRow(key);
        if (theirs.empty()) {
            bare.exec("rollback");
            return;
        }
        const BareMonths theirMonths = bare.readMonths(key, year);
        bool conflict = false;
        std::vector<size_t> fields;
        for (size_t i = 0; i < theirs.size(); ++i) {
            if (int(i) == bare.keyAt)
                continue;
            const bool mine = screen.shownRow[i] != screen.loadedRow[i];
            const bool other = screen.loadedRow[i] != theirs[i];
            if (mine && other && theirs[i] != screen.shownRow[i])
                conflict = true;
            if (mine)
                fields.push_back(i);
        }
        std::vector<int> months;
        for (int m = 0; m < 12; ++m) {
            const bool mine = !screen.shownMonths[size_t(m)].same(screen.loadedMonths[size_t(m)]);
            const bool other = !screen.loadedMonths[size_t(m)].same(theirMonths[size_t(m)]);
            if (mine && other && !screen.shownMonths[size_t(m)].same(theirMonths[size_t(m)]))
                conflict = true;
            if (mine)
                months.push_back(m);
        }
        if (conflict) {
            bare.exec("rollback");
            std::printf("bare save refused\n");
            return;
        }
        if (!fields.empty()) {
            std::string sql = "update [회원명부] set ";
            for (size_t f : fields)
                sql += (f == fields.front() ? "[" : ", [") + bare.columns[f] + "] = ?";
            sql += " where codeman = ?";
            sqlite3_stmt *st = bare.prepare(sql.c_str());
            int at = 0;
            for (size_t f : fields)
                sqlite3_bind_text(st, ++at, screen.shownRow[f].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, ++at, key);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        for (int m : months)
            postingTexts(screen.shownRow, screen.shownMonths[size_t(m)], m, theirMonths[size_t(m)]);
        bare.exec("commit");
        bare.readArrears(key);
    };
    const auto bareWholeRow = [&] {
        bare.exec("begin immediate");
        int at = 0;
        sqlite3_reset(bare.wholeRow);
        for (size_t i = 0; i < screen.shownRow.size(); ++i)
            if (int(i) != bare.keyAt)
                sqlite3_bind_text(bare.wholeRow, ++at, screen.shownRow[i].c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(bare.wholeRow, ++at, key);
        sqlite3_step(bare.wholeRow);
        const BareMonths stored = bare.readMonths(key, year);
        for (int m = 0; m < 12; ++m) {
            const BareMonth &shown = screen.shownMonths[size_t(m)];
            if (shown.amount != 0 || !shown.date.empty())
                postingTexts(screen.shownRow, shown, m, stored[size_t(m)]);
        }
        bare.exec("commit");
        bare.readArrears(key);
    };

    // The save of one typed field; the screen's base is taken again after each save (the display's work, untimed).
    roster::LoadedMember l;
    const auto reload = [&] { l = fixture::loadedMember(*d, key, year); };
    const auto save = [&](bool withBase) {
        roster::SaveRequest r;
        r.editKey = key;
        r.workYear = year;
        r.form = l.form;
        r.form.txtData[data::member::Phone2] = QStringLiteral("02-%1").arg(++turn);
        if (withBase)
            r.loaded = l;
        if (!roster::saveMember(p.state, *d, r).saved())
            std::printf("save failed\n");
    };
    bench::compare(QStringLiteral("save, three-way"), runs, {QString(), [&] { save(true); }, reload},
                   {{QStringLiteral("bare three-way save"), bareThreeWay, bareReload}});
    bench::compare(QStringLiteral("save, whole row (no base: as before the comparison)"), runs,
                   {QString(), [&] { save(false); }, reload},
                   {{QStringLiteral("bare whole-row save"), bareWholeRow, bareReload}});

    // A tick of March, alternately on and off, the amount 10,000 and the working date.
    members::StoredMonths months;
    const auto reloadMonths = [&] { months = members::readStoredMonths(*d, key, year); };
    const auto tick = [&](bool withBase) {
        dues::TickContext c;
        c.recordCount = 1;
        c.codeman = key;
        c.year = year;
        c.workingDate = QDate(2024, 3, 14);
        c.texts = {QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("회원")};
        if (withBase)
            c.loaded = months;
        if (!dues::tickMonth(*d, c, 2, ++turn % 2 == 0, QStringLiteral("10,000")).stored)
            std::printf("tick failed\n");
    };
    BareMonths tickLoaded;
    const auto bareReloadMonths = [&] { tickLoaded = bare.readMonths(key, year); };
    const auto bareTick = [&](bool checked) {
        BareMonth shown;
        shown.paid = ++turn % 2 == 0 ? 1 : 0;
        shown.amount = 10000;
        shown.date = shown.paid ? "2024-03-14" : "";
        bare.exec("begin immediate");
        BareMonth stored;
        if (checked) {
            const BareMonths now = bare.readMonths(key, year);
            if (!bare.isPresent(key) || !now[2].same(tickLoaded[2])) {
                bare.exec("rollback");
                std::printf("bare tick refused\n");
                return;
            }
            stored = now[2];
        } else {
            stored = bare.monthKeys(key, year, 2);
        }
        bare.writeMonth(key, year, 2, stored, shown, "25", "1", "회원");
        bare.exec("commit");
        bare.readArrears(key);
    };
    bench::compare(QStringLiteral("tick, checked"), runs, {QString(), [&] { tick(true); }, reloadMonths},
                   {{QStringLiteral("bare checked tick"), [&] { bareTick(true); }, bareReloadMonths}});
    bench::compare(QStringLiteral("tick, unchecked (no base: as before the comparison)"), runs,
                   {QString(), [&] { tick(false); }, reloadMonths},
                   {{QStringLiteral("bare month write"), [&] { bareTick(false); }, bareReloadMonths}});
    return 0;
}
