// The association's paid dues by year and month, read in one statement from a small member file.
#include "giro/paid_totals.h"

#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

class TestPaidTotals : public QObject {
    Q_OBJECT
private slots:
    void sumsPaidMonthsOfAllMembers()
    {
        // d below refers to the database reached through p.state, so p has to stay alive as long
        // as d is used.
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        const qint64 a = fixture::addMember(d, {{"성명", "가"}});
        const qint64 b = fixture::addMember(d, {{"성명", "나"}});
        fixture::addDues(d, a, 2024, 0, 10000, 1, "2024-01-05");
        fixture::addDues(d, b, 2024, 0, 20000, 1, "2024.01.07");
        fixture::addDues(d, a, 2024, 1, 5000, 0, "");        // unpaid
        fixture::addDues(d, b, 2024, 1, 0, 1, "");           // paid, nothing
        fixture::addDues(d, a, 2024, 12, 7000, 1, "");       // no month
        fixture::addDues(d, a, 2023, 11, 3000, 1, "");
        // A paid row whose amount is null leaves no entry for month index 2, unlike the paid 0 at
        // index 1, which keeps its key with a total of 0.
        d.execute("insert into [금액] (회원번호, 년도, 월, 금액, 납입여부) values (?, 2024, 2, null, 1)", {b});
        // Month indexes start at 0, so {2024, 0} is January: 10000 + 20000 from the two members.
        // The unpaid 5000 and the row at index 12 add nothing.
        const giro::PaidTotals expected{{{2023, 11}, 3000}, {{2024, 0}, 30000}, {{2024, 1}, 0}};
        QCOMPARE(giro::paidTotals(d), expected);
        // A run reads the years it prints from.
        const giro::PaidTotals fromWorkingYear{{{2024, 0}, 30000}, {{2024, 1}, 0}};
        QCOMPARE(giro::paidTotals(d, 2024), fromWorkingYear);
    }

    void onlyLayoutsWithTotalsReadThem()
    {
        QVERIFY(giro::hasPaidTotalItem({QStringLiteral("금액"), QStringLiteral("년누계액")}));
        QVERIFY(giro::hasPaidTotalItem({QStringLiteral("전월누계액")}));
        // One trailing blank in the item name is enough for no match.
        QVERIFY(!giro::hasPaidTotalItem({QStringLiteral("금액"), QStringLiteral("전월누계액 ")}));
    }

    void emptyFile()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        // Without dues rows the result has no keys at all, rather than months with a total of 0.
        QVERIFY(giro::paidTotals(*p.state.gdbMember).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPaidTotals)
#include "tst_paid_totals.moc"
