// The daily backup and the folder backup: database copies made with the backup API that open and hold the data.
#include "data/batch_commands.h"
#include "data/daily_backup.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/db_faults.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace data;

namespace {

// Sets the modification time that BackupDB is tested against. QFile needs an open file for
// setFileTime, and ReadWrite opens it without truncating. A failing QVERIFY returns from this
// helper alone, so the calling test goes on, already marked as failed.
void setWritten(const QString &path, const QDateTime &when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

int members(const QString &path)
{
    return db::Database::open(path)->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt();
}

// Each test builds its own program folder holding one member, so a sound first copy counts 1. The
// two written files give 옵션 and 지로 something to copy, and ravo.mdb is deliberately plain text to
// exercise the path for files that are no database.
struct Program {
    TempProgram p;
    QString member;
    Program()
    {
        fixture::startWithMemberFile(p.state);
        fixture::addMember(*p.state.gdbMember, {{QStringLiteral("성명"), QStringLiteral("홍길동")}});
        p.state.gdbMember.reset();   // the backup must also work on a file that is not open
        member = memberFilePath(p.state);
        p.writeFile(QStringLiteral("옵션/Env70.brv"), "1\r\n");
        p.writeFile(QStringLiteral("지로/ravo.mdb"), "not a database of ours");
    }
};

// The tests move at most three days back and one day forward from here, 7 to 11 March 2026, so
// each backup falls in the same month folder, 202603.
const QDate kDay(2026, 3, 10);

} // namespace

// Qt Test runs the private slots in the order declared and takes the rows of a data-driven test
// from the slot with the _data suffix. No state is kept in the class, so the tests do not depend
// on each other.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void firstBackupOfMonthCopiesFolders();
    void laterDayCopiesMemberFileOnly();
    void writtenTodayDoesNothing();
    void interruptedMonthIsRedone();
    void giroTitleCopiesGiro();
    void copyWhileOpenHoldsCommittedRows();
    void missingMemberFileIsLoggedOnly();
    void crashedMemberFileIsCopiedRolledBack();
    void failedBackupIsLoggedAndSaid_data();
    void failedBackupIsLoggedAndSaid();
    void folderBackup();
    void folderBackupCancelled();
};

void TestBackup::firstBackupOfMonthCopiesFolders()
{
    Program g;
    // The file's date must differ from the day handed to BackupDB: a file dated 10 March and
    // backed up on 10 March is skipped, as writtenTodayDoesNothing shows.
    setWritten(g.member, QDateTime(kDay.addDays(-1), QTime(9, 0)));
    BackupDB(g.p.state, g.member, kDay);
    // The path is spelled out here to pin the folder layout; other tests can then take it from
    // monthBackupFolder.
    const QString month = g.p.home() + QStringLiteral("백업/202603/");
    QCOMPARE(monthBackupFolder(g.p.state, kDay), month);
    QVERIFY(QFile::exists(month + QStringLiteral("데이타/Member.baz")));
    QVERIFY(!QFile::exists(month + QStringLiteral("데이타/Member.mdb")));
    QVERIFY(!QFile::exists(month + QStringLiteral("데이타/Member.ldb")));
    QVERIFY(QFile::exists(month + QStringLiteral("옵션/Env70.brv")));
    QVERIFY(!QFile::exists(month + QStringLiteral("Member.baz")));   // no single-file copy on the first day
    QVERIFY(!QDir(month + QStringLiteral("지로")).exists());          // the title has no 지로
    QCOMPARE(members(month + QStringLiteral("데이타/Member.baz")), 1);
}

void TestBackup::laterDayCopiesMemberFileOnly()
{
    Program g;
    setWritten(g.member, QDateTime(kDay.addDays(-1), QTime(9, 0)));
    BackupDB(g.p.state, g.member, kDay);
    const QString month = monthBackupFolder(g.p.state, kDay);
    g.p.writeFile(QStringLiteral("옵션/new.brv"), "x");
    fixture::addMember(*db::Database::open(g.member), {{QStringLiteral("성명"), QStringLiteral("이몽룡")}});
    // The insert above stamps the file with the real clock, so the time is set after it. Dated 10
    // March and backed up on 11 March, the file is due for a copy.
    setWritten(g.member, QDateTime(kDay, QTime(18, 0)));
    BackupDB(g.p.state, g.member, kDay.addDays(1));
    // The second run writes to the month folder itself, not to its 데이타 folder, so the two counts
    // differ: 2 in the new copy, 1 in the first one.
    QCOMPARE(members(month + QStringLiteral("Member.baz")), 2);
    QCOMPARE(members(month + QStringLiteral("데이타/Member.baz")), 1);   // the folder copy stays as it was
    // new.brv was added after the month's folder copy, and the later run does not copy 옵션 again.
    QVERIFY(!QFile::exists(month + QStringLiteral("옵션/new.brv")));
}

void TestBackup::writtenTodayDoesNothing()
{
    Program g;
    setWritten(g.member, QDateTime(kDay, QTime(8, 0)));
    BackupDB(g.p.state, g.member, kDay);
    QVERIFY(!QDir(g.p.home() + QStringLiteral("백업")).exists());
}

