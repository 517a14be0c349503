// Speed of the same-version member-file merge ("같은버젼", code 61): a source of 20,000 members merged into a
// 20,000-member file. Half of the source's members are members the target already holds (same number, name, company
// and phones; half of those with a changed value), the other half are new. Beside it the same merge as plain sqlite3
// loops: the target's match fields read by number, the source's rows read in name order (the faster of SQLite's own
// plan and the table read whole), each added by a prepared INSERT or rewritten by a prepared UPDATE where it matches,
// in one transaction. Each run starts from a fresh copy of the target (copying is not timed); ours and the baselines
// take turns. Goal: at most 1.5x. Usage: bench_merge_members [members]
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/import_source.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"
#include "transfer/member_merge.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <array>
#include <cstdio>

namespace {

constexpr int kRuns = 11;

struct BareCounts {
    int added = 0, updated = 0, kept = 0;
};

QByteArray bytes(sqlite3_stmt *st, int c)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The same merge as plain sqlite3 loops: the target's match fields read by number; the source's members read in
// name order by `sourceSql` (their fields in the table's order, then codeman), each added by a prepared INSERT, or,
// where number, name, company and phones match, rewritten by a prepared UPDATE when a value differs and the
// target's 참고14 is not the newer; one transaction.
BareCounts bareMerge(const QString &sourcePath, const QString &targetPath, const QString &sourceSql)
{
    BareCounts out;
    const db::TableDef def = data::memberTable();
    const int count = def.fieldCount() - 1;
    const QStringList names = def.fieldNames().mid(0, count);
    const std::array<int, 5> match = {def.fieldIndex(QStringLiteral("성명")), def.fieldIndex(QStringLiteral("회사명")),
                                      def.fieldIndex(QStringLiteral("전화1")), def.fieldIndex(QStringLiteral("전화5")),
                                      def.fieldIndex(QStringLiteral("참고14"))};
    const int delivery = def.fieldIndex(QStringLiteral("배달장소"));
    struct Known {
        std::array<QByteArray, 5> texts;
        std::array<bool, 5> nulls{};
    };

    sqlite3 *target = nullptr, *source = nullptr;
    if (sqlite3_open_v2(targetPath.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_open_v2(sourcePath.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::printf("  ** the baseline cannot open the files\n");
    QHash<qint64, Known> known;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(target, "select codeman, 성명, 회사명, 전화1, 전화5, 참고14 from 회원명부", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Known k;
        for (int i = 0; i < 5; ++i) {
            k.nulls[size_t(i)] = sqlite3_column_type(st, i + 1) == SQLITE_NULL;
            k.texts[size_t(i)] = bytes(st, i + 1);
        }
        known.insert(sqlite3_column_int64(st, 0), k);
    }
    sqlite3_finalize(st);

    QStringList assign, same;
    for (int i = 0; i < count; ++i) {
        assign << QStringLiteral("%1 = ?%2").arg(db::quoteId(names[i])).arg(i + 1);
        same << QStringLiteral("%1 is ?%2 collate binary").arg(db::quoteId(names[i])).arg(i + 1);
    }
    const QByteArray insertSql = db::Database::insertStatement(def.name, names).toUtf8();
    const QByteArray updateSql = QStringLiteral("update 회원명부 set %1 where codeman = ?%2 and not (%3)")
                                     .arg(assign.join(QStringLiteral(", ")))
                                     .arg(count + 1)
                                     .arg(same.join(QStringLiteral(" and ")))
                                     .toUtf8();
    sqlite3_stmt *insert = nullptr, *update = nullptr, *rows = nullptr;
    sqlite3_exec(target, "begin", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(target, insertSql.constData(), -1, &insert, nullptr);
    sqlite3_prepare_v2(target, updateSql.constData(), -1, &update, nullptr);
    sqlite3_prepare_v2(source, sourceSql.toUtf8().constData(), -1, &rows, nullptr);
    const auto bindAll = [&](sqlite3_stmt *to) {
        for (int i = 0; i < count; ++i) {
            if (i == delivery && sqlite3_column_type(rows, i) == SQLITE_NULL)
                sqlite3_bind_text(to, i + 1, "0", 1, SQLITE_STATIC);
            else
                sqlite3_bind_value(to, i + 1, sqlite3_column_value(rows, i));
        }
    };
    const auto step = [&](sqlite3_stmt *done) {
        if (sqlite3_step(done) != SQLITE_DONE)
            std::printf("  ** the baseline failed: %s\n", sqlite3_errmsg(target));
        sqlite3_reset(done);
    };
    // The match fields the member holds once the row is written.
    const auto holding = [&] {
        Known k;
        for (int i = 0; i < 5; ++i) {
            k.nulls[size_t(i)] = sqlite3_column_type(rows, match[size_t(i)]) == SQLITE_NULL;
            k.texts[size_t(i)] = bytes(rows, match[size_t(i)]);
        }
        return k;
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(rows, count);
        const auto found = sqlite3_column_type(rows, count) == SQLITE_NULL ? known.cend() : known.constFind(key);
        const auto equal = [&](int k) {
            const int c = match[size_t(k)];
            return !found->nulls[size_t(k)] && sqlite3_column_type(rows, c) != SQLITE_NULL
                   && found->texts[size_t(k)] == bytes(rows, c);
        };
        const bool same = found != known.cend() && equal(0) && equal(1) && equal(2) && equal(3)
                          && sqlite3_column_bytes(rows, match[0]) > 0 && !found->texts[1].isEmpty();
        if (!same) {
            bindAll(insert);
            step(insert);
            ++out.added;
            known.insert(sqlite3_last_insert_rowid(target), holding());
        } else if (!found->nulls[4] && sqlite3_column_type(rows, match[4]) != SQLITE_NULL
                   && found->texts[4] > bytes(rows, match[4])) {
            ++out.kept;
        } else {
            bindAll(update);
            sqlite3_bind_int64(update, count + 1, key);
            step(update);
            ++out.updated;
            known[key] = holding();
        }
    }
    for (sqlite3_stmt *done : {insert, update, rows})
        sqlite3_finalize(done);
    sqlite3_exec(target, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(source);
    sqlite3_close(target);
    return out;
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
    BareCounts bare;
    QStringList fields;
    const db::TableDef def = data::memberTable();
    for (int i = 0; i < def.fieldCount() - 1; ++i)
        fields << db::quoteId(def.field(i).name);
    const QString sourceSql =
        QStringLiteral("select %1, codeman from 회원명부 order by 성명").arg(fields.join(QStringLiteral(", ")));
    bench::compare(QStringLiteral("merge %1 members (half matching) into %1").arg(members), kRuns,
                   {QString(),
                    [&] {
                        auto target = db::Database::open(work);
                        last = transfer::mergeMemberFile(source, transfer::mergecode::Same, *target, {},
                                                         p.home() + QStringLiteral("Temp/"));
                        target->close();
                    },
                    fresh},
                   bench::planBaselines(QStringLiteral("bare sqlite3 loops: match fields by number, the source in name "
                                                       "order, an INSERT or UPDATE a member"),
                                        sourceSql, QStringLiteral("회원명부"),
                                        [&](const QString &sql) { bare = bareMerge(source, work, sql); }, fresh));
    std::printf("  merge: %d read, %d added, %d updated, %d kept%s; the baseline %d added, %d updated, %d kept\n",
                last.read, last.added, last.updated, last.kept, last.ok ? "" : " ** FAILED", bare.added, bare.updated,
                bare.kept);
    return 0;
}
