// The user settings file brvuse60.txt and the frame's placement file 처음위치.brv.
#include "platform/codec.h"
#include "shell/frame_placement.h"
#include "shell/text_lines.h"
#include "shell/user_settings.h"
#include "support/small_disk.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

namespace {
// Checks the two settings files by their bytes on disk and by the values read back from them. The
// user settings tests write a file, load it into AppState and look at gsUser, where the index is
// the line number counted from 0; some then compare the file again, because loading can also
// create or rewrite it. The placement tests go from parsing lines, through fitting a rectangle to
// a screen, to the file itself. The last test makes the disk refuse a write. fileBytes gives an
// empty array when a file cannot be opened, so a missing file and an empty one look the same to
// it.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Replaces the whole file, and the bytes are on disk on return because f closes as it goes out of
// scope. QVERIFY needs a void function and returns from this helper alone: a failed open is
// recorded, but the calling test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestUserSettings : public QObject {
    Q_OBJECT
private slots:
    void missingFileIsCreatedWithDefaults()
    {
        TempProgram p;
        // A value left in memory shows that creating the file also resets gsUser to the defaults,
        // unlike a short file, which leaves the values it lacks untouched.
        p.state.gsUser[0] = QStringLiteral("old");
        usersettings::LoadUserSettings(p.state);
        // Six empty lines and then two lines of "0" make up the eight values, each ended by CR LF.
        QCOMPARE(fileBytes(usersettings::filePath(p.state)), QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n"));
        QCOMPARE(p.state.gsUser[0], QString());
        QCOMPARE(p.state.gsUser[6], QStringLiteral("0"));
        QCOMPARE(p.state.gsUser[7], QStringLiteral("0"));
    }

    void shortFileLeavesMissingValues()
    {
        TempProgram p;
        writeBytes(usersettings::filePath(p.state), codec::toAnsi(QStringLiteral("동문회\r\n홍 길동, 회장\r\n")));
        // The file has lines for indexes 0 and 1 only, so this value must survive the load. The
        // comma and the blank in the second line do not split it.
        p.state.gsUser[6] = QStringLiteral("1");
        usersettings::LoadUserSettings(p.state);
        QCOMPARE(p.state.gsUser[0], QStringLiteral("동문회"));
        QCOMPARE(p.state.gsUser[1], QStringLiteral("홍 길동, 회장"));
        QCOMPARE(p.state.gsUser[6], QStringLiteral("1"));
    }

    // A long file is data, not damage: it is read as it stands.
    void fileLongerThan200BytesIsRead()
    {
        TempProgram p;
        const QString org = QString(120, QChar(u'가'));
        const QStringList lines{org, QStringLiteral("이름"), QStringLiteral("02"), QStringLiteral("123-4567"),
                                QStringLiteral("비고"), QString(), QStringLiteral("1"), QStringLiteral("0")};
        const QByteArray bytes = codec::joinLines(lines);
        // Guards the premise of the test: if the encoded lines came out shorter, it would pass
        // without covering a long file.
        QVERIFY(bytes.size() > 201);
        writeBytes(usersettings::filePath(p.state), bytes);
        usersettings::LoadUserSettings(p.state);
        QCOMPARE(p.state.gsUser[0], org);
        QCOMPARE(p.state.gsUser[6], QStringLiteral("1"));
        QCOMPARE(fileBytes(usersettings::filePath(p.state)), bytes);
    }

    // Index 5 holds the start password. Loading a file that has one clears it in memory and
    // rewrites the file with an empty line in its place. The line itself has to stay, since values
    // are found by position: without it "1" would move from index 6 to 5 and "spare" from 7 to 6.
    void startPasswordIsDroppedFromTheFile()
    {
        TempProgram p;
        writeBytes(usersettings::filePath(p.state),
                   QByteArray("org\r\nname\r\n02\r\ntel\r\nnote\r\nsecret1\r\n1\r\nspare\r\n"));
        usersettings::LoadUserSettings(p.state);
        QCOMPARE(p.state.gsUser[5], QString());
        QCOMPARE(p.state.gsUser[7], QStringLiteral("spare"));
        const QByteArray after = fileBytes(usersettings::filePath(p.state));
        QVERIFY(!after.contains("secret1"));
        QCOMPARE(after, QByteArray("org\r\nname\r\n02\r\ntel\r\nnote\r\n\r\n1\r\nspare\r\n"));
    }

    void saveRoundTrip()
    {
        TempProgram p;
        usersettings::Values v = usersettings::defaults();
        // Blanks at both ends, a comma and quotation marks must come back unchanged, so a line is
        // stored without trimming or quoting that would alter the value.
        v[0] = QStringLiteral("  서울 동문회, 본부  ");
        v[3] = QStringLiteral("\"02\" 123");
        v[5] = QStringLiteral("never written");
        v[6] = QStringLiteral("1");
        v[7] = QStringLiteral("spare");
        QVERIFY(usersettings::SaveUserSettings(p.state, v));
        AppState fresh = p.state;
        // The copy keeps the program folder, so it finds the same file. Its values are cleared so
        // that the ones compared below can only come from the load.
        fresh.gsUser = {};
        usersettings::LoadUserSettings(fresh);
        QCOMPARE(fresh.gsUser[0], v[0]);
        QCOMPARE(fresh.gsUser[3], v[3]);
        QCOMPARE(fresh.gsUser[5], QString());
        QCOMPARE(fresh.gsUser[7], QStringLiteral("spare"));
        QVERIFY(usersettings::refusesStart(fresh));
    }

    // The lines are state, width, height, left and top, in that order. The rows fix when each part
    // is applied: the size when it is over 1000, in any state, and the position when the state is
    // 0 and left is not negative.
    void placementParse_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("size");
        QTest::addColumn<bool>("position");
        QTest::newRow("defaults") << placement::defaultLines() << 2 << true << false;
        QTest::newRow("blanks around numbers") << QStringList{" 0 ", " 9000 ", " 7000 ", " 15 ", " 30 "} << 0 << true << true;
        QTest::newRow("minimised never applied") << QStringList{"1", "9000", "7000", "0", "0"} << 1 << true << false;
        // The limit itself is refused: a width of 1000 does not apply, although the height of 7000
        // is large enough. The position is judged separately and still applies.
        QTest::newRow("size of exactly 1000") << QStringList{"0", "1000", "7000", "0", "0"} << 0 << false << true;
        QTest::newRow("left -1") << QStringList{"0", "9000", "7000", "-1", "30"} << 0 << true << false;
        QTest::newRow("maximised keeps no position") << QStringList{"2", "9000", "7000", "15", "30"} << 2 << true << false;
        // Missing numbers act like 0. The height is then too small for the size to apply, while
        // left passes as not negative, so the position does apply.
        QTest::newRow("short file") << QStringList{"0", "9000"} << 0 << false << true;
        QTest::newRow("not numbers") << QStringList{"x", "abc", "7000", "0", "0"} << 0 << false << true;
    }
    void placementParse()
    {
        QFETCH(QStringList, lines);
        const FramePlacement p = placement::parse(lines);
        QTEST(p.state, "state");
        QTEST(p.appliesSize(), "size");
        QTEST(p.appliesPosition(), "position");
        // The state is applied for 0 and 2 but not for 1, so a window saved minimised does not
        // open that way.
        QCOMPARE(p.appliesState(), p.state != 1);
    }

