// The code boxes' pairing with field boxes and code lists, and the member code proposed from the class number.
#include "members/record_codes.h"
#include "common/rules.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QSet>
#include <QtTest>

using namespace members;

// Checks the lookup from a field position to its code box and the three steps behind a proposed
// member code: whether the organisation gets one, the prefix made from the class number, and the
// next free number in the member file. The first two steps are tested as plain functions. The last
// runs against a member file built afresh for each data row, so no row sees codes left by another.
class TestRecordCodes : public QObject {
    Q_OBJECT
private slots:
    void boxesPairWithFieldsAndKinds_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("kind");
        QTest::newRow("관리등급") << 0 << "xCboKwanD" << 8;
        QTest::newRow("그룹1") << 17 << "xCboGroup1" << 2;
        QTest::newRow("그룹2") << 18 << "xCboGroup2" << 11;
        QTest::newRow("기수") << 19 << "xCboKiS" << 10;
        QTest::newRow("그룹3") << 26 << "xCboGroup3" << 12;
        QTest::newRow("관계") << 27 << "xCboKwanK" << 3;
        QTest::newRow("소속단체") << 28 << "xCboSoD" << 4;
        QTest::newRow("직종") << 29 << "xCboJikJ" << 5;
        QTest::newRow("발송꼬리말") << 30 << "xCboBalK" << 6;
        QTest::newRow("수신꼬리말") << 31 << "xCboSuK" << 7;
    }
    void boxesPairWithFieldsAndKinds()
    {
        QFETCH(int, position);
        QFETCH(QString, box);
        QFETCH(int, kind);
        // QVERIFY leaves the function when the lookup finds nothing, so the lines below never
        // dereference an empty result.
        const auto b = codeBoxAt(position);
        QVERIFY(b);
        QCOMPARE(QString::fromUtf16(b->name), box);
        QCOMPARE(b->kind, kind);
    }

    void fieldsWithoutBoxes()
    {
        // These are mostly the positions just outside the runs that have boxes: 16 and 20 enclose
        // 17 to 19, 25 and 32 enclose 26 to 31.
        for (int p : {1, 16, 20, 25, 32, 33})
            QVERIFY(!codeBoxAt(p));
        // The set drops duplicates, so two boxes sharing a kind would leave fewer than 10 entries.
        QSet<int> kinds;
        for (const CodeBox &b : codeBoxes())
            kinds.insert(b.kind);
        QCOMPARE(kinds.size(), 10);   // one list per box
    }

    void ruleByOrganisationName()
    {
        const Rules rules;
        QVERIFY(proposesClassCode(rules, "Pellmar 동문회"));
        QVERIFY(!proposesClassCode(rules, "동문회"));
        // With the rule entry switched off, even a name that matches its text is refused.
        const Rules off = Rules::fromList({{"data.classMemberCode", "Pellmar", false}});
        QVERIFY(!proposesClassCode(off, "Pellmar"));
    }

    void prefixes_data()
    {
        QTest::addColumn<QString>("kis");
        QTest::addColumn<QString>("prefix");
        // The digits are padded to three places and text after them is dropped; without digits the
        // number is 0, and a longer number is not cut.
        QTest::newRow("7") << "7" << "007";
        QTest::newRow("12기") << "12기" << "012";
        QTest::newRow("가") << "가" << "000";
        QTest::newRow("1000") << "1000" << "1000";
    }
    void prefixes()
    {
        QFETCH(QString, kis);
        QFETCH(QString, prefix);
        QCOMPARE(classCodePrefix(kis), prefix);
    }

    void proposedCodes_data()
    {
        QTest::addColumn<QString>("kis");
        QTest::addColumn<QString>("code");
        // The largest code starting with 007 is 0070005, so 6 follows, although 0070002 to 0070004
        // are free.
        QTest::newRow("next after the largest") << "7" << "0070006";
        QTest::newRow("first of a class") << "9" << "0090001";
        QTest::newRow("no number") << "가" << "0000001";
        QTest::newRow("four digits never match") << "1000" << "10000001";
        QTest::newRow("text after the class number") << "8'" << "0080003";
    }
    void proposedCodes()
    {
        QFETCH(QString, kis);
        QFETCH(QString, code);
        TempProgram tp;
        auto dbm = data::createMemberFile(tp.home() + "Member.mdb");
        int key = 1;
        // The empty code and "00x" must not disturb the numbering: prefix 000 still starts at
        // 0001.
        for (const char *c : {"0070001", "0070005", "0080002", "", "00x"})
            dbm->execute("insert into 회원명부 (참고14, codeman) values (?, ?)", {QString::fromUtf8(c), key++});
        QCOMPARE(proposeClassCode(*dbm, kis), code);
    }
};

QTEST_GUILESS_MAIN(TestRecordCodes)
#include "tst_record_codes.moc"
