/*
 * Mounts a tmpfs of the asked size over a temporary folder and drives it with system calls that
 * fill it or remount it. Whether the mount succeeded is settled once, in the constructor, and
 * decides the way taken later: real errors from the kernel, or ENOSPC or EROFS injected into the
 * safe writer.
 */
#include "support/small_disk.h"

#include "platform/safe_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const QString kFiller = QStringLiteral("filler.bin");
}

SmallDisk::SmallDisk(int kilobytes)
{
    if (!dir_.isValid())
        return;
    const QByteArray options = QByteArray("size=") + QByteArray::number(kilobytes) + "k,mode=0777";
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    safefile::testing::failNth(0, 0);
    // Unmounting comes before the QTemporaryDir member is destroyed, since a mount point cannot be
    // removed; MNT_DETACH works even while files in it are open.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::path() const { return dir_.path() + QLatin1Char('/'); }

bool SmallDisk::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QFile buffers its writes, so a full disk may show only at the flush.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray SmallDisk::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool SmallDisk::fill(qint64 leaveBytes)
{
    if (!mounted_) {
        safefile::testing::failNth(1, ENOSPC);
        return false;
    }
    const QByteArray name = QFile::encodeName(filePath(kFiller));
    // O_APPEND makes a second fill go on at the end of an existing filler.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    static const QByteArray block(4096, 'x');
    bool full = false;
    // Blocks first, then single bytes, so that not even a byte is left.
    for (const int size : {4096, 1}) {
        // A short write is no error: the loop goes on until a write fails, and only ENOSPC counts
        // as full.
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                full = errno == ENOSPC;
                break;
            }
        }
    }
    if (leaveBytes > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // Only whole pages are given back: 10000 bytes cut 8192 off the filler, and anything under
        // 4096 cuts nothing.
        const off_t keep = size - (leaveBytes / 4096) * 4096;
        (void)::ftruncate(fd, keep > 0 ? keep : 0);
    }
    ::close(fd);
    return full;
}

void SmallDisk::unfill() { QFile::remove(filePath(kFiller)); }

void SmallDisk::makeReadOnly()
{
    if (!remountReadOnly())
        safefile::testing::failNth(1, EROFS);
}

bool SmallDisk::remountReadOnly()
{
    return mounted_
        && ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool SmallDisk::remountWritable()
{
    return mounted_ && ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr, MS_REMOUNT, nullptr) == 0;
}

QStringList SmallDisk::files() const
{
    QStringList out = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    out.removeAll(kFiller);
    return out;
}