    void placementFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("inside stays") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
        // The right edge would be 200 + 908 = 1108 on a screen 1024 wide, so left becomes 1024 -
        // 908 = 116; in the same way top becomes 768 - 666 = 102. The size is kept.
        QTest::newRow("below the bottom") << QRect(200, 200, 908, 666) << QRect(116, 102, 908, 666);
        QTest::newRow("above and left") << QRect(-50, -20, 800, 600) << QRect(0, 0, 800, 600);
        // A window too large in both directions is cut to the size of the screen and placed at its
        // corner.
        QTest::newRow("larger than the screen") << QRect(30, 30, 2000, 1300) << QRect(0, 0, 1024, 768);
        QTest::newRow("onto the next screen") << QRect(600, 100, 800, 600) << QRect(224, 100, 800, 600);
    }
    void placementFitsTheScreen()
    {
        QFETCH(QRect, outer);
        QFETCH(QRect, expected);
        QCOMPARE(placement::fitInto(outer, QRect(0, 0, 1024, 768)), expected);
        // The same on a screen that does not start at the origin.
        const QPoint shift(1024, 40);
        // The window, the screen and the expected result all move by (1024, 40), so 116 and 102
        // become 1140 and 142. This fails if fitInto measures from 0 instead of from the screen's
        // own left and top.
        QCOMPARE(placement::fitInto(outer.translated(shift), QRect(shift, QSize(1024, 768))),
                 expected.translated(shift));
        QCOMPARE(placement::fitInto(outer, QRect()), outer);   // no screen known: left as it is
    }

    void placementFileCreatedThenReset()
    {
        TempProgram p;
        const QString path = placement::filePath(p.state);
        placement::resetPosition(p.state);   // without a file only the folder is made
        QVERIFY(QFileInfo(p.home() + QStringLiteral("옵션")).isDir());
        QVERIFY(!QFile::exists(path));

        // The first read writes the defaults and returns them. Left is -1, which means that no
        // position has been stored, so the position is not applied.
        const FramePlacement first = placement::readOrCreate(p.state);
        QVERIFY(QFile::exists(path));
        QCOMPARE(first.state, 2);
        QCOMPARE(first.width, 11745.0);
        QCOMPARE(first.height, 8085.0);
        QCOMPARE(first.left, -1.0);

        FramePlacement moved{0, 9000, 7000, 450, 600};
        QVERIFY(placement::write(p.state, moved));
        // The reset changes left and top from 450 and 600 to 0 and keeps the state and the size.
        // As 0 is not negative, the position then applies and the window opens in the corner.
        placement::resetPosition(p.state);
        const FramePlacement after = placement::readOrCreate(p.state);
        QCOMPARE(after.state, 0);
        QCOMPARE(after.width, 9000.0);
        QCOMPARE(after.height, 7000.0);
        QCOMPARE(after.left, 0.0);
        QCOMPARE(after.top, 0.0);
        QVERIFY(after.appliesPosition());
    }

    // A settings file the disk cannot take: the old file stays and the caller gets the Korean line to show.
    void settingsFileNotWritten_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full") << QStringLiteral("full") << QStringLiteral("디스크 공간이 부족합니다");
        QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("쓰기 권한이 없습니다");
    }
    void settingsFileNotWritten()
    {
        QFETCH(QString, how);
        QFETCH(QString, cause);
        SmallDisk disk;
        const QString path = disk.filePath(QStringLiteral("brvuse60.txt"));
        const QByteArray earlier("org\r\nname\r\n");
        // The earlier file has to be written before the disk is filled or made read-only, or there
        // would be nothing to preserve.
        QVERIFY(disk.writeFile(path, earlier));
        if (how == QLatin1String("full"))
            disk.fill();
        else
            disk.makeReadOnly();
        const safefile::Result r = shelltext::writeLines(path, {QString(3000, QChar(0xAC00)), QStringLiteral("1")});
        QVERIFY(!r);
        QVERIFY2(r.message.contains(cause), qPrintable(r.message));
        QVERIFY2(r.message.contains(QStringLiteral("brvuse60.txt")), qPrintable(r.message));
        QCOMPARE(SmallDisk::readFile(path), earlier);
        // The old file is the one entry left on the disk, so the failed write leaves no partial or
        // temporary file behind.
        QCOMPARE(disk.files(), QStringList{QStringLiteral("brvuse60.txt")});
    }
};

// QRect and QPoint belong to QtCore, so the placement tests also run without a GUI application.
QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_user_settings.moc"
