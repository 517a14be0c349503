// What a member owes on a giro run, from dues rows in memory: the percentages read exactly, who is due for the
// output month with and without an arrears item, and the amount due with its after-due surcharge per layout,
// rounded once half to even; the dues rows of one member read with one statement, months 12 and up and (where
// asked) zero amounts left out.
#include "giro/amount_due.h"

#include "platform/db/database.h"
#include "support/dues_rows.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace giro;
using Rows = QList<members::DuesRow>;

// Lets a test table carry lists of dues rows through addColumn and QFETCH. The macro has to stand
// at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Rows)

namespace {

// The month is an index from 0, so 4 is May. The rows below with month 3 are April, and month 11
// is December.
const OutputMonth kMay2024{2024, 4};

// A row of member 1: year, month index, amount (nullopt: Null), paid.
members::DuesRow row(int year, int month, std::optional<qint64> amount, int paid = 0)
{
    // Unless a caller says otherwise the row is unpaid, which is the state that makes it count as
    // owed.
    return fixture::duesRow(year, month, amount, paid);
}

} // namespace

class TestAmountDue : public QObject {
    Q_OBJECT
private slots:
    // A percentage is held as a whole number and a count of decimal places, so its value is units
    // divided by 10 to the power of scale: 2.5 is 25 with scale 1.
    void percents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("scale");
        QTest::newRow("whole") << "5" << qint64(5) << 0;
        QTest::newRow("decimal") << "2.5" << qint64(25) << 1;
        // Trailing zeros are dropped, so 3.50 and 3.5 give the same pair, 35 and 1.
        QTest::newRow("trailing zeros") << "3.50" << qint64(35) << 1;
        // Blanks are taken out before the number is read, also between digits: " 1 2 " is 12, not
        // 1.
        QTest::newRow("blanks inside") << " 1 2 " << qint64(12) << 0;
        QTest::newRow("leading number only") << "7%" << qint64(7) << 0;
        // Text that does not begin with a number, and empty text, count as 0 and are not reported
        // as errors.
        QTest::newRow("no number") << "abc" << qint64(0) << 0;
        QTest::newRow("empty") << "" << qint64(0) << 0;
        QTest::newRow("negative") << "-1" << qint64(-1) << 0;
        // A positive exponent is multiplied out and leaves scale at 0; a negative one moves into
        // the scale, so 15e-1 becomes 15 with scale 1.
        QTest::newRow("exponent") << "1e2" << qint64(100) << 0;
        QTest::newRow("small exponent") << "15e-1" << qint64(15) << 1;
        QTest::newRow("not binary 0.1") << "0.1" << qint64(1) << 1;
        QTest::newRow("ninth place kept") << "0.000000001" << qint64(1) << 9;
    }
    void percents()
    {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        QFETCH(int, scale);
        const Percent p = readPercent(text);
        QCOMPARE(p.units, units);
        QCOMPARE(p.scale, scale);
        // tooLarge is a separate flag, and none of the rows above may set it.
        QVERIFY(!p.tooLarge);
    }

    // The expected values are the sign of the comparison: -1 below the bound, 0 equal to it, 1
    // above it.
    void percentBounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("vs0");
        QTest::addColumn<int>("vs100");
        QTest::newRow("100") << "100" << 1 << 0;
        QTest::newRow("100.5") << "100.5" << 1 << 1;
        // The comparison is exact: seven decimal places above 100 is already more than 100, which
        // matters where 100 is the highest rate accepted.
        QTest::newRow("100.0000001") << "100.0000001" << 1 << 1;
        QTest::newRow("-1") << "-1" << -1 << -1;
        QTest::newRow("0") << "0" << 0 << -1;
        // 1e40 does not fit a 64-bit integer, but it must still compare as larger than both bounds
        // instead of wrapping round.
        QTest::newRow("huge") << "1e40" << 1 << 1;
    }
    void percentBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, vs0);
        QFETCH(int, vs100);
        const Percent p = readPercent(text);
        QCOMPARE(comparePercent(p, 0), vs0);
        QCOMPARE(comparePercent(p, 100), vs100);
    }

    // An item is recognised by its whole name, with or without one leading underscore. Names that
    // merely contain an amount word, such as 금액(세액), belong to no kind.
    void items_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        QTest::newRow("금액") << "금액" << int(AmountItem::Month);
        QTest::newRow("_금액") << "_금액" << int(AmountItem::Month);
        QTest::newRow("미수포함금액") << "미수포함금액" << int(AmountItem::WithArrears);
        QTest::newRow("_미수포함금액") << "_미수포함금액" << int(AmountItem::WithArrears);
        QTest::newRow("미수금액") << "미수금액" << int(AmountItem::Arrears);
        QTest::newRow("_미수금액") << "_미수금액" << int(AmountItem::Arrears);
        QTest::newRow("납기후 금액") << "납기후 금액" << int(AmountItem::None);
        QTest::newRow("금액(세액)") << "금액(세액)" << int(AmountItem::None);
        QTest::newRow("미수포함금액년") << "미수포함금액년" << int(AmountItem::None);
        QTest::newRow("member field") << "013 분담금" << int(AmountItem::None);
    }
    void items()
    {
        QFETCH(QString, item);
        QFETCH(int, kind);
        QCOMPARE(int(amountItemOf(item)), kind);
        // The item is put second in the list, so hasArrearsItem has to look past the first entry.
        // A plain 금액 is an amount item but not an arrears item.
        QCOMPARE(hasArrearsItem({QStringLiteral("성명"), item}),
                 kind == int(AmountItem::WithArrears) || kind == int(AmountItem::Arrears));
    }

    // Without an arrears item the output month's own row decides. With one, the unpaid amounts up
    // to and including that month are taken together and must come to more than nothing.
    void due_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("arrearsItem");
        QTest::addColumn<bool>("due");
        QTest::newRow("month unpaid") << Rows{row(2024, 4, 30000)} << false << true;
        QTest::newRow("month paid") << Rows{row(2024, 4, 30000, 1)} << false << false;
        QTest::newRow("month missing") << Rows{row(2024, 3, 30000)} << false << false;
        QTest::newRow("month Null") << Rows{row(2024, 4, std::nullopt)} << false << false;
        QTest::newRow("month 0") << Rows{row(2024, 4, 0)} << false << false;
        // A row whose paid mark is Null counts as unpaid. The lambda builds it by clearing the
        // mark of an ordinary row.
        QTest::newRow("month paid unknown") << Rows{[] { auto r = row(2024, 4, 100); r.paid.reset(); return r; }()}
                                            << false << true;
        QTest::newRow("arrears: last December") << Rows{row(2023, 11, 30000)} << true << true;
        QTest::newRow("arrears: month itself") << Rows{row(2024, 4, 30000)} << true << true;
        // June lies after the output month, so it is not owed yet, even with an arrears item.
        QTest::newRow("arrears: later month only") << Rows{row(2024, 5, 30000)} << true << false;
        QTest::newRow("arrears: all paid") << Rows{row(2023, 11, 30000, 1), row(2024, 4, 100, 1)} << true << false;
        // Amounts are summed with their signs: 5000 and -5000 leave 0, and nobody is billed for 0.
        QTest::newRow("arrears: a credit cancels") << Rows{row(2024, 1, 5000), row(2024, 2, -5000)} << true << false;
    }
    void due()
    {
        QFETCH(Rows, rows);
        QFETCH(bool, arrearsItem);
        QFETCH(bool, due);
        QCOMPARE(isDue(rows, kMay2024, arrearsItem), due);
    }

    // lateFee is the percentage added to arrears, afterDue the percentage added to the output
    // month once the due date has passed, and flat replaces the percentage on 미수금액 by a fixed sum
    // per row.
    void amounts_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("lateFee");
        QTest::addColumn<QString>("afterDue");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<qint64>("due");
        QTest::addColumn<qint64>("afterDueAmount");
        const Rows monthOnly{row(2024, 4, 30000)};
        const Rows oneEarlier{row(2024, 3, 30000), row(2024, 4, 30000)};
        // The after-due rate of 3 has no effect here: 금액 by itself brings no surcharge, so both
        // amounts stay 30000.
        QTest::newRow("금액 alone") << QStringList{"금액"} << monthOnly << "5" << "3" << false << qint64(30000)
                                   << qint64(30000);
        QTest::newRow("_금액 alone") << QStringList{"_금액"} << monthOnly << "5" << "3" << false << qint64(30000)
                                    << qint64(30000);
        // April is in arrears: 30000 with 5 per cent is 31500, and May's 30000 makes 61500. After
        // the due date 3 per cent of May, 900, is added for 62400.
        QTest::newRow("미수포함금액") << QStringList{"미수포함금액"} << oneEarlier << "5" << "3" << false
                                   << qint64(61500) << qint64(62400);
        // The rows are owed, but a layout that prints no amount item bills nothing.
        QTest::newRow("no amount rows") << QStringList{"성명", "주소"} << oneEarlier << "5" << "3" << false
                                        << qint64(0) << qint64(0);
        // The items work in layout order. A later 금액 does not add May a second time, but it takes
        // the 900 surcharge away again.
        QTest::newRow("금액 after 미수포함금액 clears the surcharge")
            << QStringList{"미수포함금액", "금액"} << oneEarlier << "5" << "3" << false << qint64(61500)
            << qint64(61500);
        QTest::newRow("미수금액 keeps the surcharge")
            << QStringList{"미수포함금액", "미수금액"} << oneEarlier << "5" << "3" << false << qint64(61500)
            << qint64(62400);
        // May is paid, so only April's 31500 is left, and with no open month there is nothing for
        // the surcharge to apply to.
        QTest::newRow("paid month not added again")
            << QStringList{"미수포함금액"} << Rows{row(2024, 3, 30000), row(2024, 4, 30000, 1)} << "5" << "3"
            << false << qint64(31500) << qint64(31500);
        // The arrears make the member due, but May's paid 30000 must not return through 금액: 10000
        // with 5 per cent is 10500.
        QTest::newRow("paid month not billed by 금액 for older arrears")
            << QStringList{"금액", "미수금액"} << Rows{row(2024, 3, 10000), row(2024, 4, 30000, 1)} << "5" << "3"
            << false << qint64(10500) << qint64(10500);
        QTest::newRow("months 12 and up never count")
            << QStringList{"미수금액"} << Rows{row(2024, 3, 10000), row(2023, 12, 90000)} << "0" << "0" << false
            << qint64(10000) << qint64(10000);
        // Three arrears rows at 400 each make 1200. Neither the amounts in the rows nor the 5 per
        // cent rate enters the sum.
        QTest::newRow("flat 400 per arrears row")
            << QStringList{"미수금액"} << Rows{row(2024, 0, 10000), row(2024, 1, 20000), row(2024, 2, 5000)}
            << "5" << "3" << true << qint64(1200) << qint64(1200);
        // The flat sum applies to 미수금액 only; here the amounts themselves are added, 10000 + 20000
        // + 5000.
        QTest::newRow("flat leaves 미수포함금액 alone")
            << QStringList{"미수포함금액"} << Rows{row(2024, 0, 10000), row(2024, 1, 20000), row(2024, 2, 5000)}
            << "0" << "0" << true << qint64(35000) << qint64(35000);
        // 200.4 due and 0.4 surcharge: rounded apart they would make 200 and 200, rounded once 200 and 201.
        QTest::newRow("rounded once")
            << QStringList{"미수포함금액"} << Rows{row(2024, 3, 100), row(2024, 4, 100)} << "0.4" << "0.4" << false
            << qint64(200) << qint64(201);
        // 50 with 5 per cent is 52.5, which goes down to the even 52; the next row's 73.5 goes up
        // to the even 74.
        QTest::newRow("half to even down") << QStringList{"미수금액"} << Rows{row(2024, 3, 50)} << "5" << "0"
                                           << false << qint64(52) << qint64(52);
        QTest::newRow("half to even up") << QStringList{"미수금액"} << Rows{row(2024, 3, 70)} << "5" << "0"
                                         << false << qint64(74) << qint64(74);
        // 5000 with 0.1 per cent is exactly 5005. The rate is read as 1 with scale 1, so no binary
        // fraction can push the result off.
        QTest::newRow("0.1 exactly") << QStringList{"미수금액"} << Rows{row(2024, 3, 5000)} << "0.1" << "0"
                                     << false << qint64(5005) << qint64(5005);
    }
    void amounts()
    {
        QFETCH(QStringList, items);
        QFETCH(Rows, rows);
        QFETCH(QString, lateFee);
        QFETCH(QString, afterDue);
        QFETCH(bool, flat);
        QFETCH(qint64, due);
        QFETCH(qint64, afterDueAmount);
        const AmountDue a = amountDue(items, rows, kMay2024, {readPercent(lateFee), readPercent(afterDue), flat});
        // The amounts mean something only while overflow is false, so the flag is checked first.
        QVERIFY(!a.overflow);
        QCOMPARE(a.due, due);
        QCOMPARE(a.afterDue, afterDueAmount);
    }

    // April already holds the largest 64-bit value, so its 50 per cent fee cannot fit. The flag
    // must report this; the amounts are not looked at.
    void overflowIsReported()
    {
        const Rows rows{row(2024, 3, std::numeric_limits<qint64>::max()), row(2024, 4, 1)};
        const AmountDue a = amountDue({"미수포함금액"}, rows, kMay2024, {readPercent("50"), readPercent("0"), false});
        QVERIFY(a.overflow);
    }

    void readsOneMembersRows()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        const qint64 a = fixture::addMember(d, {{"성명", "가"}});
        const qint64 b = fixture::addMember(d, {{"성명", "나"}});
        // Member a gets one ordinary row, one of zero and one with month 12; the row of member b
        // shows that a neighbour's dues stay out.
        fixture::addDues(d, a, 2024, 4, 30000, 0, "2024.05.10");
        fixture::addDues(d, a, 2024, 3, 0, 0, "");
        fixture::addDues(d, a, 2023, 12, 5000, 0, "");
        fixture::addDues(d, b, 2024, 4, 100, 1, "");
        const Rows kept = readMemberDues(d, a, ZeroAmounts::Kept);
        // The ordinary row and the zero row remain. Month 12 is dropped in either mode, and
        // leaving out zero amounts brings the count to 1.
        QCOMPARE(kept.size(), 2);
        const Rows absent = readMemberDues(d, a, ZeroAmounts::Absent);
        QCOMPARE(absent.size(), 1);
        QCOMPARE(absent[0].month, 4);
        QCOMPARE(absent[0].amount, std::optional<qint64>(30000));
        QCOMPARE(absent[0].paid, std::optional<int>(0));
        QCOMPARE(absent[0].date, "2024.05.10");
        // The file keeps every row: nothing is deleted by reading.
        QCOMPARE(d.scalar("select count(*) from [금액]").toInt(), 4);
    }

    // The bank file, the bills and the tax sheet read dues rows through one reader: bound keys in batches, months
    // 0..11 only, up to the output month when given, zero amounts absent when asked.
    void oneReaderOfDuesRows()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        QVector<qint64> keys;
        for (int i = 0; i < 300; ++i)
            keys << fixture::addMember(d, {{"성명", "가"}});
        const qint64 last = keys.last();   // in the second batch of keys
        // May and June are ordinary rows; the others are a zero amount and the months 12 and -1 on
        // either side of the valid range.
        fixture::addDues(d, last, 2024, 4, 30000, 0, "");
        fixture::addDues(d, last, 2024, 5, 20000, 0, "");
        fixture::addDues(d, last, 2024, 3, 0, 0, "");
        fixture::addDues(d, last, 2024, 12, 5000, 0, "");
        fixture::addDues(d, last, 2024, -1, 5000, 0, "");
        // A paid row of the first key, from the year before. It must come through, since the
        // reader leaves the question of paid or unpaid to its callers.
        fixture::addDues(d, keys.first(), 2023, 11, 7000, 1, "");
        QStringList seen;
        // The columns arrive as member key, year, month and amount. Each row becomes one line of
        // text, so a wrong member shows as plainly as a wrong month.
        const auto collect = [&](const db::Database::RowView &r) {
            seen << QStringLiteral("%1 %2-%3 %4").arg(r.integer(0) == last ? "last" : "first").arg(r.integer(1))
                        .arg(r.integer(2)).arg(r.integer(3));
        };
        // Up to May without zero amounts: June, April's 0 and the two invalid months fall away.
        forEachGiroDuesRow(d, keys, DuesUpTo{2024, 4}, ZeroAmounts::Absent, collect);
        // Sorted before comparing, so the test does not depend on the order in which rows arrive.
        seen.sort();
        QCOMPARE(seen, QStringList({"first 2023-11 7000", "last 2024-4 30000"}));
        seen.clear();
        // With no last month and zeros kept, June and April's 0 come back, but months 12 and -1
        // stay out.
        forEachGiroDuesRow(d, keys, std::nullopt, ZeroAmounts::Kept, collect);
        seen.sort();
        QCOMPARE(seen, QStringList({"first 2023-11 7000", "last 2024-3 0", "last 2024-4 30000", "last 2024-5 20000"}));
        const QVector<ExportMember> read = readExportMembers(d, {last}, 2024, 4);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].rows.size(), 2);
        // This reader has no last month, so with zeros absent it returns May and June.
        QCOMPARE(readMemberDues(d, last, ZeroAmounts::Absent).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestAmountDue)
#include "tst_amount_due.moc"
