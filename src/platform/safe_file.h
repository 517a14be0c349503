#pragma once
// The one way the program writes a file: the bytes go to a temporary file in the target's folder, every write and
// the sync are checked, the size on disk is compared with the size meant, and only then is the temporary file
// renamed over the target. On any failure the earlier file stays as it was, the temporary one is removed, and the
// caller gets one Korean line naming the file and the cause. (QSaveFile is not enough: Qt 6.4's commit() reports
// success when its last buffered write failed, leaving an empty file in place of the old one.)
//
// Three forms: whole bytes (write), a device that a streaming writer writes into (SaveFile, e.g. QPdfWriter or a
// CSV written a block at a time), and a temporary name for a library that opens the file itself (Staged, e.g.
// libxlsxwriter), checked before the rename by what the caller knows of the format.
#include <QIODevice>
#include <QString>

#include <functional>

namespace safefile {

// A cause that no errno names: the file on disk is shorter (or longer) than what was written, or its format's
// ending is missing.
constexpr int kIncomplete = -1;

struct Result {
    bool ok = true;
    int error = 0;       // errno of the step that failed, or kIncomplete; 0 when ok
    QString message;     // the Korean line for the user (empty when ok)
    explicit operator bool() const { return ok; }
};

// The cause in Korean: "디스크 공간이 부족합니다" (ENOSPC, EDQUOT), "쓰기 권한이 없습니다" (EACCES, EPERM, EROFS)...
QString causeText(int error);
// "'<file>' 파일을 저장하지 못했습니다: <cause>."
QString failureText(const QString &path, int error);
Result failure(const QString &path, int error);

// Replaces the file at path with the bytes (the folder must exist).
Result write(const QString &path, const QByteArray &bytes);
// The same; throws AppError 75 (path/file access) with the Korean line on failure.
void writeOrThrow(const QString &path, const QByteArray &bytes);
// Throws the failure's Korean line as an AppError; nothing when it succeeded.
void throwIfFailed(const Result &result);

// Replaces the file at `to` with a copy of `from` (a file or a resource), read a block at a time. A source that
// cannot be read fails with EIO and the message "'<from>' 파일을 읽을 수 없습니다.".
Result copy(const QString &from, const QString &to);
// The same copy made straight at `to` (created or emptied), without the sync and rename: for a working copy that
// another library rewrites and replaceWith then syncs and renames (a form copied to be filled), whose own sync
// would be thrown away. On failure `to` is removed.
Result copyWorking(const QString &from, const QString &to);

// Checks the finished temporary file before it replaces the target: true when it is whole.
using Check = std::function<bool(const QString &tempPath)>;

// A write-only device over a temporary file beside the target. The first failing write is kept (later writes are
// refused); commit() syncs, compares sizes, runs the check and renames. Destroyed without a commit, it removes
// the temporary file.
class SaveFile : public QIODevice {
public:
    explicit SaveFile(QString target);
    ~SaveFile() override;
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // Creates the temporary file; only WriteOnly is accepted. False (result() says why) when it cannot be made.
    bool open(OpenMode mode) override;
    Result commit(const Check &check = {});
    // Gives the write up: the temporary file goes, the target stays.
    void discard();
    // The first failure so far (ok while every write went through).
    const Result &result() const { return result_; }
    const QString &target() const { return target_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    void fail(int error);
    QString target_;
    QString temp_;
    int fd_ = -1;
    qint64 written_ = 0;
    Result result_;
};

// A fresh temporary file beside the target for a writer that opens it by name and writes it itself. commit()
// opens it again, syncs it, runs the check and renames it over the target; destroyed without a commit, it
// removes the temporary file.
class Staged {
public:
    explicit Staged(QString target);
    ~Staged();
    Staged(const Staged &) = delete;
    Staged &operator=(const Staged &) = delete;

    // Where the writer writes; empty when no temporary file could be made (result() says why).
    const QString &path() const { return temp_; }
    const QString &target() const { return target_; }
    const Result &result() const { return result_; }
    // `writerError` is the errno the writer left when it failed (0: it reported success): a failed writer fails the
    // commit with that cause (kIncomplete when it left none).
    Result commit(const Check &check = {}, int writerError = 0);
    void discard();

private:
    QString target_;
    QString temp_;
    Result result_;
};

// For a file another library wrote whole beside the target under a name of the caller's (a filled template copy):
// syncs it, checks it and renames it over the target. On failure the file written is removed and the target stays.
Result replaceWith(const QString &written, const QString &target, const Check &check = {});

// The last bytes of a PDF, after trailing white space, are its trailer's "%%EOF".
bool endsWithPdfTrailer(const QString &path);
// A zip archive (an .xlsx) whose end-of-central-directory record accounts for the whole file.
bool isWholeZip(const QString &path);

namespace testing {
// Fails the nth low-level write or sync this module makes from now on (1 = the next one) with errno `error`;
// 0 disarms. Process-wide, for tests where no small file system can be mounted.
void failNth(int nth, int error);
} // namespace testing

} // namespace safefile
