/*
 * Checks how the print preview's settings travel between option files and the boxes on screen.
 * loadPreviewSettings reads the files under a program's home and writes missing ones with
 * defaults, shownSettings turns the stored row of a kind into what its boxes show, and
 * savePreviewSettings writes the values back. The kind number and the giro style decide which
 * files and rows take part. Tests that touch the disk make their own TempProgram, and files they
 * prepare must be written before the load, which would otherwise fill in defaults.
 */
#include "platform/codec.h"
#include "platform/option_file.h"
#include "print/preview_settings.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace print;

namespace {

// A title other than the giro program's, so the default font list has four fonts and not the
// fifth.
const QString kTitle = QStringLiteral("동문회원관리");

// Puts an option file in place ahead of a load: ANSI text, lines parted by CR LF and the last one
// ended as well.
void writeOption(const TempProgram &p, const QString &name, const QStringList &lines)
{
    p.writeFile(QStringLiteral("옵션/") + name, codec::toAnsi(lines.join(QStringLiteral("\r\n")) + "\r\n"));
}

// Looks at the disk alone. Loading to find out would create the missing file and spoil the answer.
bool optionExists(const TempProgram &p, const QString &name)
{
    return QFileInfo::exists(OptionFile::optionPath(p.home(), name));
}

// Turns list positions into point sizes for readable comparisons: the list starts at 5 points, so
// position 6 is 11. It suits only positions on the list, as -1 would come out as 4 points.
std::array<int, kSizeBoxes> points(const KindSettings &k)
{
    std::array<int, kSizeBoxes> pts{};
    for (int i = 0; i < kSizeBoxes; ++i)
        pts[i] = k.sizeIndex[i] + kSmallestSize;
    return pts;
}

} // namespace

class TestPreviewSettings : public QObject {
    Q_OBJECT
private slots:
    void firstRunWritesEveryFileWithDefaults()
    {
        TempProgram p;
        const PreviewSettings s = loadPreviewSettings(p.home(), 7, 0, kTitle);
        for (const QString &name : {QStringLiteral("프린터폰트.brv"), QStringLiteral("font52.brv"),
                                    QStringLiteral("font53.brv"), QStringLiteral("GP2800.brv"),
                                    QStringLiteral("Margine.brv")})
            QVERIFY2(optionExists(p, name), qPrintable(name));
        QVERIFY(!optionExists(p, QStringLiteral("폰트고정.brv")));   // the lock is kind 13's
        // Kind 7 is a logo kind, so its first load also creates a logo file carrying the kind's
        // number.
        QVERIFY(QFileInfo::exists(p.home() + QStringLiteral("사진/LogoPic7.brv")));
        QCOMPARE(s.fonts, QStringList({"돋움체", "굴림체", "바탕체", "궁서체"}));
        const KindSettings shown = shownSettings(s, 7);
        QCOMPARE(points(shown), (std::array<int, kSizeBoxes>{11, 11, 13, 15, 13}));
        QCOMPARE(shown.fontIndex, 0);
        // Kind 7 has no title box (see topBar_data), and its shown title is empty.
        QCOMPARE(shown.title, QString());
        QVERIFY(!s.logo.shown);
        QCOMPARE(s.text1, QStringLiteral("0"));
        QCOMPARE(s.giroLeft, QStringLiteral("0"));
        QCOMPARE(s.giroTop, QStringLiteral("0"));

        // The defaults as read back from the written files equal the table.
        QCOMPARE(s.kinds, defaultKindSettings());
        QCOMPARE(s.kinds[0].title, QStringLiteral("   주     소      록"));
        QCOMPARE(s.kinds[6].title, QStringLiteral("   개   인   명   단"));
        QCOMPARE(points(s.kinds[2]), (std::array<int, kSizeBoxes>{15, 9, 9, 9, 9}));
        QCOMPARE(points(s.kinds[10]), (std::array<int, kSizeBoxes>{16, 16, 18, 20, 18}));
        QCOMPARE(points(s.kinds[18]), (std::array<int, kSizeBoxes>{14, 14, 16, 18, 16}));
        QCOMPARE(points(s.kinds[15]), (std::array<int, kSizeBoxes>{5, 5, 5, 5, 5}));
        const OptionFile rows = OptionFile::options(p.home(), QStringLiteral("font52.brv"));
        QCOMPARE(rows.lines.size(), kSettingsKinds * 6);
        QCOMPARE(rows.lines.mid(0, 6), QStringList({"   주     소      록", " 0 ", " 10 ", " 5 ", " 5 ", " 5 "}));
    }

