// The certificate page's texts: the member box, the address fallback, the payment grid with its total (more than
// twelve payments folded into the twelfth pair), the chairman's name over the three cells, the issue date; and
// the reading of a member's paid rows of a range of months over both stored date forms.
#include "dues/certificate_page.h"

#include "common/app_state.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace dues;

namespace {

// The sample member has a company address in two parts and no home address, so delivery place "0"
// finds its address at once. The page shows position, not the code or key, in cell 2.
CertificateMember member(const QString &name = QStringLiteral("홍길동"))
{
    CertificateMember m;
    m.codeman = 7;
    m.code = QStringLiteral("A-0007");
    m.name = name;
    m.position = QStringLiteral("701212-1234567");
    m.deliveryPlace = QStringLiteral("0");
    m.company1 = QStringLiteral("서울 중구");
    m.company2 = QStringLiteral("세종대로 1");
    return m;
}

// Payment i is dated 2023-i-05, with the month padded to two digits, and is worth i × 1000 won.
// The sum is therefore known for any n: 6,000 for 3, 78,000 for 12 and 91,000 for 13.
QList<CertificatePayment> payments(int n)
{
    QList<CertificatePayment> list;
    for (int i = 1; i <= n; ++i)
        list.append({QStringLiteral("2023-%1-05").arg(i, 2, 10, QLatin1Char('0')), qint64(i) * 1000});
    return list;
}

// Fixes the member and the issue date and leaves the chairman and the seal at their defaults, so a
// test that calls this varies nothing but the payments.
CertificatePage pageWith(const QList<CertificatePayment> &paid)
{
    CertificateInputs in;
    in.member = member();
    in.payments = paid;
    in.issueDate = QDate(2024, 1, 9);
    return msDataLoad(in);
}

// Turns a formatted amount cell back into won by dropping the commas and the padding. A blank cell
// gives 0, since toLongLong returns 0 for an empty string, so unused pairs add nothing to a sum.
// The copy is there because remove() changes the string it is called on.
qint64 amountOf(const QString &cell)
{
    return QString(cell).remove(QLatin1Char(',')).trimmed().toLongLong();
}

} // namespace

// Qt Test runs each private slot as a test. A slot named x_data is not a test itself: it fills the
// rows for x, which is then called once per row and reads the row with QFETCH.
class TestCertificatePage : public QObject {
    Q_OBJECT

private slots:
    void memberBox()
    {
        const CertificatePage page = pageWith({});
        QCOMPARE(page.cells[0], QStringLiteral("A-0007"));
        QCOMPARE(page.cells[1], QStringLiteral("홍길동"));
        QCOMPARE(page.cells[2], QStringLiteral("701212-1234567"));
        // The two address parts are joined by one space.
        QCOMPARE(page.cells[3], QStringLiteral("서울 중구 세종대로 1"));
    }

