// Speed of the main list's batch repairs on a generated file of 50,000 members (their addresses from the stand-in
// service's address book: five-digit zip codes, some empty, some old six-digit ones), each beside a plain sqlite3 C
// loop doing the same per-row reads and updates (the same values, from the same pure functions) in one transaction:
// - the line fitting (mnuJul), the blank trim (mnuSpace), this year's birthdays (mnuSang);
// - the two print-flag commands beside the bare UPDATE over the same keys.
// Each run starts from a fresh copy of the generated file (copying is not timed). Goal: at most 1.5x each.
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

constexpr int kRuns = 5;

// The baseline's handle: the file opened for writing with the same SQL functions as ours.
struct BareHandle {
    sqlite3 *h = nullptr;
    explicit BareHandle(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::printf("  ** the baseline cannot open the file\n");
        db::registerJetFunctions(h);
    }
    ~BareHandle() { sqlite3_close(h); }
    sqlite3 *handle() const { return h; }
};
void run(sqlite3 *h, const char *sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::printf("  ** the baseline failed: %s\n", sqlite3_errmsg(h));
}

struct Bench {
    TempProgram p;
    QString source, work;
    QList<qint64> keys;

    explicit Bench(int members)
        : source(p.home() + QStringLiteral("source.mdb")), work(p.home() + QStringLiteral("Member.mdb"))
    {
        fixture::generateMemberFile(source, members, 1, 2024, 20240101, fixture::AddressSource::StandinBook);
        auto d = db::Database::open(source);
        for (const qint64 k : d->loadKeys(QStringLiteral("select codeman from [회원명부] order by 성명, codeman")))
            keys << k;
        d->close();
    }
    void fresh()
    {
        p.state.gdbMember.reset();
        QFile::remove(work);
        QFile::copy(source, work);
    }
    void openOurs()
    {
        fresh();
        p.state.gdbMember = db::Database::open(work);
    }
    double ours(const std::function<void()> &run)
    {
        return bench::percentile(bench::timesMs(kRuns, run, [this] { openOurs(); }), 50);
    }
    // The bare loop: select the fields of each key, `change` fills the update's values (false: no write).
    double bare(const char *select, const char *update,
                const std::function<bool(sqlite3_stmt *row, sqlite3_stmt *upd)> &change)
    {
        std::unique_ptr<BareHandle> b;
        return bench::percentile(bench::timesMs(
                                     kRuns,
                                     [&] {
                                         sqlite3 *h = b->handle();
                                         run(h, "begin");
                                         sqlite3_stmt *sel = nullptr, *upd = nullptr;
                                         sqlite3_prepare_v2(h, select, -1, &sel, nullptr);
                                         sqlite3_prepare_v2(h, update, -1, &upd, nullptr);
                                         for (const qint64 k : keys) {
                                             sqlite3_bind_int64(sel, 1, k);
                                             if (sqlite3_step(sel) == SQLITE_ROW && change(sel, upd)) {
                                                 // the key is the update's last parameter
                                                 sqlite3_bind_int64(upd, sqlite3_bind_parameter_count(upd), k);
                                                 if (sqlite3_step(upd) != SQLITE_DONE || sqlite3_changes(h) != 1)
                                                     std::printf("  ** the baseline's update failed\n");
                                                 sqlite3_reset(upd);
                                             }
                                             sqlite3_reset(sel);
                                         }
                                         sqlite3_finalize(sel);
                                         sqlite3_finalize(upd);
                                         run(h, "commit");
                                     },
                                     [&] {
                                         b.reset();
                                         fresh();
                                         b = std::make_unique<BareHandle>(work);
                                     }),
                                 50);
    }
};

