// Month ticks on a member file: a tick writes the month's row and its cash-book posting together (or neither),
// unticking keeps the row and drops the posting, the all-months box does the same for every month with an amount
// in one transaction, and payment dates are stored in one form that the payment-date search finds beside the older
// "yyyy.MM.dd" rows.
#include "dues/dues_ticks.h"

#include "data/member_schema.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "members/member_fixture.h"
#include "members/member_filter.h"

#include <QtTest>

using namespace dues;

namespace {

// The day a tick writes as payment date. It is fixed, so that "2026-04-20" can be expected in the
// rows and the postings.
const QDate kWorkingDay(2026, 4, 20);

// A member file with member 7 and a context that lets ticks be stored; each test makes its own.
// The members' order matters: the database is created inside the temporary program, and, as C++
// destroys members in reverse, the fixture lets go of it before the program's folder goes.
struct Ticks {
    TempProgram p;
    std::shared_ptr<db::Database> d = rosterfixture::createMemberFile(p);
    TickContext c;
    Ticks()
    {
        rosterfixture::addMember(*d, 7, {{1, "홍길동"}, {19, "25"}, {33, "1024"}});
        // A count above 0, with no new member being entered, is the condition for a tick to be
        // written.
        c.recordCount = 1;
        c.codeman = 7;
        c.year = 2026;
        c.workingDate = kWorkingDay;
        // The same three values as in the member's row, given again because the posting's text is
        // built from the context: "25-1024(홍길동)".
        c.texts = {QStringLiteral("25"), QStringLiteral("1024"), QStringLiteral("홍길동")};
    }
    // The row of (7, 2026, month): Serial_KA, 납입여부, 금액, 납입날짜; empty when there is none.
    QVariantList row(int month) const
    {
        // The month counts from 0, as it is stored. The tests read the columns by position: 0 the
        // row's key, 1 the paid flag, 2 the amount, 3 the date.
        const db::Recordset r = d->query(
            QStringLiteral("select Serial_KA, 납입여부, 금액, 납입날짜 from [금액] where 회원번호 = 7 and 년도 = 2026 and 월 = ?"),
            {month});
        return r.recordCount() ? r.row(0) : QVariantList{};
    }
    // Counts the rows of all members and years, so 0 means that nothing at all was written.
    int rowCount() const { return d->scalar(QStringLiteral("select count(*) from [금액]")).toInt(); }
    // Serial_KA_ID ties a posting to the dues row whose Serial_KA it holds. Ordering by it keeps
    // the result stable when there are several.
    db::Recordset postings() const
    {
        return d->query(QStringLiteral("select Serial_Money, Serial_KA_ID, 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용 "
                                       "from Money order by Serial_KA_ID"));
    }
    // Every write to Money whose 적요 begins with the month's number fails from now on.
    void failPostingsOf(int month)
    {
        // arg() replaces only %1, and the last % stays as the wildcard of LIKE: month 3 gives
        // '4월분%'. The pattern is fixed at the beginning, so '1월분%' does not also catch 11월분.
        const QString when = QStringLiteral("when new.적요 like '%1월분%' begin select raise(abort, 'disk full'); end")
                                 .arg(month + 1);
        // Inserts and updates need a trigger each, since a tick may add a posting or rewrite one.
        // Deletes are not stopped.
        d->execute(QStringLiteral("create trigger fail_insert before insert on Money ") + when);
        d->execute(QStringLiteral("create trigger fail_update before update on Money ") + when);
    }
    // Builds the boxes from the stored rows, as the form would show them. A month without a row
    // keeps its default entry, and only a flag of 1 counts as paid.
    MonthEntries boxes() const
    {
        MonthEntries m;
        for (int i = 0; i < 12; ++i) {
            const QVariantList r = row(i);
            if (!r.isEmpty())
                m[size_t(i)] = {r[2].toString(), r[3].toString(), r[1].toInt() == 1};
        }
        return m;
    }
};

} // namespace

