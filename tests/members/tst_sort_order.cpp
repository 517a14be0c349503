/*
 * Checks the Order By text that DefSort builds from two chosen sort items, a direction and the
 * fields flagged numeric, and the second item that afterFirstItemPicked puts beside a newly picked
 * first one. Items are passed as numbers, which are positions in the list from names(), with 34
 * standing for the serial order. The expected texts are compared whole, so their single and double
 * spaces are part of the check.
 */
#include "members/sort_order.h"

#include <QtTest>

using namespace members;

namespace {
// The position in this list is the item number the rows use: 1 is 성명, 5 and 8 are the two zip
// codes, 10 is 전화1 and 19 is 그룹. The loop adds f20 to f33, which makes 34 entries, so item 34 lies
// just past the end.
QStringList names()
{
    QStringList n{QStringLiteral("일자"), QStringLiteral("성명"), QStringLiteral("직책"), QStringLiteral("주소11"),
                  QStringLiteral("주소12"), QStringLiteral("우편번호1"), QStringLiteral("주소21"),
                  QStringLiteral("주소22"), QStringLiteral("우편번호2"), QStringLiteral("회사명"),
                  QStringLiteral("전화1"), QStringLiteral("전화2"), QStringLiteral("전화3"), QStringLiteral("전화4"),
                  QStringLiteral("전화5"), QStringLiteral("홈페이지"), QStringLiteral("이메일"),
                  QStringLiteral("비고1"), QStringLiteral("비고2"), QStringLiteral("그룹")};
    for (int i = 20; i < 34; ++i)
        n << QStringLiteral("f%1").arg(i);
    return n;
}

// Starts with no flag set, then sets those listed: flags({19, 33}) marks 그룹 and f33. The numbers
// index f without a check, so they must be valid field positions.
FieldFlags flags(std::initializer_list<int> on)
{
    FieldFlags f{};
    for (int i : on)
        f[i] = true;
    return f;
}
} // namespace

// Lets a data column hold FieldFlags, since QtTest stores column values by their meta type. The
// macro has to stand at global scope.
Q_DECLARE_METATYPE(FieldFlags)

class TestSortOrder : public QObject {
    Q_OBJECT
private slots:
    void clause_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<FieldFlags>("numeric");
        QTest::addColumn<QString>("expected");