void TestBackup::interruptedMonthIsRedone()
{
    Program g;
    const QString month = monthBackupFolder(g.p.state, kDay);
    // An 옵션 folder without a 데이타 folder stands for a month whose first backup stopped halfway. The
    // run must start over and drop stale.brv instead of treating the month as done.
    g.p.writeFile(QStringLiteral("백업/202603/옵션/stale.brv"), "old");
    setWritten(g.member, QDateTime(kDay.addDays(-3), QTime(9, 0)));
    BackupDB(g.p.state, g.member, kDay);
    QVERIFY(!QFile::exists(month + QStringLiteral("옵션/stale.brv")));
    QVERIFY(QFile::exists(month + QStringLiteral("옵션/Env70.brv")));
    QVERIFY(QFile::exists(month + QStringLiteral("데이타/Member.baz")));
    QVERIFY(!QDir(month + QStringLiteral("데이타.part")).exists());
}

void TestBackup::giroTitleCopiesGiro()
{
    Program g;
    // The title decides whether the daily backup takes 지로 along; firstBackupOfMonthCopiesFolders
    // covers the opposite case with the fixture's title.
    g.p.state.gsTitle = QStringLiteral("지로동문회원관리");
    setWritten(g.member, QDateTime(kDay.addDays(-1), QTime(9, 0)));
    BackupDB(g.p.state, g.member, kDay);
    const QString month = monthBackupFolder(g.p.state, kDay);
    // A file that is not a database of ours is copied byte for byte, under the backup name.
    QCOMPARE(g.p.readFile(QStringLiteral("백업/202603/지로/ravo.baz")), QByteArray("not a database of ours"));
}

void TestBackup::copyWhileOpenHoldsCommittedRows()
{
    Program g;
    auto open = db::Database::open(g.member);
    db::Transaction t(*open);
    fixture::addMember(*open, {{QStringLiteral("성명"), QStringLiteral("미완")}});
    // The writer's transaction is still open: the copy waits for nothing and holds the committed state.
    open->backupTo(g.p.home() + QStringLiteral("copy.baz"));
    // Committing after the copy adds 미완 to the source, yet the copy still counts 1, the member
    // that was there before the transaction began.
    t.commit();
    QCOMPARE(members(g.p.home() + QStringLiteral("copy.baz")), 1);
}

void TestBackup::missingMemberFileIsLoggedOnly()
{
    Program g;
    // Nothing may be created for a file that does not exist, not even the backup folder; the
    // single file under Log is the trace of the call.
    BackupDB(g.p.state, g.p.home() + QStringLiteral("없음.mdb"), kDay);
    QVERIFY(!QDir(g.p.home() + QStringLiteral("백업")).exists());
    QVERIFY(QDir(g.p.home() + QStringLiteral("Log")).entryList(QDir::Files).size() == 1);
}

void TestBackup::crashedMemberFileIsCopiedRolledBack()
{
    Program g;
    setWritten(g.member, QDateTime(kDay.addDays(-2), QTime(9, 0)));
    // This first run of the month, on 9 March, uses up the folder copy, so the run on 10 March
    // takes the single-file path and writes Member.baz directly in the month folder.
    QVERIFY(!BackupDB(g.p.state, g.member, kDay.addDays(-1)).failed());   // the month's folder copies
    // A crash during a write left the member file with a torn page and its journal beside it.
    const QString crashed = g.p.home() + QStringLiteral("다른곳/Member.mdb");
    QDir().mkpath(g.p.home() + QStringLiteral("다른곳"));
    QVERIFY(dbfaults::makeCrashJournal(g.member, crashed));
    setWritten(crashed, QDateTime(kDay.addDays(-1), QTime(9, 0)));
    const BackupOutcome outcome = BackupDB(g.p.state, crashed, kDay);
    QVERIFY2(!outcome.failed(), qPrintable(outcome.failure));
    const QString copy = monthBackupFolder(g.p.state, kDay) + QStringLiteral("Member.baz");
    // Read-only mode keeps the check from altering the copy it judges. An empty result means that
    // no damage was reported.
    QCOMPARE(db::Database::open(copy, db::Database::Mode::ReadOnly)->quickCheck(), QString());
    QCOMPARE(members(copy), 1);
    // SQLite would take a journal named after the copy as unfinished work belonging to it, so none
    // may be left there.
    QVERIFY(!QFile::exists(copy + QStringLiteral("-journal")));
}

void TestBackup::failedBackupIsLoggedAndSaid_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("why");
    // The first column picks the fault and the second holds a piece of the message that must reach
    // the user. A fault other than "busy" takes the damaged-page branch.
    QTest::newRow("busy with a writer") << "busy" << QStringLiteral("기다렸지만 읽을 수 없습니다");
    QTest::newRow("damaged page") << "damaged" << QStringLiteral("검사를 통과하지 못했습니다");
}

