// Saved envelope layouts: folders, the ".txt" rule, 30 lines written and read back on another screen, short and
// faulty files, and files that cannot be written or read.
#include "print/envelope_layout.h"

#include "platform/vb.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using print::EnvelopeSettings;

// Settings go through a chain of calls: layoutLines turns them into text lines, writeLayout puts
// the lines on disk, readLayout brings them back, and applyLayout lays them over the settings of
// the screen that opens them and returns the current sender. The tests share no state: each builds
// its own settings, and those that touch the disk make their own TempProgram.
class TestEnvelopeLayout : public QObject {
    Q_OBJECT
private slots:
    // The ending is compared without regard to case and is only ever added, so a name with a
    // foreign ending keeps it: "plan.bak" becomes "plan.bak.txt", while "plan.TXT" stays as typed.
    void names_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::newRow("added") << "/x/plan" << "/x/plan.txt";
        QTest::newRow("capitals kept") << "/x/plan.TXT" << "/x/plan.TXT";
        QTest::newRow("other extension") << "/x/plan.bak" << "/x/plan.bak.txt";
    }
    void names()
    {
        QFETCH(QString, chosen);
        QTEST(print::layoutPath(chosen), "path");
    }

    // Several kinds can share one folder (7 and 19 do), so a layout saved by one is found by the
    // other. A kind without layouts, here 12, gives an empty string rather than the bare home
    // folder.
    void folders()
    {
        const QString home = QStringLiteral("/p/");
        QCOMPARE(print::layoutFolder(home, 7), QStringLiteral("/p/인쇄폼저장/소봉투/"));
        QCOMPARE(print::layoutFolder(home, 19), QStringLiteral("/p/인쇄폼저장/소봉투/"));
        QCOMPARE(print::layoutFolder(home, 18), QStringLiteral("/p/인쇄폼저장/중봉투/"));
        QCOMPARE(print::layoutFolder(home, 9), QStringLiteral("/p/인쇄폼저장/일반봉투/"));
        QCOMPARE(print::layoutFolder(home, 10), QStringLiteral("/p/인쇄폼저장/대봉투/"));
        QCOMPARE(print::layoutFolder(home, 12), QString());
        QCOMPARE(print::layoutCaptionPrefix(9), QStringLiteral("일반봉투,카드,엽서 인쇄-"));
    }

    // Both commands make the layout folders that are missing and show their own titles.
    void dialogs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("folder");
        QTest::newRow("open, 소봉투") << 8 << false << "화일 열기" << "인쇄폼저장/소봉투/";
        QTest::newRow("save, 소봉투") << 7 << true << "새화일 만들기" << "인쇄폼저장/소봉투/";
        QTest::newRow("save, 중봉투") << 18 << true << "새화일 만들기" << "인쇄폼저장/중봉투/";
        QTest::newRow("open, 일반봉투") << 9 << false << "화일 열기" << "인쇄폼저장/일반봉투/";
        QTest::newRow("open, 대봉투") << 10 << false << "화일 열기" << "인쇄폼저장/대봉투/";
    }
    void dialogs()
    {
        QFETCH(int, kind);
        QFETCH(bool, save);
        QFETCH(QString, folder);
        TempProgram p;
        // Without this check the last line would prove nothing: the folder must be missing before
        // the call for its presence afterwards to show that layoutDialog made it.
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("인쇄폼저장")));
        const print::LayoutDialog d = print::layoutDialog(p.home(), kind, save);
        QTEST(d.title, "title");
        QCOMPARE(d.folder, p.home() + folder);
        QCOMPARE(d.save, save);
        QVERIFY(QFileInfo(d.folder).isDir());
    }

    // A folder that cannot be made is still named: the dialog falls back from it.
    void dialogWithoutItsFolder()
    {
        TempProgram p;
        // A plain file takes the parent folder's name, so no folder can be created beneath it.
        p.writeFile(QStringLiteral("인쇄폼저장"), "not a folder");
        const print::LayoutDialog d = print::layoutDialog(p.home(), 9, false);
        QCOMPARE(d.folder, p.home() + QStringLiteral("인쇄폼저장/일반봉투/"));
        QVERIFY(!QFileInfo(d.folder).isDir());
    }

    // Saves from kind 7 and opens over the settings of kind 18, then compares the whole structure.
    // A field that the file should not carry but does is caught just as a lost one is.
    void savedOnOneScreenOpensOnAnother()
    {
        TempProgram p;
        const PrintEnvironment env;
        EnvelopeSettings saved = print::envelopeDefaults(7, env);
        saved.senderLeft = QStringLiteral(" 1,5");
        saved.senderTop = QStringLiteral("8");
        saved.ChkSendMan = {0, 1, 1};
        saved.mark = {"16", "161.5", "31", "abc", "광화문우체국", "11", "2.5", " 요금후납"};
        // Each box gets a place of its own, box 2 for example (200, -100), so swapped boxes or
        // swapped coordinates would show. The negative values also check that the sign survives.
        for (int i = 0; i < print::kEnvelopeBoxes; ++i)
            saved.PicJul[i] = QPoint(100 * i, -50 * i);
        const QString path = print::layoutFolder(p.home(), 7) + QStringLiteral("plan.txt");
        const QStringList lines = print::layoutLines(saved, 2);
        QCOMPARE(lines.size(), print::kLayoutLines);
        QCOMPARE(lines.value(12), QStringLiteral(" 0 "));   // a measure is written as its number
        // An empty string means success; a failure returns a message. The test makes no folder and
        // opens no dialog beforehand, so saving has to work without either.
        QCOMPARE(print::writeLayout(path, lines), QString());
        QCOMPARE(vb::readLines(p.readFile(QStringLiteral("인쇄폼저장/소봉투/plan.txt"))), lines);

        // The honorific and ChkJung are given values of their own here, so that applyLayout
        // overwriting them would make the final comparison fail.
        EnvelopeSettings opened = print::envelopeDefaults(18, env);
        opened.honorific = QStringLiteral(" 님");
        opened.ChkJung = 1;
        const EnvelopeSettings before = opened;
        const auto read = print::readLayout(path);
        QVERIFY(read.has_value());
        QCOMPARE(print::applyLayout(opened, *read), std::optional<int>(2));
        EnvelopeSettings expected = before;
        // Of the numbered text entries only 5 to 9 travel with the file, and they come back as the
        // same text.
        for (int i = 5; i <= 9; ++i)
            expected.*print::text1Entry(i) = saved.*print::text1Entry(i);
        expected.ChkSendMan = saved.ChkSendMan;
        expected.mark = saved.mark;
        // The height was "abc", which is no number, so it went into the file as 0 and returns as
        // "0".
        expected.mark.height = QStringLiteral("0");
        for (int i = 0; i < 6; ++i)
            expected.PicJul[i] = saved.PicJul[i];
        QCOMPARE(opened, expected);   // honorific, barcode box and phrase of the opening screen stay
    }

    void shortOrFaultyFiles_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("senderLine");
        QTest::addColumn<int>("sender");
        QTest::addColumn<bool>("boxesMoved");
        // A file that ends before line 30 makes the first sender current, as an unreadable line 30 does.
        QTest::newRow("17 lines: settings only") << 17 << "" << 0 << false;
        QTest::newRow("29 lines: boxes, no sender") << 29 << "" << 0 << true;
        QTest::newRow("sender line not a number: the first") << 30 << "abc" << 0 << true;
        QTest::newRow("no sender") << 30 << "-1 " << -1 << true;
        QTest::newRow("a fraction rounded") << 30 << " 2.6 " << 3 << true;
    }
    void shortOrFaultyFiles()
    {
        QFETCH(int, lineCount);
        QFETCH(QString, senderLine);
        QFETCH(bool, boxesMoved);
        EnvelopeSettings source = print::envelopeDefaults(9, PrintEnvironment());
        // Differs from the default, so finding it in the shown settings proves that even the
        // shortest file was applied.
        source.recipientLeft = QStringLiteral("99");
        for (int i = 0; i < 6; ++i)
            source.PicJul[i] = QPoint(10 + i, 20 + i);
        QStringList lines = print::layoutLines(source, 0).mid(0, lineCount);
        // Only a full file has a sender line to replace; in the shorter rows senderLine is unused.
        if (lineCount == print::kLayoutLines)
            lines.last() = senderLine;
        EnvelopeSettings shown = print::envelopeDefaults(9, PrintEnvironment());
        const EnvelopeSettings before = shown;
        QTEST(print::applyLayout(shown, lines), "sender");
        QCOMPARE(shown.recipientLeft, QStringLiteral("99"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(shown.PicJul[i], boxesMoved ? source.PicJul[i] : before.PicJul[i]);
    }

    // Box i has its x at index 17 + 2i and its y right after it, so index 23 is the x of box 3.
    // 40000 is above 32767, the largest signed 16-bit value, and box 3 keeps its old place, while
    // box 0 still takes 1234 from the same file.
    void boxOutsideSixteenBitsStays()
    {
        EnvelopeSettings shown = print::envelopeDefaults(7, PrintEnvironment());
        QStringList lines = print::layoutLines(shown, 0);
        lines[17 + 2 * 3] = QStringLiteral(" 40000 ");
        lines[17] = QStringLiteral(" 1234 ");
        const QPoint box3 = shown.PicJul[3];
        print::applyLayout(shown, lines);
        QCOMPARE(shown.PicJul[3], box3);
        QCOMPARE(shown.PicJul[0].x(), 1234);
    }

    // A folder named "a.txt" can be opened neither for writing nor for reading as a file. The
    // write failure must name the path in its message; both read failures give no value instead of
    // an empty list.
    void unwritableAndUnreadable()
    {
        TempProgram p;
        const QString folder = p.home() + QStringLiteral("a.txt");
        QVERIFY(QDir().mkpath(folder));
        const QString message = print::writeLayout(folder, {QStringLiteral("x")});
        QVERIFY(message.contains(folder));
        QVERIFY(!print::readLayout(p.home() + QStringLiteral("missing.txt")).has_value());
        QVERIFY(!print::readLayout(folder).has_value());
    }
};

// Runs with a QCoreApplication only, so these tests need no display and must not come to use fonts
// or widgets.
QTEST_GUILESS_MAIN(TestEnvelopeLayout)
#include "tst_envelope_layout.moc"
