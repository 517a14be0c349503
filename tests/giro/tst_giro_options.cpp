/*
 * Checks how the slip options travel between a GiroOptions record and small line-based text files
 * in the program folder. Tests write files and load them, or save a record and read the files
 * back, with linesOf() and write() converting between QString and the ANSI bytes on disk.
 * loadGiroOptions() also creates missing files with their defaults, so a load changes what later
 * steps find. Style 0 uses the bare file names and other styles add their number, except that the
 * output month has one file for all styles.
 */
#include "giro/giro_options.h"
#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace giro;

namespace {
const QString kOrganisation = QStringLiteral("한빛동문회");

// The CRLF that ends the last line leaves one empty piece after the split, and only that piece is
// dropped, so blank lines still count. Twelve blank lines split into 13 pieces and come back as
// 12; an empty file gives no lines.
QStringList linesOf(const TempProgram &p, const QString &relative)
{
    QStringList l = codec::fromAnsi(p.readFile(relative)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}
// Adds no line end: the text has to bring its own CRLF.
void write(const TempProgram &p, const QString &relative, const QString &text)
{
    p.writeFile(relative, codec::toAnsi(text));
}
} // namespace

class TestGiroOptions : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningWritesTheDefaults()
    {
        TempProgram p;
        const GiroOptions o = loadGiroOptions(p.home(), 0, kOrganisation);
        // The comma setting is saved as a number, with a blank in the place of the sign and
        // another behind it; the gaps and the percentage are saved as plain text.
        QCOMPARE(linesOf(p, "간격등.brv"), QStringList({"3", "3", " 0 ", "5"}));
        QCOMPARE(linesOf(p, "간격등two.brv"), QStringList({"5"}));
        QCOMPARE(linesOf(p, "옵션/OCR위치.brv"), QStringList({"0", "210", "10", "1234567", " 0 ", " 12 ", "88.92"}));
        QCOMPARE(linesOf(p, "옵션/장표종류.brv"), QStringList({"1"}));
        QCOMPARE(linesOf(p, "옵션/출력월분.brv"), QStringList({" 0 "}));
        QCOMPARE(linesOf(p, "옵션/PrnSu2.brv"), QStringList({" 0 "}));
        // Notices have no default text, yet their blank lines are written, so the file has its
        // full length from the start.
        QCOMPARE(linesOf(p, "전체알림마당.brv"), QStringList(12, QString()));
        QCOMPARE(linesOf(p, "온라인입금.brv"), QStringList(7, QString()));
        QCOMPARE(linesOf(p, "ATM회사명.brv"), QStringList({kOrganisation}));
        const QStringList items = linesOf(p, "항목정의.brv");
        QCOMPARE(items.size(), 13);
        QCOMPARE(items.mid(0, 9), QStringList({"고객코드", "성    명", "월    분", "내    역", "납입기한", "안  내  문", "", "",
                                              "Dastrel"}));
        QCOMPARE(items[9], QString());
        QCOMPARE(items[10], QString());
        // What the window shows, whatever it held before.
        GiroOptions expected;
        // Fields not set here keep the defaults of the record itself, so the comparison also
        // checks that those agree with the defaults written to the files.
        expected.company = kOrganisation;
        expected.itemTexts = {"고객코드", "성    명", "월    분", "내    역", "납입기한", "안  내  문", "", "", "Dastrel"};
        QCOMPARE(o, expected);
        QCOMPARE(o.kind, GiroKind::Micr);
        QCOMPARE(o.paperKind, int(kSheet3));
    }

    void styleFilesAndTheSharedMonth()
    {
        TempProgram p;
        write(p, "옵션/출력월분.brv", " 4 \r\n");
        write(p, "간격등2.brv", "7\r\n8\r\n1\r\n10\r\n");
        // The base name already ends in 2, so style 2 reads PrnSu22.brv, while PrnSu2.brv belongs
        // to style 0.
        write(p, "옵션/PrnSu22.brv", " 1 \r\n");
        const GiroOptions o = loadGiroOptions(p.home(), 2, kOrganisation);
        QCOMPARE(o.outputMonth, 4);
        QCOMPARE(o.codeGap, QStringLiteral("7"));
        QVERIFY(o.comma);
        QCOMPARE(o.overPercent, QStringLiteral("10"));
        QVERIFY(o.preparedSlips);
        // Loading made these files. PrnSu2.brv, the one of style 0, is among them, although
        // 간격등.brv, also of style 0, is not made.
        for (const char *f : {"간격등two2.brv", "전체알림마당2.brv", "온라인입금2.brv", "ATM회사명2.brv", "항목정의2.brv",
                              "옵션/OCR위치2.brv", "옵션/장표종류2.brv", "옵션/PrnSu2.brv"})
            QVERIFY2(QFileInfo::exists(p.home() + QString::fromUtf8(f)), f);
        QVERIFY(!QFileInfo::exists(p.home() + "간격등.brv"));
        QVERIFY(!QFileInfo::exists(p.home() + "옵션/출력월분2.brv"));

        GiroOptions changed = o;
        changed.outputMonth = 7;
        // The month is saved under style 2 but goes to the shared file, so style 0 loads the 7 as
        // well.
        saveGiroOptions(changed, p.home(), 2);
        QCOMPARE(linesOf(p, "옵션/출력월분.brv"), QStringList({" 7 "}));
        QCOMPARE(loadGiroOptions(p.home(), 0, kOrganisation).outputMonth, 7);
    }

