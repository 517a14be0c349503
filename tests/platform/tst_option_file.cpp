/*
 * Checks option files, which hold one value per line and are read by the line's position against a
 * layout of defaults. Opening through OptionFile::options writes a missing file from the layout,
 * while an existing one is read as it is, with the layout standing in for lines that are absent or
 * do not hold a number. Changed values reach the disk only with save, which must either replace
 * the whole file or leave the earlier one. Most tests compare the exact bytes on disk, since
 * blanks and line ends are part of the format. Each test works in a program folder or on a small
 * disk of its own.
 */
#include "platform/app_error.h"
#include "platform/codec.h"
#include "platform/option_file.h"
#include "support/small_disk.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

namespace {
// A layout like the print environment's first lines: free text, one-value text, numbers.
QList<OptionValue> sampleLayout()
{
    // The position in this list is the line number counted from 0 that the tests pass to intAt and
    // the others. Texts are written as they stand. A number gets a blank behind it and, unless
    // negative, one in front: 6 becomes " 6 " and -1 becomes "-1 ".
    return {OptionValue::line(QStringLiteral(" 귀 하")), OptionValue::value(QStringLiteral("1")),
            OptionValue::num(0), OptionValue::num(6), OptionValue::num(-1), OptionValue::num(2.5)};
}
} // namespace

class TestOptionFile : public QObject {
    Q_OBJECT
private slots:
    // The first opening finds no file and writes the six defaults at once, without a call of save.
    void missingFileGetsDefaultsWritten()
    {
        TempProgram tp;
        OptionFile f = OptionFile::options(tp.home(), QStringLiteral("Env70.brv"), sampleLayout());
        QVERIFY(f.created());
        // Compared as bytes in the ANSI encoding, because reading the text back through the same
        // class would hide a fault that writing and reading share.
        QCOMPARE(tp.readFile(QStringLiteral("옵션/Env70.brv")),
                 codec::toAnsi(QStringLiteral(" 귀 하\r\n1\r\n 0 \r\n 6 \r\n-1 \r\n 2.5 \r\n")));
        QCOMPARE(f.lineAt(0), QStringLiteral(" 귀 하"));
        QCOMPARE(f.textAt(1), QStringLiteral("1"));
        QCOMPARE(f.intAt(3), 6);
        QCOMPARE(f.intAt(4), -1);
        QCOMPARE(f.numberAt(5), 2.5);

        // The second open reads the file it wrote.
        OptionFile again = OptionFile::options(tp.home(), QStringLiteral("Env70.brv"), sampleLayout());
        // created() tells about this one opening, not about the file: it is false as soon as a
        // file was found.
        QVERIFY(!again.created());
        QCOMPARE(again.lines, f.lines);
    }

    void readsExistingValues()
    {
        TempProgram tp;
        tp.writeFile(QStringLiteral("옵션/Env70.brv"),
                     codec::toAnsi(QStringLiteral("  님, 께  \r\n 7 \r\n\r\n 12 \r\n 3 \r\n 0.5 \r\n")));
        const OptionFile f = OptionFile::options(tp.home(), QStringLiteral("Env70.brv"), sampleLayout());
        QVERIFY(!f.created());
        // lineAt and textAt read the same line in two ways, and the caller has to pick the one
        // that fits the value.
        QCOMPARE(f.lineAt(0), QStringLiteral("  님, 께  "));   // whole line: blanks and comma kept
        QCOMPARE(f.textAt(0), QStringLiteral("님"));            // one value stops at the comma
        QCOMPARE(f.textAt(1), QStringLiteral("7"));
        QCOMPARE(f.intAt(2), 0);                               // an empty number line reads 0
        QCOMPARE(f.intAt(3), 12);
        QCOMPARE(f.longAt(4), qint64(3));
        QCOMPARE(f.intAt(5), 0);                               // 0.5 rounds to even
    }

    // The file has three lines for a layout of six. Values come first from the file, then from the
    // layout, and last from the fallback given in the call.
    void shortFileGivesDefaultsForMissingLinesOnly()
    {
        TempProgram tp;
        tp.writeFile(QStringLiteral("옵션/Env70.brv"), QByteArray("x\r\n9\r\n 4 \r\n"));
        OptionFile f = OptionFile::options(tp.home(), QStringLiteral("Env70.brv"), sampleLayout());
        // The missing defaults are not added to lines on reading; they are looked up when a value
        // is asked for.
        QCOMPARE(f.lines.size(), 3);
        QCOMPARE(f.lineAt(0), QStringLiteral("x"));
        QCOMPARE(f.intAt(2), 4);
        QCOMPARE(f.intAt(3), 6);
        QCOMPARE(f.intAt(4), -1);
        QCOMPARE(f.numberAt(5), 2.5);
        QCOMPARE(f.intAt(9, 42), 42);
        QCOMPARE(f.textAt(9), QString());
        // Saving completes the file with the missing defaults.
        f.setNumber(2, 8);
        f.save();
        QCOMPARE(tp.readFile(QStringLiteral("옵션/Env70.brv")), QByteArray("x\r\n9\r\n 8 \r\n 6 \r\n-1 \r\n 2.5 \r\n"));
    }

