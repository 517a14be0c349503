/*
 * Checks how the settings for printing on continuous sheets are stored, read back and turned into
 * places and texts on paper. The file tests either put bytes into a TempProgram's home or let a
 * load create them, then compare the returned values or the bytes on disk, so the file format is
 * pinned along with the behaviour. The other tests work in memory on millimetre places, page
 * counts, line texts, shown boxes and start rows. Helpers in the unnamed namespace build file
 * contents and shifted boxes, and a slot ending in _data feeds its rows to the slot of the same
 * name.
 */
#include "print/continuous_sheet.h"

#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

using print::ContinuousSheetKind;
using print::ContinuousSettings;
// Lets addColumn and QFETCH carry a pointer to a kind, since test data passes through Qt's
// meta-type system.
Q_DECLARE_METATYPE(const ContinuousSheetKind *)

namespace {

// Encodes each line separately and ends it with CRLF, the last one too, so an empty list gives no
// bytes at all.
QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += codec::toAnsi(l) + "\r\n";
    return out;
}

QString optionFile(const ContinuousSheetKind &k) { return QStringLiteral("옵션/") + k.optionFile; }
QString positionFile(const ContinuousSheetKind &k) { return QStringLiteral("옵션/") + k.positionFile; }

// Moves each box by the same amount in x and y. The argument is copied first, so a kind's design
// boxes stay untouched; a shift of 0 is a plain copy.
std::array<QPoint, print::kLineBoxes> shifted(const std::array<QPoint, print::kLineBoxes> &boxes, int by)
{
    auto out = boxes;
    for (QPoint &p : out)
        p += QPoint(by, by);
    return out;
}

// Gives two lines per box, x before y, with a blank on both sides as in the position files. This
// matches the written form only for numbers that are not negative: a saved -60 has no leading
// blank.
QStringList numberLines(const std::array<QPoint, print::kLineBoxes> &boxes)
{
    QStringList lines;
    for (const QPoint &p : boxes)
        lines << QStringLiteral(" %1 ").arg(p.x()) << QStringLiteral(" %1 ").arg(p.y());
    return lines;
}

} // namespace

class TestContinuousSheet : public QObject {
    Q_OBJECT
private slots:
    void kinds_data()
    {
        QTest::addColumn<const ContinuousSheetKind *>("kind");
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<QStringList>("positions");
        QTest::newRow("postcard") << &print::postcardSheet()
                                  << QStringList{"45", "300", "100", "3", "50", "220", "12"}
                                  << QStringList{" 120 ", " 240 ", " 120 ", " 540 ", " 120 ", " 840 ", " 180 ",
                                                 " 1680 ", " 780 ", " 1140 ", " 2940 ", " 1620 "};
        QTest::newRow("label") << &print::labelSheet() << QStringList{"13", "280", "40", "6", "10", "100", "1"}
                               << QStringList{" 240 ", " 240 ", " 240 ", " 510 ", " 240 ", " 780 ", " 240 ",
                                              " 1620 ", " 840 ", " 1050 ", " 3000 ", " 1380 "};
    }

    // A first opening writes both files with the defaults and shows them.
    void kinds()
    {
        QFETCH(const ContinuousSheetKind *, kind);
        QFETCH(QStringList, defaults);
        QFETCH(QStringList, positions);
        TempProgram p;
        // The load has to come before the file is read below, because it is what creates the file
        // in the fresh home.
        const auto options = print::loadSheetOptions(*kind, p.home());
        QCOMPARE(QStringList(options.begin(), options.end()), defaults);
        QCOMPARE(p.readFile(optionFile(*kind)), crlf(defaults));
        const auto boxes = print::loadBoxPositions(*kind, p.home(), kind->designBoxes);
        QVERIFY(boxes == kind->designBoxes);
        QCOMPARE(p.readFile(positionFile(*kind)), crlf(positions));
    }

