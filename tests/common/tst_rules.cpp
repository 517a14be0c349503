/*
 * Checks on/off rules that each carry a match text: how they are read from a tab-separated file,
 * built from a list or taken from the defaults, and how a value is then tested against them. Each
 * test makes a Rules object and asks it about a rule by name. The comparisons differ in
 * strictness, from text contained in the value, through all words in any letter case, to one whole
 * word exactly. In each form tried here, a rule that is off or unknown matches nothing.
 */
#include "common/rules.h"
#include "platform/codec.h"
#include "support/temp_program.h"

#include <QtTest>

class TestRules : public QObject {
    Q_OBJECT
private slots:
    void fileOverridesAndAdds()
    {
        TempProgram p;
        const QString file = p.config() + QStringLiteral("rules.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each line holds a name, a match and on or off, parted by tabs and ended by CR LF.
        f.write(codec::toAnsi(QStringLiteral("# comment\r\n고객규칙\t한빛동문회\ton\r\n꺼진규칙\tx\toff\r\nshort line\r\n")));
        // Closing flushes the buffered text to disk; load opens the file by its name and could
        // otherwise find it empty.
        f.close();
        const Rules r = Rules::load(file);
        QVERIFY(r.on(QStringLiteral("고객규칙")));
        QCOMPARE(r.match(QStringLiteral("고객규칙")), QStringLiteral("한빛동문회"));
        QVERIFY(r.matches(QStringLiteral("고객규칙"), QStringLiteral("서울 한빛동문회 사무국")));
        QVERIFY(!r.matches(QStringLiteral("고객규칙"), QStringLiteral("다른 모임")));
        QVERIFY(r.equals(QStringLiteral("고객규칙"), QStringLiteral("한빛동문회")));
        QVERIFY(!r.on(QStringLiteral("꺼진규칙")));
        // The value equals the rule's match, so only the off state can make this false.
        QVERIFY(!r.matches(QStringLiteral("꺼진규칙"), QStringLiteral("x")));
        QVERIFY(!r.on(QStringLiteral("short line")));
    }

    void everyWordOfTheMatch_data()
    {
        QTest::addColumn<QString>("match");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matches");
        // 5500 is found inside iR5500, so a word may be part of a longer one here, unlike in
        // equalsOneOf.
        QTest::newRow("both words, any case") << "5500 canon" << true << "CANON iR5500" << true;
        QTest::newRow("one word missing") << "5500 canon" << true << "HP 5500" << false;
        QTest::newRow("rule off") << "5500 canon" << false << "Canon 5500" << false;
        QTest::newRow("words in any order, blanks doubled") << "epson  9000" << true << "9000 Epson" << true;
    }

    void everyWordOfTheMatch()
    {
        QFETCH(QString, match);
        QFETCH(bool, on);
        QFETCH(QString, value);
        const Rules r = Rules::fromList({{QStringLiteral("프린터규칙"), match, on}});
        QTEST(r.matchesAllWords(QStringLiteral("프린터규칙"), value), "matches");
        QVERIFY(!r.matchesAllWords(QStringLiteral("없는규칙"), value));
    }

    void oneOfTheWordsExactly_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matches");
        QTest::newRow("first word") << true << "sorlenta" << true;
        QTest::newRow("last word") << true << "brevold2" << true;
        QTest::newRow("letter case counts") << true << "Brevold" << false;
        QTest::newRow("a word's beginning is not enough") << true << "brevold3" << false;
        QTest::newRow("part of a word is not enough") << true << "revold" << false;
        // The match in the test has two blanks in a row. A split that kept the empty part between
        // them would make an empty value equal to it.
        QTest::newRow("empty value") << true << "" << false;
        QTest::newRow("rule off") << false << "brevold" << false;
    }

    void oneOfTheWordsExactly()
    {
        QFETCH(bool, on);
        QFETCH(QString, value);
        const Rules r = Rules::fromList({{QStringLiteral("계정규칙"), QStringLiteral("sorlenta brevold  brevold2"), on}});
        QTEST(r.equalsOneOf(QStringLiteral("계정규칙"), value), "matches");
        QVERIFY(!r.equalsOneOf(QStringLiteral("없는규칙"), value));
    }

    // The label sheets' name-size accounts: the whole id, letter case counted, one of the match's words.
    void oneWordOfTheMatchExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matches");
        QTest::newRow("first id") << "qn5810" << true;
        QTest::newRow("second id, a prefix of the first") << "qn581" << true;
        QTest::newRow("third id") << "brevold2" << true;
        QTest::newRow("letter case differs") << "QN5810" << false;
        QTest::newRow("part of an id") << "qn58" << false;
        QTest::newRow("an id with more") << "brevold22" << false;
        QTest::newRow("two ids together") << "qn5810 qn581" << false;
        QTest::newRow("empty id") << "" << false;
    }

    void oneWordOfTheMatchExactly()
    {
        QFETCH(QString, value);
        // Without a file or list, the object must already hold this rule, switched on, with the
        // three ids.
        const Rules defaults;
        QTEST(defaults.equalsOneOf(QStringLiteral("print.labelNameSize"), value), "matches");
        const Rules off = Rules::fromList({{QStringLiteral("print.labelNameSize"), QStringLiteral("qn5810 qn581 brevold2"), false}});
        QVERIFY(!off.equalsOneOf(QStringLiteral("print.labelNameSize"), value));
    }

    void unknownRuleIsOff()
    {
        const Rules r = Rules::fromList({});
        QVERIFY(!r.on(QStringLiteral("없는규칙")));
        // An empty text is contained in any text, so an unknown rule has to be turned down for
        // being unknown, not by comparing.
        QVERIFY(!r.matches(QStringLiteral("없는규칙"), QString()));
    }

    void missingFileGivesDefaults()
    {
        const Rules r = Rules::load(QStringLiteral("/nonexistent/rules.txt"));
        QCOMPARE(r.all().size(), Rules::defaults().size());
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
