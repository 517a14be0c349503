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
    const QByteArray options = QByteArray("size=") + QByteArray::number(kilobytes) + "k,mode=0777";
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    safefile::testing::failNth(0, 0);
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::path() const { return dir_.path() + QLatin1Char('/'); }

bool SmallDisk::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray SmallDisk::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SmallDisk::fill(qint64 leaveBytes)
{
    if (!mounted_) {
        safefile::testing::failNth(1, ENOSPC);
        return;
    }
    const QByteArray name = QFile::encodeName(filePath(kFiller));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const QByteArray page(4096, 'x');
    while (::write(fd, page.constData(), size_t(page.size())) > 0) {
    }
    if (leaveBytes > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        const off_t keep = size - (leaveBytes / 4096) * 4096;
        (void)::ftruncate(fd, keep > 0 ? keep : 0);
    }
    ::close(fd);
}

void SmallDisk::makeReadOnly()
{
    if (!mounted_ || ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                             nullptr) != 0)
        safefile::testing::failNth(1, EROFS);
}

QStringList SmallDisk::files() const
{
    QStringList out = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    out.removeAll(kFiller);
    return out;
}
