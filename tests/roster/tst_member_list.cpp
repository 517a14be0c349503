/*
 * Checks the member list model on temporary database files: a filter and an Order By clause go
 * into refresh(), which reads the ordered keys, and the record of a row is read later, when it is
 * asked for. That split is why several tests change the file between two reads and look at what
 * the model still holds. Small hand-made rows give orders that can be worked out by hand, while a
 * larger generated file compares the model's order with a plain table scan. Selection is kept by
 * row in the model and is tested together with refreshing and removing.
 */
#include "../members/member_fixture.h"
#include "roster/complex_search.h"
#include "members/member_filter.h"
#include "members/member_list.h"
#include "support/member_generator.h"

#include "platform/app_error.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace roster;
using namespace members;
using namespace rosterfixture;

// Needed for a QList<Condition> column in the test table, and has to stand at global scope before
// the first use of that type as a metatype.
Q_DECLARE_METATYPE(members::Condition)

namespace {
// Builds the Order By clause from two field positions. The fields flagged in numeric are compared
// by value; by default none is flagged.
QString sortBy(int first, int second, bool ascending, FieldFlags numeric = {})
{
    return DefSort({first, second, ascending}, memberFieldNames(), numeric);
}

// Goes row by row through keyAt() and count(), so it also checks the mapping from row to key.
QList<qint64> keys(const MemberListModel &m)
{
    QList<qint64> k;
    for (int i = 0; i < m.count(); ++i)
        k << m.keyAt(i);
    return k;
}

// Members 2 and 4 share a name, so their phones decide between them. The zip codes and class texts
// are chosen so that text order and number order differ.
struct Fixture {
    TempProgram p;
    std::shared_ptr<db::Database> d = createMemberFile(p);
    Fixture()
    {
        db::Transaction t(*d);
        addMember(*d, 1, {{1, "다"}, {10, "02-1"}, {8, "100-200"}, {19, "10"}});
        addMember(*d, 2, {{1, "가"}, {10, "02-2"}, {8, "99-1"}, {19, "2"}});
        addMember(*d, 3, {{1, "나"}, {10, "02-3"}, {8, "300"}, {19, "1기"}});
        addMember(*d, 4, {{1, "가"}, {10, "02-0"}, {8, ""}, {19, "O'Brien"}});
        t.commit();
    }
};

// A generated member file with members that sort alike, Null fields and Latin names in several cases added after the
// generated ones.
struct GeneratedFixture {
    TempProgram p;
    std::shared_ptr<db::Database> d;
    GeneratedFixture()
    {
        // The directory must exist before the generator can create the file in it, and the file
        // before d can open it. For that reason d has no initialiser of its own here.
        QDir().mkpath(p.home() + QStringLiteral("데이타"));
        const QString path = p.home() + QStringLiteral("데이타/Member.mdb");
        fixture::generateMemberFile(path, 3000, 0);
        d = db::Database::open(path);
        db::Transaction t(*d);
        const QString phone = QStringLiteral("02-000-0000");
        // Alike in phone and 관리등급 but not in name: the name's index holds them the other way round.
        addMember(*d, 9001, {{0, "정회원"}, {1, "하김"}, {10, phone}});
        addMember(*d, 9002, {{0, "정회원"}, {1, "가김"}, {10, phone}});
        // Alike in every sort field, the names alike only without case.
        addMember(*d, 9003, {{0, "정회원"}, {1, "김같음"}, {10, phone}});
        addMember(*d, 9004, {{0, "정회원"}, {1, "KIM"}, {10, phone}});
        addMember(*d, 9005, {{0, "정회원"}, {1, "김같음"}, {10, phone}});
        addMember(*d, 9006, {{0, "정회원"}, {1, "kim"}, {10, phone}});
        addMember(*d, 9007, {{0, "정회원"}, {1, "Kim"}, {10, phone}});
        addMember(*d, 9008, {{0, "정회원"}, {1, "kimchi"}, {10, "031-1"}});
        addMember(*d, 9009, {{0, "정회원"}, {1, ""}, {10, phone}});
        for (const qint64 key : {9010, 9011, 9012})
            addMember(*d, key, {{0, "정회원"}, {1, "김널"}, {10, phone}});
        // Two Null names tie with each other, so only the table's order can decide between them,
        // and 9009 has an empty name beside them to tell Null from empty text.
        d->execute(QStringLiteral("update 회원명부 set 성명 = NULL where codeman in (9010, 9011)"));
        // A Null in the phone and date fields tests the place of Null where these are sort fields.
        d->execute(QStringLiteral("update 회원명부 set 전화1 = NULL, 일자 = NULL where codeman = 9012"));
        t.commit();
    }
};

// Puts condition i into slot i, its values under the same index, so the question marks and the
// values stay in step when the slots are joined. The parentheses hold an Or inside a condition
// together: without them "a and b or c" would read as "(a and b) or c". The list must not be
// longer than the number of slots.
ListFilter filterOf(const QList<Condition> &conditions)
{
    ListFilter f;
    for (int i = 0; i < conditions.size(); ++i) {
        f.where[i] = (i ? QStringLiteral(" and (") : QStringLiteral(" where (")) + conditions[i].sql + u')';
        f.params[i] = conditions[i].values;
    }
    return f;
}
} // namespace

