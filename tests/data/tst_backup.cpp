// The daily backup and the folder backup: database copies made with the backup API that open and hold the data.
#include "data/batch_commands.h"
#include "data/daily_backup.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "support/dialog_answers.h"
#include "support/member_fixture.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace data;

namespace {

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

const QDate kDay(2026, 3, 10);

} // namespace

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
    void folderBackup();
    void folderBackupCancelled();
};

void TestBackup::firstBackupOfMonthCopiesFolders()
{
    Program g;
    setWritten(g.member, QDateTime(kDay.addDays(-1), QTime(9, 0)));
    BackupDB(g.p.state, g.member, kDay);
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
    setWritten(g.member, QDateTime(kDay, QTime(18, 0)));
    BackupDB(g.p.state, g.member, kDay.addDays(1));
    QCOMPARE(members(month + QStringLiteral("Member.baz")), 2);
    QCOMPARE(members(month + QStringLiteral("데이타/Member.baz")), 1);   // the folder copy stays as it was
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
    t.commit();
    QCOMPARE(members(g.p.home() + QStringLiteral("copy.baz")), 1);
}

void TestBackup::missingMemberFileIsLoggedOnly()
{
    Program g;
    BackupDB(g.p.state, g.p.home() + QStringLiteral("없음.mdb"), kDay);
    QVERIFY(!QDir(g.p.home() + QStringLiteral("백업")).exists());
    QVERIFY(QDir(g.p.home() + QStringLiteral("Log")).entryList(QDir::Files).size() == 1);
}

void TestBackup::folderBackup()
{
    Program g;
    DialogAnswers answers;
    const QString target = g.p.home() + QStringLiteral("usb");
    g.p.writeFile(QStringLiteral("usb/데이타/old.mdb"), "earlier copy");
    g.p.writeFile(QStringLiteral("usb/옵션/old.brv"), "earlier copy");
    auto open = db::Database::open(g.member);   // the member file is open while it is copied
    QCOMPARE(int(mnuBackup(g.p.state, target)), int(CommandOutcome::Done));
    QCOMPARE(answers.prompts, QStringList{QStringLiteral("데이타 복사가 성공적으로 이루어 졌습니다")});
    QCOMPARE(members(target + QStringLiteral("/데이타/Member.mdb")), 1);
    QVERIFY(!QFile::exists(target + QStringLiteral("/데이타/Member.ldb")));
    QVERIFY(QFile::exists(target + QStringLiteral("/데이타/old.mdb")));    // 데이타 is added to
    QVERIFY(!QFile::exists(target + QStringLiteral("/옵션/old.brv")));     // 옵션 is replaced
    QVERIFY(QFile::exists(target + QStringLiteral("/옵션/Env70.brv")));
    QCOMPARE(g.p.readFile(QStringLiteral("usb/지로/ravo.mdb")), QByteArray("not a database of ours"));
}

void TestBackup::folderBackupCancelled()
{
    Program g;
    DialogAnswers answers;
    QCOMPARE(int(mnuBackup(g.p.state, QString())), int(CommandOutcome::Cancelled));
    QVERIFY(answers.prompts.isEmpty());
    // The program folder itself, or a folder being copied, is refused: its 옵션 would be emptied.
    QCOMPARE(int(mnuBackup(g.p.state, g.p.home())), int(CommandOutcome::Refused));
    QCOMPARE(int(mnuBackup(g.p.state, g.p.home() + QStringLiteral("데이타/sub"))), int(CommandOutcome::Refused));
    QCOMPARE(answers.prompts.size(), 2);
    QCOMPARE(g.p.readFile(QStringLiteral("옵션/Env70.brv")), QByteArray("1\r\n"));
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
