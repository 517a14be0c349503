// The tax-invoice sheet: the supply/VAT split, which members get an invoice and of what amount (months paid the
// same day in either date form, an unpaid month, skips), the names by month, and the workbooks written over a
// small member file and read back: an .xlsx form filled in place (its sheet names, other sheets, widths, bold and
// column formats kept, its sample rows gone, the .xlsx taken before the .xls), an .xls form through LibreOffice,
// an .xls form without LibreOffice (sheet name and first rows, and the note), cell types, 999 and 1000 invoices,
// a missing form named with its folder, an earlier file replaced, the member file left as it was.
#include "common/app_state.h"
#include "giro/tax_invoices.h"
#include "platform/db/database.h"
#include "platform/workbook.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"
#include "support/xlsx_reader.h"

#include "platform/app_error.h"
#include "platform/office_program.h"
#include "platform/spreadsheet_reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

using namespace giro;

namespace {

// Months count from 0 throughout these tests, so 2 is March: taxFileName(2024, 2, 0) must give a
// name starting 2024-03, and January is written as 0 in the dues rows.
const int kYear = 2024;
const int kMarch = 2;

// Builds one dues row in memory for the tests that call taxInvoice directly. The amount is a
// QVariant so that a row can hold a Null or a string that is not a number.
DuesRow due(int year, int month, const QVariant &amount, bool paid, const QString &date)
{
    return {year, month, amount, paid, date};
}

// A member that qualifies for an invoice by default, so a test row changes only the dues or the
// registration number. The stray blanks around the two address parts are deliberate: invoice()
// checks what becomes of them.
ExportMember payer(const QVector<DuesRow> &rows, const QString &regNo = QStringLiteral("123-45-67890"))
{
    ExportMember m;
    m.codeman = 1;
    m.regNo = regNo;
    m.company = QStringLiteral("한빛상사");
    m.name = QStringLiteral("김일");
    m.address1 = QStringLiteral(" 서울 중구 ");
    m.address2 = QStringLiteral("1번지 ");
    m.email = QStringLiteral("a@b.kr");
    m.rows = rows;
    return m;
}

// The form's cells, keyed by row and column counted from 0. Rows 0 to 5 are the headings, so
// invoices begin at sheet row 7. Key {5, 46} is cell AU6 and {2, 3} is D3; the latter is a number
// so that a test can see whether cell types survive the filling.
fixture::XlsCells formCells()
{
    fixture::XlsCells c;
    for (int r = 0; r < 6; ++r)
        c[{r, 0}] = QStringLiteral("머리%1").arg(r + 1);
    c[{5, 46}] = QStringLiteral("합계금액");
    c[{2, 3}] = 99.0;
    c[{6, 0}] = QStringLiteral("견본");   // row 7 of the form: a sample that does not survive
    return c;
}

const QString kFormSheet = QStringLiteral("엑셀업로드양식");

// The bulk form as a user's office program saves it: the cells above on a sheet named 엑셀업로드양식, bold
// headings, a wide column C that keeps what is typed as text, a sample row 7, and a second sheet.
void writeXlsxForm(const QString &path)
{
    // The workbook owns the sheets and formats made from it. Nothing is written to disk until
    // workbook_close, which also frees them all, so none of these pointers may be used after it.
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, kFormSheet.toUtf8().constData());
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *text = workbook_add_format(wb);
    format_set_num_format(text, "@");
    // Columns count from 0 here, so 2 is column C, the one that takes the registration number. The
    // reader used in the tests counts from 1 and finds this width under 3.
    worksheet_set_column(ws, 2, 2, 24, text);
    const fixture::XlsCells cells = formCells();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto r = lxw_row_t(it.key().first);
        const auto c = lxw_col_t(it.key().second);
        // The cell's type follows the variant's: strings become text cells and the 99.0 of D3 a
        // number cell. Only text in the six heading rows is bold, so the sample in row 7 stays
        // plain.
        if (it->typeId() == QMetaType::QString)
            worksheet_write_string(ws, r, c, it->toString().toUtf8().constData(), r < 6 ? bold : nullptr);
        else
            worksheet_write_number(ws, r, c, it->toDouble(), nullptr);
    }
    // The sample in A7 is overwritten by the first invoice and would prove nothing. This one
    // disappears only if the sample row is really cleared.
    worksheet_write_string(ws, 6, 7, "견본", nullptr);   // H7, a column no invoice writes
    lxw_worksheet *guide = workbook_add_worksheet(wb, "작성요령");
    worksheet_write_string(guide, 0, 0, "그대로", nullptr);
    workbook_close(wb);
}

