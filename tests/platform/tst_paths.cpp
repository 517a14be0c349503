/*
 * Checks the folders a program starts with, the one form folder paths are brought to, the
 * installing of shipped files and the lookup of a file whose name differs in letter case; each
 * test that touches files builds its own TempProgram, so none sees another's.
 */
#include "platform/paths.h"
#include "support/temp_program.h"

#include <QFile>
#include <QtTest>

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void foldersComeFromTheEnvironment()
    {
        TempProgram p;
        QVERIFY(p.state.gsAppPath.endsWith(QStringLiteral("/home/")));
        QVERIFY(p.state.gsWinDir.endsWith(QStringLiteral("/config/")));
        QCOMPARE(p.state.gsSysDir, QStringLiteral("/usr/bin/"));
    }

    void withSlash_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "/a/b" << "/a/b/";
        QTest::newRow("ended") << "/a/b/" << "/a/b/";
        QTest::newRow("doubled") << "/a/b//" << "/a/b/";
        QTest::newRow("backslashes") << "C:\\Ravo\\데이타" << "C:/Ravo/데이타/";
        // Here the leading slash is also the closing one, so the result must be neither empty nor
        // "//".
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("case kept") << "/Home/Ravo" << "/Home/Ravo/";
    }
    void withSlash()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(paths::withSlash(in), out);
    }

    void shippedFilesWrittenOnlyWhenMissing()
    {
        TempProgram p;
        const QStringList first = paths::installShippedFiles(p.home());
        QVERIFY(first.contains(p.home() + QStringLiteral("readme.txt")));
        // Changed contents let the last compare catch a second install that overwrites the file,
        // even if it reports nothing written.
        p.writeFile(QStringLiteral("readme.txt"), "edited");
        QVERIFY(paths::installShippedFiles(p.home()).isEmpty());
        QCOMPARE(p.readFile(QStringLiteral("readme.txt")), QByteArray("edited"));
    }

    void readersFindAnotherSpelling()
    {
        TempProgram p;
        const QString written = p.writeFile(QStringLiteral("옵션/Tel.brv"), "1");
        QCOMPARE(paths::findCaseInsensitive(p.home() + QStringLiteral("옵션/tel.brv")), written);
        // With no match in any case, the path comes back as given, not empty.
        const QString absent = p.home() + QStringLiteral("옵션/none.brv");
        QCOMPARE(paths::findCaseInsensitive(absent), absent);
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