class TestDuesTicks : public QObject {
    Q_OBJECT
private slots:
    void tickWithoutRowAddsRowAndPosting()
    {
        Ticks t;
        // Month 2 is March, and the text of the posting says 3월분. The amount is accepted with its
        // comma.
        const TickOutcome o = tickMonth(*t.d, t.c, 2, true, QStringLiteral("12,000"));
        QVERIFY(o.stored);
        QCOMPARE(o.date, QStringLiteral("2026-04-20"));
        QCOMPARE(o.misu, QStringLiteral("미수금 없음"));
        const QVariantList r = t.row(2);
        QCOMPARE(r.value(1).toInt(), 1);
        QCOMPARE(r.value(2).toLongLong(), qint64(12000));
        QCOMPARE(r.value(3).toString(), QStringLiteral("2026-04-20"));
        const db::Recordset m = t.postings();
        QCOMPARE(m.recordCount(), 1);
        // The posting points to the month's row by key; this link is what later lets an untick or
        // a second tick find it.
        QCOMPARE(m.value("Serial_KA_ID").toLongLong(), r.value(0).toLongLong());
        // The dues are booked as income: the flag is 0, the amount is in 수입, and 지출 is 0 and not
        // left out.
        QCOMPARE(m.value("수입지출").toInt(), 0);
        QCOMPARE(m.text("날짜"), QStringLiteral("2026-04-20"));
        QCOMPARE(m.text("명칭"), QStringLiteral("회비"));
        QCOMPARE(m.text("적요"), QStringLiteral("3월분회비 25-1024(홍길동)"));
        QCOMPARE(m.value("수입").toLongLong(), qint64(12000));
        QCOMPARE(m.value("지출").toLongLong(), qint64(0));
        QCOMPARE(m.text("내용"), QStringLiteral("현금"));
    }

    void emptyAmountTicksAsZero()
    {
        Ticks t;
        // An empty amount does not block the tick: the row and the posting are both written, with
        // 0.
        QVERIFY(tickMonth(*t.d, t.c, 0, true, QString()).stored);
        QCOMPARE(t.row(0).value(2).toLongLong(), qint64(0));
        QCOMPARE(t.postings().value("수입").toLongLong(), qint64(0));
    }

    void untickKeepsRowRetickAddsNewPosting()
    {
        Ticks t;
        tickMonth(*t.d, t.c, 4, true, QStringLiteral("5000"));
        // The keys are kept for later: the dues row has to be the same one throughout, while the
        // posting is deleted and made anew.
        const qint64 serial = t.row(4).value(0).toLongLong();
        const qint64 firstPosting = t.postings().value("Serial_Money").toLongLong();

        const TickOutcome off = tickMonth(*t.d, t.c, 4, false, QStringLiteral("5,000"));
        QVERIFY(off.stored);
        QCOMPARE(off.date, QString());
        // With the tick gone the amount is owed again, and it is shown with its comma.
        QCOMPARE(off.misu, QStringLiteral("미수금 5,000 원"));
        QVariantList r = t.row(4);
        QCOMPARE(r.value(0).toLongLong(), serial);
        QCOMPARE(r.value(1).toInt(), 0);
        QCOMPARE(r.value(2).toLongLong(), qint64(5000));
        QCOMPARE(r.value(3).toString(), QString(""));
        // The comparison above does not tell null from empty, since toString() of a null value is
        // an empty string too. The date must be stored as an empty text, so that is checked on its
        // own.
        QVERIFY(!r.value(3).isNull());
        QCOMPARE(t.postings().recordCount(), 0);

        QVERIFY(tickMonth(*t.d, t.c, 4, true, QStringLiteral("5000")).stored);
        r = t.row(4);
        QCOMPARE(r.value(0).toLongLong(), serial);
        const db::Recordset m = t.postings();
        QCOMPARE(m.recordCount(), 1);
        QCOMPARE(m.value("Serial_KA_ID").toLongLong(), serial);
        // Ticking again must not bring back the old posting's key; the new posting is a record of
        // its own.
        QVERIFY(m.value("Serial_Money").toLongLong() != firstPosting);
        QCOMPARE(t.rowCount(), 1);
    }

