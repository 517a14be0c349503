// Writers on one file wait their turn: a transaction takes the write lock at its start, so a write while another
// connection or another copy of the program writes waits up to 5 s and goes through, or, past the wait, fails with
// the one Korean busy line and writes nothing. Read-only connections still read in transactions.
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "support/temp_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace db;

namespace {

TableDef counter()
{
    TableDef t;
    t.name = QStringLiteral("Counter");
    t.fields = {FieldDef::longInt(QStringLiteral("id")), FieldDef::text(QStringLiteral("child"), 20),
                FieldDef::text(QStringLiteral("parent"), 20)};
    return t;
}

TableDef writes()
{
    TableDef t;
    t.name = QStringLiteral("Writes");
    t.fields = {FieldDef::text(QStringLiteral("who"), 20)};
    return t;
}

QString makeFile(const TempProgram &p)
{
    const QString path = p.home() + QStringLiteral("회원.mdb");
    auto d = Database::create(path, QStringLiteral("member"), {counter(), writes()});
    d->execute(QStringLiteral("insert into Counter (id, child, parent) values (1, '', '')"));
    return path;
}

// What a save does: reads the row, then writes it and one more row, in one transaction.
void saveLike(Database &d)
{
    Transaction t(d);
    d.scalar(QStringLiteral("select parent from Counter where id = 1"));
    d.execute(QStringLiteral("update Counter set parent = ? where id = 1"), {QStringLiteral("저장")});
    d.execute(QStringLiteral("insert into Writes (who) values (?)"), {QStringLiteral("parent")});
    t.commit();
}

// The error of a save that fails; number 0 when it went through.
AppError saveFailure(Database &d)
{
    try {
        saveLike(d);
    } catch (const AppError &e) {
        return e;
    }
    return AppError(0, QString());
}

QString cell(const QString &path, const QString &sql)
{
    auto d = Database::open(path, Database::Mode::ReadOnly);
    return d->scalar(sql).toString();
}

// Nothing of a save is in the file: neither the row it changed nor the row it added.
bool nothingSaved(const QString &path)
{
    return cell(path, QStringLiteral("select parent from Counter")).isEmpty()
        && cell(path, QStringLiteral("select count(*) from Writes")) == QLatin1String("0");
}

// A raw connection of the engine that holds a lock of the given kind ("BEGIN IMMEDIATE": a writer; "BEGIN" and a
// read: a reader) until it ends or is told to.
class Holder {
public:
    Holder(const QString &path, const char *begin, bool write)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        ok_ = sqlite3_exec(h_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok_ && write)
            ok_ = sqlite3_exec(h_, "update Counter set child = 'raw' where id = 1", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok_ && !write)
            ok_ = sqlite3_exec(h_, "select count(*) from Counter", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Holder() { end("ROLLBACK"); }
    bool ok() const { return ok_; }
    void end(const char *how)
    {
        if (h_) {
            sqlite3_exec(h_, how, nullptr, nullptr, nullptr);
            sqlite3_close(h_);
            h_ = nullptr;
        }
    }

private:
    sqlite3 *h_ = nullptr;
    bool ok_ = false;
};

// The child process: holds a write transaction of its own on the file for `ms`, then commits.
int holdWrite(const QString &path, int ms)
{
    auto d = Database::open(path);
    Transaction t(*d);
    d->execute(QStringLiteral("update Counter set child = ? where id = 1"), {QStringLiteral("자식")});
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    QThread::msleep(ms);
    t.commit();
    return 0;
}

} // namespace

class TestWriteWait : public QObject {
    Q_OBJECT
private slots:
    void writerWaitsForAnotherConnection();
    void writerGivesUpPastTheWait();
    void commitPastTheReadersUndoesEverything();
    void readOnlyConnectionsReadInTransactions();
    void anotherProcessHoldingTheFile_data();
    void anotherProcessHoldingTheFile();
};

void TestWriteWait::writerWaitsForAnotherConnection()
{
    TempProgram p;
    const QString path = makeFile(p);
    auto d = Database::open(path);
    // The other writer ends a second after the save started waiting for it.
    std::atomic<bool> holding = false;
    std::thread other([&] {
        Holder h(path, "BEGIN IMMEDIATE", true);
        holding = h.ok();
        QThread::msleep(1000);
        h.end("COMMIT");
    });
    for (int i = 0; i < 500 && !holding; ++i)
        QThread::msleep(10);
    if (!holding) {   // the other connection must have the write lock now
        other.join();
        QFAIL("the other connection did not get the write lock");
    }
    QElapsedTimer clock;
    clock.start();
    saveLike(*d);
    const qint64 waited = clock.elapsed();
    other.join();
    QVERIFY2(waited >= 500, qPrintable(QString::number(waited)));
    QCOMPARE(cell(path, QStringLiteral("select parent from Counter")), QStringLiteral("저장"));
    QCOMPARE(cell(path, QStringLiteral("select child from Counter")), QStringLiteral("raw"));   // both writes kept
}

void TestWriteWait::writerGivesUpPastTheWait()
{
    TempProgram p;
    const QString path = makeFile(p);
    auto d = Database::open(path);
    Holder other(path, "BEGIN IMMEDIATE", true);
    QVERIFY(other.ok());
    QElapsedTimer clock;
    clock.start();
    const AppError e = saveFailure(*d);
    QCOMPARE(e.number, int(AppError::DatabaseInUse));
    QCOMPARE(e.description, QStringLiteral("다른 사용자가 회원 화일에 저장하는 중입니다. 잠시 후 다시 해 주십시오."));
    QVERIFY2(e.detail.contains(QLatin1String("BEGIN IMMEDIATE")), qPrintable(e.detail));   // for the log
    QVERIFY2(clock.elapsed() >= 4500, qPrintable(QString::number(clock.elapsed())));   // the 5 s wait
    QCOMPARE(d->transactionDepth(), 0);
    other.end("ROLLBACK");
    QVERIFY(nothingSaved(path));
    // Once the other writer is gone, the same save goes through on the same connection.
    saveLike(*d);
    QCOMPARE(cell(path, QStringLiteral("select parent from Counter")), QStringLiteral("저장"));
}

void TestWriteWait::commitPastTheReadersUndoesEverything()
{
    TempProgram p;
    const QString path = makeFile(p);
    auto d = Database::open(path);
    // A reader in the middle of its read keeps the file from being written for longer than the wait.
    Holder reader(path, "BEGIN", false);
    QVERIFY(reader.ok());
    const AppError e = saveFailure(*d);
    QCOMPARE(e.number, int(AppError::DatabaseInUse));
    QCOMPARE(e.description, kBusyMessage);
    QVERIFY2(e.detail.contains(QLatin1String("COMMIT")), qPrintable(e.detail));
    QCOMPARE(d->transactionDepth(), 0);
    reader.end("ROLLBACK");
    QVERIFY(nothingSaved(path));
    // The connection is usable afterwards: nothing of the failed transaction is pending.
    saveLike(*d);
    QCOMPARE(cell(path, QStringLiteral("select count(*) from Writes")), QStringLiteral("1"));
}

void TestWriteWait::readOnlyConnectionsReadInTransactions()
{
    TempProgram p;
    const QString path = makeFile(p);
    auto reader = Database::open(path, Database::Mode::ReadOnly);
    QVERIFY(!reader->writable());
    QVERIFY(Database::open(path)->writable());
    // A writer holds the file; a reader's transaction still reads at once.
    Holder writer(path, "BEGIN IMMEDIATE", true);
    QVERIFY(writer.ok());
    QElapsedTimer clock;
    clock.start();
    {
        Transaction t(*reader);
        QCOMPARE(reader->scalar(QStringLiteral("select count(*) from Counter")).toInt(), 1);
        Transaction inner(*reader);
        QCOMPARE(reader->scalar(QStringLiteral("select id from Counter")).toInt(), 1);
        inner.commit();
        t.commit();
    }
    QVERIFY(clock.elapsed() < 2000);
    writer.end("ROLLBACK");
    // A write on it says in Korean that the file cannot be written, and writes nothing.
    try {
        Transaction t(*reader);
        reader->execute(QStringLiteral("insert into Writes (who) values ('x')"));
        t.commit();
        QFAIL("a read-only connection wrote");
    } catch (const AppError &e) {
        QCOMPARE(e.number, int(AppError::ReadOnlyDatabase));
        QVERIFY2(e.description.contains(QStringLiteral("읽기 전용")), qPrintable(e.description));
        QVERIFY2(!e.description.contains(QLatin1String("readonly"), Qt::CaseInsensitive), qPrintable(e.description));
        QVERIFY2(!e.description.contains(QLatin1String("insert"), Qt::CaseInsensitive), qPrintable(e.description));
        QVERIFY2(e.detail.contains(QLatin1String("insert into Writes")), qPrintable(e.detail));
    }
    QCOMPARE(cell(path, QStringLiteral("select count(*) from Writes")), QStringLiteral("0"));
}

void TestWriteWait::anotherProcessHoldingTheFile_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("saved");
    QTest::newRow("ends within the wait") << 1500 << true;
    QTest::newRow("holds past the wait") << 9000 << false;
}

