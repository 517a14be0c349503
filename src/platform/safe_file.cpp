/*
 * Replaces files by filling a temporary one in the target's folder and renaming it over the
 * target. SaveFile sends its bytes through writeAll and Staged leaves the writing to someone else,
 * but both end in finish, which syncs, closes, checks and renames in that order. Low-level helpers
 * hand back an errno, 0 for success, and failure turns it into the Result with its Korean message.
 * copyWorking alone writes straight to its destination. The only state shared between calls is the
 * countdown for injected failures.
 */
#include "platform/safe_file.h"

#include "platform/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {
namespace {


std::atomic<int> gFailIn{0};      // calls left until the injected failure; 0: none armed
std::atomic<int> gFailError{0};

// True when the injected failure falls on this call (errno is set to its error).
bool injected()
{
    // Each call takes one count off by compare and exchange, so two threads cannot use the same
    // one. Armed with 3, three calls see 3, 2 and 1; the one that sees 1 fails, and the counter
    // rests at 0, disarmed.
    int left = gFailIn.load();
    while (left > 0 && !gFailIn.compare_exchange_weak(left, left - 1)) {
    }
    if (left != 1)
        return false;
    errno = gFailError.load();
    return true;
}

// Writes all of it, or returns the errno that stopped it.
int writeAll(int fd, const char *data, qint64 len)
{
    // A write may take only part: if 4 of 10 bytes go, the next turn starts 4 bytes further with 6
    // left. Every turn uses up one count of the injected failure, and a length of 0 succeeds
    // without a call.
    while (len > 0) {
        if (injected())
            return errno;
        const ssize_t n = ::write(fd, data, size_t(len));
        if (n < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress and no errno: without this the loop could turn forever.
        if (n == 0)
            return EIO;
        data += n;
        len -= n;
    }
    return 0;
}

// Shares its countdown with writeAll, so a test can reach the sync by counting past the writes.
int syncFile(int fd)
{
    if (injected())
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The callers use constData() of the returned temporary within the same expression; a pointer kept
// longer would dangle.
QByteArray nativeName(const QString &path) { return QFile::encodeName(path); }

// The file written in the end: a link is followed, so that the link stays and its file gets the new bytes.
QString realTarget(const QString &target)
{
    const QFileInfo fi(target);
    return fi.isSymLink() ? fi.symLinkTarget() : target;
}

// Creates a new temporary file beside the target (open file descriptor), or returns -1 with errno set. It takes
// the target's permissions when that exists, else those a new file gets.
int createTemp(const QString &target, QString &temp)
{
    const QFileInfo fi(target);
    // The suffix adds 13 characters, ".tmp-" and eight hex digits, so a file name of 250
    // characters gives a temporary name of 213.
    const QString stem = fi.fileName().left(200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The folder is the target's own, because a rename cannot cross file systems. The number
        // is padded with zeros: 255 gives ".tmp-000000ff".
        temp = fi.dir().filePath(stem + QStringLiteral(".tmp-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                          QLatin1Char('0')));
        // O_EXCL makes the call fail rather than open a file that already has this name; such a
        // clash only leads to another random name. The mode 0666 is narrowed by the process's
        // umask.
        const int fd = ::open(nativeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            temp.clear();
            return -1;
        }
        // fchmod is not narrowed by the umask, so a target with mode 0640 gives a temporary file
        // with 0640. Only a regular file's mode is taken over.
        struct stat old {};
        if (::stat(nativeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
            (void)::fchmod(fd, old.st_mode & 07777);
        return fd;
    }
    temp.clear();
    errno = EEXIST;
    return -1;
}

// The name is emptied as well, so that a second call does nothing.
void removeTemp(QString &temp)
{
    if (!temp.isEmpty())
        ::unlink(nativeName(temp).constData());
    temp.clear();
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing about the file.
void syncFolder(const QString &path)
{
    // The rename changes the folder's entry, not the file, so the folder needs a sync of its own.
    const int dir = ::open(nativeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// Syncs and closes fd, compares its size with `expected` (unless negative), checks the file and renames it over
// the target. Returns 0 or the cause; the temporary file is the caller's to remove on failure.
int finish(int fd, qint64 expected, const QString &temp, const QString &target, const Check &check)
{
    // Each step runs only if those before it succeeded. The sync has to precede the rename, or a
    // crash could leave the target's name on a file whose data never reached the disk.
    int error = syncFile(fd);
    struct stat st {};
    if (!error && ::fstat(fd, &st) != 0)
        error = errno;
    // A mismatch sets no errno, hence the module's own cause.
    if (!error && expected >= 0 && qint64(st.st_size) != expected)
        error = kIncomplete;
    // Closed on every path, since the caller has given up the descriptor. An earlier error is kept
    // over one from the close.
    if (::close(fd) != 0 && !error)
        error = errno;
    // The check gets a name and not a descriptor, and runs after the close, while the old target
    // is still in place.
    if (!error && check && !check(temp))
        error = kIncomplete;
    if (!error && ::rename(nativeName(temp).constData(), nativeName(target).constData()) != 0)
        error = errno;
    if (!error)
        syncFolder(target);
    return error;
}

// Has its own wording because failureText speaks of saving, while here the source is at fault.
Result unreadableSource(const QString &from)
{
    return {false, EIO, QStringLiteral("'%1' 파일을 읽을 수 없습니다.").arg(QDir::toNativeSeparators(from))};
}

} // namespace

// kIncomplete is negative and errno values are positive, so they cannot clash. EINVAL and EBADF,
// which this module sets for wrong use, get the general text.
QString causeText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("디스크 공간이 부족합니다");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("쓰기 권한이 없습니다");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("폴더를 찾을 수 없습니다");
    case EISDIR: return QStringLiteral("같은 이름의 폴더가 있습니다");
    case EFBIG: return QStringLiteral("파일이 너무 큽니다");
    case ENAMETOOLONG: return QStringLiteral("파일 이름이 너무 깁니다");
    case EIO: return QStringLiteral("디스크를 읽고 쓰는 중에 오류가 났습니다");
    case kIncomplete: return QStringLiteral("파일이 끝까지 기록되지 않았습니다");
    default: return QStringLiteral("파일을 기록하는 중에 오류가 났습니다");
    }
}

QString failureText(const QString &path, int error)
{
    // Both values go in with one arg call: with two chained calls, a "%2" inside the path would be
    // taken for the place of the cause.
    return QStringLiteral("'%1' 파일을 저장하지 못했습니다: %2.").arg(QDir::toNativeSeparators(path), causeText(error));
}

Result failure(const QString &path, int error) { return {false, error, failureText(path, error)}; }

Result write(const QString &path, const QByteArray &bytes)
{
    SaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.result();
    // The return value can be passed over: a failure stays in result_, and commit then returns it
    // without renaming.
    f.write(bytes);
    return f.commit();
}

void writeOrThrow(const QString &path, const QByteArray &bytes) { throwIfFailed(write(path, bytes)); }

void throwIfFailed(const Result &result)
{
    if (!result)
        throw AppError(AppError::PathFileAccess, result.message, QStringLiteral("safe_file"));
}

Result copy(const QString &from, const QString &to)
{
    const Result unreadable = unreadableSource(from);
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return unreadable;
    SaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return out.result();
    // An empty source skips the loop and still commits, giving an empty target.
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        // An empty block before the end means the read failed; going on would repeat it without
        // end.
        if (block.isEmpty() || in.error() != QFileDevice::NoError)
            return unreadable;   // out goes, with its temporary file
        if (out.write(block) != block.size())
            return out.result();
    }
    return out.commit();
}

Result copyWorking(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return unreadableSource(from);
    // The source is opened first, so one that cannot be opened leaves an existing destination
    // untouched. From here on the old content is gone.
    const int fd = ::open(nativeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return failure(to, errno);
    bool unreadable = false;
    int error = 0;
    while (!unreadable && !error && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        unreadable = block.isEmpty() || in.error() != QFileDevice::NoError;
        if (!unreadable)
            error = writeAll(fd, block.constData(), block.size());
    }
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!unreadable && !error)
        return {};
    ::unlink(nativeName(to).constData());
    // When the source failed, that is what gets reported, even if the close failed as well.
    return unreadable ? unreadableSource(from) : failure(to, error);
}

SaveFile::SaveFile(QString target) : target_(std::move(target)) {}

SaveFile::~SaveFile() { discard(); }

bool SaveFile::open(OpenMode mode)
{
    // ReadWrite, Append and Text each carry a bit outside the allowed ones and are refused.
    // Opening a second time while open also records the failure, so a later commit discards the
    // bytes instead of renaming.
    if (isOpen() || (mode & ~(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) != 0 ||
        !(mode & QIODevice::WriteOnly)) {
        result_ = failure(target_, EINVAL);
        return false;
    }
    fd_ = createTemp(realTarget(target_), temp_);
    if (fd_ < 0) {
        result_ = failure(target_, errno);
        return false;
    }
    written_ = 0;
    result_ = {};
    // Unbuffered is set whatever the caller passed.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SaveFile::writeData(const char *data, qint64 len)
{
    if (fd_ < 0 || !result_)
        return -1;
    if (const int error = writeAll(fd_, data, len)) {
        fail(error);
        return -1;
    }
    // Grows only by blocks written whole, and is the size that finish expects on disk.
    written_ += len;
    return len;
}

void SaveFile::fail(int error)
{
    // Later errors do not replace the first cause.
    if (result_)
        result_ = failure(target_, error);
    setErrorString(result_.message);
}

Result SaveFile::commit(const Check &check)
{
    // Reached when open failed, whose cause is then returned, or when nothing is open any more: a
    // second commit after a good one gives EBADF.
    if (fd_ < 0) {
        if (result_)
            result_ = failure(target_, EBADF);
        return result_;
    }
    if (result_) {
        // finish closes the descriptor, so the member lets go of it first; otherwise discard would
        // close that number again.
        const int fd = fd_;
        fd_ = -1;
        if (const int error = finish(fd, written_, temp_, realTarget(target_), check))
            fail(error);
        else
            temp_.clear();
    }
    // After a success temp_ is empty and this only closes the device. After a failure it also
    // removes the temporary file.
    discard();
    return result_;
}

void SaveFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    removeTemp(temp_);
    if (isOpen())
        QIODevice::close();
}

Staged::Staged(QString target) : target_(std::move(target))
{
    // The descriptor is closed at once, and the empty file stays to hold the name until the writer
    // opens it.
    const int fd = createTemp(realTarget(target_), temp_);
    if (fd < 0)
        result_ = failure(target_, errno);
    else
        ::close(fd);
}

Staged::~Staged() { discard(); }

Result Staged::commit(const Check &check, int writerError)
{
    if (temp_.isEmpty())
        return result_.ok ? failure(target_, EBADF) : result_;
    if (writerError != 0)
        result_ = failure(target_, writerError);
    else
        result_ = replaceWith(temp_, target_, check);
    // Needed after a writer's error, where the file is still there. After a rename the name no
    // longer exists and the unlink finds nothing.
    discard();
    temp_.clear();
    return result_;
}

void Staged::discard() { removeTemp(temp_); }

Result replaceWith(const QString &written, const QString &target, const Check &check)
{
    // A copy, because removeTemp empties the string it is given.
    QString temp = written;
    const int fd = ::open(nativeName(temp).constData(), O_RDWR | O_CLOEXEC);
    // The size is passed as -1, not compared, because another library wrote the file and only the
    // check can judge it.
    const int error = fd < 0 ? errno : finish(fd, -1, temp, realTarget(target), check);
    if (error == 0)
        return {};
    removeTemp(temp);
    return failure(target, error);
}

bool endsWithPdfTrailer(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    if (size > 1024)
        f.seek(size - 1024);
    QByteArray tail = f.readAll();
    // A file ending in "%%EOF\r\n" loses two bytes here and then matches.
    while (!tail.isEmpty() && (tail.back() == ' ' || tail.back() == '\r' || tail.back() == '\n' ||
                               tail.back() == '\t' || tail.back() == '\f' || tail.back() == '\0'))
        tail.chop(1);
    return tail.endsWith("%%EOF");
}

bool isWholeZip(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    constexpr qint64 kRecord = 22;              // the end-of-central-directory record without its comment
    // The comment's length is a 16-bit field, so the record starts at most 22 + 65535 = 65557
    // bytes before the end, and no more than that is read.
    constexpr qint64 kMostTail = kRecord + 0xFFFF;
    if (size < kRecord)
        return false;
    const qint64 from = size > kMostTail ? size - kMostTail : 0;
    f.seek(from);
    const QByteArray tail = f.readAll();
    // Little-endian: the bytes 34 12 in hex give 0x1234. The quint8 cast keeps a byte above 127
    // from being sign-extended.
    const auto u16 = [&](qsizetype at) { return quint32(quint8(tail[at])) | quint32(quint8(tail[at + 1])) << 8; };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    // Searched from the end, because a comment of unknown length may follow the record. Starting
    // 22 bytes before the end keeps every field read inside tail.
    for (qsizetype at = tail.size() - kRecord; at >= 0; --at) {
        if (tail[at] != 'P' || tail[at + 1] != 'K' || tail[at + 2] != 5 || tail[at + 3] != 6)
            continue;
        const qint64 record = from + at;
        if (record + kRecord + u16(at + 20) != size)
            return false;   // the record is not the file's last: bytes after it, or it was cut off
        const quint32 cdSize = u32(at + 12);
        const quint32 cdOffset = u32(at + 16);
        if (cdOffset == 0xFFFFFFFFu || cdSize == 0xFFFFFFFFu)
            return true;    // a zip64 archive keeps them in its own record
        // The zip64 locator is 20 bytes long and stands directly before this record.
        const bool zip64Locator = at >= 20 && tail.mid(at - 20, 4) == QByteArray("PK\x06\x07", 4);
        // The central directory must end where the record begins: offset 900 and size 100 fit a
        // record at 1000. The sum is made in 64 bits so that it cannot wrap.
        return zip64Locator || qint64(cdOffset) + cdSize == record;
    }
    return false;
}

namespace testing {
void failNth(int nth, int error)
{
    // The error is stored before the count, so a call that finds the count armed also finds its
    // error.
    gFailError.store(error);
    gFailIn.store(nth > 0 ? nth : 0);
}
} // namespace testing

} // namespace safefile
