// Speed of the main list's batch repairs on a generated file of 50,000 members (their addresses from the stand-in
// service's address book: five-digit zip codes, some empty, some old six-digit ones), each beside a plain sqlite3 C
// loop doing the same per-row reads and updates (the same values, from the same pure functions) in one transaction,
// the rows read by key or by one SELECT of the listed members, whichever is faster:
// - the line fitting (mnuJul), the blank trim (mnuSpace), this year's birthdays (mnuSang);
// - the two print-flag commands beside the bare UPDATE over the same keys where the flag differs.
// Each run starts from a fresh copy of the generated file (copying is not timed); ours and the baseline in turns.
// Goal: at most 1.5x each.
// Usage: bench_batch_repairs [members]
#include "addresses/address_fitting.h"
#include "addresses/birthdays.h"
#include "addresses/record_tools.h"
#include "common/text_helpers.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <optional>

namespace {

// Times each repair command of the member list against plain sqlite3 code that writes the same
// fields. Bench generates one source file and reads its keys once; before a run the preparation
// step of a side recopies that file and opens the copy with either our Database or a BareHandle,
// never both. The first three repairs get their baselines from Bench::bare, which turns a field
// list, an UPDATE and a row callback into two competing loops. The print flags need no per-row
// decision, so a single UPDATE built on bareSide is enough for them.
constexpr int kRuns = 5;

// The baseline's handle: the file opened for writing with the same SQL functions as ours.
struct BareHandle {
    sqlite3 *h = nullptr;
    explicit BareHandle(const QString &path)
    {
        // Without SQLITE_OPEN_CREATE a missing copy is reported as an error; with it SQLite would
        // make an empty file and the failure would show only at the first statement.
        if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::printf("  ** the baseline cannot open the file\n");
        db::registerJetFunctions(h);
    }
    ~BareHandle() { sqlite3_close(h); }
    sqlite3 *handle() const { return h; }
};
void run(sqlite3 *h, const char *sql)
{
    // A failed statement is only printed and the run goes on, so a timing counts only when no **
    // line appears beside it.
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::printf("  ** the baseline failed: %s\n", sqlite3_errmsg(h));
}

// Owns the files and connections of both sides. Members are initialised in the order they are
// declared, so p must stay ahead of source and work, whose paths come from p.home(). The sides
// built below capture this, so the Bench has to outlive the compare call that runs them.
struct Bench {
    TempProgram p;
    QString source, work;
    // Read once from the source file in name order. They hold for every copy, since a copy has the
    // same codeman values, and both sides get this same list.
    QList<qint64> keys;
    std::unique_ptr<BareHandle> handle;   // the baseline's, open while it runs

