// The database layer's files: lock files, backups and their restore, open failures told apart, the quick check and
// its runner, and backups of crashed or unwritable files.
#include "database_fixture.h"

// Exercises the database layer through real files in a temporary folder that each test makes for
// itself, so no state passes between tests. A test typically builds a database, puts the file into
// a chosen state (locked, crashed, left unclosed, damaged or foreign), then opens or backs it up
// and compares the outcome. Qt Test runs the private slots as tests, and a slot ending in _data
// fills the table whose rows are fed one by one to the slot of the same name. Expected failures
// are matched by error number or message text, expected successes by reading the rows back.
class TestDatabaseFiles : public QObject {
    Q_OBJECT
private slots:
    void lockFileLiveAndStale();
    void backupRestores();
    void openFailuresToldApart_data();
    void openFailuresToldApart();
    void quickCheckFindsDamagedPages();
    void checkRunsThroughTheOpenersRunner_data();
    void checkRunsThroughTheOpenersRunner();
    void backupOfCrashedFileRollsBack();
    void failedBackupKeepsTheEarlierCopy_data();
    void failedBackupKeepsTheEarlierCopy();
};

// Follows one lock file through its life: made by the first connection, kept while any connection
// of this process remains, and removed by the last one. The second half writes lock files by hand,
// to show which contents count as a live holder.
void TestDatabaseFiles::lockFileLiveAndStale()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("_id임시.mdb");
    const QString lock = p.home() + QStringLiteral("_id임시.ldb");
    QCOMPARE(lockPathFor(path), lock);
    // A path without an extension gets .ldb appended; the line above shows an existing extension
    // being replaced.
    QCOMPARE(lockPathFor(p.home() + QStringLiteral("run")), p.home() + QStringLiteral("run.ldb"));
    {
        auto a = Database::create(path, QStringLiteral("temp"));
        QVERIFY(QFile::exists(lock));
        QVERIFY(inUse(path));
        {
            auto b = Database::open(path);   // a second connection of this process
        }
        // Closing b must not take the lock file away while a is still open, or the file would look
        // free to others.
        QVERIFY(inUse(path));   // still held by the first
        QVERIFY(!inUseElsewhere(path));   // only this process holds it
        QFile f(lock);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(f.readAll());
        QVERIFY(content.contains(QString::number(QCoreApplication::applicationPid())));
        QVERIFY(content.contains(paths::computerName()));
    }
    QVERIFY(!QFile::exists(lock));
    QVERIFY(!inUse(path));

    // A lock left by a process that has ended is stale: removed, and the file is not in use.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    // The id has to be read while the process object still has it: QProcess reports 0 once the
    // process has finished. Waiting for the end afterwards makes sure the id no longer belongs to
    // a running child.
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    // A lock line is the process id, a space and the computer name, the two things the content
    // check above looked for.
    p.writeFile(QStringLiteral("_id임시.ldb"), (QString::number(deadPid) + QLatin1Char(' ') + paths::computerName()).toUtf8());
    // inUse does more than answer: finding only a dead holder, it deletes the lock file, which the
    // next line confirms. The order of the two checks therefore matters.
    QVERIFY(!inUse(path));
    QVERIFY(!QFile::exists(lock));

    // A live process of this computer (ours stands in for another instance) keeps it in use.
    p.writeFile(QStringLiteral("_id임시.ldb"),
                (QString::number(QCoreApplication::applicationPid()) + QLatin1Char(' ') + paths::computerName()).toUtf8());
    QVERIFY(inUse(path));
    // Another computer's line cannot be checked and counts as live.
    p.writeFile(QStringLiteral("_id임시.ldb"), QByteArray("999999 some-other-host"));
    QVERIFY(inUse(path));
    QVERIFY(inUseElsewhere(path));
    {
        // Another computer's line does not prevent opening here; the lock file tells who is using
        // the database and does not by itself refuse a second user.
        auto a = Database::open(path);
        QVERIFY(inUseElsewhere(path));   // ours beside the other computer's
    }
    QVERIFY(inUse(path));   // closing ours leaves the other computer's line
}

