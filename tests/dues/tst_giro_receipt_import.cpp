// The walk of a receipt file over the member files of the data folder: the files of the account (the open one
// and the others), the recycle bin left out, a file of another account or one that cannot be opened named beside its
// total, one transaction per file, codes matched and listed as whole numbers, a repeated import changing nothing,
// the arrears walk marking only whole months (the previous December too), no cash-book posting, and the result
// file beside the chosen file. A file another copy has open is imported, and that copy's save keeps the payment.
#include "dues/giro_receipt_file.h"
#include "dues/giro_receipt_import.h"
#include "print/giro_layout_schema.h"
#include "receipt_fixture.h"
#include "receipt_member_fixture.h"

#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"
#include "members/field_captions.h"
#include "roster/member_save.h"
#include "support/loaded_member.h"

#include <QtTest>

using namespace dues;
using namespace receiptfixture;

namespace {

const QString kAccount = QStringLiteral("1234567");

// The paid months of a member as "yyyy-m:date" texts, in order.
QStringList paid(db::Database &d, qint64 key)
{
    QStringList out;
    const db::Recordset rs = d.query(QStringLiteral("select 년도, 월, 납입날짜 from [금액] where 회원번호 = ? and 납입여부 <> 0 "
                                                    "order by 년도, 월"),
                                     {key});
    for (const QVariantList &r : rs.rows())
        out << QStringLiteral("%1-%2:%3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toString());
    return out;
}

QString dump(db::Database &d)
{
    QStringList out;
    const db::Recordset rs = d.query(QStringLiteral("select * from [금액] order by Serial_KA"));
    for (const QVariantList &r : rs.rows()) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << v.toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}

GiroReceiptFile receipts(const QList<Payment> &payments, const QString &account = kAccount)
{
    const GiroReceiptRead r = readGiroReceipts(QStringLiteral("GR15test"), fixedFile(header(account), payments));
    Q_ASSERT(r.ok);
    return r.file;
}

} // namespace

class TestGiroReceiptImport : public QObject {
    Q_OBJECT
private slots:
    void filesOfTheAccount();
    void codesAsWholeNumbers();
    void secondImportChangesNothing();
    void failingFileIsRolledBackAndNamed();
    void fileOpenElsewhereIsImported();
    void fileBusyPastTheWaitIsNamed();
    void arrearsOption();
    void arrearsWalk_data();
    void arrearsWalk();
    void resultBesideTheChosenFile();
    void shortPaymentIsListed_data();
    void shortPaymentIsListed();
    void doublePaymentsAreTold_data();
    void doublePaymentsAreTold();
};

void TestGiroReceiptImport::filesOfTheAccount()
{
    TempProgram p;
    const QString data = p.home() + QStringLiteral("데이타/");
    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount, {{1, QStringLiteral("23"), QStringLiteral("갑")}});
    auto b = memberFile(p, QStringLiteral("B.mdb"), kAccount, {{5, QStringLiteral("77"), QStringLiteral("을")}});
    auto c = memberFile(p, QStringLiteral("C.mdb"), QStringLiteral("7654321"),
                        {{9, QStringLiteral("77"), QStringLiteral("병")}});
    auto none = memberFile(p, QStringLiteral("D.mdb"), QString(), {{11, QStringLiteral("23"), QStringLiteral("정")}});
    auto bin = memberFile(p, QStringLiteral("휴지통.mdb"), kAccount, {{3, QStringLiteral("23"), QStringLiteral("무")}});
    b.reset();   // closed: reached on a connection of its own
    c.reset();

    const ReceiptImport r = importGiroReceipts(receipts({{QStringLiteral("23"), QStringLiteral("202305"), 10000},
                                                         {QStringLiteral("77"), QStringLiteral("202306"), 10000}}),
                                               data, a.get(), false);
    QCOMPARE(r.total, 2);
    QVERIFY(r.anyMatched);
    QVERIFY(r.failures.isEmpty());
    QCOMPARE(r.resultLines,
             QStringList({QStringLiteral("갑 010-1111-2222 A.mdb  23  202305"), QStringLiteral("A.mdb  총 : 1"), QString(),
                          QStringLiteral("을 010-1111-2222 B.mdb  77  202306"), QStringLiteral("B.mdb  총 : 1"), QString(),
                          QStringLiteral("C.mdb  총 : 0"), QString(), QStringLiteral("D.mdb  총 : 0"), QString()}));
    QVERIFY(r.errorLines.isEmpty());

