// The grid selection: runs with rows left out, single rows in the order added, and the follow-the-current rule.
#include "members/selection.h"

#include <QtTest>

using members::Selection;

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    void singlesKeepTheirOrder()
    {
        Selection s;
        s.add(5);
        s.add(2);
        s.add(9);
        s.add(2);   // already there
        QCOMPARE(s.items(), QVector<int>({5, 2, 9}));
        QCOMPARE(s.item(0), 5);
        QCOMPARE(s.item(2), 9);
        QCOMPARE(s.item(3), -1);
        s.remove(2);
        QCOMPARE(s.items(), QVector<int>({5, 9}));
        QVERIFY(!s.contains(2));
        s.toggle(2);
        QCOMPARE(s.items(), QVector<int>({5, 9, 2}));
    }

    void largeRunWithRowsLeftOut()
    {
        Selection s;
        s.selectRun(0, 49999, {0, 1, 7, 49999, 60000});   // 60000 is not in the list and is ignored
        QCOMPARE(s.count(), 49996);
        QCOMPARE(s.item(0), 2);
        QCOMPARE(s.item(4), 6);
        QCOMPARE(s.item(5), 8);
        QCOMPARE(s.item(49995), 49998);
        QCOMPARE(s.item(49996), -1);
        QVERIFY(!s.contains(7));
        QVERIFY(s.contains(8));
        QVERIFY(!s.contains(50000));
        const QVector<int> all = s.items();
        QCOMPARE(all.size(), 49996);
        QCOMPARE(all.first(), 2);
        QCOMPARE(all.last(), 49998);
        QVERIFY(!all.contains(7));

        s.add(7);       // back into the run: list order
        s.add(50005);   // outside it: after the run
        s.remove(100);
        QCOMPARE(s.count(), 49997);
        QCOMPARE(s.item(5), 7);
        QCOMPARE(s.items().last(), 50005);
        QVERIFY(!s.items().contains(100));
    }

    void extendingKeepsEarlierRowsInPlace()
    {
        Selection s;
        s.add(7);
        s.add(2);
        s.extendToRun(0, 9);   // select-all over ten rows: 7 and 2 first, the rest in list order, none twice
        QCOMPARE(s.count(), 10);
        QCOMPARE(s.items(), QVector<int>({7, 2, 0, 1, 3, 4, 5, 6, 8, 9}));
        QCOMPARE(s.item(1), 2);
        QCOMPARE(s.item(2), 0);
        QCOMPARE(s.item(9), 9);
        s.add(12);   // after the run
        s.remove(2);   // a single inside the run: gone, not back into the run
        QVERIFY(!s.contains(2));
        QCOMPARE(s.count(), 10);
        QCOMPARE(s.item(0), 7);
        QCOMPARE(s.item(1), 0);
        QCOMPARE(s.item(9), 12);
        s.remove(7);
        s.add(2);   // a row of the run that was left out goes back in list order
        QCOMPARE(s.items(), QVector<int>({0, 1, 2, 3, 4, 5, 6, 8, 9, 12}));
        s.extendToRun(0, 14);   // again: the rows left out join the run, 12 keeps its place in it
        QCOMPARE(s.count(), 15);
        QCOMPARE(s.item(7), 7);
        QCOMPARE(s.item(14), 12);
        QVERIFY(!s.items().contains(15));
    }

    void blocksFollowTheRowsBefore()
    {
        Selection s;
        s.add(8);
        s.addRows(2, 5);   // no run yet: kept as one
        QCOMPARE(s.items(), QVector<int>({8, 2, 3, 4, 5}));
        s.addRows(7, 9);   // 8 is there already; the others row by row
        QCOMPARE(s.items(), QVector<int>({8, 2, 3, 4, 5, 7, 9}));
        s.addRows(4, 3);   // empty block
        QCOMPARE(s.count(), 7);
    }

    void manySinglesAddedAndRemoved()
    {
        // A long shift-selection arrives row by row and is dropped row by row.
        Selection s;
        for (int r = 49999; r >= 0; --r)
            s.add(r);
        QCOMPARE(s.count(), 50000);
        QCOMPARE(s.item(0), 49999);
        QCOMPARE(s.item(49999), 0);
        for (int r = 0; r < 50000; r += 2)
            s.remove(r);
        QCOMPARE(s.count(), 25000);
        QCOMPARE(s.item(24999), 1);
        QVERIFY(s.contains(3));
        QVERIFY(!s.contains(4));
    }

    void runOfOtherBounds()
    {
        Selection s;
        s.selectRun(2, 4, {2});
        QCOMPARE(s.items(), QVector<int>({3, 4}));
        s.selectRun(3, 2);   // empty
        QVERIFY(s.isEmpty());
        QCOMPARE(s.item(0), -1);
    }

    void followCurrent()
    {
        Selection s;
        s.followCurrent(0);
        QCOMPARE(s.items(), QVector<int>({0}));
        s.followCurrent(1);   // one row: it moves with the current row
        QCOMPARE(s.items(), QVector<int>({1}));
        s.add(4);
        s.add(6);
        s.followCurrent(2);   // three rows: a block survives moving
        QCOMPARE(s.items(), QVector<int>({1, 4, 6}));
        s.selectRun(0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8});   // a run with one row left
        s.followCurrent(3);
        QCOMPARE(s.items(), QVector<int>({3}));
        s.clear();
        s.followCurrent(-1);   // empty list
        QVERIFY(s.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSelection)
#include "tst_selection.moc"
