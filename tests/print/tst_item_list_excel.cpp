/*
 * Builds the item list as sheet cells in memory and as a workbook on disk, and checks where
 * titles, headings and values land. Column 1 holds the running number and each ticked upper row
 * takes the next column; a ticked lower row shares the column of the upper row with the same
 * index. Headings stand in rows 3 and 4 and members start at row 5, with one or two sheet rows
 * each. The export tests add the steps around the sheet: reading the chosen members, naming and
 * saving the file, then passing its address to the opener callback.
 */
#include "print/item_list_excel.h"

#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest>

using namespace print;

namespace {

// Rows with nothing ticked.
ItemRows unticked()
{
    ItemRows r;
    for (int i = 0; i < kItemRows; ++i) {
        r.upper[i] = {i, 0, "0"};
        r.lower[i] = {i, 0, "0"};
    }
    return r;
}

// Field 2 has a value so that a test can search for it where it must not appear. Field 4 stays
// empty, so the joined company address ends in a blank.
QVariantList member(const QString &name, const QString &place)
{
    QVariantList m(53, QString());
    m[1] = name;
    m[2] = "회장";
    m[3] = "서울 중구";
    m[5] = "04524";
    m[6] = "부산 동구";
    m[7] = "101호";
    m[8] = "48000";
    m[41] = place;
    return m;
}

} // namespace

