// The member screen's save (roster::saveMember) and a month tick (dues::tickMonth) on a generated member file, each
// two ways: as a screen that keeps what it loaded saves (the three-way save that reads the row and the work year's
// months inside its transaction and writes only what changed), and without that base (every field and month
// written as shown, as the save did before it compared). Baseline: a plain sqlite3 update of the same row (one
// field) or the same month's row, in its own transaction. Runs alternate.
// Usage: bench_member_save [members] [years] [runs]
#include "dues/dues_ticks.h"
#include "members/record_display.h"
#include "platform/db/database.h"
#include "roster/member_save.h"
#include "support/bench_report.h"
#include "support/loaded_member.h"
#include "support/member_generator.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <cstdio>
#include <sqlite3.h>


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
    sqlite3 *h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(h, 5000);
    sqlite3_stmt *rowUpdate = nullptr, *monthUpdate = nullptr;
    sqlite3_prepare_v2(h, "update [회원명부] set 전화2 = ? where codeman = ?", -1, &rowUpdate, nullptr);
    sqlite3_prepare_v2(h, "update [금액] set 납입여부 = ?, 금액 = ?, 납입날짜 = ? where 회원번호 = ? and 년도 = ? and 월 = ?",
                       -1, &monthUpdate, nullptr);
    int turn = 0;
    const auto bare = [&](sqlite3_stmt *st, const std::function<void()> &bind) {
        sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
        sqlite3_reset(st);
        bind();
        sqlite3_step(st);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    };
    const auto bareRow = [&] {
        bare(rowUpdate, [&] {
            const QByteArray phone = QStringLiteral("02-%1").arg(++turn).toUtf8();
            sqlite3_bind_text(rowUpdate, 1, phone.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(rowUpdate, 2, key);
        });
    };
    const auto bareMonth = [&] {
        bare(monthUpdate, [&] {
            const QByteArray date = QByteArrayLiteral("2024-03-14");
            sqlite3_bind_int(monthUpdate, 1, ++turn % 2);
            sqlite3_bind_int64(monthUpdate, 2, 10000);
            sqlite3_bind_text(monthUpdate, 3, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(monthUpdate, 4, key);
            sqlite3_bind_int(monthUpdate, 5, year);
            sqlite3_bind_int(monthUpdate, 6, 2);
        });
    };

    // The save of one typed field; the screen's base is taken again after each save (the display's work, untimed).
    roster::LoadedMember l;
    const auto reload = [&] { l = fixture::loadedMember(*d, key, year); };
    const auto save = [&](bool withBase) {
        roster::SaveRequest r;
        r.editKey = key;
        r.workYear = year;
        r.form = l.form;
        r.form.txtData[11] = QStringLiteral("02-%1").arg(++turn);
        if (withBase)
            r.loaded = l;
        if (!roster::saveMember(p.state, *d, r).saved())
            std::printf("save failed\n");
    };
    bench::compare(QStringLiteral("save, three-way"), runs, [&] { save(true); }, QStringLiteral("bare row update"),
                   bareRow, reload);
    bench::compare(QStringLiteral("save, whole row (no base: as before the comparison)"), runs, [&] { save(false); },
                   QStringLiteral("bare row update"), bareRow, reload);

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
    bench::compare(QStringLiteral("tick, checked"), runs, [&] { tick(true); }, QStringLiteral("bare month update"),
                   bareMonth, reloadMonths);
    bench::compare(QStringLiteral("tick, unchecked (no base: as before the comparison)"), runs, [&] { tick(false); },
                   QStringLiteral("bare month update"), bareMonth, reloadMonths);
    sqlite3_finalize(rowUpdate);
    sqlite3_finalize(monthUpdate);
    sqlite3_close(h);
    return 0;
}