    void nonNumericLineGivesThatDefault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("value");
        QTest::newRow("text") << QByteArray("abc") << 6;
        // The line has to be a number as a whole; the leading 12 is not taken from it.
        QTest::newRow("number then text") << QByteArray("12abc") << 6;
        QTest::newRow("Hangul") << codec::toAnsi(QStringLiteral("여섯")) << 6;
        // intAt holds to the 16-bit range, which ends at 32767. A larger number counts as
        // unreadable and is neither cut off nor wrapped round.
        QTest::newRow("out of 16-bit range") << QByteArray(" 40000 ") << 6;
        // Blanks alone count as zero and not as a missing line, so the default 6 is not used.
        QTest::newRow("blank number") << QByteArray("   ") << 0;
        QTest::newRow("number with blanks") << QByteArray("  -3  ") << -3;
        // Halves go to the even neighbour: 4.5 becomes 4, where ordinary rounding would give 5.
        QTest::newRow("rounds half to even") << QByteArray(" 4.5 ") << 4;
    }
    void nonNumericLineGivesThatDefault()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, value);
        TempProgram tp;
        // Filled lines surround the tested one, which shows that a bad line neither shifts the
        // others nor sends them back to their defaults.
        tp.writeFile(QStringLiteral("옵션/Env70.brv"), "a\r\nb\r\n 1 \r\n" + line + "\r\n 5 \r\n");
        const OptionFile f = OptionFile::options(tp.home(), QStringLiteral("Env70.brv"), sampleLayout());
        QCOMPARE(f.intAt(3), value);
        QCOMPARE(f.intAt(2), 1);   // the neighbours are read as they are
        QCOMPARE(f.intAt(4), 5);
    }

    void nameIsFoundCaseInsensitively()
    {
        TempProgram tp;
        tp.writeFile(QStringLiteral("옵션/tel.brv"), QByteArray(" 1 \r\n 0 \r\n"));
        // The defaults are the reverse of the stored values, so reading 1 and 0 proves that
        // tel.brv was found and read.
        OptionFile f = OptionFile::options(tp.home(), QStringLiteral("Tel.brv"), {OptionValue::num(0), OptionValue::num(1)});
        QVERIFY(!f.created());
        QCOMPARE(f.intAt(0), 1);
        QCOMPARE(f.intAt(1), 0);
        // The writer's spelling replaces the other one.
        f.setNumber(1, 1);
        f.save();
        const QStringList names = QDir(tp.home() + QStringLiteral("옵션")).entryList(QDir::Files);
        // Exactly one name may remain. On a file system that tells capitals apart, two spellings
        // side by side would leave it open which one the next opening reads.
        QCOMPARE(names, QStringList{QStringLiteral("Tel.brv")});
        QCOMPARE(tp.readFile(QStringLiteral("옵션/Tel.brv")), QByteArray(" 1 \r\n 1 \r\n"));
    }

    void writeRoundTrip()
    {
        TempProgram tp;
        // Built without a layout, the object starts with no lines, and the setters add them as
        // needed.
        OptionFile f(OptionFile::optionPath(tp.home(), QStringLiteral("처음위치.brv")));
        f.setNumber(0, 2);
        f.setNumber(1, qint64(11745));
        f.setNumber(2, -1);
        f.setNumber(3, 0.25);
        f.setLine(5, QStringLiteral(" 요 금 별 납"));
        f.save();
        QCOMPARE(tp.readFile(QStringLiteral("옵션/처음위치.brv")),
                 codec::toAnsi(QStringLiteral(" 2 \r\n 11745 \r\n-1 \r\n 0.25 \r\n\r\n 요 금 별 납\r\n")));
        const OptionFile back = OptionFile::open(f.path());
        QCOMPARE(back.intAt(0), 2);
        QCOMPARE(back.longAt(1), qint64(11745));
        QCOMPARE(back.intAt(2), -1);
        QCOMPARE(back.numberAt(3), 0.25);
        QCOMPARE(back.lineAt(5), QStringLiteral(" 요 금 별 납"));
    }

    // A float widened to double shows digits nobody entered: 6.1f becomes 6.0999999046. The number
    // must be written with the digits of the float, both as a default and through setNumber.
    void singlePrecisionDefaultsWriteTheirShownDigits()
    {
        TempProgram tp;
        OptionFile f(OptionFile::optionPath(tp.home(), QStringLiteral("gap.brv")), {OptionValue::num(6.1f)});
        f.setNumber(1, 0.3f);
        f.save();
        QCOMPARE(tp.readFile(QStringLiteral("옵션/gap.brv")), QByteArray(" 6.1 \r\n 0.3 \r\n"));
    }

    void unwritableFolderStillGivesDefaults()
    {
        TempProgram tp;
        // A plain file where the folder should be: nothing can be written below it, whatever the user's rights.
        tp.writeFile(QStringLiteral("옵션"), QByteArray("not a folder"));
        // Opening must go on when the defaults cannot be written: the values are still served from
        // the layout. An explicit save, checked below, throws instead.
        const OptionFile f = OptionFile::options(tp.home(), QStringLiteral("Main65.brv"), {OptionValue::num(10)});
        // created() is true because no file was found, although none could be written either;
        // exists() is what tells whether one is on disk.
        QVERIFY(f.created());
        QCOMPARE(f.intAt(0), 10);
        QVERIFY(!f.exists());
        QVERIFY_THROWS_EXCEPTION(AppError, f.save());
        // The failure was logged, not thrown at the caller.
        const QStringList logs = QDir(tp.home() + QStringLiteral("Log")).entryList(QDir::Files);
        QCOMPARE(logs.size(), 1);
    }

    // Unlike textAt, wholeValue does not stop at a comma. It drops the blanks around the value and
    // a pair of quotes enclosing it.
    void wholeValue_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("blanks dropped") << "  12 " << "12";
        QTest::newRow("comma kept") << " 1,5 " << "1,5";
        QTest::newRow("quotes removed, comma kept") << "\"a, b\"" << "a, b";
        // One quote is no pair, so nothing is removed and the value does not become empty.
        QTest::newRow("a lone quote stays") << "\"" << "\"";
        QTest::newRow("empty") << "" << "";
    }
    void wholeValue()
    {
        QFETCH(QString, line);
        QTEST(OptionFile::wholeValue(line), "value");
    }

    void saveEachWritesPastAFailureAndNamesIt()
    {
        TempProgram tp;
        // A folder with the name of the second file makes its saving fail. mkpath creates the
        // folder above it too, so a and c can be written beside it.
        QVERIFY(QDir().mkpath(OptionFile::optionPath(tp.home(), QStringLiteral("b.brv"))));
        OptionFile a(OptionFile::optionPath(tp.home(), QStringLiteral("a.brv")), {OptionValue::num(1)});
        OptionFile b(OptionFile::optionPath(tp.home(), QStringLiteral("b.brv")), {OptionValue::num(2)});
        OptionFile c(OptionFile::optionPath(tp.home(), QStringLiteral("c.brv")), {OptionValue::num(3)});
        // The failing file stands in the middle on purpose: c.brv is written only if saveEach goes
        // on after b.
        const QList<OptionSaveFailure> failures = saveEach({&a, &b, &c});
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().path, b.path());
        QCOMPARE(tp.readFile(QStringLiteral("옵션/a.brv")), QByteArray(" 1 \r\n"));
        QCOMPARE(tp.readFile(QStringLiteral("옵션/c.brv")), QByteArray(" 3 \r\n"));
        // With the same three files saveAll reports the failure by throwing, where saveEach
        // returns a list.
        QVERIFY_THROWS_EXCEPTION(AppError, saveAll({&a, &b, &c}));
    }

    // Saving onto a disk that is full or refuses writes throws the Korean line naming the file and the cause, and
    // the file keeps the values it had (it is not left empty).
    void saveOnAFullDiskKeepsTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("error");
        QTest::newRow("no room") << "full" << ENOSPC;
        QTest::newRow("read-only") << "read-only" << EROFS;
    }
    void saveOnAFullDiskKeepsTheFile()
    {
        QFETCH(QString, how);
        QFETCH(int, error);
        SmallDisk disk;
        const QString path = disk.filePath(QStringLiteral("Env70.brv"));
        const QByteArray earlier = codec::toAnsi(QStringLiteral(" 귀 하\r\n1\r\n 0 \r\n 6 \r\n-1 \r\n 2.5 \r\n"));
        // The earlier file has to be written and opened while the disk still takes data; only then
        // is the disk filled or closed to writing.
        QVERIFY(disk.writeFile(path, earlier));
        OptionFile f = OptionFile::open(path, sampleLayout());
        QVERIFY(!f.created());
        f.setLine(0, QString(3000, QChar(0xAC00)));   // more than a page, so a nearly full disk cannot take it
        if (how == QLatin1String("full"))
            disk.fill();
        else
            disk.makeReadOnly();
        // QFAIL is reached only when save returns as if all were well. The error is caught here,
        // not just expected, so that its number and text can be compared.
        try {
            f.save();
            QFAIL("the option file was reported saved");
        } catch (const AppError &e) {
            QCOMPARE(e.number, 75);
            // The message must name the full path and the cause that belongs to the row, no room
            // or no right to write.
            QCOMPARE(e.description, QStringLiteral("'%1' 파일을 저장하지 못했습니다: %2.")
                                        .arg(path, error == ENOSPC ? QStringLiteral("디스크 공간이 부족합니다")
                                                                   : QStringLiteral("쓰기 권한이 없습니다")));
        }
        QCOMPARE(disk.readFile(path), earlier);
        // No other file may remain either, such as a partly written copy from the failed saving.
        QCOMPARE(disk.files(), QStringList{QStringLiteral("Env70.brv")});
    }
};

QTEST_GUILESS_MAIN(TestOptionFile)
#include "tst_option_file.moc"