void TestWriteWait::anotherProcessHoldingTheFile()
{
    QFETCH(int, holdMs);
    QFETCH(bool, saved);
    TempProgram p;
    const QString path = makeFile(p);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path, QString::number(holdMs)});
    QVERIFY(child.waitForStarted(5000));
    QVERIFY(child.waitForReadyRead(10000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("held"));
    auto d = Database::open(path);
    QElapsedTimer clock;
    clock.start();
    const AppError failure = saveFailure(*d);
    const qint64 waited = clock.elapsed();
    if (saved) {
        QVERIFY2(failure.number == 0, qPrintable(failure.description));
        QVERIFY2(waited >= 700, qPrintable(QString::number(waited)));   // it waited for the other copy
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(cell(path, QStringLiteral("select child from Counter")), QStringLiteral("자식"));
        QCOMPARE(cell(path, QStringLiteral("select parent from Counter")), QStringLiteral("저장"));
        QCOMPARE(cell(path, QStringLiteral("select count(*) from Writes")), QStringLiteral("1"));
    } else {
        QCOMPARE(failure.number, int(AppError::DatabaseInUse));
        QCOMPARE(failure.description, kBusyMessage);
        QVERIFY2(waited >= 4500, qPrintable(QString::number(waited)));
        child.kill();   // its write never lands either
        child.waitForFinished(5000);
        d->close();
        QVERIFY(nothingSaved(path));
    }
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        return holdWrite(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestWriteWait t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_write_wait.moc"
