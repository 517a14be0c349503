// The row-streamed workbook writer: texts and numbers read back where they were written, empty texts left out,
// a cell of a finished row refused, and a workbook given up without saving leaves no file.
#include "platform/app_error.h"
#include "platform/spreadsheet_reader.h"
#include "platform/workbook.h"
#include "support/temp_program.h"

#include <QFileInfo>
#include <QtTest>

class TestStreamWorkbook : public QObject {
    Q_OBJECT
private slots:
    void writesRowsInOrder()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("s.xlsx");
        {
            xlsx::StreamWorkbook book(path);
            book.writeText(0, 0, QStringLiteral("머리"));
            book.writeUtf8(0, 3, QByteArray("01"));
            book.writeText(6, 1, QString());
            book.writeNumber(6, 11, 13636);
            book.writeText(6, 50, QStringLiteral("02"));
            try {
                book.writeText(0, 1, QStringLiteral("늦음"));
                QFAIL("a finished row took a cell");
            } catch (const AppError &) {
            }
            book.save();
        }
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.cells.size(), 4);
        QCOMPARE(s.value(0, 0).toString(), QStringLiteral("머리"));
        QCOMPARE(s.value(0, 3).toString(), QStringLiteral("01"));
        QCOMPARE(s.value(6, 11).toDouble(), 13636.0);
        QCOMPARE(s.value(6, 50).toString(), QStringLiteral("02"));
        QVERIFY(!s.value(0, 1).isValid());
    }

    void givenUpLeavesNoFile()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("g.xlsx");
        {
            xlsx::StreamWorkbook book(path);
            book.writeText(0, 0, QStringLiteral("x"));
        }
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestStreamWorkbook)
#include "tst_stream_workbook.moc"
