// The subscription bills: who is due (with and without an arrears item, zero rows as absent, lifetime and excluded
// members), the bill's cells, and whole runs over a small member file and a template made in the test: an issuer
// without name or account refused before anything, nobody due, the first bill saved under its dated name, filled
// and read back with the template's look kept and handed to the desktop, printing through the LibreOffice seam
// (command and files checked, the temporary folder gone), LibreOffice missing or failing, and a copy that cannot
// be written; the amount a number in its cell, counted by a formula of the template.
#include "common/app_state.h"
#include "common/rules.h"
#include "giro/bills.h"
#include "platform/db/database.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <xlsxwriter.h>
#include <zip.h>

using namespace giro;

namespace {

// Months are counted from zero throughout these tests: 2 is March, so kYear and kMarch come out on
// the bill as "2024년 3월", and January is 0 and December 11.
const int kYear = 2024;
const int kMarch = 2;

// The amount is a QVariant so that a case can pass stored text such as "30000" or "1,234,500", or
// a Null by giving an empty QVariant. The last field of the row is left empty.
DuesRow due(int year, int month, const QVariant &amount, bool paid) { return {year, month, amount, paid, {}}; }

// Builds a member in memory, without a database, for the tests of billDue and memberCells. The
// dues text stays "30,000" whatever the rows hold, so a test can tell the cell taken from it (B7)
// from the cells taken from the month's row (E5, D7).
ExportMember owing(const QVector<DuesRow> &rows, const QString &kind = {}, const QString &excluded = {})
{
    ExportMember m;
    m.codeman = 1;
    m.name = QStringLiteral("김일");
    m.dues = QStringLiteral("30,000");
    m.paymentKind = kind;
    m.excluded = excluded;
    m.rows = rows;
    return m;
}

// The values are given by position: name, telephone, fax, bank, account number, account holder.
// All six differ, so a mix-up between two fields shows in the cells test.
Issuer issuer()
{
    return {QStringLiteral("(유)한빛"), QStringLiteral("02-123-4567"), QStringLiteral("02-123-4568"),
            QStringLiteral("국민은행"), QStringLiteral("123-45-678"), QStringLiteral("한빛")};
}

// A bill template as the account's designer would make it: a title, a bold name cell, labels, the amount shown
// with thousands separators and a formula over it.
void writeTemplate(const QString &path)
{
    // libxlsxwriter counts rows and columns from zero, so (3, 3) is D4, (4, 4) is E5 and (29, 0)
    // is A30. The path goes in as encoded bytes because the library takes a plain C string.
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "청구서");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_write_string(ws, 0, 0, "구독료 청구서", bold);
    // libxlsxwriter drops a blank cell that has no format, so the bold format is also what makes
    // D4 exist in the template.
    worksheet_write_blank(ws, 3, 3, bold);                 // D4: the member's name goes here, in bold
    worksheet_write_string(ws, 3, 2, "성명", nullptr);
    lxw_format *thousands = workbook_add_format(wb);
    format_set_num_format(thousands, "#,##0");
    worksheet_write_number(ws, 4, 4, 123, thousands);       // E5: a sample amount the bill replaces
    // F5 is the amount plus 1. SUM skips text in a cell it refers to, so an amount of 11000 gives
    // 11001 only if E5 holds a real number; as text it would give 1.
    worksheet_write_formula(ws, 4, 5, "=SUM(E5,1)", nullptr);
    worksheet_write_string(ws, 29, 0, "감사합니다", nullptr);
    // A second sheet, so the template is not a one-sheet workbook; the bill stays the first sheet.
    workbook_add_worksheet(wb, "메모");
    // Closing is what writes the file and frees the workbook and its formats; before this call
    // there is no template on disk.
    workbook_close(wb);
}

struct BillFixture {
    TempProgram p;
    QStringList commands;          // what the office seam was asked
    QList<XlsxSheet> printed;      // the bills it was given, read while it ran
    QList<QUrl> opened;
    bool officeInstalled = true;
    int exitCode = 0;
    office::Program office;
    desktop::UrlOpener opener;