    // Place "0" asks for the company address; "1" and an empty place both ask for the home
    // address. When the wanted address is blank the other one is shown.
    void address_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("shown");
        QTest::newRow("company first") << "0" << "회사" << "자택" << "회사 2";
        QTest::newRow("company blank: home") << "0" << "" << "자택" << "자택 2";
        QTest::newRow("home first") << "1" << "회사" << "자택" << "자택 2";
        QTest::newRow("home blank: company") << "1" << "회사" << "" << "회사 2";
        QTest::newRow("other place: home first") << "" << "회사" << "자택" << "자택 2";
    }
    void address()
    {
        QFETCH(QString, place);
        QFETCH(QString, company);
        QFETCH(QString, home);
        QFETCH(QString, shown);
        CertificateMember m;
        m.deliveryPlace = place;
        m.company1 = company;
        // The second part goes blank together with the first, so the fallback is tried on an
        // address that is blank as a whole, not on a half-filled one.
        m.company2 = company.isEmpty() ? QString() : QStringLiteral("2");
        m.home1 = home;
        m.home2 = home.isEmpty() ? QString() : QStringLiteral("2");
        QCOMPARE(certificateAddress(m), shown);
    }

    void gridOfFewPayments()
    {
        const CertificatePage page = pageWith(payments(3));
        QCOMPARE(page.cells[4], QStringLiteral("2023-01-05"));       // row 1, left pair
        // Amounts are set to the right in 15 characters: here ten blanks and the five characters
        // of "1,000". The padding is part of the text, so the comparison includes it.
        QCOMPARE(page.cells[5], QStringLiteral("          1,000"));
        QCOMPARE(page.cells[6], QStringLiteral("2023-02-05"));       // row 1, right pair
        QCOMPARE(page.cells[8], QStringLiteral("2023-03-05"));       // row 2, left pair
        QCOMPARE(page.cells[9], QStringLiteral("          3,000"));
        // An unused pair is really empty, while a paid amount of 0 is a cell of blanks; isEmpty()
        // tells the two apart.
        QVERIFY(page.cells[10].isEmpty());
        QVERIFY(page.cells[27].isEmpty());
        QCOMPARE(page.cells[kTotalCell], QStringLiteral("          6,000"));
    }

    void twelvePaymentsFillTheGrid()
    {
        // Twelve is the largest count that needs no folding, so payment 12 keeps its own date in
        // cell 26 instead of a count text.
        const CertificatePage page = pageWith(payments(12));
        QCOMPARE(page.cells[26], QStringLiteral("2023-12-05"));
        QCOMPARE(amountOf(page.cells[27]), 12000);
        QCOMPARE(amountOf(page.cells[kTotalCell]), 78000);
    }

    // Thirteen payments: eleven listed, the twelfth pair stands for the last two, and the grid adds up to the total.
    void morePaymentsThanPairs()
    {
        const CertificatePage page = pageWith(payments(13));
        QCOMPARE(page.cells[24], QStringLiteral("2023-11-05"));
        QCOMPARE(page.cells[26], QStringLiteral("외 2건"));
        // The count text takes the place of the date, and the amount beside it is 12,000 + 13,000
        // = 25,000.
        QCOMPARE(amountOf(page.cells[27]), 12000 + 13000);
        QCOMPARE(amountOf(page.cells[kTotalCell]), 91000);
        qint64 grid = 0;
        for (int pair = 0; pair < kCertificatePairs; ++pair)
            grid += amountOf(page.cells[size_t(paymentDateCell(pair) + 1)]);
        QCOMPARE(grid, 91000);
    }

    void amounts_data()
    {
        QTest::addColumn<qint64>("won");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero is blank") << qint64(0) << QString(15, QLatin1Char(' '));
        QTest::newRow("grouped") << qint64(1234567) << QStringLiteral("      1,234,567");
        // 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so this row
        // fails if the amount is narrowed on its way.
        QTest::newRow("beyond 32 bits") << qint64(5000000000) << QStringLiteral("  5,000,000,000");
    }
    void amounts()
    {
        QFETCH(qint64, won);
        QFETCH(QString, text);
        QCOMPARE(certificateAmount(won), text);
    }

    void zeroPaymentShowsItsDate()
    {
        // A payment of 0 still takes a pair and shows its date as stored, dots included. Its
        // amount and the total are blanks, hence the trimmed() before isEmpty().
        const CertificatePage page = pageWith({{QStringLiteral("2023.04.25"), 0}});
        QCOMPARE(page.cells[4], QStringLiteral("2023.04.25"));
        QVERIFY(page.cells[5].trimmed().isEmpty());
        QVERIFY(page.cells[kTotalCell].trimmed().isEmpty());
    }

    void chairman_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cells");
        // The last two characters take the second and third cells and all before them go into the
        // first, so "남궁가나다" splits into "남궁가", "나", "다". Two characters are the exception: they go
        // to the outer cells and the middle one stays empty. Blanks around the name are removed
        // before the split.
        QTest::newRow("empty") << "" << QStringList{"", "", ""};
        QTest::newRow("one") << "김" << QStringList{"김", "", ""};
        QTest::newRow("two") << "김철" << QStringList{"김", "", "철"};
        QTest::newRow("three") << "홍길동" << QStringList{"홍", "길", "동"};
        QTest::newRow("four") << "가나다라" << QStringList{"가나", "다", "라"};
        QTest::newRow("five") << "남궁가나다" << QStringList{"남궁가", "나", "다"};
        QTest::newRow("blanks around") << " 홍길동 " << QStringList{"홍", "길", "동"};
    }
    void chairman()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, cells);
        CertificateInputs in;
        in.member = member();
        in.chairman = name;
        in.issueDate = QDate(2024, 1, 9);
        const CertificatePage page = msDataLoad(in);
        // The outer parentheses keep the commas of the braced list from being read as separators
        // between the macro's arguments.
        QCOMPARE((QStringList{page.cells[32], page.cells[33], page.cells[34]}), cells);
    }

    void issueDate()
    {
        CertificateInputs in;
        in.member = member();
        in.issueDate = QDate(2005, 4, 25);
        const CertificatePage page = msDataLoad(in);
        QCOMPARE(page.asOf, QStringLiteral("(2005년 04월 25일 현재)"));
        QCOMPARE(page.cells[kYearCell], QStringLiteral("2005"));
        QCOMPARE(page.cells[kMonthCell], QStringLiteral("04"));
        QCOMPARE(page.cells[kDayCell], QStringLiteral("25"));
    }

    // A page past the selection: the as-of date and the seal option, every cell empty.
    void pagePastTheSelection()
    {
        // The member is left unset while the chairman and the payments are filled in, so the empty
        // cells can only come from the missing member.
        CertificateInputs in;
        in.issueDate = QDate(2005, 4, 25);
        in.chairman = QStringLiteral("홍길동");
        in.payments = payments(2);
        in.seal = false;
        const CertificatePage page = msDataLoad(in);
        QCOMPARE(page.asOf, QStringLiteral("(2005년 04월 25일 현재)"));
        QVERIFY(!page.sealShown);
        for (const QString &c : page.cells)
            QVERIFY(c.isEmpty());
    }

    void gridCells()
    {
        // Pair n has its date in cell 4 + 2n and its amount in the next one: pair 11 gives 26 and
        // 27. Pairs alternate between left and right, two to a row.
        QCOMPARE(paymentDateCell(0), 4);
        QCOMPARE(paymentDateCell(1), 6);
        QCOMPARE(paymentDateCell(2), 8);
        QCOMPARE(paymentDateCell(11), 26);
        QCOMPARE(certificateCells()[11].top, 6150.0);
        // Cells 25 and 27 are the amounts of pairs 10 and 11 in the same row, yet their tops
        // differ by 15. One height per row would not reproduce these positions.
        QCOMPARE(certificateCells()[25].top, 7710.0);
        QCOMPARE(certificateCells()[27].left, 8370.0);
        QCOMPARE(certificateCells()[27].top, 7725.0);
    }

    // Rows marked paid whose date, stored as "yyyy.MM.dd" or "yyyy-MM-dd", lies in the months of the range.
    void paidRowsOfTheRange()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        const qint64 who = fixture::addMember(d, {{QStringLiteral("성명"), QStringLiteral("갑")}});
        const qint64 other = fixture::addMember(d, {{QStringLiteral("성명"), QStringLiteral("을")}});
        fixture::addDues(d, who, 2023, 5, 30000, 1, QStringLiteral("2023-06-30"));
        fixture::addDues(d, who, 2023, 4, 20000, 1, QStringLiteral("2023.05.12"));
        fixture::addDues(d, who, 2023, 3, 10000, 1, QStringLiteral("2023.05.01"));
        fixture::addDues(d, who, 2023, 6, 40000, 1, QStringLiteral("2023-07-01"));   // after the range
        fixture::addDues(d, who, 2023, 2, 5000, 1, QStringLiteral("2023.04.30"));    // before it
        fixture::addDues(d, who, 2023, 7, 7000, 0, QStringLiteral("2023-05-20"));    // not paid
        fixture::addDues(d, other, 2023, 4, 9000, 1, QStringLiteral("2023-05-20"));  // another member

        // The days of the two dates do not count, only their months: from May 31 to June 1 means
        // all of May and June. That is why 2023.05.01 and 2023-06-30 are found although both lie
        // outside the literal days.
        const QList<CertificatePayment> found = readPaidInRange(d, who, QDate(2023, 5, 31), QDate(2023, 6, 1));
        QCOMPARE(found.size(), 3);
        // The rows were added with the latest first and come back with the earliest first. A plain
        // text order would put "2023-06-30" in front, because '-' sorts before '.'.
        QCOMPARE(found[0].date, QStringLiteral("2023.05.01"));
        QCOMPARE(found[1].date, QStringLiteral("2023.05.12"));
        QCOMPARE(found[2].date, QStringLiteral("2023-06-30"));
        QCOMPARE(found[2].amount, 30000);
    }

    void memberByKey()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        // 주소22 is stored as null on purpose, to see that the reader turns it into an empty text.
        const qint64 key = fixture::addMember(d, {{QStringLiteral("성명"), QStringLiteral("갑")},
                                                  {QStringLiteral("참고14"), QStringLiteral("C1")},
                                                  {QStringLiteral("배달장소"), QStringLiteral("1")},
                                                  {QStringLiteral("주소21"), QStringLiteral("부산")},
                                                  {QStringLiteral("주소22"), QVariant()}});
        const std::optional<CertificateMember> m = readCertificateMember(d, key);
        QVERIFY(m);
        QCOMPARE(m->codeman, key);
        QCOMPARE(m->name, QStringLiteral("갑"));
        QCOMPARE(m->code, QStringLiteral("C1"));
        // Place "1" picks the home address. The joining space stays although the second part is
        // empty, so the expected text ends in a blank.
        QCOMPARE(certificateAddress(*m), QStringLiteral("부산 "));
        // A key without a member gives an empty optional, not a member with blank fields.
        QVERIFY(!readCertificateMember(d, key + 100));
    }
};

QTEST_GUILESS_MAIN(TestCertificatePage)
#include "tst_certificate_page.moc"
