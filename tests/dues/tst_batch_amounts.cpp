// Batch dues amounts: the months by calendar, the units cut, the share read over grouping commas, the fixed amount
// refused without a digit, the amount rule with and without keeping amounts, a paid month's posting rewritten with
// its new amount so the cash book agrees with the dues, the paid mark with its date and posting, members taken in
// the order given, and a failing write leaving every month as it was.
#include "members/member_fixture.h"

#include "dues/batch_amounts.h"

#include <QtTest>

using namespace dues;

namespace {

// The sort by member, year and month makes the text of rows() independent of the order in which
// the rows were written, so a test may add member 4 before member 2 and still expect a fixed list.
// Serial_KA is selected last, but rows() prints the first six columns and leaves it out.
const QString kAll = QStringLiteral("select 회원번호, 년도, 월, 납입여부, 금액, 납입날짜, Serial_KA from [금액] "
                                    "order by 회원번호, 년도, 월");

// One test's program folder and member file, with helpers that write rows straight into the tables
// and read them back as text. The folder is declared before the database because the database is
// created from it; members are initialised in declaration order and destroyed in reverse.
struct Batch {
    TempProgram p;
    std::shared_ptr<db::Database> d = rosterfixture::createMemberFile(p);

    // The values in 19 and 33 show up again in the text of a posting: key 1 gives 25 and 1001,
    // which the batch writes as "25-1001(X)". Field 13 holds the share that a Share batch reads.
    void member(qint64 key, const QString &share = {}, const QString &name = QStringLiteral("X"))
    {
        rosterfixture::addMember(*d, key, {{1, name}, {13, share}, {19, "25"}, {33, QString::number(1000 + key)}});
    }
    // Adds one month of dues and returns the insert's key, which the tests use as Serial_KA to
    // link a posting. The month is stored counting from 0, so 2 is March and 11 is December. A
    // date left out is stored as empty text, not as Null, and so rows() ends such a line with a
    // blank.
    qint64 row(qint64 key, int year, int month, int paid, qint64 amount, const QString &date = {})
    {
        return d->insert(QStringLiteral("금액"), {{"회원번호", key}, {"년도", year}, {"월", month}, {"납입여부", paid},
                                                {"금액", amount}, {"납입날짜", date.isNull() ? QString("") : date}});
    }
    // The 적요 "old" is a marker: a posting the batch has rewritten carries a new text such as
    // "3월분회비 25-1001(X)", while one it left alone still says "old".
    void posting(qint64 serialKa, const QString &date, qint64 amount)
    {
        d->insert(QStringLiteral("Money"), {{"Serial_KA_ID", serialKa}, {"수입지출", 0}, {"날짜", date},
                                            {"명칭", "회비"}, {"적요", "old"}, {"수입", amount}, {"지출", 0},
                                            {"내용", "현금"}});
    }
    // 회원번호/년도/월: 납입여부 금액 납입날짜, one text per row.
    QStringList rows()
    {
        QStringList out;
        db::Recordset rs = d->query(kAll);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3: %4 %5 %6")
                       .arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5));
        return out;
    }
    // Lists the postings in the order they were added, the columns joined by a bar in the order of
    // the select. Comparing the whole list therefore also catches an extra or a missing posting.
    QStringList postings()
    {
        QStringList out;
        db::Recordset rs = d->query(QStringLiteral("select Serial_KA_ID, 수입지출, 날짜, 명칭, 적요, 수입, 지출, 내용 "
                                                   "from Money order by Serial_Money"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldCount(); ++i)
                f << rs.text(i);
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    // A paid month with its posting, as a tick leaves it.
    void paidRow(qint64 key, int year, int month, qint64 amount, const QString &date)
    {
        // The inner call runs first, since its result is the Serial_KA the posting needs. Both get
        // the same date and amount, so the month starts out in agreement by the measure of
        // disagreements().
        posting(row(key, year, month, 1, amount, date), date, amount);
    }
    // 회원번호/년도/월: 납입여부 납입날짜 of every row, in the order the rows were added.
    QStringList states()
    {
        QStringList out;
        // Sorting by Serial_KA puts rows created by the batch after those that were there before,
        // which lets a test split the list at the old length and check the two parts separately.
        d->forEach(QStringLiteral("select 회원번호, 년도, 월, 납입여부, 납입날짜 from [금액] order by Serial_KA"), {},
                   [&](const QVariantList &r) {
                       out << QStringLiteral("%1/%2/%3: %4 %5")
                                  .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                                       r[4].toString());
                       return true;
                   });
        return out;
    }
    // 회원번호/월: 수입 of every posting, by member and month.
    QStringList postingAmounts()
    {
        QStringList out;
        // The inner join drops a posting whose month does not exist, and a month without a
        // posting. Those cases are left to disagreements(), so the two are checked together.
        d->forEach(QStringLiteral("select k.회원번호, k.월, m.수입 from Money m join [금액] k on k.Serial_KA = m.Serial_KA_ID "
                                  "order by k.회원번호, k.년도, k.월"),
                   {}, [&](const QVariantList &r) {
                       out << QStringLiteral("%1/%2: %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
                       return true;
                   });
        return out;
    }
    // Where the cash book and the dues disagree: a month whose paid amount (0 when unpaid) is not the sum of its
    // postings, a paid month with other than one posting or a posting dated otherwise, a posting of no month.
    QStringList disagreements()
    {
        QStringList out;
        // The left join keeps months without a posting, which then count 0 postings with a sum of
        // 0. A paid 7000 without one is reported as "금액 7000, postings 0 of 0". The dates are
        // compared with "is not", which also gives a true or false answer when one side is Null,
        // where "<>" would give Null and drop out of the sum.
        d->forEach(QStringLiteral("select k.회원번호, k.년도, k.월, "
                                  "case when k.납입여부 <> 0 then coalesce(k.금액, 0) else 0 end, "
                                  "coalesce(sum(m.수입), 0), count(m.Serial_Money), k.납입여부 <> 0, "
                                  "sum(m.Serial_Money is not null and m.날짜 is not k.납입날짜) "
                                  "from [금액] k left join Money m on m.Serial_KA_ID = k.Serial_KA "
                                  "group by k.Serial_KA order by k.회원번호, k.년도, k.월"),
                   {}, [&](const QVariantList &r) {
                       const bool paid = r[6].toBool();
                       // The number of postings is checked as well as the sum, because a paid
                       // month of 0 without a posting has equal sums, 0 and 0, and would otherwise
                       // pass unnoticed. An unpaid month counts as 0 paid, so a posting with an
                       // amount on it makes the sums differ.
                       if (r[3].toLongLong() != r[4].toLongLong() || (paid && r[5].toInt() != 1)
                           || r[7].toInt() > 0)
                           out << QStringLiteral("%1/%2/%3: 금액 %4, postings %5 of %6")
                                      .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                                           r[5].toString(), r[4].toString());
                       return true;
                   });
        // The first query starts from the months and cannot see a posting whose Serial_KA_ID
        // matches none of them, so those are looked up from the side of the postings.
        d->forEach(QStringLiteral("select Serial_KA_ID, 수입 from Money where Serial_KA_ID not in "
                                  "(select Serial_KA from [금액])"),
                   {}, [&](const QVariantList &r) {
                       out << QStringLiteral("posting of no month: %1 %2").arg(r[0].toString(), r[1].toString());
                       return true;
                   });
        return out;
    }
    qint64 amount(qint64 key, int year, int month)
    {
        return d->scalar(QStringLiteral("select 금액 from [금액] where 회원번호 = ? and 년도 = ? and 월 = ?"),
                         {key, year, month})
            .toLongLong();
    }
    // Read after a batch to show that the month kept its row. A row deleted and inserted again
    // would get another Serial_KA and leave its posting linked to nothing.
    qint64 serial(qint64 key, int year, int month)
    {
        return d->scalar(QStringLiteral("select Serial_KA from [금액] where 회원번호 = ? and 년도 = ? and 월 = ?"),
                         {key, year, month})
            .toLongLong();
    }
};

