// How much of a sheet the sheet import's mapping screen takes: data rows, the last column, the preview.
#include "transfer/sheet_extent.h"

#include <QtTest>

using namespace transfer;

namespace {

// A sheet from "row,column=text" cells (both from 0); "#" in a text becomes a number cell.
sheet::Sheet sheetOf(const QStringList &cells)
{
    // Builds the sheet in memory, so no workbook file or reader takes part in these tests.
    sheet::Sheet s;
    for (const QString &cell : cells) {
        const QString place = cell.section(QLatin1Char('='), 0, 0);
        const QString text = cell.section(QLatin1Char('='), 1);
        const int r = place.section(QLatin1Char(','), 0, 0).toInt(), c = place.section(QLatin1Char(','), 1).toInt();
        // "#12" is stored as the number 12 and "#0" as the number 0, which lets a test tell a zero
        // from an empty text.
        s.set(r, c, text.startsWith(QLatin1Char('#')) ? QVariant(text.mid(1).toDouble()) : QVariant(text));
        // The size grows to the furthest cell named, even one with an empty text: "1,0=" makes the
        // sheet two rows high although row 1 holds no data.
        s.rows = qMax(s.rows, r + 1);
        s.columns = qMax(s.columns, c + 1);
    }
    return s;
}

} // namespace

class TestSheetExtent : public QObject {
    Q_OBJECT
private slots:
    void dataRows_data();
    void dataRows();
    void lastColumn_data();
    void lastColumn();
    void countText();
    void preview();
    void previewStopsAtMaxRows();
    void letters();
};

// The expected lists hold row indexes from 0, so the first sheet row is 0.
void TestSheetExtent::dataRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("empty sheet") << QStringList{} << QList<int>{};
    QTest::newRow("rows 1 to 12, nothing counted past them")
        << [] { QStringList c; for (int r = 0; r < 12; ++r) c << QStringLiteral("%1,0=x").arg(r); return c; }()
        << [] { QList<int> r; for (int i = 0; i < 12; ++i) r << i; return r; }();
    // Rows 4 to 14 are eleven blanks in a row, and row 15 is still found. A long gap must not be
    // taken for the end of the data.
    QTest::newRow("inner blank rows left out, rows after ten blanks kept")
        << QStringList{"0,0=a", "3,1=b", "15,2=c"} << QList<int>{0, 3, 15};
    QTest::newRow("data only right of column I counts") << QStringList{"0,0=a", "1,9=j", "2,71=bt"}
                                                        << QList<int>{0, 1, 2};
    // Index 71 (BT) is the last of the 72 columns and 72 (BU) the first outside them, so a row
    // filled only there is left out.
    QTest::newRow("past the 72 columns does not count") << QStringList{"0,0=a", "1,72=bu"} << QList<int>{0};
    // Row 1 exists but holds an empty text and is dropped, while the number 0 in row 2 counts as
    // data.
    QTest::newRow("an empty text is no data") << QStringList{"0,0=a", "1,0=", "2,0=#0"} << QList<int>{0, 2};
    QTest::newRow("blanks are no data") << QStringList{"0,0=a", "1,0=   ", "2,3= "} << QList<int>{0};
    QTest::newRow("data far below row 100") << QStringList{"0,0=h", "500,3=x"} << QList<int>{0, 500};
}

void TestSheetExtent::dataRows()
{
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, rows);
    QCOMPARE(sheetDataRows(sheetOf(cells)), rows);
}

// The result is a column index from 0. An empty sheet and one that uses only column A both give 0,
// so the result alone cannot tell them apart.
void TestSheetExtent::lastColumn_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("last");
    QTest::newRow("empty") << QStringList{} << 0;
    QTest::newRow("column A only") << QStringList{"0,0=a", "5,0=b"} << 0;
    QTest::newRow("widest row decides") << QStringList{"0,0=a", "1,4=e", "2,2=c"} << 4;
    QTest::newRow("found below row 100") << QStringList{"0,0=a", "150,9=j"} << 9;
    // Column 79 lies past BT and is ignored, which leaves column A as the last one used.
    QTest::newRow("up to BT") << QStringList{"0,0=a", "3,79=x"} << 0;
    QTest::newRow("BT itself") << QStringList{"0,0=a", "3,71=x", "4,79=y"} << 71;
    QTest::newRow("empty text is not used") << QStringList{"0,0=a", "0,6="} << 0;
    QTest::newRow("blanks are not used") << QStringList{"0,0=a", "0,6=  "} << 0;
}

void TestSheetExtent::lastColumn()
{
    QFETCH(QStringList, cells);
    QFETCH(int, last);
    QCOMPARE(sheetLastColumn(sheetOf(cells)), last);
}

void TestSheetExtent::countText()
{
    QCOMPARE(sheetCountText(13), QStringLiteral("13건"));
    QCOMPARE(sheetCountText(0), QStringLiteral("0건"));
}

void TestSheetExtent::preview()
{
    // The cell at 3,2 lies to the right of the previewed columns. It still makes row 3 part of the
    // preview, where both shown cells are then empty.
    const sheet::Sheet s = sheetOf({"0,0=성명", "0,1=주소", "2,0=가\r\n나", "2,1=#12", "3,2=outside"});
    // The second argument is the index of the last column to show, so 1 gives two texts per row.
    const QList<QStringList> rows = sheetPreview(s, 1);
    QCOMPARE(rows.size(), 4);   // up to the last row that holds data, blank rows shown as they stand
    QCOMPARE(rows[0], (QStringList{"성명", "주소"}));
    QCOMPARE(rows[1], (QStringList{"", ""}));
    // The carriage return and the line feed each become a space, hence two between 가 and 나. The
    // number 12 is shown without decimals.
    QCOMPARE(rows[2], (QStringList{"가  나", "12"}));
    QCOMPARE(rows[3], (QStringList{"", ""}));
}

// Each of the 150 rows holds its own index as text, so the last text shows where the preview
// stopped: "99" means the first 100 rows were taken.
void TestSheetExtent::previewStopsAtMaxRows()
{
    QStringList cells;
    for (int r = 0; r < 150; ++r)
        cells << QStringLiteral("%1,0=%1").arg(r);
    const QList<QStringList> rows = sheetPreview(sheetOf(cells), 0);
    QCOMPARE(rows.size(), kPreviewRows);
    QCOMPARE(rows.last(), QStringList{QStringLiteral("99")});
}

void TestSheetExtent::letters()
{
    // The argument is the last column index, included in the result, so 71 gives 72 entries. Index
    // 71 is 2 * 26 + 19, which makes B and T.
    const QStringList l = sheetColumnLetters(71);
    QCOMPARE(l.size(), 72);
    QCOMPARE(l[0], QStringLiteral("A"));
    QCOMPARE(l[25], QStringLiteral("Z"));
    QCOMPARE(l[26], QStringLiteral("AA"));
    QCOMPARE(l[51], QStringLiteral("AZ"));
    QCOMPARE(l[52], QStringLiteral("BA"));
    QCOMPARE(l[71], QStringLiteral("BT"));
}

QTEST_GUILESS_MAIN(TestSheetExtent)
#include "tst_sheet_extent.moc"
