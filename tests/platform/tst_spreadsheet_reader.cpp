// The spreadsheet reader over .xls and .xlsx files made in the test: text (Korean too) and number cells where the
// file puts them, shared and inline strings, the sheet asked for, the first rows only when asked, every layout of
// the compound file an .xls is kept in and a workbook LibreOffice wrote; and refusals of a missing file, a file
// that is no workbook, a sheet that is not there, and at once, before FreeXL, a damaged .xls or one whose sheet
// claims more cells than the file can hold.
#include "platform/app_error.h"
#include "platform/spreadsheet_reader.h"
#include "platform/xlsx_fill.h"
#include "support/fixture_files.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"

#include <QFile>
#include <QtTest>

#include <xlsxwriter.h>

// Registers the layout type with Qt's meta-type system, so that readsEveryLayout can carry it
// through QVariant as a test column. The macro has to stand at global scope, before the first use
// of the type in addColumn.
Q_DECLARE_METATYPE(fixture::XlsLayout)

class TestSpreadsheetReader : public QObject {
    Q_OBJECT
private slots:
    // Cells are keyed {row, column}, both from 0, and a QString or a double decides whether a text
    // or a number cell is written.
    void readsTextAndNumbers()
    {
        TempProgram p;
        fixture::XlsCells cells;
        cells[{0, 0}] = QStringLiteral("전자(세금)계산서 종류");
        cells[{0, 50}] = QStringLiteral("AY열");
        cells[{3, 2}] = 1234.5;
        cells[{5, 1}] = QStringLiteral("작성일자");
        cells[{8, 0}] = 7.0;
        const QString path = p.writeFile(QStringLiteral("form.xls"), fixture::xlsWorkbook(cells));

        const sheet::Sheet all = sheet::readSheet(path);
        // The size runs from the top left corner to the furthest filled place, so row 8 gives 9
        // rows and column 50 gives 51 columns, though only five cells are stored.
        QCOMPARE(all.rows, 9);
        QCOMPARE(all.columns, 51);
        QCOMPARE(all.cells.size(), 5);
        QCOMPARE(all.value(0, 0).toString(), QStringLiteral("전자(세금)계산서 종류"));
        QCOMPARE(all.value(0, 50).toString(), QStringLiteral("AY열"));
        QCOMPARE(all.value(3, 2).typeId(), QMetaType::Double);
        QCOMPARE(all.value(3, 2).toDouble(), 1234.5);
        QCOMPARE(all.value(8, 0).toDouble(), 7.0);
        // An empty place gives an invalid QVariant, which a caller can tell apart from an empty
        // text or a zero.
        QVERIFY(!all.value(1, 1).isValid());

        // The third argument is a count of rows, not a last index: 6 keeps rows 0 to 5. The cell
        // at (5, 1) is just inside and the one at (8, 0) is dropped, which leaves four of the
        // five.
        const sheet::Sheet head = sheet::readSheet(path, 0, 6);
        QCOMPARE(head.cells.size(), 4);
        QVERIFY(!head.value(8, 0).isValid());
        QCOMPARE(head.value(5, 1).toString(), QStringLiteral("작성일자"));

        // A row's cells give its columns as the sheet does, for every place, filled, empty or past the end.
        for (int r = -1; r <= 10; ++r) {
            const sheet::RowCells row = all.rowCells(r);
            for (int c = -1; c <= 52; ++c)
                QCOMPARE(row.text(c), all.text(r, c));
        }
        QCOMPARE(all.rowCells(3).text(2), QStringLiteral("1234.5"));
        // A default-made sheet has no rows at all, and asking it for row 0 must still give empty
        // text.
        QCOMPARE(sheet::Sheet().rowCells(0).text(0), QString());
    }

    void readsEveryLayout_data()
    {
        // The first number is the power of two of the sector size: 9 gives 512 bytes and 12 gives
        // 4096. The second asks for the mini stream.
        QTest::addColumn<fixture::XlsLayout>("layout");
        QTest::newRow("512-byte sectors") << fixture::XlsLayout{9, false, 1};
        QTest::newRow("mini stream") << fixture::XlsLayout{9, true, 1};
        QTest::newRow("4096-byte sectors") << fixture::XlsLayout{12, false, 1};
        QTest::newRow("4096-byte sectors, mini stream") << fixture::XlsLayout{12, true, 1};
        QTest::newRow("DIFAT") << fixture::XlsLayout{9, false, 110};
        QTest::newRow("DIFAT, mini stream") << fixture::XlsLayout{9, true, 120};
    }
    // The same two cells go through each layout, so a row that fails points at how the container
    // was read and not at the cells.
    void readsEveryLayout()
    {
        QFETCH(fixture::XlsLayout, layout);
        TempProgram p;
        fixture::XlsCells cells;
        cells[{0, 0}] = QStringLiteral("성명");
        cells[{4, 2}] = 1234.5;
        const QString path = p.writeFile(QStringLiteral("layout.xls"),
                                         fixture::xlsWorkbook({{QStringLiteral("회원"), cells}}, layout));
        const sheet::Sheet s = sheet::readSheet(path);
        // The furthest cell is (4, 2), hence 5 rows and 3 columns.
        QCOMPARE(s.rows, 5);
        QCOMPARE(s.columns, 3);
        QCOMPARE(s.cells.size(), 2);
        QCOMPARE(s.value(0, 0).toString(), QStringLiteral("성명"));
        QCOMPARE(s.value(4, 2).toDouble(), 1234.5);
    }

