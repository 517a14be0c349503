// The working year's dues written with a save: one 금액 row per month with an amount or a date, an income posting
// per paid month linked to its row, postings removed when unticked, months with both boxes empty left alone, and
// the arrears text after the save.
#include "../members/member_fixture.h"

#include "dues/dues_ticks.h"
#include "platform/app_error.h"
#include "roster/member_save.h"

#include <QtTest>

using namespace roster;
using namespace members;
using dues::MonthEntries;

namespace {

// A fresh member file for each test, holding member 7. Its name "X" and the values "25" and "1024"
// reappear in the posting text "25-1024(X)". `p` must be declared before `d`, because the file is
// created from it and members are destroyed in reverse order.
struct Dues {
    TempProgram p;
    std::shared_ptr<db::Database> d = rosterfixture::createMemberFile(p);
    Dues() { rosterfixture::addMember(*d, 7, {{1, "X"}, {19, "25"}, {33, "1024"}}); }

    // Always edits member 7 and repeats its stored values, so the tests vary only the months, the
    // year and the name.
    SaveOutcome save(const MonthEntries &months, int year = 2026, const QString &name = QStringLiteral("X"))
    {
        SaveRequest r;
        r.editKey = 7;
        r.workYear = year;
        r.form.txtData[1] = name;
        r.form.txtData[19] = r.form.codeTexts[10] = QStringLiteral("25");
        r.form.txtData[33] = QStringLiteral("1024");
        r.form.months = months;
        return saveMember(p.state, *d, r);
    }
    // Some tests read these columns by number: 4 is the amount and 5 the payment date. Keep the
    // order of the select list when adding one.
    db::Recordset rows() const
    {
        return d->query(QStringLiteral("select Serial_KA, 년도, 월, 납입여부, 금액, 납입날짜 from [금액] order by 년도, 월"));
    }
    // Read by number as well: 2 is the date, 4 the posting text and 5 the income. Sorting by the
    // serial number keeps the postings in the order they were written.
    db::Recordset postings() const
    {
        return d->query(QStringLiteral("select Serial_KA_ID, 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용 from Money "
                                       "order by Serial_Money"));
    }
};

// Months count from 0, so index 2 is March. The other months stay empty and are therefore left
// alone by the save.
MonthEntries march(const QString &amount, const QString &date, bool paid)
{
    MonthEntries m;
    m[2] = {amount, date, paid};
    return m;
}

} // namespace

