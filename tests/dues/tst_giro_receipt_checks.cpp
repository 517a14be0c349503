// Receipt files checked before anything posts, in both layouts: a whole file posts every payment (also with line
// breaks or an EOF byte after the trailer, a blank between records); a record whose amount, member code, billed
// year or month or payment date cannot be one posts nothing and is named with its number; a fixed-layout file that
// gained or lost a byte (the message says which), a line that is not a whole record (a line broken in two, a lost
// character, trailing blanks cut), anything after the trailer, a file cut in the middle, and a file cut at a record
// boundary (its last record a payment of a member) are refused whole with nothing posted and no result file.
#include "dues/giro_receipt_import.h"
#include "receipt_fixture.h"
#include "receipt_member_fixture.h"

#include <QtTest>

using namespace dues;
using namespace receiptfixture;

namespace {

const QString kAccount = QStringLiteral("1234567");

// Member 12's March and June, member 123's May; each paid on its own day, so a row shows which record marked it.
QList<QByteArray> wholeFile()
{
    return records(header(kAccount, QStringLiteral("20230515")),
                   {{QStringLiteral("12"), QStringLiteral("202303"), 10000, QStringLiteral("20230511")},
                    {QStringLiteral("123"), QStringLiteral("202305"), 10000, QStringLiteral("20230512")},
                    {QStringLiteral("12"), QStringLiteral("202306"), 10000, QStringLiteral("20230513")}});
}

// The whole file with its second payment (record 2) replaced.
QList<QByteArray> secondIs(const QByteArray &record)
{
    QList<QByteArray> r = wholeFile();
    r[2] = record;
    return r;
}

// Record 2 with bytes put at a 1-based column.
QByteArray secondWith(int column, const QByteArray &text)
{
    QByteArray r = wholeFile()[2];
    return r.replace(column - 1, text.size(), text);
}

QList<QByteArray> blanksCut(QList<QByteArray> records)
{
    for (QByteArray &r : records)
        while (r.endsWith(' '))
            r.chop(1);
    return records;
}

// Every row of 금액 marked paid, as "member:year-month index:date".
QStringList paidRows(db::Database &d)
{
    QStringList out;
    const db::Recordset rs = d.query(
        QStringLiteral("select 회원번호, 년도, 월, 납입날짜 from [금액] where 납입여부 <> 0 order by 회원번호, 년도, 월"));
    for (const QVariantList &r : rs.rows())
        out << QStringLiteral("%1:%2-%3:%4").arg(r[0].toLongLong()).arg(r[1].toInt()).arg(r[2].toInt()).arg(r[3].toString());
    return out;
}

// The error section of a result text: after the member file's total, its empty line and the section's own one.
QStringList errorSection(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype total = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("Member.mdb  총 : ")))
            total = i;
    if (total < 0)
        return {QStringLiteral("<no total line>")};
    return lines.mid(total + 3, lines.size() - total - 4);
}

} // namespace

class TestGiroReceiptChecks : public QObject {
    Q_OBJECT
private slots:
    void receiptFiles_data();
    void receiptFiles();
};

