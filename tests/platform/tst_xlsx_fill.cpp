// Values filled into a sheet of a workbook someone else made: cells replaced keep their style, new cells and rows
// go in their order and take their column's format, the rest of the sheet and the other sheets stay as they were;
// numbers written as numbers (texts read as a spreadsheet reads typed input), the workbook marked to recalculate
// on opening, the sheet it opens on chosen, the form's rows below a line emptied; sheets written without row or
// cell references, an empty sheet, and a file that is no workbook.
#include "platform/app_error.h"
#include "platform/office_program.h"
#include "platform/spreadsheet_reader.h"
#include "platform/xlsx_fill.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QRegularExpression>
#include <QtTest>

#include <xlsxwriter.h>
#include <zip.h>

namespace {

// A workbook of two sheets from libxlsxwriter: A1 bold text, C3 a number, D4 a bold blank; the second sheet "메모".
QString makeWorkbook(const TempProgram &p)
{
    // libxlsxwriter counts rows and columns from 0, so (2, 2) is C3 and (3, 3) is D4. Row 2 is
    // left without cells, which lets the tests put a new row between existing ones.
    const QString path = p.home() + QStringLiteral("book.xlsx");
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "청구서");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_write_string(ws, 0, 0, "제목", bold);
    worksheet_write_number(ws, 2, 2, 5, nullptr);
    // libxlsxwriter writes a blank cell only when it has a format. D4 is thus present in the XML
    // with a style and no value, and filling it shows whether the style survives.
    worksheet_write_blank(ws, 3, 3, bold);
    lxw_worksheet *second = workbook_add_worksheet(wb, "메모");
    worksheet_write_string(second, 0, 0, "그대로", nullptr);
    // Nothing is on disk before this call: it writes the whole workbook and frees it together with
    // its sheets and formats.
    workbook_close(wb);
    return path;
}

// Gives the unpacked bytes of one part, or empty bytes when the archive cannot be opened or has no
// such part; the tests use the empty result to show that a part is gone. The name is matched with
// its letter case, since the lookup flags are 0.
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

// libzip reads the buffer only in zip_close and, with the last source argument 0, does not take it
// over, so the caller's bytes must live until then. A name not found gives -1, which becomes an
// index out of range and makes the replace fail. The QVERIFYs return from this helper only: the
// failure is recorded, but the calling test goes on.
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
    // Matches only cells whose reference is the first attribute. A cell without a reference, or
    // with another attribute before it, is missing from the list.
    static const QRegularExpression ref(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\""));
    QStringList refs;
    for (auto it = ref.globalMatch(QString::fromUtf8(sheet)); it.hasNext();)
        refs << it.next().captured(1);
    return refs;
}

// A form of two sheets as a spreadsheet program saves it: "청구서", the one filled, and "요약", whose formulas count
// over it, each formula with the result it had over the form's own cells.
const char *const kTwoSheetForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
<table:table table:name="청구서"><table:table-row><table:table-cell office:value-type="string"><text:p>청구서</text:p></table:table-cell></table:table-row>
</table:table>
<table:table table:name="요약"><table:table-row>
<table:table-cell table:formula="of:=[$청구서.E5]+5" office:value-type="float" office:value="5"><text:p>5</text:p></table:table-cell>
<table:table-cell table:formula="of:=SUM([$청구서.E5:.E6])*2" office:value-type="float" office:value="0"><text:p>0</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>
</table:table-row></table:table>
</office:spreadsheet></office:body></office:document>
)";

// LibreOffice run on a file in its own profile: the exit code.
int runOffice(const office::Program &office, const QString &soffice, const QString &work, const QStringList &args)
{
    // UserInstallation takes a URL and not a path, hence the conversion below. The profile lies
    // inside the work folder, so a LibreOffice already open on the user's own profile neither
    // blocks the run nor takes it over, and the folder can be reused by the next run of the same
    // test.
    const QString profile = QDir(work).filePath(QStringLiteral("profile"));
    QDir().mkpath(profile);
    return office.run(soffice,
                      QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                  QStringLiteral("--headless"), QStringLiteral("--norestore")}
                          + args,
                      {});
}

} // namespace

