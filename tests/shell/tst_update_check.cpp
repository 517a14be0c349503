// The update check: config.ini's update folder, the stamps, and starting the updater.
#include "platform/codec.h"
#include "shell/shell_settings.h"
#include "shell/update_check.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include "common/web_client.h"

#include <QFile>
#include <QtTest>

// Runs the update functions against a throwaway program folder: temporary ver.txt, config.ini and
// shell.ini files go in, and the returned value, the requested address or the file left behind is
// checked. AutoUpdLatest and GetVersion take the web request as a function argument, so most cases
// answer it with a lambda, while one goes through HttpGet to a local service. Functions ending in
// _data fill a table, and Qt Test runs the function of the same name once per row. Each test
// builds its own TempProgram, so no files carry over between rows.
class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void serverFolder_data()
    {
        QTest::addColumn<QStringList>("config");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QStringList{"serverfilepath=http://u.example/up/"} << "http://u.example/up/";
        QTest::newRow("blanks and case, slash added")
            << QStringList{"[update]", "   ServerFilePath=  http://u.example/up  "} << "http://u.example/up/";
        // A blank between the key and the equals sign stops the line from matching, so the result
        // is empty, just as when the key is absent.
        QTest::newRow("blank before =") << QStringList{"serverfilepath =http://u.example/"} << "";
        QTest::newRow("first line counts")
            << QStringList{"serverfilepath=http://a.example/", "serverfilepath=http://b.example/"} << "http://a.example/";
        QTest::newRow("empty address") << QStringList{"serverfilepath=   "} << "";
        QTest::newRow("none") << QStringList{"other=1"} << "";
    }
    void serverFolder()
    {
        QFETCH(QStringList, config);
        QTEST(update::serverFolder(config), "folder");
    }

    void latest_data()
    {
        // The value "-" in ver or config means that the file is not written at all. An empty value
        // still writes an empty file, which is a different case.
        QTest::addColumn<QByteArray>("ver");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("published");
        QTest::addColumn<bool>("latest");
        const QByteArray cfg = "serverfilepath=http://u.example/up\r\n";
        QTest::newRow("equal, line break from server") << QByteArray("2026.12.20.001\r\n") << cfg << "2026.12.20.001\r\n" << true;
        QTest::newRow("blanks ignored") << QByteArray("  2026.12.20.001 \r\n") << cfg << " 2026.12.20.001 " << true;
        QTest::newRow("case matters") << QByteArray("2026.12.20.ABC\r\n") << cfg << "2026.12.20.abc" << false;
        QTest::newRow("older published") << QByteArray("2026.12.20.001\r\n") << cfg << "2026.12.19.001" << false;
        QTest::newRow("server unreachable") << QByteArray("2026.12.20.001\r\n") << cfg << "" << false;
        // Both sides are empty here and would compare equal, yet the answer must be false: an
        // empty stamp never counts as the latest.
        QTest::newRow("empty ver.txt") << QByteArray() << cfg << "" << false;
        QTest::newRow("no config.ini") << QByteArray("2026.12.20.001\r\n") << QByteArray("-") << "2026.12.20.001" << false;
        QTest::newRow("no ver.txt") << QByteArray("-") << cfg << "2026.12.20.001" << false;
    }
    void latest()
    {
        QFETCH(QByteArray, ver);
        QFETCH(QByteArray, config);
        QFETCH(QString, published);
        TempProgram p;
        if (ver != "-")
            p.writeFile(QStringLiteral("ver.txt"), ver);
        if (config != "-")
            p.writeFile(QStringLiteral("config.ini"), config);
        QStringList asked;
        const bool latest = update::AutoUpdLatest(p.state, [&](const QString &a) {
            asked << a;
            return published;
        });
        QTEST(latest, "latest");
        // A row without config.ini has no address to ask, so an empty list is accepted. When a
        // request was made there must be exactly one, with the slash added between "up" and the
        // file name.
        if (!asked.isEmpty())
            QCOMPARE(asked, QStringList{"http://u.example/up/ver_server.txt"});
    }

    void latestAgainstStandIn()
    {
        standin::Service service;
        QVERIFY(service.listen());
        service.data().files.insert(QStringLiteral("/update/ver_server.txt"), QByteArray("2026.12.20.001\r\n"));
        TempProgram p;
        p.writeFile(QStringLiteral("ver.txt"), "2026.12.20.001\r\n");
        p.writeFile(QStringLiteral("config.ini"), "serverfilepath=" + service.baseAddress().toLatin1() + "/update\r\n");
        const auto get = [](const QString &a) { return HttpGet(a); };
        QVERIFY(update::AutoUpdLatest(p.state, get));
        // The first check proved that the stamps match, so the change to false comes from the
        // fault on this path and not from the set-up.
        service.setFault(QStringLiteral("/update/ver_server.txt"), standin::Fault{0, 500, "busy"});
        QVERIFY(!update::AutoUpdLatest(p.state, get));
    }

    void stampFileCreatedOnlyWhenMissing()
    {
        TempProgram p;
        QCOMPARE(update::stampFor(QDate(2026, 12, 20)), QStringLiteral("2026.12.20.001"));
        update::ensureStampFile(p.state, QDate(2026, 12, 20));
        QCOMPARE(p.readFile(QStringLiteral("ver.txt")), QByteArray("2026.12.20.001\r\n"));
        // A later date would give the stamp 2027.01.02.001; the unchanged bytes show that an
        // existing ver.txt is left alone.
        update::ensureStampFile(p.state, QDate(2027, 1, 2));
        QCOMPARE(p.readFile(QStringLiteral("ver.txt")), QByteArray("2026.12.20.001\r\n"));
    }

    void updaterMissingIsReported()
    {
        TempProgram p;
        ShellSettings s;
        s.updater = QStringLiteral("no-such-updater");
        QCOMPARE(update::startUpdater(p.state, s), update::Launch::Missing);
        // The file exists this time but is not given the execute right, and the result is still
        // Missing.
        p.writeFile(QStringLiteral("not-executable"), "#!/bin/sh\n");
        s.updater = QStringLiteral("not-executable");
        QCOMPARE(update::startUpdater(p.state, s), update::Launch::Missing);
    }

    void updaterNamedInSettingsIsStarted()
    {
        TempProgram p;
        const QString marker = p.home() + QStringLiteral("started.txt");
        const QString script = p.writeFile(QStringLiteral("bin/my-updater"),
                                           "#!/bin/sh\necho ran > \"" + marker.toLocal8Bit() + "\"\n");
        // Without the owner's execute right the updater would be reported as Missing, as in the
        // test above.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        p.writeFile(QStringLiteral("../config/shell.ini"), "updater=" + script.toLocal8Bit() + "\r\n");
        const ShellSettings s = shellsettings::load(p.state);
        QCOMPARE(shellsettings::updaterPath(p.state, s), script);
        QCOMPARE(update::startUpdater(p.state, s), update::Launch::Started);
        // Started comes back without waiting for the script to finish, so the marker file is
        // polled for rather than checked once.
        QTRY_VERIFY(QFile::exists(marker));
    }

    void versionRequestEncodesTheId()
    {
        TempProgram p;
        QString asked;
        update::GetVersion(p.state, QStringLiteral("홍 길"), [&](const QString &a) {
            asked = a;
            return QString();
        });
        // The id goes out as percent-encoded UTF-8, three bytes for each Korean syllable, and the
        // blank becomes %20, not a plus sign.
        QCOMPARE(asked, p.state.serviceBase + QStringLiteral("/api/auth/version?id=%ED%99%8D%20%EA%B8%B8"));
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
