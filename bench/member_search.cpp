// Speed of the member searches and the replace on a generated file of 50,000 members, each beside the same work in
// plain sqlite3 C calls on a handle with the same SQL functions:
// - the find bar's "contains" on 성명 and on both company address lines, to the list's keys ready, beside the bare
//   SELECT of the keys with the same bound WHERE and ORDER BY (goal: at most 1.5x and under 100 ms);
// - the replace over every member, whole content and word mode on 직책, counted first as the dialog does, beside
//   the bare count and UPDATE of the members it changes (goal: at most 1.5x);
// - the replace of a word of the first company address line, re-dividing the lines, beside the count and a plain
//   loop of the same per-row reads and UPDATEs in one transaction.
// The find bar's baseline is the faster of SQLite's own plan and the table read whole (NOT INDEXED). Ours and the
// baselines run in turns.
// Each replace run starts from a fresh copy of the generated file (copying is not timed).
// Usage: bench_member_search [members]
#include "addresses/address_fitting.h"
#include "common/app_state.h"
#include "common/text_helpers.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_functions.h"
#include "members/field_captions.h"
#include "roster/field_replace.h"
#include "members/member_filter.h"
#include "roster/member_find.h"
#include "members/member_list.h"
#include "members/sort_order.h"
#include "support/bare_member.h"
#include "support/bench_report.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRuns = 7;

struct Bare {
    sqlite3 *h = nullptr;
    explicit Bare(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::printf("  ** the baseline cannot open the file\n");
        db::registerJetFunctions(h);
    }
    ~Bare() { sqlite3_close(h); }
    void exec(const char *sql) const
    {
        if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::printf("  ** the baseline failed: %s\n", sqlite3_errmsg(h));
    }
    sqlite3_stmt *prepare(const QString &sql) const
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &st, nullptr) != SQLITE_OK)
            std::printf("  ** the baseline cannot prepare: %s\n", sqlite3_errmsg(h));
        return st;
    }
};

