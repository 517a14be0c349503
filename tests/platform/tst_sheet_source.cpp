// Sheets as one-table sources: an .xlsx written by libxlsxwriter whose number cells show as their formats show
// them (dates, thousands, text, General), an .xls made by LibreOffice from it, an .xls of our test writer, a Lotus
// .wk1 converted by LibreOffice, the message naming LibreOffice when it is not installed, and damaged workbooks and
// worksheets refused with the file's name.
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/import_source.h"
#include "platform/spreadsheet_reader.h"
#include "support/source_rows.h"
#include "support/temp_program.h"
#include "support/xls_builder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace importsrc;

// Lets SourceKind be a column type in refusesDamagedFiles_data. The macro specialises a Qt
// template, so it stands outside any namespace.
Q_DECLARE_METATYPE(importsrc::SourceKind)

namespace {

// A members' sheet as people make them: a header, dates in three forms, an amount with thousands, a phone kept as
// text, a zip under its own format, a blank row between members, yes/no cells.
QString writeMembers(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "회원");
    // The formats belong to the workbook, and workbook_close frees them, so none is released here.
    auto format = [wb](const char *code) {
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, code);
        return f;
    };
    lxw_format *iso = format("yyyy-mm-dd");
    lxw_format *dotted = format("yyyy.mm.dd");
    // The quoted parts are shown as they stand, and single m and d give no leading zero: 3월, not
    // 03월.
    lxw_format *korean = format("yyyy\"년\" m\"월\" d\"일\"");
    lxw_format *thousands = format("#,##0");
    lxw_format *text = format("@");
    // The zeros are fixed digit places, so 35080 is filled up to 035080 and shown as 035-080.
    lxw_format *zip = format("000-000");
    const char *header[] = {"성명", "가입일", "생일", "졸업", "회비", "전화", "우편번호"};
    for (int c = 0; c < 7; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), header[c], nullptr);
    worksheet_write_string(ws, 1, 0, "홍길동", nullptr);
    worksheet_write_number(ws, 1, 1, 45352, iso);        // 2024-03-01
    worksheet_write_number(ws, 1, 2, 25569, dotted);     // 1970-01-01
    worksheet_write_number(ws, 1, 3, 36586, korean);     // 2000-03-01
    worksheet_write_number(ws, 1, 4, 1234567, thousands);
    // Stored as a number under the text format, not as a string, so the reader has to show the
    // plain digits without separators or an exponent.
    worksheet_write_number(ws, 1, 5, 1012345678, text);
    worksheet_write_number(ws, 1, 6, 35080, zip);
    // Row 2 is skipped to make the blank row, and columns 1 to 3 of this row get no cell at all.
    worksheet_write_string(ws, 3, 0, "김철수", nullptr);
    worksheet_write_number(ws, 3, 4, 12.5, nullptr);     // General
    worksheet_write_boolean(ws, 3, 5, 1, nullptr);
    worksheet_write_boolean(ws, 3, 6, 0, nullptr);
    // This writes the file and frees the workbook, so wb, ws and the formats are dead afterwards
    // and the path can be read.
    workbook_close(wb);
    return path;
}

// Row 1 of writeMembers as shown text, in column order. A changed value or format there must be
// changed here too.
const QStringList kFirstMember{"홍길동", "2024-03-01", "1970.01.01", "2000년 3월 1일", "1,234,567", "1012345678", "035-080"};

// LibreOffice run as the readers run it, for making fixtures: its own profile, no shell.
bool convert(const QString &file, const QString &to, const QString &outDir)
{
    // A profile of its own keeps the run apart from a LibreOffice already open under the user's
    // profile. Declared before the process, it is removed after the process object is gone.
    QTemporaryDir profile;
    QProcess office;
    // When soffice is not found the program name is empty, the start fails and convert returns
    // false.
    office.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), to, QStringLiteral("--outdir"), outDir,
                  file});
    // Waits up to two minutes. The exit code means something once the process has finished, so it
    // is asked for second.
    return office.waitForFinished(120000) && office.exitCode() == 0;
}

