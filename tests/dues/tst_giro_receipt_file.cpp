// The receipt file reader: byte positions of the fixed layout (record 1 right after the header, later records
// 121 bytes apart, the trailer never a payment), fields decoded after cutting, a file in lines, amounts in whole
// won, unreadable billed months named, and what is not a receipt file refused.
#include "dues/giro_receipt_file.h"
#include "receipt_fixture.h"

#include <QtTest>

using namespace dues;
using namespace receiptfixture;

// Feeds byte strings built by the receipt fixtures straight to readGiroReceipts and looks at the
// result it returns, with no database or disk file involved. Qt Test runs each private slot as a
// test of its own and calls a slot once per row of the _data slot that bears its name. The tests
// go from files that are taken, through names and sizes that are turned away, to single records
// left out and whole files refused. The last one covers a file whose shape is right but whose
// final record reads as a payment. Nothing is shared between the slots, so they hold in whatever
// order they run.
class TestGiroReceiptFile : public QObject {
    Q_OBJECT
private slots:
    void headerAndTrailerOnly();
    void everyPaymentBeforeTheTrailer();
    void hangulMovesNoPosition();
    void fileInLines_data();
    void fileInLines();
    void refused_data();
    void refused();
    void unreadableMonthsAreNamed();
    void brokenShapeRefused_data();
    void brokenShapeRefused();
    void lastRecordReadAsAPayment();
};

// The smallest file that is taken: two records of 120 bytes with no byte between them. It has no
// payments, yet that is neither a refusal nor an error.
void TestGiroReceiptFile::headerAndTrailerOnly()
{
    const QByteArray bytes = fixedFile(header(QStringLiteral("1234567"), QStringLiteral("20230512")), {});
    QCOMPARE(bytes.size(), 240);
    const GiroReceiptRead r = readGiroReceipts(QStringLiteral("GR15_0512.txt"), bytes);
    QVERIFY(r.ok);
    QCOMPARE(r.file.account, QStringLiteral("1234567"));
    QCOMPARE(r.file.fileDate, QStringLiteral("2023.05.12"));
    QVERIFY(r.file.payments.isEmpty());
    QVERIFY(r.file.errors.isEmpty());
}

// Enough records that a wrong distance between them would build up and show in the last one, whose
// fields are checked as closely as the first one's.
void TestGiroReceiptFile::everyPaymentBeforeTheTrailer()
{
    QList<Payment> payments;
    for (int i = 1; i <= 150; ++i)
        payments << Payment{QString::number(i), QStringLiteral("2023%1").arg((i - 1) % 12 + 1, 2, 10, QLatin1Char('0')),
                            // past a 32-bit float's exact range for the last one
                            i == 150 ? 16777217 : 1000 * i};
    // Each payment adds its own 120 bytes and one separating byte, while header and record 1
    // touch. For 150 payments that makes 240 + 18150 = 18390 bytes.
    const QByteArray bytes = fixedFile(header(QStringLiteral("1234567")), payments);
    QCOMPARE(bytes.size(), 240 + 150 * 121);
    const GiroReceiptRead r = readGiroReceipts(QStringLiteral("gr15a"), bytes);
    QVERIFY(r.ok);
    QCOMPARE(r.file.payments.size(), 150);
    const GiroPayment &first = r.file.payments.first();
    QCOMPARE(first.record, 1);
    QCOMPARE(first.code, QStringLiteral("1"));
    QCOMPARE(first.codeValue, 1.0);
    QCOMPARE(first.year, 2023);
    // The month is an index from 0, so January is 0, while billed keeps the six characters as they
    // stand in the file.
    QCOMPARE(first.month, 0);
    QCOMPARE(first.billed, QStringLiteral("202301"));
    QCOMPARE(first.amount, qint64(1000));
    QCOMPARE(first.payDate, QStringLiteral("2023.05.12"));
    const GiroPayment &last = r.file.payments.last();
    QCOMPARE(last.record, 150);
    QCOMPARE(last.code, QStringLiteral("150"));
    QCOMPARE(last.month, 5);   // (150 - 1) % 12 + 1 = 6
    // 16777217 is 2^24 + 1; kept in a 32-bit float it would come back as 16777216.
    QCOMPARE(last.amount, qint64(16777217));
    // Reading one record too many would bring in the trailer, recognised here by a member code of
    // thirteen nines.
    for (const GiroPayment &p : r.file.payments)
        QVERIFY2(p.code != QStringLiteral("9999999999999"), "the trailer was read as a payment");
}