    // A missing file has to clear the tick, not leave the true that the record held before, and
    // the file must stay absent afterwards. Style 0, whose file holds 1, then sets the tick again.
    void styleWithoutCheckFileIsUnticked()
    {
        TempProgram p;
        write(p, "옵션/PrnSu2.brv", " 1 \r\n");
        GiroOptions o;
        o.preparedSlips = true;
        loadPreparedMode(o, p.home(), 1);
        QVERIFY(!o.preparedSlips);
        QVERIFY(!QFileInfo::exists(p.home() + "옵션/PrnSu21.brv"));
        loadPreparedMode(o, p.home(), 0);
        QVERIFY(o.preparedSlips);
    }

    void sheetKindsRoundTrip_data()
    {
        QTest::addColumn<int>("kind");
        // The rows follow kPaperKinds, so a kind added there is covered without a new row here.
        for (int k = 0; k < kPaperKinds; ++k)
            QTest::addRow("kind %d", k) << k;
    }
    void sheetKindsRoundTrip()
    {
        QFETCH(int, kind);
        TempProgram p;
        GiroOptions o = loadGiroOptions(p.home(), 0, kOrganisation);
        o.paperKind = kind;
        saveGiroOptions(o, p.home(), 0);
        QCOMPARE(linesOf(p, "옵션/장표종류.brv"), QStringList({QString::number(kind)}));
        QCOMPARE(loadGiroOptions(p.home(), 0, kOrganisation).paperKind, kind);
    }

