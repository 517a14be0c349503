/*
 * Checks which items the twenty grid columns show, with their captions and widths. The two chosen
 * items come first, and eighteen more follow from the saved order or, when that is absent or
 * invalid, from the default sequence. The choice table passes through gridColumns and positions,
 * while captions and widths are tested on their own.
 */
#include "roster/list_columns.h"

#include <QtTest>

using namespace roster;

namespace {
QList<int> positions(const std::array<GridColumn, kGridColumns> &cols)
{
    QList<int> p;
    for (const GridColumn &c : cols)
        p << c.position;
    return p;
}
} // namespace

// Lets QtTest carry the optional order in a data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<ColumnOrder>)

class TestListColumns : public QObject {
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<std::optional<ColumnOrder>>("order");
        QTest::addColumn<QList<int>>("expected");
        // The default sequence counts up from 0 and leaves out the chosen 1 and 10, so it ends at
        // 19.
        QTest::newRow("defaults") << 1 << 10 << std::optional<ColumnOrder>()
            << QList<int>{1, 10, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        // Item 34 appears as position 52. Only 1 is then left out of the sequence, which ends at
        // 18.
        QTest::newRow("serial first") << 34 << 1 << std::optional<ColumnOrder>()
            << QList<int>{52, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        QTest::newRow("same item twice") << 1 << 1 << std::optional<ColumnOrder>()
            << QList<int>{1, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        // Only the first 18 entries count: 34 becomes 52, -1 becomes 1, and 20 and 21 are dropped.
        // The repeated 10 stays.
        ColumnOrder saved{34, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 33, 20, 21};
        QTest::newRow("saved order, extra lines ignored") << 1 << 10 << std::optional<ColumnOrder>(saved)
            << QList<int>{1, 10, 52, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 33};
        QTest::newRow("short order falls back") << 1 << 10 << std::optional<ColumnOrder>(ColumnOrder{3, 4})
            << QList<int>{1, 10, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        // One bad entry discards the whole order, not just its own column.
        ColumnOrder bad(18, 2);
        bad[5] = 40;
        QTest::newRow("value off the screen falls back") << 1 << 10 << std::optional<ColumnOrder>(bad)
            << QList<int>{1, 10, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    }
    void choice()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(std::optional<ColumnOrder>, order);
        QFETCH(QList<int>, expected);
        QCOMPARE(positions(gridColumns({first, second, true}, order, defaultCaptions())), expected);
    }

    void captions()
    {
        Captions c = defaultCaptions();
        // The blank inside a caption is removed for the grid.
        c[10] = QStringLiteral("회사 전화");
        ColumnOrder saved(18, 0);
        saved[0] = 34;
        saved[1] = -1;
        const auto cols = gridColumns({34, 10, true}, saved, c);
        QCOMPARE(cols[0].caption, QStringLiteral("일련번호"));
        QCOMPARE(cols[1].caption, QStringLiteral("회사전화"));
        QCOMPARE(cols[2], (GridColumn{52, QStringLiteral("일련번호")}));
        QCOMPARE(cols[3], (GridColumn{1, QStringLiteral("성명")}));
        QCOMPARE(cols[4], (GridColumn{0, QStringLiteral("관리등급")}));
        // Exactly 18 entries pass here, and -1 is a valid one.
        QVERIFY(!validColumnOrder(ColumnOrder(17, 0)));
        QVERIFY(validColumnOrder(ColumnOrder(18, -1)));
    }

    void widths()
    {
        // Missing, zero and negative widths take the default, as do columns beyond the saved list.
        QList<std::optional<double>> saved{1000, 1200.5, std::nullopt, 0, -5};
        const auto w = columnWidths(saved);
        QCOMPARE(w[0], 1000.0);
        QCOMPARE(w[1], 1200.5);
        for (int i = 2; i < kGridColumns; ++i)
            QCOMPARE(w[i], kDefaultColumnWidth);
        const auto none = columnWidths({});
        for (double v : none)
            QCOMPARE(v, 1635.0);
    }
};

QTEST_GUILESS_MAIN(TestListColumns)
#include "tst_list_columns.moc"