    // Paid dates in the one stored form; no cash-book posting for a giro payment.
    QCOMPARE(paid(*a, 1), QStringList{QStringLiteral("2023-4:2023-05-12")});
    QCOMPARE(a->scalar(QStringLiteral("select count(*) from Money")).toInt(), 0);
    b = db::Database::open(data + QStringLiteral("B.mdb"));
    c = db::Database::open(data + QStringLiteral("C.mdb"));
    QCOMPARE(paid(*b, 5), QStringList{QStringLiteral("2023-5:2023-05-12")});
    QCOMPARE(b->scalar(QStringLiteral("select count(*) from Money")).toInt(), 0);
    QVERIFY(paid(*c, 9).isEmpty());
    QVERIFY(paid(*none, 11).isEmpty());
    QVERIFY(paid(*bin, 3).isEmpty());
}

void TestGiroReceiptImport::codesAsWholeNumbers()
{
    TempProgram p;
    const QString data = p.home() + QStringLiteral("데이타/");
    // The second member with 23 is not the first; a member without a code is not the code 0.
    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount,
                        {{1, QString(), QStringLiteral("무번호")}, {2, QStringLiteral("0023"), QStringLiteral("갑")},
                         {3, QStringLiteral("23"), QStringLiteral("둘째")}});
    const ReceiptImport r = importGiroReceipts(receipts({{QStringLiteral("23"), QStringLiteral("202301"), 10000},
                                                         {QStringLiteral("123"), QStringLiteral("202301"), 10000},
                                                         {QStringLiteral("0"), QStringLiteral("202301"), 10000},
                                                         {QStringLiteral("123"), QStringLiteral("202302"), 10000},
                                                         {QStringLiteral("23"), QStringLiteral("202401"), 10000},
                                                         {QStringLiteral("23"), QStringLiteral("202401"), 10000}}),
                                               data, a.get(), false);
    QCOMPARE(r.total, 1);
    QCOMPARE(paid(*a, 2), QStringList{QStringLiteral("2023-0:2023-05-12")});
    QVERIFY(paid(*a, 1).isEmpty());
    QVERIFY(paid(*a, 3).isEmpty());
    // A month without a row is named once with the member; finding 23 leaves 123 in the list, once however often
    // it came.
    QCOMPARE(r.errorLines, QStringList({QStringLiteral("오류알림 갑 010-1111-2222 23,2024년1월분(해당월분코드없음)"),
                                        QStringLiteral("오류알림 123 0 ,(해당코드없음)")}));
}

void TestGiroReceiptImport::secondImportChangesNothing()
{
    TempProgram p;
    arrearsOn(p);
    const QString data = p.home() + QStringLiteral("데이타/");
    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount, {{1, QStringLiteral("23"), QStringLiteral("갑")}});
    // Three months' amounts for May: May, April and March once; nothing more the second time.
    const GiroReceiptFile file = receipts({{QStringLiteral("23"), QStringLiteral("202305"), 30000}});
    const ReceiptImport first = importGiroReceipts(file, data, a.get(), true);
    QCOMPARE(first.total, 1);
    QCOMPARE(paid(*a, 1), QStringList({QStringLiteral("2023-2:2023-05-12"), QStringLiteral("2023-3:2023-05-12"),
                                       QStringLiteral("2023-4:2023-05-12")}));
    const QString before = dump(*a);
    const ReceiptImport second = importGiroReceipts(file, data, a.get(), true);
    QCOMPARE(second.total, 0);
    QCOMPARE(second.doubles, 1);
    QCOMPARE(dump(*a), before);
    QCOMPARE(second.resultLines.first(), QStringLiteral("A.mdb  총 : 0"));
    QCOMPARE(second.errorLines,
             QStringList{QStringLiteral("오류알림 갑 010-1111-2222 23,2023년5월분 이중 입금: 이미 입금된 달의 금액 10,000원, "
                                        "이번 입금액(1번째 자료) 30,000원(입금처리 안 함)")});
}