    void readsLibreOfficeWorkbook()
    {
        TempProgram p;
        const QString path = p.writeFile(QStringLiteral("lo.xls"),
                                         fixture::fixtureBytes(QStringLiteral("xls/libreoffice-two-sheets.xls")));
        const sheet::Sheet members = sheet::readSheet(path);
        QCOMPARE(members.rows, 3);
        QCOMPARE(members.columns, 2);
        QCOMPARE(members.value(0, 0).toString(), QStringLiteral("성명"));
        QCOMPARE(members.value(2, 0).toString(), QStringLiteral("김철수"));
        QCOMPARE(members.value(2, 1).toDouble(), 15.0);
        // Sheets are chosen by index from 0, so 1 is the second sheet.
        const sheet::Sheet dues = sheet::readSheet(path, 1);
        QCOMPARE(dues.value(0, 0).toString(), QStringLiteral("금액"));
        QCOMPARE(dues.value(3, 2).toDouble(), 30000.0);
    }

    // libxlsxwriter makes the two sheets, then fillFirstSheet edits the saved file, so one sheet
    // holds strings stored in two different ways.
    void readsXlsx()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("양식.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *first = workbook_add_worksheet(wb, "첫째");
        worksheet_write_string(first, 0, 0, "작성일자", nullptr);
        worksheet_write_number(first, 3, 2, 1234.5, nullptr);
        worksheet_write_string(first, 8, 27, "끝", nullptr);
        lxw_worksheet *second = workbook_add_worksheet(wb, "둘째");
        worksheet_write_string(second, 1, 1, "둘", nullptr);
        // Closing is what writes the file, and it also frees the workbook with its sheets. The
        // fill below needs the finished file, and wb, first and second must not be used after
        // this.
        workbook_close(wb);
        xlsx::fillFirstSheet(path, {{"B2", "채움"}});   // an inline string

        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.rows, 9);
        QCOMPARE(s.columns, 28);
        // Three cells written by the library and B2 filled in afterwards, which is (1, 1) counted
        // from 0.
        QCOMPARE(s.cells.size(), 4);
        QCOMPARE(s.value(0, 0).toString(), QStringLiteral("작성일자"));
        QCOMPARE(s.value(3, 2).typeId(), QMetaType::Double);
        QCOMPARE(s.value(3, 2).toDouble(), 1234.5);
        QCOMPARE(s.value(8, 27).toString(), QStringLiteral("끝"));
        QCOMPARE(s.value(1, 1).toString(), QStringLiteral("채움"));
        // Rows 0 to 5 leave out only the cell in row 8, so three of the four remain.
        QCOMPARE(sheet::readSheet(path, 0, 6).cells.size(), 3);
        const sheet::Sheet other = sheet::readSheet(path, 1);
        QCOMPARE(other.cells.size(), 1);
        QCOMPARE(other.value(1, 1).toString(), QStringLiteral("둘"));
        // The file has sheets 0 and 1, so 2 is the first index past the end. QFAIL is reached only
        // when nothing was thrown.
        try {
            sheet::readSheet(path, 2);
            QFAIL("read");
        } catch (const AppError &e) {
            QCOMPARE(e.number, int(AppError::InvalidArgument));
        }
    }

    // Each row gives the file's bytes, the sheet to ask for, the error number expected and a text
    // the message must contain.
    void refuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("says");   // what the message must say, when it matters
        const QString size = QStringLiteral("엑셀 화일이 손상되었거나 시트의 크기가 잘못되어 있습니다.");
        // Empty bytes are the sign for refuses() to use a path it has not written.
        QTest::newRow("missing file") << QByteArray() << 0 << int(AppError::FileNotFound) << QString();
        QTest::newRow("text file") << QByteArray("a,b\r\n1,2\r\n") << 0 << int(AppError::InvalidArgument) << QString();
        QTest::newRow("no second sheet") << fixture::xlsWorkbook({{{0, 0}, QStringLiteral("x")}}) << 1
                                         << int(AppError::InvalidArgument) << QString();
        // FreeXL took 24 GB opening it, read out of bounds on the other.
        QTest::newRow("hang-xls") << fixture::fixtureBytes(QStringLiteral("damaged/hang-xls.xls")) << 0
                                  << int(AppError::InvalidArgument) << size;
        QTest::newRow("freexl-oob") << fixture::fixtureBytes(QStringLiteral("damaged/freexl-oob.xls")) << 0
                                    << int(AppError::InvalidArgument) << size;
        // One real cell, but a claimed size of 1,000,000 x 256 = 256,000,000 places. The claim has
        // to be checked against the file before it is believed.
        QTest::newRow("sheet claims 1,000,000 x 256")
            << fixture::xlsWorkbook({{QStringLiteral("Sheet1"), {{{0, 0}, 1.0}}, true, 1000000, 256}}) << 0
            << int(AppError::InvalidArgument) << size;
    }
    void refuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sheet);
        QFETCH(int, number);
        QFETCH(QString, says);
        TempProgram p;
        const QString path = bytes.isEmpty() ? p.home() + QStringLiteral("none.xls")
                                             : p.writeFile(QStringLiteral("file.xls"), bytes);
        try {
            sheet::readSheet(path, sheet);
            QFAIL("read");
        } catch (const AppError &e) {
            QCOMPARE(e.number, number);
            // The message has to name the file, checked by its extension, since both paths used
            // here end in .xls.
            QVERIFY2(e.description.contains(QStringLiteral(".xls")), qPrintable(e.description));
            // A null text counts as contained in any string, so rows that leave it out are held
            // only to the number and the extension.
            QVERIFY2(e.description.contains(says), qPrintable(e.description));
        }
    }
};

// The main made here runs a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheet_reader.moc"
