// The duplicate search: the walk over sorted keys, the work table it fills (order, text values, blanks, case,
// Null, long values, a failure leaving the table as it was), the window's list order and the delete-all rule.
#include "addresses/zip_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "roster/duplicates.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace roster;

namespace {

const QString kName = QStringLiteral("성명");
const QString kCompany1 = QStringLiteral("주소11");
// Items count from 0 through the member fields: 3 is 주소11 and 1 is 성명. A search on item 1 compares
// names alone; one on another item compares the name together with that field.
constexpr int kCompanyItem = 3;
constexpr int kNameItem = 1;

// A program state with its own temporary member file. Each test, and each data row that makes one,
// starts from a new file, so codes such as 1 and 2 can be used again.
struct Program {
    TempProgram p;
    Program() { fixture::startWithMemberFile(p.state); }
    db::Database &m() { return *p.state.gdbMember; }
    // The company line defaults to empty text, not Null; a test that needs a Null passes an empty
    // QVariant.
    qint64 add(qint64 key, const QVariant &name, const QVariant &company = QString(""))
    {
        return fixture::addMember(m(), {{QStringLiteral("codeman"), key}, {kName, name}, {kCompany1, company}});
    }
    // The work table's codeman column in stored order.
    QStringList written()
    {
        QStringList out;
        // The order in which the search inserted its rows is part of what is tested, and SQL
        // promises no order without this clause.
        const db::Recordset rs = m().query(QStringLiteral("select codeman from [중복테이블] order by rowid"));
        for (const QVariantList &r : rs.rows())
            out << r[0].toString();
        return out;
    }
};

// Builds a list row without a database. The given values are padded with blanks up to 34 fields
// and the code is added at position 34, so rows with equal leading fields still differ near their
// end.
DuplicateRow row(qint64 codeman, const QStringList &first20)
{
    DuplicateRow r;
    r.codeman = codeman;
    r.fields = first20;
    while (r.fields.size() < 34)
        r.fields << QString();
    r.fields << QString::number(codeman);
    return r;
}

} // namespace

