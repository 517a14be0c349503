// The same-value check's work table on a small member file: which members are copied into 중복테이블, in what
// order and how, what the same-name window lists, and the filter that the user's choice leaves.
#include "../members/member_fixture.h"

#include "common/app_state.h"
#include "platform/app_error.h"
#include "members/member_list.h"
#include "roster/same_name.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace roster;
using namespace members;

namespace {

// Fills 중복테이블 from a four-member file and checks what later steps read from it. fillDuplicateTable
// takes a field position and a value, replaces the table's rows with the matching members and
// returns their number. readSameNameList reads that table, so a fill has to come first. The user's
// choice then goes through filterToMember into the where clauses and parameters of the program
// state, from which the member list builds its query.
constexpr int kName = 1;
// Field positions serve three uses here: keys for the fixture, the field to search, and the index
// into a copied row. The table must therefore keep the member table's field order.
constexpr int kPhone1 = 10;
constexpr int kMobile = 14;

// Members 1001 and 1003 share a name, so one search has two hits; 1002 gives a single hit, and
// 1004 has a quote in its name. The numbers are fixed so that tests can name them.
std::shared_ptr<db::Database> memberFile(TempProgram &p)
{
    auto d = rosterfixture::createMemberFile(p);
    rosterfixture::addMember(*d, 1001, {{kName, QStringLiteral("김철수")}, {kPhone1, QStringLiteral("02-1")},
                                        {kMobile, QStringLiteral("010-1")}});
    rosterfixture::addMember(*d, 1002, {{kName, QStringLiteral("이영희")}});
    rosterfixture::addMember(*d, 1003, {{kName, QStringLiteral("김철수")}, {kMobile, QStringLiteral("010-3")}});
    rosterfixture::addMember(*d, 1004, {{kName, QStringLiteral("O'Brien")}});
    return d;
}

int duplicateRows(db::Database &d)
{
    return d.scalar(QStringLiteral("select count(*) from [중복테이블]")).toInt();
}

} // namespace

