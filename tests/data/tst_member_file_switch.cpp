// Switching member files: a read-only disk told when opened, open, create, refusals, open faults told apart, a
// failed switch that leaves the old file in use, cancelling and the pointer file on a full disk.
#include "platform/app_error.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/temp_schema.h"
#include "platform/codec.h"
#include "platform/db/database.h"
#include "platform/db/lock_file.h"
#include "support/db_faults.h"
#include "support/dialog_answers.h"
#include "support/small_disk.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <unistd.h>

using namespace data;

// Drives mnuOpen, DirNameSave and openMemberDatabase against real files in a temporary program
// folder and checks what a switch of member file leaves behind. Started brings the program to its
// state after a first start, with Member.mdb open, and a test then hands mnuOpen a path and a
// mode, 0 to open or 1 to create. The outcome is read from four places that must agree: the
// returned SwitchOutcome, the prompts collected by DialogAnswers, the names and handles in
// p.state, and the bytes of the pointer file. A refused or failed switch has to leave the last two
// as they were, so those tests take the pointer bytes before the call and compare them afterwards.
class TestMemberFileSwitch : public QObject {
    Q_OBJECT
private slots:
    void readOnlyDiskIsToldWhenOpened();
    void openSwitches();
    void openMissingNameCreatesIt();
    void createRefusesExisting();
    void refusals_data();
    void refusals();
    void openFaultsToldApart_data();
    void openFaultsToldApart();
    void failedSwitchKeepsOldFile();
    void pointerFileOnAFullDisk_data();
    void pointerFileOnAFullDisk();
    void cancelChangesNothing();
};

