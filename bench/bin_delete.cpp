// Deleting 1,000 selected members with their dues (60 rows each) into the recycle bin, on a generated file of
// 50,000 members with five years of dues. Baseline: plain sqlite3 calls doing the same copies and deletes in two
// transactions: the bin attached, per member the number look-up, the member row and its dues copied by
// INSERT ... SELECT; then per member its dues and its row deleted from the member file. Every run starts from a
// fresh copy of the member file and an empty bin (copying is not timed); ours and the baseline in turns. Goal: at
// most 1.5x.
// Usage: bench_bin_delete [members] [years] [selected]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "roster/recycle_bin.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRuns = 5;

void bareExec(sqlite3 *h, const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "  ** bare: %s\n", err);
        sqlite3_free(err);
    }
}

sqlite3_stmt *prepare(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "  ** bare: %s\n", sqlite3_errmsg(h));
    return st;
}

// Steps a statement with integer parameters; the first column of its first row (0 when none).
qint64 run(sqlite3_stmt *st, std::initializer_list<qint64> params)
{
    int i = 1;
    for (const qint64 p : params)
        sqlite3_bind_int64(st, i++, p);
    qint64 first = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        first = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return first;
}

void bareDelete(const QString &memberPath, const QString &binPath, const QList<qint64> &keys)
{
    const db::TableDef members = data::memberTable();
    QStringList fields;
    for (int i = 0; i < members.fieldCount() - 1; ++i)
        fields << db::quoteId(members.field(i).name);
    const QString list = fields.join(QLatin1Char(','));
    const QString duesFields = QStringLiteral("년도, 월, 납입여부, 금액, 납입날짜");

    sqlite3 *h = nullptr;
    sqlite3_open_v2(memberPath.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    db::registerJetFunctions(h);
    bareExec(h, QStringLiteral("attach database '%1' as bin").arg(binPath));
    sqlite3_stmt *taken = prepare(h, QStringLiteral("select count(*) from bin.[회원명부] where codeman = ?"));
    sqlite3_stmt *next = prepare(h, QStringLiteral("select coalesce(max(codeman), 0) + 1 from bin.[회원명부]"));
    sqlite3_stmt *member = prepare(h, QStringLiteral("insert into bin.[회원명부] (%1, codeman) select %1, ? from main.[회원명부] "
                                                     "where codeman = ?").arg(list));
    sqlite3_stmt *hasDues = prepare(h, QStringLiteral("select count(*) from main.[금액] where 회원번호 = ?"));
    sqlite3_stmt *clearDues = prepare(h, QStringLiteral("delete from bin.[금액] where 회원번호 = ?"));
    sqlite3_stmt *dues = prepare(h, QStringLiteral("insert into bin.[금액] (회원번호, %1) select ?, %1 from main.[금액] "
                                                   "where 회원번호 = ? order by Serial_KA").arg(duesFields));
    bareExec(h, QStringLiteral("begin"));
    for (const qint64 key : keys) {
        const qint64 number = run(taken, {key}) > 0 ? run(next, {}) : key;
        run(member, {number, key});
        if (run(hasDues, {key}) == 0)
            continue;
        run(clearDues, {number});
        run(dues, {number, key});
    }
    bareExec(h, QStringLiteral("commit"));
    for (sqlite3_stmt *st : {taken, next, member, hasDues, clearDues, dues})
        sqlite3_finalize(st);

    sqlite3_stmt *dropDues = prepare(h, QStringLiteral("delete from main.[금액] where 회원번호 = ?"));
    sqlite3_stmt *dropMember = prepare(h, QStringLiteral("delete from main.[회원명부] where codeman = ?"));
    bareExec(h, QStringLiteral("begin"));
    for (const qint64 key : keys) {
        run(dropDues, {key});
        run(dropMember, {key});
    }
    bareExec(h, QStringLiteral("commit"));
    sqlite3_finalize(dropDues);
    sqlite3_finalize(dropMember);
    bareExec(h, QStringLiteral("detach database bin"));
    sqlite3_close(h);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto [members, years] = bench::fileSize(argc, argv);
    const int selected = argc > 3 ? atoi(argv[3]) : 1000;
    TempProgram p;
    QDir().mkpath(p.home() + QStringLiteral("데이타"));
    const QString source = p.home() + QStringLiteral("source.mdb");
    const QString work = p.home() + QStringLiteral("데이타/Member.mdb");
    const QString emptyBin = p.home() + QStringLiteral("empty-bin.mdb");
    const QString bin = roster::recycleBinPath(p.state);
    fixture::generateReported(source, members, years);
    data::createMemberFile(emptyBin)->close();
    std::printf("%d selected\n", selected);

    // Every (members / selected)-th member of the name order, as a selection spread over the list.
    QList<qint64> keys;
    {
        auto d = db::Database::open(source);
        const std::vector<qint64> all = d->loadKeys(QStringLiteral("select codeman from [회원명부] order by 성명, codeman"));
        const size_t step = std::max<size_t>(1, all.size() / size_t(selected));
        for (size_t i = 0; i < all.size() && keys.size() < selected; i += step)
            keys << all[i];
    }
    const auto fresh = [&] {
        p.state.gdbMember.reset();
        for (const QString &f : {work, bin}) {
            QFile::remove(f);
            QFile::remove(f + QStringLiteral(".ldb"));
        }
        QFile::copy(source, work);
        QFile::copy(emptyBin, bin);
    };

    int deleted = 0;
    const bench::Comparison c = bench::compare(
        QStringLiteral("%1 members with their dues into the bin").arg(keys.size()), kRuns,
        {QString(), [&] { deleted = roster::deleteMembers(p.state, keys, true).deleted; },
         [&] {
             fresh();
             p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
             p.state.gsDbName = QStringLiteral("Member.mdb");
             p.state.gdbMember = db::Database::open(work);
         }},
        {{QStringLiteral("bare sqlite3: the bin attached, copies by INSERT ... SELECT, then the deletes, two "
                         "transactions"),
          [&] { bareDelete(work, bin, keys); }, fresh}});
    std::printf("  ours deleted %d\n", deleted);
    {
        // The baseline's last run did the same work: the members gone from the file, there in the bin.
        p.state.gdbMember.reset();
        fresh();
        bareDelete(work, bin, keys);
        auto left = db::Database::open(work);
        auto moved = db::Database::open(bin);
        std::printf("  after the baseline: %lld members left, %lld in the bin with %lld dues rows\n",
                    left->scalar(QStringLiteral("select count(*) from [회원명부]")).toLongLong(),
                    moved->scalar(QStringLiteral("select count(*) from [회원명부]")).toLongLong(),
                    moved->scalar(QStringLiteral("select count(*) from [금액]")).toLongLong());
    }
    const bool met = c.wallRatio <= 1.5;
    std::printf("\ngoal (at most 1.5x): %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