void TestGiroReceiptFile::hangulMovesNoPosition()
{
    // Hangul in the header and in a record: read as characters, each syllable would pull every later field of the
    // file one place forward.
    const Payment p{QStringLiteral("23"), QStringLiteral("202305"), 25000, QStringLiteral("20240102"),
                    QStringLiteral("홍길동 회비")};
    // 똠 is not among the 2350 syllables of KS X 1001, so this record also covers a syllable found
    // only in the larger CP949 set.
    const Payment q{QStringLiteral("123"), QStringLiteral("202306"), 30000, QStringLiteral("20240102"),
                    QStringLiteral("똠방각하")};
    const QByteArray bytes =
        fixedFile(header(QStringLiteral("7654321"), QStringLiteral("20240101"), QStringLiteral("서울총동문회 회비")),
                  {p, q});
    // Counted in characters, the eight syllables in the header and the five in the first record
    // would put the start of the second record 13 places off, so its code, month and amount below
    // would all come out wrong.
    const GiroReceiptRead r = readGiroReceipts(QStringLiteral("GR15x"), bytes);
    QVERIFY(r.ok);
    QCOMPARE(r.file.account, QStringLiteral("7654321"));
    QCOMPARE(r.file.fileDate, QStringLiteral("2024.01.01"));
    QCOMPARE(r.file.payments.size(), 2);
    QCOMPARE(r.file.payments[0].code, QStringLiteral("23"));
    QCOMPARE(r.file.payments[0].amount, qint64(25000));
    QCOMPARE(r.file.payments[1].code, QStringLiteral("123"));
    QCOMPARE(r.file.payments[1].billed, QStringLiteral("202306"));
    QCOMPARE(r.file.payments[1].amount, qint64(30000));
}

// The three line ends are each taken. The trimmed row uses CR LF because the cutting in the test
// splits at LF and has to keep the CR.
void TestGiroReceiptFile::fileInLines_data()
{
    QTest::addColumn<QByteArray>("eol");
    QTest::addColumn<bool>("trimmed");   // each line without its trailing blanks: refused
    QTest::newRow("CR LF") << QByteArray("\r\n") << false;
    QTest::newRow("LF") << QByteArray("\n") << false;
    QTest::newRow("CR") << QByteArray("\r") << false;
    QTest::newRow("CR LF, blanks cut") << QByteArray("\r\n") << true;
}

void TestGiroReceiptFile::fileInLines()
{
    QFETCH(QByteArray, eol);
    QFETCH(bool, trimmed);
    QByteArray bytes = lineFile(header(QStringLiteral("1234567"), QStringLiteral("20230601"), QStringLiteral("동문회")),
                                      {{QStringLiteral("23"), QStringLiteral("202305"), 10000},
                                       {QStringLiteral("45"), QStringLiteral("202306"), 20000},
                                       {QStringLiteral("67"), QStringLiteral("202307"), 30000}},
                                      eol);
    if (trimmed) {
        QList<QByteArray> lines = bytes.split('\n');
        // trimmed() takes the CR away along with the blanks, so it is put back where the line had
        // one. Otherwise the row would change the line ends as well as the lengths.
        for (QByteArray &l : lines)
            l = l.trimmed() + (l.endsWith('\r') ? "\r" : "");
        bytes = lines.join('\n');
        // Shows that the cutting did something: in an uncut file the first CR stands at index 120,
        // right after the full header line.
        QVERIFY(bytes.indexOf('\r') < 120);
    }
    const GiroReceiptRead r = readGiroReceipts(QStringLiteral("GR15lines.txt"), bytes);
    if (trimmed) {
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QStringLiteral("1번째 줄의 길이가 ")), qPrintable(r.message));
        return;
    }
    QVERIFY(r.ok);
    QCOMPARE(r.file.fileDate, QStringLiteral("2023.06.01"));
    QCOMPARE(r.file.payments.size(), 3);
    QCOMPARE(r.file.payments[0].code, QStringLiteral("23"));
    QCOMPARE(r.file.payments[1].month, 5);
    QCOMPARE(r.file.payments[2].amount, qint64(30000));
    QCOMPARE(r.file.payments[2].record, 3);
}

