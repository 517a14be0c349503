/*
 * Checks how the member grid gets its twenty columns: two chosen items first, then eighteen from a
 * saved order or, if that is absent or unusable, from the field positions in ascending order.
 * gridColumns() settles position and caption together, validColumnOrder() decides whether a saved
 * order may be used, and the width functions supply a saved width or the default for each column.
 * Orders and widths live in files of the 옵션 folder, so the file tests run on a temporary program
 * folder.
 */
#include "members/list_columns.h"

#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace members;

namespace {
// Reduces the columns to their positions, so choice() compares plain number lists; captions()
// covers the texts.
QList<int> positions(const std::array<GridColumn, kGridColumns> &cols)
{
    QList<int> p;
    for (const GridColumn &c : cols)
        p << c.position;
    return p;
}
} // namespace

// Needed to pass an order that may be absent through the test table.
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
        // After 1 and 10 the filling counts up from 0 and skips both, so its eighteen columns end
        // at 19.
        QTest::newRow("defaults") << 1 << 10 << std::optional<ColumnOrder>()
            << QList<int>{1, 10, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        // Item 34 stands for the serial number and becomes position 52. That is outside the
        // filling range, so only 1 is skipped and the columns end at 18.
        QTest::newRow("serial first") << 34 << 1 << std::optional<ColumnOrder>()
            << QList<int>{52, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        QTest::newRow("same item twice") << 1 << 1 << std::optional<ColumnOrder>()
            << QList<int>{1, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        // Twenty values, of which the first eighteen count, so 20 and 21 are dropped. 34 turns
        // into 52 and -1 into 1. Unlike the default filling, a saved order may repeat the two
        // chosen columns: 1 and 10 both appear twice.
        ColumnOrder saved{34, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 33, 20, 21};
        QTest::newRow("saved order, extra lines ignored") << 1 << 10 << std::optional<ColumnOrder>(saved)
            << QList<int>{1, 10, 52, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 33};
        QTest::newRow("short order falls back") << 1 << 10 << std::optional<ColumnOrder>(ColumnOrder{3, 4})
            << QList<int>{1, 10, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        // Parentheses give eighteen entries of value 2; braces would give two entries. The single
        // 40 then discards the whole order, not just its own column.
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
        c[10] = QStringLiteral("회사 전화");
        // Entry i of the order lands in column i + 2, behind the two chosen ones, so saved[0] is
        // checked in cols[2].
        ColumnOrder saved(18, 0);
        saved[0] = 34;
        saved[1] = -1;
        const auto cols = gridColumns({34, 10, true}, saved, c);
        QCOMPARE(cols[0].caption, QStringLiteral("일련번호"));
        QCOMPARE(cols[1].caption, QStringLiteral("회사전화"));
        QCOMPARE(cols[2], (GridColumn{52, QStringLiteral("일련번호")}));
        QCOMPARE(cols[3], (GridColumn{1, QStringLiteral("성명")}));
        QCOMPARE(cols[4], (GridColumn{0, QStringLiteral("관리등급")}));
        // The length must be eighteen; repeated values, even -1 throughout, are allowed.
        QVERIFY(!validColumnOrder(ColumnOrder(17, 0)));
        QVERIFY(validColumnOrder(ColumnOrder(18, -1)));
    }

    void widths()
    {
        // A missing value, zero and a negative width all give the default, as do the columns past
        // the end of the list; the loop from 2 covers both cases.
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

    void widthFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<double>>("expected");
        QList<double> defaults(kGridColumns, 1635);
        QList<double> ten = defaults;
        for (int i = 0; i < 10; ++i)
            ten[i] = 1000 + i;
        QByteArray tenLines;
        // Blanks around the number match what saveColumnWidths() is expected to write. Ten lines
        // leave columns 10 to 19 at the default.
        for (int i = 0; i < 10; ++i)
            tenLines += " " + QByteArray::number(1000 + i) + " \r\n";
        QTest::newRow("ten widths") << tenLines << ten;
        QList<double> mixed = defaults;
        mixed[0] = 1200.5;
        QTest::newRow("fraction, text and zero") << QByteArray("1200.5\r\nabc\r\n 0 \r\n-3\r\n") << mixed;
        QTest::newRow("empty file") << QByteArray() << defaults;
    }
    void widthFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<double>, expected);
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/DefColWidth3.brv"), file);
        const auto w = loadColumnWidths(p.home());
        QCOMPARE(QList<double>(w.begin(), w.end()), expected);
    }

    void widthFileCreatedAndSaved()
    {
        TempProgram p;
        // Without a width file, loading returns the defaults and also creates the file, one line
        // for each of the twenty columns.
        const auto w = loadColumnWidths(p.home());
        QCOMPARE(w[19], 1635.0);
        QCOMPARE(p.readFile(QStringLiteral("옵션/DefColWidth3.brv")), QByteArray().append(" 1635 \r\n").repeated(20));
        std::array<double, kGridColumns> changed = w;
        changed[3] = 2000;
        // A fraction must survive the round trip through the text file.
        changed[4] = 812.5;
        saveColumnWidths(p.home(), changed);
        QCOMPARE(loadColumnWidths(p.home()), changed);
    }

    void orderFile()
    {
        TempProgram p;
        // No file means no order at all, which is different from an order that fails validation.
        QVERIFY(!loadColumnOrder(p.home()));
        QStringList lines;
        // Writes 32 lines although an order has eighteen; the loader must keep just the first
        // eighteen.
        for (int i = 0; i < 32; ++i)
            lines << QString::number(i == 0 ? 34 : i == 1 ? -1 : i);
        p.writeFile(QStringLiteral("옵션/항목순서4.brv"), codec::joinLines(lines));
        const std::optional<ColumnOrder> order = loadColumnOrder(p.home());
        QVERIFY(order);
        QCOMPARE(order->size(), 18);
        QVERIFY(validColumnOrder(*order));
        QCOMPARE(order->at(0), 34);
        QCOMPARE(order->at(1), -1);
        // A line that is not a whole number does not make the load fail. It yields an order that
        // validColumnOrder() refuses, so gridColumns() falls back to the default filling.
        lines[5] = QStringLiteral("abc");
        p.writeFile(QStringLiteral("옵션/항목순서4.brv"), codec::joinLines(lines));
        QVERIFY(!validColumnOrder(*loadColumnOrder(p.home())));
        lines[5] = QStringLiteral("2.5");
        p.writeFile(QStringLiteral("옵션/항목순서4.brv"), codec::joinLines(lines));
        QVERIFY(!validColumnOrder(*loadColumnOrder(p.home())));
    }
};

QTEST_GUILESS_MAIN(TestListColumns)
#include "tst_list_columns.moc"
