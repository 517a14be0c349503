// The member code proposed for a new member: the prefix, then the next number after the highest that the codes
// with that prefix carry, padded to the digit count; the class-number variant for the organisation the rule names.
#include "member_fixture.h"

#include "members/member_codes.h"

#include <QtTest>

using namespace members;

namespace {

// Creates a member file with one member per code, keyed from 1 in list order. The other fields
// keep the empty values addMember() gives them.
std::shared_ptr<db::Database> membersWithCodes(const TempProgram &p, const QStringList &codes)
{
    auto d = rosterfixture::createMemberFile(p);
    qint64 key = 1;
    for (const QString &c : codes)
        rosterfixture::addMember(*d, key++, {{data::member::MemberCode, c}});
    return d;
}

} // namespace

class TestMemberCodes : public QObject {
    Q_OBJECT
private slots:
    void nextMemberCode_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty file, defaults") << QStringList{} << "10" << "5" << "1000001";
        QTest::newRow("no code with the prefix") << QStringList{"2000007", "A9"} << "10" << "5" << "1000001";
        // The tail is compared as a number: 1, 41 and 7 give 41, so the next is 42, padded to five
        // digits after the prefix.
        QTest::newRow("highest tail") << QStringList{"1000001", "1000041", "1000007"} << "10" << "5" << "1000042";
        QTest::newRow("prefix trimmed") << QStringList{"1000041"} << " 10 " << "5" << "1000042";
        QTest::newRow("letter prefix") << QStringList{"A00041", "B00090"} << "A" << "5" << "A00042";
        QTest::newRow("letter prefix, none yet") << QStringList{"B00090"} << "A" << "5" << "A00001";
        QTest::newRow("rest without a leading digit counts 0") << QStringList{"10X7"} << "10" << "3" << "10001";
        // The rest after "10" is "12X", which counts as 12; the next number 13 is padded to "013".
        // In the row above, the rest "X7" counts as 0 and gives "001".
        QTest::newRow("rest with leading digits counts by them") << QStringList{"1012X"} << "10" << "3" << "10013";
        QTest::newRow("code equal to the prefix counts 0") << QStringList{"10"} << "10" << "3" << "10001";
        QTest::newRow("shorter codes never qualify") << QStringList{"1"} << "10" << "3" << "10001";
        // Padding never shortens: 123 + 1 = 124 keeps its three digits although two were asked
        // for.
        QTest::newRow("tail longer than the digit count") << QStringList{"10123"} << "10" << "2" << "10124";
        // Without a digit count nothing is padded: "00041" counts as 41, and 42 follows the prefix
        // directly, giving "1042". Zero and unreadable counts behave the same way.
        QTest::newRow("digit count empty") << QStringList{"1000041"} << "10" << "" << "1042";
        QTest::newRow("digit count 0") << QStringList{"10007"} << "10" << "0" << "108";
        QTest::newRow("digit count not a number") << QStringList{"10007"} << "10" << "다섯" << "108";
        // Leading digits are enough for the count, so "5자리" means 5.
        QTest::newRow("digit count with other characters") << QStringList{} << "10" << "5자리" << "1000001";
        // With no prefix the whole code is read as a number, so 1000041 beats 7, which would win
        // as text, and "A99" counts as 0.
        QTest::newRow("no prefix: whole codes of all members") << QStringList{"7", "1000041", "A99"} << "" << ""
                                                               << "1000042";
        QTest::newRow("no prefix, largest 7") << QStringList{"7", "3"} << "" << "" << "8";
        QTest::newRow("no prefix, no codes") << QStringList{} << "" << "" << "1";
        QTest::newRow("no prefix padded") << QStringList{"7"} << "" << "4" << "0008";
        // The quote would end an SQL literal early if the prefix were pasted into the query text.
        QTest::newRow("a quote in the prefix is a value") << QStringList{"1'0005"} << "1'" << "4" << "1'0006";
    }
    void nextMemberCode()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, prefix);
        QFETCH(QString, digits);
        QFETCH(QString, expected);
        // A fresh program folder for each row, because the codes of one row would change the
        // highest number of the next.
        TempProgram p;
        auto d = membersWithCodes(p, codes);
        QCOMPARE(NextMemberCode(*d, prefix, digits), expected);
    }

    void classVariantThroughTheRule()
    {
        TempProgram p;
        auto d = membersWithCodes(p, {"0070003", "0080009", "1000001"});
        // The organisation name in the state selects the variant. proposedMemberCode() looks at
        // the state on each call, so every assignment below applies to the calls that follow it.
        p.state.gsUser[0] = QStringLiteral("Pellmar 동문회");
        // Class 7: the prefix 007, the next serial in four digits; the prefix box is not used.
        QCOMPARE(proposedMemberCode(p.state, *d, "10", "5", "7"), QStringLiteral("0070004"));
        // Class 9 has no codes yet and starts at 1; the 0080009 of class 8 does not count towards
        // it.
        QCOMPARE(proposedMemberCode(p.state, *d, "10", "5", "9"), QStringLiteral("0090001"));
        // Another organisation: the prefix and digit count.
        p.state.gsUser[0] = QStringLiteral("예시동문회");
        QCOMPARE(proposedMemberCode(p.state, *d, "10", "5", "7"), QStringLiteral("1000002"));
        // The rule switched off in the rules table.
        p.state.gsUser[0] = QStringLiteral("Pellmar 동문회");
        p.state.rules = Rules::fromList({{"data.classMemberCode", "Pellmar", false}});
        // The organisation name matches again, but the disabled rule sends the proposal back to
        // prefix 10 and five digits: 1000001 is followed by 1000002.
        QCOMPARE(proposedMemberCode(p.state, *d, "10", "5", "7"), QStringLiteral("1000002"));
    }
};

QTEST_GUILESS_MAIN(TestMemberCodes)
#include "tst_member_codes.moc"
