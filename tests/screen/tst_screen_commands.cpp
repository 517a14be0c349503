/*
 * Checks how the text of a home page box and the location of the manual become URLs, without
 * opening anything. homePageTarget and manualTarget return an optional QUrl, and an empty optional
 * means there is nothing to open. The page cases come from a table; the manual case depends on its
 * order, because the file it writes changes the later answer.
 */
#include "screen/screen_commands.h"

#include "support/temp_program.h"

#include <QtTest>

using namespace screen;

class TestScreenCommands : public QObject {
    Q_OBJECT
private slots:
    void homePage_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("expected");   // empty: nothing opens
        QTest::newRow("host") << "www.example.com" << "http://www.example.com";
        QTest::newRow("path") << "example.com/동문" << "http://example.com/%EB%8F%99%EB%AC%B8";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("typed scheme") << "http://example.com" << "http://example.com";
        QTest::newRow("typed https") << "HTTPS://example.com/a" << "https://example.com/a";
        QTest::newRow("other scheme") << "javascript:alert(1)" << "";
        QTest::newRow("file url") << "/etc/passwd" << "";
        QTest::newRow("blank inside") << "exa mple.com" << "";
    }
    void homePage()
    {
        QFETCH(QString, box);
        QFETCH(QString, expected);
        const std::optional<QUrl> u = homePageTarget(box);
        // An empty optional is compared as an empty string, which is what the rows that open
        // nothing expect. FullyEncoded keeps the Hangul path in its percent form; without it the
        // "path" row would not match.
        QCOMPARE(u ? u->toString(QUrl::FullyEncoded) : QString(), expected);
    }

    void manual()
    {
        TempProgram p;
        const std::optional<QUrl> online = manualTarget(p.home(), QStringLiteral("http://127.0.0.1:34480"));
        QVERIFY(online);
        QCOMPARE(online->toString(), QStringLiteral("http://127.0.0.1:34480/Member/manual.ppt"));
        QVERIFY(!manualTarget(p.home(), QStringLiteral("file:///etc")));
        // Written after the two calls above so that they run with no local copy. Once it exists,
        // the local file wins over an http service address.
        const QString local = p.writeFile(QStringLiteral("도움말/manual.ppt"), "ppt");
        QCOMPARE(manualTarget(p.home(), QStringLiteral("http://x")), QUrl::fromLocalFile(local));
    }
};

QTEST_GUILESS_MAIN(TestScreenCommands)
#include "tst_screen_commands.moc"