// Lotus 1-2-3 version 2 records: type, length, data.
QByteArray record(quint16 type, const QByteArray &data)
{
    QByteArray out;
    // Type and length are 16-bit numbers, low byte first: type 0x000F with 9 bytes of data begins
    // 0F 00 09 00. The data must therefore stay within 65535 bytes.
    out.append(char(type & 0xFF)).append(char(type >> 8));
    out.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
    return out + data;
}

QByteArray cellHead(int column, int row)
{
    QByteArray h;
    // After the first byte come column and row, two bytes each, low byte first; row 300 is 2C 01.
    // The column's high byte is fixed at 0, so columns go up to 255.
    h.append(char(0xFF)).append(char(column)).append('\0').append(char(row & 0xFF)).append(char(row >> 8));
    return h;
}

QByteArray wk1(const QList<std::tuple<int, int, QVariant>> &cells)
{
    QByteArray out = record(0x0000, QByteArray("\x06\x04", 2));
    // The tuples hold row, then column, while cellHead takes the column first.
    for (const auto &[row, column, value] : cells) {
        if (value.typeId() == QMetaType::QString) {
            // The apostrophe is the label's left-alignment mark, not part of the text, and the
            // zero byte ends the label.
            out += record(0x000F, cellHead(column, row) + '\'' + codec::toAnsi(value.toString()) + '\0');
        } else {
            const double d = value.toDouble();
            QByteArray bytes(8, '\0');
            // The eight bytes are copied in the machine's own order, which is the order of the
            // file on a little-endian machine.
            std::memcpy(bytes.data(), &d, 8);
            out += record(0x000E, cellHead(column, row) + bytes);
        }
    }
    return out + record(0x0001, QByteArray());
}

// Rewrites one entry of a zip file in place; false when the edit or the zip fails.
bool rewriteEntry(const QString &path, const char *entry, const std::function<bool(QByteArray &)> &edit)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &error);
    if (!z)
        return false;
    zip_stat_t st;
    QByteArray xml;
    // A missing entry leaves f null and xml empty, which ends in the failure branch below without
    // calling edit.
    zip_file_t *f = zip_stat(z, entry, 0, &st) == 0 ? zip_fopen(z, entry, 0) : nullptr;
    if (f) {
        xml.resize(qsizetype(st.size));
        // A short or failed read empties xml, so edit never sees half an entry.
        if (zip_fread(f, xml.data(), st.size) != zip_int64_t(st.size))
            xml.clear();
        zip_fclose(f);
    }
    if (xml.isEmpty() || !edit(xml)) {
        // zip_discard drops the handle without writing, so the file stays as it was; zip_close
        // would save pending changes.
        zip_discard(z);
        return false;
    }
    // The final 1 passed to zip_source_buffer hands the buffer to libzip, which releases it with
    // free, so it has to come from malloc. A QByteArray's own memory would be gone before
    // zip_close reads it.
    char *copy = static_cast<char *>(malloc(size_t(xml.size())));
    std::memcpy(copy, xml.constData(), size_t(xml.size()));
    zip_source_t *source = zip_source_buffer(z, copy, zip_uint64_t(xml.size()), 1);
    // The new bytes reach the file in zip_close, so success needs both calls in this order.
    // Without the overwrite flag an entry of the same name makes the add fail.
    return zip_file_add(z, entry, source, ZIP_FL_OVERWRITE) >= 0 && zip_close(z) == 0;
}

} // namespace

