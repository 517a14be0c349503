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
        f.write(codec::toAnsi(QStringLiteral("# comment\r\n고객규칙\t한빛동문회\ton\r\n꺼진규칙\tx\toff\r\nshort line\r\n")));
        f.close();
        const Rules r = Rules::load(file);
        QVERIFY(r.on(QStringLiteral("고객규칙")));
        QCOMPARE(r.match(QStringLiteral("고객규칙")), QStringLiteral("한빛동문회"));
        QVERIFY(r.matches(QStringLiteral("고객규칙"), QStringLiteral("서울 한빛동문회 사무국")));
        QVERIFY(!r.matches(QStringLiteral("고객규칙"), QStringLiteral("다른 모임")));
        QVERIFY(r.equals(QStringLiteral("고객규칙"), QStringLiteral("한빛동문회")));
        QVERIFY(!r.on(QStringLiteral("꺼진규칙")));
        QVERIFY(!r.matches(QStringLiteral("꺼진규칙"), QStringLiteral("x")));
        QVERIFY(!r.on(QStringLiteral("short line")));
    }

    void unknownRuleIsOff()
    {
        const Rules r = Rules::fromList({});
        QVERIFY(!r.on(QStringLiteral("없는규칙")));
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