    void optionsTrimmedAndShortFileTakesDefaults()
    {
        TempProgram p;
        const auto &k = print::postcardSheet();
        // Two of seven lines: the first comes back trimmed to "40", and the five that are absent
        // come from the postcard defaults.
        p.writeFile(optionFile(k), crlf({"  40 ", "310"}));
        const auto options = print::loadSheetOptions(k, p.home());
        QCOMPARE(QStringList(options.begin(), options.end()),
                 QStringList({"40", "310", "100", "3", "50", "220", "12"}));
    }

    void labelStartRowIsOneAtEveryOpening()
    {
        TempProgram p;
        const auto &k = print::labelSheet();
        // The stored start row is 4, yet the label load returns "1" at index 6. The postcard's
        // last option, 12 by default, is not reset that way.
        p.writeFile(optionFile(k), crlf({"13", "280", "40", "6", "10", "100", "4"}));
        QCOMPARE(print::loadSheetOptions(k, p.home())[6], QStringLiteral("1"));
        QCOMPARE(print::loadSheetOptions(print::postcardSheet(), p.home())[6], QStringLiteral("12"));
    }

    void optionsWrittenAsTyped()
    {
        TempProgram p;
        const auto &k = print::labelSheet();
        // The blank in " 14" and the start row "3" must reach the file unchanged; trimming and the
        // reset to 1 belong to loading.
        std::array<QString, print::kSheetOptions> o{" 14", "281", "41", "7", "11", "101", "3"};
        print::saveSheetOptions(k, p.home(), o);
        QCOMPARE(p.readFile(optionFile(k)), crlf({" 14", "281", "41", "7", "11", "101", "3"}));
    }