void TestBackup::failedBackupIsLoggedAndSaid()
{
    QFETCH(QString, fault);
    QFETCH(QString, why);
    Program g;
    const QString month = monthBackupFolder(g.p.state, kDay);
    setWritten(g.member, QDateTime(kDay.addDays(-3), QTime(9, 0)));
    // Two good runs come first: 8 March makes the folder copies and 9 March makes Member.baz. The
    // run on 10 March then has an earlier copy that it could spoil.
    BackupDB(g.p.state, g.member, kDay.addDays(-2));
    setWritten(g.member, QDateTime(kDay.addDays(-2), QTime(9, 0)));
    QVERIFY(!BackupDB(g.p.state, g.member, kDay.addDays(-1)).failed());
    const QByteArray good = g.p.readFile(QStringLiteral("백업/202603/Member.baz"));
    QVERIFY(!good.isEmpty());
    // Declared outside the branch so that the lock is still held when BackupDB runs.
    std::unique_ptr<dbfaults::WriteLock> lock;
    if (fault == QLatin1String("busy")) {
        lock = std::make_unique<dbfaults::WriteLock>(g.member);
        QVERIFY(lock->held());
    } else {
        QVERIFY(dbfaults::damagePage(g.member, 4));
    }
    // Set after the fault, because damaging a page writes to the file and would move its time
    // again.
    setWritten(g.member, QDateTime(kDay.addDays(-1), QTime(9, 0)));
    const BackupOutcome outcome = BackupDB(g.p.state, g.member, kDay);
    QVERIFY(outcome.failed());
    QVERIFY2(outcome.failure.startsWith(QStringLiteral("회원 화일의 자동 백업을 하지 못했습니다")), qPrintable(outcome.failure));
    QVERIFY2(outcome.failure.contains(why), qPrintable(outcome.failure));
    // The earlier copy is kept whole and nothing half-made is left beside it.
    QCOMPARE(g.p.readFile(QStringLiteral("백업/202603/Member.baz")), good);
    // Files alone are listed, so the folder copies do not count, while a temporary file left by
    // the failed run would show up.
    QCOMPARE(QDir(month).entryList(QDir::Files), QStringList{QStringLiteral("Member.baz")});
    const QStringList logs = QDir(g.p.home() + QStringLiteral("Log")).entryList(QDir::Files);
    QCOMPARE(logs.size(), 1);
    QVERIFY(g.p.readFile(QStringLiteral("Log/") + logs[0]).contains("BackupDB"));
}

void TestBackup::folderBackup()
{
    Program g;
    DialogAnswers answers;
    // No trailing slash here, unlike home(), so the command has to add the separator itself.
    const QString target = g.p.home() + QStringLiteral("usb");
    g.p.writeFile(QStringLiteral("usb/데이타/old.mdb"), "earlier copy");
    g.p.writeFile(QStringLiteral("usb/옵션/old.brv"), "earlier copy");
    auto open = db::Database::open(g.member);   // the member file is open while it is copied
    QCOMPARE(int(mnuBackup(g.p.state, target)), int(CommandOutcome::Done));
    QCOMPARE(answers.prompts, QStringList{QStringLiteral("데이타 복사가 성공적으로 이루어 졌습니다")});
    // The folder backup keeps the name Member.mdb, where the daily backup renames its copy to
    // .baz.
    QCOMPARE(members(target + QStringLiteral("/데이타/Member.mdb")), 1);
    QVERIFY(!QFile::exists(target + QStringLiteral("/데이타/Member.ldb")));
    QVERIFY(QFile::exists(target + QStringLiteral("/데이타/old.mdb")));    // 데이타 is added to
    QVERIFY(!QFile::exists(target + QStringLiteral("/옵션/old.brv")));     // 옵션 is replaced
    QVERIFY(QFile::exists(target + QStringLiteral("/옵션/Env70.brv")));
    // 지로 is copied here although the title does not mention it, unlike in the daily backup.
    QCOMPARE(g.p.readFile(QStringLiteral("usb/지로/ravo.mdb")), QByteArray("not a database of ours"));
}

void TestBackup::folderBackupCancelled()
{
    Program g;
    DialogAnswers answers;
    // An empty target means that the user chose no folder, which ends the command without a
    // prompt.
    QCOMPARE(int(mnuBackup(g.p.state, QString())), int(CommandOutcome::Cancelled));
    QVERIFY(answers.prompts.isEmpty());
    // The program folder itself, or a folder being copied, is refused: its 옵션 would be emptied.
    QCOMPARE(int(mnuBackup(g.p.state, g.p.home())), int(CommandOutcome::Refused));
    // A path inside 데이타 is refused as well, even though that folder does not exist. Each refusal
    // gives one prompt, hence 2.
    QCOMPARE(int(mnuBackup(g.p.state, g.p.home() + QStringLiteral("데이타/sub"))), int(CommandOutcome::Refused));
    QCOMPARE(answers.prompts.size(), 2);
    QCOMPARE(g.p.readFile(QStringLiteral("옵션/Env70.brv")), QByteArray("1\r\n"));
}

// Builds a main without a GUI application. The moc file is included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