    BillFixture()
    {
        // Must come before any use of db(), which dereferences the member database held in the
        // state.
        fixture::startWithMemberFile(p.state);
        writeTemplate(p.home() + kBillTemplate);
        // An empty path is how a missing LibreOffice is reported. The other path need not exist,
        // since run below starts no process.
        office.locate = [this] { return officeInstalled ? QStringLiteral("/opt/lo/soffice") : QString(); };
        office.run = [this](const QString &program, const QStringList &args, const std::function<bool()> &) {
            commands << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
            // The bills have to be read here, during the call: they lie in a temporary folder that
            // is gone once runBills returns. Arguments that do not end in .xlsx, such as the
            // switches, are passed over.
            for (const QString &a : args)
                if (a.endsWith(QLatin1String(".xlsx")))
                    printed << readXlsx(a);
            return exitCode;
        };
        opener = [this](const QUrl &url) {
            opened << url;
            return true;
        };
    }
    db::Database &db() { return *p.state.gdbMember; }
    // Adds a member with one dues row for March 2024 and returns its key, which run() takes. The
    // column 전화4 holds the dues as typed, "3만원", and that text turns up in B7 of the bill; kind
    // "2" makes a lifetime member.
    qint64 member(const QString &name, qint64 amount, int paid, const QString &kind = {})
    {
        const qint64 k = fixture::addMember(db(), {{"성명", name}, {"전화4", "3만원"}, {"납입유무", kind}});
        fixture::addDues(db(), k, kYear, kMarch, amount, paid, {});
        return k;
    }
    BillOutcome run(const QVector<qint64> &keys, bool print, const Issuer &is = issuer())
    {
        BillRequest r;
        r.appPath = p.home();
        r.members = keys;
        r.year = kYear;
        r.month = kMarch;
        r.printDirect = print;
        r.issuer = is;
        r.now = QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7));
        return runBills(db(), r, office, opener);
    }
    // Folders and hidden entries are listed too, so that a leftover temporary copy of any sort is
    // counted. A folder that was never made gives an empty list, so isEmpty() holds in that case
    // as well.
    QStringList excelFiles() const
    {
        return QDir(p.home() + kBillFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for the
// one it is named after. The tests that run bills each build their own BillFixture, so files and
// records do not carry over from one to the next.
class TestBills : public QObject {
    Q_OBJECT
private slots:
    void accounts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("bills");
        QTest::newRow("sorlenta") << "sorlenta" << true;
        QTest::newRow("brevold") << "brevold" << true;
        QTest::newRow("brevold2") << "brevold2" << true;
        // The id has to match whole and letter for letter: neither a capital nor a changed last
        // digit gets through.
        QTest::newRow("letter case counts") << "Sorlenta" << false;
        QTest::newRow("a longer id") << "brevold3" << false;
        QTest::newRow("another") << "tester" << false;
    }
    void accounts()
    {
        QFETCH(QString, id);
        QFETCH(bool, bills);
        QCOMPARE(billAccount(Rules(), id), bills);
    }

    // With arrears false only the billed month's row decides. With arrears true, unpaid rows of
    // earlier months count as well, but later ones do not.
    void dueOrNot_data()
    {
        QTest::addColumn<QVector<DuesRow>>("rows");
        QTest::addColumn<bool>("arrears");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("due");
        const QVector<DuesRow> unpaid{due(kYear, kMarch, "30000", false)};
        QTest::newRow("month unpaid") << unpaid << false << "" << true;
        QTest::newRow("month paid") << QVector<DuesRow>{due(kYear, kMarch, "30000", true)} << false << "" << false;
        // An unpaid January row does not make March due here; the same kind of row does in
        // "arrears two months back", where the flag is set.
        QTest::newRow("no row for the month") << QVector<DuesRow>{due(kYear, 0, "30000", false)} << false << "" << false;
        QTest::newRow("month of 0") << QVector<DuesRow>{due(kYear, kMarch, "0", false)} << false << "" << false;
        QTest::newRow("month Null") << QVector<DuesRow>{due(kYear, kMarch, QVariant(), false)} << false << "" << false;
        QTest::newRow("lifetime") << unpaid << false << "2" << false;
        QTest::newRow("arrears two months back") << QVector<DuesRow>{due(kYear, 0, "10000", false)} << true << ""
                                                 << true;
        // December of the year before has month 11, which is greater than March's 2. The case
        // fails if months are compared without looking at the year first.
        QTest::newRow("arrears last year") << QVector<DuesRow>{due(kYear - 1, 11, "10000", false)} << true << ""
                                           << true;
        // Month 3 is April, one month after the billed one, so nothing is owed yet.
        QTest::newRow("arrears: only later months") << QVector<DuesRow>{due(kYear, 3, "10000", false)} << true << ""
                                                    << false;
        QTest::newRow("arrears: all paid") << QVector<DuesRow>{due(kYear, 0, "10000", true)} << true << "" << false;
        QTest::newRow("arrears: zero rows only") << QVector<DuesRow>{due(kYear, 0, "0", false)} << true << "" << false;
        QTest::newRow("arrears: lifetime") << QVector<DuesRow>{due(kYear, 0, "10000", false)} << true << "2" << false;
    }
    void dueOrNot()
    {
        QFETCH(QVector<DuesRow>, rows);
        QFETCH(bool, arrears);
        QFETCH(QString, kind);
        QFETCH(bool, due);
        // Inside this function due is the fetched bool and hides the helper of the same name,
        // which is why the rows are built in the _data slot.
        QCOMPARE(billDue(owing(rows, kind), kYear, kMarch, arrears), due);
    }
    // The row is unpaid and its amount is not zero, so the exclusion mark "1" is the only thing
    // that can make the member not due.
    void excludedNotDue() { QVERIFY(!billDue(owing({due(kYear, kMarch, "1", false)}, {}, "1"), kYear, kMarch, false)); }

    void cells_data()
    {
        QTest::addColumn<QVector<DuesRow>>("rows");
        QTest::addColumn<bool>("e5Number");   // E5 a number in the cell, as a spreadsheet takes the amount typed
        QTest::addColumn<QString>("e5");
        QTest::addColumn<QString>("d7");
        QTest::newRow("30000") << QVector<DuesRow>{due(kYear, kMarch, "30000", false)} << true << "30000" << "30,000";
        QTest::newRow("no row") << QVector<DuesRow>{due(kYear, 0, "30000", false)} << false << "" << "";
        QTest::newRow("Null amount") << QVector<DuesRow>{due(kYear, kMarch, QVariant(), false)} << false << "" << "";
        QTest::newRow("zero amount") << QVector<DuesRow>{due(kYear, kMarch, "0", false)} << false << "" << "";
        // Stored text with separators is read as a number: "1,234,500" becomes the number 1234500
        // in E5 and is grouped again as text in D7.
        QTest::newRow("as stored") << QVector<DuesRow>{due(kYear, kMarch, "1,234,500", false)} << true << "1234500"
                                   << "1,234,500";
        // Text that is not a number goes into E5 unchanged, while D7 shows only the digits it
        // starts with: "3만원" gives "3".
        QTest::newRow("no number") << QVector<DuesRow>{due(kYear, kMarch, "3만원", false)} << false << "3만원" << "3";
    }
    void cells()
    {
        QFETCH(QVector<DuesRow>, rows);
        QFETCH(bool, e5Number);
        QFETCH(QString, e5);
        QFETCH(QString, d7);
        const xlsx::Cells c = memberCells(owing(rows), kYear, kMarch);
        QCOMPARE(c.value("D4"), xlsx::CellValue(QStringLiteral("김일")));
        QCOMPARE(c.value("E5").isNumber(), e5Number);
        QCOMPARE(c.value("E5").text(), e5);
        QCOMPARE(c.value("A7").text(), QStringLiteral("2024년 3월"));
        // B7 comes from the member's dues text and not from the month's row, so it is the same
        // even in the cases without a row or amount.
        QCOMPARE(c.value("B7").text(), QStringLiteral("30,000"));
        // D7 shows the same amount as E5 but is always text, so its separators do not depend on
        // the cell's number format.
        QVERIFY(!c.value("D7").isNumber());
        QCOMPARE(c.value("D7").text(), d7);
        const xlsx::Cells i = issuerCells(issuer());
        QCOMPARE(i.value("A19").text(), QStringLiteral("(유)한빛"));
        // value() gives an empty text for an absent cell too, so contains() is needed to prove
        // that A20 is really among the cells to be filled.
        QVERIFY(i.contains("A20") && i.value("A20").text().isEmpty());
        QCOMPARE(i.value("A21").text(), QStringLiteral("전화 02-123-4567"));
        QCOMPARE(i.value("A22").text(), QStringLiteral("팩스 02-123-4568"));
        QCOMPARE(i.value("A23").text(), QStringLiteral("입금계좌"));
        QCOMPARE(i.value("B23").text(), QStringLiteral("국민은행"));
        QCOMPARE(i.value("C23").text(), QStringLiteral("123-45-678(예금주 한빛)"));
    }

    void issuerSettingsRoundTrip()
    {
        TempProgram p;
        OptionFile f = issuerFile(p.home());
        // In a new program folder nothing has been set, so the issuer equals a default one, and
        // that one is refused.
        QCOMPARE(readIssuer(f), Issuer{});
        QVERIFY(!issuerRefusal(readIssuer(f)).isEmpty());
        setIssuer(f, issuer());
        f.save();
        // Reads through a newly made OptionFile, so the values must have come from what save()
        // wrote and not from the memory of f.
        QCOMPARE(readIssuer(issuerFile(p.home())), issuer());
        QVERIFY(issuerRefusal(issuer()).isEmpty());
    }

    void emptyIssuerRefused_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("noName");
        QTest::newRow("no name, first bill") << false << true;
        QTest::newRow("no account, printing") << true << false;
    }
    void emptyIssuerRefused()
    {
        QFETCH(bool, print);
        QFETCH(bool, noName);
        BillFixture f;
        // This member is due, so the run can only stop because of the issuer.
        const qint64 a = f.member("가", 30000, 0);
        // The choice between the two fields is itself assignable, so one line blanks either the
        // name or the account. Two spaces are used rather than an empty text: blanks alone must
        // count as nothing entered.
        Issuer is = issuer();
        (noName ? is.name : is.account) = QStringLiteral("  ");
        const BillOutcome o = f.run({a}, print, is);
        QCOMPARE(o.kind, BillOutcome::Refused);
        QCOMPARE(o.message, issuerRefusal(is));
        QVERIFY(f.excelFiles().isEmpty());
        QVERIFY(f.commands.isEmpty());
        QVERIFY(f.opened.isEmpty());
    }

    void nobodyDue()
    {
        BillFixture f;
        // Each member drops out for a different reason: the first has paid, the second is unpaid
        // but lifetime.
        const qint64 paid = f.member("가", 30000, 1);
        const qint64 life = f.member("나", 30000, 0, "2");
        const BillOutcome o = f.run({paid, life}, false);
        QCOMPARE(o.kind, BillOutcome::NobodyDue);
        QCOMPARE(o.message, QStringLiteral("해달월에 대상자가 없습니다. 금액이 입력되었는지 또는\r\n"
                                           "우측상단의 지로출력월이 맞는지 확인해 주시기 바랍니다"));
        QVERIFY(f.excelFiles().isEmpty());
    }

    void firstBillSavedAndOpened()
    {
        BillFixture f;
        // The paid member comes first in the list and must be passed over; of the two who are due
        // only the first, "나", gets a bill, so the count is 1 although "다" owes as well.
        const qint64 paid = f.member("가", 30000, 1);
        const qint64 b = f.member("나", 30000, 0);
        const qint64 c = f.member("다", 20000, 0);
        const qint64 rowsBefore = f.db().scalar("select count(*) from [금액]").toLongLong();
        // The name the bill would take is already in use, so the bill must get the ending _2 and
        // the older file must keep its contents.
        f.p.writeFile(kBillFolder + "/20240305090807.xlsx", "taken");

        const BillOutcome o = f.run({paid, b, c}, false);
        QCOMPARE(o.kind, BillOutcome::Opened);
        QVERIFY2(o.message.isEmpty(), qPrintable(o.message));
        QCOMPARE(o.bills, 1);
        QCOMPARE(o.path, f.p.home() + kBillFolder + "/20240305090807_2.xlsx");
        QCOMPARE(f.opened, QList<QUrl>{QUrl::fromLocalFile(o.path)});
        QCOMPARE(f.p.readFile(kBillFolder + "/20240305090807.xlsx"), QByteArray("taken"));
        QVERIFY(f.commands.isEmpty());
        QCOMPARE(f.excelFiles().size(), 2);   // no temporary copy left

        const XlsxSheet s = readXlsx(o.path);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(s.text("D4"), QStringLiteral("나"));
        QVERIFY(s.cells.value("D4").bold);                 // the template's look stays
        QCOMPARE(s.text("E5"), QStringLiteral("30000"));
        QVERIFY(s.cells.value("E5").isNumber);
        QCOMPARE(s.cells.value("E5").numberFormat, QStringLiteral("#,##0"));
        QCOMPARE(s.text("A7"), QStringLiteral("2024년 3월"));
        // The dues text appears just as the member file holds it, while D7 below is the month's
        // amount with separators.
        QCOMPARE(s.text("B7"), QStringLiteral("3만원"));
        QCOMPARE(s.text("D7"), QStringLiteral("30,000"));
        QCOMPARE(s.text("A19"), QStringLiteral("(유)한빛"));
        QCOMPARE(s.text("C23"), QStringLiteral("123-45-678(예금주 한빛)"));
        QCOMPARE(s.text("A1"), QStringLiteral("구독료 청구서"));
        QVERIFY(s.cells.value("A1").bold);
        QCOMPARE(s.text("C4"), QStringLiteral("성명"));
        QCOMPARE(s.text("A30"), QStringLiteral("감사합니다"));
        // Making a bill must neither add nor remove dues rows.
        QCOMPARE(f.db().scalar("select count(*) from [금액]").toLongLong(), rowsBefore);
    }

    // The amount is a number in the cell, read back from the sheet's own XML; a formula over it counts it (through
    // LibreOffice's recalculation when it is installed).
    void amountCountsInFormulas()
    {
        BillFixture f;
        const qint64 b = f.member("나", 11000, 0);
        const BillOutcome o = f.run({b}, false);
        QCOMPARE(o.kind, BillOutcome::Opened);
        QByteArray sheet;
        {
            int error = 0;
            zip_t *z = zip_open(QFile::encodeName(o.path).constData(), ZIP_RDONLY, &error);
            QVERIFY(z);
            // The size from zip_stat is the unpacked one, so the buffer holds the whole sheet and
            // the read must return exactly that many bytes.
            zip_stat_t st;
            QVERIFY(zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st) == 0);
            zip_file_t *file = zip_fopen(z, "xl/worksheets/sheet1.xml", 0);
            sheet.resize(qsizetype(st.size));
            QCOMPARE(zip_fread(file, sheet.data(), st.size), zip_int64_t(st.size));
            zip_fclose(file);
            zip_close(z);
        }
        // The first group takes the attributes of cell E5, the second its contents up to the
        // nearest closing tag.
        const QRegularExpression e5(QStringLiteral("<c r=\"E5\"([^>]*)>(.*?)</c>"));
        const auto m = e5.match(QString::fromUtf8(sheet));
        QVERIFY2(m.hasMatch(), sheet.constData());
        // In a sheet's XML the types s, inlineStr and str all mark text; a cell without a type is
        // a number.
        QVERIFY2(!m.captured(1).contains("t=\"s\"") && !m.captured(1).contains("t=\"inlineStr\"") &&
                     !m.captured(1).contains("t=\"str\""),
                 qPrintable(m.captured(0)));
        QCOMPARE(m.captured(2), QStringLiteral("<v>11000</v>"));
        QVERIFY(m.captured(1).contains(" s=\""));   // the template's #,##0 stays on it

        // The real program on this machine. Without it the test is reported as skipped, but the
        // checks on the XML above have already been made.
        const office::Program office = office::Program::system();
        const QString soffice = office.locate();
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed: the recalculated sum is not checked (scripts/setup.sh installs it)");
        QTemporaryDir work;
        const office::Converted csv = office::convertFile(office, soffice, o.path, QStringLiteral("csv"), work.path());
        QVERIFY2(!csv.path.isEmpty(), qPrintable(QString::number(csv.code)));
        QFile text(csv.path);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = text.readAll().split('\n');
        QVERIFY(lines.size() >= 5);
        const QByteArray row5 = lines[4].trimmed();
        QVERIFY2(row5.contains("\"11,000\",11001") || row5.contains("11000,11001"), row5.constData());
    }

    void printedThroughLibreOffice()
    {
        BillFixture f;
        const qint64 a = f.member("가", 30000, 0);
        const qint64 paid = f.member("나", 30000, 1);
        const qint64 c = f.member("다", 20000, 0);
        // When printing, everyone who is due gets a bill, in the order of the keys; the paid
        // member between the two is left out. Both bills go to LibreOffice in one command.
        const BillOutcome o = f.run({a, paid, c}, true);
        QCOMPARE(o.kind, BillOutcome::Printed);
        QCOMPARE(o.bills, 2);
        QCOMPARE(f.commands.size(), 1);
        QVERIFY2(f.commands[0].startsWith("/opt/lo/soffice --headless -p "), qPrintable(f.commands[0]));
        QCOMPARE(f.printed.size(), 2);
        QCOMPARE(f.printed[0].text("D4"), QStringLiteral("가"));
        QCOMPARE(f.printed[0].text("D7"), QStringLiteral("30,000"));
        QCOMPARE(f.printed[1].text("D4"), QStringLiteral("다"));
        QCOMPARE(f.printed[1].text("D7"), QStringLiteral("20,000"));
        QCOMPARE(f.printed[1].text("A21"), QStringLiteral("전화 02-123-4567"));
        // The bills were printed from a temporary folder that is gone, and nothing went to Excel/ or the desktop.
        const QString firstFile = f.commands[0].section(' ', 3, 3);
        QVERIFY(!QFileInfo::exists(QFileInfo(firstFile).absolutePath()));
        QVERIFY(f.excelFiles().isEmpty());
        QVERIFY(f.opened.isEmpty());
    }

    void libreOfficeMissingOrFailing()
    {
        BillFixture f;
        f.officeInstalled = false;
        const qint64 a = f.member("가", 30000, 0);
        BillOutcome o = f.run({a}, true);
        QCOMPARE(o.kind, BillOutcome::Failed);
        QCOMPARE(o.message, office::missingMessage());
        QVERIFY(o.message.contains("LibreOffice"));
        QVERIFY(f.commands.isEmpty());

        // The same fixture goes on with LibreOffice now found but ending with code 81, which the
        // message must name. The count of one command below belongs to this second run, since the
        // first never got as far as starting it.
        f.officeInstalled = true;
        f.exitCode = 81;
        o = f.run({a}, true);
        QCOMPARE(o.kind, BillOutcome::Failed);
        QVERIFY2(o.message.contains("LibreOffice") && o.message.contains("81"), qPrintable(o.message));
        QCOMPARE(f.commands.size(), 1);
    }

    void unwritableCopy()
    {
        BillFixture f;
        const qint64 a = f.member("가", 30000, 0);
        // Something stands where the copy is made, so it cannot be written.
        QVERIFY(QDir().mkpath(f.p.home() + kBillFolder + "/20240305090807.xlsx.part/x"));
        const BillOutcome o = f.run({a}, false);
        QCOMPARE(o.kind, BillOutcome::Failed);
        const QString path = QDir::toNativeSeparators(f.p.home() + kBillFolder + "/20240305090807.xlsx");
        QCOMPARE(o.message, path + QStringLiteral("화일이 이미 열려 있습니다\r\n화일을 닫고 다시 실행하여 주십시요"));
        QVERIFY(f.opened.isEmpty());
        // A failed copy must leave nothing under the bill's final name.
        QVERIFY(!QFileInfo::exists(path));
    }

    void missingTemplate()
    {
        BillFixture f;
        // The fixture has already written the template, so it is taken away again before the run;
        // the message must then name it by its path inside the program folder.
        QFile::remove(f.p.home() + kBillTemplate);
        const qint64 a = f.member("가", 30000, 0);
        const BillOutcome o = f.run({a}, false);
        QCOMPARE(o.kind, BillOutcome::Failed);
        QVERIFY2(o.message.contains(kBillTemplate), qPrintable(o.message));
        QVERIFY(f.excelFiles().isEmpty());
    }
};

// Runs without a graphical application object, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBills)
#include "tst_bills.moc"