    explicit Bench(int members)
        : source(p.home() + QStringLiteral("source.mdb")), work(p.home() + QStringLiteral("Member.mdb"))
    {
        fixture::generateMemberFile(source, members, 1, 2024, 20240101, fixture::AddressSource::StandinBook);
        auto d = db::Database::open(source);
        for (const qint64 k : d->loadKeys(QStringLiteral("select codeman from [회원명부] order by 성명, codeman")))
            keys << k;
        // Closed before the first copy is made, so that QFile::copy reads a file nobody holds
        // open.
        d->close();
    }
    // A fresh copy of the generated file, closed by both sides.
    void fresh()
    {
        // Both connections must go before the file does: an open file cannot be removed on
        // Windows, and elsewhere the old connection would go on using the removed file. The remove
        // is needed too, because QFile::copy refuses to overwrite and would leave the already
        // repaired file in place, with little or nothing to change in the next run.
        handle.reset();
        p.state.gdbMember.reset();
        QFile::remove(work);
        QFile::copy(source, work);
    }
    // Pairs the timed command with its preparation step. That step opens the new copy into
    // state.gdbMember, the same AppState that main hands to the commands.
    bench::Side ours(const std::function<void()> &run)
    {
        return {QString(), run, [this] {
                    fresh();
                    p.state.gdbMember = db::Database::open(work);
                }};
    }
    bench::Side bareSide(const QString &name, const std::function<void(sqlite3 *)> &run)
    {
        // The handle is looked up when the run starts, not when the side is built: the preparation
        // step makes a new BareHandle for each copy, so a pointer taken here would be null or
        // stale.
        return {name, [this, run] { run(handle->handle()); }, [this] {
                    fresh();
                    handle = std::make_unique<BareHandle>(work);
                }};
    }
    // The two bare loops over the listed members: their `fields` read by a SELECT a key, or by one SELECT of them
    // all; `change` fills the update's values from a row (false: no write); one transaction.
    std::vector<bench::Side> bare(const char *fields, const char *update,
                                  const std::function<bool(sqlite3_stmt *row, sqlite3_stmt *upd)> &change)
    {
        // Shared by both loops: asks the callback for the new values, then adds the key and runs
        // the UPDATE. Taking the last parameter for the key lets one helper serve UPDATEs of any
        // width: it is number 6 for the line fitting, 21 for the blank trim and 2 for the
        // birthdays. An UPDATE passed to bare must therefore end in codeman = ?.
        const auto write = [this, update, change](sqlite3 *h, sqlite3_stmt *row, qint64 key, sqlite3_stmt *upd) {
            if (!change(row, upd))
                return;
            // the key is the update's last parameter
            sqlite3_bind_int64(upd, sqlite3_bind_parameter_count(upd), key);
            // A key that matches no row is no error to SQLite, so the count of changed rows is
            // checked as well; codeman should pick out exactly one.
            if (sqlite3_step(upd) != SQLITE_DONE || sqlite3_changes(h) != 1)
                std::printf("  ** the baseline's update failed\n");
            // The statement must be reset before the next member, as SQLite refuses to bind values
            // to one that has been stepped and not reset.
            sqlite3_reset(upd);
        };
        const QByteArray byKey = QStringLiteral("select %1 from 회원명부 where codeman = ?").arg(QString::fromUtf8(fields)).toUtf8();
        // The key comes after the requested fields, so the callback finds its columns at 0, 1, 2
        // and so on in both loops, and the loop takes the key from the last column.
        const QByteArray all = QStringLiteral("select %1, codeman from 회원명부 where codeman in (select value from json_each(?))")
                                   .arg(QString::fromUtf8(fields))
                                   .toUtf8();
        QString json;
        for (const qint64 k : keys)
            json += (json.isEmpty() ? QStringLiteral("[") : QStringLiteral(",")) + QString::number(k);
        // Keys 12 and 7 become [12,7], which json_each turns back into rows. The list is thus one
        // bound value however many members there are, and stays clear of SQLite's limit on the
        // number of parameters.
        const QByteArray keysJson = (json + u']').toUtf8();
        return {bareSide(QStringLiteral("bare sqlite3 loop: a SELECT by key and an UPDATE a member, one transaction"),
                         [this, byKey, update, write](sqlite3 *h) {
                             // Without this, every UPDATE would be a transaction of its own, and
                             // the loop would mostly measure the commits.
                             run(h, "begin");
                             sqlite3_stmt *sel = nullptr, *upd = nullptr;
                             sqlite3_prepare_v2(h, byKey.constData(), -1, &sel, nullptr);
                             sqlite3_prepare_v2(h, update, -1, &upd, nullptr);
                             for (const qint64 k : keys) {
                                 sqlite3_bind_int64(sel, 1, k);
                                 if (sqlite3_step(sel) == SQLITE_ROW)
                                     write(h, sel, k, upd);
                                 // Reset only after write is done, because the callback still
                                 // reads its columns from this row.
                                 sqlite3_reset(sel);
                             }
                             sqlite3_finalize(sel);
                             sqlite3_finalize(upd);
                             run(h, "commit");
                         }),
                bareSide(QStringLiteral("bare sqlite3 loop: one SELECT of the listed members, an UPDATE each, one "
                                        "transaction"),
                         [all, keysJson, update, write](sqlite3 *h) {
                             run(h, "begin");
                             sqlite3_stmt *sel = nullptr, *upd = nullptr;
                             sqlite3_prepare_v2(h, all.constData(), -1, &sel, nullptr);
                             sqlite3_prepare_v2(h, update, -1, &upd, nullptr);
                             // SQLITE_STATIC makes no copy of the text. The closure holds keysJson
                             // for as long as the statement is in use, so the pointer stays good
                             // until the finalize.
                             sqlite3_bind_text(sel, 1, keysJson.constData(), int(keysJson.size()), SQLITE_STATIC);
                             while (sqlite3_step(sel) == SQLITE_ROW)
                                 write(h, sel, sqlite3_column_int64(sel, sqlite3_column_count(sel) - 1), upd);
                             sqlite3_finalize(sel);
                             sqlite3_finalize(upd);
                             run(h, "commit");
                         })};
    }
};

QString col(sqlite3_stmt *st, int i)
{
    // The text is asked for before its length: that call does the conversion to UTF-16, and the
    // byte count then belongs to the converted text. Two bytes make one QString unit, so 6 bytes
    // are 3 units. A NULL column gives a null QString, which compares equal to an empty one.
    const auto *t = reinterpret_cast<const char16_t *>(sqlite3_column_text16(st, i));
    return t ? QString::fromUtf16(t, sqlite3_column_bytes16(st, i) / 2) : QString();
}
void bind(sqlite3_stmt *st, int i, const QString &v)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once. The callbacks bind from local strings
    // that are gone by the time write steps the UPDATE.
    sqlite3_bind_text16(st, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    Bench b(members);
    AppState &state = b.p.state;
    std::printf("%d members\n", members);

    bench::compare(QStringLiteral("line fitting (mnuJul)"), kRuns, b.ours([&] { addresses::mnuJul(state, b.keys); }),
                  b.bare("주소11, 주소12, 주소21, 주소22, 회사명",
                         "update 회원명부 set 주소11 = ?, 주소12 = ?, 주소21 = ?, 주소22 = ?, 회사명 = ? where codeman = ?",
                         [](sqlite3_stmt *row, sqlite3_stmt *upd) {
                             // Columns 0 and 1 are the two lines of the first address, 2 and 3
                             // those of the second, and 4 is the company name that takes any
                             // overflow.
                             QString v[5] = {col(row, 0), col(row, 1), col(row, 2), col(row, 3), col(row, 4)};
                             bool change = false;
                             for (int g = 0; g < 2; ++g) {
                                 const auto f = addresses::fitAddressLines(v[2 * g], v[2 * g + 1]);
                                 if (!f.change)
                                     continue;
                                 v[2 * g] = f.line1;
                                 v[2 * g + 1] = f.line2;
                                 // What does not fit goes in front of the company name, so an
                                 // overflow of the second address ends up ahead of the first:
                                 // rests A and B with company C give "A C", then "B A C".
                                 if (!f.rest.isEmpty())
                                     v[4] = f.rest + QLatin1Char(' ') + v[4];
                                 change = true;
                             }
                             // The UPDATE sets all five columns, so the unchanged ones must be
                             // bound too; otherwise they would keep the values bound for an
                             // earlier member.
                             if (change)
                                 for (int i = 0; i < 5; ++i)
                                     bind(upd, i + 1, v[i]);
                             return change;
                         }));

    bench::compare(QStringLiteral("blank trim (mnuSpace)"), kRuns, b.ours([&] { addresses::mnuSpace(state, b.keys); }),
                  b.bare("일자, 성명, 직책, 주소11, 주소12, 우편번호1, 주소21, 주소22, 우편번호2, 회사명, 전화1, 전화2, "
                         "전화3, 전화4, 전화5, 홈페이지, 이메일, 비고1, 비고2, 그룹",
                         "update 회원명부 set 일자 = ?, 성명 = ?, 직책 = ?, 주소11 = ?, 주소12 = ?, 우편번호1 = ?, 주소21 = ?, "
                         "주소22 = ?, 우편번호2 = ?, 회사명 = ?, 전화1 = ?, 전화2 = ?, 전화3 = ?, 전화4 = ?, 전화5 = ?, "
                         "홈페이지 = ?, 이메일 = ?, 비고1 = ?, 비고2 = ?, 그룹 = ? where codeman = ?",
                         [](sqlite3_stmt *row, sqlite3_stmt *upd) {
                             bool change = false;
                             QString t[20];
                             for (int i = 0; i < 20; ++i) {
                                 const QString v = col(row, i);
                                 t[i] = TrimSpaces(v);
                                 // One altered field is enough to rewrite all twenty; a member
                                 // with nothing to trim costs no UPDATE.
                                 change = change || t[i] != v;
                             }
                             if (change)
                                 for (int i = 0; i < 20; ++i)
                                     bind(upd, i + 1, t[i]);
                             return change;
                         }));

    bench::compare(QStringLiteral("this year's birthdays (mnuSang)"), kRuns,
                  b.ours([&] { addresses::mnuSang(state, b.keys, 2025); }),
                  b.bare("참고4, 분기구분, 참고5",
                         "update 회원명부 set 참고5 = ? where codeman = ?", [](sqlite3_stmt *row, sqlite3_stmt *upd) {
                             const std::optional<QString> d = addresses::thisYearBirthday(col(row, 0), col(row, 1), 2025);
                             // No write when no birthday can be given or when the stored one is
                             // already right. An empty optional leaves 참고5 as it is and does not
                             // clear it.
                             if (!d || *d == col(row, 2))
                                 return false;
                             bind(upd, 1, *d);
                             return true;
                         }));

    // The two directions do not build on each other: each run gets a fresh copy, so switching the
    // flags on starts from the generated flags, not from those just switched off.
    for (const bool excluded : {true, false}) {
        bench::compare(excluded ? QStringLiteral("print flags off (mnuAllCheck)") : QStringLiteral("print flags on (mnuReturn)"),
                       kRuns, b.ours([&] { addresses::setPrintFlag(state, b.keys, excluded, false); }),
                       {b.bareSide(QStringLiteral("bare SQLite: one UPDATE ... where codeman in (the keys) and the flag "
                                                  "differs"),
                                   [&](sqlite3 *h) {
                           QString in;
                           for (const qint64 k : b.keys)
                               in += (in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(k);
                           // Both uses of %1 take the same flag, 1 for off and 0 for on. The
                           // ifnull matters: a NULL flag compared with '1' gives NULL, which would
                           // leave that row out, whereas as '' it counts as different and is set.
                           const QByteArray sql = QStringLiteral("update 회원명부 set 입력일시 = '%1' where codeman in (%2) "
                                                                 "and ifnull(입력일시, '') <> '%1'")
                                                      .arg(excluded ? 1 : 0)
                                                      .arg(in)
                                                      .toUtf8();
                           run(h, sql.constData());
                       })});
    }
    return 0;
}