void TestGiroReceiptImport::failingFileIsRolledBackAndNamed()
{
    TempProgram p;
    const QString data = p.home() + QStringLiteral("데이타/");
    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount,
                        {{1, QStringLiteral("23"), QStringLiteral("갑")}, {2, QStringLiteral("45"), QStringLiteral("을")}});
    // The second member's row refuses the write: the first member's mark must not stay alone.
    a->execute(QStringLiteral("create trigger refuse before update on [금액] when old.회원번호 = 2 "
                              "begin select raise(abort, 'refused'); end"));
    p.writeFile(QStringLiteral("데이타/B.mdb"), QByteArray("not a database"));
    const ReceiptImport r = importGiroReceipts(receipts({{QStringLiteral("23"), QStringLiteral("202301"), 10000},
                                                         {QStringLiteral("45"), QStringLiteral("202301"), 10000}}),
                                               data, a.get(), false);
    QCOMPARE(r.total, 0);
    QVERIFY(paid(*a, 1).isEmpty());
    QCOMPARE(r.failures.size(), 2);
    QVERIFY(r.failures[0].startsWith(QStringLiteral("A.mdb: ")));
    QVERIFY(r.failures[1].startsWith(QStringLiteral("B.mdb: ")));
    QVERIFY(r.resultLines[0].startsWith(QStringLiteral("A.mdb  총 : 0  (실패: ")));
    QVERIFY(r.resultLines[2].startsWith(QStringLiteral("B.mdb  총 : 0  (실패: ")));
}

// Another copy of the program (another PC: its line in the lock file, and a connection of its own) has B.mdb open
// and shows 을: the payment is imported into it, and that copy's later save of 을 from its screen, which still
// shows January unpaid, keeps January paid as the import wrote it.
void TestGiroReceiptImport::fileOpenElsewhereIsImported()
{
    TempProgram p;
    const QString data = p.home() + QStringLiteral("데이타/");
    auto other = memberFile(p, QStringLiteral("B.mdb"), kAccount, {{5, QStringLiteral("77"), QStringLiteral("을")}});
    QFile lock(data + QStringLiteral("B.ldb"));
    QVERIFY(lock.open(QIODevice::Append));
    lock.write("999999 some-other-host\r\n");
    lock.close();
    QVERIFY(db::inUseElsewhere(data + QStringLiteral("B.mdb")));
    roster::LoadedMember shown = fixture::loadedMember(*other, 5, 2023);
    QVERIFY(!shown.months[0].paid);

    const ReceiptImport r =
        importGiroReceipts(receipts({{QStringLiteral("77"), QStringLiteral("202301"), 10000}}), data, nullptr, false);
    QCOMPARE(r.total, 1);
    QVERIFY(r.failures.isEmpty());
    QCOMPARE(r.resultLines.value(1), QStringLiteral("B.mdb  총 : 1"));
    QCOMPARE(paid(*other, 5), QStringList{QStringLiteral("2023-0:2023-05-12")});
    const QString imported = dump(*other);

    roster::SaveRequest save;
    save.editKey = 5;
    save.workYear = 2023;
    save.form = shown.form;
    save.form.txtData[14] = QStringLiteral("010-9999-0000");
    save.loaded = shown;
    save.captions = members::defaultCaptions();
    const roster::SaveOutcome saved = roster::saveMember(p.state, *other, save);
    QVERIFY2(saved.saved(), qPrintable(saved.messages.join(QLatin1Char(' '))));
    QCOMPARE(other->scalar(QStringLiteral("select 전화5 from [회원명부] where codeman = 5")).toString(),
             QStringLiteral("010-9999-0000"));
    QCOMPARE(dump(*other), imported);   // every month as the import left it
    QCOMPARE(other->scalar(QStringLiteral("select count(*) from Money")).toInt(), 0);
}

// A file another connection keeps busy with a write past the database's wait is not imported: it is named with the
// database's reason beside its total, and nothing of it is written.
void TestGiroReceiptImport::fileBusyPastTheWaitIsNamed()
{
    TempProgram p;
    const QString data = p.home() + QStringLiteral("데이타/");
    auto other = memberFile(p, QStringLiteral("B.mdb"), kAccount, {{5, QStringLiteral("77"), QStringLiteral("을")}});
    const QString before = dump(*other);
    other->execute(QStringLiteral("begin immediate"));
    const ReceiptImport r =
        importGiroReceipts(receipts({{QStringLiteral("77"), QStringLiteral("202301"), 10000}}), data, nullptr, false);
    other->execute(QStringLiteral("rollback"));
    QCOMPARE(r.total, 0);
    QCOMPARE(r.failures.size(), 1);
    QCOMPARE(r.failures[0], QStringLiteral("B.mdb: ") + db::kBusyMessage);
    QCOMPARE(r.resultLines.value(0), QStringLiteral("B.mdb  총 : 0  (실패: ") + db::kBusyMessage + QLatin1Char(')'));
    QVERIFY(paid(*other, 5).isEmpty());
    QCOMPARE(dump(*other), before);
}