void TestDatabaseFiles::backupRestores()
{
    TempProgram p;
    const QString path = p.home() + QStringLiteral("a.mdb");
    const QString copy = p.home() + QStringLiteral("백업/a.baz");
    auto d = Database::create(path, QStringLiteral("member"), {people()});
    Transaction open(*d);   // a write in progress is not in the copy
    d->insertRow(QStringLiteral("People"), {QStringLiteral("kept"), QString(), 1, QString(), QStringLiteral("x")});
    open.commit();
    d->backupTo(copy);
    d->insertRow(QStringLiteral("People"), {QStringLiteral("later"), QString(), 2, QString(), QStringLiteral("x")});
    d->backupTo(copy);   // replaces the earlier copy
    // The copy is opened like any other database, despite its extension. Two rows prove that the
    // second backup replaced the first, which was taken when only one row existed; kind and field
    // size show that the description of the tables travels along with the rows.
    auto restored = Database::open(copy);
    QCOMPARE(restored->kind(), QStringLiteral("member"));
    QCOMPARE(restored->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
    QCOMPARE(restored->tableDef(QStringLiteral("People")).field(0).size, 20);
}

void TestDatabaseFiles::openFailuresToldApart_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("readOnly");
    // The enum values are cast to int in the rows because the type streamed must match the
    // column's type exactly.
    QTest::addColumn<int>("number");   // 0: the file opens
    QTest::addColumn<QString>("message");
    // Rolling back a journal means writing to the file, so the read-only row shows that asking for
    // read-only access does not stop the recovery.
    QTest::newRow("crash journal, read-only") << "crashed" << true << 0 << QString();
    QTest::newRow("crash journal, read-write") << "crashed" << false << 0 << QString();
    QTest::newRow("write-ahead log left, read-only") << "wal" << true << 0 << QString();
    QTest::newRow("busy with a writer") << "busy" << true << int(AppError::DatabaseInUse)
                                        << QStringLiteral("다른 곳에서 쓰고 있어 5초를 기다렸지만 열 수 없습니다");
    QTest::newRow("damaged header") << "header" << false << int(AppError::DatabaseDamaged)
                                    << QStringLiteral("파일이 손상되어 열 수 없습니다");
    QTest::newRow("someone else's database") << "foreign" << false << int(AppError::NotOurFile)
                                             << QStringLiteral("데이타 파일이 아닙니다");
}