namespace {
// The order in the constructor matters: DefDbName settles the folder and file name in p.state, and
// openMemberDatabase then opens the file they name. The login id is set first because the
// temporary print tables are named after it.
struct Started {
    TempProgram p;
    Started()
    {
        p.state.gsLoginId = QStringLiteral("tester");
        DefDbName(p.state);
        openMemberDatabase(p.state);
    }
    // Reads the bytes through the current msIniFile, so a test that redirects that path must put
    // it back before comparing. A file that cannot be opened gives an empty array, the same as an
    // empty file.
    QByteArray pointer() const
    {
        QFile f(p.state.msIniFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A new member file at path holding 홍길동.
std::shared_ptr<db::Database> withOneMember(const QString &path)
{
    auto d = createMemberFile(path);
    // Values go in by position: "" into 0, 일자, and the name into 1, 성명. The handle is returned
    // open, so a caller that needs the file free must close it or let it go.
    QVariantList row;
    row << QString("") << QStringLiteral("홍길동");
    d->insertRow(kMemberTable, row);
    return d;
}
} // namespace

// A member file on a read-only file system opens (it can be read) and the user is told once that changes cannot be
// saved: at the start, and when 화일 열기 switches to it.
void TestMemberFileSwitch::readOnlyDiskIsToldWhenOpened()
{
    // Mounting needs root, so without it the test is skipped, not failed.
    if (::geteuid() != 0)
        QSKIP("a read-only file system of its own needs root (CI runs as root); the read-only open is tested above");
    TempProgram p;
    p.state.gsLoginId = QStringLiteral("tester");
    SmallDisk disk(1024);
    QVERIFY(disk.mounted());
    const QString path = disk.path() + QStringLiteral("공유.mdb");
    // The file is written and closed while the disk still accepts writes; a file open for writing
    // would also keep the file system from being remounted read-only.
    withOneMember(path)->close();
    QVERIFY(disk.remountReadOnly());

    // The first call sets up the data folder, the default file and the pointer file. Only then is
    // the pointer overwritten to name the file on the disk, and the second call follows it.
    DefDbName(p.state);
    p.writeFile(QStringLiteral("../config/Ravo동문회.ini"), codec::joinLines({disk.path(), QStringLiteral("공유.mdb")}));
    DefDbName(p.state);
    const QString notice = openMemberDatabase(p.state);
    QCOMPARE(p.state.gdbMember->path(), path);
    QCOMPARE(notice, readOnlyNotice(*p.state.gdbMember));
    QVERIFY2(notice.contains(QStringLiteral("저장되지 않습니다")), qPrintable(notice));

    // 화일 열기 from the default file to it.
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    // Folder and name are put back by hand because openMemberDatabase opens whatever they name;
    // the pointer file still names the shared file at this point.
    p.state.gsDbName = QStringLiteral("Member.mdb");
    openMemberDatabase(p.state);
    DialogAnswers answers;
    QCOMPARE(int(mnuOpen(p.state, 0, path)), int(SwitchOutcome::Switched));
    // Exactly one prompt, in the same words as the notice at the start: the switch succeeds and
    // the user is told a single time.
    QCOMPARE(answers.prompts, QStringList{notice});
    QCOMPARE(p.state.gsDbName, QStringLiteral("공유.mdb"));
    // Locals are destroyed in reverse order, so disk goes before p. Without the resets the handles
    // in p.state would still be open when the disk is taken down.
    p.state.gdbMember.reset();
    p.state.gdbTemp.reset();
}

void TestMemberFileSwitch::openSwitches()
{
    Started s;
    DialogAnswers answers;
    const QString other = s.p.home() + QStringLiteral("데이타/동창회.mdb");
    // The returned handle is a temporary that ends with this statement. Dropping the caption table
    // makes the file look like one that lacks it, which the switch has to repair.
    withOneMember(other)->execute(QStringLiteral("drop table [항목이름]"));
    int cleared = 0, refreshed = 0;
    // The two callbacks only count their calls. The refresh must come exactly once, while clearing
    // may happen more than once and is checked only for having happened.
    const SwitchOutcome r = mnuOpen(s.p.state, 0, other, {[&] { ++cleared; }, [&] { ++refreshed; }});
    QCOMPARE(int(r), int(SwitchOutcome::Switched));
    QCOMPARE(answers.prompts, QStringList());
    QCOMPARE(s.p.state.gsDbName, QStringLiteral("동창회.mdb"));
    QCOMPARE(s.p.state.gdbMember->path(), other);
    QVERIFY(s.p.state.gdbMember->hasTable(kCaptionTable));   // added to a file that lacked it
    QCOMPARE(readPointerFile(s.p.state.msIniFile)->name, QStringLiteral("동창회.mdb"));
    QCOMPARE(refreshed, 1);
    QVERIFY(cleared >= 1);
    // The per-account temporary database is ready with both print tables.
    QVERIFY(s.p.state.gdbTemp);
    QVERIFY(s.p.state.gdbTemp->hasTable(printTableName(QStringLiteral("tester"))));
    QVERIFY(s.p.state.gdbTemp->hasTable(printIndexName(QStringLiteral("tester"))));
    // The old file is no longer held.
    QVERIFY(!db::inUse(s.p.home() + QStringLiteral("데이타/Member.mdb")));
}

// Mode 0 with a path that does not exist creates the file instead of failing. The name is given
// without an extension, so 새로 has to end up as 새로.mdb, with the member kind and no members.
void TestMemberFileSwitch::openMissingNameCreatesIt()
{
    Started s;
    DialogAnswers answers;
    QCOMPARE(int(mnuOpen(s.p.state, 0, s.p.home() + QStringLiteral("데이타/새로"))), int(SwitchOutcome::Switched));
    QCOMPARE(s.p.state.gsDbName, QStringLiteral("새로.mdb"));
    QCOMPARE(s.p.state.gdbMember->kind(), kMemberKind);
    QCOMPARE(s.p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 0);
}

void TestMemberFileSwitch::createRefusesExisting()
{
    Started s;
    DialogAnswers answers;
    // The content is no database at all, so AlreadyExists shows that mode 1 refuses on the file
    // being there and does not first try to open it as a member file.
    const QString existing = s.p.writeFile(QStringLiteral("데이타/있음.mdb"), "keep me");
    const QByteArray before = s.pointer();
    QCOMPARE(int(mnuOpen(s.p.state, 1, existing)), int(SwitchOutcome::AlreadyExists));
    QCOMPARE(answers.prompts.size(), 1);
    QVERIFY(answers.prompts[0].startsWith(QStringLiteral("기존의 화일이 존재하므로 새로 작성할 수 없습니다")));
    QCOMPARE(s.p.readFile(QStringLiteral("데이타/있음.mdb")), QByteArray("keep me"));
    QCOMPARE(s.pointer(), before);
    QCOMPARE(s.p.state.gsDbName, QStringLiteral("Member.mdb"));

    // The same mode with a free name goes through, which shows that the refusal before it left the
    // program able to switch.
    QCOMPARE(int(mnuOpen(s.p.state, 1, s.p.home() + QStringLiteral("데이타/새회원.mdb"))), int(SwitchOutcome::Switched));
    QCOMPARE(s.p.state.gsDbName, QStringLiteral("새회원.mdb"));
    QVERIFY(s.pointer() != before);
}

void TestMemberFileSwitch::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The block stays 4096 bytes long, since 15 zero bytes from offset 4 are replaced by the 15
    // characters of the Jet name.
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    QTest::newRow("jet file") << jet << QStringLiteral("Access(Jet)");
    QTest::newRow("text file") << QByteArray("성명,전화\r\n") << QStringLiteral("데이타 파일이 아닙니다");
    // Empty bytes are a marker for refusals(): it then builds a real database with one field too
    // few instead of writing the bytes out.
    QTest::newRow("other layout") << QByteArray() << QStringLiteral("데이타가 아닙니다");
}

void TestMemberFileSwitch::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Started s;
    DialogAnswers answers;
    QString path = s.p.home() + QStringLiteral("데이타/남의.mdb");
    if (bytes.isEmpty()) {
        // One of our files whose member table has another number of fields.
        db::TableDef t = memberTable();
        t.fields.removeAt(30);
        db::Database::create(path, kMemberKind, {t})->close();
    } else {
        s.p.writeFile(QStringLiteral("데이타/남의.mdb"), bytes);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray fileBefore = f.readAll();
    f.close();
    const QByteArray pointerBefore = s.pointer();
    const SwitchOutcome r = mnuOpen(s.p.state, 0, path);
    // The rows may end in either outcome, depending on whether the file cannot be opened or opens
    // with the wrong layout. What tells the rows apart is the message checked below.
    QVERIFY(r == SwitchOutcome::Failed || r == SwitchOutcome::NotMemberFile);
    QCOMPARE(answers.prompts.size(), 1);
    QVERIFY2(answers.prompts[0].contains(message), qPrintable(answers.prompts[0]));
    if (!bytes.isEmpty())
        QVERIFY(answers.prompts[0].contains(QStringLiteral("남의.mdb")));
    QCOMPARE(s.p.state.gsDbName, QStringLiteral("Member.mdb"));
    QCOMPARE(s.p.state.gdbMember->path(), s.p.home() + QStringLiteral("데이타/Member.mdb"));
    QCOMPARE(s.pointer(), pointerBefore);
    // Opening the file again starts reading at its beginning, so the whole content is compared: a
    // refused file must not be altered by the attempt.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), fileBefore);
}

void TestMemberFileSwitch::openFaultsToldApart_data()
{
    QTest::addColumn<QString>("fault");
    // Each fault is checked from both sides: the message must contain told and must not contain
    // notTold. A busy file, for example, has to be called locked and must not be called foreign.
    QTest::addColumn<QString>("told");      // empty: the file opens
    QTest::addColumn<QString>("notTold");   // what a file with this fault must not be called
    const QString locked = QStringLiteral("파일이 단독 모드로 잠귀어 있습니다.");
    const QString foreign = QStringLiteral("이 프로그램의 데이타 파일이 아닙니다");
    QTest::newRow("crash journal") << "crashed" << QString() << QString();
    QTest::newRow("busy with a writer") << "busy" << locked << foreign;
    QTest::newRow("damaged header") << "header" << QStringLiteral("파일이 손상되어 열 수 없습니다") << foreign;
    QTest::newRow("damaged page, left unclosed") << "page" << QStringLiteral("파일이 손상되어 열 수 없습니다") << foreign;
    QTest::newRow("damaged, with a backup") << "page backed up" << QStringLiteral("가장 최근의 자동 백업: ") << locked;
    QTest::newRow("someone else's file") << "foreign" << foreign << locked;
}

void TestMemberFileSwitch::openFaultsToldApart()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    QFETCH(QString, notTold);
    Started s;
    DialogAnswers answers;
    const QString source = s.p.home() + QStringLiteral("데이타/원본.mdb");
    withOneMember(source)->close();
    QString path = s.p.home() + QStringLiteral("데이타/고장.mdb");
    // Declared outside the branches so that the lock lasts through mnuOpen; inside the branch it
    // would be released before the file is tried.
    std::unique_ptr<dbfaults::WriteLock> lock;
    QString backup;
    if (fault == QLatin1String("crashed")) {
        QVERIFY(dbfaults::makeCrashJournal(source, path));
    } else if (fault == QLatin1String("foreign")) {
        // Only the opening words of an SQLite header are written, with no database after them, so
        // a look at those words alone would not be enough to tell this file as foreign.
        s.p.writeFile(QStringLiteral("데이타/고장.mdb"), "SQLite format 3");
    } else {
        QVERIFY(QFile::copy(source, path));
        if (fault == QLatin1String("busy"))
            lock = std::make_unique<dbfaults::WriteLock>(path);
        else if (fault == QLatin1String("header"))
            QVERIFY(dbfaults::damageHeader(path));
        else   // a damaged page is looked for in a file that a killed program left unclosed
            QVERIFY(dbfaults::damagePage(path, 4) && dbfaults::leaveUnclosed(path));
        // The damage above serves both page rows; this one adds two backups with the same base
        // name in different month folders, the newer one a folder deeper. The message must give
        // the full path of the newer.
        if (fault == QLatin1String("page backed up")) {
            s.p.writeFile(QStringLiteral("백업/202511/고장.baz"), "older");
            backup = s.p.writeFile(QStringLiteral("백업/202512/데이타/고장.baz"), "newest");
            QFile older(s.p.home() + QStringLiteral("백업/202511/고장.baz"));
            QVERIFY(older.open(QIODevice::ReadWrite));
            // Both backups were written moments apart, so the older is dated back to 1 November
            // 2025 to make the order by time certain. setFileTime works only on an open file,
            // hence the open before it.
            QVERIFY(older.setFileTime(QDateTime(QDate(2025, 11, 1), QTime(9, 0)), QFileDevice::FileModificationTime));
        }
    }
    const QByteArray pointerBefore = s.pointer();
    const SwitchOutcome r = mnuOpen(s.p.state, 0, path);
    if (told.isEmpty()) {
        // The journal was rolled back: the file opens with what was committed, and reads whole.
        QCOMPARE(int(r), int(SwitchOutcome::Switched));
        QCOMPARE(answers.prompts, QStringList());
        QCOMPARE(s.p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 1);
        QCOMPARE(s.p.state.gdbMember->quickCheck(), QString());
        return;
    }
    QCOMPARE(int(r), int(SwitchOutcome::Failed));
    QCOMPARE(answers.prompts.size(), 1);
    const QString message = answers.prompts[0];
    QVERIFY2(message.startsWith(QLatin1Char('\'') + QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(told), qPrintable(message));
    // An empty notTold would fail here, as every string contains the empty one. The one row that
    // has it also has an empty told and has already returned.
    QVERIFY2(!message.contains(notTold), qPrintable(message));
    if (!backup.isEmpty())
        QVERIFY2(message.contains(QDir::toNativeSeparators(backup)), qPrintable(message));
    else if (fault == QLatin1String("header"))   // the backup folder is named even when it holds none
        QVERIFY2(message.contains(QStringLiteral("백업' 폴더에 없습니다")), qPrintable(message));
    QCOMPARE(s.p.state.gsDbName, QStringLiteral("Member.mdb"));
    QVERIFY(s.p.state.gdbMember->isOpen());
    QCOMPARE(s.pointer(), pointerBefore);
}

void TestMemberFileSwitch::failedSwitchKeepsOldFile()
{
    Started s;
    DialogAnswers answers;
    const QString other = s.p.home() + QStringLiteral("데이타/다른.mdb");
    createMemberFile(other)->close();
    const QByteArray pointerBefore = s.pointer();
    // The pointer file cannot be written (its folder is a file): the last step before the switch fails.
    const QString realPointer = s.p.state.msIniFile;
    // A plain file stands where the pointer file's folder should be, so nothing can be created
    // below it, whatever rights the test runs with.
    s.p.writeFile(QStringLiteral("blocker"), "x");
    s.p.state.msIniFile = s.p.home() + QStringLiteral("blocker/Ravo동문회.ini");
    QCOMPARE(int(mnuOpen(s.p.state, 0, other)), int(SwitchOutcome::Failed));
    QCOMPARE(answers.prompts.size(), 1);
    QCOMPARE(s.p.state.gsDbName, QStringLiteral("Member.mdb"));
    QCOMPARE(s.p.state.gdbMember->path(), s.p.home() + QStringLiteral("데이타/Member.mdb"));
    QVERIFY(s.p.state.gdbMember->isOpen());
    QVERIFY(!db::inUse(other));   // the new file was let go again
    // pointer() reads through msIniFile, so the real path must be back before the comparison; with
    // the blocked path it would return an empty array.
    s.p.state.msIniFile = realPointer;
    QCOMPARE(s.pointer(), pointerBefore);
    // The old file still works.
    QCOMPARE(s.p.state.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt(), 0);
}

// An empty path stands for a cancelled choice in both modes. It gives Cancelled without a prompt,
// unlike a failure, which tells the user.
void TestMemberFileSwitch::cancelChangesNothing()
{
    Started s;
    DialogAnswers answers;
    const QByteArray before = s.pointer();
    QCOMPARE(int(mnuOpen(s.p.state, 0, QString())), int(SwitchOutcome::Cancelled));
    QCOMPARE(int(mnuOpen(s.p.state, 1, QString())), int(SwitchOutcome::Cancelled));
    QVERIFY(answers.prompts.isEmpty());
    QCOMPARE(s.pointer(), before);
}

// The pointer file on a disk that is full or refuses writes: the earlier file stays byte for byte (the next start
// opens the user's file, not 데이타/Member.mdb), nothing is left beside it, and the message names file and cause.
void TestMemberFileSwitch::pointerFileOnAFullDisk_data()
{
    QTest::addColumn<QString>("how");
    // True goes through mnuOpen, where the failure becomes a prompt and an outcome; false calls
    // DirNameSave directly, where it arrives as an AppError. Both must carry the same text.
    QTest::addColumn<bool>("switching");
    QTest::addColumn<QString>("cause");
    QTest::newRow("saved, no room") << "full" << false << QStringLiteral("디스크 공간이 부족합니다");
    QTest::newRow("saved, read-only") << "read-only" << false << QStringLiteral("쓰기 권한이 없습니다");
    QTest::newRow("opening another file, no room") << "full" << true << QStringLiteral("디스크 공간이 부족합니다");
}
void TestMemberFileSwitch::pointerFileOnAFullDisk()
{
    QFETCH(QString, how);
    QFETCH(bool, switching);
    QFETCH(QString, cause);
    Started s;
    DialogAnswers answers;
    SmallDisk disk;
    const QString pointer = disk.filePath(QStringLiteral("Ravo동문회.ini"));
    const QString mine = s.p.home() + QStringLiteral("데이타/");
    const QByteArray earlier = codec::toAnsi(mine) + "\r\n" + codec::toAnsi(QStringLiteral("Member.mdb")) + "\r\n";
    // The earlier pointer file has to be written before the disk is filled or made read-only, as
    // it is what must survive.
    QVERIFY(disk.writeFile(pointer, earlier));
    s.p.state.msIniFile = pointer;
    const QString other = s.p.home() + QStringLiteral("데이타/다른.mdb");
    // The other member file lies in the program folder, not on the small disk, so opening it works
    // and only saving the pointer file fails.
    createMemberFile(other)->close();
    if (how == QLatin1String("full"))
        disk.fill();
    else
        disk.makeReadOnly();
    const QString expected = QStringLiteral("'%1' 파일을 저장하지 못했습니다: %2.").arg(pointer, cause);
    if (switching) {
        QCOMPARE(int(mnuOpen(s.p.state, 0, other)), int(SwitchOutcome::Failed));
        QCOMPARE(answers.prompts, QStringList{expected});
        QCOMPARE(s.p.state.gsDbName, QStringLiteral("Member.mdb"));
    } else {
        // The name in memory now differs from the one on disk. Had the write gone through, reading
        // the pointer file back below would give 다른.mdb instead of Member.mdb.
        s.p.state.gsDbName = QStringLiteral("다른.mdb");
        try {
            DirNameSave(s.p.state);
            QFAIL("the pointer file was reported written");
        } catch (const AppError &e) {
            QCOMPARE(e.description, expected);
        }
    }
    QCOMPARE(disk.readFile(pointer), earlier);
    QCOMPARE(readPointerFile(pointer)->name, QStringLiteral("Member.mdb"));
    // A leftover from a half-finished save would show up as a second entry here.
    QCOMPARE(disk.files(), QStringList{QStringLiteral("Ravo동문회.ini")});
}

// Runs under QCoreApplication without a GUI, so the tests rely on DialogAnswers to take the
// prompts in place of real dialogs.
QTEST_GUILESS_MAIN(TestMemberFileSwitch)
#include "tst_member_file_switch.moc"
