#include "bare_member.h"

#include "bench_report.h"

#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "members/member_list.h"
#include "members/photos.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>
#include <sys/stat.h>

namespace bench {
namespace {

constexpr int kPage = members::MemberListModel::kPageSize;

} // namespace

QString notIndexed(const QString &sql, const QString &table)
{
    // The table, and its alias when it has one: NOT INDEXED stands after the alias.
    const QRegularExpression from(
        QStringLiteral("\\bfrom\\s+\\[?%1\\]?(?:\\s+(?:as\\s+)?(?!(?:where|order|group|join|left|inner|cross|on|limit|not|"
                       "indexed|union)\\b)\\w+)?(?=[\\s)]|$)")
            .arg(QRegularExpression::escape(table)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = from.match(sql);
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
    return {{what + QStringLiteral(", SQLite's own plan"), [=] { run(sql); }, prepare},
            {what + QStringLiteral(", ") + table + QStringLiteral(" NOT INDEXED"), [=] { run(whole); }, prepare}};
}

bool sameKeys(const members::MemberListModel &list, const std::vector<sqlite3_int64> &keys)
{
    bool same = size_t(list.count()) == keys.size();
    for (int i = 0; same && i < list.count(); ++i)
        same = list.keyAt(i) == keys[size_t(i)];
    return same;
}

qint64 readAll(sqlite3_stmt *st)
{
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
    db::registerJetFunctions(h_);
    months_ = prepare(QStringLiteral("select 월, 금액, 납입여부, 납입날짜 from [금액] where 회원번호 = ? and 년도 = ? "
                                     "and 월 >= 0 and 월 <= 11"));
    misu_ = prepare(QStringLiteral("select sum(금액) from [금액] where 회원번호 = ? and 납입여부 = 0 and 월 < 12"));
}

BareMember::~BareMember()
{
    sqlite3_finalize(months_);
    sqlite3_finalize(misu_);
    sqlite3_close(h_);
}

sqlite3_stmt *BareMember::prepare(const QString &sql) const
{
    sqlite3_stmt *st = nullptr;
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
    QString marks;
    for (int i = 0; i < kPage; ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return prepare(QStringLiteral("Select * from [회원명부] where codeman in (%1)").arg(marks));
}

qint64 BareMember::readPage(sqlite3_stmt *page, const std::vector<sqlite3_int64> &keys, size_t first)
{
    sqlite3_reset(page);
    for (int i = 0; i < kPage; ++i)
        first + size_t(i) < keys.size() ? sqlite3_bind_int64(page, i + 1, keys[first + size_t(i)])
                                        : sqlite3_bind_null(page, i + 1);
    return readAll(page);
}

qint64 BareMember::refresh(const QString &keysSql) const
{
    const std::vector<sqlite3_int64> all = keys(keysSql);
    sqlite3_stmt *page = preparePage();
    const qint64 sink = readPage(page, all, 0);
    sqlite3_finalize(page);
    return sink + qint64(all.size());
}

qint64 BareMember::display(sqlite3_int64 codeman, int workYear, const QString &photoPath)
{
    sqlite3_reset(months_);
    sqlite3_bind_int64(months_, 1, codeman);
    sqlite3_bind_int64(months_, 2, workYear);
    sqlite3_reset(misu_);
    sqlite3_bind_int64(misu_, 1, codeman);
    struct stat s;
    return readAll(months_) + readAll(misu_) + (stat(photoPath.toLocal8Bit().constData(), &s) == 0 ? 1 : 0);
}

MoveTimes timeMoves(members::MemberListModel &list, BareMember &bare, const QString &appPath, const QString &dbName,
                    int workYear, int runs, const std::function<void(int row)> &show)
{
    std::vector<sqlite3_int64> keys(size_t(list.count()));
    for (int i = 0; i < list.count(); ++i)
        keys[size_t(i)] = list.keyAt(i);
    sqlite3_stmt *page = bare.preparePage();
    const auto display = [&](int row) {
        return bare.display(keys[size_t(row)], workYear, photos::photoPath(appPath, dbName, keys[size_t(row)], 0));
    };
    qint64 sink = 0;
    QRandomGenerator rng(7);
    int row = 0;
    // Mostly on to the next row, now and then somewhere else, as a user scrolls and clicks.
    const auto nextRow = [&] {
        row = row + 1 < list.count() && rng.bounded(16) ? row + 1 : int(rng.bounded(list.count()));
        list.record(row);
    };
    const auto jumpRow = [&] {
        row = int(rng.bounded(list.count()));
        list.reloadRows();
    };
    const QString moveBare = QStringLiteral("bare sqlite3: the two dues statements kept prepared, a stat of the photo");
    MoveTimes t;
    t.move = measure(runs, {QString(), [&] { show(row); }, nextRow}, {{moveBare, [&] { sink += display(row); }, nextRow}});
    t.jump = measure(runs, {QString(), [&] { show(row); }, jumpRow},
                     {{QStringLiteral("bare sqlite3: the page of 128 by key, then the same reads as a move"),
                       [&] { sink += BareMember::readPage(page, keys, size_t(row / kPage * kPage)) + display(row); },
                       jumpRow}});
    sqlite3_finalize(page);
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
    return t.move.ours.wallAt(90) < 5.0 && t.jump.ours.wallAt(90) < 5.0;
}

void bareExec(sqlite3 *h, const QString &sql)
{
    char *err = nullptr;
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
    sqlite3_prepare_v2(h, "attach database ? as memberfile", -1, &st, nullptr);
    const QByteArray pathUtf8 = memberPath.toUtf8();
    sqlite3_bind_text(st, 1, pathUtf8.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const QString index = QStringLiteral("tmp_idx_") + account, table = QStringLiteral("tmp_tb_") + account;
    bareExec(h, QStringLiteral("begin; delete from %1; insert into %1 (sid, codeman) select '', codeman from "
                               "memberfile.[회원명부] 회원명부 %2; delete from %3;")
                    .arg(index, sort, table));
    sqlite3_prepare_v2(h, QStringLiteral("update %1 set sid = ? where codeman = ?").arg(index).toUtf8().constData(), -1,
                       &st, nullptr);
    const QByteArray id = account.toUtf8();
    for (qint64 k : selected) {
        sqlite3_bind_text(st, 1, id.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, k);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bareExec(h, QStringLiteral("insert into %1 select a.* from memberfile.[회원명부] a, (select sid, codeman from %2) b "
                               "where a.codeman = b.codeman and b.sid = '%3' and coalesce(a.입력일시, '') <> '1'; "
                               "select count(*) from %1; commit; detach database memberfile;")
                    .arg(table, index, account));
    sqlite3_close(h);
}

} // namespace bench
