// An .xls read as its sheet shows it: one workbook saved by LibreOffice as .xls and as .xlsx gives the same rows
// (zip 06169, mobile 010-1234-5678, date, percentage, formula results, TRUE); LibreOffice converts each file once
// while the program runs; without LibreOffice, or when it cannot convert, FreeXL's stored values come with the
// warning; a failure of the converted read names the file the user chose.
#include "platform/app_error.h"
#include "platform/import_source.h"
#include "platform/xls_shown.h"
#include "support/fixture_files.h"
#include "support/source_rows.h"
#include "support/temp_program.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace importsrc;

namespace {

// The shown-cells workbook (tests/fixtures/README.md) as `name` in the program folder.
QString copyFixture(const TempProgram &p, const QString &name, const QString &fixture)
{
    return p.writeFile(name, fixture::fixtureBytes(QStringLiteral("xls/") + fixture));
}

QList<QStringList> rowTexts(const QString &path)
{
    QList<QStringList> out;
    for (const Row &row : fixture::sourceRows(*openSource(path, SourceKind::Excel)))
        out << row.texts;
    return out;
}

const QStringList kHeader{"성명", "우편번호", "휴대폰", "가입일", "비율", "회비", "수식", "글수식", "참거짓"};

// LibreOffice found as the program finds it, with each of its runs counted.
office::Program countingOffice(int &runs)
{
    office::Program office = office::Program::system();
    const auto run = office.run;
    office.run = [&runs, run](const QString &program, const QStringList &arguments, const std::function<bool()> &going) {
        ++runs;
        return run(program, arguments, going);
    };
    return office;
}

// A watch whose user presses 취소 at its n-th look.
class CancelAfter : public reader::Watch {
public:
    explicit CancelAfter(int n) : left_(n) {}
    void started(const QString &, qint64) override { ++starts; }
    bool going(qint64) override { return --left_ > 0; }
    void finished() override { ++finishes; }
    int starts = 0, finishes = 0;

private:
    int left_;
};

// The program's search path emptied for as long as it lives, so LibreOffice is not found.
class NoOfficeOnPath {
public:
    NoOfficeOnPath() : old_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(empty_.path())); }
    ~NoOfficeOnPath() { qputenv("PATH", old_); }

private:
    QTemporaryDir empty_;
    QByteArray old_;
};

} // namespace

