// Two copies of the program on one member file, the dues writers other than the member screen: the batch amounts
// decide from what the file holds when they run, not from the selection read earlier (a month the other copy
// ticked keeps its paid state and posting as the batch's rules for paid months say, a member it deleted gets no
// row); the giro receipt import leaves a month the other copy ticked or changed as that copy wrote it and names it
// in its result.
#include "members/member_fixture.h"
#include "receipt_fixture.h"
#include "receipt_member_fixture.h"

#include "dues/batch_amounts.h"
#include "dues/dues_ticks.h"
#include "dues/giro_receipt_file.h"
#include "dues/giro_receipt_import.h"

#include <QtTest>

using namespace dues;
using namespace receiptfixture;

namespace {

const QString kAccount = QStringLiteral("1234567");

// 납입여부 금액 납입날짜 of one month, "" when it has no row.
QString month(db::Database &d, qint64 key, int year, int m)
{
    const db::Recordset rs = d.query(
        QStringLiteral("select 납입여부, 금액, 납입날짜 from [금액] where 회원번호 = ? and 년도 = ? and 월 = ?"),
        {key, year, m});
    return rs.recordCount() ? QStringLiteral("%1 %2 %3").arg(rs.text(0), rs.text(1), rs.text(2)) : QString();
}

// The postings of a member's months, "월:수입:날짜", by month.
QStringList postings(db::Database &d, qint64 key)
{
    QStringList out;
    d.forEach(QStringLiteral("select k.월, p.수입, p.날짜 from [Money] p join [금액] k on k.Serial_KA = p.Serial_KA_ID "
                             "where k.회원번호 = ? order by k.월, p.Serial_Money"),
              {key}, [&](const QVariantList &r) {
                  out << QStringLiteral("%1:%2:%3").arg(r[0].toString(), r[1].toString(), r[2].toString());
                  return true;
              });
    return out;
}

struct TwoCopies {
    TempProgram p;
    std::shared_ptr<db::Database> mine = rosterfixture::createMemberFile(p);
    std::shared_ptr<db::Database> theirs = db::Database::open(mine->path());

    void member(qint64 key, const QString &share = {})
    {
        rosterfixture::addMember(*mine, key, {{1, QStringLiteral("회원%1").arg(key)}, {13, share}, {19, "25"},
                                              {33, QString::number(1000 + key)}});
    }
    void unpaid(qint64 key, int m, qint64 amount)
    {
        mine->insert(QStringLiteral("금액"), {{"회원번호", key}, {"년도", 2024}, {"월", m}, {"납입여부", 0},
                                             {"금액", amount}, {"납입날짜", QString("")}});
    }
    // The other copy ticks the month paid with its posting, as its dues panel does.
    void theyTick(qint64 key, int m, qint64 amount, const QString &date)
    {
        db::Transaction t(*theirs);
        writeMonth(*theirs, {key, 2024, m}, true, amount, date, {QStringLiteral("25"), QString::number(1000 + key),
                                                                  QStringLiteral("회원%1").arg(key)});
        t.commit();
    }
};

} // namespace

