/*
 * Drives safefile's writes, copies and staged commits through success and failure, in ordinary
 * temporary folders and on SmallDisk, which can be filled or made read-only. A test puts known
 * bytes at the target where it needs an earlier file, runs the operation, then reads back the
 * result, the target's bytes and often the folder's listing, so a stray temporary file fails a
 * test as lost data does. The faults set through failNth are state shared by the whole program,
 * and cleanup resets them between tests.
 */
#include "platform/app_error.h"
#include "platform/safe_file.h"
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Differs from all that the tests write over it, so a comparison tells the old content from the
// new.
const QByteArray kEarlier = "earlier bytes\r\n";

QByteArray readAll(const QString &path) { return SmallDisk::readFile(path); }
bool put(const QString &path, const QByteArray &bytes) { return SmallDisk::writeFile(path, bytes); }

// What a failed write leaves: the earlier file as it was and nothing beside it.
void checkKept(const SmallDisk &disk, const QString &name)
{
    // A failing QCOMPARE returns from this helper alone; the calling test records the failure but
    // runs on.
    QCOMPARE(readAll(disk.filePath(name)), kEarlier);
    // The whole listing is compared, so a leftover under an unexpected name shows up too.
    QCOMPARE(disk.files(), QStringList{name});
}

// Bytes that do not compress and are not all alike, so a short file cannot pass for a whole one.
QByteArray bytesOf(qint64 size)
{
    // The memory starts out unset, so the loop has to fill each index before the array is
    // returned.
    QByteArray out(size, Qt::Uninitialized);
    // 131 is odd, so i * 131 runs through all 256 byte values, and i / 251 shifts the pattern by
    // one every 251 bytes. Index 1 gives 131, index 2 gives 262 & 0xff = 6, index 251 gives 32882
    // & 0xff = 114, where the product alone would give 113.
    for (qint64 i = 0; i < size; ++i)
        out[i] = char((i * 131 + i / 251) & 0xff);
    return out;
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data fills a table for the slot of the same
// name without the ending, which then runs once per row and takes its columns by name with QFETCH.
class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, failed ones included, so an injected
    // fault that was never reached cannot strike the next row.
    void cleanup() { safefile::testing::failNth(0, 0); }

    void causesAreKorean_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("cause");
        QTest::newRow("ENOSPC") << ENOSPC << QStringLiteral("디스크 공간이 부족합니다");
        // A used-up quota reads the same to the user as a full disk.
        QTest::newRow("EDQUOT") << EDQUOT << QStringLiteral("디스크 공간이 부족합니다");
        QTest::newRow("EACCES") << EACCES << QStringLiteral("쓰기 권한이 없습니다");
        QTest::newRow("EPERM") << EPERM << QStringLiteral("쓰기 권한이 없습니다");
        QTest::newRow("EROFS") << EROFS << QStringLiteral("쓰기 권한이 없습니다");
        QTest::newRow("ENOENT") << ENOENT << QStringLiteral("폴더를 찾을 수 없습니다");
        // kIncomplete travels in the same int as the errno values, so it must differ from those
        // above for causeText to tell them apart.
        QTest::newRow("short file") << safefile::kIncomplete << QStringLiteral("파일이 끝까지 기록되지 않았습니다");
        // EXDEV stands for an errno without a text of its own and gets the general wording.
        QTest::newRow("anything else") << EXDEV << QStringLiteral("파일을 기록하는 중에 오류가 났습니다");
    }
    void causesAreKorean()
    {
        QFETCH(int, error);
        QFETCH(QString, cause);
        QCOMPARE(safefile::causeText(error), cause);
        // The cause comes without a full stop because failureText sets it at the end of its
        // sentence and adds the stop itself.
        QCOMPARE(safefile::failureText(QStringLiteral("/a/옵션/Env70.brv"), error),
                 QStringLiteral("'/a/옵션/Env70.brv' 파일을 저장하지 못했습니다: ") + cause + QLatin1Char('.'));
    }

    void wholeWriteReplacesTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a line") << QByteArray("C:\\DATA\\\r\nMember.mdb\r\n");
        // No bytes is valid content: the old file must end up empty, and the write must not count
        // as failed.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("larger than a write block") << bytesOf(3 << 20);
    }
    void wholeWriteReplacesTheOldFile()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("파일.txt"));
        QVERIFY(put(path, kEarlier));
        // This is mode 0640. A freshly made file would hardly have it by chance: the common umask
        // 022 gives 0644.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Read back instead of reusing the flags set above, because Qt also reports the current
        // user's own rights as extra flags.
        const QFile::Permissions before = QFile::permissions(path);
        const safefile::Result r = safefile::write(path, bytes);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.error, 0);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(readAll(path), bytes);
        // Hidden files are listed too, since a temporary file may have a name starting with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("파일.txt")});
        // The file keeps the permissions it had.
        QCOMPARE(QFile::permissions(path), before);
        // Shows that setPermissions took effect. If the file system had ignored it, the comparison
        // above would match two default modes and prove nothing.
        QVERIFY(!(before & QFile::ReadOther));
    }

    void aNewFileIsMade()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.brv"));
        // With no earlier file there are no bytes to keep and no permissions to take over.
        QVERIFY(safefile::write(path, "x\r\n").ok);
        QCOMPARE(readAll(path), QByteArray("x\r\n"));
        QVERIFY(QFileInfo(path).isFile());
    }

    void aLinkIsFollowed()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.ini"));
        const QString link = dir.filePath(QStringLiteral("link.ini"));
        QVERIFY(put(real, kEarlier));
        QVERIFY(QFile::link(real, link));
        // A rename onto the link's own name would put a plain file in its place, so the write has
        // to reach the file the link points to. The two checks below cover both halves: the link
        // is still a link, and the target has the new bytes.
        QVERIFY(safefile::write(link, "new").ok);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(real), QByteArray("new"));
    }

    // A full or read-only disk, on the real small file system or injected: the earlier file stays, nothing is left
    // beside it, and the message names the file and the cause.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("size");
        // Bytes left free on the disk; it counts in the "full" rows alone. The "later" row does
        // not use size either, as it writes fixed strings.
        QTest::addColumn<qint64>("leave");
        QTest::addColumn<QString>("cause");
        const QString full = QStringLiteral("디스크 공간이 부족합니다");
        const QString denied = QStringLiteral("쓰기 권한이 없습니다");
        QTest::newRow("no room at all") << "full" << qint64(100) << qint64(0) << full;
        // 40000 bytes against 8192 free: the write gets under way before it fails, unlike the row
        // above, where nothing fits.
        QTest::newRow("room for a part only") << "full" << qint64(40000) << qint64(8192) << full;
        QTest::newRow("read-only file system") << "read-only" << qint64(100) << qint64(0) << denied;
        QTest::newRow("injected EACCES on the first write") << "EACCES" << qint64(100) << qint64(0) << denied;
        QTest::newRow("injected ENOSPC at the sync") << "sync" << qint64(100) << qint64(0) << full;
        QTest::newRow("injected EDQUOT on a later write") << "later" << qint64(100) << qint64(0) << full;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QFETCH(qint64, size);
        QFETCH(qint64, leave);
        QFETCH(QString, cause);
        SmallDisk disk;
        const QString name = QStringLiteral("GR650520");
        // Must come before the disk is filled or made read-only and before a fault is injected,
        // since this write needs room and rights itself.
        QVERIFY(put(disk.filePath(name), kEarlier));
        if (how == QLatin1String("full"))
            disk.fill(leave);
        else if (how == QLatin1String("read-only"))
            disk.makeReadOnly();
        else if (how == QLatin1String("EACCES"))
            safefile::testing::failNth(1, EACCES);
        else if (how == QLatin1String("sync"))
            safefile::testing::failNth(2, ENOSPC);   // one write, then the sync
        else
            safefile::testing::failNth(2, EDQUOT);   // the second of two writes
        const QString path = disk.filePath(name);
        safefile::Result r;
        // A small safefile::write makes a single write, so a failure on the second one needs a
        // SaveFile written to by hand.
        if (how == QLatin1String("later")) {
            safefile::SaveFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // This is write number 1 and passes; "second" is number 2 and meets the injected
            // EDQUOT.
            QCOMPARE(f.write("first"), qint64(5));
            QCOMPARE(f.write("second"), qint64(-1));
            QCOMPARE(f.write("third"), qint64(-1));   // refused after the failure
            // If the third write had been let through, a file with a gap in the middle could be
            // committed. The commit must fail and still give the cause of the write that failed,
            // EDQUOT.
            r = f.commit();
        } else {
            r = safefile::write(path, bytesOf(size));
        }
        QVERIFY(!r.ok);
        // The two-argument arg fills both places in one pass, so a percent sign in the path is not
        // taken for a place marker.
        QCOMPARE(r.message, QStringLiteral("'%1' 파일을 저장하지 못했습니다: %2.").arg(path, cause));
        checkKept(disk, name);
    }

    void writeOrThrowGivesTheMessage()
    {
        SmallDisk disk;
        const QString path = disk.filePath(QStringLiteral("Env70.brv"));
        QVERIFY(put(path, kEarlier));
        disk.fill();
        try {
            // The throwing form must carry the same text as a Result's message: failureText for
            // the same path and errno.
            safefile::writeOrThrow(path, bytesOf(9000));
            QFAIL("a full disk was written");
        } catch (const AppError &e) {
            QCOMPARE(e.number, 75);
            QCOMPARE(e.description, safefile::failureText(path, ENOSPC));
        }
        checkKept(disk, QStringLiteral("Env70.brv"));
    }

    void missingFolderFailsWithoutMakingIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("없는 폴더/a.txt"));
        const safefile::Result r = safefile::write(path, "x");
        QVERIFY(!r.ok);
        // The result holds the errno itself, so a caller can tell the cases apart without reading
        // the message.
        QCOMPARE(r.error, ENOENT);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("없는 폴더"))));
    }

    // A file another library writes by name: the check decides, and a file found short keeps the earlier one.
    void stagedFileIsCheckedBeforeTheRename_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("writerError");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("error");
        QTest::newRow("whole") << QByteArray("%PDF-1.4\n...\n%%EOF\n") << 0 << true << 0;
        QTest::newRow("cut short") << QByteArray("%PDF-1.4\n...\nxref") << 0 << false << safefile::kIncomplete;
        // These bytes end as a whole PDF does, so it is the writer's error that has to refuse
        // them, and that error is the one reported, not kIncomplete.
        QTest::newRow("the writer failed") << QByteArray("%PDF-1.4\n%%EOF") << ENOSPC << false << ENOSPC;
    }
    void stagedFileIsCheckedBeforeTheRename()
    {
        QFETCH(QByteArray, written);
        QFETCH(int, writerError);
        QFETCH(bool, ok);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.pdf"));
        QVERIFY(put(path, kEarlier));
        {
            // The block ends the Staged's life before the folder is listed below, so the listing
            // sees what its destructor leaves.
            safefile::Staged staged(path);
            QVERIFY(!staged.path().isEmpty());
            // The staged file must lie in the target's folder: a rename does not work across file
            // systems.
            QCOMPARE(QFileInfo(staged.path()).absolutePath(), QFileInfo(path).absolutePath());
            QVERIFY(put(staged.path(), written));
            const safefile::Result r = staged.commit(safefile::endsWithPdfTrailer, writerError);
            QCOMPARE(r.ok, ok);
            QCOMPARE(r.error, error);
        }
        QCOMPARE(readAll(path), ok ? written : kEarlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.pdf")});
    }

    void stagedFileNotCommittedIsRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("b.xlsx"));
        {
            safefile::Staged staged(path);
            // Without a commit neither the staged file nor b.xlsx itself may be there after the
            // block.
            QVERIFY(put(staged.path(), "PK"));
        }
        QVERIFY(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden));
    }

    // The endings that tell a whole PDF and a whole archive from one cut short.
    void formatEndings_data()
    {
        // The smallest archive: one end-of-central-directory record, no entries.
        const QByteArray empty("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
        QByteArray pointsPast = empty;
        // Byte 16 is the low byte of the directory's offset. The record stands at 0 and the
        // directory is 0 bytes long, so an offset of 9 cannot be true.
        pointsPast[16] = 9;   // central directory said to start past the record
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        QTest::newRow("PDF trailer") << "x.pdf" << QByteArray("%PDF-1.4\nstartxref\n12\n%%EOF") << true;
        QTest::newRow("PDF trailer and blanks") << "x.pdf" << QByteArray("%PDF-1.4\n%%EOF\r\n \n") << true;
        // One letter short of the marker, the narrowest cut there is.
        QTest::newRow("PDF cut before it") << "x.pdf" << QByteArray("%PDF-1.4\nstartxref\n12\n%%EO") << false;
        QTest::newRow("PDF empty") << "x.pdf" << QByteArray() << false;
        QTest::newRow("empty archive") << "x.xlsx" << empty << true;
        // 20 of 22 bytes: the signature is there, but the closing length field is missing.
        QTest::newRow("archive record cut off") << "x.xlsx" << empty.left(20) << false;
        // The record gives its comment a length of 0, so it must be the last thing in the file.
        QTest::newRow("bytes after the record") << "x.xlsx" << empty + "xx" << false;
        QTest::newRow("directory not where it says") << "x.xlsx" << pointsPast << false;
        QTest::newRow("no archive") << "x.xlsx" << QByteArray("hello") << false;
    }
    void formatEndings()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(put(path, bytes));
        // Both arms are turned into Check so that the conditional has one type.
        const safefile::Check check = name.endsWith(QLatin1String(".pdf")) ? safefile::Check(safefile::endsWithPdfTrailer)
                                                                          : safefile::Check(safefile::isWholeZip);
        QCOMPARE(check(path), whole);
    }

    void copyReplacesOrKeeps()
    {
        SmallDisk disk;
        QTemporaryDir source;
        const QString from = source.filePath(QStringLiteral("big.bin"));
        QVERIFY(put(from, bytesOf(60000)));
        const QString to = disk.filePath(QStringLiteral("copy.bin"));
        QVERIFY(put(to, kEarlier));
        disk.fill(8192);
        const safefile::Result r = safefile::copy(from, to);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, ENOSPC);
        checkKept(disk, QStringLiteral("copy.bin"));
        // The same source copied to a folder with room succeeds, so the failure above came from
        // the disk and not from the source.
        QVERIFY(safefile::copy(from, source.filePath(QStringLiteral("again.bin"))).ok);
        QCOMPARE(readAll(source.filePath(QStringLiteral("again.bin"))), readAll(from));
        const safefile::Result unread = safefile::copy(source.filePath(QStringLiteral("none")), to);
        // A source that cannot be read gives EIO even when it does not exist, and the message
        // names the source, not the target.
        QCOMPARE(unread.error, EIO);
        QCOMPARE(unread.message, QStringLiteral("'%1' 파일을 읽을 수 없습니다.").arg(source.filePath(QStringLiteral("none"))));
    }

    // A working copy (made to be rewritten and synced later) is the source's bytes over whatever stood there, or,
    // when the disk fills, no file at all.
    void workingCopyIsWholeOrGone()
    {
        SmallDisk disk;
        QTemporaryDir source;
        const QString from = source.filePath(QStringLiteral("form.bin"));
        const QByteArray bytes = bytesOf((1 << 20) + 60000);   // more than one block
        QVERIFY(put(from, bytes));
        const QString again = source.filePath(QStringLiteral("form.bin.part"));
        // 3,145,728 bytes stand where 1,108,576 will go. Written over without emptying, the file
        // would keep an old tail of 2,037,152 bytes.
        QVERIFY(put(again, bytesOf(3 << 20)));   // a longer leftover is emptied first
        QVERIFY(safefile::copyWorking(from, again).ok);
        QCOMPARE(readAll(again), bytes);

        disk.fill(8192);
        const safefile::Result r = safefile::copyWorking(from, disk.filePath(QStringLiteral("form.part")));
        QVERIFY(!r.ok);
        QCOMPARE(r.error, ENOSPC);
        QVERIFY2(r.message.contains(QStringLiteral("디스크 공간이 부족합니다")), qPrintable(r.message));
        // A cut working copy must not stay behind, where it could be taken for a whole one.
        QCOMPARE(disk.files(), QStringList());
        const QString none = source.filePath(QStringLiteral("none"));
        const safefile::Result unread = safefile::copyWorking(none, again);
        QCOMPARE(unread.error, EIO);
        QCOMPARE(unread.message, QStringLiteral("'%1' 파일을 읽을 수 없습니다.").arg(none));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safe_file.moc"