    void sheetKindLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("4") << "4" << 4;
        QTest::newRow("5 is 세로3단") << "5" << int(kPortrait3);
        QTest::newRow("6 is 낱장2단") << "6" << int(kSheet2);
        // A number that stands for no kind falls back to 세로3단, not to the kind that a first
        // opening writes.
        QTest::newRow("9") << "9" << int(kPortrait3);
        QTest::newRow("number form") << " 2 " << 2;
        // An empty line reads as 0, whereas a missing file is created with 1.
        QTest::newRow("empty") << "" << 0;
    }
    void sheetKindLines()
    {
        QFETCH(QString, line);
        TempProgram p;
        write(p, "옵션/장표종류.brv", line + "\r\n");
        QTEST(loadGiroOptions(p.home(), 0, kOrganisation).paperKind, "kind");
    }

    void giroKindLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::newRow("0") << "0\r\n" << int(GiroKind::Micr);
        QTest::newRow("1") << "1\r\n" << int(GiroKind::Ocr);
        QTest::newRow("2") << "2\r\n" << int(GiroKind::Fixed);
        // Text that is neither 0 nor 1 reads as Fixed, but an empty or missing line counts as 0
        // and gives Micr.
        QTest::newRow("other text") << "x\r\n" << int(GiroKind::Fixed);
        QTest::newRow("empty line") << "\r\n210\r\n" << int(GiroKind::Micr);
        QTest::newRow("empty file") << "" << int(GiroKind::Micr);
    }
    void giroKindLines()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        TempProgram p;
        write(p, "옵션/OCR위치.brv", file);
        GiroOptions o;
        // The record starts with values unlike the defaults, so a field that the loader left alone
        // would show up in the checks below.
        o.kind = GiroKind::Fixed;
        o.ocrLeft = QStringLiteral("1");
        loadOcrSettings(o, p.home(), 0);
        QCOMPARE(int(o.kind), kind);
        // Missing lines take their defaults, not what the record held.
        if (!file.contains("210"))
            QCOMPARE(o.ocrLeft, QStringLiteral("210"));
        QCOMPARE(o.paperHeight, QStringLiteral("88.92"));
    }

    void commaLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("comma");
        QTest::newRow("number form") << " 1 " << true;
        QTest::newRow("digit alone") << "1" << true;
        QTest::newRow("0") << " 0 " << false;
        // The number counts as a whole: 11 begins with 1 but does not switch the comma on.
        QTest::newRow("other") << "11" << false;
        QTest::newRow("empty") << "" << false;
    }
    void commaLine()
    {
        QFETCH(QString, line);
        TempProgram p;
        write(p, "간격등.brv", "3\r\n3\r\n" + line + "\r\n5\r\n");
        QTEST(loadGiroOptions(p.home(), 0, kOrganisation).comma, "comma");
    }

    void gapsKeepDigitsAndPoint()
    {
        TempProgram p;
        // Blanks and letters are stripped, so " 2.5mm" becomes 2.5, while the minus of -1 stays.
        // The file stops after two of its four lines.
        write(p, "간격등.brv", " 2.5mm\r\n-1\r\n");
        const GiroOptions o = loadGiroOptions(p.home(), 0, kOrganisation);
        QCOMPARE(o.codeGap, QStringLiteral("2.5"));
        QCOMPARE(o.amountGap, QStringLiteral("-1"));
        // The short file's missing lines take their defaults.
        QVERIFY(!o.comma);
        QCOMPARE(o.overPercent, QStringLiteral("5"));
    }

    // Blanks alone count as no name, but a real name is not trimmed: "가나다 " keeps its last blank.
    void blankCompanyIsTheOrganisation()
    {
        TempProgram p;
        write(p, "ATM회사명.brv", "   \r\n");
        QCOMPARE(loadGiroOptions(p.home(), 0, kOrganisation).company, kOrganisation);
        write(p, "ATM회사명.brv", "가나다 \r\n");
        QCOMPARE(loadGiroOptions(p.home(), 0, kOrganisation).company, QStringLiteral("가나다 "));
    }

    // Each value differs from its default, so a field forgotten in saving or loading would come
    // back as the default and fail the comparison. A new field needs such a value here too.
    void everyValueRoundTrips()
    {
        TempProgram p;
        GiroOptions o;
        o.codeGap = "2.5";
        o.amountGap = "4";
        o.comma = true;
        o.overPercent = "7.5";
        o.lateFeePercent = "2";
        for (int i = 0; i < 12; ++i)
            o.notices[i] = QStringLiteral("알림 %1").arg(i);
        for (int i = 0; i < 7; ++i)
            o.online[i] = QStringLiteral("온라인 %1").arg(i);
        o.company = "한빛";
        for (int i = 0; i < 13; ++i)
            o.itemTexts[i] = QStringLiteral("항목 %1").arg(i);
        o.kind = GiroKind::Ocr;
        o.ocrLeft = "200";
        o.ocrTop = "12";
        o.giroNumber = "7654321";
        o.itemOcr = 1;
        o.fontOcr = 9;
        o.paperHeight = "101.6";
        o.paperKind = kSheet2;
        o.outputMonth = 11;
        o.preparedSlips = true;
        saveGiroOptions(o, p.home(), 1);
        QCOMPARE(linesOf(p, "옵션/OCR위치1.brv"), QStringList({"1", "200", "12", "7654321", " 1 ", " 9 ", "101.6"}));
        QCOMPARE(linesOf(p, "옵션/PrnSu21.brv"), QStringList({" 1 "}));
        QCOMPARE(loadGiroOptions(p.home(), 1, kOrganisation), o);
    }

    void noneChosenMonth()
    {
        TempProgram p;
        GiroOptions o;
        o.outputMonth = -1;
        saveGiroOptions(o, p.home(), 0);
        // The minus takes the place of the leading blank, which gives "-1 " where 7 gives " 7 ".
        QCOMPARE(linesOf(p, "옵션/출력월분.brv"), QStringList({"-1 "}));
        QCOMPARE(loadGiroOptions(p.home(), 0, kOrganisation).outputMonth, -1);
        // Months count from 0, so 11 is December and 12 is out of range; it loads as none chosen.
        write(p, "옵션/출력월분.brv", "12\r\n");
        QCOMPARE(loadGiroOptions(p.home(), 0, kOrganisation).outputMonth, -1);
    }

    void taxInvoiceDateOfTheOutputMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("date");
        QTest::newRow("February") << 1 << QDate(2024, 2, 25);
        QTest::newRow("December") << 11 << QDate(2024, 12, 25);
        // The calendar month is the index plus 1, and the day is the 25th. Here -1 + 1 gives 0,
        // the month before January, so the date falls in December 2023.
        QTest::newRow("none chosen: the month before January") << -1 << QDate(2023, 12, 25);
    }
    void taxInvoiceDateOfTheOutputMonth()
    {
        QFETCH(int, month);
        QTEST(taxInvoiceDate(2024, month), "date");
    }

    void failedSaveIsReportedAndTheOthersWritten()
    {
        TempProgram p;
        QVERIFY(QDir(p.home()).mkpath("간격등.brv"));   // a folder where the file belongs
        GiroOptions o;
        o.lateFeePercent = "9";
        // The exception must not cost the other files: the late fee and the item texts, read back
        // below, are written all the same.
        QVERIFY_THROWS_EXCEPTION(AppError, saveGiroOptions(o, p.home(), 0));
        QCOMPARE(linesOf(p, "간격등two.brv"), QStringList({"9"}));
        // The item texts are empty in this record, yet each still takes a line, which keeps the
        // later ones in their places.
        QCOMPARE(linesOf(p, "항목정의.brv").size(), 13);
    }
};

QTEST_GUILESS_MAIN(TestGiroOptions)
#include "tst_giro_options.moc"
