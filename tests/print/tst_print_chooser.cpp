// The print-type chooser as values: the twenty kinds in screen order with their windows and colours, the option
// frames each kind shows and where, and the six option files (defaults, a round trip, stored values out of range).
#include "print/print_chooser.h"

#include "support/temp_program.h"

#include <QDir>
#include <QtTest>

using namespace print;

// Compares the chooser's tables, frame layouts and option files with literal values, without
// opening a window. A slot ending in _data supplies the rows for the slot of the same name, and Qt
// Test runs the latter once per row. The layout tests feed one ChooserLayout into the next
// chooserLayout call, so a nested call stands for clicks made one after another. The file tests
// each build their own TempProgram as the home folder, so nothing stored by one test or row
// reaches another.
class TestPrintChooser : public QObject {
    Q_OBJECT
private slots:
    // Position on screen and kind number are different things: kind 3 comes sixth, after 4 and 5,
    // and kind 19 sits between 7 and 8. Code that walks printKinds() must read k.kind instead of
    // counting.
    void kindsInScreenOrder()
    {
        QList<int> order, tops;
        for (const PrintKind &k : printKinds()) {
            order << k.kind;
            tops << k.top;
        }
        // Comparing the whole list also catches a kind that is missing, doubled or added, not just
        // one out of place.
        QCOMPARE(order, (QList<int>{0, 1, 2, 4, 5, 3, 6, 7, 19, 8, 18, 10, 9, 11, 12, 13, 14, 15, 16, 17}));
        // The step is 360 except from kind 7 (2640) to kind 19 (2970), where it is 330. A top
        // therefore can't be worked out from the position: kind 8, in tenth place, is at 3330,
        // while 120 + 9 * 360 would give 3360.
        QCOMPARE(tops, (QList<int>{120, 480, 840, 1200, 1560, 1920, 2280, 2640, 2970, 3330, 3690, 4050, 4410, 4770,
                                   5130, 5490, 5850, 6210, 6570, 6930}));
    }

