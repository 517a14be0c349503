/*
 * Checks the conversion between option structs and the text lines stored for them, in both
 * directions and without touching a file. The writers' output is compared character by character,
 * blanks included, while the readers are given short, empty and unreadable lines to see whether a
 * default, an earlier value or 0 results. Line position is the only key, so inserting or
 * reordering a line changes the meaning of those after it.
 */
#include "roster/screen_settings.h"

#include <QtTest>

using namespace roster;

class TestScreenSettings : public QObject {
    Q_OBJECT
private slots:
    void envDefaults()
    {
        const QStringList l = envLines(PrintEnvironment());
        QCOMPARE(l.size(), 20);
        // Text lines are written as they are, with their blanks; the numeric lines from index 3 on
        // carry a blank on each side.
        QCOMPARE(l[0], QStringLiteral(" 귀 하"));
        QCOMPARE(l[1], QStringLiteral("1"));
        QCOMPARE(l[2], QString(50, QLatin1Char(' ')));
        QCOMPARE(l.mid(3, 3), (QStringList{" 0 ", " 1 ", " 0 "}));
        QCOMPARE(l.mid(6, 6), (QStringList{" 6 ", " 6 ", " 1 ", " 10 ", " 10 ", " 1 "}));
        QCOMPARE(l[12], QStringLiteral(" 1 "));
        QCOMPARE(l.mid(13, 6), (QStringList{" 3 ", " 4 ", " 9 ", " 18 ", " 1 ", " 5 "}));
        QCOMPARE(l[19], QStringLiteral(" 0 "));
    }

    void envRoundTrip()
    {
        PrintEnvironment e;
        // Outer blanks and commas in the texts, fractions and a -1 are the values that trimming,
        // splitting or whole-number reading would damage.
        e.gsHonorific = QStringLiteral("  님, 귀하 ");
        e.gsStartNo = QStringLiteral("12");
        e.gsFooter = QStringLiteral(" 꼬리, 말 ");
        e.giZipLookup = 1;
        e.gfZipGap = {5.5, 6, 0, 9.25, 10, 1};
        e.giLineField = {-1, 4, 9, 18, 1, 33};
        e.giMarkBorder = 1;
        QCOMPARE(envFromLines(envLines(e)), e);
    }

    void envDamagedLines()
    {
        QStringList l = envLines(PrintEnvironment());
        l[3] = QStringLiteral("abc");    // not a number: default
        l[4] = QString();                // empty number line: 0
        l[13] = QStringLiteral("-1 ");
        const PrintEnvironment e = envFromLines(l.mid(0, 15), 1);
        QCOMPARE(e.giTitleIncl, 0);
        // An empty line reads as 0 although the default is 1, unlike unreadable text, which gives
        // the default.
        QCOMPARE(e.giTitlePos, 0);
        QCOMPARE(e.giLineField[0], -1);
        QCOMPARE(e.giLineField[1], 4);   // past the end: default
        QCOMPARE(e.giZipLookup, 0);
        // A missing line 6 keeps the flag given.
        QCOMPARE(envFromLines(l.mid(0, 5), 1).giZipLookup, 1);
        QCOMPARE(envFromLines({}), PrintEnvironment());
    }

    void startFilesAsWritten()
    {
        StartOptions o;
        // The fifth line has no blanks around it, unlike the four before it.
        QCOMPARE(main65Lines(o), (QStringList{" 0 ", " 10 ", " 1 ", " 1 ", "0"}));
        QCOMPARE(sortDirLines(o), QStringList{"1"});
        QCOMPARE(autoNumberLines(o), (QStringList{" 1 ", "10", "5"}));
        QCOMPARE(autoNumberDefaultLines(), (QStringList{"1", "10", "5"}));
        // A sort item of -1 is written as a bare 0, so -1 itself never reaches the file.
        o.sortItem1 = -1;
        o.addressChoice = 1;
        o.sortDir = QStringLiteral("0");
        QCOMPARE(main65Lines(o)[1], QStringLiteral("0"));
        QCOMPARE(main65Lines(o)[4], QStringLiteral("1"));
        QCOMPARE(sortDirLines(o), QStringList{"0"});
    }

    // Only 0, with or without blanks, means ascending; other digits, text and an empty line all
    // mean descending.
    void sortDirection_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ascending");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("0 with blanks") << " 0 " << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("other digit") << "7" << false;
        QTest::newRow("text") << "abc" << false;
        QTest::newRow("empty") << "" << false;
    }
    void sortDirection()
    {
        QFETCH(QString, line);
        QFETCH(bool, ascending);
        StartOptions o;
        readSortDir(o, {line});
        QCOMPARE(o.ascending(), ascending);
    }

    // Only 0 switches numbering off, so unreadable text leaves it on.
    void autoNumber_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("on");
        QTest::newRow("written 0") << " 0 " << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("written 1") << " 1 " << true;
        QTest::newRow("text") << "abc" << true;
    }
    void autoNumber()
    {
        QFETCH(QString, line);
        QFETCH(bool, on);
        StartOptions o;
        readAutoNumber(o, {line, " 77 ", "3"});
        QCOMPARE(o.autoNumber, on);
        QCOMPARE(o.numberPrefix, QStringLiteral("77"));
        QCOMPARE(o.numberDigits, QStringLiteral("3"));
    }

    void main65()
    {
        StartOptions o;
        // The empty second line sets sortItem1 to 0, replacing its default of 10.
        readMain65(o, {" 1 ", "", " 0 ", " 34 "});   // four lines: the fifth keeps its default
        QCOMPARE(o.zipLookup, 1);
        QCOMPARE(o.sortItem1, 0);
        QCOMPARE(o.clearOnEntry, 0);
        QCOMPARE(o.sortItem0, 34);
        QCOMPARE(o.addressChoice, 0);
        // None of these three fits an int: text, a number above 2147483647, and one beyond even a
        // double. The options keep 1, 0 and 0 from the first read instead of returning to their
        // defaults 0, 10 and 1.
        readMain65(o, {"x", "99999999999", "1e400"});
        QCOMPARE(o.zipLookup, 1);
        QCOMPARE(o.sortItem1, 0);
        QCOMPARE(o.clearOnEntry, 0);
    }
};

QTEST_GUILESS_MAIN(TestScreenSettings)
#include "tst_screen_settings.moc"