class TestSameName : public QObject {
    Q_OBJECT
private slots:
    void copiesTheMembersWithTheValue()
    {
        TempProgram p;
        auto d = memberFile(p);
        // Only 1003 gets a Null here, so the same column, position 2, holds a Null in one copied
        // row and a value in the other.
        d->execute(QStringLiteral("update [회원명부] set 직책 = null where codeman = 1003"));
        QCOMPARE(fillDuplicateTable(*d, kName, QStringLiteral("김철수")), 2);
        // There is no Order By: the rows are read as the table returns them, and 1001 is expected
        // before 1003.
        const db::Recordset r = d->query(QStringLiteral("select * from [중복테이블]"));
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.row(0).value(data::member::Codeman).toString(), QStringLiteral("1001"));
        QCOMPARE(r.row(1).value(data::member::Codeman).toString(), QStringLiteral("1003"));
        QCOMPARE(r.row(0).value(kPhone1).toString(), QStringLiteral("02-1"));
        // A Null stays Null.
        QVERIFY(r.row(1).value(2).isNull());
        QVERIFY(!r.row(0).value(2).isNull());
    }

    void refillsAndLeavesTheTableWhenNoneMatches()
    {
        TempProgram p;
        auto d = memberFile(p);
        QCOMPARE(fillDuplicateTable(*d, kName, QStringLiteral("김철수")), 2);
        // The second fill leaves 1 row, not 3, because it replaces the first.
        QCOMPARE(fillDuplicateTable(*d, kName, QStringLiteral("이영희")), 1);
        QCOMPARE(duplicateRows(*d), 1);
        // With no match the result is 0 and the row from the previous fill stays. Emptying the
        // table before looking for matches would leave 0 rows here.
        QCOMPARE(fillDuplicateTable(*d, kName, QStringLiteral("없는이름")), 0);
        QCOMPARE(duplicateRows(*d), 1);
    }

    void aQuoteIsLookedUpAsTyped()
    {
        TempProgram p;
        auto d = memberFile(p);
        QCOMPARE(fillDuplicateTable(*d, kName, QStringLiteral("O'Brien")), 1);
        // Taken as SQL, this text would make the condition true for all four members. Taken as a
        // plain value it matches nobody, so the result is 0 and the O'Brien row remains.
        QCOMPARE(fillDuplicateTable(*d, kName, QStringLiteral("' or '1'='1")), 0);
        QCOMPARE(duplicateRows(*d), 1);
    }

    void makesTheTableWhenTheFileLacksIt()
    {
        TempProgram p;
        auto d = memberFile(p);
        // The fill has to create the table before copying. The search also uses another field:
        // 010-3 belongs to 1003 only, although 1001 has the same name.
        d->dropTable(QStringLiteral("중복테이블"));
        QCOMPARE(fillDuplicateTable(*d, kMobile, QStringLiteral("010-3")), 1);
        QCOMPARE(duplicateRows(*d), 1);
    }

    void aFailedCopyLeavesTheTableAsItWas()
    {
        TempProgram p;
        auto d = memberFile(p);
        // This row gives the rollback something to restore; with an empty table, a lost delete
        // would go unnoticed.
        QCOMPARE(fillDuplicateTable(*d, kName, QStringLiteral("이영희")), 1);
        // A trigger refuses the second copied row: the first row's delete and copy are rolled back.
        d->execute(QStringLiteral("create trigger refuse before insert on [중복테이블] when new.codeman = '1003' "
                                  "begin select raise(abort, 'refused'); end"));
        // The error reaches the caller as an AppError instead of a count, so a caller cannot
        // mistake it for "no match".
        QVERIFY_THROWS_EXCEPTION(AppError, fillDuplicateTable(*d, kName, QStringLiteral("김철수")));
        const db::Recordset r = d->query(QStringLiteral("select 성명 from [중복테이블]"));
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.row(0).value(0).toString(), QStringLiteral("이영희"));
    }

    void theWindowsList()
    {
        TempProgram p;
        auto d = memberFile(p);
        // Listing reads the table as it stands, so the fill decides which members appear.
        fillDuplicateTable(*d, kName, QStringLiteral("김철수"));
        const SameNameList list = readSameNameList(*d);
        QCOMPARE(list.captions, (QStringList{QStringLiteral("성명"), QStringLiteral("직책"), QStringLiteral("회사명"),
                                             QStringLiteral("전화1"), QStringLiteral("주소11"), QStringLiteral("주소12"),
                                             QStringLiteral("주소21"), QStringLiteral("주소22"), QStringLiteral("전화5"),
                                             QStringLiteral("비고1")}));
        // The numbers run parallel to the rows: entry i is the member shown in row i. They are
        // kept apart because the captions have no column for the number.
        QCOMPARE(list.codemans, (QStringList{QStringLiteral("1001"), QStringLiteral("1003")}));
        QCOMPARE(int(list.rows.size()), 2);
        QCOMPARE(list.rows[0].value(0), QStringLiteral("김철수"));
        QCOMPARE(list.rows[0].value(3), QStringLiteral("02-1"));
        // Column 8 is captioned 전화5 and shows field 14; window columns and field positions are
        // different numberings.
        QCOMPARE(list.rows[1].value(8), QStringLiteral("010-3"));
        int width = 0;
        for (const SameNameColumn &c : sameNameColumns())
            width += c.widthTwips;
        // The total is fixed at 15000 twips, about 10.4 inches at 1440 to the inch, so widening
        // one column means narrowing another or changing this figure.
        QCOMPARE(width, 15000);
        QCOMPARE(sameNameColumns()[0].widthTwips, 1000);
        QCOMPARE(sameNameColumns()[2].widthTwips, 2000);
    }

    void positionCaption()
    {
        // Without a path only the position is shown; with one, the position follows it directly,
        // with no blank between.
        QCOMPARE(samePositionCaption(QString(), 2, 3), QStringLiteral("(2/3)"));
        QCOMPARE(samePositionCaption(QStringLiteral("/home/a/명부.xls"), 1, 1), QStringLiteral("/home/a/명부.xls(1/1)"));
    }

    void theChoiceNarrowsTheList()
    {
        TempProgram p;
        auto d = memberFile(p);
        AppState &s = p.state;
        // A filter for another member is already active. If it survived the choice, the two
        // conditions together would match nobody.
        s.gsWhere[3] = QStringLiteral(" and 성명 = ?");
        s.gsWhereParams[3] = {QStringLiteral("이영희")};
        filterToMember(s, QStringLiteral("1003"));
        // Slots 1 to 9 must lose text and parameters together, since a parameter left without its
        // question mark would upset the binding. The choice itself remains in slot 0.
        for (int i = 1; i < 10; ++i) {
            QVERIFY(s.gsWhere[i].isEmpty());
            QVERIFY(s.gsWhereParams[i].isEmpty());
        }
        ListFilter f;
        f.where = s.gsWhere;
        f.params = s.gsWhereParams;
        // Running the combined filter shows that clause and parameters fit each other, which
        // comparing strings would not.
        const std::vector<qint64> keys =
            d->loadKeys(QStringLiteral("select codeman from [회원명부]") + f.sql(), f.values());
        QCOMPARE(keys, std::vector<qint64>{1003});
    }
};

QTEST_GUILESS_MAIN(TestSameName)
#include "tst_same_name.moc"
