/*
 * Checks the two .xlsx writers by saving real files and reading them back: values, formats, merges
 * and widths, then the choice of a dated file name, opening after a save, and what happens when a
 * save fails. Workbook gathers its cells in memory and gets its path at save, while StreamWorkbook
 * is tied to a path from the start. The failure tests compare the folder and the earlier file's
 * bytes before and after, since a failed save must leave the old workbook as it was.
 */
#include "platform/app_error.h"
#include "platform/safe_file.h"
#include "platform/workbook.h"
#include "support/small_disk.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    // Ranges are {first row, first column, last row, last column}, counted from 0, while the
    // reader names cells as Excel does: row 3, column 2 is C4.
    void cellsAndFormatsReadBack()
    {
        TempProgram tp;
        xlsx::Workbook wb;
        wb.writeText(0, 0, QStringLiteral("우편요금 감액우편물 접수목록표"));
        wb.merge({0, 0, 0, 2});
        wb.format({0, 0, 0, 2}, xlsx::CellFormat().withAlign(xlsx::Align::Center));
        wb.writeText(2, 0, QStringLiteral("작성일 : 2026-12-26"));
        wb.writeNumber(3, 2, 1234567);
        wb.writeNumber(4, 2, 0);
        wb.writeText(4, 0, QStringLiteral("총계 :"));
        // Three formats laid over one another. A later one changes only what it sets, so C4 ends
        // up with lines, left alignment and the number format.
        wb.format({3, 0, 4, 2}, xlsx::CellFormat().withBorders().withAlign(xlsx::Align::Left));
        wb.format({3, 2, 4, 2}, xlsx::CellFormat().withNumberFormat(QStringLiteral("#,##0")));
        wb.format({4, 0, 4, 0}, xlsx::CellFormat().withBold());
        wb.writeNumber(6, 0, 42);
        // Merging after the write must keep the value of the top left cell, here the 42 in A7.
        wb.merge({6, 0, 7, 1});
        wb.setColumnWidth(0, 10);
        wb.setColumnWidth(2, 30);
        const QString path = QDir(tp.home()).filePath(QStringLiteral("한글 이름.xlsx"));
        wb.save(path);

        const XlsxSheet s = readXlsx(path);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(s.text(QStringLiteral("A1")), QStringLiteral("우편요금 감액우편물 접수목록표"));
        QCOMPARE(s.cells.value(QStringLiteral("A1")).align, QStringLiteral("center"));
        QCOMPARE(s.merges, (QStringList{QStringLiteral("A1:C1"), QStringLiteral("A7:B8")}));
        QVERIFY(s.cells.value(QStringLiteral("A7")).isNumber);
        QCOMPARE(s.text(QStringLiteral("A7")), QStringLiteral("42"));
        QCOMPARE(s.text(QStringLiteral("A3")), QStringLiteral("작성일 : 2026-12-26"));
        // A3 is row 2, just above the formatted range, so it must have no lines.
        QVERIFY(!s.cells.value(QStringLiteral("A3")).borders);

        const XlsxCell big = s.cells.value(QStringLiteral("C4"));
        QVERIFY(big.isNumber);
        // The stored value is the bare number; the commas come only from the number format.
        QCOMPARE(big.value, QStringLiteral("1234567"));
        QCOMPARE(big.numberFormat, QStringLiteral("#,##0"));
        QVERIFY(big.borders);
        QCOMPARE(big.align, QStringLiteral("left"));
        // A written zero is a real value and must not be left out as if the cell were empty.
        QCOMPARE(s.cells.value(QStringLiteral("C5")).value, QStringLiteral("0"));

        // An empty cell inside a formatted range is still drawn with its lines.
        QVERIFY(s.cells.contains(QStringLiteral("B4")));
        QVERIFY(s.cells.value(QStringLiteral("B4")).borders);
        QVERIFY(s.cells.value(QStringLiteral("B4")).value.isEmpty());

        QVERIFY(s.cells.value(QStringLiteral("A5")).bold);
        // Bold was given to A5 alone and must not spread to C5, which shares its other formats.
        QVERIFY(!s.cells.value(QStringLiteral("C5")).bold);
        QVERIFY(s.cells.value(QStringLiteral("A5")).borders);   // bold laid over, the lines kept

        // Widths are stored in Excel's units, padded a little beyond the characters asked for.
        QVERIFY(s.widths.value(1) >= 10 && s.widths.value(1) < 11);
        QVERIFY(s.widths.value(3) >= 30 && s.widths.value(3) < 31);
        // The reader counts columns from 1, so widths set for columns 0 and 2 come back under 1
        // and 3. Column B was not set and must have no entry.
        QVERIFY(!s.widths.contains(2));
        QCOMPARE(s.lastRow(), 7);   // the merge's blank row 8 holds no cell
    }

    // Writing cells needs no file, so a bad path shows only at save. A plain save does not make
    // the missing folder, and the message gives the path in the system's own form.
    void unwritablePathIsAKoreanError()
    {
        TempProgram tp;
        xlsx::Workbook wb;
        wb.writeText(0, 0, QStringLiteral("x"));
        const QString path = QDir(tp.home()).filePath(QStringLiteral("없는 폴더/a.xlsx"));
        try {
            wb.save(path);
            QFAIL("saved into a missing folder");
        } catch (const AppError &e) {
            QCOMPARE(e.number, int(AppError::PermissionDenied));
            QVERIFY(e.description.startsWith(QStringLiteral("엑셀 파일을 저장할 수 없습니다: ")));
            QVERIFY(e.description.contains(QDir::toNativeSeparators(path)));
        }
        QVERIFY(!QFile::exists(path));
    }

    // The name comes from the date and time down to the second, so two saves within one second
    // would clash. The first name has no suffix and the next ones count from _2; the test writes
    // the files that make a name taken.
    void datedNameTakesTheNextFreeSuffix()
    {
        TempProgram tp;
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        const QString dir = tp.home();
        const QString first = xlsx::datedUniquePath(dir, when);
        QCOMPARE(first, QDir(dir).filePath(QStringLiteral("20260304050607.xlsx")));
        tp.writeFile(QStringLiteral("20260304050607.xlsx"), "x");
        QCOMPARE(xlsx::datedUniquePath(dir, when), QDir(dir).filePath(QStringLiteral("20260304050607_2.xlsx")));
        tp.writeFile(QStringLiteral("20260304050607_2.xlsx"), "x");
        QCOMPARE(xlsx::datedUniquePath(dir, when), QDir(dir).filePath(QStringLiteral("20260304050607_3.xlsx")));
    }

    // A column's format: its written cells take it under their own patches; other columns keep General.
    void columnFormatUnderCells()
    {
        TempProgram tp;
        xlsx::Workbook wb;
        wb.setColumnFormat(1, xlsx::CellFormat().withNumberFormat(QStringLiteral("@")));
        wb.setColumnWidth(1, 12);
        wb.writeText(0, 0, QStringLiteral("a"));
        // The text has to keep its leading zero; written as a number it would become 10.
        wb.writeText(0, 1, QStringLiteral("010"));
        wb.writeText(1, 1, QStringLiteral("x"));
        // Bold is laid over the column's format for B2 only, and the @ from the column must still
        // be there.
        wb.format({1, 1, 1, 1}, xlsx::CellFormat().withBold());
        const QString path = QDir(tp.home()).filePath(QStringLiteral("c.xlsx"));
        wb.save(path);
        const XlsxSheet s = readXlsx(path);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(s.cells.value(QStringLiteral("B1")).numberFormat, QStringLiteral("@"));
        QCOMPARE(s.text(QStringLiteral("B1")), QStringLiteral("010"));
        QCOMPARE(s.cells.value(QStringLiteral("B2")).numberFormat, QStringLiteral("@"));
        QVERIFY(s.cells.value(QStringLiteral("B2")).bold);
        // A1 is outside column B, and a cell without a number format of its own reads back as an
        // empty text.
        QCOMPARE(s.cells.value(QStringLiteral("A1")).numberFormat, QString());
        QVERIFY(s.widths.value(2) >= 12 && s.widths.value(2) < 13);
    }

    // Saved under a fresh dated name in a folder made for it, then handed to the opener; no opener or one that
    // fails leaves the file saved and says where.
    void datedSaveOpens()
    {
        TempProgram tp;
        xlsx::Workbook wb;
        wb.writeText(0, 0, QStringLiteral("x"));
        // The test does not make this folder, so the save has to.
        const QString dir = QDir(tp.home()).filePath(QStringLiteral("Excel"));
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        QList<QUrl> opened;
        // This opener only records the address it is given and reports success, so no program is
        // started. Success must leave the message empty.
        const xlsx::DatedSave first = xlsx::saveDatedAndOpen(wb, dir, when, [&](const QUrl &u) {
            opened << u;
            return true;
        });
        QVERIFY(first.opened);
        QVERIFY(first.message.isEmpty());
        QCOMPARE(first.path, QDir(dir).filePath(QStringLiteral("20260304050607.xlsx")));
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(first.path)});
        // The same time again finds the first name taken and moves on to _2. With no opener the
        // save still counts, and the message tells the user where the file is.
        const xlsx::DatedSave second = xlsx::saveDatedAndOpen(wb, dir, when, {});
        QVERIFY(!second.opened);
        QCOMPARE(second.path, QDir(dir).filePath(QStringLiteral("20260304050607_2.xlsx")));
        QVERIFY(second.message.contains(QDir::toNativeSeparators(second.path)));
        QVERIFY(readXlsx(first.path).ok && readXlsx(second.path).ok);
    }

    // Either writer on a disk that is full (or fills up during the write) or refuses writes: a Korean error with
    // the cause, the earlier workbook byte for byte, and no temporary file beside it.
    void fullDiskKeepsTheEarlierWorkbook_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::addColumn<QString>("how");
        // The room to leave when the disk is filled, in bytes. The read-only row doesn't use it.
        QTest::addColumn<qint64>("leave");
        QTest::addColumn<QString>("cause");
        const QString full = QStringLiteral("디스크 공간이 부족합니다");
        QTest::newRow("workbook, no room") << false << "full" << qint64(0) << full;
        QTest::newRow("workbook, room for part") << false << "full" << qint64(8192) << full;
        QTest::newRow("streamed, no room") << true << "full" << qint64(0) << full;
        QTest::newRow("streamed, room for part") << true << "full" << qint64(8192) << full;
        QTest::newRow("workbook, read-only") << false << "read-only" << qint64(0)
                                             << QStringLiteral("쓰기 권한이 없습니다");
    }
    void fullDiskKeepsTheEarlierWorkbook()
    {
        QFETCH(bool, streamed);
        QFETCH(QString, how);
        QFETCH(qint64, leave);
        QFETCH(QString, cause);
        SmallDisk disk;
        const QString path = disk.filePath(QStringLiteral("회원.xlsx"));
        {
            // The earlier workbook must be saved while the disk still has room and can be written
            // to; it is what the failed save may not touch.
            xlsx::Workbook earlier;
            earlier.writeText(0, 0, QStringLiteral("지난 달"));
            earlier.save(path);
        }
        const QByteArray earlierBytes = SmallDisk::readFile(path);
        // Without this check a missing earlier file could read as empty both times, and the
        // comparison at the end would prove nothing.
        QVERIFY(!earlierBytes.isEmpty());
        if (how == QLatin1String("full"))
            disk.fill(leave);
        else
            disk.makeReadOnly();
        // Enough varied text that the archive is larger than the room left.
        const auto textAt = [](int r, int c) { return QStringLiteral("회원%1-%2-%3").arg(r).arg(c).arg(r * 7919 % 10007); };
        // The whole life of the writer is inside the try, since the failure may come while cells
        // are written or only at save. The writer is destroyed before the catch block runs, so the
        // checks below see the folder after its clean-up.
        try {
            if (streamed) {
                // Rows are written in rising order, because the streamed writer refuses a cell of
                // a row it has finished.
                xlsx::StreamWorkbook wb(path);
                for (int r = 0; r < 600; ++r)
                    for (int c = 0; c < 8; ++c)
                        wb.writeText(r, c, textAt(r, c));
                wb.save();
            } else {
                xlsx::Workbook wb;
                for (int r = 0; r < 600; ++r)
                    for (int c = 0; c < 8; ++c)
                        wb.writeText(r, c, textAt(r, c));
                wb.save(path);
            }
            QFAIL("a workbook was reported saved on a full disk");
        } catch (const AppError &e) {
            // The whole message is compared, so either writer must give the same wording, with the
            // path and the cause.
            QCOMPARE(e.description, QStringLiteral("엑셀 파일을 저장할 수 없습니다: %1 (%2)").arg(path, cause));
        }
        QCOMPARE(disk.readFile(path), earlierBytes);
        // A temporary file left behind would show up here as a second name.
        QCOMPARE(disk.files(), QStringList{QStringLiteral("회원.xlsx")});
    }

    // The old file is not even a workbook, so saveWhole must replace it without needing to
    // understand it.
    void saveReplacesAnEarlierWorkbookWhole()
    {
        TempProgram tp;
        const QString path = tp.writeFile(QStringLiteral("a.xlsx"), "not a workbook");
        xlsx::Workbook wb;
        wb.writeText(0, 0, QStringLiteral("새 자료"));
        xlsx::saveWhole(wb, path);
        QVERIFY(safefile::isWholeZip(path));
        QCOMPARE(readXlsx(path).text(QStringLiteral("A1")), QStringLiteral("새 자료"));
        // The pattern also finds names that go on after .xlsx, and hidden files are listed too, so
        // a leftover temporary file named after the workbook would be seen.
        QCOMPARE(QDir(tp.home()).entryList({QStringLiteral("a.xlsx*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("a.xlsx")});
    }
};

// A QCoreApplication is enough, since opening a file goes through a function the test passes in
// and needs no desktop.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