// The usual request: one month from 2026-03-20, which is stored as {2026, 2}, with amounts kept
// unless told otherwise. The working date, 2026-03-15, differs from the first date, so a paid
// mark's date shows which of the two was used.
BatchRequest request(BatchKind kind, const QList<qint64> &members, const QString &amount = {},
                     bool keep = true)
{
    BatchRequest r;
    r.kind = kind;
    r.amountText = amount;
    r.months = batchMonths(QDate(2026, 3, 20), 1);
    r.keepExisting = keep;
    r.members = members;
    r.workingDate = QDate(2026, 3, 15);
    return r;
}

} // namespace

class TestBatchAmounts : public QObject {
    Q_OBJECT
private slots:
    void kinds()
    {
        QCOMPARE(batchKindOf(QStringLiteral("분담금적용")), BatchKind::Share);
        QCOMPARE(batchKindOf(QStringLiteral("납입함으로변경")), BatchKind::PaidMark);
        // Whatever is not one of the two captions above falls to the fixed amount, the empty text
        // included, so a new caption would be taken as a fixed amount until batchKindOf names it.
        for (const char *other : {"금액입력", "월금액", "", "아무거나"})
            QCOMPARE(batchKindOf(QString::fromUtf8(other)), BatchKind::FixedAmount);
    }