void TestGiroReceiptImport::arrearsOption()
{
    TempProgram p;
    QVERIFY(!arrearsIncluded(p.home()));   // no layout file
    print::ensureGiroLayoutFile(p.home());
    QVERIFY(!arrearsIncluded(p.home()));   // no such row
    arrearsOn(p);
    QVERIFY(arrearsIncluded(p.home()));
    p.writeFile(QStringLiteral("지로/ravo.mdb"), QByteArray("damaged"));
    QVERIFY(!arrearsIncluded(p.home()));
}

void TestGiroReceiptImport::arrearsWalk_data()
{
    QTest::addColumn<QString>("billed");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("arrears");
    QTest::addColumn<QList<int>>("unpaid2024");   // months of 2024 with an unpaid row (2023 all twelve)
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("note");            // what the payment's line or error line ends with

    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("three months for May") << "202405" << qint64(30000) << true << all
                                          << QStringList{"2024-2", "2024-3", "2024-4"}
                                          << "  미수입금: 2024년 4월, 2024년 3월";
    QTest::newRow("option off") << "202405" << qint64(30000) << false << all << QStringList{"2024-4"} << "202405";
    // What is left does not cover a whole month: that month stays unpaid and the rest is named.
    QTest::newRow("part of a month") << "202405" << qint64(15000) << true << all << QStringList{"2024-4"}
                                     << "  남은 금액: 5,000원";
    QTest::newRow("one and a half") << "202405" << qint64(25000) << true << all << QStringList{"2024-3", "2024-4"}
                                    << "  미수입금: 2024년 4월  남은 금액: 5,000원";
    // January without a row: the walk reaches December of the year before.
    QTest::newRow("previous December") << "202401" << qint64(10000) << true << QList<int>{5, 6} << QStringList{"2023-11"}
                                       << "월분(해당월분코드없음)  미수입금: 2023년 12월";
    QTest::newRow("over the year's end") << "202402" << qint64(30000) << true << QList<int>{1}
                                         << QStringList{"2023-10", "2023-11", "2024-1"}
                                         << "  미수입금: 2023년 12월, 2023년 11월";
    QTest::newRow("no row, option off") << "202401" << qint64(10000) << false << QList<int>{5} << QStringList{}
                                        << "월분(해당월분코드없음)";
}

void TestGiroReceiptImport::arrearsWalk()
{
    QFETCH(QString, billed);
    QFETCH(qint64, amount);
    QFETCH(bool, arrears);
    QFETCH(QList<int>, unpaid2024);
    QFETCH(QStringList, marked);
    QFETCH(QString, note);

    TempProgram p;
    const QString data = p.home() + QStringLiteral("데이타/");
    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount, {{1, QStringLiteral("23"), QStringLiteral("갑")}});
    for (const int m : unpaid2024)
        a->insert(QStringLiteral("금액"), {{QStringLiteral("회원번호"), 1}, {QStringLiteral("년도"), 2024},
                                          {QStringLiteral("월"), m}, {QStringLiteral("납입여부"), 0},
                                          {QStringLiteral("금액"), 10000}});
    // 2023's months before November are paid, so the walk has only its last two to reach.
    a->execute(QStringLiteral("update [금액] set 납입여부 = 1, 납입날짜 = '2023-01-31' where 년도 = 2023 and 월 < 10"));
    const ReceiptImport r =
        importGiroReceipts(receipts({{QStringLiteral("23"), billed, amount, QStringLiteral("20240520")}}), data,
                           a.get(), arrears);

    QStringList got;
    const db::Recordset rs =
        a->query(QStringLiteral("select 년도, 월 from [금액] where 납입날짜 = '2024-05-20' order by 년도, 월"));
    for (const QVariantList &row : rs.rows())
        got << QStringLiteral("%1-%2").arg(row[0].toInt()).arg(row[1].toInt());
    QCOMPARE(got, marked);
    const QString line = unpaid2024.contains(billed.right(2).toInt() - 1) ? r.resultLines.first() : r.errorLines.first();
    QVERIFY2(line.endsWith(note), qPrintable(line));
    QCOMPARE(r.total, unpaid2024.contains(billed.right(2).toInt() - 1) ? 1 : 0);
}