    void tickReplacesATypedDate()
    {
        Ticks t;
        MonthEntries typed;
        // The typed date has dots and is stored with dashes, so writeDues brings it to the one
        // form. The month is not paid, yet its date is kept.
        typed[1] = {QStringLiteral("3000"), QStringLiteral("2025.12.31"), false};
        writeDues(*t.d, 7, 2026, typed, t.c.texts);   // a date typed and saved before
        QCOMPARE(t.row(1).value(3).toString(), QStringLiteral("2025-12-31"));
        // The tick takes the working date and not the one already in the row, and row and posting
        // both receive it.
        QCOMPARE(tickMonth(*t.d, t.c, 1, true, QStringLiteral("3000")).date, QStringLiteral("2026-04-20"));
        QCOMPARE(t.row(1).value(3).toString(), QStringLiteral("2026-04-20"));
        QCOMPARE(t.postings().text("날짜"), QStringLiteral("2026-04-20"));
    }

    void tickRewritesAPaidMonthsPosting()
    {
        Ticks t;
        tickMonth(*t.d, t.c, 5, true, QStringLiteral("1000"));
        // Name and date change between two ticks of a month that is already paid. The second tick
        // has to find the posting through the row's key and update text, amount and date; adding
        // another would book the month twice.
        t.c.texts.name = QStringLiteral("김철수");
        t.c.workingDate = QDate(2026, 5, 2);
        tickMonth(*t.d, t.c, 5, true, QStringLiteral("2,000"));
        const db::Recordset m = t.postings();
        QCOMPARE(m.recordCount(), 1);
        QCOMPARE(m.text("적요"), QStringLiteral("6월분회비 25-1024(김철수)"));
        QCOMPARE(m.value("수입").toLongLong(), qint64(2000));
        QCOMPARE(m.text("날짜"), QStringLiteral("2026-05-02"));
    }

    void nothingStoredWithoutAMemberToWrite_data()
    {
        QTest::addColumn<int>("recordCount");
        QTest::addColumn<bool>("enteringNew");
        // Either condition alone is enough to refuse: no member in the list, or a new one that is
        // not saved yet and so has no key to write under.
        QTest::newRow("empty list") << 0 << false;
        QTest::newRow("new member") << 1 << true;
        QTest::newRow("new member on an empty list") << 0 << true;
    }
    void nothingStoredWithoutAMemberToWrite()
    {
        QFETCH(int, recordCount);
        QFETCH(bool, enteringNew);
        Ticks t;
        t.c.recordCount = recordCount;
        t.c.enteringNew = enteringNew;
        QVERIFY(!ticksStore(t.c));
        QVERIFY(!tickMonth(*t.d, t.c, 0, true, QStringLiteral("1000")).stored);
        MonthEntries boxes;
        boxes[0].amount = QStringLiteral("1000");
        const AllMonthsOutcome all = tickAllMonths(*t.d, t.c, true, boxes);
        QVERIFY(!all.stored);
        // A refused call hands the boxes back as they came, so the form can show the result
        // without a special case.
        QCOMPARE(all.months, boxes);
        QCOMPARE(t.rowCount(), 0);
        QCOMPARE(t.postings().recordCount(), 0);
    }

