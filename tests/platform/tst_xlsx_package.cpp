// Workbook packages as other programs write them: a relationship target with "../" steps, a part named in other
// letters than its relationship names it, a shared-string index in decimal form ("1.0"). Each is read as its sheet
// shows it; a target that climbs out of the package, or an index with a fraction, is refused as damaged.
#include "platform/app_error.h"
#include "platform/spreadsheet_reader.h"

#include "support/temp_program.h"
#include "support/xlsx_builder.h"

#include <QTest>

namespace {

// Both cells hold shared-string indexes (t="s"): INDEX in A1 is filled in for each case, B1 stays
// at 0. Index 1 is the second string, so a reader that took "1.0" for 0 would show the name in A1
// and fail the comparison.
const QByteArray kRows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>INDEX</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>";

// The change is matched by its exact text. Anything unlisted, such as "none", gives the plain
// package, so a misspelt case would test nothing new.
fixture::XlsxParts parts(const QString &change)
{
    QByteArray rows = kRows;
    rows.replace("INDEX", change == QLatin1String("index 1.0")     ? "1.0"
                          : change == QLatin1String("index 1.5") ? "1.5"
                                                                 : "1");
    fixture::XlsxParts p =
        fixture::xlsxParts(fixture::worksheetXml(rows), fixture::sharedStringsXml({QStringLiteral("홍길동"), QStringLiteral("06169")}));
    // A reference, so the replacements below edit the part inside p. A replace that finds no match
    // changes nothing, so each Target text has to match what the builder writes.
    QByteArray &rels = p[QStringLiteral("xl/_rels/workbook.xml.rels")];
    // Counted from xl/, the path goes up to the root, back into xl, then in and out of worksheets,
    // and ends at xl/worksheets/sheet1.xml.
    if (change == QLatin1String("dot-dot target"))
        rels.replace("Target=\"worksheets/sheet1.xml\"", "Target=\"../xl/./worksheets/../worksheets/sheet1.xml\"");
    else if (change == QLatin1String("letter case")) {
        // Only the relationships change their letters; the parts keep theirs, so both the sheet
        // and the strings have to be found regardless of case.
        rels.replace("Target=\"worksheets/sheet1.xml\"", "Target=\"Worksheets/Sheet1.XML\"");
        rels.replace("Target=\"sharedStrings.xml\"", "Target=\"SharedStrings.xml\"");
    } else if (change == QLatin1String("outside the package"))
        rels.replace("Target=\"worksheets/sheet1.xml\"", "Target=\"../../../etc/passwd\"");
    return p;
}

} // namespace

class TestXlsxPackage : public QObject {
    Q_OBJECT
private slots:
    void readsWhatOtherProgramsWrite_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("as written by Excel") << "none";
        QTest::newRow("dot-dot target") << "dot-dot target";
        QTest::newRow("part names in other letters") << "letter case";
        QTest::newRow("index 1.0") << "index 1.0";
    }
    void readsWhatOtherProgramsWrite()
    {
        QFETCH(QString, change);
        TempProgram p;
        const QString path = p.home() + QStringLiteral("명단.xlsx");
        QVERIFY(fixture::writeXlsx(path, parts(change)));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 0), QStringLiteral("06169"));
        QCOMPARE(s.text(0, 1), QStringLiteral("홍길동"));
    }

    void damagedPackagesStayRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("says");
        // One step up from xl/ reaches the package root; the next two leave it.
        QTest::newRow("target outside the package")
            << "outside the package" << "xl/_rels/workbook.xml.rels가 화일 밖(../../../etc/passwd)을 가리킵니다";
        QTest::newRow("index with a fraction") << "index 1.5" << "없는 문자열(1.5번)을 가리킵니다";
    }
    void damagedPackagesStayRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, says);
        TempProgram p;
        const QString path = p.home() + QStringLiteral("명단.xlsx");
        QVERIFY(fixture::writeXlsx(path, parts(change)));
        try {
            sheet::readSheet(path);
            QFAIL("a damaged package was read");
        } catch (const AppError &e) {
            // Both texts are required: the general one alone would also accept a refusal for some
            // other damage.
            QVERIFY2(e.description.contains(QStringLiteral("손상된 엑셀 화일입니다")), qPrintable(e.description));
            QVERIFY2(e.description.contains(says), qPrintable(e.description));
        }
    }
};

QTEST_GUILESS_MAIN(TestXlsxPackage)
#include "tst_xlsx_package.moc"