class TestMemberList : public QObject {
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QList<qint64>>("expected");
        // The names sort as 가, 가, 나, 다; for the two 가 the phone "02-0" of member 4 comes before
        // "02-2" of member 2.
        QTest::newRow("name, phone") << sortBy(1, 10, true) << QList<qint64>{4, 2, 3, 1};
        // Only the first field turns round. The phone still ascends, so member 4 stays before
        // member 2 within the same name.
        QTest::newRow("name descending") << sortBy(1, 10, false) << QList<qint64>{1, 3, 4, 2};
        QTest::newRow("serial descending") << sortBy(34, 34, false) << QList<qint64>{4, 3, 2, 1};
        // By value the codes are "" = 0, "99-1" = 99, "100-200" = 100 and "300" = 300, giving 4,
        // 2, 1, 3. As text "100-200" would come before "99-1".
        QTest::newRow("home zip by value") << sortBy(8, 1, true) << QList<qint64>{4, 2, 1, 3};
        // Sorted first by a zip code the list is ascending by its value whichever direction is chosen.
        QTest::newRow("home zip descending") << sortBy(8, 1, false) << QList<qint64>{4, 2, 1, 3};
        FieldFlags numeric{};
        numeric[19] = true;
        // The leading number counts: "O'Brien" is 0, "1기" is 1, then 2 and 10. As text "10" would
        // come before "2".
        QTest::newRow("class year numeric") << sortBy(19, 1, true, numeric) << QList<qint64>{4, 3, 2, 1};
    }
    void order()
    {
        QFETCH(QString, sort);
        QFETCH(QList<qint64>, expected);
        Fixture f;
        MemberListModel m;
        m.refresh(f.d, {}, sort);
        QCOMPARE(keys(m), expected);
    }

    void statementAndFilter()
    {
        Fixture f;
        MemberListModel m;
        // Qt's tester watches the model's signals and index rules during each refresh and fails
        // the test when they are broken.
        QAbstractItemModelTester tester(&m);
        const QString sort = sortBy(1, 10, true);
        m.refresh(f.d, {}, sort);
        QCOMPARE(m.sql(), QStringLiteral("Select * from 회원명부 Order By 성명 Asc, 전화1, 일자"));
        ListFilter filter;
        // A slot brings its own keyword and leading space, which is where the double space in the
        // expected statement comes from.
        filter.where[0] = QStringLiteral(" where 성명 = ?");
        filter.params[0] = {QStringLiteral("가")};
        filter.where[1] = QStringLiteral(" and 그룹 = ?");
        filter.params[1] = {QStringLiteral("O'Brien")};
        m.refresh(f.d, filter, sort);
        QCOMPARE(keys(m), QList<qint64>{4});
        // The statement keeps its question marks; the values are bound apart from it, so the
        // apostrophe in "O'Brien" cannot end a string.
        QCOMPARE(m.sql(), QStringLiteral("Select * from 회원명부  where 성명 = ? and 그룹 = ? Order By 성명 Asc, 전화1, 일자"));
        QCOMPARE(m.text(0, 19), QStringLiteral("O'Brien"));
    }

    // A filtered list keeps the order a read of the whole table sorted in memory gives (ties in the table's order,
    // Null first, letters compared without case), whichever way it reads the keys.
    void filteredOrderAsTheWholeTableSorted_data()
    {
        QTest::addColumn<QList<Condition>>("conditions");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("indexAlone");   // SQLite's own plan reads the name's index alone
        const QStringList names = memberFieldNames();
        const auto find = [&](int position, FindMode mode, const QString &word) {
            return findBarCondition(names, position, mode, word);
        };
        FieldFlags numeric{};
        numeric[19] = true;
        const QString byName = sortBy(1, 10, true);
        const QString byNameDown = sortBy(1, 10, false);
        QTest::newRow("성명 contains, name order") << QList<Condition>{find(1, FindMode::Contains, "김")} << byName << true;
        QTest::newRow("성명 contains, name descending") << QList<Condition>{find(1, FindMode::Contains, "김")} << byNameDown
                                                     << true;
        // The names "KIM", "kim" and "Kim" tie when case is ignored, so their order must be that
        // of the table and not that of their letters.
        QTest::newRow("성명 contains a Latin letter") << QList<Condition>{find(1, FindMode::Contains, "K")} << byNameDown << true;
        QTest::newRow("성명 not contains") << QList<Condition>{find(1, FindMode::NotContains, "김")} << byName << true;
        QTest::newRow("성명 not empty") << QList<Condition>{find(1, FindMode::NotContains, "")} << byNameDown << true;
        QTest::newRow("성명 same, other case") << QList<Condition>{find(1, FindMode::Same, "kIm")} << byName << true;
        // An empty word takes in the empty name of 9009 and the Null names of 9010 and 9011, which
        // have to be ordered together.
        QTest::newRow("성명 same empty or Null") << QList<Condition>{find(1, FindMode::Same, "")} << byName << true;
        // Members 9001 and 9002 tie in both sort fields, so 9001 comes first as in the table. Keys
        // read from the name's index arrive as 가김, 하김, which is 9002 first, and would be wrong if
        // taken as they come.
        QTest::newRow("성명 contains, phone and 관리등급 order")
            << QList<Condition>{find(1, FindMode::Contains, "김")} << sortBy(10, 0, true) << true;
        QTest::newRow("전화1 contains, phone descending")
            << QList<Condition>{find(10, FindMode::Contains, "02-0")} << sortBy(10, 0, false) << true;
        QTest::newRow("성명 contains, serial order") << QList<Condition>{find(1, FindMode::Contains, "김")} << sortBy(34, 1, true)
                                                   << false;
        QTest::newRow("two conditions on the name's index")
            << QList<Condition>{find(1, FindMode::Contains, "김"), find(10, FindMode::NotContains, "031")} << byName << true;
        QTest::newRow("성명 contains, address order") << QList<Condition>{find(1, FindMode::Contains, "김")}
                                                    << sortBy(3, 1, true) << false;
        QTest::newRow("성명 contains, numeric class order")
            << QList<Condition>{find(1, FindMode::Contains, "김")} << sortBy(19, 1, true, numeric) << false;
        QTest::newRow("company address contains") << QList<Condition>{find(3, FindMode::Contains, "서울")} << byName << false;
        QTest::newRow("직책 same") << QList<Condition>{find(2, FindMode::Same, "회장")} << byNameDown << false;
        QTest::newRow("class number range") << QList<Condition>{numberRangeCondition(QStringLiteral("그룹"), "1", "10")}
                                            << byName << false;
        // One condition made of two rows. The optional is dereferenced at once, which is valid
        // because both rows are switched on and filled.
        ComplexSearch both = defaultComplexSearch();
        both.rows[0] = {true, 1, ComplexSimilar, QStringLiteral("김")};
        both.rows[1] = {true, 2, ComplexSame, QStringLiteral("회장")};
        QTest::newRow("multi-condition, And") << QList<Condition>{*complexCondition(names, both)} << byName << false;
        // The first table row already holds its finished condition, so changing the search here
        // affects only the next one.
        both.orJoin = true;
        QTest::newRow("multi-condition, Or") << QList<Condition>{*complexCondition(names, both)} << byName << false;
    }
    void filteredOrderAsTheWholeTableSorted()
    {
        QFETCH(QList<Condition>, conditions);
        QFETCH(QString, sort);
        QFETCH(bool, indexAlone);
        // Built on first use and shared by the data rows, as generating the file for each would be
        // slow. Sharing works because the test only reads from it.
        if (!generated_)
            generated_ = std::make_unique<GeneratedFixture>();
        GeneratedFixture &f = *generated_;
        const ListFilter filter = filterOf(conditions);
        // Asks SQLite how it would run the plain query. If an index or the schema changes, the
        // comparison with indexAlone fails, instead of the row silently no longer covering the way
        // of reading it was written for.
        const QStringList plan = f.d->queryPlan(QStringLiteral("select codeman from 회원명부 ") + filter.sql() + u' ' + sort,
                                                filter.values());
        QCOMPARE(plan.value(0).contains(QStringLiteral("USING COVERING INDEX")), indexAlone);
        // The reference order: NOT INDEXED forces a scan of the table, so members that tie arrive
        // in the table's order before they are sorted.
        const std::vector<qint64> whole = f.d->loadSortedKeys(
            QStringLiteral("[회원명부].codeman"), QStringLiteral("from 회원명부 NOT INDEXED ") + filter.sql(), sort,
            filter.values());
        // Some members are left out, and more than one is left to order.
        const qint64 everyone = f.d->scalar(QStringLiteral("select count(*) from 회원명부")).toLongLong();
        // Without this check an empty, single or complete result would pass although it proves
        // nothing about filtering and order.
        QVERIFY2(whole.size() > 1 && qint64(whole.size()) < everyone, qPrintable(QString::number(whole.size())));
        MemberListModel m;
        m.refresh(f.d, filter, sort);
        QCOMPARE(m.keys(), whole);
    }
    // Qt Test calls it once after the last test, so the shared file is released there and not
    // after each data row.
    void cleanupTestCase() { generated_.reset(); }

    void failedQueryKeepsTheList()
    {
        Fixture f;
        MemberListModel m;
        m.refresh(f.d, {}, sortBy(1, 10, true));
        m.select(2);
        ListFilter bad;
        // The value matches the single question mark, so the unknown column is the one reason for
        // the failure.
        bad.where[0] = QStringLiteral(" where 없는필드 = ?");
        bad.params[0] = {1};
        QVERIFY_THROWS_EXCEPTION(AppError, m.refresh(f.d, bad, sortBy(1, 10, true)));
        // Keys, database, selection and statement are all still those of the good refresh: nothing
        // may be replaced before the new query has succeeded.
        QCOMPARE(keys(m), (QList<qint64>{4, 2, 3, 1}));
        QCOMPARE(m.database(), f.d);
        QCOMPARE(m.selectedRows(), QList<int>{2});
        QCOMPARE(m.sql(), QStringLiteral("Select * from 회원명부 Order By 성명 Asc, 전화1, 일자"));
        QVERIFY(f.d->isOpen());
    }

    void zipRetry_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");   // empty: no retry
        // Both occurrences of val() around the zip field go, the spacing is left alone, and the
        // bare field is then sorted as text.
        QTest::newRow("home") << "x Order By val(우편번호2) Asc, val(우편번호2), 일자"
                              << "x Order By 우편번호2 Asc, 우편번호2, 일자";
        QTest::newRow("company") << "Order By val(우편번호1)  Asc, 성명" << "Order By 우편번호1  Asc, 성명";
        // A val() around another field is not touched and gives no value, which value_or() turns
        // into the empty text expected here.
        QTest::newRow("none") << "Order By val(그룹)  Asc, 성명" << "";
    }
    void zipRetry()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(withoutZipVal(sql).value_or(QString()), expected);
    }

    void pagesAndColumns()
    {
        TempProgram p;
        auto d = createMemberFile(p);
        {
            // The names are padded to four digits, so text order is number order and the member in
            // a row can be computed. Keys run from 5000 to 5999.
            db::Transaction t(*d);
            for (int i = 0; i < 1000; ++i)
                addMember(*d, 5000 + i, {{1, QStringLiteral("회원%1").arg(i, 4, 10, QLatin1Char('0'))},
                                         {14, QStringLiteral("010-%1").arg(i)}});
            t.commit();
        }
        MemberListModel m;
        QAbstractItemModelTester tester(&m);
        m.refresh(d, {}, sortBy(1, 10, false));
        // Model columns are places in the grid, not field positions: the name is field 1 but
        // stands in column 0. text() takes the field position instead.
        m.setColumns(gridColumns({1, 10, false}, std::nullopt, defaultCaptions()));
        QCOMPARE(m.rowCount(), 1000);
        QCOMPARE(m.columnCount(), 20);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("성명"));
        QCOMPARE(m.headerData(14, Qt::Horizontal).toString(), QStringLiteral("휴대폰"));
        for (int row : {0, 127, 128, 500, 999}) {
            // The list descends by name, so row 0 holds number 999 and row 999 number 0.
            const int i = 999 - row;
            QCOMPARE(m.data(m.index(row, 0)).toString(), QStringLiteral("회원%1").arg(i, 4, 10, QLatin1Char('0')));
            QCOMPARE(m.data(m.index(row, 14)).toString(), QStringLiteral("010-%1").arg(i));
            QCOMPARE(m.keyAt(row), 5000 + i);
            QCOMPARE(m.rowOfKey(5000 + i), row);
        }
        // The row after the last gives an empty record and is no error.
        QCOMPARE(m.record(1000), QVariantList());
        // Key 5999 is row 0, whose record has been read above. The update goes past the model,
        // which has no way of noticing it.
        d->execute(QStringLiteral("update [회원명부] set 성명 = ? where codeman = ?"), {QStringLiteral("바뀜"), 5999});
        QCOMPARE(m.text(0, 1), QStringLiteral("회원0999"));   // read with its page
        // Rereads the records but not the order: sorted anew, "바뀜" would leave the top of this
        // descending list, yet it is still in row 0.
        m.reloadRows();
        QCOMPARE(m.text(0, 1), QStringLiteral("바뀜"));
    }

    void keysAndRowsOfAChangingFile()
    {
        Fixture f;
        MemberListModel m;   // no view: no page is read before the test reads it
        // An empty list: no rows, no record, no row for a key.
        ListFilter none;
        none.where[0] = QStringLiteral(" where 성명 = ?");
        none.params[0] = {QStringLiteral("없는사람")};
        m.refresh(f.d, none, sortBy(1, 10, true));
        QCOMPARE(m.count(), 0);
        QCOMPARE(m.record(0), QVariantList());
        QCOMPARE(m.rowOfKey(1), -1);

        // The same model is filled after an empty result, so nothing of the empty list may remain.
        m.refresh(f.d, {}, sortBy(1, 10, true));
        QCOMPARE(keys(m), (QList<qint64>{4, 2, 3, 1}));
        // Looked up before the next refresh on purpose, so that a remembered row for key 3 would
        // be out of date when it is asked for again.
        QCOMPARE(m.rowOfKey(3), 2);
        QCOMPARE(m.rowOfKey(99), -1);
        // A member deleted after the keys were read: its row stays in the list and reads empty; the other rows of
        // its page are read as they are.
        f.d->execute(QStringLiteral("delete from [회원명부] where codeman = ?"), {2});
        QCOMPARE(m.record(1), QVariantList());
        QCOMPARE(m.text(1, 1), QString());
        QCOMPARE(m.text(0, 1), QStringLiteral("가"));
        QCOMPARE(m.text(2, 1), QStringLiteral("나"));
        QCOMPARE(m.text(3, 1), QStringLiteral("다"));
        // The rows of keys follow the next refresh, also when they were looked up before it.
        m.refresh(f.d, {}, sortBy(1, 10, false));
        QCOMPARE(keys(m), (QList<qint64>{1, 3, 4}));
        QCOMPARE(m.rowOfKey(3), 1);
        QCOMPARE(m.rowOfKey(2), -1);
        QCOMPARE(m.text(1, 1), QStringLiteral("나"));
    }

    void removedKeysLeaveTheList()
    {
        Fixture f;
        MemberListModel m;
        QAbstractItemModelTester tester(&m);
        m.refresh(f.d, {}, sortBy(1, 10, true));
        QCOMPARE(m.text(1, 1), QStringLiteral("가"));   // the page is read before the delete
        QCOMPARE(m.rowOfKey(3), 2);
        m.select(1);
        f.d->execute(QStringLiteral("delete from [회원명부] where codeman in (2, 1)"));
        // Key 99 is not in the list and is passed over. Rows 1 and 3 go, so the removed rows are
        // not next to each other.
        m.removeKeys({2, 1, 99});
        // The rows after them move up and read their own members; nothing stays selected.
        QCOMPARE(keys(m), (QList<qint64>{4, 3}));
        QCOMPARE(m.rowOfKey(3), 1);
        QCOMPARE(m.rowOfKey(2), -1);
        // Row 1 belonged to member 2 and had been read as "가"; a page kept from before the removal
        // would still show that name.
        QCOMPARE(m.text(1, 1), QStringLiteral("나"));
        QCOMPARE(m.selectedCount(), 0);
    }

    void selectionOrder()
    {
        Fixture f;
        MemberListModel m;
        m.refresh(f.d, {}, sortBy(1, 10, true));
        m.select(3);
        m.select(0);
        m.select(2);
        m.select(0);   // already selected: stays in its place
        QCOMPARE(m.selectedRows(), (QList<int>{3, 0, 2}));
        m.deselect(0);
        QCOMPARE(m.selectedRows(), (QList<int>{3, 2}));
        QVERIFY(m.isSelected(2));
        QVERIFY(!m.isSelected(0));
        // Rows selected earlier keep their places, and the missing ones follow in row order: 3, 2,
        // then 0 and 1.
        m.selectAll();
        QCOMPARE(m.selectedRows(), (QList<int>{3, 2, 0, 1}));
        QCOMPARE(m.selectedCount(), 4);
        m.clearSelection();
        QCOMPARE(m.selectedCount(), 0);
        m.select(2);
        m.selectRows(-3, 99);   // a block beyond the list is cut to it
        // The block becomes rows 0 to 3; row 2 was selected before it and stays first.
        QCOMPARE(m.selectedRows(), (QList<int>{2, 0, 1, 3}));
        m.clearSelection();
        m.select(1);
        m.refresh(f.d, {}, sortBy(1, 10, false));
        // A successful refresh drops the selection, since row 1 may now be another member. A
        // failed one keeps it, as failedQueryKeepsTheList() shows.
        QCOMPARE(m.selectedCount(), 0);
    }

private:
    // Empty until the first generated case asks for it.
    std::unique_ptr<GeneratedFixture> generated_;
};

// The model needs no window, so the test runs under a QCoreApplication. The moc file follows
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMemberList)
#include "tst_member_list.moc"