// Only the file's own name counts, not its folder: it must begin with GR15 in either case. The
// bytes must at least hold a header and a trailer.
void TestGiroReceiptFile::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    // 240 + 121 = 361 bytes, a whole file with one payment, so the rows that use it uncut can fail
    // only by their name. Its first 239 bytes are one short of the minimum.
    const QByteArray good = fixedFile(header(QStringLiteral("1234567")), {{QStringLiteral("1"), QStringLiteral("202301"), 1}});
    QTest::newRow("GR15") << "GR15001.txt" << good << true;
    QTest::newRow("gr15, another case") << "gr15001" << good << true;
    QTest::newRow("folder not counted") << "/tmp/GR15/ab.txt" << good << false;
    QTest::newRow("other name") << "GR16001.txt" << good << false;
    QTest::newRow("name inside") << "xGR15" << good << false;
    QTest::newRow("shorter than header and trailer") << "GR15" << good.left(239) << false;
    QTest::newRow("empty") << "GR15" << QByteArray() << false;
    QTest::newRow("one line") << "GR15" << (header(QStringLiteral("1234567")) + "\r\n") << false;
}

void TestGiroReceiptFile::refused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    const GiroReceiptRead r = readGiroReceipts(name, bytes);
    QCOMPARE(r.ok, ok);
    // These refusals share one short message, unlike the message of several lines for a receipt
    // file that is damaged. A file that is taken leaves the message empty.
    QCOMPARE(r.message, ok ? QString() : QStringLiteral("입금데이타가 아닙니다."));
}

// An unreadable billed month costs only its own record: the file is still taken and the record
// after the two bad ones is read as usual.
void TestGiroReceiptFile::unreadableMonthsAreNamed()
{
    // The letters stand once in the month and once in the year, so both parts of the field are
    // covered.
    const QByteArray bytes = fixedFile(header(QStringLiteral("1234567")),
                                       {{QStringLiteral("23"), QStringLiteral("2023xx"), 10000},
                                        {QStringLiteral("45"), QStringLiteral("20a305"), 10000},
                                        {QStringLiteral("67"), QStringLiteral("202312"), 10000}});
    const GiroReceiptRead r = readGiroReceipts(QStringLiteral("GR15"), bytes);
    QVERIFY(r.ok);
    QCOMPARE(r.file.payments.size(), 1);
    QCOMPARE(r.file.payments[0].code, QStringLiteral("67"));
    QCOMPARE(r.file.payments[0].month, 11);
    QCOMPARE(r.file.errors.size(), 2);
    // An error line gives the member code and then the record's number in the file, so the office
    // can find the payment.
    QVERIFY(r.file.errors[0].startsWith(QStringLiteral("오류알림 23,1번째")));
    QVERIFY(r.file.errors[0].contains(QStringLiteral("2023xx")));
    QVERIFY(r.file.errors[1].startsWith(QStringLiteral("오류알림 45,2번째")));
}

void TestGiroReceiptFile::brokenShapeRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");   // a part of the message's second line; empty when the file is taken
    const QList<Payment> two{{QStringLiteral("23"), QStringLiteral("202305"), 10000},
                             {QStringLiteral("45"), QStringLiteral("202306"), 20000}};
    // Index 0 is the header, 1 and 2 are the payments and 3 is the trailer; with() below swaps one
    // of them in a copy. In the fixed layout the whole is 240 + 2 * 121 = 482 bytes.
    const QList<QByteArray> whole = records(header(QStringLiteral("1234567")), two);
    const auto with = [&](int index, const QByteArray &record) {
        QList<QByteArray> r = whole;
        r[index] = record;
        return r;
    };

    QTest::newRow("whole") << fixedOf(whole) << QString();
    QTest::newRow("the byte between records once more after the trailer") << fixedOf(whole) + "\n" << QString();
    QTest::newRow("blank between, CR LF after the trailer") << fixedOf(whole, ' ') + "\r\n" << QString();
    // With everything one place later, the bytes looked at between records are the closing blanks
    // of records 1 and 2. They agree with each other, so the gain shows only as one byte left over
    // after record 3.
    QTest::newRow("a byte gained in the header") << fixedOf(with(0, "0" + whole[0]))
                                                 << QStringLiteral("3번째 자료 뒤에 글자가 더 있습니다: 그 앞에서 1글자가 더해져");
    // The separator in front of record 2 is still in place, but the added 0 now stands where the
    // one behind it should be.
    QTest::newRow("a byte gained in the last payment") << fixedOf(with(2, whole[2] + "0"))
                                                       << QStringLiteral("2번째 자료 또는 그 앞에서");
    // The byte in front of record 2 is what the others are held to, so a fault before it shows at record 3.
    QTest::newRow("a byte lost in the first payment") << fixedOf(with(1, whole[1].mid(1)))
                                                      << QStringLiteral("2번째 자료 또는 그 앞에서");
    QTest::newRow("a byte gained in the trailer") << fixedOf(with(3, "X" + whole[3]))
                                                  << QStringLiteral("3번째 자료 뒤에 글자가 더 있습니다");
    // 482 - 30 leaves 452 bytes. The trailer begins after 362 of them, so 90 of its bytes remain.
    // The next row reads the other half of the same message, the number of bytes lost.
    QTest::newRow("the trailer cut") << fixedOf(whole).chopped(30) << QStringLiteral("3번째 자료의 90번째 글자에서");
    QTest::newRow("the trailer cut: 30 bytes lost") << fixedOf(whole).chopped(30) << QStringLiteral("30글자가 빠져");
    QTest::newRow("two bytes gained in the trailer") << fixedOf(with(3, whole[3] + "12"))
                                                     << QStringLiteral("2글자가 더해져");
    QTest::newRow("a header line that lost a byte") << linesOf(with(0, whole[0].mid(1)))
                                                    << QStringLiteral("1번째 줄의 길이가 119자로");
    // The account keeps its seven characters, so no position moves and only the check of the
    // header's contents can refuse the file.
    QTest::newRow("account not digits") << fixedOf(with(0, header(QStringLiteral("12-4567"))))
                                        << QStringLiteral("지로번호(12-4567)가 숫자가 아닙니다");
    QTest::newRow("file date not a date") << linesOf(with(0, header(QStringLiteral("1234567"), QStringLiteral("20230532"))))
                                          << QStringLiteral("화일 날짜(2023.05.32)가 날짜가 아닙니다");
    // A line must be exactly 120 bytes, so even one more blank is refused.
    QTest::newRow("a longer trailer line") << linesOf(with(3, whole[3] + " "))
                                           << QStringLiteral("4번째 줄의 길이가 121자로");
    QTest::newRow("a blank line after the trailer") << linesOf(whole) + "   \r\n" << QStringLiteral("5번째 줄의 길이가 3자로");
    QTest::newRow("an empty line between records") << linesOf(with(1, "\r\n" + whole[1]))
                                                   << QStringLiteral("2번째 줄의 길이가 0자로");
}