// The walk and the delete-all rule are checked on lists in memory, the searches on a member file
// that is then read back through the work table. This way a wrong order can be traced either to
// the walk or to the writing.
class TestDuplicates : public QObject {
    Q_OBJECT
private slots:
    void walk_data()
    {
        QTest::addColumn<QStringList>("keys");   // name keys in sorted order; codeman = position + 1
        QTest::addColumn<QList<qint64>>("written");
        // When a run starts, its second member is written before its first, and later ones follow
        // in turn: codes 1, 2, 3 come out as 2, 1, 3. Code 4 has no partner and is left out.
        QTest::newRow("A, B, C with one key, D another") << QStringList{"김", "김", "김", "이"} << QList<qint64>{2, 1, 3};
        // The swap starts again with each run: 1 and 2 give 2, 1, and 4 and 5 give 5, 4, while 3
        // between them is skipped.
        QTest::newRow("two pairs") << QStringList{"가", "가", "나", "다", "다"} << QList<qint64>{2, 1, 5, 4};
        QTest::newRow("no partner") << QStringList{"가", "나", "다"} << QList<qint64>{};
        QTest::newRow("one member") << QStringList{"가"} << QList<qint64>{};
        QTest::newRow("none") << QStringList{} << QList<qint64>{};
        QTest::newRow("case counts") << QStringList{"Kim", "kim"} << QList<qint64>{};
    }
    void walk()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<qint64>, written);
        std::vector<DuplicateKey> sorted;
        // The second key is empty in every entry, so the name key alone decides here. The entries
        // must come already sorted, since equal keys have to stand side by side.
        for (int i = 0; i < keys.size(); ++i)
            sorted.push_back({keys[i], QString(), qint64(i + 1)});
        const std::vector<qint64> got = duplicateRuns(sorted);
        QCOMPARE(QList<qint64>(got.begin(), got.end()), written);
    }

    void groupsWrittenSecondFirstThird()
    {
        Program g;
        g.add(11, QStringLiteral("김철수"));
        g.add(12, QStringLiteral("김철수"));
        g.add(13, QStringLiteral("김철수"));
        g.add(14, QStringLiteral("이영희"));
        const DuplicateSearch s = searchDuplicates(g.p.state, kNameItem);
        QVERIFY(s.ok);
        // The count is that of rows written, first member included: three for one group of three,
        // not two extra copies.
        QCOMPARE(s.rows, 3);
        QVERIFY(s.message.isEmpty());
        QCOMPARE(g.written(), (QStringList{"12", "11", "13"}));
        // The busy flag has to be down again after a search that worked;
        // aFailureLeavesTheTableAsItWas checks the same after one that failed.
        QVERIFY(!g.p.state.gbBusy);
    }

    void keysCompareTrimmedAndExactly_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("trailing blank") << QStringList{"김", "김 "} << QStringList{"2", "1"};
        QTest::newRow("letter case") << QStringList{"Kim", "kim"} << QStringList{};
        // The leading blank sorts the raw name apart, with another member between: the trimmed keys still meet.
        QTest::newRow("leading blank, another between") << QStringList{" 김", "가", "김"} << QStringList{"3", "1"};
        // Names of two and three blanks trim to the same empty key and still count as a pair,
        // whereas the names of no length in the last row are left out. Whether a name is empty is
        // therefore decided before trimming, not after.
        QTest::newRow("blanks only, twice") << QStringList{"  ", "   ", "가"} << QStringList{"2", "1"};
        QTest::newRow("blanks only, once") << QStringList{"  ", "가"} << QStringList{};
        QTest::newRow("no names") << QStringList{"", ""} << QStringList{};
    }
    void keysCompareTrimmedAndExactly()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, written);
        Program g;
        // Codes follow the position in the list, so an expected 3, 1 means the third name and then
        // the first.
        for (int i = 0; i < names.size(); ++i)
            g.add(i + 1, names[i]);
        const DuplicateSearch s = searchDuplicates(g.p.state, kNameItem);
        QVERIFY(s.ok);
        QCOMPARE(g.written(), written);
        // Finding nothing is a success with a message: ok stays true and the text tells the two
        // outcomes apart.
        QCOMPARE(s.message, written.isEmpty() ? kNoDuplicates : QString());
    }

    void nameWithAnotherField_data()
    {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<int>("rows");
        QTest::newRow("different lines") << QVariant(QStringLiteral("서울 중구")) << QVariant(QStringLiteral("부산 동구")) << 0;
        // An empty second field does not take a member out of the search as an empty name does:
        // two equal names with nothing in the field are a pair.
        QTest::newRow("both empty") << QVariant(QString("")) << QVariant(QString("")) << 2;
        // Null and empty text have to give the same key, or members whose field was never filled
        // would be kept apart from those whose field was cleared.
        QTest::newRow("Null and empty") << QVariant() << QVariant(QString("")) << 2;
        QTest::newRow("blank behind") << QVariant(QStringLiteral("서울 중구 ")) << QVariant(QStringLiteral("서울 중구")) << 2;
    }
    void nameWithAnotherField()
    {
        // The column type is QVariant because a QString column could not carry a database Null
        // into the member file.
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QFETCH(int, rows);
        Program g;
        g.add(1, QStringLiteral("김철수"), first);
        g.add(2, QStringLiteral("김철수"), second);
        const DuplicateSearch s = searchDuplicates(g.p.state, kCompanyItem);
        QVERIFY(s.ok);
        QCOMPARE(s.rows, rows);
        // With no rows written the count of Nulls would be 0 whatever the search did, so it is
        // checked only where there are rows.
        if (rows) {
            // A Null is written as empty text.
            QCOMPARE(g.m().scalar(QStringLiteral("select count(*) from [중복테이블] where 주소11 is null")).toInt(), 0);
        }
    }

    void valuesAreWrittenAsText()
    {
        Program g;
        // Five characters repeated 40 times make 200, ending in a blank. The blank has to survive:
        // trimming is for the keys that are compared, not for the values that are copied.
        const QString memo = QStringLiteral("긴 메모 ").repeated(40);
        const QString longLine = QStringLiteral("가").repeated(60);
        fixture::addMember(g.m(), {{QStringLiteral("codeman"), 57}, {kName, QStringLiteral("김")},
                                   {QStringLiteral("메모1"), memo}, {QStringLiteral("주소12"), longLine},
                                   {QStringLiteral("전화1"), QVariant()}});
        // A second member of the same name is needed, since 57 without a partner would not be
        // written at all.
        g.add(58, QStringLiteral("김"));
        const DuplicateSearch s = searchDuplicates(g.p.state, kNameItem);
        QVERIFY(s.ok);
        const db::Recordset r = g.m().query(QStringLiteral("select * from [중복테이블] where codeman = '57'"));
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.value(QStringLiteral("codeman")).toString(), QStringLiteral("57"));
        QCOMPARE(r.value(QStringLiteral("메모1")).toString(), memo);
        QCOMPARE(r.value(QStringLiteral("주소12")).toString(), longLine);
        // The phone was stored as Null and must come back as text, as every column of the work
        // table is filled with text.
        QVERIFY(!r.value(QStringLiteral("전화1")).isNull());
    }

    void theWorkTableIsMadeAndRefilled()
    {
        Program g;
        // The first search runs without a work table and has to make it; the second one finds it
        // full and has to replace its rows.
        g.m().dropTable(data::kDuplicateTable);
        g.add(1, QStringLiteral("가"));
        g.add(2, QStringLiteral("가"));
        g.add(3, QStringLiteral("나"));
        g.add(4, QStringLiteral("나"));
        QVERIFY(searchDuplicates(g.p.state, kNameItem).ok);
        QCOMPARE(g.written(), (QStringList{"2", "1", "4", "3"}));
        // Now 1 and 3 share the name 다, while 2 and 4 are left with names of their own. The result
        // 3, 1 therefore also shows that the four rows of the first search are gone.
        g.m().execute(QStringLiteral("update [회원명부] set 성명 = '다' where codeman in (1, 3)"));
        QVERIFY(searchDuplicates(g.p.state, kNameItem).ok);
        QCOMPARE(g.written(), (QStringList{"3", "1"}));
    }

    void aFailureLeavesTheTableAsItWas()
    {
        Program g;
        g.add(1, QStringLiteral("가"));
        g.add(2, QStringLiteral("가"));
        QVERIFY(searchDuplicates(g.p.state, kNameItem).ok);
        // The third member is what brings the fault about: a refill with two rows would meet
        // counts of 0 and 1, below the limit in the trigger.
        g.add(3, QStringLiteral("가"));
        // Once the old rows are cleared, two inserts pass and the third is aborted, in the middle
        // of a group that would be written as 2, 1, 3. SQLite drops a trigger together with its
        // table, so the fault also relies on the search emptying an existing work table and not
        // making it anew.
        g.m().execute(QStringLiteral("create trigger fault before insert on [중복테이블] when "
                                     "(select count(*) from [중복테이블]) >= 2 begin select raise(abort, 'injected fault'); end"));
        const DuplicateSearch s = searchDuplicates(g.p.state, kNameItem);
        QVERIFY(!s.ok);
        // The database's own error text has to reach the message, so the user sees the cause.
        QVERIFY(s.message.contains(QStringLiteral("injected fault")));
        QCOMPARE(g.written(), (QStringList{"2", "1"}));
        QVERIFY(!g.p.state.gbBusy);
    }

    void windowListOrder()
    {
        Program g;
        g.add(1, QStringLiteral("나"), QStringLiteral("2"));
        g.add(2, QStringLiteral("나"), QStringLiteral("1"));
        g.add(3, QStringLiteral("가"), QStringLiteral("9"));
        g.add(4, QStringLiteral("가"), QStringLiteral("9"));
        // The search sorts by name, so 가 comes first: members 3 and 4 are written as 4, 3, then 1
        // and 2 as 2, 1. Both lists below start from this stored order.
        QVERIFY(searchDuplicates(g.p.state, kNameItem).ok);
        auto codes = [](const DuplicateList &l) {
            QList<qint64> out;
            for (const DuplicateRow &r : l.rows)
                out << r.codeman;
            return out;
        };
        // By name, then in the order written; with a paired field, by that field within the name.
        QCOMPARE(codes(loadDuplicateList(g.m(), kNameItem)), (QList<qint64>{4, 3, 2, 1}));
        // Within 나 member 2 comes first because its field 1 sorts before 2. Within 가 both fields
        // are 9, so the stored order 4, 3 decides.
        QCOMPARE(codes(loadDuplicateList(g.m(), kCompanyItem)), (QList<qint64>{4, 3, 2, 1}));
        const DuplicateList l = loadDuplicateList(g.m(), kCompanyItem);
        QCOMPARE(l.fieldNames.value(1), kName);
        QCOMPARE(l.rows[2].fields.value(kCompanyItem), QStringLiteral("1"));
        // One row is taken out by its row id. Member 3 stays listed although its partner is gone,
        // as the groups are not worked out again when a list is loaded.
        dropDuplicateRow(g.m(), l.rows[0].rowId);
        QCOMPARE(codes(loadDuplicateList(g.m(), kNameItem)), (QList<qint64>{3, 2, 1}));
    }

    void deleteAllRule_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");   // fields 0..2 of each row; codeman = position + 1
        QTest::addColumn<QList<qint64>>("going");
        const QStringList a{"", "김", "회장"};
        const QStringList b{"", "김", "총무"};
        // The first row of a run stays and the later ones go, so one of each set of equal members
        // is left.
        QTest::newRow("three equal") << QList<QStringList>{a, a, a} << QList<qint64>{2, 3};
        // Each row is compared with its neighbour, not with the whole list: the two equal rows are
        // parted by B, so neither goes.
        QTest::newRow("A, B, A'") << QList<QStringList>{a, b, a} << QList<qint64>{};
        QTest::newRow("A, A, B, B") << QList<QStringList>{a, a, b, b} << QList<qint64>{2, 4};
        // The blank behind 회장 makes the middle row different, and it stands between the two that
        // are equal, so nothing goes.
        QTest::newRow("case and blanks count")
            << QList<QStringList>{a, QStringList{"", "김", "회장 "}, QStringList{"", "김", "회장"}} << QList<qint64>{};
    }
    void deleteAllRule()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<qint64>, going);
        std::vector<DuplicateRow> list;
        for (int i = 0; i < rows.size(); ++i)
            list.push_back(row(i + 1, rows[i]));
        // Fields from position 20 on take no part: the codes differ, the rows still compare equal.
        QCOMPARE(repeatedMembers(list), going);
    }

    void areaCodeLabel_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("label");
        QTest::newRow("six digits, known") << "100-011" << "DDD(02)";
        QTest::newRow("six digits, unknown") << "999-999" << "";
        // This code is in the file with an area code, yet no label is given: labels are for
        // six-digit codes.
        QTest::newRow("five digits") << "04524" << "";
        QTest::newRow("five digits with a blank and hyphen") << "0452-4" << "";
        QTest::newRow("empty") << "" << "";
    }
    void areaCodeLabel()
    {
        QFETCH(QString, zip);
        QFETCH(QString, label);
        TempProgram p;
        auto file = db::Database::create(p.home() + QStringLiteral("zipcode.mdb"), addresses::kZipKind,
                                         {addresses::addrTable()});
        file->insertRow(addresses::kAddrTable, {QStringLiteral("100-011"), QStringLiteral("서울 중구 충무로1가"),
                                                 QStringLiteral("02"), QStringLiteral("충무로1가")});
        // Stored on purpose, so that the empty label for 04524 cannot come from a row that was not
        // found.
        file->insertRow(addresses::kAddrTable, {QStringLiteral("04524"), QStringLiteral("서울 중구 세종대로"),
                                                 QStringLiteral("02"), QStringLiteral("세종대로")});
        QCOMPARE(dddLabel(file.get(), zip), label);
        // A zip file that could not be opened is passed as null and gives an empty label, whatever
        // the code.
        QCOMPARE(dddLabel(nullptr, zip), QString());
    }

    void texts()
    {
        QCOMPARE(deleteAllQuestion(3), QStringLiteral("중복된 3명을 휴지통으로 옮깁니다. 계속하시겠습니까?"));
        // The wording is compared to the letter: the report has no blank before the number, the
        // question has one.
        QCOMPARE(deleteAllReport(2), QStringLiteral("중복된2개를 삭제했습니다."));
    }
};

QTEST_GUILESS_MAIN(TestDuplicates)
#include "tst_duplicates.moc"