class TestMemberDues : public QObject {
    Q_OBJECT
private slots:
    // The amount keeps its digits and a leading minus, while separators and the unit are dropped.
    // Text without digits gives 0 and is not an error.
    void summaryAndAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("plain") << "12000" << qint64(12000);
        QTest::newRow("separators and unit") << "12,000원" << qint64(12000);
        QTest::newRow("no digits") << "원" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("negative") << "-3,000" << qint64(-3000);
    }
    void summaryAndAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, amount);
        QCOMPARE(dues::duesAmount(typed), amount);
        // The summary takes the month counted from 0 and prints it counted from 1: 2 becomes "3월".
        QCOMPARE(dues::duesSummary(2, {"25", "1024", "X"}), QStringLiteral("3월분회비 25-1024(X)"));
    }

    // Twenty nines do not fit into a qint64. The function throws, whereas the save reports Failed
    // and leaves no dues row behind.
    void amountPastTheTablesIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(AppError, dues::duesAmount(QStringLiteral("99999999999999999999")));
        Dues t;
        const SaveOutcome o = t.save(march(QStringLiteral("99999999999999999999"), QString(), true));
        QCOMPARE(o.kind, SaveOutcome::Kind::Failed);
        QCOMPARE(t.rows().recordCount(), 0);
    }

    void paidMonthGetsRowAndOnePosting()
    {
        Dues t;
        QVERIFY(t.save(march(QStringLiteral("12,000원"), QStringLiteral("2026-03-05"), true)).saved());
        // The first pass checks the first save and then saves again, and the second pass checks
        // that the same values and counts still hold.
        for (int pass = 0; pass < 2; ++pass) {   // saving again rewrites both, adds nothing
            const db::Recordset r = t.rows();
            QCOMPARE(r.recordCount(), 1);
            QCOMPARE(r.value("년도").toInt(), 2026);
            QCOMPARE(r.value("월").toInt(), 2);
            QCOMPARE(r.value("납입여부").toInt(), 1);
            QCOMPARE(r.value("금액").toLongLong(), qint64(12000));
            QCOMPARE(r.text("납입날짜"), QStringLiteral("2026-03-05"));
            const db::Recordset m = t.postings();
            QCOMPARE(m.recordCount(), 1);
            // The posting carries the key of its dues row. This link is what ties the two tables
            // together.
            QCOMPARE(m.value("Serial_KA_ID").toLongLong(), r.value("Serial_KA").toLongLong());
            QCOMPARE(m.value("수입지출").toInt(), 0);
            QCOMPARE(m.text("날짜"), QStringLiteral("2026-03-05"));
            QCOMPARE(m.text("명칭"), QStringLiteral("회비"));
            QCOMPARE(m.text("적요"), QStringLiteral("3월분회비 25-1024(X)"));
            QCOMPARE(m.value("수입").toLongLong(), qint64(12000));
            QCOMPARE(m.value("지출").toLongLong(), qint64(0));
            QCOMPARE(m.text("내용"), QStringLiteral("현금"));
            if (pass == 0)
                QVERIFY(t.save(march(QStringLiteral("12000"), QStringLiteral("2026-03-05"), true)).saved());
        }
    }

    // Unticking keeps the dues row, now marked unpaid, and removes only the posting. The 5,000
    // that had been paid turns into arrears.
    void untickedMonthLosesItsPosting()
    {
        Dues t;
        QVERIFY(t.save(march(QStringLiteral("5000"), QStringLiteral("2026-03-05"), true)).saved());
        const SaveOutcome o = t.save(march(QStringLiteral("5000"), QStringLiteral("2026-03-05"), false));
        QVERIFY(o.saved());
        QCOMPARE(t.rows().value("납입여부").toInt(), 0);
        QCOMPARE(t.postings().recordCount(), 0);
        QCOMPARE(o.misu, QStringLiteral("미수금 5,000 원"));
    }

    void monthWithBothBoxesEmptyIsLeftAlone()
    {
        Dues t;
        QVERIFY(t.save(march(QStringLiteral("5000"), QStringLiteral("2026-03-05"), true)).saved());
        // Ticked or not, with both boxes empty the stored row and posting stay.
        for (bool tick : {true, false}) {
            // An empty amount and date mean "do not touch this month", not "delete it", so even
            // the tick is ignored.
            QVERIFY(t.save(march(QString(), QString(), tick)).saved());
            QCOMPARE(t.rows().recordCount(), 1);
            QCOMPARE(t.rows().value("금액").toLongLong(), qint64(5000));
            QCOMPARE(t.postings().recordCount(), 1);
        }
        // And an empty month never gets a row.
        QVERIFY(t.save(MonthEntries{}).saved());
        QCOMPARE(t.rows().recordCount(), 1);
    }

    // A ticked month is posted even when its amount has no digits or its date is empty, so both
    // months get a row and a posting.
    void dateWithoutDigitsAndTickWithoutDate()
    {
        Dues t;
        MonthEntries m;
        m[0] = {QStringLiteral("없음"), QStringLiteral("2026-01-02"), true};   // no digits: 0, posting of 0
        m[1] = {QStringLiteral("3000"), QString(), true};                      // no date: posting with an empty date
        QVERIFY(t.save(m).saved());
        const db::Recordset r = t.rows();
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.row(0).value(4).toLongLong(), qint64(0));
        QCOMPARE(r.row(1).value(5).toString(), QString(""));
        // Needed beside the line above, because a null value also reads as an empty string and
        // would pass that comparison.
        QVERIFY(!r.row(1).value(5).isNull());
        const db::Recordset p = t.postings();
        QCOMPARE(p.recordCount(), 2);
        QCOMPARE(p.row(0).value(5).toLongLong(), qint64(0));
        QCOMPARE(p.row(1).value(2).toString(), QString(""));
    }

    // The posting text contains the name, so saving under a new name has to rewrite the text of
    // each paid month without adding postings.
    void postingsFollowTheNewName()
    {
        Dues t;
        MonthEntries m = march(QStringLiteral("1000"), QStringLiteral("2026-03-01"), true);
        m[3] = {QStringLiteral("1000"), QStringLiteral("2026-04-01"), true};
        QVERIFY(t.save(m).saved());
        QVERIFY(t.save(m, 2026, QStringLiteral("Y")).saved());
        const db::Recordset p = t.postings();
        QCOMPARE(p.recordCount(), 2);
        QCOMPARE(p.row(0).value(4).toString(), QStringLiteral("3월분회비 25-1024(Y)"));
        QCOMPARE(p.row(1).value(4).toString(), QStringLiteral("4월분회비 25-1024(Y)"));
    }

    // Dots, bare digits and surrounding blanks all end as year-month-day with dashes. Text that is
    // no date is kept as typed.
    void typedDatesAreStoredInTheOneForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dots") << "2023.05.12" << "2023-05-12";
        QTest::newRow("digits") << "20230512" << "2023-05-12";
        QTest::newRow("normal") << "2023-05-12" << "2023-05-12";
        QTest::newRow("blanks") << " 2023.05.12 " << "2023-05-12";
        QTest::newRow("not a date") << "5월" << "5월";
    }
    void typedDatesAreStoredInTheOneForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Dues t;
        for (bool paid : {true, false}) {
            QVERIFY(t.save(march(QStringLiteral("1000"), typed, paid)).saved());
            QCOMPARE(t.rows().text("납입날짜"), stored);
        }
        // The loop ended with an unticked save, which has no posting. Ticking the month again
        // creates the one read below.
        QVERIFY(t.save(march(QStringLiteral("1000"), typed, true)).saved());
        QCOMPARE(t.postings().text("날짜"), stored);
    }

    void rowsBelongToTheWorkingYear()
    {
        Dues t;
        // The date lies in 2024 but the working year is 2025. The row takes its year from the
        // request, not from the typed date.
        QVERIFY(t.save(march(QStringLiteral("1000"), QStringLiteral("2024-03-01"), false), 2025).saved());
        QCOMPARE(t.rows().value("년도").toInt(), 2025);
    }

    // Unpaid amounts are added up over all years: the 12,000 from 2024 still counts while 2026 is
    // being saved. A paid 1,000 adds nothing, and neither does an unpaid 0.
    void arrearsOverEveryYear()
    {
        Dues t;
        QCOMPARE(t.save(MonthEntries{}).misu, QStringLiteral("미수금 없음"));
        QVERIFY(t.save(march(QStringLiteral("12000"), QString(), false), 2024).saved());
        QCOMPARE(t.save(march(QStringLiteral("1000"), QStringLiteral("2026-03-01"), true)).misu,
                 QStringLiteral("미수금 12,000 원"));
        QCOMPARE(t.save(march(QStringLiteral("0"), QStringLiteral("2026-03-01"), false)).misu,
                 QStringLiteral("미수금 12,000 원"));
    }

    // Builds its own request, because Dues::save always edits member 7. The key of a new member is
    // known only from the outcome.
    void newMemberDuesUseItsKey()
    {
        Dues t;
        SaveRequest r;
        r.newMember = true;
        r.workYear = 2026;
        r.form.txtData[1] = QStringLiteral("신입");
        r.form.months = march(QStringLiteral("1000"), QStringLiteral("2026-03-01"), true);
        const SaveOutcome o = saveMember(t.p.state, *t.d, r);
        QVERIFY(o.saved());
        QVERIFY(o.codeman != 7);
        // The file held no dues before this save, so the single value read belongs to the new
        // member.
        QCOMPARE(t.d->scalar("select 회원번호 from [금액]").toLongLong(), o.codeman);
        QCOMPARE(t.postings().recordCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMemberDues)
#include "tst_member_dues.moc"