// An empty why stands for a file that must be taken, so that one column decides both ok and which
// checks follow.
void TestGiroReceiptFile::brokenShapeRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    const GiroReceiptRead r = readGiroReceipts(QStringLiteral("GR15"), bytes);
    QCOMPARE(r.ok, why.isEmpty());
    if (why.isEmpty()) {
        QCOMPARE(r.file.payments.size(), 2);
        QCOMPARE(r.file.payments[1].amount, qint64(20000));
        QVERIFY(r.file.errors.isEmpty());
        return;
    }
    // Payments that were readable before the fault are not handed out either, so a caller has
    // nothing to post from a refused file.
    QVERIFY(r.file.payments.isEmpty());
    const QStringList lines = r.message.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("입금 화일이 온전하지 않아 아무것도 입금처리하지 않았습니다."));
    // value(1) gives an empty string when there is no second line, so a message without a reason
    // fails this check instead of reading past the list.
    QVERIFY2(lines.value(1).contains(why), qPrintable(r.message));
}

// A cut exactly between two records leaves every length right, so the reader cannot refuse it by
// shape. It reports the last record apart from the payments instead.
void TestGiroReceiptFile::lastRecordReadAsAPayment()
{
    const QList<Payment> two{{QStringLiteral("23"), QStringLiteral("202305"), 10000},
                             {QStringLiteral("45"), QStringLiteral("202306"), 20000}};
    const QList<QByteArray> whole = records(header(QStringLiteral("1234567")), two);
    // A trailer carries totals, no payment.
    const GiroReceiptRead withTrailer = readGiroReceipts(QStringLiteral("GR15"), fixedOf(whole));
    QVERIFY(withTrailer.ok);
    QVERIFY(!withTrailer.file.lastAsPayment);
    // Cut after the second payment: it stands in the trailer's place, and is held out for the import to weigh.
    const GiroReceiptRead cut = readGiroReceipts(QStringLiteral("GR15"), linesOf(whole.mid(0, 3)));
    // Three whole lines remain: header, payment 1 and payment 2. The file is taken, but only the
    // first payment is listed.
    QVERIFY(cut.ok);
    QCOMPARE(cut.file.payments.size(), 1);
    // Must come before the lines below: a failed QVERIFY leaves the test, so an empty
    // lastAsPayment is not dereferenced.
    QVERIFY(cut.file.lastAsPayment);
    QCOMPARE(cut.file.lastAsPayment->code, QStringLiteral("45"));
    QCOMPARE(cut.file.lastAsPayment->record, 2);
    QCOMPARE(cut.file.lastAsPayment->amount, qint64(20000));
}

// Guiless gives the test a QCoreApplication, so it runs without a display. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestGiroReceiptFile)
#include "tst_giro_receipt_file.moc"
