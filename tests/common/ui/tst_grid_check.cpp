/*
 * Clicks through a small check box grid and compares boxes, colours and the noted row after each
 * step. A click is played by setting the current cell and then calling GridCheckClick, which works
 * on that cell. The row highlighted last is remembered in the table's "Tag" property, so the
 * result of a click depends on the one before it. Checked rows keep their highlight when the mark
 * moves on, unchecked ones turn plain again.
 */
#include "common/ui/grid_check.h"

#include <QTableWidget>
#include <QtTest>

namespace {
// A grid of the usual layout: header row 0 and three data rows, column 0 the boxes, two text columns.
struct Grid {
    QTableWidget table{4, 3};
    explicit Grid(const QList<int> &checked = {})
    {
        for (int r = 1; r < 4; ++r) {
            // Only rows 1 to 3 are looked up in the list; the header box starts unchecked whatever
            // the list holds.
            SetGridCheck(&table, r, checked.contains(r));
            table.setItem(r, 1, new QTableWidgetItem(QStringLiteral("이름%1").arg(r)));
        }
        SetGridCheck(&table, 0, false);
    }
    void click(int row, int column)
    {
        // The current cell must be set first, since GridCheckClick gets the table alone and no row
        // or column.
        table.setCurrentCell(row, column);
        GridCheckClick(&table);
    }
    QString text0(int row) const { return table.item(row, 0)->text(); }
    // Column 2 is left without items by the constructor, so a highlighted row also proves that the
    // highlight step created the missing item. The colour is taken from the active palette group
    // by name, because the table is never shown.
    bool highlighted(int row) const
    {
        const QTableWidgetItem *item = table.item(row, 2);
        return item && item->background().color() == table.palette().color(QPalette::Active, QPalette::Highlight)
            && item->foreground().color() == QColor(Qt::white);
    }
    bool plain(int row) const
    {
        const QTableWidgetItem *item = table.item(row, 1);
        return item && item->background().color() == QColor(Qt::white) && item->foreground().color() == gridPlainText();
    }
    // The last noted row as text. A table without the property gives an empty string, meaning no
    // row is noted yet.
    QString tag() const { return table.property("Tag").toString(); }
};
} // namespace

class TestGridCheck : public QObject {
    Q_OBJECT
private slots:
    void dataRowToggles()
    {
        Grid g({2});
        g.click(2, 0);
        QVERIFY(!GridChecked(&g.table, 2));
        // The cell text repeats the check state as a digit after the blanks, so both have to
        // change together.
        QCOMPARE(g.text0(2), QStringLiteral("     0"));
        g.click(2, 0);
        QVERIFY(GridChecked(&g.table, 2));
        QCOMPARE(g.text0(2), QStringLiteral("     1"));
        QCOMPARE(g.tag(), QStringLiteral("2"));
    }

    void rowWithoutBoxGetsAnEmptyBoxFirst()
    {
        // This table never went through SetGridCheck, so cell (1, 0) has no item. The first click
        // creates the unchecked box and the second one checks it.
        QTableWidget t(2, 2);
        t.setCurrentCell(1, 0);
        GridCheckClick(&t);
        QCOMPARE(t.item(1, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(t.item(1, 0)->text(), QStringLiteral("     0"));
        GridCheckClick(&t);
        QVERIFY(GridChecked(&t, 1));
    }

    void headerBoxInvertsEachRow()
    {
        Grid g({1, 3});
        // Each data row is inverted and not set to the header's state: with 1 and 3 checked, the
        // click leaves 2 alone checked.
        g.click(0, 0);
        QVERIFY(GridChecked(&g.table, 0));
        QVERIFY(!GridChecked(&g.table, 1));
        QVERIFY(GridChecked(&g.table, 2));
        QVERIFY(!GridChecked(&g.table, 3));
        QCOMPARE(g.text0(1), QStringLiteral("     0"));
        QCOMPARE(g.text0(2), QStringLiteral("     1"));
        QCOMPARE(g.text0(3), QStringLiteral("     0"));
        // The highlight step then applies to the last row.
        QCOMPARE(g.table.currentRow(), 3);
        QVERIFY(g.highlighted(3));
        QCOMPARE(g.tag(), QStringLiteral("3"));
    }

    void otherColumnOnlyMovesTheHighlight()
    {
        Grid g({1});
        g.click(2, 1);
        QVERIFY(GridChecked(&g.table, 1));
        QVERIFY(!GridChecked(&g.table, 2));
        QVERIFY(g.highlighted(2));
        // The click was in column 1; the current cell is moved back to the box column.
        QCOMPARE(g.table.currentColumn(), 0);
        QCOMPARE(g.tag(), QStringLiteral("2"));

        // Moving on: the unchecked row 2 goes back to plain, row 3 is highlighted.
        g.click(3, 2);
        QVERIFY(g.plain(2));
        QVERIFY(g.highlighted(3));
        QCOMPARE(g.tag(), QStringLiteral("3"));
    }

    void checkedRowKeepsItsHighlight()
    {
        Grid g({1});
        g.click(1, 1);
        QVERIFY(g.highlighted(1));
        g.click(2, 1);
        // Row 1 is checked, so it stays highlighted while row 2 is highlighted too. An unchecked
        // row would have turned plain here.
        QVERIFY(g.highlighted(1));
        QVERIFY(g.highlighted(2));
    }

    void clickingTheNotedUncheckedRowAgainShowsItPlain()
    {
        Grid g;
        g.click(2, 1);
        QVERIFY(g.highlighted(2));
        // The tag already says 2 and the row is unchecked, so taking the highlight off the noted
        // row wins over marking the clicked one.
        g.click(2, 1);
        QVERIFY(g.plain(2));
    }

    void tagPastTheLastRowIsIgnored()
    {
        Grid g;
        // The grid has rows 0 to 3, so 9 names a row that does not exist, as after a table has
        // shrunk.
        g.table.setProperty("Tag", QStringLiteral("9"));
        g.click(1, 1);
        QVERIFY(g.highlighted(1));
        QCOMPARE(g.tag(), QStringLiteral("1"));
    }

    void headerRowOutsideColumnZeroChangesNothing()
    {
        Grid g({2});
        g.click(0, 1);
        QVERIFY(GridChecked(&g.table, 2));
        QVERIFY(!GridChecked(&g.table, 0));
        // Not even the noted row is written for a click on a header text.
        QCOMPARE(g.tag(), QString());
    }
};

QTEST_MAIN(TestGridCheck)
#include "tst_grid_check.moc"