void TestGiroReceiptImport::resultBesideTheChosenFile()
{
    TempProgram p;
    qputenv("HOME", p.config().toLocal8Bit());
    // Before any run the dialog starts in the home folder.
    QCOMPARE(QDir(receiptStartFolder(p.home())).canonicalPath(), QDir(p.config()).canonicalPath());

    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount, {{1, QStringLiteral("23"), QStringLiteral("갑")}});
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    p.state.gdbMember = a;
    const QString chosen = p.writeFile(QStringLiteral("받은 화일/GR15_0512.txt"),
                                       fixedFile(header(kAccount, QStringLiteral("20230512")),
                                                 {{QStringLiteral("23"), QStringLiteral("202305"), 10000},
                                                  {QStringLiteral("23"), QStringLiteral("202313"), 10000},
                                                  {QStringLiteral("99"), QStringLiteral("202305"), 10000}}));
    const ReceiptRun run = runGiroReceiptImport(p.state, chosen);
    QVERIFY(!run.refused);
    QCOMPARE(run.message, QStringLiteral("1건 입금체크 하였습니다(") + chosen + QLatin1Char(')'));
    QCOMPARE(run.resultPath, p.home() + QStringLiteral("받은 화일/2023.05.12입금결과파일.txt"));
    QVERIFY(run.writeFailure.isEmpty());
    QCOMPARE(p.state.gsFilePath, chosen);
    const QStringList expected{QStringLiteral("갑 010-1111-2222 A.mdb  23  202305"), QStringLiteral("A.mdb  총 : 1"),
                               QString(), QString(),
                               QStringLiteral("오류알림 23,2번째 자료의 청구년월(202313)의 월이 1~12월이 아닙니다(입금처리 안 함)"),
                               QStringLiteral("오류알림 99 ,(해당코드없음)"), QString()};
    QCOMPARE(run.resultText, expected.join(QLatin1Char('\n')));
    QCOMPARE(p.readFile(QStringLiteral("받은 화일/2023.05.12입금결과파일.txt")),
             codec::toAnsi(expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QVERIFY(!QFile::exists(p.home() + QStringLiteral("2023.05.12입금결과파일.txt")));
    // The next dialog starts in the chosen file's folder.
    QCOMPARE(receiptStartFolder(p.home()), p.home() + QStringLiteral("받은 화일/"));

    // A file of another name is refused before anything is read or written.
    const QString other = p.writeFile(QStringLiteral("받은 화일/AB15.txt"), p.readFile(QStringLiteral("받은 화일/GR15_0512.txt")));
    const ReceiptRun refused = runGiroReceiptImport(p.state, other);
    QVERIFY(refused.refused);
    QCOMPARE(refused.message, QStringLiteral("입금데이타가 아닙니다."));
}

void TestGiroReceiptImport::shortPaymentIsListed_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("arrears");
    QTest::addColumn<QStringList>("errors");
    const QString shortLine = QStringLiteral("오류알림 갑 010-1111-2222 23,2023년5월분 입금액 %1원이 청구액 15,000원보다 적습니다");
    QTest::newRow("100 won") << qint64(100) << false << QStringList{shortLine.arg(QStringLiteral("100"))};
    QTest::newRow("one won short, arrears on") << qint64(14999) << true
                                               << QStringList{shortLine.arg(QStringLiteral("14,999"))};
    QTest::newRow("nothing paid") << qint64(0) << false << QStringList{shortLine.arg(QStringLiteral("0"))};
    QTest::newRow("the whole month") << qint64(15000) << true << QStringList();
    QTest::newRow("more than the month") << qint64(20000) << false << QStringList();
}

void TestGiroReceiptImport::shortPaymentIsListed()
{
    QFETCH(qint64, amount);
    QFETCH(bool, arrears);
    QFETCH(QStringList, errors);
    TempProgram p;
    const QString data = p.home() + QStringLiteral("데이타/");
    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount, {{1, QStringLiteral("23"), QStringLiteral("갑")}});
    a->execute(QStringLiteral("update [금액] set 금액 = 15000 where 월 = 4"));
    const ReceiptImport r =
        importGiroReceipts(receipts({{QStringLiteral("23"), QStringLiteral("202305"), amount}}), data, a.get(), arrears);
    // The month is marked as the bank reported it, counted, and a short payment is named with both amounts.
    QCOMPARE(paid(*a, 1), QStringList{QStringLiteral("2023-4:2023-05-12")});
    QCOMPARE(r.total, 1);
    QCOMPARE(r.resultLines.first(), QStringLiteral("갑 010-1111-2222 A.mdb  23  202305"));
    QCOMPARE(r.errorLines, errors);
}