    // Rows go by kind number, not by screen order, and are named after the number so that a
    // failure tells which kind broke.
    void eachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("colour");   // "" the window's own
        QTest::addColumn<bool>("layoutFile");
        QTest::addColumn<bool>("hidden");
        // Written the way QColor::name() returns them, lower case with a leading #, because the
        // test compares text and not colours.
        const QString lists = "#000080", envelopes = "#400000", labels = "#ff0000", giro = "#800080";
        QTest::newRow("0") << 0 << "주소록(Compact)" << "frmBomPrn" << lists << false << false;
        QTest::newRow("1") << 1 << "주소록(Full)" << "frmBomPrn" << lists << false << false;
        QTest::newRow("2") << 2 << "주소록(양식)" << "frmBomPrn" << lists << false << false;
        QTest::newRow("3") << 3 << "포켓 전화번호" << "frmBomPrn" << lists << false << false;
        QTest::newRow("4") << 4 << "주소록(원하는 항목)" << "frmPrnOpt" << lists << false << false;
        QTest::newRow("5") << 5 << "주소록(다이어리)" << "frmPDiary" << lists << false << false;
        QTest::newRow("6") << 6 << "개인 명단" << "frmCustPrint" << lists << false << false;
        QTest::newRow("7") << 7 << "2단 봉투" << "frmPutSend" << envelopes << false << false;
        QTest::newRow("8") << 8 << "소봉투(연속용지)" << "frmPutSend" << envelopes << false << false;
        QTest::newRow("9") << 9 << "편지봉투(규격,낱장봉투,카드,엽서)" << "frmCard" << envelopes << false << false;
        QTest::newRow("10") << 10 << "대봉투(연속용지)" << "frmBig" << envelopes << false << false;
        QTest::newRow("11") << 11 << "엽서(연속용지)" << "frmPCard4" << "" << false << false;
        QTest::newRow("12") << 12 << "신문띠지" << "frmNews" << "" << false << false;
        QTest::newRow("13") << 13 << "라벨(A4)" << "frmPLabelA4" << labels << false << false;
        QTest::newRow("14") << 14 << "라벨(연속용지)" << "frmPLabel80" << labels << false << false;
        // From here on the kinds have a layout file; of the three, 17 is also hidden, although it
        // shares its window and colour with 16.
        QTest::newRow("15") << 15 << "지로용지" << "frmRavo" << giro << true << false;
        QTest::newRow("16") << 16 << "일반(원하는모양)" << "frmTak" << giro << true << false;
        QTest::newRow("17") << 17 << "택배용지(B)" << "frmTak" << giro << true << true;
        QTest::newRow("18") << 18 << "중봉투(연속용지)" << "frmJung" << envelopes << false << false;
        QTest::newRow("19") << 19 << "3단 봉투(창봉투용)" << "frmPutSend" << envelopes << false << false;
    }
    void eachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, window);
        QFETCH(QString, colour);
        QFETCH(bool, layoutFile);
        QFETCH(bool, hidden);
        // The lookup takes the kind number. The next check guards against indexing the
        // screen-ordered list with it: the entry at index 3 there is kind 4, not kind 3.
        const PrintKind &k = printKind(kind);
        QCOMPARE(k.kind, kind);
        QCOMPARE(k.caption, caption);
        QCOMPARE(k.window, window);
        // An invalid QColor also gives a name, "#000000", so an unset colour has to be turned into
        // an empty string first or it would pass for black.
        QCOMPARE(k.colour.isValid() ? k.colour.name() : QString(), colour);
        QCOMPARE(k.layoutFile, layoutFile);
        QCOMPARE(k.hidden, hidden);
        // Going straight to the preview is tied to the window: true for kinds 0 to 3, false for
        // the other sixteen.
        QCOMPARE(opensPreviewDirectly(kind), window == QLatin1String("frmBomPrn"));
    }

    // The frames after a click on each kind, from the layout of kind 0 (the design's).
    void layoutOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("paper");
        QTest::addColumn<int>("paperTop");
        QTest::addColumn<bool>("orient");
        QTest::addColumn<int>("orientTop");
        QTest::addColumn<bool>("twoUp");
        QTest::addColumn<bool>("codes");
        QTest::addColumn<bool>("giro");
        QTest::addColumn<bool>("toA4");
        for (int kind = 0; kind < kPrintKinds; ++kind) {
            // Frame positions are measured from the first row, whose top is 120. Kind 4 at 1200
            // gives 1080, and kind 0 gives 0.
            const int rowTop = printKind(kind).top - 120;
            const bool list = kind <= 6;
            // These kinds put the orientation frame on their own row. They leave the paper frame
            // as it was, so starting from kind 0 it is still visible at 0.
            const bool orientRow = QList<int>{8, 10, 11, 12, 18}.contains(kind);
            const bool codes = (kind >= 7 && kind <= 15) || kind == 18 || kind == 19;
            // Kind 4 is the one list kind with an orientation frame, placed 555 below its paper
            // frame: 1080 and 1635. Kind 8 has it level with its row, 3330 - 120 = 3210. The 600
            // is only a filler for kinds that hide the frame, where the top is not compared.
            QTest::addRow("%d", kind) << kind << (list || orientRow) << (list ? rowTop : 0) << (kind == 4 || orientRow)
                                      << (kind == 4 ? rowTop + 555 : orientRow ? rowTop : 600)
                                      << QList<int>{8, 12, 18}.contains(kind) << codes << (kind == 15) << list;
        }
    }
    void layoutOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, paper);
        QFETCH(int, paperTop);
        QFETCH(bool, orient);
        QFETCH(int, orientTop);
        QFETCH(bool, twoUp);
        QFETCH(bool, codes);
        QFETCH(bool, giro);
        QFETCH(bool, toA4);
        // The second argument is the layout before the click. It matters for the kinds that leave
        // a frame untouched, so the expected values hold only for this starting point.
        const ChooserLayout l = chooserLayout(kind, chooserLayout(0));
        QCOMPARE(l.paperFrame, paper);
        // The top of a hidden frame is of no account, so it is checked only while the frame shows.
        if (paper)
            QCOMPARE(l.paperTop, paperTop);
        QCOMPARE(l.orientFrame, orient);
        if (orient)
            QCOMPARE(l.orientTop, orientTop);
        QCOMPARE(l.twoUp, twoUp);
        QCOMPARE(l.codeBoxes, codes);
        QCOMPARE(l.giroStyle, giro);
        QCOMPARE(l.paperToA4, toA4);
    }

    // Follows several clicks in a row, where the result depends on the path and not just on the
    // last kind.
    void paperFrameStaysBesideTheListKind()
    {
        // Kind 2 moves the paper frame to 840 - 120 = 720. Kind 8 then has to leave it there,
        // while setting its own orientation frame at 3210.
        const ChooserLayout two = chooserLayout(2, chooserLayout(0));
        const ChooserLayout eight = chooserLayout(8, two);
        QVERIFY(eight.paperFrame);
        QCOMPARE(eight.paperTop, 720);
        QVERIFY(eight.orientFrame);
        QCOMPARE(eight.orientTop, 3210);
        QVERIFY(eight.twoUp);
        // Kind 7 hides both frames; kind 10 then shows the orientation frame alone.
        const ChooserLayout ten = chooserLayout(10, chooserLayout(7, eight));
        // The paper frame hidden by kind 7 must stay hidden: kind 10 doesn't bring it back,
        // although straight after kind 0 it would be showing.
        QVERIFY(!ten.paperFrame);
        QVERIFY(ten.orientFrame);
        QVERIFY(!ten.twoUp);
    }

    void missingFilesAreMadeWithTheirDefaults()
    {
        TempProgram p;
        // Loading has a side effect: it creates the files that are absent. It has to come first,
        // since the lines below read what it left on disk.
        QCOMPARE(loadChooserOptions(p.home()), ChooserState{});
        QCOMPARE(p.optionLines(kKindFile), (QStringList{"0", "0"}));
        QCOMPARE(p.optionLines(QStringLiteral("집배코드.brv")), QStringList{"0"});
        QCOMPARE(p.optionLines(kRemoveFile), QStringList{"0"});
        // The spaces around the number belong to the stored format, here and in the second line of
        // the orientation file, and are compared exactly.
        QCOMPARE(p.optionLines(kGiroStyleFile), QStringList{" 0 "});
        QCOMPARE(p.optionLines(kPrnSuFile), QStringList{"0"});
        QCOMPARE(p.optionLines(kOrientFile), (QStringList{"0", " 0 "}));
    }

    void optionsComeBackAsWritten()
    {
        TempProgram p;
        // Each value set below differs from its default, so an option that gets lost on the way to
        // disk or back shows up as a difference.
        ChooserState s;
        s.kind = 17;
        // The braces fill the options in the order they are declared; the 2 is the giro style and
        // the others are switches.
        s.options = {true, true, true, 2, true, true, true};
        // Put there before saving, with a value other than the default 0, so that a save that
        // touched this file would be noticed.
        p.writeFile(QStringLiteral("옵션/") + kPrnSuFile, "7\r\n");
        // The returned list holds one entry per failure; empty means that everything was written.
        QVERIFY(saveChooserOptions(p.home(), s).isEmpty());
        QCOMPARE(p.optionLines(kKindFile), (QStringList{"17", "1"}));
        QCOMPARE(p.optionLines(QStringLiteral("집배코드.brv")), QStringList{"1"});
        QCOMPARE(p.optionLines(kRemoveFile), QStringList{"1"});
        QCOMPARE(p.optionLines(kGiroStyleFile), QStringList{" 2 "});
        QCOMPARE(p.optionLines(kOrientFile), (QStringList{"1", " 1 "}));
        QCOMPARE(p.optionLines(kPrnSuFile), QStringList{"7"});   // the giro window's file is not the chooser's to write
        ChooserState back = s;
        back.options.continuousPaper = false;   // the paper choice is never kept
        QCOMPARE(loadChooserOptions(p.home()), back);
    }

    void aFileThatCannotBeWrittenLeavesTheOthersWritten()
    {
        TempProgram p;
        // A folder under the option file's name makes that one file impossible to write while its
        // neighbours in the same folder stay writable.
        QVERIFY(QDir().mkpath(p.home() + QStringLiteral("옵션/") + kRemoveFile));
        ChooserState s;
        s.kind = 13;
        s.options.giroStyle = 1;
        const QStringList failures = saveChooserOptions(p.home(), s);
        // The failure is reported once and doesn't end the save: the kind and the giro style still
        // reach the disk.
        QCOMPARE(failures.size(), 1);
        QCOMPARE(p.optionLines(kKindFile), (QStringList{"13", "0"}));
        QCOMPARE(p.optionLines(kGiroStyleFile), QStringList{" 1 "});
    }

    void storedValuesOutOfRange_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<QByteArray>("orient");
        QTest::addColumn<int>("kindRead");
        QTest::addColumn<int>("styleRead");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("ticked");
        // The first values past the upper ends: kinds stop at 19 and styles at 2, and both fall
        // back to 0 instead of to the nearest valid value. A 2 where a switch is stored counts as
        // off.
        QTest::newRow("kind 20") << QByteArray("20\r\n1\r\n") << QByteArray(" 3 \r\n") << QByteArray("2\r\n 1 \r\n")
                                 << 0 << 0 << false << true;
        QTest::newRow("kind -1") << QByteArray("-1\r\n2\r\n") << QByteArray("-1\r\n") << QByteArray("1\r\n 2 \r\n")
                                 << 0 << 0 << true << false;
        // Text that is no number reads as 0 or off. The orientation file also lacks its second
        // line here, which has to read as off too.
        QTest::newRow("not numbers") << QByteArray("가\r\n예\r\n") << QByteArray("x\r\n") << QByteArray("y\r\n")
                                     << 0 << 0 << false << false;
        // The last valid kind, kept as it is, which shows that the fallback starts at 20 and not
        // earlier.
        QTest::newRow("kind 19") << QByteArray("19\r\n0\r\n") << QByteArray(" 1 \r\n") << QByteArray("1\r\n 0 \r\n")
                                 << 19 << 1 << true << false;
    }
    void storedValuesOutOfRange()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, style);
        QFETCH(QByteArray, orient);
        QFETCH(int, kindRead);
        QFETCH(int, styleRead);
        QFETCH(bool, landscape);
        // One column covers two switches, the second line of the kind file and the second line of
        // the orientation file, so each row gives both the same meaning.
        QFETCH(bool, ticked);
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/") + kKindFile, kind);
        p.writeFile(QStringLiteral("옵션/") + kGiroStyleFile, style);
        p.writeFile(QStringLiteral("옵션/") + kOrientFile, orient);
        // The three files must be in place before this call, since loading would otherwise create
        // them with defaults.
        const ChooserState s = loadChooserOptions(p.home());
        QCOMPARE(s.kind, kindRead);
        QCOMPARE(s.options.giroStyle, styleRead);
        QCOMPARE(s.options.landscape, landscape);
        QCOMPARE(s.options.zipBarcode, ticked);   // only "1" ticks a box
        QCOMPARE(s.options.twoUp, ticked);
    }
};

// A core application is enough: colours and layouts are plain values here, and no window or font
// is needed.
QTEST_GUILESS_MAIN(TestPrintChooser)
#include "tst_print_chooser.moc"