// The tests build a workbook, in places swap one of its parts for hand-written XML, fill it, and
// then look at the result from two sides: the raw XML through part(), for order, markup and marks
// that a reader would hide, and the values through a reader, for what a user would see. Filling
// changes the file in place, so each test makes its own copy and closes it before the filler opens
// it.
class TestXlsxFill : public QObject {
    Q_OBJECT
private slots:
    // Column letters count in base 26 without a zero digit: AY is 1 * 26 + 25 = 51, and after Z =
    // 26 comes AA = 1 * 26 + 1 = 27. Lower case is not accepted and gives 0, which is no column
    // because they start at 1.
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
        // The cells are given out of order on purpose. They cover a styled blank (D4), a number to
        // be emptied (C3), a new cell in front of an existing one (B3), a new row after the last
        // (A19) and a new row between two others with a two-letter column (AB2).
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
        // Order goes by row number and then by column: AB2 comes before B3, and A19 comes last
        // although as plain text it would sort near A1. C3 is still listed, since emptying a cell
        // removes its value and not the cell.
        QCOMPARE(refsInOrder(part(path, "xl/worksheets/sheet1.xml")),
                 (QStringList{"A1", "AB2", "B3", "C3", "D4", "A19"}));
        QVERIFY(part(path, "xl/worksheets/sheet2.xml").contains("<c r=\"A1\""));
        // libxlsxwriter stores its texts as shared strings, so an inline string in the second
        // sheet could only have been put there by the filling.
        QVERIFY(!part(path, "xl/worksheets/sheet2.xml").contains("inlineStr"));
    }

    // In the rows that are not numbers the last column is a filler that the test does not compare.
    void typedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << "30000" << true << 30000.0;
        QTest::newRow("thousands") << "1,234,500" << true << 1234500.0;
        QTest::newRow("blanks around, sign, decimals") << " -12.5 " << true << -12.5;
        // Separators count only when they part groups of three digits: 1,234,500 is a number,
        // while 12,34 stays text instead of turning into 1234.
        QTest::newRow("a misplaced separator") << "12,34" << false << 0.0;
        QTest::newRow("won written out") << "3만원" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void typedTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        // A text that is not read as a number must come back exactly as it was typed.
        const xlsx::CellValue v = xlsx::CellValue::typed(text);
        QCOMPARE(v.isNumber(), number);
        if (number)
            QCOMPARE(v.value(), value);
        else
            QCOMPARE(v.text(), text);
    }

    void numbersStayNumbers()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("amount.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "청구서");
        lxw_format *thousands = workbook_add_format(wb);
        format_set_num_format(thousands, "#,##0");
        lxw_format *text = workbook_add_format(wb);
        format_set_num_format(text, "@");
        worksheet_write_string(ws, 4, 4, "견본", thousands);     // E5: a sample text where the amount goes
        // libxlsxwriter calculates nothing and stores 0 as the result of such a formula, so F5
        // starts out with a stored value that the filling has to remove.
        worksheet_write_formula(ws, 4, 5, "=SUM(E5,1)", nullptr);
        worksheet_set_column(ws, 2, 2, 12, text);                // column C keeps what is typed as text
        workbook_close(wb);

        // The three cells take the three ways to a value: a typed text that reads as a number, a
        // plain text that stays text with its leading zeros, and a number given directly.
        xlsx::fillFirstSheet(path, {{"E5", xlsx::CellValue::typed("30000")}, {"C9", "007"}, {"D9", xlsx::CellValue::number(2.5)}});
        const QByteArray sheet = part(path, "xl/worksheets/sheet1.xml");
        // The lazy match ends at the first closing cell tag, so the checks below see E5 alone and
        // not its neighbours. If E5 were missing the capture would be empty, which is why the
        // check that expects content comes before the one that expects something absent.
        static const QRegularExpression e5(QStringLiteral("<c r=\"E5\"[^>]*>.*?</c>"));
        const QString cell = e5.match(QString::fromUtf8(sheet)).captured(0);
        QVERIFY2(cell.contains("<v>30000</v>"), qPrintable(cell));
        // A cell without a type attribute is a number. Had the sample's shared string type stayed,
        // 30000 would be read as an index into the shared strings.
        QVERIFY2(!cell.contains("t=\""), qPrintable(cell));
        const XlsxSheet s = readXlsx(path);
        QVERIFY(s.cells.value("E5").isNumber);
        QCOMPARE(s.cells.value("E5").numberFormat, QStringLiteral("#,##0"));   // the cell's style stays
        QVERIFY(s.cells.value("D9").isNumber);
        QCOMPARE(s.text("D9"), QStringLiteral("2.5"));
        QVERIFY(!s.cells.value("C9").isNumber);
        QCOMPARE(s.text("C9"), QStringLiteral("007"));
        QCOMPARE(s.cells.value("C9").numberFormat, QStringLiteral("@"));       // a new cell takes its column's
        static const QRegularExpression f5(QStringLiteral("<c r=\"F5\"[^>]*>.*?</c>"));
        const QString formula = f5.match(QString::fromUtf8(sheet)).captured(0);
        // This check also guards the next one: an empty capture would hold no stored value either
        // and would pass it for the wrong reason.
        QVERIFY2(formula.contains("<f>SUM(E5,1)</f>"), qPrintable(formula));
        QVERIFY2(!formula.contains("<v>"), qPrintable(formula));   // the result counted over the sample is gone
        // The formula's shown value was counted over the sample: the workbook is recalculated when opened.
        QVERIFY(part(path, "xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
    }

    // A filled cell's XML holds the number as CellValue::text() has it and the text with its markup characters
    // escaped, whichever way the filler builds it.
    void cellTextsInTheSheet_data()
    {
        QTest::addColumn<xlsx::CellValue>("value");
        QTest::addColumn<QString>("xml");
        const auto number = [](double v) { return xlsx::CellValue::number(v); };
        QTest::newRow("whole") << number(12345) << "<v>12345</v>";
        // The plain form and the exponent form 1e+04 are both 5 characters long here, and the
        // plain one is kept. At 100000, in the next row, 1e+05 is one character shorter and wins.
        QTest::newRow("four trailing zeros") << number(10000) << "<v>10000</v>";
        QTest::newRow("five trailing zeros: shorter as exponent") << number(100000) << "<v>1e+05</v>";
        QTest::newRow("negative") << number(-1000) << "<v>-1000</v>";
        QTest::newRow("zero") << number(0) << "<v>0</v>";
        QTest::newRow("fraction") << number(-12.5) << "<v>-12.5</v>";
        // Doubles hold every whole number only up to 2 to the power of 53, which is
        // 9007199254740992. The literal is one more, so it is already rounded to that value before
        // the filler sees it.
        QTest::newRow("past whole doubles") << number(9007199254740993.0) << "<v>9007199254740992</v>";
        QTest::newRow("markup") << xlsx::CellValue(QStringLiteral("A&B <\"주\">")) << "<t>A&amp;B &lt;&quot;주&quot;&gt;</t>";
        // Spreadsheet programs may drop blanks at the edges of a text element unless it carries
        // xml:space, so the attribute has to be written along with the text.
        QTest::newRow("blanks kept") << xlsx::CellValue(QStringLiteral(" 앞")) << "<t xml:space=\"preserve\"> 앞</t>";
    }
    void cellTextsInTheSheet()
    {
        QFETCH(xlsx::CellValue, value);
        QFETCH(QString, xml);
        // Ties the two routes together for numbers: the expected XML must equal CellValue::text()
        // between its tags. Texts are left out, because their XML is escaped and text() is not.
        if (value.isNumber())
            QCOMPARE(QStringLiteral("<v>") + value.text() + QStringLiteral("</v>"), xml);
        TempProgram p;
        const QString path = makeWorkbook(p);
        // B2 has neither a cell nor a row in this workbook, so both are made new and the cell's
        // XML comes entirely from the filler.
        xlsx::fillFirstSheet(path, {{QStringLiteral("B2"), value}});
        static const QRegularExpression b2(QStringLiteral("<c r=\"B2\"[^>]*>.*?</c>"));
        const QString cell = b2.match(QString::fromUtf8(part(path, "xl/worksheets/sheet1.xml"))).captured(0);
        QVERIFY2(cell.contains(xml), qPrintable(cell));
    }

    // The second column is a piece of the workbook part that must appear after filling. The mark
    // is written as the first attribute, an earlier one saying 0 is dropped, and the other
    // attributes stay.
    void recalculationMarked_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("calcPr of its own") << QByteArray("<calcPr calcId=\"191029\"/>")
                                           << QByteArray("<calcPr fullCalcOnLoad=\"1\" calcId=\"191029\"/>");
        QTest::newRow("told not to") << QByteArray("<calcPr calcId=\"1\" fullCalcOnLoad=\"0\"/>")
                                     << QByteArray("<calcPr fullCalcOnLoad=\"1\" calcId=\"1\"/>");
        // The schema fixes the order of the workbook's children and puts calcPr after
        // definedNames. Placed directly behind the sheets, it would come too early here.
        QTest::newRow("none, after definedNames") << QByteArray("<definedNames><definedName name=\"x\">a!$A$1</definedName></definedNames>")
                                                 << QByteArray("</definedNames><calcPr fullCalcOnLoad=\"1\"/>");
    }
    void recalculationMarked()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        TempProgram p;
        const QString path = makeWorkbook(p);
        QByteArray workbook = part(path, "xl/workbook.xml");
        static const QRegularExpression calcPr(QStringLiteral("<calcPr[^>]*/>"));
        // libxlsxwriter writes a calcPr of its own. It is taken out first, so that the row's XML
        // alone decides what the filler finds.
        workbook = QString::fromUtf8(workbook).remove(calcPr).toUtf8();
        workbook.replace("</sheets>", "</sheets>" + from);
        replacePart(path, "xl/workbook.xml", workbook);
        xlsx::fillFirstSheet(path, {{"A1", "x"}});
        const QByteArray filled = part(path, "xl/workbook.xml");
        QVERIFY2(filled.contains(to), filled.constData());
        // A second calcPr next to the first would still contain the expected text, so the elements
        // are counted as well.
        QCOMPARE(filled.count("<calcPr"), 1);
        QCOMPARE(readXlsx(path).text("A1"), QStringLiteral("x"));
    }

    // A calculation chain names formula cells that filling may empty; Excel would offer to repair the file, so the
    // chain goes with its content type and its link, and nothing else of either part changes.
    // A sheet part stored in other letter case than its relationship names it is found for reading, and so for
    // replacing too.
    void sheetPartInOtherLetterCase()
    {
        TempProgram p;
        const QString path = makeWorkbook(p);
        {
            int error = 0;
            zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &error);
            QVERIFY(z);
            // Only the entry in the archive is renamed; the relationship in the workbook still
            // says sheet1.xml, so the two differ in the letter S alone. The rename takes effect in
            // zip_close, before the filler opens the file.
            const zip_int64_t at = zip_name_locate(z, "xl/worksheets/sheet1.xml", 0);
            QVERIFY(at >= 0);
            QVERIFY(zip_file_rename(z, zip_uint64_t(at), "xl/worksheets/Sheet1.xml", 0) == 0);
            QVERIFY(zip_close(z) == 0);
        }
        xlsx::fillFirstSheet(path, {{"C3", "글"}});
        // part() looks for the exact name, so finding the text here shows that the stored entry
        // was replaced, not that a second one was added under the name in the relationship.
        QVERIFY(QString::fromUtf8(part(path, "xl/worksheets/Sheet1.xml")).contains(QStringLiteral("글")));
    }

    // Builds a chain from its three traces, the part, its content type and its relationship, and
    // expects filling to remove all three.
    void calculationChainDropped()
    {
        TempProgram p;
        const QString path = makeWorkbook(p);
        // Both parts are kept as they were before the chain was added. Filling must bring them
        // back byte for byte, which also shows that the other entries were not touched.
        const QByteArray types = part(path, "[Content_Types].xml");
        const QByteArray rels = part(path, "xl/_rels/workbook.xml.rels");
        const QByteArray chainType = "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
                                     "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>";
        const QByteArray chainLink = "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/"
                                     "officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>";
        // Replacing an end tag that is not there would change nothing, and the test would then
        // pass without a chain ever being linked.
        QVERIFY(types.contains("</Types>") && rels.contains("</Relationships>"));
        // replace() works in place, so it is run on a copy and the original stays for the
        // comparison at the end.
        replacePart(path, "[Content_Types].xml", QByteArray(types).replace("</Types>", chainType + "</Types>"));
        replacePart(path, "xl/_rels/workbook.xml.rels",
                    QByteArray(rels).replace("</Relationships>", chainLink + "</Relationships>"));
        {
            int error = 0;
            zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &error);
            QVERIFY(z);
            // Static, so that the bytes are certain to outlive zip_close, which is when libzip
            // reads them.
            static const QByteArray chain = "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                                            "2006/main\"><c r=\"C3\" i=\"1\"/></calcChain>";
            zip_source_t *src = zip_source_buffer(z, chain.constData(), zip_uint64_t(chain.size()), 0);
            QVERIFY(zip_file_add(z, "xl/calcChain.xml", src, 0) >= 0);
            QVERIFY(zip_close(z) == 0);
        }
        // Proves that the chain is in the file now; part() also returns empty bytes for a part
        // that never existed, so the check after filling would mean little without this one.
        QVERIFY(!part(path, "xl/calcChain.xml").isEmpty());

        xlsx::fillFirstSheet(path, {{"C3", "글"}});
        QVERIFY(part(path, "xl/calcChain.xml").isEmpty());
        QCOMPARE(part(path, "[Content_Types].xml"), types);
        QCOMPARE(part(path, "xl/_rels/workbook.xml.rels"), rels);
        QCOMPARE(readXlsx(path).text("C3"), QStringLiteral("글"));
    }

    void activeSheetAndRowsBelowEmptied()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("form.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *guide = workbook_add_worksheet(wb, "안내");
        // A7 of the guide sheet has the same address as the sample row of the form, so filling or
        // emptying the wrong sheet would show here.
        worksheet_write_string(guide, 6, 0, "안내문", nullptr);
        lxw_worksheet *form = workbook_add_worksheet(wb, "엑셀업로드양식");
        lxw_format *bold = workbook_add_format(wb);
        format_set_bold(bold);
        worksheet_write_string(form, 0, 0, "머리", bold);
        worksheet_write_string(form, 6, 0, "견본", bold);       // A7, a sample row the form came with
        worksheet_write_number(form, 6, 7, 5, nullptr);         // H7
        worksheet_write_string(form, 9, 2, "끝", nullptr);      // C10
        // Makes the second sheet the one the workbook opens on. Without it the first sheet would
        // be active and the filling below would go to the guide.
        worksheet_activate(form);
        workbook_close(wb);

        // Rows and columns count from 1 here: {7, 1} is A7 and {7, 2} is B7. The options choose
        // the sheet the workbook opens on and empty what the form held from row 7 down, row 7
        // included, as H7 shows. The new values still stand in that row, so emptying does not undo
        // them.
        xlsx::fillSheet(path, {{7, 2, "둘"}, {7, 2, "나중"}, {7, 1, "하나"}}, {true, 7});
        // The reader counts sheets, rows and columns from 0, so sheet 1 is the second one and A7
        // is (6, 0).
        const sheet::Sheet filled = sheet::readSheetHere(path, 1);
        QCOMPARE(filled.name, QStringLiteral("엑셀업로드양식"));
        QCOMPARE(filled.text(0, 0), QStringLiteral("머리"));
        QCOMPARE(filled.text(6, 0), QStringLiteral("하나"));
        QCOMPARE(filled.text(6, 1), QStringLiteral("나중"));     // the later of two values for one cell
        // H7 lies in a row that gets new values but is not itself filled, and C10 in a row that
        // gets none; both must lose what they held.
        QVERIFY(!filled.contains(6, 7));
        QVERIFY(!filled.contains(9, 2));
        QCOMPARE(sheet::readSheetHere(path, 0).text(6, 0), QStringLiteral("안내문"));
        // A7 keeps the sample's bold.
        QVERIFY(QString::fromUtf8(part(path, "xl/worksheets/sheet2.xml")).contains(QRegularExpression("<c r=\"A7\" s=\"[1-9]")));
    }

    void sheetForms_data()
    {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("empty sheet") << QByteArray("<sheetData/>") << QStringList{"B2", "A5"};
        // A row or cell without a reference takes the place after the one before it. The first row
        // thus holds A1 and B1, the empty second row receives B2, the third holds A3, and A5 needs
        // a new row. A filler that skipped the empty row would put A3 in row 2.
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
        // Only the sheet data is swapped. The styles and shared strings stay, so the style 1 and
        // the string index 0 used in the rows above still point at something.
        sheet = QString::fromUtf8(sheet).replace(data, QString::fromUtf8(sheetData)).toUtf8();
        replacePart(path, "xl/worksheets/sheet1.xml", sheet);
        xlsx::fillFirstSheet(path, {{"B2", "둘"}, {"A5", "다섯"}});
        const QByteArray filled = part(path, "xl/worksheets/sheet1.xml");
        // The old cells had no references, so finding them here shows that the filler wrote them
        // out. This loop names the missing cell when it fails; the comparison after it settles the
        // order.
        for (const QString &ref : order)
            QVERIFY2(filled.contains(QStringLiteral("r=\"%1\"").arg(ref).toUtf8()), qPrintable(ref));
        QCOMPARE(refsInOrder(filled), order);
        const XlsxSheet s = readXlsx(path);
        QCOMPARE(s.text("B2"), QStringLiteral("둘"));
        QCOMPARE(s.text("A5"), QStringLiteral("다섯"));
    }

    // A summary sheet of the user's form counts over the filled sheet: LibreOffice, which shows a stored result as
    // it stands, shows the sums over the values written, not the form's.
    void everySheetRecalculatesInLibreOffice()
    {
        const office::Program office = office::Program::system();
        const QString soffice = office.locate();
        // The test needs the real program, so a machine without it skips the test and does not
        // fail it.
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed (scripts/setup.sh installs it)");
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString fods = QDir(work.path()).filePath(QStringLiteral("form.fods"));
        {
            QFile f(fods);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kTwoSheetForm);
        }
        const QString formFolder = QDir(work.path()).filePath(QStringLiteral("form"));
        QCOMPARE(runOffice(office, soffice, work.path(),
                           {QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), formFolder,
                            fods}),
                 0);
        const QString form = QDir(formFolder).filePath(QStringLiteral("form.xlsx"));
        // An exit code of 0 alone does not show that a file was written, so the file itself is
        // looked for.
        QVERIFY(QFileInfo::exists(form));
        // Saved by LibreOffice, the summary holds the results over the form's empty cells.
        QVERIFY2(part(form, "xl/worksheets/sheet2.xml").contains("<v>5</v>"), part(form, "xl/worksheets/sheet2.xml").constData());

        // The summary adds 5 to E5 and doubles the sum of E5 and E6: 30000 + 5 = 30005 and (30000
        // + 12635) * 2 = 85270. Neither can be mistaken for the stored results 5 and 0.
        xlsx::fillFirstSheet(form, {{QStringLiteral("E5"), xlsx::CellValue::number(30000)},
                                    {QStringLiteral("E6"), xlsx::CellValue::number(12635)}});
        const QByteArray summary = part(form, "xl/worksheets/sheet2.xml");
        // The filled sheet is the first one, yet the stored results of the second have to go too,
        // because its formulas depend on the cells just written.
        QVERIFY2(!summary.contains("<v>5</v>"), summary.constData());
        QVERIFY(summary.contains("<v>7</v>"));   // a plain number is no formula's result: it stays

        // The summary sheet (the second) in LibreOffice's own CSV export.
        const QString csvFolder = QDir(work.path()).filePath(QStringLiteral("csv"));
        // The sheet number at the end of the filter options is what makes LibreOffice export the
        // summary; without it the first sheet would be written.
        QCOMPARE(runOffice(office, soffice, work.path(),
                           {QStringLiteral("--convert-to"),
                            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,2"),
                            QStringLiteral("--outdir"), csvFolder, form}),
                 0);
        // The name of the exported file is left to LibreOffice, so it is found by its ending.
        // Exactly one file also shows that a single sheet was exported.
        const QStringList made = QDir(csvFolder).entryList({QStringLiteral("*.csv")});
        QCOMPARE(made.size(), 1);
        QFile csv(QDir(csvFolder).filePath(made.first()));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // trimmed() removes a carriage return before the line feed, so the comparison does not
        // depend on the line ending.
        QCOMPARE(csv.readAll().split('\n').first().trimmed(), QByteArray("30005,85270,7"));
    }

    // Empty bytes mean that no file is made at all, so that row asks for a path that does not
    // exist.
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
            // Reached only when the filler returns without an exception; QFAIL then ends the test
            // before the file is compared.
            QFAIL("filled");
        } catch (const AppError &e) {
            QCOMPARE(e.number, number);
        }
        // A refused file must be left byte for byte as it was. The row without a file has nothing
        // to compare.
        if (!bytes.isEmpty())
            QCOMPARE(p.readFile("x.xlsx"), bytes);
    }
};

// As the class needs no window, it runs under a QCoreApplication; the moc file follows because it
// needs the full class definition.
QTEST_GUILESS_MAIN(TestXlsxFill)
#include "tst_xlsx_fill.moc"