void TestDatabaseFiles::openFailuresToldApart()
{
    QFETCH(QString, state);
    QFETCH(bool, readOnly);
    QFETCH(int, number);
    QFETCH(QString, message);
    TempProgram p;
    QString path = twoPeople(p, QStringLiteral("a.mdb"));
    // Declared outside the branches so that the write lock made for the busy row lasts until the
    // function ends, and so covers the open below.
    std::unique_ptr<dbfaults::WriteLock> lock;
    if (state == QLatin1String("crashed")) {
        const QString crashed = p.home() + QStringLiteral("crashed.mdb");
        QVERIFY(dbfaults::makeCrashJournal(path, crashed));
        path = crashed;
    } else if (state == QLatin1String("wal")) {
        // A writer in write-ahead-log mode ended without a checkpoint: the committed rows are only in -wal.
        const QString left = p.home() + QStringLiteral("wal.mdb");
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        // Automatic checkpoints are turned off so the changes stay in the log. One row is deleted
        // and one added, so the count stays at 2 whether or not the log is read; only the search
        // for '병' further down tells the two apart.
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; delete from People where rowid = 2;"
                        "insert into People (이름, 나이, 필수) values ('병', 3, 'x')", nullptr, nullptr, nullptr);
        // The copy must be taken while the connection is open: when the last connection closes,
        // SQLite moves the log into the database and deletes it.
        QVERIFY(QFile::copy(path, left) && QFile::copy(path + QStringLiteral("-wal"), left + QStringLiteral("-wal")));
        sqlite3_close(h);
        path = left;
    } else if (state == QLatin1String("busy")) {
        lock = std::make_unique<dbfaults::WriteLock>(path);
        QVERIFY(lock->held());
    } else if (state == QLatin1String("header")) {
        QVERIFY(dbfaults::damageHeader(path));
    } else if (state == QLatin1String("foreign")) {
        // A valid SQLite file without this layer's own description. It must be refused as not
        // ours, which is a different answer from damaged.
        sqlite3 *h = nullptr;
        path = p.home() + QStringLiteral("남의.db");
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_exec(h, "create table t (x); insert into t values (1)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const Database::Mode mode = readOnly ? Database::Mode::ReadOnly : Database::Mode::ReadWrite;
    try {
        auto d = Database::open(path, mode);
        // A row that expects an error but opens anyway stops here, as its number is not 0. The
        // opposite case, an unexpected error, is caught by the first check in the handler, which
        // prints the description.
        QCOMPARE(number, 0);
        // The journal was rolled back: the file holds what was committed and reads whole.
        QCOMPARE(d->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
        QCOMPARE(d->quickCheck(), QString());
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        if (state == QLatin1String("wal"))
            QCOMPARE(d->scalar(QStringLiteral("select count(*) from People where 이름 = '병'")).toInt(), 1);
    } catch (const AppError &e) {
        QVERIFY2(number != 0, qPrintable(e.description));
        QCOMPARE(e.number, number);
        // A Korean sentence naming the file comes first; the engine's own words may only follow it.
        QVERIFY2(e.description.startsWith(QLatin1Char('\'') + QDir::toNativeSeparators(path) + QLatin1Char('\'')),
                 qPrintable(e.description));
        QVERIFY2(e.description.contains(message), qPrintable(e.description));
        // A failed open must not leave the file marked as in use.
        QVERIFY(!inUse(path));
    }
}

void TestDatabaseFiles::quickCheckFindsDamagedPages()
{
    TempProgram p;
    const QString path = twoPeople(p, QStringLiteral("a.mdb"));
    // The temporary connection is closed at the end of this statement, so the page is damaged
    // while nothing has the file open.
    QCOMPARE(Database::open(path)->quickCheck(), QString());
    QVERIFY(dbfaults::damagePage(path, 4));   // one of its tables' pages
    // Opening still succeeds with a damaged page; it is quickCheck that reports it, by a text that
    // is empty only when the file is whole.
    QVERIFY(!Database::open(path)->quickCheck().isEmpty());
}

// Each row says whether opening should hand a check to the runner. Files closed in order skip it;
// those left unclosed or with a crash journal get it, in either mode for the unclosed ones.
void TestDatabaseFiles::checkRunsThroughTheOpenersRunner_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("checked");   // the runner is given the check
    QTest::addColumn<int>("number");     // 0: the file opens
    QTest::newRow("closed in order") << "closed" << false << false << 0;
    QTest::newRow("closed in order, read-only") << "closed" << true << false << 0;
    QTest::newRow("left unclosed") << "unclosed" << false << true << 0;
    QTest::newRow("left unclosed, read-only") << "unclosed" << true << true << 0;
    QTest::newRow("left unclosed and torn") << "torn" << false << true << int(AppError::DatabaseDamaged);
    QTest::newRow("crash journal") << "crashed" << false << true << 0;
}

void TestDatabaseFiles::checkRunsThroughTheOpenersRunner()
{
    QFETCH(QString, state);
    QFETCH(bool, readOnly);
    QFETCH(bool, checked);
    QFETCH(int, number);
    TempProgram p;
    QString path = twoPeople(p, QStringLiteral("a.mdb"));
    if (state == QLatin1String("crashed")) {
        const QString crashed = p.home() + QStringLiteral("crashed.mdb");
        QVERIFY(dbfaults::makeCrashJournal(path, crashed));
        path = crashed;
    } else if (state != QLatin1String("closed")) {
        QVERIFY(dbfaults::leaveUnclosed(path));
        if (state == QLatin1String("torn"))
            QVERIFY(dbfaults::damagePage(path, 4));
    }
    // The runner runs the check on a thread of its own, as the main screen's does, and records what it answered.
    QStringList answers;
    // Joining before returning keeps the references to check and answer valid for the worker, and
    // lets answer be read without a race. The opener gets the text back and decides by it.
    const CheckRunner runner = [&](const FileCheck &check) {
        QString answer;
        std::thread worker([&] { answer = check(); });
        worker.join();
        answers << answer;
        return answer;
    };
    // QCOMPARE inside the lambda returns only from the lambda, so the checks below still run. The
    // connection also closes there, which is the orderly close that the last block relies on.
    const int failure = errorNumber([&] {
        auto d = Database::open(path, readOnly ? Database::Mode::ReadOnly : Database::Mode::ReadWrite, runner);
        QCOMPARE(d->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
    });
    QCOMPARE(failure, number);
    QCOMPARE(answers.size(), checked ? 1 : 0);
    // The answer must agree with the outcome: for the torn row it is not empty and the open fails,
    // for the other checked rows it is empty and the open succeeds.
    if (checked)
        QCOMPARE(answers[0].isEmpty(), number == 0);
    // Once opened and closed in order, the file is not checked again.
    if (number == 0) {
        answers.clear();
        // This holds for the read-only rows too: after a read-only open has checked an unclosed
        // file, the next open, now read-write, finds nothing left to check.
        Database::open(path, Database::Mode::ReadWrite, runner);
        QCOMPARE(answers.size(), 0);
    }
}

void TestDatabaseFiles::backupOfCrashedFileRollsBack()
{
    TempProgram p;
    const QString path = twoPeople(p, QStringLiteral("a.mdb"));
    const QString crashed = p.home() + QStringLiteral("crashed.mdb");
    QVERIFY(dbfaults::makeCrashJournal(path, crashed));
    const QString copy = p.home() + QStringLiteral("백업/crashed.baz");
    // Works from paths alone, with no connection opened by the caller. The source still has its
    // journal beside it, so a plain copy of the main file could carry half-written changes; the
    // copy must hold the two committed rows and pass the check.
    Database::backupFile(crashed, copy);
    auto restored = Database::open(copy, Database::Mode::ReadOnly);
    QCOMPARE(restored->quickCheck(), QString());
    QCOMPARE(restored->scalar(QStringLiteral("select count(*) from People")).toInt(), 2);
    QCOMPARE(restored->kind(), QStringLiteral("member"));
}

void TestDatabaseFiles::failedBackupKeepsTheEarlierCopy_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    // These are fragments, since the full message begins with the path and is matched with
    // contains.
    QTest::newRow("busy with a writer") << "busy" << QStringLiteral("기다렸지만 읽을 수 없습니다");
    QTest::newRow("damaged pages") << "damaged" << QStringLiteral("검사를 통과하지 못했습니다");
}

void TestDatabaseFiles::failedBackupKeepsTheEarlierCopy()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    TempProgram p;
    const QString path = twoPeople(p, QStringLiteral("a.mdb"));
    const QString copy = p.home() + QStringLiteral("백업/a.baz");
    Database::backupFile(path, copy);
    // Kept as bytes, so the comparison at the end notices any rewriting of the earlier copy, even
    // one that would still open.
    const QByteArray good = p.readFile(QStringLiteral("백업/a.baz"));
    std::unique_ptr<dbfaults::WriteLock> lock;
    if (state == QLatin1String("busy")) {
        lock = std::make_unique<dbfaults::WriteLock>(path);
        QVERIFY(lock->held());
    } else {
        QVERIFY(dbfaults::damagePage(path, 4));
    }
    const QString text = errorText([&] { Database::backupFile(path, copy, 300); });
    QVERIFY2(text.startsWith(QLatin1Char('\'') + QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(message), qPrintable(text));
    QCOMPARE(p.readFile(QStringLiteral("백업/a.baz")), good);
    // The folder must hold the earlier copy and nothing else, so a failed attempt may not leave a
    // partial file behind.
    QCOMPARE(QDir(p.home() + QStringLiteral("백업")).entryList(QDir::Files), QStringList{QStringLiteral("a.baz")});
}

QTEST_GUILESS_MAIN(TestDatabaseFiles)
#include "tst_database_files.moc"