QString col(sqlite3_stmt *st, int i)
{
    const auto *t = reinterpret_cast<const char16_t *>(sqlite3_column_text16(st, i));
    return t ? QString::fromUtf16(t, sqlite3_column_bytes16(st, i) / 2) : QString();
}
void bind(sqlite3_stmt *st, int i, const QString &v)
{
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

    bench::report(QStringLiteral("line fitting (mnuJul)"), b.ours([&] { addresses::mnuJul(state, b.keys); }),
                  b.bare("select 주소11, 주소12, 주소21, 주소22, 회사명 from 회원명부 where codeman = ?",
                         "update 회원명부 set 주소11 = ?, 주소12 = ?, 주소21 = ?, 주소22 = ?, 회사명 = ? where codeman = ?",
                         [](sqlite3_stmt *row, sqlite3_stmt *upd) {
                             QString v[5] = {col(row, 0), col(row, 1), col(row, 2), col(row, 3), col(row, 4)};
                             bool change = false;
                             for (int g = 0; g < 2; ++g) {
                                 const auto f = addresses::fitAddressLines(v[2 * g], v[2 * g + 1]);
                                 if (!f.change)
                                     continue;
                                 v[2 * g] = f.line1;
                                 v[2 * g + 1] = f.line2;
                                 if (!f.rest.isEmpty())
                                     v[4] = f.rest + QLatin1Char(' ') + v[4];
                                 change = true;
                             }
                             for (int i = 0; i < 5; ++i)
                                 bind(upd, i + 1, v[i]);
                             return change;
                         }));

    bench::report(QStringLiteral("blank trim (mnuSpace)"), b.ours([&] { addresses::mnuSpace(state, b.keys); }),
                  b.bare("select 일자, 성명, 직책, 주소11, 주소12, 우편번호1, 주소21, 주소22, 우편번호2, 회사명, 전화1, 전화2, "
                         "전화3, 전화4, 전화5, 홈페이지, 이메일, 비고1, 비고2, 그룹 from 회원명부 where codeman = ?",
                         "update 회원명부 set 일자 = ?, 성명 = ?, 직책 = ?, 주소11 = ?, 주소12 = ?, 우편번호1 = ?, 주소21 = ?, "
                         "주소22 = ?, 우편번호2 = ?, 회사명 = ?, 전화1 = ?, 전화2 = ?, 전화3 = ?, 전화4 = ?, 전화5 = ?, "
                         "홈페이지 = ?, 이메일 = ?, 비고1 = ?, 비고2 = ?, 그룹 = ? where codeman = ?",
                         [](sqlite3_stmt *row, sqlite3_stmt *upd) {
                             bool change = false;
                             for (int i = 0; i < 20; ++i) {
                                 const QString v = col(row, i);
                                 const QString t = TrimSpaces(v);
                                 change = change || t != v;
                                 bind(upd, i + 1, t);
                             }
                             return change;
                         }));

    bench::report(QStringLiteral("this year's birthdays (mnuSang)"),
                  b.ours([&] { addresses::mnuSang(state, b.keys, 2025); }),
                  b.bare("select 참고4, 분기구분, 참고5 from 회원명부 where codeman = ?",
                         "update 회원명부 set 참고5 = ? where codeman = ?", [](sqlite3_stmt *row, sqlite3_stmt *upd) {
                             const std::optional<QString> d = addresses::thisYearBirthday(col(row, 0), col(row, 1), 2025);
                             if (!d || *d == col(row, 2))
                                 return false;
                             bind(upd, 1, *d);
                             return true;
                         }));

    for (const bool excluded : {true, false}) {
        const double ours = b.ours([&] { addresses::setPrintFlag(state, b.keys, excluded, false); });
        std::unique_ptr<BareHandle> bare;
        const double base = bench::percentile(
            bench::timesMs(
                kRuns,
                [&] {
                    QString in;
                    for (const qint64 k : b.keys)
                        in += (in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(k);
                    const QByteArray sql = QStringLiteral("update 회원명부 set 입력일시 = '%1' where codeman in (%2)")
                                               .arg(excluded ? 1 : 0)
                                               .arg(in)
                                               .toUtf8();
                    run(bare->handle(), sql.constData());
                },
                [&] {
                    bare.reset();
                    b.fresh();
                    bare = std::make_unique<BareHandle>(b.work);
                }),
            50);
        bench::report(excluded ? QStringLiteral("print flags off (mnuAllCheck)") : QStringLiteral("print flags on (mnuReturn)"),
                      ours, base);
    }
    return 0;
}
