// Speed of the same-version member-file merge ("같은버젼", code 61): a source of 20,000 members merged into a
// 20,000-member file. Half of the source's members are members the target already holds (same number, name, company
// and phones; half of those with a changed value), the other half are new. Beside it the bare work: the source read
// through the same reader and one plain INSERT per row of its values, in one transaction, by the sqlite3 C
// interface. Each run starts from a fresh copy of the target (copying is not timed); ours and the baseline take
// turns. Goal: at most 1.5x. Usage: bench_merge_members [members]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/import_source.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"
#include "transfer/member_merge.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr int kRuns = 11;

void bareMerge(const QString &sourcePath, const QString &targetPath)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(targetPath.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        std::printf("  ** the baseline cannot open the target\n");
    const db::TableDef def = data::memberTable();
    const int count = def.fieldCount() - 1;
    const QByteArray sql =
        db::Database::insertStatement(def.name, def.fieldNames().mid(0, count)).toUtf8();
    sqlite3_stmt *st = nullptr;
    sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    const auto source = importsrc::openSource(sourcePath, importsrc::SourceKind::Access);
    source->readRows(data::kMemberTable, [&](const importsrc::Row &row) {
        for (int i = 0; i < count; ++i) {
            const QByteArray v = row.text(i).toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            std::printf("  ** the baseline failed: %s\n", sqlite3_errmsg(h));
        sqlite3_reset(st);
        return true;
    });
    sqlite3_finalize(st);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    TempProgram p;
    const QString base = p.home() + QStringLiteral("base.mdb"), source = p.home() + QStringLiteral("source.mdb"),
                  work = p.home() + QStringLiteral("Member.mdb");
    fixture::generateReported(base, members, 0);
    {
        // Every member has a company name, so that the unchanged half is recognised as the same members.
        auto d = db::Database::open(base);
        d->execute(QStringLiteral("update [회원명부] set 회사명 = '한빛상사' where 회사명 = ''"));
    }
    QFile::copy(base, source);
    {
        auto d = db::Database::open(source);
        d->execute(QStringLiteral("update [회원명부] set 성명 = 성명 || '2' where codeman % 2 = 1"));
        // Half of the matching members come with a newer value, the other half as the target holds them.
        d->execute(QStringLiteral("update [회원명부] set 비고2 = '새 값' where codeman % 4 = 0"));
    }
    auto fresh = [&] {
        QFile::remove(work);
        QFile::copy(base, work);
    };

    transfer::MergeOutcome last;
    const bench::PairedTimes t = bench::pairedTimesMs(
        kRuns,
        [&] {
            auto target = db::Database::open(work);
            last = transfer::mergeMemberFile(source, transfer::mergecode::Same, *target, {},
                                             p.home() + QStringLiteral("Temp/"));
            target->close();
        },
        [&] { bareMerge(source, work); }, fresh);
    std::printf("merge: %d read, %d added, %d updated, %d kept%s\n", last.read, last.added, last.updated, last.kept,
                last.ok ? "" : " ** FAILED");
    bench::reportPaired(QStringLiteral("merge %1 members (half matching) into %1").arg(members), t);
    return 0;
}