// LibreOffice as the program runs it, for making an .xls form of the .xlsx one.
bool convertedTo(const QString &from, const QString &format, const QString &to)
{
    // Returns false when the conversion yields no path or the copy fails; the caller decides what
    // that means.
    const office::Program office = office::Program::system();
    QTemporaryDir work;
    const office::Converted c = office::convertFile(office, office.locate(), from, format, work.path());
    if (c.path.isEmpty())
        return false;
    // QFile::copy refuses to overwrite, so an existing target has to go first. The copy must
    // happen before this function returns, because the temporary folder and the converted file in
    // it are deleted with `work`.
    QFile::remove(to);
    return QFile::copy(c.path, to);
}

// Which bulk form the fixture lays out: an .xlsx one, an .xls one made by LibreOffice, or a
// directly built .xls one with LibreOffice reported as absent. Test tables carry the value as an
// int and cast it back.
enum class Form { Xlsx, Xls, XlsNoOffice };

// A program folder of its own for each test, with a member file and the forms in it. `office` is a
// copy that run() hands to writeTaxSheets, so a test can alter how LibreOffice is found without
// touching the rest of the process.
struct TaxFixture {
    TempProgram p;
    office::Program office = office::Program::system();
    // Passing false for `single` or `bulk` leaves that form out, which is how the missing-form
    // tests are set up. Without `bulk` the constructor returns early and neither the .xlsx nor the
    // .xls bulk form exists.
    TaxFixture(bool single = true, bool bulk = true, Form form = Form::Xlsx)
    {
        fixture::startWithMemberFile(p.state);
        if (single)
            p.writeFile(kTaxSingleForm, fixture::xlsWorkbook({{{0, 0}, QStringLiteral("단건")}}));
        if (!bulk)
            return;
        const QString xlsx = p.home() + QStringLiteral("세금계산서등록양식(일반)_대량.xlsx");
        if (form == Form::Xlsx) {
            writeXlsxForm(xlsx);
        } else if (form == Form::Xls) {
            // The .xls form is converted from the same .xlsx the other tests use, so both can be
            // held to the same look. The intermediate file has another name and is removed
            // afterwards, leaving only the .xls form to be found.
            writeXlsxForm(p.home() + QStringLiteral("form.xlsx"));
            // A failed conversion only warns here; the test using this form checks that the file
            // exists before going on.
            if (!convertedTo(p.home() + QStringLiteral("form.xlsx"), QStringLiteral("xls"), p.home() + kTaxBulkForm))
                qWarning("LibreOffice did not make the .xls form");
            QFile::remove(p.home() + QStringLiteral("form.xlsx"));
        } else {
            // This form has a single sheet and none of the bold or column settings of the .xlsx
            // one, so tests that also run on it can compare only the first sheet's name and cells.
            p.writeFile(kTaxBulkForm, fixture::xlsWorkbook(formCells(), kFormSheet));
            // An empty path means that LibreOffice was not found. Replacing the lookup makes the
            // case repeatable even on a machine that has it installed.
            office.locate = [] { return QString(); };
        }
    }
    db::Database &db() { return *p.state.gdbMember; }
    // Adds a member row and returns its key. `regNo` goes to 비고2; a `kind` of "2" or an `excluded`
    // of "1" is what workbookReadBack uses for members who must get no invoice. The company is the
    // name with 상사 added, so 나 becomes 나상사 in the sheet.
    qint64 member(const QString &name, const QString &regNo, const QString &kind = QString(),
                  const QString &excluded = QString())
    {
        return fixture::addMember(db(), {{"성명", name}, {"비고2", regNo}, {"회사명", name + "상사"},
                                         {"주소11", "서울"}, {"주소12", "중구"}, {"이메일", "m@x.kr"},
                                         {"납입유무", kind}, {"입력일시", excluded}});
    }
    // Writes the March 2024 sheets for the given keys, in the order given. The date and item are
    // fixed, and the cell checks rely on them: 2024-03-25 appears as 20240325 in B7 and as 25 in
    // O7.
    TaxOutcome run(const QVector<qint64> &keys)
    {
        TaxRequest r;
        r.appPath = p.home();
        r.members = keys;
        r.year = kYear;
        r.month = kMarch;
        r.issued = QDate(2024, 3, 25);
        r.item = QStringLiteral("통신료");
        return writeTaxSheets(db(), r, office);
    }
    // The full path of the March workbook with this number: 0 is the first file, without a suffix,
    // and 1 is the one ending in _1.
    QString file(int number) const
    {
        return QDir(p.home() + kTaxFolder).filePath(taxFileName(kYear, kMarch, number));
    }
    // Hidden files are listed too, so a leftover temporary or lock file whose name starts with a
    // dot still counts. A folder that was never created gives an empty list.
    QStringList folderFiles() const
    {
        return QDir(p.home() + kTaxFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

bool officeInstalled() { return !office::Program::system().locate().isEmpty(); }

// The names of the workbook's sheets, in its order.
QStringList sheetNames(const QString &path)
{
    QStringList names;
    for (int i = 0;; ++i) {
        try {
            names << sheet::readSheetHere(path, i, 1).name;
        } catch (const AppError &) {
            return names;
        }
    }
}

} // namespace

// Qt runs each slot once per row of the slot with the same name and _data, or once if there is
// none. The slots share no state: those that need files build a new TaxFixture on each run, so
// their order does not matter.
class TestTaxInvoices : public QObject {
    Q_OBJECT
private slots:
    // The amount includes the VAT, so the supply is amount / 1.1 to the nearest whole and the VAT
    // is the rest. 10000 / 1.1 is 9090.9, giving 9091 and 909; 15000 / 1.1 is 13636.4, giving
    // 13636 and 1364. An exact half cannot occur, since 11 is odd. The refund row requires the
    // negative split to mirror the positive one.
    void split_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("supply");
        QTest::addColumn<qint64>("vat");
        QTest::newRow("11000") << qint64(11000) << qint64(10000) << qint64(1000);
        QTest::newRow("10000") << qint64(10000) << qint64(9091) << qint64(909);
        QTest::newRow("15000") << qint64(15000) << qint64(13636) << qint64(1364);
        QTest::newRow("1") << qint64(1) << qint64(1) << qint64(0);
        QTest::newRow("past 32 bits") << qint64(55000000000) << qint64(50000000000) << qint64(5000000000);
        QTest::newRow("refund") << qint64(-10000) << qint64(-9091) << qint64(-909);
    }
    void split()
    {
        QFETCH(qint64, amount);
        QFETCH(qint64, supply);
        QFETCH(qint64, vat);
        QCOMPARE(splitAmount(amount), (TaxSplit{supply, vat, amount}));
        // Checks the table itself: the two parts must add up to the amount with nothing lost to
        // rounding.
        QCOMPARE(supply + vat, amount);
    }

    void invoice_data()
    {
        QTest::addColumn<QVector<DuesRow>>("rows");
        QTest::addColumn<QString>("regNo");
        QTest::addColumn<qint64>("amount");   // -1: no invoice
        const QString reg = QStringLiteral("123-45-67890");
        QTest::newRow("the month alone") << QVector<DuesRow>{due(kYear, kMarch, "11000", true, "2024-03-10")} << reg
                                         << qint64(11000);
        // The two January and February rows count because they were paid on the day March was,
        // though one date has dots and the others hyphens: 3 x 10000 = 30000.
        QTest::newRow("paid together, both date forms")
            << QVector<DuesRow>{due(kYear, 0, "10000", true, "2024.03.10"), due(kYear, 1, "10000", true, "2024-03-10"),
                                due(kYear, kMarch, "10000", true, "2024-03-10")}
            << reg << qint64(30000);
        // Only March itself remains. January was paid on another day, February has the right date
        // but is unpaid, and April is later than the invoiced month even though it was paid that
        // same day.
        QTest::newRow("another day, unpaid, later months left out")
            << QVector<DuesRow>{due(kYear, 0, "10000", true, "2024-02-01"), due(kYear, 1, "10000", false, "2024-03-10"),
                                due(kYear, kMarch, "10000", true, "2024-03-10"),
                                due(kYear, 3, "10000", true, "2024-03-10")}
            << reg << qint64(10000);
        // The search for months paid together crosses the year: December 2023 adds its 5000 to
        // March's 10000. Its date has no separators at all, so dates must be compared by their
        // digits.
        QTest::newRow("last year's December the same day")
            << QVector<DuesRow>{due(kYear - 1, 11, "5000", true, "20240310"), due(kYear, kMarch, "10000", true, "2024.03.10")}
            << reg << qint64(15000);
        QTest::newRow("ten digits of any form") << QVector<DuesRow>{due(kYear, kMarch, "11000", true, "2024-03-10")}
                                                << QStringLiteral(" 1234567890 ") << qint64(11000);
        // A registration number needs ten digits once blanks and hyphens are dropped. This one has
        // eight, so there is no invoice although the month is paid.
        QTest::newRow("eight digits") << QVector<DuesRow>{due(kYear, kMarch, "11000", true, "2024-03-10")}
                                      << QStringLiteral("123-45-678") << qint64(-1);
        QTest::newRow("no row for the month") << QVector<DuesRow>{due(kYear, 1, "11000", true, "2024-03-10")} << reg
                                              << qint64(-1);
        QTest::newRow("dated but not paid") << QVector<DuesRow>{due(kYear, kMarch, "11000", false, "2024-03-10")}
                                            << reg << qint64(-1);
        // The invoiced month decides first. If it is unpaid, earlier months paid on the same date
        // do not make an invoice by themselves.
        QTest::newRow("not paid, earlier months paid the same day")
            << QVector<DuesRow>{due(kYear, 0, "10000", true, "2024-03-10"), due(kYear, kMarch, "11000", false, "2024-03-10")}
            << reg << qint64(-1);
        QTest::newRow("no payment date") << QVector<DuesRow>{due(kYear, kMarch, "11000", true, "")} << reg
                                         << qint64(-1);
        // Without the leading zero the date has only the seven digits 2024310, which is not
        // accepted as a payment day.
        QTest::newRow("date of seven digits") << QVector<DuesRow>{due(kYear, kMarch, "11000", true, "2024-3-10")}
                                              << reg << qint64(-1);
        // A month of 0 gives no invoice, even though the 10000 of January paid that day would make
        // the sum positive.
        QTest::newRow("month of 0, earlier paid the same day")
            << QVector<DuesRow>{due(kYear, 0, "10000", true, "2024-03-10"), due(kYear, kMarch, "0", true, "2024-03-10")}
            << reg << qint64(-1);
        QTest::newRow("Null amount") << QVector<DuesRow>{due(kYear, kMarch, QVariant(), true, "2024-03-10")} << reg
                                     << qint64(-1);
        QTest::newRow("amount not a number") << QVector<DuesRow>{due(kYear, kMarch, "만원", true, "2024-03-10")} << reg
                                             << qint64(-1);
    }
    void invoice()
    {
        QFETCH(QVector<DuesRow>, rows);
        QFETCH(QString, regNo);
        QFETCH(qint64, amount);
        const std::optional<TaxInvoice> got = taxInvoice(payer(rows, regNo), kYear, kMarch);
        // The -1 of the table stands for an empty result; for those rows there is nothing further
        // to compare.
        QCOMPARE(got.has_value(), amount >= 0);
        if (!got)
            return;
        QCOMPARE(got->amount, amount);
        QCOMPARE(got->regNo.size(), 10);
        // The two blanks inside are intended. Joining " 서울 중구 " and "1번지 " with a blank and
        // trimming only the outer ends gives exactly this; trimming each part first would leave
        // one.
        QCOMPARE(got->address, QStringLiteral("서울 중구  1번지"));
    }

    void names()
    {
        QCOMPARE(taxButtonCaption(2024, 2), QStringLiteral("2024-03 세금계산서 발급"));
        QCOMPARE(taxFileName(2024, 2, 0), QStringLiteral("2024-03 세금계산서.xlsx"));
        QCOMPARE(taxFileName(2024, 11, 1), QStringLiteral("2024-12 세금계산서_1.xlsx"));
    }

    void workbookReadBack_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow(".xlsx form") << int(Form::Xlsx);
        QTest::newRow(".xls form, no LibreOffice") << int(Form::XlsNoOffice);
    }
    void workbookReadBack()
    {
        // Six members are set up but only a and b may get an invoice. The others each fail for one
        // reason: kind 2, the exclusion mark, a number of eight digits, or an unpaid month.
        QFETCH(int, form);
        TaxFixture f(true, true, Form(form));
        const qint64 a = f.member("가", "1234567890");
        const qint64 life = f.member("평생", "1234567891", "2");
        const qint64 out = f.member("제외", "1234567892", QString(), "1");
        const qint64 b = f.member("나", "220-81-12345");
        const qint64 none = f.member("무번호", "12345678");
        const qint64 unpaid = f.member("미납", "1234567893");
        for (qint64 k : {a, life, out, b, none})
            fixture::addDues(f.db(), k, kYear, kMarch, 11000, 1, "2024-03-10");
        // January was paid on the same day as March, in the other date form, so b's invoice is
        // 4000 + 11000 = 15000 while a's stays at 11000.
        fixture::addDues(f.db(), b, kYear, 0, 4000, 1, "2024.03.10");
        // March dated and of 11,000, but never paid: no invoice.
        fixture::addDues(f.db(), unpaid, kYear, kMarch, 11000, 0, "2024-03-10");
        const qint64 rowsBefore = f.db().scalar("select count(*) from [금액]").toLongLong();

        // The keys are given in another order than the members were added, so the rows of the
        // sheet show which order was followed.
        const TaxOutcome o = f.run({b, life, unpaid, a, out, none});
        QVERIFY2(o.written, qPrintable(o.message));
        QCOMPARE(o.invoices, 2);
        if (Form(form) == Form::XlsNoOffice) {
            QCOMPARE(o.note, lookNotKeptNote(QStringLiteral("LibreOffice(soffice)가 설치되어 있지 않아 .xls 양식을 열 수 없습니다.")));
            QVERIFY(o.note.contains(QStringLiteral("모양")));
        } else {
            QVERIFY2(o.note.isEmpty(), qPrintable(o.note));
        }
        QCOMPARE(o.files, QStringList{f.file(0)});
        QCOMPARE(f.folderFiles(), QStringList{taxFileName(kYear, kMarch, 0)});   // no temporary file left

        const XlsxSheet s = readXlsx(f.file(0));
        QVERIFY2(s.ok, qPrintable(s.error));
        for (int r = 1; r <= 6; ++r)
            QCOMPARE(s.text(QStringLiteral("A%1").arg(r)), QStringLiteral("머리%1").arg(r));
        QCOMPARE(s.text("AU6"), QStringLiteral("합계금액"));
        QVERIFY(s.cells.value("D3").isNumber);
        // Six heading rows and two invoices make 8; a leftover sample or a row for a member
        // without an invoice would change it.
        QCOMPARE(s.lastRow(), 8);
        // Only the first name is compared, because the form used without LibreOffice has no second
        // sheet.
        QCOMPARE(sheetNames(f.file(0)).value(0), kFormSheet);
        QVERIFY(s.text("H7").isEmpty());   // the form's sample row is gone

        // The selection's order: b first.
        const QStringList texts{"A7", "B7", "C7", "O7", "P7", "AY7", "E7", "F7", "G7", "J7"};
        const QStringList want{"01", "20240325", "2208112345", "25", "통신료", "02", "나상사", "나", "서울 중구", "m@x.kr"};
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(s.text(texts[i]), want[i]);
            // These must be text cells: as numbers, values such as "01" and "02" would lose their
            // leading zero.
            QVERIFY2(!s.cells.value(texts[i]).isNumber, qPrintable(texts[i]));
        }
        // D7 may be absent from the file or present without text, for instance as a formatted
        // blank; both count as empty.
        QVERIFY(!s.cells.contains("D7") || s.text("D7").isEmpty());
        // The split of b's 15000, 13636 and 1364, is expected twice, in L and M and again in T and
        // U, with the total in AU. All five must be real numbers, not text.
        const QStringList numbers{"L7", "M7", "T7", "U7", "AU7"};
        const QStringList values{"13636", "1364", "13636", "1364", "15000"};
        for (int i = 0; i < numbers.size(); ++i) {
            QCOMPARE(s.text(numbers[i]), values[i]);
            QVERIFY2(s.cells.value(numbers[i]).isNumber, qPrintable(numbers[i]));
        }
        QCOMPARE(s.text("C8"), QStringLiteral("1234567890"));
        QCOMPARE(s.text("L8"), QStringLiteral("10000"));
        QCOMPARE(s.text("M8"), QStringLiteral("1000"));