void TestGiroReceiptChecks::receiptFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");      // a part of the refusal message; empty when the file is taken
    QTest::addColumn<QStringList>("paid");     // 금액 rows paid afterwards
    QTest::addColumn<QStringList>("errors");   // the result's error section

    const QStringList all{QStringLiteral("12:2023-2:2023-05-11"), QStringLiteral("12:2023-5:2023-05-13"),
                          QStringLiteral("123:2023-4:2023-05-12")};
    const QStringList butSecond{QStringLiteral("12:2023-2:2023-05-11"), QStringLiteral("12:2023-5:2023-05-13")};
    const auto leftOut = [](const QString &why) {
        return QStringList{QStringLiteral("오류알림 ") + why + QStringLiteral("(입금처리 안 함)")};
    };

    QTest::newRow("valid, fixed") << fixedOf(wholeFile()) << QString() << all << QStringList();
    QTest::newRow("valid, fixed, blank between, CR LF and EOF after the trailer")
        << fixedOf(wholeFile(), ' ') + "\r\n\x1a" << QString() << all << QStringList();
    QTest::newRow("valid, lines, CR LF") << linesOf(wholeFile()) << QString() << all << QStringList();
    QTest::newRow("valid, lines, LF, EOF") << linesOf(wholeFile(), "\n") + "\x1a" << QString() << all << QStringList();
    // A cut blank cannot be told from a lost character: the file is refused, on purpose.
    QTest::newRow("lines, blanks cut") << linesOf(blanksCut(wholeFile()), "\n") + "\x1a"
                                       << QStringLiteral("1번째 줄의 길이가 25자로 120자가 아닙니다") << QStringList()
                                       << QStringList();
    QTest::newRow("valid, lines, CR, none after the trailer") << linesOf(wholeFile(), "\r").chopped(1) << QString()
                                                              << all << QStringList();

    const QByteArray noAmount = secondWith(75, "ABCDEFGHIJK");
    const QString noAmountWhy = QStringLiteral("123,2번째 자료의 금액(ABCDEFGHIJK)이 숫자가 아닙니다");
    QTest::newRow("unreadable amount, fixed") << fixedOf(secondIs(noAmount)) << QString() << butSecond
                                              << leftOut(noAmountWhy);
    QTest::newRow("unreadable amount, lines") << linesOf(secondIs(noAmount)) << QString() << butSecond
                                              << leftOut(noAmountWhy);

    // One byte gained in front of record 2: read as it stands it would pay member 12's March.
    const QByteArray stray = "0" + wholeFile()[2];
    QTest::newRow("stray byte, fixed") << fixedOf(secondIs(stray))
                                       << QStringLiteral("2번째 자료 또는 그 앞에서 1글자가 더해져") << QStringList()
                                       << QStringList();
    QTest::newRow("stray byte, lines") << linesOf(secondIs(stray))
                                       << QStringLiteral("3번째 줄의 길이가 121자로 120자가 아닙니다") << QStringList()
                                       << QStringList();
    const QByteArray lost = wholeFile()[2].mid(1);
    QTest::newRow("short record, fixed") << fixedOf(secondIs(lost))
                                         << QStringLiteral("2번째 자료 또는 그 앞에서 1글자가 빠져") << QStringList()
                                         << QStringList();
    QTest::newRow("short record, lines") << linesOf(secondIs(lost))
                                         << QStringLiteral("3번째 줄의 길이가 119자로 120자가 아닙니다") << QStringList()
                                         << QStringList();
    // A digit lost inside the amount: read with the blanks it would be 1,000 for 10,000.
    const QByteArray lostInAmount = QByteArray(wholeFile()[2]).remove(80, 1);
    QTest::newRow("a digit lost in the amount, lines") << linesOf(secondIs(lostInAmount))
                                                       << QStringLiteral("3번째 줄의 길이가 119자로") << QStringList()
                                                       << QStringList();
    QTest::newRow("a digit lost in the amount, fixed") << fixedOf(secondIs(lostInAmount))
                                                       << QStringLiteral("1글자가 빠져") << QStringList() << QStringList();
    QTest::newRow("two bytes gained in the amount, fixed")
        << fixedOf(secondIs(QByteArray(wholeFile()[2]).insert(80, "00"))) << QStringLiteral("2글자가 더해져")
        << QStringList() << QStringList();
    // A line break inside record 2: its first half would mark member 123's May with nothing paid.
    QList<QByteArray> broken = wholeFile();
    broken.insert(3, broken[2].mid(60));
    broken[2] = broken[2].left(60);
    QTest::newRow("a line break inside a record") << linesOf(broken) << QStringLiteral("3번째 줄의 길이가 60자로")
                                                  << QStringList() << QStringList();
    QTest::newRow("garbage after the trailer, lines") << linesOf(wholeFile()) + "GARBAGE\r\n"
                                                      << QStringLiteral("6번째 줄의 길이가 7자로") << QStringList()
                                                      << QStringList();
    QTest::newRow("garbage after the trailer, fixed") << fixedOf(wholeFile()) + "\nGARBAGE"
                                                      << QStringLiteral("8글자가 더해져") << QStringList()
                                                      << QStringList();
    // Cut at a record boundary: the last payment stands where the trailer should.
    const QList<QByteArray> noTrailer = wholeFile().mid(0, 4);
    const QString lastPays = QStringLiteral("GR15_0515.txt의 마지막 자료(3번째)가 끝 자료가 아니라 갑 010-1111-2222(고유번호 "
                                            "12, Member.mdb)의 2023년 6월분 10,000원 입금으로 읽힙니다");
    QTest::newRow("no trailer, fixed") << fixedOf(noTrailer) << lastPays << QStringList() << QStringList();
    QTest::newRow("no trailer, lines") << linesOf(noTrailer) << lastPays << QStringList() << QStringList();

    QTest::newRow("month 0, fixed") << fixedOf(secondIs(secondWith(66, "202300"))) << QString() << butSecond
                                    << leftOut(QStringLiteral("123,2번째 자료의 청구년월(202300)의 월이 1~12월이 아닙니다"));
    QTest::newRow("month 13, lines") << linesOf(secondIs(secondWith(66, "202313"))) << QString() << butSecond
                                     << leftOut(QStringLiteral("123,2번째 자료의 청구년월(202313)의 월이 1~12월이 아닙니다"));
    QTest::newRow("year 3202, fixed") << fixedOf(secondIs(secondWith(66, "320204"))) << QString() << butSecond
                                      << leftOut(QStringLiteral("123,2번째 자료의 청구년월(320204)의 년도가 올바르지 않습니다"));
    QTest::newRow("not a date, fixed") << fixedOf(secondIs(secondWith(11, "20230230"))) << QString() << butSecond
                                       << leftOut(QStringLiteral("123,2번째 자료의 입금일자(2023.02.30)가 날짜가 아닙니다"));
    QTest::newRow("not a date, lines") << linesOf(secondIs(secondWith(15, "1"))) << QString() << butSecond
                                       << leftOut(QStringLiteral("123,2번째 자료의 입금일자(2023.15.12)가 날짜가 아닙니다"));
    QTest::newRow("member code not digits, lines")
        << linesOf(secondIs(secondWith(53, "00000000001x3"))) << QString() << butSecond
        << leftOut(QStringLiteral("2번째 자료의 고유번호(00000000001x3)가 숫자가 아닙니다"));

    // Cut 60 bytes into record 2 (which begins at byte 242), and in a file of lines within record 2's blanks.
    QTest::newRow("cut in the middle, fixed") << fixedOf(wholeFile()).left(241 + 60)
                                              << QStringLiteral("2번째 자료의 60번째 글자에서") << QStringList()
                                              << QStringList();
    QTest::newRow("cut in the middle, lines") << linesOf(wholeFile()).left(2 * 122 + 100)
                                              << QStringLiteral("3번째 줄의 길이가 100자로") << QStringList()
                                              << QStringList();
}