// The tests look at workbooks on two levels: sheet::readSheet gives single cells with a stored
// value and a shown text, openSource gives the same kind of file as a table of rows. Each test
// builds its files in a TempProgram of its own.
class TestSheetSource : public QObject {
    Q_OBJECT
private slots:
    void showsCellsAsTheirFormats()
    {
        TempProgram p;
        const QString path = writeMembers(p.home() + QStringLiteral("회원.xlsx"));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.value(1, 1).toDouble(), 45352.0);   // the value stays the stored number
        QStringList shown;
        for (int c = 0; c < 7; ++c)
            shown << s.text(1, c);
        QCOMPARE(shown, kFirstMember);
        QCOMPARE(s.text(3, 4), QStringLiteral("12.5"));
        // A yes/no cell has the number 1 as its value and the word as its text.
        QCOMPARE(s.value(3, 5).toDouble(), 1.0);
        QCOMPARE(s.text(3, 5), QStringLiteral("TRUE"));
        QCOMPARE(s.text(3, 6), QStringLiteral("FALSE"));
        // Asking for a cell the sheet does not hold gives an empty text, not an error.
        QCOMPARE(s.text(2, 0), QString());
    }

    // A workbook of the 1904 date system (as Excel for the Mac saved them) shows its day numbers from 1904.
    void showsDatesOfThe1904System()
    {
        TempProgram p;
        const QString path = writeMembers(p.home() + QStringLiteral("mac.xlsx"));
        QVERIFY(rewriteEntry(path, "xl/workbook.xml", [](QByteArray &xml) {
            // The attribute goes right behind the tag's name with a blank before it, so it fits
            // whether or not the tag has others. A missing tag gives -1, and the edit reports
            // failure.
            const qsizetype at = xml.indexOf("<workbookPr");
            if (at > 0)
                xml.insert(at + qsizetype(strlen("<workbookPr")), " date1904=\"1\"");
            return at > 0;
        }));

        const sheet::Sheet s = sheet::readSheet(path);
        QVERIFY(s.date1904);
        // Day 0 is 1904-01-01 here, 1462 days later than in the usual system, which moves
        // 2024-03-01 to 2028-03-02.
        QCOMPARE(s.text(1, 1), QStringLiteral("2028-03-02"));   // day 45352 counted from 1904-01-01
        QCOMPARE(s.text(1, 4), QStringLiteral("1,234,567"));
    }

    // A cell holding an error value (a formula's #DIV/0!, a look-up's #N/A) holds no text to import.
    void errorCellsHoldNoText()
    {
        TempProgram p;
        const QString path = p.home() + QStringLiteral("오류.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "홍길동", nullptr);
        // Written with a cached result of 0; the edit below turns the cell into an error cell by
        // marking its type and replacing that 0.
        worksheet_write_formula_num(ws, 0, 1, "=1/0", nullptr, 0);
        worksheet_write_formula_num(ws, 1, 1, "=NA()", nullptr, 0);
        workbook_close(wb);
        QVERIFY(rewriteEntry(path, "xl/worksheets/sheet1.xml", [](QByteArray &xml) {
            const int before = int(xml.count("t=\"e\""));
            xml.replace("<c r=\"B1\"><f>1/0</f><v>0</v>", "<c r=\"B1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v>");
            xml.replace("<c r=\"B2\"><f>NA()</f><v>0</v>", "<c r=\"B2\" t=\"e\"><f>NA()</f><v>#N/A</v>");
            // Both replacements depend on the exact XML the library writes. Counting two new marks
            // makes the test fail if one of them found nothing, instead of passing on ordinary
            // cells.
            return xml.count("t=\"e\"") == before + 2;
        }));
        const sheet::Sheet s = sheet::readSheet(path);
        QCOMPARE(s.text(0, 0), QStringLiteral("홍길동"));
        QCOMPARE(s.text(0, 1), QString());
        QVERIFY(!s.value(1, 1).isValid());
        // A1 is the one cell left: error cells are not held at all, rather than held with an empty
        // text.
        QCOMPARE(s.cells.size(), 1);
    }

    void readsXlsxAsTable()
    {
        TempProgram p;
        const QString path = writeMembers(p.home() + QStringLiteral("회원.xlsx"));
        const auto source = openSource(path, SourceKind::Excel);
        QCOMPARE(source->tables(), QStringList{QStringLiteral("회원")});
        const QList<Column> cols = source->columns(QStringLiteral("회원"));
        QCOMPARE(cols.size(), 7);
        // Columns are named by their letters because the header line is data like the others and
        // arrives as row 0.
        QCOMPARE(cols.first().name, QStringLiteral("A"));
        QCOMPARE(cols.last().name, QStringLiteral("G"));
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 3);   // the blank row holds no cell
        QCOMPARE(rows[0].text(0), QStringLiteral("성명"));
        QCOMPARE(rows[1].texts, kFirstMember);
        // This is sheet row 3. It moved up to index 2 because the blank row is dropped.
        QCOMPARE(rows[2].texts, (QStringList{"김철수", "", "", "", "12.5", "TRUE", "FALSE"}));
        // Cells that were never written are null, while a cell showing FALSE is not; the empty
        // text alone does not tell a missing cell.
        QCOMPARE(rows[2].nulls, (QList<bool>{false, true, true, true, false, false, false}));
    }

    // .xls: the dates as FreeXL shows them, from a workbook LibreOffice saved.
    void readsXlsFromLibreOffice()
    {
        TempProgram p;
        const QString xlsx = writeMembers(p.home() + QStringLiteral("회원.xlsx"));
        QDir().mkpath(p.home() + QStringLiteral("xls"));
        // Needs soffice on the PATH. It names its output after the input, hence 회원.xls in the
        // folder made above.
        QVERIFY(convert(xlsx, QStringLiteral("xls"), p.home() + QStringLiteral("xls")));
        const auto source = openSource(p.home() + QStringLiteral("xls/회원.xls"), SourceKind::Excel);
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].text(0), QStringLiteral("홍길동"));
        QCOMPARE(rows[1].text(1), QStringLiteral("2024-03-01"));
        QCOMPARE(rows[2].text(4), QStringLiteral("12.5"));
    }

    void readsXlsOfTheTestWriter()
    {
        TempProgram p;
        fixture::XlsCells cells;
        cells[{0, 0}] = QStringLiteral("이름");
        cells[{0, 2}] = QStringLiteral("나이");
        cells[{1, 0}] = QStringLiteral("박영희");
        cells[{1, 2}] = 41.0;
        // The working copy is told by its bytes, whatever its name.
        const QString path = p.writeFile(QStringLiteral("Temp/작업사본.tmp"), fixture::xlsWorkbook(cells));
        const auto source = openSource(path, SourceKind::Excel);
        // The table goes by the file's name without its extension.
        QCOMPARE(source->tables(), QStringList{QStringLiteral("작업사본")});
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 2);
        // Column 1 has no cell in either row but still takes its place, so 나이 stays at index 2.
        // The number 41.0 is shown without decimals.
        QCOMPARE(rows[1].texts, (QStringList{"박영희", "", "41"}));
        QVERIFY(rows[1].isNull(1));
    }

    void readsLotusThroughLibreOffice()
    {
        TempProgram p;
        const QString path = p.writeFile(QStringLiteral("명부.wk1"),
                                         wk1({{0, 0, QStringLiteral("성명")},
                                              {0, 1, QStringLiteral("회비")},
                                              {1, 0, QStringLiteral("홍길동")},
                                              {1, 1, 30000.0},
                                              {2, 0, QStringLiteral("Lee")},
                                              {2, 2, 1.5}}));
        const auto source = openSource(path, SourceKind::Lotus);
        QCOMPARE(source->tables(), QStringList{QStringLiteral("명부")});
        // The width comes from the widest use: the third column exists because of the single cell
        // in row 2, and the shorter rows are filled up to it.
        QCOMPARE(source->columns(QStringLiteral("명부")).size(), 3);
        const QList<Row> rows = fixture::sourceRows(*source);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].texts, (QStringList{"성명", "회비", ""}));
        QCOMPARE(rows[1].texts, (QStringList{"홍길동", "30000", ""}));
        QCOMPARE(rows[2].texts, (QStringList{"Lee", "", "1.5"}));
        // Nothing of the conversion is left beside the file.
        QCOMPARE(QDir(p.home()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("명부.wk1")});
    }

    void namesLibreOfficeWhenMissing()
    {
        TempProgram p;
        const QString path = p.writeFile(QStringLiteral("명부.wk1"), wk1({{0, 0, QStringLiteral("a")}}));
        QTemporaryDir emptyBin;
        const QByteArray oldPath = qgetenv("PATH");
        // With an empty folder as the whole PATH no soffice can be found, even on a machine that
        // has one.
        qputenv("PATH", QFile::encodeName(emptyBin.path()));
        const QString message = fixture::failureOf([&] { openSource(path, SourceKind::Lotus); });
        // Restored before the checks, because a failing QVERIFY leaves the function at once and
        // later tests would then run without their PATH.
        qputenv("PATH", oldPath);
        QVERIFY2(message.contains(QStringLiteral("LibreOffice")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("명부.wk1")), qPrintable(message));
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SourceKind>("kind");
        QTest::addColumn<QString>("damage");
        for (const char *damage : {"cut", "garbage"}) {
            // Two kinds of damage for three file kinds make six rows.
            QTest::addRow("xlsx %s", damage) << QStringLiteral("손상.xlsx") << SourceKind::Excel << QString::fromLatin1(damage);
            QTest::addRow("xls %s", damage) << QStringLiteral("손상.xls") << SourceKind::Excel << QString::fromLatin1(damage);
            QTest::addRow("wk1 %s", damage) << QStringLiteral("손상.wk1") << SourceKind::Lotus << QString::fromLatin1(damage);
        }
    }

    void refusesDamagedFiles()
    {
        QFETCH(QString, name);
        QFETCH(SourceKind, kind);
        QFETCH(QString, damage);
        TempProgram p;
        QByteArray bytes;
        if (name.endsWith(QLatin1String(".xlsx"))) {
            // Made under another name, so the name looked for in the message can come from the
            // damaged file alone.
            QFile f(writeMembers(p.home() + QStringLiteral("whole.xlsx")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        } else if (name.endsWith(QLatin1String(".xls"))) {
            fixture::XlsCells cells;
            for (int r = 0; r < 200; ++r)
                cells[{r, 0}] = QStringLiteral("회원 %1").arg(r);
            bytes = fixture::xlsWorkbook(cells);
        } else {
            QList<std::tuple<int, int, QVariant>> cells;
            for (int r = 0; r < 50; ++r)
                cells.append({r, 0, QStringLiteral("회원")});
            bytes = wk1(cells);
        }
        if (damage == QLatin1String("cut")) {
            // Drops the last half, rounded down: of 101 bytes 51 stay. An .xlsx loses its central
            // directory this way, which a zip keeps at its end.
            bytes.chop(bytes.size() / 2);
        } else {
            // The bytes follow a fixed formula, so each run sees the same damage; index 8 becomes
            // 307 % 256 = 51.
            for (qsizetype i = 8; i < bytes.size(); ++i)   // the kind's first bytes kept
                bytes[i] = char((i * 37 + 11) % 256);
        }
        const QString path = p.writeFile(name, bytes);
        // The rows are read as well, since damage may come to light there and not yet on opening.
        // The source lives until the whole expression ends, so reading through the dereferenced
        // pointer is valid.
        const QString message = fixture::failureOf([&] { fixture::sourceRows(*openSource(path, kind)); });
        QVERIFY2(message.contains(name), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestSheetSource)
#include "tst_sheet_source.moc"
