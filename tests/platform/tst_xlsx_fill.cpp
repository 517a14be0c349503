// Texts filled into the first sheet of a workbook someone else made: cells replaced keep their style, new cells
// and rows go in their order, the rest of the sheet and the other sheets stay as they were; sheets written
// without row or cell references, an empty sheet, and a file that is no workbook.
#include "platform/app_error.h"
#include "platform/xlsx_fill.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <xlsxwriter.h>
#include <zip.h>

namespace {

// A workbook of two sheets from libxlsxwriter: A1 bold text, C3 a number, D4 a bold blank; the second sheet "메모".
QString makeWorkbook(const TempProgram &p)
{
    const QString path = p.home() + QStringLiteral("book.xlsx");
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "청구서");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_write_string(ws, 0, 0, "제목", bold);
    worksheet_write_number(ws, 2, 2, 5, nullptr);
    worksheet_write_blank(ws, 3, 3, bold);
    lxw_worksheet *second = workbook_add_worksheet(wb, "메모");
    worksheet_write_string(second, 0, 0, "그대로", nullptr);
    workbook_close(wb);
    return path;
}

QByteArray part(const QString &path, const char *name)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    zip_stat_t st;
    QByteArray bytes;
    if (zip_stat(z, name, 0, &st) == 0) {
        zip_file_t *f = zip_fopen(z, name, 0);
        bytes.resize(qsizetype(st.size));
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return bytes;
}

void replacePart(const QString &path, const char *name, const QByteArray &bytes)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &error);
    QVERIFY(z);
    zip_source_t *src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    QVERIFY(zip_file_replace(z, zip_uint64_t(zip_name_locate(z, name, 0)), src, 0) == 0);
    QVERIFY(zip_close(z) == 0);
}

// The cell references of the sheet in the order the file holds them.
QStringList refsInOrder(const QByteArray &sheet)
{
    static const QRegularExpression ref(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\""));
    QStringList refs;
    for (auto it = ref.globalMatch(QString::fromUtf8(sheet)); it.hasNext();)
        refs << it.next().captured(1);
    return refs;
}

} // namespace

class TestXlsxFill : public QObject {
    Q_OBJECT
private slots:
    void columns()
    {
        QCOMPARE(xlsx::columnNumber("A"), 1);
        QCOMPARE(xlsx::columnNumber("AY"), 51);
        QCOMPARE(xlsx::columnNumber("a"), 0);
        QCOMPARE(xlsx::columnName(51), QStringLiteral("AY"));
        QCOMPARE(xlsx::columnName(26), QStringLiteral("Z"));
        QCOMPARE(xlsx::columnName(27), QStringLiteral("AA"));
    }

    void fillsInPlace()
    {
        TempProgram p;
        const QString path = makeWorkbook(p);
        xlsx::fillFirstSheet(path, {{"D4", "김일 & <주>"}, {"C3", ""}, {"B3", "앞"}, {"A19", "발행처"}, {"AB2", "끝"}});
        const XlsxSheet s = readXlsx(path);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(s.text("A1"), QStringLiteral("제목"));
        QVERIFY(s.cells.value("A1").bold);
        QCOMPARE(s.text("D4"), QStringLiteral("김일 & <주>"));
        QVERIFY(s.cells.value("D4").bold);
        QVERIFY(!s.cells.value("D4").isNumber);
        QCOMPARE(s.text("C3"), QString());
        QCOMPARE(s.text("B3"), QStringLiteral("앞"));
        QCOMPARE(s.text("A19"), QStringLiteral("발행처"));
        QCOMPARE(s.text("AB2"), QStringLiteral("끝"));
        QCOMPARE(refsInOrder(part(path, "xl/worksheets/sheet1.xml")),
                 (QStringList{"A1", "AB2", "B3", "C3", "D4", "A19"}));
        QVERIFY(part(path, "xl/worksheets/sheet2.xml").contains("<c r=\"A1\""));
        QVERIFY(!part(path, "xl/worksheets/sheet2.xml").contains("inlineStr"));
    }

    void sheetForms_data()
    {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("empty sheet") << QByteArray("<sheetData/>") << QStringList{"B2", "A5"};
        QTest::newRow("rows and cells without references")
            << QByteArray("<sheetData><row><c><v>1</v></c><c t=\"s\"><v>0</v></c></row><row/><row><c s=\"1\"/></row>"
                          "</sheetData>")
            << QStringList{"A1", "B1", "B2", "A3", "A5"};
    }
    void sheetForms()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(QStringList, order);
        TempProgram p;
        const QString path = makeWorkbook(p);
        QByteArray sheet = part(path, "xl/worksheets/sheet1.xml");
        static const QRegularExpression data(QStringLiteral("<sheetData>.*</sheetData>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        sheet = QString::fromUtf8(sheet).replace(data, QString::fromUtf8(sheetData)).toUtf8();
        replacePart(path, "xl/worksheets/sheet1.xml", sheet);
        xlsx::fillFirstSheet(path, {{"B2", "둘"}, {"A5", "다섯"}});
        const QByteArray filled = part(path, "xl/worksheets/sheet1.xml");
        for (const QString &ref : order)
            QVERIFY2(filled.contains(QStringLiteral("r=\"%1\"").arg(ref).toUtf8()), qPrintable(ref));
        QCOMPARE(refsInOrder(filled), order);
        const XlsxSheet s = readXlsx(path);
        QCOMPARE(s.text("B2"), QStringLiteral("둘"));
        QCOMPARE(s.text("A5"), QStringLiteral("다섯"));
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("number");
        QTest::newRow("missing") << QByteArray() << int(AppError::FileNotFound);
        QTest::newRow("not a zip") << QByteArray("plain text") << int(AppError::InvalidArgument);
    }
    void refuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        TempProgram p;
        const QString path = bytes.isEmpty() ? p.home() + "none.xlsx" : p.writeFile("x.xlsx", bytes);
        try {
            xlsx::fillFirstSheet(path, {{"A1", "x"}});
            QFAIL("filled");
        } catch (const AppError &e) {
            QCOMPARE(e.number, number);
        }
        if (!bytes.isEmpty())
            QCOMPARE(p.readFile("x.xlsx"), bytes);
    }
};

QTEST_GUILESS_MAIN(TestXlsxFill)
#include "tst_xlsx_fill.moc"