        const FieldFlags none{};
        // The direction follows the first key only, and 일자 closes each expected text as the last
        // key.
        QTest::newRow("defaults ascending") << 1 << 10 << true << none
            << QStringLiteral("Order By 성명 Asc, 전화1, 일자");
        QTest::newRow("defaults descending") << 1 << 10 << false << none
            << QStringLiteral("Order By 성명 Desc, 전화1, 일자");
        QTest::newRow("both serial") << 34 << 34 << true << none
            << QStringLiteral("Order By CodeMan  Asc, CodeMan, 일자");
        // A numeric second key leaves a space between val(...) and the comma; a plain one does
        // not.
        QTest::newRow("serial then numeric") << 34 << 19 << false << flags({19})
            << QStringLiteral("Order By CodeMan  Desc, val(그룹) , 일자");
        QTest::newRow("serial then other") << 34 << 1 << true << none
            << QStringLiteral("Order By CodeMan  Asc, 성명, 일자");
        // The first key is never wrapped when the second is the serial order.
        QTest::newRow("numeric then serial") << 19 << 34 << true << flags({19})
            << QStringLiteral("Order By 그룹 Asc, CodeMan, 일자");
        QTest::newRow("numeric numeric") << 19 << 33 << true << flags({19, 33})
            << QStringLiteral("Order By val(그룹)  Asc, val(f33) , 일자");
        QTest::newRow("numeric then other") << 19 << 1 << false << flags({19})
            << QStringLiteral("Order By val(그룹)  Desc, 성명, 일자");
        QTest::newRow("other then numeric") << 1 << 19 << true << flags({19})
            << QStringLiteral("Order By 성명 Asc, val(그룹) , 일자");
        QTest::newRow("same item twice") << 1 << 1 << true << none
            << QStringLiteral("Order By 성명 Asc, 성명, 일자");
        QTest::newRow("flag on the other field only") << 3 << 1 << true << flags({19})
            << QStringLiteral("Order By 주소11 Asc, 성명, 일자");
        // A zip code first: by its numeric value, always ascending (the direction is removed), every
        // occurrence of the field wrapped, also one flagged numeric.
        QTest::newRow("home zip descending") << 8 << 1 << false << none
            << QStringLiteral("Order By val(우편번호2), 성명, 일자");
        QTest::newRow("home zip ascending") << 8 << 1 << true << none
            << QStringLiteral("Order By val(우편번호2), 성명, 일자");
        // Two wraps meet here: the numeric flag gives val(우편번호1), and the zip rule then wraps the
        // field name inside it again.
        QTest::newRow("company zip numeric wrapped twice") << 5 << 1 << true << flags({5})
            << QStringLiteral("Order By val(val(우편번호1)) , 성명, 일자");
        QTest::newRow("company zip twice") << 5 << 5 << true << flags({5})
            << QStringLiteral("Order By val(val(우편번호1)) , val(val(우편번호1)) , 일자");
        QTest::newRow("company zip unflagged twice") << 5 << 5 << false << none
            << QStringLiteral("Order By val(우편번호1), val(우편번호1), 일자");
        QTest::newRow("zip then serial") << 5 << 34 << true << none
            << QStringLiteral("Order By val(우편번호1), CodeMan, 일자");
        // Only the first key's zip field is wrapped by the zip rule.
        QTest::newRow("zip second only") << 1 << 8 << true << none
            << QStringLiteral("Order By 성명 Asc, 우편번호2, 일자");
        QTest::newRow("home zip then company zip") << 8 << 5 << true << none
            << QStringLiteral("Order By val(우편번호2), 우편번호1, 일자");
        // -1 in either place gives item 1, while the out-of-range -7 in the next row falls back to
        // item 10 for the second key.
        QTest::newRow("nothing chosen is the name") << -1 << -1 << true << none
            << QStringLiteral("Order By 성명 Asc, 성명, 일자");
        QTest::newRow("saved items out of range") << 99 << -7 << true << none
            << QStringLiteral("Order By 성명 Asc, 전화1, 일자");
    }
    void clause()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, ascending);
        QFETCH(FieldFlags, numeric);
        QFETCH(QString, expected);
        QCOMPARE(DefSort(SortChoice{first, second, ascending}, names(), numeric), expected);
    }

    void zipDirectionsAgree_data()
    {
        QTest::addColumn<int>("first");
        QTest::newRow("company zip") << 5;
        QTest::newRow("home zip") << 8;
    }
    void zipDirectionsAgree()
    {
        QFETCH(int, first);
        const FieldFlags none{};
        QCOMPARE(DefSort({first, 1, false}, names(), none), DefSort({first, 1, true}, names(), none));
        // Without the zip rule the direction still counts.
        QVERIFY(DefSort({9, 1, false}, names(), none) != DefSort({9, 1, true}, names(), none));
    }

    void firstPick_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("expectedSecond");
        // The second item passed in is dropped unless 성명 comes first: 20 becomes 1 here, while the
        // third row keeps its 19.
        QTest::newRow("other item brings the name") << 3 << 20 << 1;
        QTest::newRow("name on both moves to phone") << 1 << 1 << 10;
        QTest::newRow("name keeps a different second") << 1 << 19 << 19;
        QTest::newRow("serial") << 34 << 34 << 1;
    }
    void firstPick()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, expectedSecond);
        const SortChoice c = afterFirstItemPicked({first, second, true});
        QCOMPARE(c.first, first);
        QCOMPARE(c.second, expectedSecond);
        QVERIFY(c.ascending);
    }
};

// Only text is built here, so no GUI application is started.
QTEST_GUILESS_MAIN(TestSortOrder)
#include "tst_sort_order.moc"