class TestItemListExcel : public QObject {
    Q_OBJECT
private slots:
    void titleColumn_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<int>("column");
        // The values agree with half the count rounded to the even neighbour, and at least 1: 3
        // gives 1.5 and so 2, 5 gives 2.5 and so 2, 7 gives 3.5 and so 4. Plain rounding up would
        // put 5 items in column 3.
        for (auto [n, c] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 4}})
            QTest::addRow("%d items", n) << n << c;
    }
    void titleColumn()
    {
        QFETCH(int, ticked);
        QFETCH(int, column);
        QCOMPARE(itemSheetTitleColumn(ticked), column);
        // The sheet puts it there.
        ItemRows rows = unticked();
        for (int i = 0; i < ticked; ++i)
            rows.upper[i].flag = 1;
        const members::Captions c = members::defaultCaptions();
        const ItemSheet s = itemSheet(rows, itemTexts(c), c, {});
        QCOMPARE(s.text(1, column), QStringLiteral("주소록"));
        QCOMPARE(s.text(3, 1), QStringLiteral("순번"));
        // The title, the number heading and one heading for each ticked row; with one item ticked
        // that is 3 cells.
        QCOMPARE(s.cells.size(), 2 + ticked);   // no member: only the title and the heading row
    }

    void lowerItemsGoUnderTheirUpperColumn()
    {
        members::Captions c = members::defaultCaptions();
        c[3] = "주소 (회사)";
        c[7] = "";
        const QStringList texts = itemTexts(c);
        ItemRows rows = unticked();
        rows.upper[1].flag = 1;                          // 성명
        rows.upper[3] = {kItemCompanyAddress, 1, "45"};  // heading: the caption of field 3 without blanks
        rows.lower[3] = {kItemDeliveryZip, 1, "10"};
        rows.lower[5] = {2, 1, "10"};                    // its upper row is not ticked: no column
        rows.upper[7] = {7, 1, "15"};                    // a caption-less field: empty heading, values kept
        // Three upper rows are ticked, 1, 3 and 7, which become columns 2, 3 and 4. Lower row 3 is
        // ticked as well, so each member takes two sheet rows: 5 and 6, then 7 and 8.
        const ItemSheet s = itemSheet(rows, texts, c, {member("갑", "0"), member("을", "")});

        QCOMPARE(s.text(1, 2), QStringLiteral("주소록"));
        QCOMPARE(s.text(3, 1), QStringLiteral("순번"));
        QCOMPARE(s.text(3, 2), texts[1]);
        QCOMPARE(s.text(3, 3), QStringLiteral("주소(회사)"));
        // An empty heading leaves no cell at all, yet the column stays reserved: the value of
        // field 7 is found in column 4 below.
        QVERIFY(!s.cells.contains({3, 4}));
        // Row 4: the ticked lower item's heading above its column.
        QCOMPARE(s.text(4, 3), QStringLiteral("우편-수신처별"));
        QVERIFY(!s.cells.contains({4, 2}));

        QVERIFY(s.isNumber(5, 1));
        QCOMPARE(s.text(5, 1), QStringLiteral("1"));
        QCOMPARE(s.text(5, 2), QStringLiteral("갑"));
        QCOMPARE(s.text(5, 3), QStringLiteral("서울 중구 "));
        QCOMPARE(s.text(5, 4), QStringLiteral("101호"));
        QCOMPARE(s.text(6, 3), QStringLiteral("04524"));   // 배달장소 "0": the company zip
        // The number and the upper values are not repeated on a member's second sheet row.
        QVERIFY(!s.cells.contains({6, 1}));
        QVERIFY(!s.cells.contains({6, 2}));
        QCOMPARE(s.text(7, 1), QStringLiteral("2"));
        QCOMPARE(s.text(7, 2), QStringLiteral("을"));
        QCOMPARE(s.text(8, 3), QStringLiteral("48000"));   // 배달장소 empty: the home zip
        // Nothing of lower row 5 anywhere.
        for (auto it = s.cells.begin(); it != s.cells.end(); ++it)
            QVERIFY(it.value().toString() != QStringLiteral("회장"));
    }

    void oneRowPerMemberWithoutLowerItems()
    {
        const members::Captions c = members::defaultCaptions();
        ItemRows rows = unticked();
        rows.upper[0].flag = 1;                    // an empty field between two with values
        rows.upper[1].flag = 1;
        rows.upper[2].flag = 1;
        rows.upper[4] = {kItemDeliveryAddress, 1, "45"};
        QVariantList m = member("갑", "1");
        m[1] = QVariant();
        const ItemSheet s = itemSheet(rows, itemTexts(c), c, {member("갑", "1"), m});
        // Without lower items row 4 stays empty but is not closed up: members still start at row
        // 5, now one row each.
        QVERIFY(!s.cells.contains({4, 2}));
        QCOMPARE(s.text(5, 3), QStringLiteral("갑"));
        QCOMPARE(s.text(5, 5), QStringLiteral("부산 동구 101호"));
        QCOMPARE(s.text(6, 1), QStringLiteral("2"));
        // A null name leaves its cell out without moving the rest, so field 2 is still in column
        // 4.
        QVERIFY(!s.cells.contains({6, 3}));
        QCOMPARE(s.text(6, 4), QStringLiteral("회장"));
    }

    void workbookReadsBackInSelectionOrder()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        db::Database &d = *p.state.gdbMember;
        const qint64 a = fixture::addMember(d, {{"성명", "김철수"}, {"배달장소", "0"}, {"주소11", "서울 중구"},
                                                 {"참고14", "A-1"}});
        const qint64 b = fixture::addMember(d, {{"성명", "이영희"}, {"배달장소", "1"}, {"주소21", "부산"}});
        const qint64 gone = fixture::addMember(d, {{"성명", "삭제"}});
        // The id stays in the selection below although its record is gone, as when a member is
        // deleted after being chosen.
        d.execute("delete from 회원명부 where codeman = ?", {gone});

        const members::Captions c = members::defaultCaptions();
        ItemRows rows = unticked();
        rows.upper[1].flag = 1;
        rows.upper[2] = {kItemDeliveryAddress, 1, "30"};
        rows.lower[2] = {kItemCustomerCode, 1, "5"};
        QList<QUrl> opened;
        const QDateTime when(QDate(2026, 12, 26), QTime(9, 5, 7));
        // b comes before a although a was added first, so the sheet can match only if it follows
        // the selection and not the order in the table.
        const ItemExcelOutcome o = exportItemList(p.state, rows, itemTexts(c), c, {b, gone, a}, when,
                                                  [&](const QUrl &u) { opened << u; return true; });
        QCOMPARE(int(o.kind), int(ItemExcelOutcome::Kind::Opened));
        QCOMPARE(o.path, p.home() + "Excel/20261226090507.xlsx");
        QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(o.path)}));
        QCOMPARE(o.members, 2);
        // The one id without a record is reported in the message, while members counts the two
        // that were written.
        QVERIFY(o.message.contains("1명"));
        QCOMPARE(QDir(p.home() + "Excel").entryList(QDir::Files), QStringList({"20261226090507.xlsx"}));

        const XlsxSheet s = readXlsx(o.path);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(s.text("A1"), QStringLiteral("주소록"));
        QCOMPARE(s.text("A3"), QStringLiteral("순번"));
        QCOMPARE(s.text("B3"), QStringLiteral("성명"));
        QCOMPARE(s.text("C3"), QStringLiteral("주소-수신처별"));
        QCOMPARE(s.text("C4"), QStringLiteral("고객코드"));
        QVERIFY(s.cells.value("A5").isNumber);
        QCOMPARE(s.text("B5"), QStringLiteral("이영희"));
        // Place "1" takes the home address, whose second line is not set: "부산" and the joining
        // blank.
        QCOMPARE(s.text("C5"), QStringLiteral("부산 "));
        // Numbering counts the members written, so the deleted one leaves no gap.
        QCOMPARE(s.text("A7"), QStringLiteral("2"));
        QCOMPARE(s.text("B7"), QStringLiteral("김철수"));
        QCOMPARE(s.text("C7"), QStringLiteral("서울 중구 "));
        QVERIFY(!s.cells.contains("C6"));   // 이영희 has no member code
        QCOMPARE(s.text("C8"), QStringLiteral("A-1"));
        QCOMPARE(s.lastRow(), 8);

        // A second export in the same second gets its own name.
        const ItemExcelOutcome again = exportItemList(p.state, rows, itemTexts(c), c, {a}, when, {});
        // No opener is passed this time: the file is still written, and the outcome is Saved with
        // a message instead of Opened.
        QCOMPARE(int(again.kind), int(ItemExcelOutcome::Kind::Saved));
        QCOMPARE(again.path, p.home() + "Excel/20261226090507_2.xlsx");
        QVERIFY(again.message.contains("열 프로그램"));
    }

    void nothingTickedDoesNothing()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        ItemRows rows = unticked();
        // A ticked lower row has no column unless its upper row is ticked too, so this counts as
        // nothing ticked. The export has to stop before it makes the folder.
        rows.lower[0].flag = 1;
        const members::Captions c = members::defaultCaptions();
        bool opened = false;
        const ItemExcelOutcome o = exportItemList(p.state, rows, itemTexts(c), c, {1}, QDateTime::currentDateTime(),
                                                  [&](const QUrl &) { return opened = true; });
        QCOMPARE(int(o.kind), int(ItemExcelOutcome::Kind::NothingTicked));
        QVERIFY(o.message.isEmpty());
        QVERIFY(!opened);
        QVERIFY(!QFileInfo::exists(p.home() + "Excel"));
    }

    void failureNamesThePathAndLeavesNoFile()
    {
        TempProgram p;
        fixture::startWithMemberFile(p.state);
        // A plain file takes the name of the export folder, so the folder cannot be made and the
        // save must fail.
        p.writeFile("Excel", "not a folder");
        const members::Captions c = members::defaultCaptions();
        ItemRows rows = unticked();
        rows.upper[1].flag = 1;
        bool opened = false;
        const ItemExcelOutcome o = exportItemList(p.state, rows, itemTexts(c), c, {1}, QDateTime::currentDateTime(),
                                                  [&](const QUrl &) { return opened = true; });
        QCOMPARE(int(o.kind), int(ItemExcelOutcome::Kind::Failed));
        QVERIFY(o.message.contains(QDir::toNativeSeparators(p.home() + "Excel")));
        QVERIFY(!opened);
        // The file in the way must survive the failed export with its content unchanged.
        QCOMPARE(p.readFile("Excel"), QByteArray("not a folder"));
    }
};

QTEST_GUILESS_MAIN(TestItemListExcel)
#include "tst_item_list_excel.moc"