    void failingPostingLeavesNothing()
    {
        Ticks t;
        // The row is written along with the posting, so when the posting fails the new row has to
        // be rolled back with it.
        t.failPostingsOf(3);
        QVERIFY_THROWS_EXCEPTION(AppError, tickMonth(*t.d, t.c, 3, true, QStringLiteral("1000")));
        QCOMPARE(t.rowCount(), 0);
        // A month stored unpaid stays unpaid when its tick fails.
        MonthEntries unpaid;
        unpaid[3] = {QStringLiteral("1000"), QString(), false};
        // This passes although the trigger is in place, so saving an unpaid month writes no
        // posting for it.
        writeDues(*t.d, 7, 2026, unpaid, t.c.texts);
        QVERIFY_THROWS_EXCEPTION(AppError, tickMonth(*t.d, t.c, 3, true, QStringLiteral("1000")));
        // In the second round a row exists. Flag and date must return to their old values, not
        // merely the posting be missing.
        QCOMPARE(t.row(3).value(1).toInt(), 0);
        QCOMPARE(t.row(3).value(3).toString(), QString(""));
        QCOMPARE(t.postings().recordCount(), 0);
        // A depth of 0 shows that the exceptions left no transaction open, which would otherwise
        // hold back later writes.
        QCOMPARE(t.d->transactionDepth(), 0);
    }

    void amountPastTheTablesWritesNothing()
    {
        Ticks t;
        // Twenty nines are more than the largest signed 64-bit value, 9,223,372,036,854,775,807,
        // so the amount is refused with an error and not cut down.
        QVERIFY_THROWS_EXCEPTION(AppError, tickMonth(*t.d, t.c, 0, true, QStringLiteral("99999999999999999999")));
        MonthEntries boxes;
        boxes[0].amount = QStringLiteral("1000");
        // The bad amount is in the last month and a good one in the first, so an error that comes
        // up only in December must still leave no January row.
        boxes[11].amount = QStringLiteral("99999999999999999999");
        QVERIFY_THROWS_EXCEPTION(AppError, tickAllMonths(*t.d, t.c, true, boxes));
        QCOMPARE(t.rowCount(), 0);
    }

    void allMonthsWritePostingsBothWays()
    {
        Ticks t;
        // January and March with amounts, February already paid in March, April without an amount but a row.
        tickMonth(*t.d, t.c, 1, true, QStringLiteral("2000"));
        // February is moved back to March 1 in both tables, so its date differs from the working
        // day of either tick and it shows whether the date is kept.
        t.d->execute(QStringLiteral("update [금액] set 납입날짜 = '2026-03-01' where 월 = 1"));
        t.d->execute(QStringLiteral("update [Money] set 날짜 = '2026-03-01'"));
        // Starts from what is stored, so February comes in as paid; January and March are then
        // filled in by hand.
        MonthEntries boxes = t.boxes();
        boxes[0].amount = QStringLiteral("1,000");
        boxes[2].amount = QStringLiteral("3000");
        boxes[3].date = QStringLiteral("2026-01-01");   // a date without an amount is not written

        t.c.workingDate = QDate(2026, 6, 1);
        const AllMonthsOutcome on = tickAllMonths(*t.d, t.c, true, boxes);
        QVERIFY(on.stored);
        // Only January and March are counted. February was paid before and is passed over, which
        // is also why its date survives.
        QCOMPARE(on.written, 2);
        QCOMPARE(on.misu, QStringLiteral("미수금 없음"));
        for (int m : {0, 1, 2})
            QVERIFY(on.months[size_t(m)].paid);
        QCOMPARE(on.months[0].date, QStringLiteral("2026-06-01"));
        QCOMPARE(on.months[1].date, QStringLiteral("2026-03-01"));   // kept
        QCOMPARE(on.months[3], boxes[3]);
        QVERIFY(t.row(3).isEmpty());
        // Two new postings and the one February already had.
        QCOMPARE(t.postings().recordCount(), 3);
        for (int month : {0, 1, 2}) {
            const QVariantList r = t.row(month);
            QCOMPARE(r.value(1).toInt(), 1);
            const db::Recordset m =
                t.d->query(QStringLiteral("select 날짜, 수입, 적요 from Money where Serial_KA_ID = ?"), {r.value(0)});
            QCOMPARE(m.recordCount(), 1);
            // Date and amount are compared with the dues row and not with fixed values, so any
            // drift between the two tables is noticed, February's moved date included.
            QCOMPARE(m.text("날짜"), r.value(3).toString());
            QCOMPARE(m.value("수입").toLongLong(), r.value(2).toLongLong());
            QCOMPARE(m.text("적요"), duesSummary(month, t.c.texts));
        }
        QCOMPARE(t.row(1).value(3).toString(), QStringLiteral("2026-03-01"));

        // The result of the first call is the input of the second, as it would be with a form that
        // shows what it was given.
        const AllMonthsOutcome off = tickAllMonths(*t.d, t.c, false, on.months);
        QVERIFY(off.stored);
        QCOMPARE(off.written, 3);
        // 1,000 + 2,000 + 3,000. April has no amount and adds nothing.
        QCOMPARE(off.misu, QStringLiteral("미수금 6,000 원"));
        for (int month : {0, 1, 2}) {
            QVERIFY(!off.months[size_t(month)].paid);
            QCOMPARE(off.months[size_t(month)].date, QString());
            QCOMPARE(t.row(month).value(1).toInt(), 0);
            QCOMPARE(t.row(month).value(3).toString(), QString(""));
        }
        QCOMPARE(t.postings().recordCount(), 0);
        // Unticking removes the postings but keeps the three dues rows with their amounts.
        QCOMPARE(t.rowCount(), 3);
    }

