/*
 * Checks how the start-up data decides what the program knows and shows: the eight organisation
 * lines read from a text file, and two features switched by rules that are matched against a text.
 * The reading tests write a real file into a temporary program folder and look at the return value
 * and the array together. The feature tests build a Rules object, from defaults, a file or a list,
 * and ask a yes-or-no function about it.
 */
#include "roster/activation.h"

#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

using namespace roster;
using namespace members;

class TestActivation : public QObject {
    Q_OBJECT
private slots:
    void orgData_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        const QStringList before{"u0", "u1", "u2", "u3", "u4", "u5", "u6", "u7"};
        // The first line is raw ANSI bytes and must come out as 동문회. The blank third line still
        // takes slot 2, so "d" lands in slot 3, and the ninth line is dropped.
        QTest::newRow("eight lines and more")
            << QByteArray("\xb5\xbf\xb9\xae\xc8\xb8\r\nb\r\n\r\nd\r\ne\r\nf\r\ng\r\nh\r\nninth\r\n")
            << QStringList{QStringLiteral("동문회"), "b", "", "d", "e", "f", "g", "h"};
        QTest::newRow("short file keeps the rest") << QByteArray("org\r\nuser\r\n")
                                                   << QStringList{"org", "user", "u2", "u3", "u4", "u5", "u6", "u7"};
        // A bare line feed separates lines as well as CR LF does, and the unfinished last line
        // still counts.
        QTest::newRow("last line without end") << QByteArray("org\nuser")
                                               << QStringList{"org", "user", "u2", "u3", "u4", "u5", "u6", "u7"};
        QTest::newRow("empty file") << QByteArray() << before;
    }
    void orgData()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        TempProgram p;
        // Every slot starts with a distinct value, so a slot that was wrongly cleared or shifted
        // shows up in the comparison.
        std::array<QString, 8> user{"u0", "u1", "u2", "u3", "u4", "u5", "u6", "u7"};
        QFile f(p.config() + "Ravo30.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        // Closing flushes the bytes to disk before readOrgData opens the file by name.
        f.close();
        QVERIFY(readOrgData(f.fileName(), user));
        QCOMPARE(QStringList(user.begin(), user.end()), expected);
    }

    // A file that can't be opened gives false and leaves the array as it was, unlike an empty
    // file, which gives true.
    void missingOrgData()
    {
        TempProgram p;
        std::array<QString, 8> user{"keep"};
        QVERIFY(!readOrgData(p.config() + "Ravo30.txt", user));
        QCOMPARE(user[0], QStringLiteral("keep"));
    }

    // The certificate button: by default for the organisation whose name holds the rule's text (letter case
    // counts); a rules file turns it off, moves it to another organisation, or gives it to every one.
    void rules_data()
    {
        QTest::addColumn<QString>("rulesLine");   // empty: the defaults
        QTest::addColumn<QString>("org");
        QTest::addColumn<bool>("certificate");
        QTest::newRow("default, contained") << QString() << QStringLiteral("서울 Corvella 동문회") << true;
        QTest::newRow("default, other case") << QString() << QStringLiteral("서울 corvella 동문회") << false;
        QTest::newRow("default, other organisation") << QString() << QStringLiteral("동문회") << false;
        QTest::newRow("turned off") << QStringLiteral("top.certificateButton\tCorvella\toff")
                                    << QStringLiteral("서울 Corvella 동문회") << false;
        QTest::newRow("another organisation") << QStringLiteral("top.certificateButton\t한빛\ton")
                                              << QStringLiteral("한빛고 동문회") << true;
        // The middle column is the text to look for; an empty text is contained in every name.
        QTest::newRow("every organisation") << QStringLiteral("top.certificateButton\t\ton")
                                            << QStringLiteral("동문회") << true;
    }
    void rules()
    {
        QFETCH(QString, rulesLine);
        QFETCH(QString, org);
        QFETCH(bool, certificate);
        Rules rules;
        if (!rulesLine.isEmpty()) {
            // The folder is deleted at the end of this block, so the rules are loaded inside it.
            QTemporaryDir dir;
            QFile f(dir.filePath(QStringLiteral("rules.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(codec::toAnsi(rulesLine + QStringLiteral("\r\n")));
            f.close();
            rules = Rules::load(f.fileName());
        }
        QCOMPARE(showsCertificateButton(rules, org), certificate);
    }

    // Without a rule the category stays hidden. The text must stand at the start in the same
    // letter case: abcde1 matches abcde, but xabcde does not, although it contains it.
    void memberCategory()
    {
        QVERIFY(!showsMemberCategory(Rules(), QStringLiteral("abcde1")));
        const Rules r = Rules::fromList({{QStringLiteral("top.memberCategory"), QStringLiteral("abcde"), true}});
        QVERIFY(showsMemberCategory(r, QStringLiteral("abcde1")));
        QVERIFY(!showsMemberCategory(r, QStringLiteral("ABCDE1")));
        QVERIFY(!showsMemberCategory(r, QStringLiteral("xabcde")));
    }
};

QTEST_GUILESS_MAIN(TestActivation)
#include "tst_activation.moc"