void TestGiroReceiptChecks::receiptFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QStringList, paid);
    QFETCH(QStringList, errors);

    TempProgram p;
    // The arrears option on: a misread record then reaches a member's earlier months too.
    arrearsOn(p);
    auto d = memberFile(p, QStringLiteral("Member.mdb"), kAccount,
                        {{12, QStringLiteral("12"), QStringLiteral("갑")}, {123, QStringLiteral("123"), QStringLiteral("을")}});
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    p.state.gdbMember = d;
    const QString chosen = p.writeFile(QStringLiteral("받은 화일/GR15_0515.txt"), bytes);

    const ReceiptRun run = runGiroReceiptImport(p.state, chosen);

    QCOMPARE(paidRows(*d), paid);
    QCOMPARE(d->scalar(QStringLiteral("select count(*) from [금액] where 납입여부 = 0 and 납입날짜 <> ''")).toInt(), 0);
    const QStringList results = QDir(p.home() + QStringLiteral("받은 화일")).entryList({QStringLiteral("*입금결과파일.txt")});
    if (!refusal.isEmpty()) {
        QVERIFY(run.refused);
        QVERIFY2(run.message.startsWith(QStringLiteral("입금 화일이 온전하지 않아 아무것도 입금처리하지 않았습니다.")),
                 qPrintable(run.message));
        QVERIFY2(run.message.contains(refusal), qPrintable(run.message));
        QVERIFY(results.isEmpty());
        return;
    }
    QVERIFY2(!run.refused, qPrintable(run.message));
    QCOMPARE(run.message, QStringLiteral("%1건 입금체크 하였습니다(").arg(paid.size()) + chosen + QLatin1Char(')'));
    QCOMPARE(results, QStringList{QStringLiteral("2023.05.15입금결과파일.txt")});
    QVERIFY2(run.resultText.contains(QStringLiteral("Member.mdb  총 : %1").arg(paid.size())), qPrintable(run.resultText));
    QCOMPARE(errorSection(run.resultText), errors);
}

QTEST_GUILESS_MAIN(TestGiroReceiptChecks)
#include "tst_giro_receipt_checks.moc"