    void allMonthsAreOneTransaction()
    {
        Ticks t;
        MonthEntries boxes;
        for (int m = 0; m < 12; ++m)
            boxes[size_t(m)].amount = QStringLiteral("1000");
        // Months count from 0, so 9 is October and the trigger looks for '10월분%'. January to
        // September are written without trouble first, and the test asks that they vanish too.
        t.failPostingsOf(9);   // October's posting fails after nine months were written
        QVERIFY_THROWS_EXCEPTION(AppError, tickAllMonths(*t.d, t.c, true, boxes));
        QCOMPARE(t.rowCount(), 0);
        QCOMPARE(t.postings().recordCount(), 0);
        QCOMPARE(t.d->transactionDepth(), 0);
    }

    void writeMonthRefusesAMonthOutsideTheYear()
    {
        Ticks t;
        // Months run from 0 to 11, so 12 is the first one past the year. It is refused with an
        // error before any row is made.
        QVERIFY_THROWS_EXCEPTION(AppError, writeMonth(*t.d, {7, 2026, 12}, true, 1, QString(), t.c.texts));
        QCOMPARE(t.rowCount(), 0);
    }

    void paymentDateSearchFindsBothForms()
    {
        Ticks t;
        rosterfixture::addMember(*t.d, 8, {{1, "B"}});
        rosterfixture::addMember(*t.d, 9, {{1, "C"}});
        tickMonth(*t.d, t.c, 3, true, QStringLiteral("1000"));   // stored "2026-04-20"
        // Written with plain SQL because the module's own writers would turn the date into the
        // dashed form.
        t.d->execute(QStringLiteral("insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) "
                                    "values (8, 2026, 3, 1, 1000, '2026.04.21')"));   // an older file's form
        // Dotted as well but a month too late, to show that the search does compare such dates and
        // does not simply let all of them through.
        t.d->execute(QStringLiteral("insert into [금액] (회원번호, 년도, 월, 납입여부, 금액, 납입날짜) "
                                    "values (9, 2026, 3, 1, 1000, '2026.05.21')"));
        // The range is given in dashes. Compared as plain text, "2026.04.21" would come after
        // "2026-04-30", since '.' sorts after '-', and member 8 would be missed.
        const members::Condition c = members::paymentDateCondition(2026, QStringLiteral("2026-04-01"),
                                                                 QStringLiteral("2026-04-30"));
        QList<qint64> found;
        for (qint64 k : t.d->loadKeys(QStringLiteral("select codeman from [회원명부] where ") + c.sql
                                          + QStringLiteral(" order by codeman"),
                                      c.values))
            found << k;
        // Member 7 was stored by the tick in the new form and member 8 by hand in the older one.
        // The inner parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(found, (QList<qint64>{7, 8}));
    }
};

QTEST_GUILESS_MAIN(TestDuesTicks)
#include "tst_dues_ticks.moc"
