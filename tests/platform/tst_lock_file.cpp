// The lock file beside an open database: its name replaces only the file's own extension; copies of the program
// that take their lines at the same moment keep every line; a copy ended by SIGTERM, SIGHUP or SIGINT takes its
// line with it; and the temporary databases' in-use test works in a folder whose name holds ".mdb".
#include "data/temp_database.h"
#include "data/temp_schema.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"
#include "platform/paths.h"
#include "platform/termination.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace db;

namespace {

QStringList lockLines(const QString &databasePath)
{
    QFile f(lockPathFor(databasePath));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            out << QString::fromUtf8(l.trimmed());
    return out;
}

QString lineOf(qint64 pid) { return QString::number(pid) + QLatin1Char(' ') + paths::computerName(); }

// Child: waits for the start signal (a file appearing), takes its line, says so, and gives it back when told.
int acquireWhenTold(const QString &path, const QString &go)
{
    while (!QFile::exists(go))
        QThread::usleep(200);
    acquireLock(path);
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    releaseLock(path);
    return 0;
}

// Child: the program's way of running: the database open, the event loop until a signal ends it.
int serveUntilSignalled(int argc, char **argv, const QString &path)
{
    QCoreApplication app(argc, argv);
    termination::quitOnTerminationSignals(app);
    auto d = Database::open(path);
    std::fputs("open\n", stdout);
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    d->close();
    return code;
}

} // namespace

class TestLockFile : public QObject {
    Q_OBJECT
private slots:
    void nameReplacesOnlyTheOwnExtension_data();
    void nameReplacesOnlyTheOwnExtension();
    void folderNamedLikeADatabase();
    void copiesStartingTogetherKeepEveryLine();
    void signalledCopyTakesItsLine_data();
    void signalledCopyTakesItsLine();
};

void TestLockFile::nameReplacesOnlyTheOwnExtension_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("lock");
    QTest::newRow("member file") << "/d/데이타/Member.mdb" << "/d/데이타/Member.ldb";
    QTest::newRow("capital extension") << "/d/X.MDB" << "/d/X.ldb";
    QTest::newRow("folder named .mdb") << "/d/자료.mdb/Member.mdb" << "/d/자료.mdb/Member.ldb";
    QTest::newRow("folder named .mdb, file without extension") << "/d/a.mdb/run" << "/d/a.mdb/run.ldb";
    QTest::newRow(".mdb inside the name") << "/d/x.mdb.bak" << "/d/x.mdb.bak.ldb";
    QTest::newRow("no extension") << "/d/run" << "/d/run.ldb";
}

void TestLockFile::nameReplacesOnlyTheOwnExtension()
{
    QFETCH(QString, database);
    QFETCH(QString, lock);
    QCOMPARE(lockPathFor(database), lock);
}

void TestLockFile::folderNamedLikeADatabase()
{
    TempProgram p;
    const QString folder = p.home() + QStringLiteral("자료.mdb/");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("x.mdb");
    data::createScratchIn(folder, QStringLiteral("x.mdb"), 1);
    {
        auto held = Database::open(path);
        QVERIFY(QFile::exists(folder + QStringLiteral("x.ldb")));
        QVERIFY(inUse(path));
        held->execute(QStringLiteral("insert into [임시] (필드0) values ('남김')"));
        // In use: the scratch file is kept as it is, even for another number of fields.
        data::createScratchIn(folder, QStringLiteral("x.mdb"), 3);
        QCOMPARE(held->scalar(QStringLiteral("select count(*) from [임시]")).toInt(), 1);
    }
    QVERIFY(!QFile::exists(folder + QStringLiteral("x.ldb")));
    QVERIFY(!inUse(path));
    // Closed: made anew.
    data::createScratchIn(folder, QStringLiteral("x.mdb"), 3);
    auto again = Database::open(path);
    QCOMPARE(again->scalar(QStringLiteral("select count(*) from [임시]")).toInt(), 0);
    QCOMPARE(again->tableDef(QStringLiteral("임시")).fieldCount(), 4);
}

void TestLockFile::copiesStartingTogetherKeepEveryLine()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("공유.mdb");
    Database::create(path, QStringLiteral("temp"))->close();
    constexpr int kCopies = 8;
    for (int round = 0; round < 6; ++round) {
        const QString go = p.home() + QStringLiteral("go%1").arg(round);
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(std::make_unique<QProcess>());
            copies.back()->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--acquire"), path, go});
            QVERIFY(copies.back()->waitForStarted(5000));
        }
        QThread::msleep(100);   // every copy is waiting for the start
        p.writeFile(QStringLiteral("go%1").arg(round), "go");
        QStringList expected;
        for (auto &c : copies) {
            QVERIFY(c->waitForReadyRead(10000));
            QCOMPARE(c->readLine().trimmed(), QByteArray("held"));
            expected << lineOf(c->processId());
        }
        QStringList lines = lockLines(path);
        lines.sort();
        expected.sort();
        QCOMPARE(lines, expected);
        for (auto &c : copies) {
            c->write("\n");
            c->closeWriteChannel();
        }
        for (auto &c : copies) {
            QVERIFY(c->waitForFinished(10000));
            QCOMPARE(c->exitCode(), 0);
        }
        QVERIFY2(!QFile::exists(lockPathFor(path)), qPrintable(lockLines(path).join(QLatin1Char('|'))));
    }
}

void TestLockFile::signalledCopyTakesItsLine_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM at logout") << int(SIGTERM);
    QTest::newRow("SIGHUP at the session's end") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestLockFile::signalledCopyTakesItsLine()
{
    QFETCH(int, signal);
    TempProgram p;
    const QString path = p.home() + QStringLiteral("회원.mdb");
    auto ours = Database::create(path, QStringLiteral("member"));
    QProcess copy;
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), path});
    QVERIFY(copy.waitForStarted(5000));
    QVERIFY(copy.waitForReadyRead(10000));
    QCOMPARE(copy.readLine().trimmed(), QByteArray("open"));
    QVERIFY(lockLines(path).contains(lineOf(copy.processId())));
    QCOMPARE(::kill(pid_t(copy.processId()), signal), 0);
    QVERIFY(copy.waitForFinished(10000));
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);   // ended by its event loop, not by the signal
    QCOMPARE(copy.exitCode(), 0);
    QCOMPARE(lockLines(path), QStringList{lineOf(QCoreApplication::applicationPid())});
    // The next open finds the file closed in order: nothing is taken for a crash.
    QVERIFY(!leftUnclosed(path));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--acquire") == 0) {
        QCoreApplication app(argc, argv);
        return acquireWhenTold(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--serve") == 0)
        return serveUntilSignalled(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestLockFile t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lock_file.moc"