void TestGiroReceiptImport::doublePaymentsAreTold_data()
{
    QTest::addColumn<QList<Payment>>("payments");
    QTest::addColumn<bool>("aprilPaid");   // April paid before the import (10,000 won, 2023.04.30)
    QTest::addColumn<QStringList>("paidAfter");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("errors");
    const QString may = QStringLiteral("오류알림 갑 010-1111-2222 23,2023년5월분 이중 입금: ");
    const QString april = QStringLiteral("오류알림 갑 010-1111-2222 23,2023년4월분 이중 입금: ");
    const Payment may10{QStringLiteral("23"), QStringLiteral("202305"), 10000};
    const Payment may20{QStringLiteral("23"), QStringLiteral("202305"), 20000, QStringLiteral("20230520")};
    const Payment april15{QStringLiteral("23"), QStringLiteral("202304"), 15000};

    // The second record's 20,000 would otherwise pay March and February.
    QTest::newRow("two records for one month")
        << QList<Payment>{may10, may20} << false << QStringList{QStringLiteral("2023-4:2023-05-12")} << 1
        << QStringList{may + QStringLiteral("1번째 자료 입금액 10,000원, 이번 입금액(2번째 자료) 20,000원(입금처리 안 함)")};
    QTest::newRow("a month already paid")
        << QList<Payment>{april15} << true << QStringList{QStringLiteral("2023-3:2023.04.30")} << 0
        << QStringList{april + QStringLiteral("이미 입금된 달의 금액 10,000원, 이번 입금액(1번째 자료) 15,000원(입금처리 안 함)")};
    QTest::newRow("one paid month and one double in a file")
        << QList<Payment>{april15, may10, may20} << true
        << QStringList{QStringLiteral("2023-3:2023.04.30"), QStringLiteral("2023-4:2023-05-12")} << 1
        << QStringList{april + QStringLiteral("이미 입금된 달의 금액 10,000원, 이번 입금액(1번째 자료) 15,000원(입금처리 안 함)"),
                       may + QStringLiteral("2번째 자료 입금액 10,000원, 이번 입금액(3번째 자료) 20,000원(입금처리 안 함)")};
}

void TestGiroReceiptImport::doublePaymentsAreTold()
{
    QFETCH(QList<Payment>, payments);
    QFETCH(bool, aprilPaid);
    QFETCH(QStringList, paidAfter);
    QFETCH(int, total);
    QFETCH(QStringList, errors);
    TempProgram p;
    arrearsOn(p);   // a double's amount must not reach the earlier months either
    auto a = memberFile(p, QStringLiteral("A.mdb"), kAccount, {{1, QStringLiteral("23"), QStringLiteral("갑")}});
    if (aprilPaid)
        a->execute(QStringLiteral("update [금액] set 납입여부 = 1, 납입날짜 = '2023.04.30' where 월 = 3"));
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    p.state.gdbMember = a;
    const QString chosen = p.writeFile(QStringLiteral("받은 화일/GR15_0520.txt"), fixedFile(header(kAccount), payments));

    const ReceiptRun run = runGiroReceiptImport(p.state, chosen);

    QVERIFY2(!run.refused, qPrintable(run.message));
    QCOMPARE(paid(*a, 1), paidAfter);
    const int doubles = int(errors.size());
    QCOMPARE(run.message, QStringLiteral("%1건 입금체크 하였습니다(").arg(total) + chosen
                              + QStringLiteral(")\n이중 입금 %1건은 확인이 필요합니다.").arg(doubles));
    const QStringList lines = run.resultText.split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("A.mdb  총 : %1").arg(total)), qPrintable(run.resultText));
    const qsizetype errorsFrom = lines.indexOf(QStringLiteral("A.mdb  총 : %1").arg(total)) + 3;
    QCOMPARE(lines.mid(errorsFrom, errors.size()), errors);
    QCOMPARE(lines.mid(errorsFrom + errors.size()), QStringList{QString()});
}

QTEST_GUILESS_MAIN(TestGiroReceiptImport)
#include "tst_giro_receipt_import.moc"