    void positionFiles_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("expectedShift");   // 0: the boxes stay where they are
        const auto &design = print::postcardSheet().designBoxes;
        QTest::newRow("twelve") << numberLines(shifted(design, 15)) << 15;
        // With two full sets the later one counts, hence 30 and not 15.
        QTest::newRow("24 numbers: the second dozen wins")
            << numberLines(shifted(design, 15)) + numberLines(shifted(design, 30)) << 30;
        // Six numbers after a full dozen make no second set, so they are ignored and the shift
        // stays 15.
        QTest::newRow("18 numbers: the whole dozen") << numberLines(shifted(design, 15)) + QStringList(6, " 1 ")
                                                     << 15;
        QTest::newRow("empty") << QStringList() << 0;
        // Eleven of twelve numbers: no box is taken from the file, not even the five whose pairs
        // are complete.
        QTest::newRow("short") << numberLines(shifted(design, 15)).mid(0, 11) << 0;
        // One unreadable number rejects the whole set, so the other boxes do not move by 15
        // either.
        QTest::newRow("not a number") << QStringList{"abc"} + numberLines(shifted(design, 15)).mid(1) << 0;
    }

    void positionFiles()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, expectedShift);
        TempProgram p;
        const auto &k = print::postcardSheet();
        p.writeFile(positionFile(k), lines.isEmpty() ? QByteArray() : crlf(lines));
        const auto current = shifted(k.designBoxes, 0);
        QVERIFY(print::loadBoxPositions(k, p.home(), current) == shifted(k.designBoxes, expectedShift));
    }

    void positionsRoundTripWithTheLabelBarcodeBox()
    {
        TempProgram p;
        const auto &k = print::labelSheet();
        // Nothing is stored yet, so the design place comes back and is also written to the barcode
        // box's own file, checked next.
        QCOMPARE(print::loadBarcodePosition(k, p.home(), k.designBarcode), QPoint(240, 1920));
        QCOMPARE(p.readFile(QStringLiteral("옵션/lbl80BarJulPos.brv")), crlf({" 240 ", " 1920 "}));
        const auto moved = shifted(k.designBoxes, -300);   // no bounds: negative places are kept
        print::saveBoxPositions(k, p.home(), moved, QPoint(600, 1800));
        QVERIFY(print::loadBoxPositions(k, p.home(), k.designBoxes) == moved);
        QCOMPARE(print::loadBarcodePosition(k, p.home(), k.designBarcode), QPoint(600, 1800));
        // The first label box is at 240, 240, and 240 - 300 = -60. Each "-60 " with its CRLF takes
        // 6 bytes, so 12 bytes cover x and y; the minus sign stands where a positive number has
        // its leading blank.
        QCOMPARE(p.readFile(positionFile(k)).left(12), QByteArray("-60 \r\n-60 \r\n"));
        // The postcard window has no barcode box and no file for it.
        print::saveBoxPositions(print::postcardSheet(), p.home(), moved, QPoint(1, 1));
        // The point passed in comes back, not the (1, 1) given to the save just before.
        QCOMPARE(print::loadBarcodePosition(print::postcardSheet(), p.home(), QPoint(5, 5)), QPoint(5, 5));
    }

    void millimetres_data()
    {
        QTest::addColumn<QPoint>("box");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QPointF>("mm");
        // Defaults: txtTop 45, pitch 100, left 50, second column 220 further.
        QTest::newRow("origin") << QPoint(120, 240) << 1 << 0 << QPointF(50, 45);
        // Offsets count from the box place (120, 240) at 56.7 twips to the millimetre: (687 - 120)
        // / 56.7 = 10, added to left 50 and top 45.
        QTest::newRow("567 twips are 10 mm") << QPoint(687, 807) << 1 << 0 << QPointF(60, 55);
        // Rows count from 1 and columns from 0: x is 50 + 220 = 270, y is 45 + 2 * 100 = 245.
        QTest::newRow("row 3, right") << QPoint(120, 240) << 3 << 1 << QPointF(270, 245);
        // Both offsets are -567 twips, or -10 mm: x is 50 - 10 = 40, y is 45 + 100 - 10 = 135.
        QTest::newRow("left of and above the origin") << QPoint(-447, -327) << 2 << 0 << QPointF(40, 135);
    }

    void millimetres()
    {
        QFETCH(QPoint, box);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QPointF, mm);
        const ContinuousSettings s = print::defaultSheetSettings(print::postcardSheet());
        const QPointF got = print::linePlaceMm(s, box, row, column);
        // The tolerance absorbs floating-point error only. An exact 1440 twips to the inch would
        // put 567 twips about 0.001 mm off 10 and fail.
        QVERIFY2(qAbs(got.x() - mm.x()) < 1e-9 && qAbs(got.y() - mm.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(got.x()).arg(got.y())));
        // The offset alone, without margins or steps: 1134 / 56.7 = 20.
        QCOMPARE(print::boxOffsetMm(QPoint(120 + 1134, 240)), QPointF(20, 0));
    }

    void pageCounts()
    {
        ContinuousSettings s = print::defaultSheetSettings(print::labelSheet());
        // Option 3 holds the rows, and there are two columns: 6 * 2 = 12. Two pages of these make
        // the 24 labels below.
        QCOMPARE(s.recordsPerPage(), 12);
        s.pages = QStringLiteral("2");
        QCOMPARE(s.oneMemberLabels(), 24);
        // The doubling comes before any cut to a whole number; cutting 2.5 to 2 first would give
        // 4.
        s.options[3] = QStringLiteral("2.5");   // 5 records; a text that is no number gives none
        QCOMPARE(s.recordsPerPage(), 5);
        s.options[3] = QStringLiteral("x");
        QCOMPARE(s.recordsPerPage(), 0);
        // x is 780 + 3435 plus a gap of 30, which makes 4245; y is kept.
        QCOMPARE(print::honorificPlace(QPoint(780, 1140), 3435), QPoint(4245, 1140));
    }

    void lineTexts_data()
    {
        QTest::addColumn<int>("where");   // OptWhere
        QTest::addColumn<bool>("company");   // ChkAdd
        QTest::addColumn<int>("titleIncl");
        QTest::addColumn<int>("titlePos");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("texts");
        const QList<int> standard{3, 4, 9, 18, 1, 5};
        QTest::newRow("company place, name then title")
            << 0 << true << 0 << 1 << standard
            << QStringList{"회사주소1", "회사주소2", "상호", "f18", "홍길동 회장", "11111"};
        QTest::newRow("home place: home lines, no company name")
            << 1 << true << 0 << 0 << standard
            << QStringList{"자택주소1", "자택주소2", "", "f18", "회장 홍길동", "22222"};
        QTest::newRow("company place, company name not printed")
            << 0 << false << 1 << 1 << standard
            << QStringList{"회사주소1", "회사주소2", "", "f18", "홍길동", "11111"};
        QTest::newRow("home fields on the first lines follow the place")
            << 0 << true << 0 << 1 << QList<int>{6, 7, 3, 9, 2, 8}
            << QStringList{"회사주소1", "회사주소2", "회사주소1", "상호", "회장", "11111"};
        QTest::newRow("company name on line 5 is the field itself; no field gives nothing")
            << 1 << false << 0 << 1 << QList<int>{-1, 40, 0, 0, 9, 10}
            << QStringList{"", "", "f0", "f0", "상호", "f10"};
    }

    void lineTexts()
    {
        QFETCH(int, where);
        QFETCH(bool, company);
        QFETCH(int, titleIncl);
        QFETCH(int, titlePos);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, texts);
        members::RecordValues m;
        // Each field first gets a text naming its index, so a wrong lookup shows in the failure
        // message; the fields with a special role are overwritten below.
        for (int i = 0; i < 34; ++i)
            m.txtData[i] = QStringLiteral("f%1").arg(i);
        m.txtData[1] = QStringLiteral("홍길동");
        m.txtData[2] = QStringLiteral("회장");
        m.txtData[3] = QStringLiteral("회사주소1");
        m.txtData[4] = QStringLiteral("회사주소2");
        m.txtData[5] = QStringLiteral("11111");
        m.txtData[6] = QStringLiteral("자택주소1");
        m.txtData[7] = QStringLiteral("자택주소2");
        m.txtData[8] = QStringLiteral("22222");
        m.txtData[9] = QStringLiteral("상호");
        m.OptWhere = where;
        m.ChkAdd = company;
        PrintEnvironment env;
        env.giTitleIncl = titleIncl;
        env.giTitlePos = titlePos;
        for (int i = 0; i < 6; ++i)
            env.giLineField[i] = fields[i];
        const auto got = print::lineTexts(m, env);
        QCOMPARE(QStringList(got.begin(), got.end()), texts);
    }

    void lineBoxes()
    {
        // The second argument decides how many of boxes 2 and 3 show: 0 hides both, 1 shows box 2
        // only, 2 shows both. The other four show even at 0.
        QVERIFY(!print::lineBoxShown(2, 0) && !print::lineBoxShown(3, 0));
        QVERIFY(print::lineBoxShown(2, 1) && !print::lineBoxShown(3, 1));
        QVERIFY(print::lineBoxShown(2, 2) && print::lineBoxShown(3, 2));
        for (int box : {0, 1, 4, 5})
            QVERIFY(print::lineBoxShown(box, 0));
    }

    void startRows_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("refusal");
        const QString tooLarge = QStringLiteral("처음 시작 줄수가 전체 줄수보다 클 수 없습니다");
        const QString tooSmall = QStringLiteral("처음 시작 줄수가 0보다 작을 수 없습니다.");
        // Both ends of the range are accepted: 1 and the full row count, 6.
        for (int r = 1; r <= 6; ++r)
            QTest::addRow("%d of 6", r) << QString::number(r) << QString();
        QTest::newRow("0") << "0" << tooSmall;
        QTest::newRow("-1") << "-1" << tooSmall;
        // Empty or non-numeric text gets the same refusal as 0, not a message of its own.
        QTest::newRow("empty") << "" << tooSmall;
        QTest::newRow("text") << "가" << tooSmall;
        QTest::newRow("7") << "7" << tooLarge;
    }

    void startRows()
    {
        QFETCH(QString, start);
        QFETCH(QString, refusal);
        // An accepted row returns no value, which value_or turns into the empty string used in the
        // data rows.
        QCOMPARE(print::startRowRefusal(start, QStringLiteral("6")).value_or(QString()), refusal);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestContinuousSheet)
#include "tst_continuous_sheet.moc"