        QCOMPARE(f.db().scalar("select count(*) from [금액]").toLongLong(), rowsBefore);
    }

    // One file holds at most 999 invoices. With the six heading rows that ends at row 1005; the
    // 1000th invoice opens a second file and stands alone in its row 7.
    void filesOf999_data()
    {
        QTest::addColumn<int>("invoices");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("lastRowOfLast");
        QTest::newRow("999") << 999 << 1 << 1005;
        QTest::newRow("1000") << 1000 << 2 << 7;
    }
    void filesOf999()
    {
        QFETCH(int, invoices);
        QFETCH(int, files);
        QFETCH(int, lastRowOfLast);
        TaxFixture f;
        QVector<qint64> keys;
        {
            // All members and dues are inserted in one transaction, which is committed before
            // run() reads them back.
            db::Transaction t(f.db());
            for (int i = 0; i < invoices; ++i) {
                // Counting up from 1000000000 keeps each number at ten digits and ties it to its
                // position, so invoice 999 must show 1000000998 in C1005.
                keys << fixture::addMember(f.db(), {{"성명", QStringLiteral("회원%1").arg(i)},
                                                    {"비고2", QStringLiteral("%1").arg(1000000000 + i)}});
                fixture::addDues(f.db(), keys.last(), kYear, kMarch, 11000, 1, "2024-03-10");
            }
            t.commit();
        }
        const TaxOutcome o = f.run(keys);
        QVERIFY2(o.written, qPrintable(o.message));
        QCOMPARE(o.invoices, invoices);
        QCOMPARE(o.files.size(), files);
        const XlsxSheet first = readXlsx(f.file(0));
        QCOMPARE(first.lastRow(), 1005);
        QCOMPARE(first.text("C7"), QStringLiteral("1000000000"));
        QCOMPARE(first.text("C1005"), QStringLiteral("1000000998"));
        const XlsxSheet last = readXlsx(o.files.last());
        QCOMPARE(last.lastRow(), lastRowOfLast);
        // The second file starts from the form again, so it needs the headings as well.
        QCOMPARE(last.text("A1"), QStringLiteral("머리1"));
        if (files == 2) {
            QCOMPARE(o.files.last(), f.file(1));
            QCOMPARE(last.text("C7"), QStringLiteral("1000000999"));
        }
    }

    void missingTemplate_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("bulk");
        QTest::newRow("single form") << false << true;
        QTest::newRow("bulk form") << true << false;
    }
    void missingTemplate()
    {
        QFETCH(bool, single);
        QFETCH(bool, bulk);
        TaxFixture f(single, bulk);
        // This member would get an invoice, so the missing form is the only thing that can stop
        // the run.
        const qint64 a = f.member("가", "1234567890");
        fixture::addDues(f.db(), a, kYear, kMarch, 11000, 1, "2024-03-10");
        const TaxOutcome o = f.run({a});
        QVERIFY(!o.written);
        // Either missing form stops the run. When the bulk form is the missing one, the message
        // names it by kTaxBulkForm, although an .xlsx form would also have done.
        const QString name = single ? kTaxBulkForm : kTaxSingleForm;
        QCOMPARE(o.message, missingFormMessage(f.p.home(), name));
        QVERIFY2(o.message.startsWith(QStringLiteral("파일이 존재하지 않습니다: ") + name), qPrintable(o.message));
        QVERIFY2(o.message.contains(QDir::toNativeSeparators(QDir(f.p.home()).absolutePath())), qPrintable(o.message));
        // Nothing may be left behind by a run that stops here, not even a hidden file.
        QVERIFY(f.folderFiles().isEmpty());
    }

    // The user's .xlsx form is filled as it stands: its sheet's name, its other sheet, column C's width and text
    // format, the headings' bold. An .xls form that is no workbook beside it is not looked at.
    void xlsxFormFilledInPlace()
    {
        TaxFixture f;
        // If the .xls were preferred or even opened, these bytes would make the run fail or leave
        // a note.
        f.p.writeFile(kTaxBulkForm, "not a workbook");
        const qint64 a = f.member("가", "0123456789");
        fixture::addDues(f.db(), a, kYear, kMarch, 11000, 1, "2024-03-10");
        const TaxOutcome o = f.run({a});
        QVERIFY2(o.written, qPrintable(o.message));
        QVERIFY(o.note.isEmpty());
        QCOMPARE(sheetNames(f.file(0)), (QStringList{kFormSheet, QStringLiteral("작성요령")}));
        QCOMPARE(sheet::readSheetHere(f.file(0), 1).text(0, 0), QStringLiteral("그대로"));
        const XlsxSheet s = readXlsx(f.file(0));
        // The stored width may differ slightly from the 24 asked for, because the file format
        // counts cell padding in it; hence the tolerance.
        QVERIFY2(qAbs(s.widths.value(3) - 24) < 1, qPrintable(QString::number(s.widths.value(3))));
        QVERIFY(s.cells.value("A1").bold);
        QVERIFY(s.cells.value("A6").bold);
        QCOMPARE(s.text("C7"), QStringLiteral("0123456789"));   // leading zero kept: a text
        QVERIFY(!s.cells.value("C7").isNumber);
        QCOMPARE(s.cells.value("C7").numberFormat, QStringLiteral("@"));   // in the form's text column
        QVERIFY(s.cells.value("L7").isNumber);
        QCOMPARE(s.text("L7"), QStringLiteral("10000"));
        QCOMPARE(s.text("A7"), QStringLiteral("01"));
    }

    // An .xls form goes through LibreOffice (installed by scripts/setup.sh) and keeps its look the same way.
    void xlsFormThroughLibreOffice()
    {
        if (!officeInstalled())
            QSKIP("LibreOffice is not installed (scripts/setup.sh installs it); the form without it is tested above");
        TaxFixture f(true, true, Form::Xls);
        QVERIFY(QFileInfo::exists(f.p.home() + kTaxBulkForm));
        // Makes sure that the test really starts from an .xls workbook and not from an .xlsx under
        // another name.
        QCOMPARE(sheet::workbookKind(f.p.home() + kTaxBulkForm), sheet::WorkbookKind::Xls);
        const qint64 a = f.member("가", "220-81-12345");
        fixture::addDues(f.db(), a, kYear, kMarch, 15000, 1, "2024-03-10");
        const TaxOutcome o = f.run({a});
        QVERIFY2(o.written, qPrintable(o.message));
        QVERIFY2(o.note.isEmpty(), qPrintable(o.note));
        QCOMPARE(o.files, QStringList{f.file(0)});
        QCOMPARE(sheetNames(f.file(0)), (QStringList{kFormSheet, QStringLiteral("작성요령")}));
        QCOMPARE(sheet::readSheetHere(f.file(0), 1).text(0, 0), QStringLiteral("그대로"));
        const XlsxSheet s = readXlsx(f.file(0));
        QVERIFY2(s.ok, qPrintable(s.error));
        // The tolerance is wider than for the .xlsx form because the width has been through
        // LibreOffice's conversions, each of which may round it.
        QVERIFY2(qAbs(s.widths.value(3) - 24) < 1.5, qPrintable(QString::number(s.widths.value(3))));
        QVERIFY(s.cells.value("A1").bold);
        QCOMPARE(s.text("A1"), QStringLiteral("머리1"));
        QCOMPARE(s.text("C7"), QStringLiteral("2208112345"));
        QVERIFY(!s.cells.value("C7").isNumber);
        QCOMPARE(s.text("AU7"), QStringLiteral("15000"));
        QVERIFY(s.cells.value("AU7").isNumber);
        QVERIFY(s.text("H7").isEmpty());
        QCOMPARE(s.lastRow(), 7);
        QCOMPARE(f.folderFiles(), QStringList{taxFileName(kYear, kMarch, 0)});
    }

    void earlierFileReplacedOthersKept()
    {
        TaxFixture f;
        // Opening a file for writing does not create its folder, so the folder has to be made
        // first.
        QDir().mkpath(f.p.home() + kTaxFolder);
        QFile old(f.file(0));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Closed before the run so that the bytes are on disk and the test itself does not hold
        // the file open.
        old.close();
        f.p.writeFile(kTaxFolder + "/2024-02 세금계산서.xlsx", "february");
        const qint64 a = f.member("가", "1234567890");
        fixture::addDues(f.db(), a, kYear, kMarch, 11000, 1, "2024-03-10");
        const TaxOutcome o = f.run({a});
        QVERIFY2(o.written, qPrintable(o.message));
        // "old" is no workbook, so being able to read the number from C7 shows that the file was
        // replaced as a whole.
        QCOMPARE(readXlsx(f.file(0)).text("C7"), QStringLiteral("1234567890"));
        QCOMPARE(f.p.readFile(kTaxFolder + "/2024-02 세금계산서.xlsx"), QByteArray("february"));
    }

    void heldFileLeftAlone()
    {
        TaxFixture f;
        f.p.writeFile(kTaxFolder + "/" + taxFileName(kYear, kMarch, 0), "old");
        // LibreOffice puts a lock file of this name beside a document it has open. Its presence
        // must be enough to stop the run, as nothing here really holds the workbook.
        f.p.writeFile(kTaxFolder + "/.~lock." + taxFileName(kYear, kMarch, 0) + "#", "held");
        const qint64 a = f.member("가", "1234567890");
        fixture::addDues(f.db(), a, kYear, kMarch, 11000, 1, "2024-03-10");
        const TaxOutcome o = f.run({a});
        QVERIFY(!o.written);
        QVERIFY2(o.message.contains(taxFileName(kYear, kMarch, 0)), qPrintable(o.message));
        QCOMPARE(f.p.readFile(kTaxFolder + "/" + taxFileName(kYear, kMarch, 0)), QByteArray("old"));
        // The old workbook and the lock file, and nothing else: hidden files are counted, so a
        // temporary file left by the refused run would make it three.
        QCOMPARE(f.folderFiles().size(), 2);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestTaxInvoices)
#include "tst_tax_invoices.moc"