class TestDuesTwoCopies : public QObject {
    Q_OBJECT
private slots:
    void theBatchTakesTheMonthsAsTheyStandWhenItRuns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("ticked");      // member 1's month 2 afterwards (the other copy ticked it)
        QTest::addColumn<QStringList>("posting");  // its postings afterwards
        QTest::addColumn<QString>("changed");     // member 2's month 2 (the other copy gave it 15000)
        QTest::addColumn<int>("count");
        QTest::newRow("fixed, existing amounts kept")
            << int(BatchKind::FixedAmount) << true << QStringLiteral("1 30000 2024-03-05")
            << QStringList{"2:30000:2024-03-05"} << QStringLiteral("0 15000 ") << 0;
        QTest::newRow("fixed over every row: the paid month keeps its tick and its posting takes the amount")
            << int(BatchKind::FixedAmount) << false << QStringLiteral("1 20000 2024-03-05")
            << QStringList{"2:20000:2024-03-05"} << QStringLiteral("0 20000 ") << 2;
        QTest::newRow("paid mark: the ticked month keeps its date and its one posting")
            << int(BatchKind::PaidMark) << true << QStringLiteral("1 30000 2024-03-05")
            << QStringList{"2:30000:2024-03-05"} << QStringLiteral("1 15000 2024-04-01") << 1;
    }
    void theBatchTakesTheMonthsAsTheyStandWhenItRuns()
    {
        QFETCH(int, kind);
        QFETCH(bool, keep);
        QFETCH(QString, ticked);
        QFETCH(QStringList, posting);
        QFETCH(QString, changed);
        QFETCH(int, count);
        TwoCopies c;
        for (const qint64 key : {1, 2, 3})
            c.member(key);
        c.unpaid(1, 2, 0);
        c.unpaid(2, 2, 0);
        // This copy's frame and selection, read before the other copy writes.
        BatchRequest r;
        r.kind = BatchKind(kind);
        r.amountText = QStringLiteral("20000");
        r.months = {{2024, 2}};
        r.keepExisting = keep;
        r.members = {1, 2, 3};
        r.workingDate = QDate(2024, 4, 1);
        c.theyTick(1, 2, 30000, QStringLiteral("2024-03-05"));
        c.theirs->execute(QStringLiteral("update [금액] set 금액 = 15000 where 회원번호 = 2 and 월 = 2"));
        c.theirs->execute(QStringLiteral("delete from [회원명부] where codeman = 3"));

        const BatchOutcome out = applyBatchAmount(*c.mine, r);
        QCOMPARE(int(out.kind), int(BatchOutcome::Kind::Done));
        QCOMPARE(out.count, count);
        QCOMPARE(month(*c.theirs, 1, 2024, 2), ticked);
        QCOMPARE(postings(*c.theirs, 1), posting);
        QCOMPARE(month(*c.theirs, 2, 2024, 2), changed);
        // The member the other copy deleted gets no month.
        QCOMPARE(month(*c.theirs, 3, 2024, 2), QString());
    }

    void theImportLeavesAMonthTheOtherCopyTicked()
    {
        TempProgram p;
        auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount,
                            {{1, QStringLiteral("23"), QStringLiteral("갑")},
                             {2, QStringLiteral("45"), QStringLiteral("을")}});
        auto theirs = db::Database::open(a->path());
        const GiroReceiptRead read =
            readGiroReceipts(QStringLiteral("GR15test"),
                             fixedFile(header(kAccount), {{QStringLiteral("23"), QStringLiteral("202301"), 10000},
                                                          {QStringLiteral("45"), QStringLiteral("202301"), 10000}}));
        QVERIFY(read.ok);
        // After the file was read, the other copy's dues panel ticks the first member's January.
        {
            db::Transaction t(*theirs);
            writeMonth(*theirs, {1, 2023, 0}, true, 10000, QStringLiteral("2023-01-20"),
                       {QStringLiteral("25"), QStringLiteral("23"), QStringLiteral("갑")});
            t.commit();
        }
        const ReceiptImport r = importGiroReceipts(read.file, p.home() + QStringLiteral("데이타/"), a.get(), false);
        QCOMPARE(r.total, 1);
        QCOMPARE(month(*theirs, 1, 2023, 0), QStringLiteral("1 10000 2023-01-20"));
        QCOMPARE(postings(*theirs, 1), QStringList{"0:10000:2023-01-20"});
        QCOMPARE(month(*theirs, 2, 2023, 0), QStringLiteral("1 10000 2023-05-12"));
        // The month the other copy paid first is a double payment: told, not counted.
        QCOMPARE(r.doubles, 1);
        QVERIFY2(r.errorLines.value(0).contains(QStringLiteral("2023년1월분 이중 입금: 이미 입금된 달의 금액 10,000원")),
                 qPrintable(r.errorLines.join(QLatin1Char('\n'))));
    }

    void aMonthChangedBetweenTheImportsReadAndItsMarkIsNamed_data()
    {
        QTest::addColumn<QString>("other");   // what the other copy's write does, landing right after the first mark
        QTest::addColumn<QString>("month3");  // month index 3 afterwards
        QTest::addColumn<QString>("month2");
        QTest::addColumn<bool>("named");
        QTest::newRow("ticked") << QStringLiteral("update [금액] set 납입여부 = 1, 납입날짜 = '2023-04-30' where 월 = 3")
                                << QStringLiteral("1 10000 2023-04-30") << QStringLiteral("1 10000 2023-05-12") << true;
        QTest::newRow("amount changed") << QStringLiteral("update [금액] set 금액 = 12000 where 월 = 3")
                                        << QStringLiteral("0 12000 ") << QStringLiteral("1 10000 2023-05-12") << true;
        QTest::newRow("nothing") << QStringLiteral("select 1") << QStringLiteral("1 10000 2023-05-12")
                                 << QStringLiteral("1 10000 2023-05-12") << false;
    }
    void aMonthChangedBetweenTheImportsReadAndItsMarkIsNamed()
    {
        QFETCH(QString, other);
        QFETCH(QString, month3);
        QFETCH(QString, month2);
        QFETCH(bool, named);
        TempProgram p;
        auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount, {{1, QStringLiteral("23"), QStringLiteral("갑")}});
        // The other copy's write lands between the arrears walk's read of the unpaid months (4, 3, 2 ... newest
        // first) and its mark of month 3: a trigger makes it at the walk's mark of month 4.
        a->execute(QStringLiteral("create trigger other_copy after update of 납입여부 on [금액] when new.월 = 4 "
                                  "and old.납입여부 = 0 begin %1; end")
                       .arg(other));
        const GiroReceiptRead read = readGiroReceipts(
            QStringLiteral("GR15test"),
            fixedFile(header(kAccount), {{QStringLiteral("23"), QStringLiteral("202306"), 40000}}));
        QVERIFY(read.ok);
        const ReceiptImport r = importGiroReceipts(read.file, p.home() + QStringLiteral("데이타/"), a.get(), true);
        QCOMPARE(r.total, 1);
        QCOMPARE(month(*a, 1, 2023, 5), QStringLiteral("1 10000 2023-05-12"));
        QCOMPARE(month(*a, 1, 2023, 4), QStringLiteral("1 10000 2023-05-12"));
        QCOMPARE(month(*a, 1, 2023, 3), month3);
        QCOMPARE(month(*a, 1, 2023, 2), month2);
        const QString line = r.resultLines.value(0);
        QCOMPARE(line.contains(QStringLiteral("(다른 곳에서 바뀌어 입금 처리하지 않은 달: 2023년 4월)")), named);
    }
};

QTEST_GUILESS_MAIN(TestDuesTwoCopies)
#include "tst_dues_two_copies.moc"