class TestXlsShown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(),
                 "LibreOffice (soffice) is needed: scripts/setup.sh installs it");
    }

    void xlsAndXlsxGiveTheSameRows()
    {
        TempProgram p;
        const QString xls = copyFixture(p, QStringLiteral("회원.xls"), QStringLiteral("shown-cells.xls"));
        const QString xlsx = copyFixture(p, QStringLiteral("회원.xlsx"), QStringLiteral("shown-cells.xlsx"));
        const QList<QStringList> fromXls = rowTexts(xls);
        QCOMPARE(fromXls, rowTexts(xlsx));
        QCOMPARE(fromXls.size(), 3);
        QCOMPARE(fromXls[0], kHeader);
        QCOMPARE(fromXls[1], (QStringList{"홍길동", "06169", "010-1234-5678", "2024-03-01", "13%", "30,000", "3",
                                          "홍길동", "TRUE"}));
        QCOMPARE(fromXls[2], (QStringList{"김철수", "04524", "010-9876-5432", "1999-12-31", "100%", "1,234,567", "7",
                                          "김철수님", "FALSE"}));
        // Nothing of the conversion is left beside the file.
        QCOMPARE(QDir(p.home()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("회원.xls"), QStringLiteral("회원.xlsx")}));
    }

    void convertedWithoutWarning()
    {
        TempProgram p;
        const QString xls = copyFixture(p, QStringLiteral("회원.xls"), QStringLiteral("shown-cells.xls"));
        const sheet::ShownSheet read = sheet::readShownSheet(xls);
        QCOMPARE(read.warning, QString());
        QCOMPARE(read.sheet.name, QStringLiteral("회원"));
        QCOMPARE(read.sheet.text(1, 1), QStringLiteral("06169"));
        // The first rows only, as a preview asks.
        QCOMPARE(sheet::readShownSheet(xls, 0, 2).sheet.value(2, 0), QVariant());
    }

    void convertsEachFileOnce()
    {
        TempProgram p;
        const QString xls = copyFixture(p, QStringLiteral("명부.xls"), QStringLiteral("shown-cells.xls"));
        int runs = 0;
        const office::Program office = countingOffice(runs);
        // The preview, then the import.
        QCOMPARE(sheet::readShownSheet(xls, 0, 10, {}, office).sheet.text(1, 2), QStringLiteral("010-1234-5678"));
        QCOMPARE(sheet::readShownSheet(xls, 0, -1, {}, office).sheet.text(2, 1), QStringLiteral("04524"));
        QCOMPARE(runs, 1);
        // The file saved again is converted again.
        QFile f(xls);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(sheet::readShownSheet(xls, 0, -1, {}, office).sheet.text(1, 1), QStringLiteral("06169"));
        QCOMPARE(runs, 2);
    }

    // The conversion is part of the read the user watches: a cancel while LibreOffice works ends it, and the
    // file is not taken for one that cannot be converted (the next read converts it).
    void conversionCanBeCancelled()
    {
        TempProgram p;
        const QString xls = copyFixture(p, QStringLiteral("취소.xls"), QStringLiteral("shown-cells.xls"));
        // A LibreOffice that takes its time: the real run of the program, over a process that sleeps.
        office::Program slow = office::Program::system();
        const auto run = slow.run;
        slow.run = [run](const QString &, const QStringList &, const std::function<bool()> &going) {
            return run(QStringLiteral("sleep"), {QStringLiteral("60")}, going);
        };
        CancelAfter watch(3);
        reader::Control control;
        control.watch = &watch;
        QElapsedTimer took;
        took.start();
        try {
            sheet::readShownSheet(xls, 0, -1, control, slow);
            QFAIL("read");
        } catch (const AppError &e) {
            QCOMPARE(e.number, int(AppError::Cancelled));
            QCOMPARE(e.description, QStringLiteral("파일 읽기를 취소하였습니다: 취소.xls"));
        }
        QVERIFY(took.elapsed() < 30000);   // the sleeping process was ended, not waited for
        QCOMPARE(watch.starts, 2);           // FreeXL's check, then the conversion
        QCOMPARE(watch.finishes, 2);
        int runs = 0;
        const sheet::ShownSheet again = sheet::readShownSheet(xls, 0, -1, {}, countingOffice(runs));
        QCOMPARE(runs, 1);
        QCOMPARE(again.sheet.text(1, 1), QStringLiteral("06169"));
    }

    void withoutLibreOfficeStoredValuesAndWarning()
    {
        TempProgram p;
        const QString xls = copyFixture(p, QStringLiteral("회원.xls"), QStringLiteral("shown-cells.xls"));
        const QString xlsx = copyFixture(p, QStringLiteral("회원.xlsx"), QStringLiteral("shown-cells.xlsx"));
        const NoOfficeOnPath noOffice;
        const sheet::ShownSheet read = sheet::readShownSheet(xls);
        QCOMPARE(read.warning, sheet::xlsValuesOnlyWarning(true));
        QVERIFY2(read.warning.contains(QStringLiteral("LibreOffice가 없어")), qPrintable(read.warning));
        QVERIFY2(read.warning.contains(QStringLiteral(".xlsx로 저장해")), qPrintable(read.warning));
        // FreeXL's stored values: no leading zero, no mask, formulas and TRUE empty.
        QCOMPARE(read.sheet.text(1, 0), QStringLiteral("홍길동"));
        QCOMPARE(read.sheet.text(1, 1), QStringLiteral("6169"));
        QCOMPARE(read.sheet.text(1, 2), QStringLiteral("1012345678"));
        QCOMPARE(read.sheet.text(1, 6), QString());
        QCOMPARE(read.sheet.text(1, 8), QString());
        QCOMPARE(rowTexts(xls)[1].mid(0, 3), (QStringList{"홍길동", "6169", "1012345678"}));
        // An .xlsx shows its formats with or without LibreOffice.
        const sheet::ShownSheet other = sheet::readShownSheet(xlsx);
        QCOMPARE(other.warning, QString());
        QCOMPARE(other.sheet.text(1, 1), QStringLiteral("06169"));
    }

    void failedConversionStoredValuesAndWarning()
    {
        TempProgram p;
        const QString xls = copyFixture(p, QStringLiteral("회원.xls"), QStringLiteral("shown-cells.xls"));
        office::Program office = office::Program::system();
        office.run = [](const QString &, const QStringList &, const std::function<bool()> &) { return -1; };   // did not finish in time
        const sheet::ShownSheet read = sheet::readShownSheet(xls, 0, -1, {}, office);
        QCOMPARE(read.warning, sheet::xlsValuesOnlyWarning(false));
        QVERIFY(read.warning != sheet::xlsValuesOnlyWarning(true));
        QCOMPARE(read.sheet.text(1, 1), QStringLiteral("6169"));
    }

    // A damaged .xls is refused by FreeXL's check as before, and LibreOffice never sees it.
    void damagedXlsNotConverted()
    {
        TempProgram p;
        QByteArray bytes = fixture::fixtureBytes(QStringLiteral("xls/shown-cells.xls"));
        bytes.chop(bytes.size() / 2);
        const QString xls = p.writeFile(QStringLiteral("손상.xls"), bytes);
        int runs = 0;
        const office::Program office = countingOffice(runs);
        const QString message = fixture::failureOf([&] { sheet::readShownSheet(xls, 0, -1, {}, office); });
        QVERIFY2(message.contains(QStringLiteral("손상.xls")), qPrintable(message));
        QCOMPARE(runs, 0);
    }

    void failureNamesTheChosenFile_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("damagedConversion");
        QTest::addColumn<QString>("why");
        QTest::newRow("no such sheet") << 3 << false << QStringLiteral("시트가 없습니다");
        QTest::newRow("converted workbook damaged") << 0 << true << QStringLiteral("읽을 수 없습니다");
    }

    void failureNamesTheChosenFile()
    {
        QFETCH(int, index);
        QFETCH(bool, damagedConversion);
        QFETCH(QString, why);
        TempProgram p;
        const QString xls = copyFixture(p, QStringLiteral("회원.xls"), QStringLiteral("shown-cells.xls"));
        office::Program office = office::Program::system();
        if (damagedConversion)   // "converts" to a zip cut short
            office.run = [](const QString &, const QStringList &arguments, const std::function<bool()> &) {
                QFile out(arguments.at(arguments.indexOf(QStringLiteral("--outdir")) + 1) + QStringLiteral("/source.xlsx"));
                return out.open(QIODevice::WriteOnly) && out.write("PK\x03\x04" "cut") > 0 ? 0 : 1;
            };
        const QString message = fixture::failureOf([&] { sheet::readShownSheet(xls, index, -1, {}, office); });
        QVERIFY2(message.contains(QDir::toNativeSeparators(xls)), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("source.")), qPrintable(message));
        QVERIFY2(message.contains(why), qPrintable(message));
    }

    // Web systems export a web page or an XML Spreadsheet 2003 under the name .xls: LibreOffice reads them as it
    // reads an .xls, and the sheet comes in as it shows them; what LibreOffice cannot read either stays refused.
    void webPageAndXmlSpreadsheetAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("zip");
        QTest::newRow("web page table")
            << QByteArray("<html><head><meta charset=\"utf-8\"></head><body><table>"
                          "<tr><td>성명</td><td>휴대폰</td><td>우편번호</td></tr>"
                          "<tr><td>홍길동</td><td>010-1234-5678</td><td>06169</td></tr></table></body></html>")
            << QStringLiteral("6169");   // LibreOffice takes a web page's 06169 as a number
        QTest::newRow("XML Spreadsheet 2003")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                          "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"회원\"><Table>"
                          "<Row><Cell><Data ss:Type=\"String\">성명</Data></Cell><Cell><Data ss:Type=\"String\">휴대폰</Data></Cell>"
                          "<Cell><Data ss:Type=\"String\">우편번호</Data></Cell></Row>"
                          "<Row><Cell><Data ss:Type=\"String\">홍길동</Data></Cell><Cell><Data ss:Type=\"String\">010-1234-5678</Data></Cell>"
                          "<Cell><Data ss:Type=\"String\">06169</Data></Cell></Row></Table></Worksheet></Workbook>")
            << QStringLiteral("06169");
    }
    void webPageAndXmlSpreadsheetAreRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, zip);
        TempProgram p;
        const QString path = p.writeFile(QStringLiteral("명단.xls"), bytes);
        const sheet::ShownSheet read = sheet::readShownSheet(path);
        QCOMPARE(read.warning, QString());
        QCOMPARE(read.sheet.text(0, 0), QStringLiteral("성명"));
        QCOMPARE(read.sheet.text(1, 0), QStringLiteral("홍길동"));
        QCOMPARE(read.sheet.text(1, 1), QStringLiteral("010-1234-5678"));
        QCOMPARE(read.sheet.text(1, 2), zip);
    }

    void otherTextNamedXlsStaysRefused()
    {
        TempProgram p;
        const QString path = p.writeFile(QStringLiteral("메모.xls"), QByteArray("그냥 글입니다. 표가 아닙니다.\n"));
        const QString message = fixture::failureOf([&] { sheet::readShownSheet(path); });
        QVERIFY2(message.contains(QStringLiteral("읽을 수 있는 엑셀 화일(.xls, .xlsx)이 아닙니다.")), qPrintable(message));
        // A web page without LibreOffice is refused the same way.
        const QString page = p.writeFile(QStringLiteral("표.xls"), QByteArray("<html><table><tr><td>1</td></tr></table></html>"));
        NoOfficeOnPath noOffice;
        const QString without = fixture::failureOf([&] { sheet::readShownSheet(page); });
        QVERIFY2(without.contains(QStringLiteral("읽을 수 있는 엑셀 화일(.xls, .xlsx)이 아닙니다.")), qPrintable(without));
    }
};

QTEST_GUILESS_MAIN(TestXlsShown)
#include "tst_xls_shown.moc"
