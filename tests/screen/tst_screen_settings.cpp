/*
 * Checks the option files in the 옵션 folder from both sides: the values that the load functions
 * return and the raw lines that lie on disk. The helpers read and write those lines directly, so a
 * test can look at what a save produced or plant damaged lines before a load. Each test works in
 * its own TempProgram home, so a load there sees just the files that the same test has written or
 * caused to be written.
 */
#include "screen/screen_settings.h"

#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace screen;

namespace {
// Decodes the file and cuts it at CRLF. The empty piece after a closing CRLF is dropped, so
// "1\r\n" gives one line. Only one such piece goes, so blank lines before the end still count.
// split returns at least one piece, so last() has something to read even for an empty text, which
// ends as an empty list.
QStringList lines(const TempProgram &p, const QString &name)
{
    QString t = codec::fromAnsi(p.readFile(QStringLiteral("옵션/") + name));
    QStringList l = t.split(QStringLiteral("\r\n"));
    if (l.last().isEmpty())
        l.removeLast();
    return l;
}
void write(const TempProgram &p, const QString &name, const QStringList &l)
{
    p.writeFile(QStringLiteral("옵션/") + name, codec::joinLines(l));
}
} // namespace

class TestScreenSettings : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesDefaults()
    {
        TempProgram p;
        // The 1 passed here becomes giZipLookup and is written as the sixth line, so the expected
        // object below needs the same value set by hand.
        const PrintEnvironment e = loadPrintEnvironment(p.home(), 1);
        const StartOptions o = loadStartOptions(p.home());
        const QStringList env = lines(p, "Env70.brv");
        QCOMPARE(env.size(), 20);
        QCOMPARE(env[0], QStringLiteral(" 귀 하"));
        QCOMPARE(env[1], QStringLiteral("1"));
        QCOMPARE(env[2], QString(50, QLatin1Char(' ')));
        QCOMPARE(env.mid(3, 3), (QStringList{" 0 ", " 1 ", " 1 "}));   // line 6: the flag's current value
        QCOMPARE(env.mid(6, 6), (QStringList{" 6 ", " 6 ", " 1 ", " 10 ", " 10 ", " 1 "}));
        QCOMPARE(env[12], QStringLiteral(" 1 "));
        QCOMPARE(env.mid(13, 6), (QStringList{" 3 ", " 4 ", " 9 ", " 18 ", " 1 ", " 5 "}));
        QCOMPARE(env[19], QStringLiteral(" 0 "));
        PrintEnvironment expected;
        expected.giZipLookup = 1;
        QCOMPARE(e, expected);

        QCOMPARE(lines(p, "Main65.brv"), (QStringList{" 0 ", " 10 ", " 1 ", " 1 ", " 0 "}));
        QCOMPARE(lines(p, QStringLiteral("정순.brv")), QStringList{"1"});
        QCOMPARE(lines(p, QStringLiteral("자동증가4.brv")), (QStringList{"1", "10", "5"}));
        QCOMPARE(o, StartOptions());
        QVERIFY(!o.ascending());
    }

    void envRoundTrip()
    {
        TempProgram p;
        PrintEnvironment e;
        e.gsHonorific = QStringLiteral("  님, 귀하 ");
        e.gsStartNo = QStringLiteral("12");
        e.gsFooter = QStringLiteral(" 꼬리, 말 ");
        e.giZipLookup = 1;
        // Fractions, a negative line field and texts with commas and outer blanks are used because
        // a careless number or text format would lose them on the way back.
        e.gfZipGap = {5.5, 6, 0, 9.25, 10, 1};
        e.giLineField = {-1, 4, 9, 18, 1, 33};
        e.giMarkBorder = 1;
        savePrintEnvironment(p.home(), e);
        // Numbers from zero up are written with a blank on both sides, as " 9 "; a minus sign
        // takes the place of the leading blank.
        QCOMPARE(lines(p, "Env70.brv")[13], QStringLiteral("-1 "));
        QCOMPARE(loadPrintEnvironment(p.home()), e);
    }

    void envDamagedLines()
    {
        TempProgram p;
        write(p, "Env70.brv", {" 님", "3", "", "abc", "", " 1 ", " 6 ", " 6 ", " 1 ", " 10 ", " 10 ", " 1 ", " 2 ",
                               "-1 "});
        const PrintEnvironment e = loadPrintEnvironment(p.home());
        QCOMPARE(e.gsHonorific, QStringLiteral(" 님"));
        QCOMPARE(e.giTitleIncl, 0);    // not a number: default
        QCOMPARE(e.giTitlePos, 0);     // empty number line: 0
        QCOMPARE(e.giZipLookup, 1);
        QCOMPARE(e.giLineCount, 2);
        QCOMPARE(e.giLineField[0], -1);
        QCOMPARE(e.giLineField[1], 4);   // past the end: default
        QCOMPARE(e.giMarkBorder, 0);
    }

    void startOptionsRoundTrip()
    {
        TempProgram p;
        StartOptions o;
        o.zipLookup = 1;
        o.sortItem1 = -1;
        o.sortItem0 = 34;
        o.clearOnEntry = 0;
        o.addressChoice = 1;
        o.sortDir = QStringLiteral("0");
        o.autoNumber = false;
        o.numberPrefix = QStringLiteral("A-");
        o.numberDigits = QStringLiteral("3");
        saveStartOptions(p.home(), o);
        // The lines hold zipLookup, sortItem1, clearOnEntry, sortItem0 and addressChoice, so the
        // second sort item stands before the first. The -1 of sortItem1 goes out as a bare "0".
        QCOMPARE(lines(p, "Main65.brv"), (QStringList{" 1 ", "0", " 0 ", " 34 ", "1"}));
        QCOMPARE(lines(p, QStringLiteral("정순.brv")), QStringList{"0"});
        QCOMPARE(lines(p, QStringLiteral("자동증가4.brv")), (QStringList{" 0 ", "A-", "3"}));
        const StartOptions back = loadStartOptions(p.home());
        QCOMPARE(back.sortItem1, 0);   // nothing selected comes back as item 0
        StartOptions expected = o;
        expected.sortItem1 = 0;
        QCOMPARE(back, expected);
    }

    // Only a line that reads as the number 0 means ascending; another number, text or an empty
    // line all give descending.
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
        TempProgram p;
        write(p, QStringLiteral("정순.brv"), {line});
        QCOMPARE(loadStartOptions(p.home()).ascending(), ascending);
    }

    // Only 0 switches the numbering off, so an unreadable line leaves it on. The prefix line is
    // trimmed: " 77 " comes back as "77".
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
        TempProgram p;
        write(p, QStringLiteral("자동증가4.brv"), {line, " 77 ", "3"});
        const StartOptions o = loadStartOptions(p.home());
        QCOMPARE(o.autoNumber, on);
        QCOMPARE(o.numberPrefix, QStringLiteral("77"));
        QCOMPARE(o.numberDigits, QStringLiteral("3"));
    }

    void shortMain65()
    {
        TempProgram p;
        // Four of the five lines. The empty second line reads as 0, not as the default 10; "x" is
        // no number and gives the default 1; the absent fifth line gives the default 0.
        write(p, "Main65.brv", {" 1 ", "", "x", " 34 "});
        const StartOptions o = loadStartOptions(p.home());
        QCOMPARE(o.zipLookup, 1);
        QCOMPARE(o.sortItem1, 0);
        QCOMPARE(o.clearOnEntry, 1);
        QCOMPARE(o.sortItem0, 34);
        QCOMPARE(o.addressChoice, 0);
    }
};

QTEST_GUILESS_MAIN(TestScreenSettings)
#include "tst_screen_settings.moc"