void bind(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(st, i, v.toLongLong());
    else {
        const QString s = v.toString();
        sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
}

QString col(sqlite3_stmt *st, int i)
{
    const auto *t = reinterpret_cast<const char16_t *>(sqlite3_column_text16(st, i));
    return t ? QString::fromUtf16(t, sqlite3_column_bytes16(st, i) / 2) : QString();
}

// The keys of a bound statement, as the list keeps them.
std::vector<qint64> bareKeys(const Bare &b, const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *st = b.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        bind(st, i + 1, values[i]);
    std::vector<qint64> keys;
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return keys;
}

struct Files {
    TempProgram p;
    QString source = p.home() + QStringLiteral("source.mdb");
    QString work = p.home() + QStringLiteral("Member.mdb");
    explicit Files(int members) { fixture::generateMemberFile(source, members, 1); }
    void fresh()
    {
        p.state.gdbMember.reset();
        QFile::remove(work);
        QFile::copy(source, work);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 50000;
    Files f(members);
    AppState &state = f.p.state;
    std::printf("%d members\n", members);

    const QStringList names = data::memberTable().fieldNames();
    const QString sort = members::DefSort({1, 10, true}, names, {});
    {
        state.gdbMember = db::Database::open(f.source);
        Bare bare(f.source);
        members::MemberListModel list;
        struct Find {
            const char *what;
            int position;
            QString word;
        };
        const Find finds[] = {{"find bar: 성명 contains 김", 1, QStringLiteral("김")},
                              {"find bar: company address contains 강남", 3, QStringLiteral("강남")}};
        for (const Find &find : finds) {
            roster::FindBarInput in;
            in.item = find.position;
            in.word = find.word;
            const members::Condition c = members::findBarCondition(names, find.position, members::FindMode::Contains,
                                                                 find.word);
            const QString sql = QStringLiteral("select codeman from 회원명부 where ") + c.sql + u' ' + sort;
            std::vector<qint64> keys;
            bench::compare(QString::fromUtf8(find.what), kRuns,
                           {QString(),
                            [&] {
                                roster::runFindBar(state, names, {}, in);
                                members::ListFilter filter;
                                filter.where = state.gsWhere;
                                filter.params = state.gsWhereParams;
                                list.refresh(state.gdbMember, filter, sort);
                            }},
                           bench::planBaselines(QStringLiteral("bare SQLite SELECT of the keys, same bound WHERE and ORDER BY"),
                                                sql, QStringLiteral("회원명부"),
                                                [&](const QString &plan) { keys = bareKeys(bare, plan, c.values); }));
            if (keys != list.keys())
                std::printf("  ** the list differs from the bare SELECT\n");
            std::printf("  (%d members listed)\n", list.count());
        }
        state.gdbMember.reset();
    }

    // Each run of a replace on a fresh copy of the file, opened by its side.
    std::unique_ptr<Bare> b;
    const auto freshOurs = [&] {
        b.reset();
        f.fresh();
        state.gdbMember = db::Database::open(f.work);
    };
    const auto freshBare = [&] {
        b.reset();
        f.fresh();
        b = std::make_unique<Bare>(f.work);
    };
    const QList<roster::ReplaceItem> items = roster::replaceItems(members::defaultCaptions(), names);
    const auto replaceRun = [&](const roster::ReplaceRequest &r) {
        return bench::Side{QString(),
                           [&, r] {
                               roster::countReplace(*state.gdbMember, r);
                               if (!roster::runReplace(state, r).ok)
                                   std::printf("  ** the replace failed\n");
                           },
                           freshOurs};
    };
    // The count the dialog shows, then the UPDATE of the members it changes.
    const auto count = [&](const QString &where, const QVariant &value) {
        sqlite3_stmt *st = b->prepare(QStringLiteral("select count(*) from 회원명부 where ") + where);
        bind(st, 1, value);
        if (sqlite3_step(st) != SQLITE_ROW)
            std::printf("  ** the baseline's count failed\n");
        sqlite3_finalize(st);
    };
    const auto bareUpdate = [&](const QString &set, const QString &where, const QVariantList &values,
                                const QVariant &whereValue) {
        return bench::Side{QStringLiteral("bare SQLite: the count, then update 회원명부 set %1 where %2").arg(set, where),
                           [&, set, where, values, whereValue] {
                               count(where, whereValue);
                               b->exec("begin");
                               sqlite3_stmt *st = b->prepare(QStringLiteral("update 회원명부 set %1 where %2").arg(set, where));
                               for (int i = 0; i < values.size(); ++i)
                                   bind(st, i + 1, values[i]);
                               bind(st, int(values.size()) + 1, whereValue);
                               if (sqlite3_step(st) != SQLITE_DONE)
                                   std::printf("  ** the baseline's update failed\n");
                               sqlite3_finalize(st);
                               b->exec("commit");
                           },
                           freshBare};
    };

    roster::ReplaceRequest whole;
    whole.item = items.at(2);   // 직책
    whole.newText = QStringLiteral("회원");
    whole.selectedOnly = false;
    bench::compare(QStringLiteral("replace: whole content of 직책, every member"), kRuns, replaceRun(whole),
                   {bareUpdate(QStringLiteral("직책 = ?"), QStringLiteral("ifnull(직책, '') is not ?"), {whole.newText},
                               whole.newText)});

    roster::ReplaceRequest word = whole;
    word.wordMode = true;
    word.word = QStringLiteral("장");
    word.newText = QStringLiteral("장님");
    bench::compare(QStringLiteral("replace: a word of 직책, every member"), kRuns, replaceRun(word),
                   {bareUpdate(QStringLiteral("직책 = replace(직책, ?, ?)"),
                               QStringLiteral("replace(ifnull(직책, ''), ?, '') <> ifnull(직책, '')"),
                               {word.word, word.newText}, word.word)});

    // The first company line: the same rows read, re-divided by the same function and written one by one where the
    // new lines fit their fields.
    roster::ReplaceRequest address = word;
    address.item = items.at(3);
    address.word = QStringLiteral("특별시");
    address.newText = QStringLiteral("특별시 중심가");
    const db::TableDef def = data::memberTable();
    const auto fits = [&](const QString &value, const char *field) {
        const int size = def.field(def.fieldIndex(QString::fromUtf8(field))).size;
        return size <= 0 || value.size() <= size;
    };
    const QString changes = QStringLiteral("replace(ifnull(주소11, ''), ?, '') <> ifnull(주소11, '')");
    const bench::Side bareSplit{
        QStringLiteral("bare sqlite3 loop: the count, the rows read, re-divided by the same function, an UPDATE each"),
        [&] {
            count(changes, address.word);
            b->exec("begin");
            sqlite3_stmt *sel = b->prepare(
                QStringLiteral("select codeman, ifnull(주소11, ''), ifnull(주소12, ''), ifnull(회사명, '') from 회원명부 where ")
                + changes);
            bind(sel, 1, address.word);
            sqlite3_stmt *upd =
                b->prepare(QStringLiteral("update 회원명부 set 주소11 = ?, 주소12 = ?, 회사명 = ? where codeman = ?"));
            while (sqlite3_step(sel) == SQLITE_ROW) {
                QString text = TrimSpaces(col(sel, 1) + u' ' + col(sel, 2));
                text.replace(QStringLiteral("  "), QStringLiteral(" "));
                text.replace(address.word, address.newText);
                const addresses::FittedLines fit = addresses::fitAddressLines(text, QString());
                const QString rest = TrimSpaces(fit.rest);
                const QString company = col(sel, 3);
                const QString line1 = fit.change ? TrimSpaces(fit.line1) : TrimSpaces(text);
                const QString line2 = fit.change ? TrimSpaces(fit.line2) : QString();
                const QString newCompany = rest.isEmpty() ? company : company.isEmpty() ? rest : rest + u' ' + company;
                if (!fits(line1, "주소11") || !fits(line2, "주소12") || !fits(newCompany, "회사명"))
                    continue;
                bind(upd, 1, line1);
                bind(upd, 2, line2);
                bind(upd, 3, newCompany);
                sqlite3_bind_int64(upd, 4, sqlite3_column_int64(sel, 0));
                if (sqlite3_step(upd) != SQLITE_DONE)
                    std::printf("  ** the baseline's update failed\n");
                sqlite3_reset(upd);
            }
            sqlite3_finalize(sel);
            sqlite3_finalize(upd);
            b->exec("commit");
        },
        freshBare};
    bench::compare(QStringLiteral("replace: a word of the company address, re-divided"), kRuns, replaceRun(address),
                   {bareSplit});
    return 0;
}