    void months_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<DuesMonth>>("months");
        // The month in the result counts from 0, so a date in May gives 4; the day, here the 31st,
        // plays no part.
        QTest::newRow("one") << QDate(2026, 5, 31) << 1 << QList<DuesMonth>{{2026, 4}};
        // November and December are 10 and 11, and the third month goes on to 0 with the year
        // raised to 2027. A plain count upwards would have given month 12 of 2026.
        QTest::newRow("over the year's end")
            << QDate(2026, 11, 30) << 3 << QList<DuesMonth>{{2026, 10}, {2026, 11}, {2027, 0}};
        QTest::newRow("none") << QDate(2026, 5, 1) << 0 << QList<DuesMonth>{};
    }
    void months()
    {
        QFETCH(QDate, first);
        QFETCH(int, count);
        QFETCH(QList<DuesMonth>, months);
        QCOMPARE(batchMonths(first, count), months);
    }

    void unitsCut_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("cut");
        // The last digit is cut, not rounded: 25675 becomes 25670, not 25680.
        QTest::newRow("25675") << qint64(25675) << qint64(25670);
        QTest::newRow("round") << qint64(30000) << qint64(30000);
        QTest::newRow("below ten") << qint64(9) << qint64(0);
        QTest::newRow("zero") << qint64(0) << qint64(0);
        // The cut goes towards zero. Rounding down would turn -25675 into -25680.
        QTest::newRow("negative") << qint64(-25675) << qint64(-25670);
    }
    void unitsCut()
    {
        QFETCH(qint64, amount);
        QFETCH(qint64, cut);
        QCOMPARE(cutUnits(amount), cut);
    }

    // shareAmount reads the number at the start of the member's share text and stops at the first
    // thing that does not belong to it. It does not cut the units, as 1234567 shows; the batch
    // does that later, so a share of "25,675원" ends up as 25670 in the shares test.
    void share_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("plain") << "30000" << qint64(30000);
        QTest::newRow("grouping comma") << "30,000" << qint64(30000);
        QTest::newRow("two commas and a unit") << "1,234,567원" << qint64(1234567);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blanks skipped") << " 3 0000" << qint64(30000);
        QTest::newRow("hyphen ends it") << "30000-1" << qint64(30000);
        // A comma counts as grouping when three digits follow it. Here two do, so the number ends
        // before the comma and the share is 1.
        QTest::newRow("comma not grouping") << "1,00" << qint64(1);
        // An exact half goes to the even neighbour, 12 rather than 13; the next row shows that
        // other fractions go to the nearest whole number.
        QTest::newRow("half to even") << "12.5" << qint64(12);
        QTest::newRow("nearest") << "13.6" << qint64(14);
        QTest::newRow("no number") << "회비" << qint64(0);
    }
    void share()
    {
        QFETCH(QString, field);
        QFETCH(qint64, amount);
        QCOMPARE(shareAmount(field), amount);
    }

    // The result is an optional so that a typed "0", a valid amount of zero, can be told from text
    // without a digit, which has no value at all. Share texts differ here: one without a number
    // simply counts as 0.
    void fixedAmountNeedsADigit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("commas") << "25,675" << true << qint64(25675);
        QTest::newRow("zero") << "0" << true << qint64(0);
        QTest::newRow("group text") << "동문A" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("minus alone") << "-" << false << qint64(0);
    }
    void fixedAmountNeedsADigit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(qint64, amount);
        const std::optional<qint64> a = fixedAmount(typed);
        QCOMPARE(a.has_value(), readable);
        // Reading an empty optional is undefined behaviour, so the amount is compared in the
        // readable cases alone.
        if (readable)
            QCOMPARE(*a, amount);
    }

    void unreadableFixedAmountWritesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no digit") << "동문A" << "금액을 숫자로 입력하십시오.";
        // Twenty nines have digits enough to be a number but lie beyond the 64-bit range, whose
        // largest value is 9223372036854775807. They get a message of their own instead of the one
        // for missing digits.
        QTest::newRow("past the table") << "99999999999999999999" << "금액이 너무 큽니다: 99999999999999999999";
    }
    void unreadableFixedAmountWritesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Batch b;
        b.member(1);
        b.row(1, 2026, 2, 0, 5000);
        // Existing amounts are to be replaced here, so if the refusal came too late, the 5000 in
        // the row would show it.
        const BatchOutcome o = applyBatchAmount(*b.d, request(BatchKind::FixedAmount, {1}, typed, false));
        QCOMPARE(o.kind, BatchOutcome::Kind::Refused);
        QCOMPARE(o.message, message);
        // batchRefusal gives the same message from the request alone, without a database, so a
        // caller can ask it before starting the batch.
        QCOMPARE(o.message, batchRefusal(request(BatchKind::FixedAmount, {1}, typed)));
        QCOMPARE(b.rows(), QStringList{"1/2026/2: 0 5000 "});
        // The other two kinds do not take their amount from the box, so an empty amount text is no
        // ground for refusing them.
        QVERIFY(batchRefusal(request(BatchKind::Share, {1})).isEmpty());
        QVERIFY(batchRefusal(request(BatchKind::PaidMark, {1})).isEmpty());
    }

    // Member 1 has a paid amount with its posting, 2 a row of 0, 3 no row, 4 a row without an amount (Null).
    void amountRule_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("posting");   // the paid month's posting after the batch, %1 its Serial_KA
        // With amounts kept, 5000 stays and its posting still says "old", while the row of 0, the
        // missing row and the Null take 25670. That makes 3 changed members.
        QTest::newRow("xChkJon ticked") << true
                                        << QStringList{"1/2026/2: 1 5000 2026-01-10", "2/2026/2: 0 25670 ",
                                                       "3/2026/2: 0 25670 ", "4/2026/2: 0 25670 "}
                                        << 3 << "%1|0|2026-01-10|회비|old|5000|0|현금";
        // With amounts replaced, the paid month changes too, so the count is 4 and its posting
        // gets the new amount and text. The posting keeps its date, 2026-01-10, rather than taking
        // the working date.
        QTest::newRow("xChkJon unticked") << false
                                          << QStringList{"1/2026/2: 1 25670 2026-01-10", "2/2026/2: 0 25670 ",
                                                         "3/2026/2: 0 25670 ", "4/2026/2: 0 25670 "}
                                          << 4 << "%1|0|2026-01-10|회비|3월분회비 25-1001(X)|25670|0|현금";
    }
    void amountRule()
    {
        QFETCH(bool, keep);
        QFETCH(QStringList, rows);
        QFETCH(int, count);
        QFETCH(QString, posting);
        Batch b;
        for (qint64 k : {1, 2, 3, 4})
            b.member(k);
        const qint64 paid = b.row(1, 2026, 2, 1, 5000, QStringLiteral("2026-01-10"));
        b.row(4, 2026, 2, 0, 0);
        // row() takes a number and cannot store Null, so the amount is emptied afterwards.
        b.d->execute(QStringLiteral("update [금액] set 금액 = null where 회원번호 = 4"));
        b.posting(paid, QStringLiteral("2026-01-10"), 5000);
        b.row(2, 2026, 2, 0, 0);
        b.row(1, 2026, 3, 0, 7000);   // another month: not touched

        const BatchOutcome o =
            applyBatchAmount(*b.d, request(BatchKind::FixedAmount, {1, 2, 3, 4}, QStringLiteral("25,675"), keep));
        QCOMPARE(o.kind, BatchOutcome::Kind::Done);
        QCOMPARE(o.count, count);
        QCOMPARE(o.amount, qint64(25670));
        QCOMPARE(o.message, QStringLiteral("%1개 데이타를 \n'25670'원으로 변경하였습니다").arg(count));
        // The untouched April row of member 1 sorts between March of member 1 and March of member
        // 2, hence index 1. It is added here because it is the same for both cases of the table.
        rows.insert(1, QStringLiteral("1/2026/3: 0 7000 "));
        QCOMPARE(b.rows(), rows);
        QCOMPARE(b.serial(1, 2026, 2), paid);     // the row kept, so its posting stays linked
        QCOMPARE(b.postings(), QStringList{posting.arg(paid)});
        QCOMPARE(b.disagreements(), QStringList{});
    }

    // Over the chosen months 2026-03 and 2026-04: member 1 paid 15,000 and 10,000, member 2 paid 0 in March and
    // nothing in April, member 3 unpaid 5,000 and unpaid 0, member 4 no rows; every paid month with its posting.
    // The batch leaves the cash book agreeing with the dues month by month, with the members' paid state and dates.
    void booksAgreeAfterTheBatch_data()
    {
        // The kind travels as an int and is cast back in the test, so the column needs no metatype
        // for BatchKind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("amount");   // the amount box, or every member's share
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QStringList>("postings");   // 회원번호/월: 수입, of every posting
        // 20,005 is cut to 20000. Member 2's March was paid with 0, which does not count as an
        // amount to keep, so it takes the new amount and its posting follows even when amounts are
        // kept. Unpaid months have no posting and are not listed.
        const QStringList kept{"1/2: 15000", "1/3: 10000", "2/2: 20000"};
        const QStringList all{"1/2: 20000", "1/3: 20000", "2/2: 20000"};
        QTest::newRow("fixed, amounts kept") << int(BatchKind::FixedAmount) << "20,005" << true << kept;
        QTest::newRow("fixed, amounts replaced") << int(BatchKind::FixedAmount) << "20,005" << false << all;
        QTest::newRow("share, amounts kept") << int(BatchKind::Share) << "20,005" << true << kept;
        QTest::newRow("share, amounts replaced") << int(BatchKind::Share) << "20,005" << false << all;
        // An amount lower than those already paid: kept, 15000 and 10000 stay; replaced, both
        // postings go down to 9000 along with the dues.
        QTest::newRow("9,000 over a paid 0, amounts kept")
            << int(BatchKind::FixedAmount) << "9,000" << true << QStringList{"1/2: 15000", "1/3: 10000", "2/2: 9000"};
        QTest::newRow("9,000 over a paid 0, amounts replaced")
            << int(BatchKind::FixedAmount) << "9,000" << false << QStringList{"1/2: 9000", "1/3: 9000", "2/2: 9000"};
    }
    void booksAgreeAfterTheBatch()
    {
        QFETCH(int, kind);
        QFETCH(QString, amount);
        QFETCH(bool, keep);
        QFETCH(QStringList, postings);
        Batch b;
        // The share is set to the same text as the amount box, so the fixed amount and the share
        // batch can be held to the same expected postings.
        for (qint64 k : {1, 2, 3, 4})
            b.member(k, amount);
        b.paidRow(1, 2026, 2, 15000, QStringLiteral("2026-03-05"));
        b.paidRow(1, 2026, 3, 10000, QStringLiteral("2026-04-05"));
        b.paidRow(2, 2026, 2, 0, QStringLiteral("2026-03-07"));
        b.row(3, 2026, 2, 0, 5000);
        b.row(3, 2026, 3, 0, 0);
        // The starting rows must agree already; otherwise a disagreement found after the batch
        // could have come from the setup.
        QCOMPARE(b.disagreements(), QStringList{});
        const QStringList before = b.states();

        BatchRequest r = request(BatchKind(kind), {1, 2, 3, 4}, amount, keep);
        // request() chooses one month; this replaces it with March and April, stored as 2 and 3.
        r.months = batchMonths(QDate(2026, 3, 1), 2);
        const BatchOutcome o = applyBatchAmount(*b.d, r);
        QCOMPARE(o.kind, BatchOutcome::Kind::Done);

        QCOMPARE(b.disagreements(), QStringList{});
        QCOMPARE(b.postingAmounts(), postings);
        QCOMPARE(b.states().mid(0, before.size()), before);   // rows there before keep their paid state and date
        // Rows the batch had to create come out unpaid and without a date: April for member 2 and
        // both months for member 4, in the order of members and then months.
        QCOMPARE(b.states().mid(before.size()), (QStringList{"2/2026/3: 0 ", "4/2026/2: 0 ", "4/2026/3: 0 "}));
        const qint64 cut = cutUnits(fixedAmount(amount).value());
        QCOMPARE(b.amount(3, 2026, 3), cut);   // an unpaid 0 takes the amount, and gets no posting
        QCOMPARE(b.amount(3, 2026, 2), keep ? qint64(5000) : cut);
    }

    // A month paid without a posting (as the giro receipt import marks it) has one once the batch gives it an amount:
    // the cash book then holds what the dues say was paid, on the month's own date.
    void paidMonthWithoutPostingGetsOne()
    {
        Batch b;
        b.member(1, {}, QStringLiteral("김철수"));
        // The date is entered with dots, and the batch is expected to leave "2026-03-02" in the
        // row as well as in the posting. Both need the same form, because disagreements() compares
        // them as text.
        const qint64 serial = b.row(1, 2026, 2, 1, 7000, QStringLiteral("2026.03.02"));
        const BatchOutcome o = applyBatchAmount(*b.d, request(BatchKind::FixedAmount, {1}, QStringLiteral("8000"), false));
        QCOMPARE(o.kind, BatchOutcome::Kind::Done);
        QCOMPARE(b.rows(), QStringList{"1/2026/2: 1 8000 2026-03-02"});
        QCOMPARE(b.postings(),
                 QStringList{QStringLiteral("%1|0|2026-03-02|회비|3월분회비 25-1001(김철수)|8000|0|현금").arg(serial)});
        QCOMPARE(b.disagreements(), QStringList{});
    }

    void shares()
    {
        Batch b;
        b.member(1, QStringLiteral("30000"));
        b.member(2, QStringLiteral("30,000"));
        b.member(3, QString());
        b.member(4, QStringLiteral("25,675원"));
        BatchRequest r = request(BatchKind::Share, {1, 2, 3, 4}, QStringLiteral("999"));   // the box is not read
        // Two months from December 2026 are {2026, 11} and {2027, 0}, so the batch must carry the
        // right year into each row.
        r.months = batchMonths(QDate(2026, 12, 1), 2);
        const BatchOutcome o = applyBatchAmount(*b.d, r);
        QCOMPARE(o.kind, BatchOutcome::Kind::Done);
        // The message counts members, not months: 4 members were done although 8 rows were
        // written.
        QCOMPARE(o.message, QStringLiteral("4개 데이타를 \n분담금으로 적용하였습니다"));
        // Member 3 has an empty share and still gets its two rows, with an amount of 0.
        QCOMPARE(b.rows(), (QStringList{"1/2026/11: 0 30000 ", "1/2027/0: 0 30000 ", "2/2026/11: 0 30000 ",
                                        "2/2027/0: 0 30000 ", "3/2026/11: 0 0 ", "3/2027/0: 0 0 ",
                                        "4/2026/11: 0 25670 ", "4/2027/0: 0 25670 "}));
    }

    // Member 9 has left the file since the list was read: it gets no row and is not counted.
    void membersInTheOrderGiven_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("fixed amount") << int(BatchKind::FixedAmount);
        QTest::newRow("share") << int(BatchKind::Share);
    }
    void membersInTheOrderGiven()
    {
        QFETCH(int, kind);
        Batch b;
        for (qint64 k : {1, 2, 3})
            b.member(k, QStringLiteral("1000"));
        // The order 3, 9, 1, 2 is neither ascending nor without a gap, so a batch that sorted its
        // members or stopped at the missing one would show.
        const BatchOutcome o = applyBatchAmount(*b.d, request(BatchKind(kind), {3, 9, 1, 2}, QStringLiteral("1000")));
        QCOMPARE(o.count, 3);
        // Sorted by Serial_KA the rows appear in the order they were inserted, which is the order
        // in which the batch took the members.
        QCOMPARE(b.d->loadKeys(QStringLiteral("select 회원번호 from [금액] order by Serial_KA")),
                 (std::vector<qint64>{3, 1, 2}));
    }

    // The months are read once before anything is written: a member the selection names twice is written once,
    // and neither a second row nor a second posting appears.
    void memberNamedTwice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("fixed amount") << int(BatchKind::FixedAmount);
        QTest::newRow("share") << int(BatchKind::Share);
        QTest::newRow("paid mark") << int(BatchKind::PaidMark);
    }
    void memberNamedTwice()
    {
        QFETCH(int, kind);
        Batch b;
        b.member(1, QStringLiteral("4000"));
        b.member(2, QStringLiteral("4000"));
        b.row(2, 2026, 2, 0, 3000);
        // Member 1 has no row, so a second pass could insert the month again; member 2 has one, so
        // a second pass could add a second posting under the paid mark.
        const BatchOutcome o =
            applyBatchAmount(*b.d, request(BatchKind(kind), {1, 2, 1, 2}, QStringLiteral("4000"), false));
        QCOMPARE(o.kind, BatchOutcome::Kind::Done);
        // The paid mark changes months that already have a row with an amount, so member 1 is
        // passed over and member 2 counts once. The amount kinds write both members, each counted
        // once.
        QCOMPARE(o.count, kind == int(BatchKind::PaidMark) ? 1 : 2);
        QCOMPARE(b.rows(), kind == int(BatchKind::PaidMark)
                               ? QStringList{"2/2026/2: 1 3000 2026-03-15"}
                               : (QStringList{"1/2026/2: 0 4000 ", "2/2026/2: 0 4000 "}));
        // The fixed amount and the share leave these months unpaid, so they write no posting.
        QCOMPARE(b.postings().size(), kind == int(BatchKind::PaidMark) ? 1 : 0);
        QCOMPARE(b.disagreements(), QStringList{});
    }

    // An empty selection is not refused: the batch ends as done with a count of 0, and its message
    // still names the amount.
    void noMembers()
    {
        Batch b;
        const BatchOutcome o = applyBatchAmount(*b.d, request(BatchKind::FixedAmount, {}, QStringLiteral("1000")));
        QCOMPARE(o.kind, BatchOutcome::Kind::Done);
        QCOMPARE(o.count, 0);
        QCOMPARE(o.message, QStringLiteral("0개 데이타를 \n'1000'원으로 변경하였습니다"));
        QVERIFY(b.rows().isEmpty());
    }

    // 1 unpaid with an amount, 2 a row of 0, 3 no row, 4 paid before with its posting, 5 gone from the file.
    void paidMark()
    {
        Batch b;
        b.member(1, {}, QStringLiteral("김철수"));
        for (qint64 k : {2, 3, 4})
            b.member(k);
        const qint64 unpaid = b.row(1, 2026, 2, 0, 20000);
        b.row(2, 2026, 2, 0, 0);
        const qint64 paid = b.row(4, 2026, 2, 1, 10000, QStringLiteral("2026-02-01"));
        b.posting(paid, QStringLiteral("2026-02-01"), 10000);
        b.row(1, 2026, 3, 0, 20000);   // the next month is not chosen

        const BatchOutcome o = applyBatchAmount(*b.d, request(BatchKind::PaidMark, {1, 2, 3, 4, 5}));
        QCOMPARE(o.kind, BatchOutcome::Kind::Done);
        // Member 1 alone is marked: 2 has an amount of 0, 3 has no row, 4 is paid already and 5
        // does not exist. Member 4 keeps its own date and its posting still says "old".
        QCOMPARE(o.count, 1);
        QCOMPARE(o.message, QStringLiteral("1건의 데이타를 \n납입함으로변경으로 변경하였습니다"));
        QCOMPARE(b.rows(), (QStringList{"1/2026/2: 1 20000 2026-03-15", "1/2026/3: 0 20000 ", "2/2026/2: 0 0 ",
                                        "4/2026/2: 1 10000 2026-02-01"}));
        QCOMPARE(b.serial(1, 2026, 2), unpaid);
        QCOMPARE(b.postings(),
                 (QStringList{QStringLiteral("%1|0|2026-02-01|회비|old|10000|0|현금").arg(paid),
                              QStringLiteral("%1|0|2026-03-15|회비|3월분회비 25-1001(김철수)|20000|0|현금").arg(unpaid)}));
    }

    // A write that fails part-way (the third member's) leaves the first two members' months as they were.
    void failureLeavesEverything_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("trigger");
        // Member 3 has no row in this case, so its amount needs an insert, which the trigger
        // refuses once members 1 and 2 have been written.
        QTest::newRow("amount") << int(BatchKind::FixedAmount)
                                << "create trigger fault before insert on [금액] when new.회원번호 = 3 "
                                   "begin select raise(abort, 'refused'); end";
        // Here the months exist and the refused write is the posting for member 3, recognised by
        // its amount of 30000. The abort undoes just the failing statement, so the earlier marks
        // and postings disappear only if the whole batch is rolled back.
        QTest::newRow("paid mark") << int(BatchKind::PaidMark)
                                   << "create trigger fault before insert on [Money] when new.수입 = 30000 "
                                      "begin select raise(abort, 'refused'); end";
    }
    void failureLeavesEverything()
    {
        QFETCH(int, kind);
        QFETCH(QString, trigger);
        Batch b;
        for (qint64 k : {1, 2, 3})
            b.member(k);
        b.row(1, 2026, 2, 0, 10000);
        b.row(2, 2026, 2, 0, 20000);
        // Member 3 gets a row for the paid mark alone. In the amount case a row would turn the
        // insert into an update, and the trigger would not fire.
        if (BatchKind(kind) == BatchKind::PaidMark)
            b.row(3, 2026, 2, 0, 30000);
        b.d->execute(trigger);
        const QStringList before = b.rows();

        const BatchOutcome o = applyBatchAmount(*b.d, request(BatchKind(kind), {1, 2, 3}, QStringLiteral("500"), false));
        QCOMPARE(o.kind, BatchOutcome::Kind::Failed);
        QCOMPARE(o.count, 0);
        // The check stops at the line break; what follows it in the message is not pinned down.
        QVERIFY2(o.message.startsWith(QStringLiteral("금액을 변경하지 못했습니다. 아무것도 바뀌지 않았습니다.\n")),
                 qPrintable(o.message));
        QCOMPARE(b.rows(), before);
        QVERIFY(b.postings().isEmpty());
        // The failed batch must also close its transaction, or later writes on the same connection
        // would land inside it.
        QCOMPARE(b.d->transactionDepth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBatchAmounts)
#include "tst_batch_amounts.moc"
