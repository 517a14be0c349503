// The .xlsx reader (through the reader process) over workbooks made in the test from hand-written parts and one
// openpyxl wrote: a workbook cut short, without its shared strings, pointing past them or without its worksheet
// is refused as damaged with the part named; every cell type of the format reads as the sheet shows it.
#include "platform/app_error.h"
#include "platform/spreadsheet_reader.h"
#include "support/fixture_files.h"
#include "support/temp_program.h"
#include "support/xlsx_builder.h"

#include <QtTest>

#include <xlsxwriter.h>

namespace {

// Integer division drops an odd byte, so 7 bytes leave 3. A part cut this way loses its closing
// root tag, and the reader meets the end of the data inside an open element.
QByteArray half(const QByteArray &b) { return b.left(b.size() / 2); }

// These names serve both as keys into the fixture's parts and as text the error message must
// contain, so one constant keeps the two in step.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kStrings = QStringLiteral("xl/sharedStrings.xml");

} // namespace

// Every test builds its workbook through a TempProgram of its own, so none depends on another or
// on their order. Rows and columns passed to text() and value() start at 0 while the references in
// the XML start at 1: text(299, 1) is the cell B300.
class TestXlsxCells : public QObject {
    Q_OBJECT
private slots:
    // Both ends of the sheet are compared, row 1 and row 300, so a read that stopped early or lost
    // its last cells would show.
    void readsWholeWorkbook()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("명단.xlsx");
        QVERIFY(fixture::writeXlsx(path, fixture::memberParts(300)));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.rows, 300);
        QCOMPARE(s.columns, 3);
        QCOMPARE(s.text(0, 0), QStringLiteral("회원1"));
        QCOMPARE(s.text(299, 1), QStringLiteral("010-1234-300"));
        QCOMPARE(s.text(299, 2), QStringLiteral("A300"));
        QCOMPARE(s.formulasWithoutValue, 0);
        // The first rows only: the rest of the sheet is not read.
        const sheet::Sheet head = sheet::readSheet(path, 0, 2);
        QCOMPARE(head.rows, 2);
        QCOMPARE(head.text(1, 0), QStringLiteral("회원2"));
        // A limit of 2 rows fills the indexes 0 and 1; index 2 is the first one left out, although
        // the file has 300 rows.
        QVERIFY(!head.value(2, 0).isValid());
    }

    // Each row damages one part and gives the sentence the error must contain. The Korean particle
    // after a part name follows the sound the name ends in, 이 after .xml and 가 after .rels, so it
    // is spelled out row by row.
    void refusesDamaged_data()
    {
        QTest::addColumn<QString>("part");      // the part to change
        QTest::addColumn<QString>("change");    // "cut", "drop" or "break"
        QTest::addColumn<QString>("says");
        const QString damaged = QStringLiteral("손상된 엑셀 화일입니다: ");
        QTest::newRow("sheet cut halfway") << kSheet << "cut" << damaged + kSheet + QStringLiteral("이 중간에 끝납니다");
        QTest::newRow("shared strings cut") << kStrings << "cut" << damaged + kStrings + QStringLiteral("이 중간에 끝납니다");
        QTest::newRow("styles cut") << "xl/styles.xml" << "cut" << damaged + QStringLiteral("xl/styles.xml이 중간에 끝납니다");
        QTest::newRow("workbook cut") << "xl/workbook.xml" << "cut" << damaged + QStringLiteral("xl/workbook.xml이 중간에 끝납니다");
        QTest::newRow("relationships cut") << "xl/_rels/workbook.xml.rels" << "cut"
                                           << damaged + QStringLiteral("xl/_rels/workbook.xml.rels가 중간에 끝납니다");
        // A1 is the first cell of the sheet and takes its text from the shared strings, so it is
        // the one named when they are missing.
        QTest::newRow("no shared strings") << kStrings << "drop"
                                           << damaged + kStrings + QStringLiteral("이 없습니다 (A1 칸이 그 문자열을 씁니다)");
        // 300 rows of 3 texts use the indexes 0 to 899, and C300 holds the last one: 299 * 3 + 2 =
        // 899. Raised to 900 it points exactly one past the end, the narrowest miss a bounds check
        // has to catch.
        QTest::newRow("index past the end") << kSheet << "past" << damaged + kSheet +
                                                                       QStringLiteral("의 C300 칸이 ") + kStrings +
                                                                       QStringLiteral("에 없는 문자열(900번)을 가리킵니다");
        QTest::newRow("no worksheet part") << kSheet << "drop" << damaged + kSheet + QStringLiteral("이 없습니다");
        QTest::newRow("no workbook part") << "xl/workbook.xml" << "drop" << damaged + QStringLiteral("xl/workbook.xml이 없습니다");
        QTest::newRow("no relationships") << "xl/_rels/workbook.xml.rels" << "drop"
                                          << damaged + QStringLiteral("xl/_rels/workbook.xml.rels가 없습니다");
        QTest::newRow("sheet not well-formed") << kSheet << "break" << damaged + kSheet + QStringLiteral("을 읽을 수 없습니다");
    }
    void refusesDamaged()
    {
        QFETCH(QString, part);
        QFETCH(QString, change);
        QFETCH(QString, says);
        TempProgram p;
        fixture::XlsxParts parts = fixture::memberParts(300);
        // Without this check a row naming a part the fixture lacks could leave the workbook
        // undamaged and blame the reader for accepting it.
        QVERIFY(parts.contains(part));
        // A change other than cut, drop and past falls to the last branch. It misspells the row
        // end tags without altering the length, so the part is whole to its last byte but its tags
        // do not match, which must be reported differently from a part that ends early.
        if (change == QLatin1String("cut"))
            parts[part] = half(parts[part]);
        else if (change == QLatin1String("drop"))
            parts.remove(part);
        else if (change == QLatin1String("past"))
            parts[part].replace("<v>899</v>", "<v>900</v>");
        else
            parts[part].replace("</row>", "</rwo>");
        const QString path = p.home() + QStringLiteral("손상.xlsx");
        QVERIFY(fixture::writeXlsx(path, parts));
        // QFAIL is reached only when readSheet returns normally. The catch takes AppError alone,
        // so an exception of another type is not mistaken for a proper refusal.
        try {
            sheet::readSheet(path);
            QFAIL("read");
        } catch (const AppError &e) {
            QCOMPARE(e.number, int(AppError::InvalidArgument));
            // The sentence is searched for rather than compared whole, because the description
            // must also carry the name of the file.
            QVERIFY2(e.description.contains(says), qPrintable(e.description));
            QVERIFY2(e.description.contains(QStringLiteral("손상.xlsx")), qPrintable(e.description));
        }
    }

    // The reader sends the cells on while it reads, thousands at a time: a sheet that lists its rows last to first,
    // and a cell given twice (the later one counts), still comes in whole, in place, as read in this process.
    void rowsOutOfOrderComeInPlace()
    {
        TempProgram p;
        QByteArray rows;
        for (int r = 3000; r >= 1; --r) {
            // The row number is also the value in column A and the end of the text in column B, so
            // a cell that lands in the wrong place gives itself away.
            const QByteArray n = QByteArray::number(r);
            rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n + "\" t=\"inlineStr\"><is><t>회원" +
                    n + "</t></is></c></row>";
        }
        // Row 3000 went out with the first thousands; it comes again at the end.
        rows += "<row r=\"3000\"><c r=\"B3000\" t=\"inlineStr\"><is><t>나중</t></is></c></row>";
        const QString path = p.home() + QStringLiteral("거꾸로.xlsx");
        QVERIFY(fixture::writeXlsx(path, fixture::xlsxParts(fixture::worksheetXml(rows))));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.rows, 3000);
        // 3000 rows of 2 cells make 6000. A repeated B3000 that was appended instead of replacing
        // the first would make 6001, and a repeated row that wiped the earlier A3000 would make
        // 5999.
        QCOMPARE(s.cells.size(), 6000);
        // The order must rise strictly, by row and then by column: two equal neighbours would be
        // one cell listed twice.
        for (qsizetype i = 1; i < s.cells.size(); ++i) {
            const sheet::Cell &a = s.cells.at(i - 1), &b = s.cells.at(i);
            QVERIFY(a.row < b.row || (a.row == b.row && a.column < b.column));
        }
        QCOMPARE(s.text(0, 0), QStringLiteral("1"));
        QCOMPARE(s.text(2998, 1), QStringLiteral("회원2999"));
        QCOMPARE(s.text(2999, 1), QStringLiteral("나중"));
        // The same file read without the reader process must give the same cells. The sizes are
        // compared first because the loop uses one index for both lists.
        const sheet::Sheet here = sheet::readSheetHere(path);
        QCOMPARE(here.cells.size(), s.cells.size());
        for (qsizetype i = 0; i < s.cells.size(); ++i)
            QCOMPARE(s.textOf(s.cells.at(i)), here.textOf(here.cells.at(i)));
    }

    // A sheet whose writer gives its elements a prefix, and declares one on a cell, reads as a plain one.
    void readsPrefixedElements()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("접두.xlsx");
        // The namespace declaration on the second cell has r as its local name, so a reader that
        // looked only at what follows the colon could take urn:x for the cell's reference. B1 is
        // left out, which makes the column of C1 depend on that reference and not on counting
        // cells.
        const QByteArray sheet =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:worksheet "
            "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData><x:row r=\"1\">"
            "<x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>홍길동</x:t></x:is></x:c>"
            "<x:c xmlns:r=\"urn:x\" r=\"C1\"><x:v>7</x:v></x:c></x:row></x:sheetData></x:worksheet>";
        QVERIFY(fixture::writeXlsx(path, fixture::xlsxParts(sheet)));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 0), QStringLiteral("홍길동"));
        QCOMPARE(s.text(0, 2), QStringLiteral("7"));
        QCOMPARE(s.cells.size(), 2);
    }

    void needsNoSharedStringsWithoutStringCells()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("숫자.xlsx");
        QVERIFY(fixture::writeXlsx(path, fixture::xlsxParts(fixture::worksheetXml(
                                              "<row r=\"1\"><c r=\"B1\"><v>12.5</v></c></row>"))));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 1), QStringLiteral("12.5"));
    }

    void readsEveryCellType_data()
    {
        // The fragment continues the start tag of A1: any attributes, the closing bracket, then
        // the content. A cell without attributes therefore begins with the bracket itself.
        QTest::addColumn<QByteArray>("cell");    // the <c> of A1, its content
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("noValue");
        QTest::newRow("date, General") << QByteArray("t=\"d\"><v>2024-03-01</v>") << "2024-03-01" << 0;
        QTest::newRow("date and time, General") << QByteArray("t=\"d\"><v>2024-03-01T09:30:15</v>") << "2024-03-01 09:30:15" << 0;
        QTest::newRow("date at midnight, General") << QByteArray("t=\"d\"><v>1999-12-31T00:00:00</v>") << "1999-12-31" << 0;
        QTest::newRow("date, its format") << QByteArray("s=\"1\" t=\"d\"><v>2024-03-01</v>") << "2024.03.01" << 0;
        // Excel's day numbers include a 29 February 1900 that never existed. Counting from 30
        // December 1899, right for later dates, gives 2 for 1 January 1900 where Excel has 1, so a
        // conversion that ignores this shows the wrong day.
        QTest::newRow("date before March 1900") << QByteArray("s=\"1\" t=\"d\"><v>1900-01-01</v>") << "1900.01.01" << 0;
        QTest::newRow("inline string") << QByteArray("t=\"inlineStr\"><is><t>홍길동</t></is>") << "홍길동" << 0;
        QTest::newRow("inline rich string") << QByteArray("t=\"inlineStr\"><is><r><t>홍</t></r><r><t>길동</t></r></is>")
                                            << "홍길동" << 0;
        // XML 1.0 cannot hold U+0001 at all and turns a bare carriage return into a line feed, so
        // the format writes both as _xHHHH_.
        QTest::newRow("inline escapes") << QByteArray("t=\"inlineStr\"><is><t>a_x0001_b_x000D_c</t></is>")
                                        << "a\u0001b\rc" << 0;
        // _x005F_ stands for the underscore alone. The decoded underscore must not be joined with
        // the following x0001_ and decoded a second time.
        QTest::newRow("escaped underscore") << QByteArray("t=\"inlineStr\"><is><t>_x005F_x0001_</t></is>") << "_x0001_" << 0;
        // G is no hexadecimal digit, and _x12 has neither four digits nor the closing underscore,
        // so both stay as typed.
        QTest::newRow("not an escape") << QByteArray("t=\"inlineStr\"><is><t>_x00G1_ _x12</t></is>") << "_x00G1_ _x12" << 0;
        QTest::newRow("true") << QByteArray("t=\"b\"><v>1</v>") << "TRUE" << 0;
        QTest::newRow("false") << QByteArray("t=\"b\"><v>0</v>") << "FALSE" << 0;
        QTest::newRow("error") << QByteArray("t=\"e\"><v>#DIV/0!</v>") << "" << 0;
        // A formula without a v element and one with an empty v element both count as lacking a
        // value; the error cell above shows nothing either but is not counted.
        QTest::newRow("formula, no value") << QByteArray("><f>B1*2</f>") << "" << 1;
        QTest::newRow("formula, empty value") << QByteArray("><f>B1*2</f><v></v>") << "" << 1;
        QTest::newRow("formula, cached number") << QByteArray("><f>B1*2</f><v>6</v>") << "6" << 0;
        QTest::newRow("formula, cached text") << QByteArray("t=\"str\"><f>B1&amp;\"x\"</f><v>3x</v>") << "3x" << 0;
    }
    void readsEveryCellType()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QString, shown);
        QFETCH(int, noValue);
        TempProgram p;
        const QString path = p.home() + QStringLiteral("칸.xlsx");
        QVERIFY(fixture::writeXlsx(path, fixture::xlsxParts(fixture::worksheetXml(
                                              "<row r=\"1\"><c r=\"A1\" " + cell + "</c><c r=\"B1\"><v>3</v></c></row>"))));
        // B1 is checked after each form of A1 to show that the reader left A1 at the right place
        // and carried nothing over into the next cell.
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 0), shown);
        QCOMPARE(s.formulasWithoutValue, noValue);
        QCOMPARE(s.text(0, 1), QStringLiteral("3"));
    }

    void decodesSharedStringEscapes()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("공유.xlsx");
        QVERIFY(fixture::writeXlsx(path, fixture::xlsxParts(
                                             fixture::worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                                                   "<c r=\"B1\" t=\"s\"><v>1</v></c></row>"),
                                             fixture::sharedStringsXml({"줄_x000D_끝", "_x005F_x000D_ 그대로"}))));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 0), QStringLiteral("줄\r끝"));
        QCOMPARE(s.text(0, 1), QStringLiteral("_x000D_ 그대로"));
    }

    // A workbook written the way the program writes its own: a control character goes out escaped and comes
    // back as itself.
    void readsBackWhatLibxlsxwriterEscapes()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("내보내기.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        // The literal is split because a hexadecimal escape takes all the hex digits that follow:
        // unsplit, the b would become part of the character code.
        worksheet_write_string(ws, 0, 0, "a\x01" "b", nullptr);
        worksheet_write_string(ws, 0, 1, QStringLiteral("메모\r\n둘째").toUtf8().constData(), nullptr);
        // workbook_close writes the file and frees the workbook, so reading has to wait for it.
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 0), QStringLiteral("a\u0001b"));
        QCOMPARE(s.text(0, 1), QStringLiteral("메모\r\n둘째"));
    }

    void readsOpenpyxlWorkbook()
    {
        TempProgram p;
        const QString path = p.writeFile(QStringLiteral("openpyxl.xlsx"),
                                         fixture::fixtureBytes(QStringLiteral("xlsx/openpyxl-formulas-dates.xlsx")));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.name, QStringLiteral("회원"));
        QCOMPARE(s.text(1, 0), QStringLiteral("홍길동"));
        QCOMPARE(s.text(1, 1), QString());              // a formula openpyxl stored without its value
        QCOMPARE(s.text(1, 2), QStringLiteral("2024-03-01"));
        // The hour shows as 9 here, where the date cells in General format above give 09.
        QCOMPARE(s.text(1, 3), QStringLiteral("2024-03-01 9:30:15"));
        QCOMPARE(s.text(2, 2), QStringLiteral("1999-12-31"));
        QCOMPARE(s.text(1, 4), QStringLiteral("30000"));
        QCOMPARE(s.text(2, 4), QString());
        QCOMPARE(s.formulasWithoutValue, 3);
    }
};

// The tests need no window, so a QCoreApplication is enough. The moc file has to be included after
// the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestXlsxCells)
#include "tst_xlsx_cells.moc"