    // The program's title alone decides whether the extra font is on the default list.
    void giroTitleAddsTheOcrFont()
    {
        QCOMPARE(defaultFontList(QStringLiteral("지로관리")).last(), QStringLiteral("OCR-B-1"));
        QCOMPARE(defaultFontList(kTitle).size(), 4);
    }

    // Kind 19 has no row of its own and shares that of kind 7. Saving under 19 and loading under 7
    // proves that the row and the logo file are shared in both directions.
    void kind19ReadsAndStoresKind7()
    {
        TempProgram p;
        PreviewSettings s = loadPreviewSettings(p.home(), 19, 0, kTitle);
        QCOMPARE(settingsKind(19), 7);
        s.kinds[7].title = QStringLiteral("창봉투");
        s.kinds[7].fontIndex = 2;
        // The boxes hold positions, so 12 points is stored as 7.
        s.kinds[7].sizeIndex = {1, 2, 3, 4, sizePosition(QStringLiteral("12"))};
        s.logo = {1134, 567, true};
        savePreviewSettings(p.home(), 19, 0, s);
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("사진/LogoPic19.brv")));

        const PreviewSettings again = loadPreviewSettings(p.home(), 7, 0, kTitle);
        QCOMPARE(again.kinds[7], s.kinds[7]);
        // The neighbouring row shows that the save did not shift the lines of other kinds.
        QCOMPARE(again.kinds[8], defaultKindSettings()[8]);
        QCOMPARE(again.logo, (LogoPlace{1134, 567, true}));
        QCOMPARE(points(shownSettings(again, 19))[4], 12);
    }

    // Repair has two stages, hence two columns: "kept" is the position after loading, "shown" the
    // one the box selects. A position past the end moves to 굴림체 if the list has it, 3 becoming 1
    // here. Otherwise loading leaves it alone and the box falls back to the first font.
    void fontPositionRepair_data()
    {
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("shown");
        QTest::newRow("on the list") << QStringList{"바탕체", "굴림체", "궁서체"} << 2 << 2 << 2;
        QTest::newRow("past the end, 굴림체 there") << QStringList{"바탕체", "굴림체"} << 3 << 1 << 1;
        QTest::newRow("past the end, no 굴림체") << QStringList{"바탕체", "돋움체"} << 3 << 3 << 0;
        QTest::newRow("negative stays, shows the first") << QStringList{"바탕체", "굴림체"} << -1 << -1 << 0;
    }

    void fontPositionRepair()
    {
        QFETCH(QStringList, fonts);
        QFETCH(int, stored);
        TempProgram p;
        // Written before anything is saved or loaded: with the four default fonts position 3 would
        // be valid and nothing would need repair.
        writeOption(p, QStringLiteral("프린터폰트.brv"), fonts);
        auto rows = defaultKindSettings();
        rows[0].fontIndex = stored;
        PreviewSettings first;
        first.kinds = rows;
        // The saved settings have an empty font list, yet the list loaded afterwards equals the
        // file, so saving leaves the font file as it is.
        savePreviewSettings(p.home(), 0, 0, first);
        const PreviewSettings s = loadPreviewSettings(p.home(), 0, 0, kTitle);
        QCOMPARE(s.fonts, fonts);
        QTEST(s.kinds[0].fontIndex, "kept");
        QTEST(shownSettings(s, 0).fontIndex, "shown");
    }

    // The position is the point size less 5, over the whole sizes 5 to 25, which gives 0 to 20.
    // Anything else gives -1, meaning no selection.
    void sizePositions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("picked 10") << "10" << 5;
        QTest::newRow("typed with blanks") << " 12 " << 7;
        QTest::newRow("first") << "5" << 0;
        QTest::newRow("last") << "25" << 20;
        QTest::newRow("above the list") << "26" << -1;
        QTest::newRow("below the list") << "4" << -1;
        QTest::newRow("half point") << "10.5" << -1;
        // Outer blanks are dropped, but the rest must match an entry's text: "010" is refused
        // although its value is 10.
        QTest::newRow("leading zero") << "010" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("words") << "크게" << -1;
    }

    void sizePositions()
    {
        QFETCH(QString, text);
        QTEST(sizePosition(text), "position");
    }

    void positionsOffTheListSelectNothing()
    {
        PreviewSettings s;
        s.fonts = defaultFontList(kTitle);
        s.kinds = defaultKindSettings();
        // 20 is the last position (25 points) and 21 the first beyond it. Positions off the list
        // become -1 and are not moved to the nearest size.
        s.kinds[1].sizeIndex = {-1, 21, 20, 0, 30};
        QCOMPARE(shownSettings(s, 1).sizeIndex, (std::array<int, kSizeBoxes>{-1, -1, 20, 0, -1}));
        QCOMPARE(shownSettings(s, 20).sizeIndex, (std::array<int, kSizeBoxes>{-1, -1, -1, -1, -1}));
    }

    // Kind 13 can take its sizes from the label window's lines or from its own stored row, and the
    // size lock decides which.
    void labelSizesFollowTheLabelWindowUnlessLocked()
    {
        TempProgram p;
        PreviewSettings s = loadPreviewSettings(p.home(), 13, 0, kTitle);
        QVERIFY(optionExists(p, QStringLiteral("폰트고정.brv")));
        QVERIFY(!s.sizeLock);
        // Four sizes in points for five boxes. 10 and 12 give positions 5 and 7; 9.5 lies at 4.5
        // and goes to 4, 10.5 lies at 5.5 and goes to 6, halves going to the even position.
        const std::array<double, 4> lines{10, 12, 9.5, 10.5};
        QCOMPARE(shownSettings(s, 13, lines).sizeIndex, (std::array<int, kSizeBoxes>{5, 7, 4, 6, 6}));

        // Once locked, the same four lines are passed again and the stored row wins over them.
        s.sizeLock = true;
        savePreviewSettings(p.home(), 13, 0, s);
        const PreviewSettings locked = loadPreviewSettings(p.home(), 13, 0, kTitle);
        QVERIFY(locked.sizeLock);
        QCOMPARE(shownSettings(locked, 13, lines).sizeIndex, defaultKindSettings()[13].sizeIndex);

        // Previews of other kinds leave the lock as it was.
        PreviewSettings other = loadPreviewSettings(p.home(), 14, 0, kTitle);
        // Clearing the flag before saving makes the check strict: if kind 14 wrote the lock, kind
        // 13 would come back unlocked.
        other.sizeLock = false;
        savePreviewSettings(p.home(), 14, 0, other);
        QVERIFY(loadPreviewSettings(p.home(), 13, 0, kTitle).sizeLock);
    }

    void marginsPerGiroStyle()
    {
        TempProgram p;
        // The giro style picks the margin file: style 2 uses Margine2.brv, and loading it does not
        // create the file of style 0. From "1,5" the part before the comma is kept, and the blanks
        // around 3 are dropped.
        writeOption(p, QStringLiteral("Margine2.brv"), {"1,5", " 3 "});
        PreviewSettings s = loadPreviewSettings(p.home(), 15, 2, kTitle);
        QCOMPARE(s.giroLeft, QStringLiteral("1"));
        QCOMPARE(s.giroTop, QStringLiteral("3"));
        QVERIFY(!optionExists(p, QStringLiteral("Margine.brv")));

        s.giroLeft = QStringLiteral("2.5");
        s.text1 = QStringLiteral("-4");
        // The settings came from style 2 but are saved as style 0. The style passed to the call
        // decides the file, so style 2 still reads 1 afterwards.
        savePreviewSettings(p.home(), 15, 0, s);
        const PreviewSettings style0 = loadPreviewSettings(p.home(), 15, 0, kTitle);
        QCOMPARE(style0.giroLeft, QStringLiteral("2.5"));
        QCOMPARE(style0.text1, QStringLiteral("-4"));
        QCOMPARE(loadPreviewSettings(p.home(), 15, 2, kTitle).giroLeft, QStringLiteral("1"));
    }

    void logoPlace_data()
    {
        QTest::addColumn<QString>("shownLine");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1 shows") << "1" << true;
        QTest::newRow("0 hides") << "0" << false;
        QTest::newRow("anything else hides") << "2" << false;
    }

    void logoPlace()
    {
        QFETCH(QString, shownLine);
        TempProgram p;
        // Three lines: left, top and whether the logo shows. The numbers may have blanks around
        // them.
        p.writeFile(QStringLiteral("사진/LogoPic9.brv"), codec::toAnsi(" 600 \r\n 300 \r\n" + shownLine + "\r\n"));
        const PreviewSettings s = loadPreviewSettings(p.home(), 9, 0, kTitle);
        QCOMPARE(s.logo.left, 600.0);
        QCOMPARE(s.logo.top, 300.0);
        QTEST(s.logo.shown, "shown");
        // Kind 11 has no logo: loading it gives the default place and creates no logo file.
        QVERIFY(isLogoKind(19) && isLogoKind(18) && !isLogoKind(11));
        QCOMPARE(loadPreviewSettings(p.home(), 11, 0, kTitle).logo, LogoPlace());
        QVERIFY(!QFileInfo::exists(p.home() + QStringLiteral("사진/LogoPic11.brv")));
    }

    void topBar_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("title");
        QTest::addColumn<QStringList>("captions");   // shown captions; "-" for a hidden box
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<bool>("lock");
        // The captions as they stand when a kind renames none of them.
        const QStringList designed{"주소", "회사", "성명", "우편", "집배"};
        for (int kind : {0, 1, 2, 6})
            QTest::addRow("kind %d", kind) << kind << true << QStringList{"제목", "명단", "-", "-", "집배"} << true
                                           << false << false;
        for (int kind : {3, 5})
            QTest::addRow("kind %d", kind) << kind << false << QStringList{"명단", "-", "-", "-", "집배"} << true
                                           << false << false;
        QTest::newRow("kind 4") << 4 << true << QStringList{"제목", "명단", "하단", "-", "집배"} << true << true << false;
        for (int kind : {7, 8, 12, 14, 18, 19})
            QTest::addRow("kind %d", kind) << kind << false << designed << true << false << false;
        QTest::newRow("kind 13") << 13 << false << designed << true << false << true;
        // These kinds show only the fifth size box and lose the heading too.
        for (int kind : {15, 16, 17})
            QTest::addRow("kind %d", kind) << kind << false << QStringList{"-", "-", "-", "-", "집배"} << false
                                           << false << false;
    }

    void topBar()
    {
        QFETCH(int, kind);
        const TopBar bar = topBarFor(kind);
        QStringList captions;
        // A hidden box is compared as "-", so whatever caption it still holds does not matter.
        for (int i = 0; i < kSizeBoxes; ++i)
            captions << (bar.sizeShown[i] ? bar.captions[i] : QStringLiteral("-"));
        QTEST(bar.titleShown, "title");
        QTEST(captions, "captions");
        QTEST(bar.sizeHeadingShown, "heading");
        QTEST(bar.footerShown, "footer");
        QTEST(bar.lockShown, "lock");
    }

    void shortFilesKeepTheDefaults()
    {
        TempProgram p;
        // The file ends inside the first kind's six lines, after the title, the font and one size.
        // Each missing value falls back to its own default, and later kinds stay wholly default.
        writeOption(p, QStringLiteral("font52.brv"), {"제목 하나", " 1 ", " 7 "});
        const PreviewSettings s = loadPreviewSettings(p.home(), 0, 0, kTitle);
        QCOMPARE(s.kinds[0].title, QStringLiteral("제목 하나"));
        QCOMPARE(s.kinds[0].fontIndex, 1);
        QCOMPARE(s.kinds[0].sizeIndex[0], 7);
        QCOMPARE(s.kinds[0].sizeIndex[1], 5);   // past the end: the default row
        QCOMPARE(s.kinds[0].sizeIndex[4], 5);   // font53 made from the rows as read
        QCOMPARE(s.kinds[12], defaultKindSettings()[12]);
    }
};

QTEST_GUILESS_MAIN(TestPreviewSettings)
#include "tst_preview_settings.moc"
