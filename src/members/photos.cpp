/*
 * Keeps member pictures as plain files and tells from the disk whether one is there. photoPath
 * gives the path that showing, adding, removing and sample copying share, and addPhoto and
 * removePhoto read the state again after acting, so their result shows what really happened.
 * addPhoto checks the picture's content before it touches the target. The photo folder also holds
 * the small option file through which rememberFolder hands the last picked folder to startFolder.
 */
#include "members/photos.h"

#include "platform/app_error.h"
#include "common/byte_text.h"
#include "platform/error_log.h"
#include "platform/option_file.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace photos {
namespace {

const QString kDefaultFile = QStringLiteral("Default.brv");

bool startsWith(const QByteArray &head, const char *magic, int size)
{
    // The size is passed because a signature may hold zero bytes: the plain metafile header 01 00
    // 09 00 would end after its first byte if read as a C string.
    return head.size() >= size && head.startsWith(QByteArray::fromRawData(magic, size));
}

} // namespace

PictureFormat detectFormat(const QByteArray &head)
{
    if (startsWith(head, "\xFF\xD8\xFF", 3))
        return PictureFormat::Jpeg;
    if (startsWith(head, "GIF87a", 6) || startsWith(head, "GIF89a", 6))
        return PictureFormat::Gif;
    if (startsWith(head, "\x89PNG\r\n\x1A\n", 8))
        return PictureFormat::Png;
    // A BMP file header: "BM", then the file size, two reserved words and the pixel offset.
    if (startsWith(head, "BM", 2) && head.size() >= 14)
        return PictureFormat::Bmp;
    // Windows metafiles: the placeable header's key, or a plain metafile header (type 1 or 2, header size 9).
    if (startsWith(head, "\xD7\xCD\xC6\x9A", 4) || startsWith(head, "\x01\x00\x09\x00", 4)
        || startsWith(head, "\x02\x00\x09\x00", 4))
        return PictureFormat::Wmf;
    return PictureFormat::Unknown;
}

PictureFormat detectFileFormat(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened counts as Unknown, so addPhoto answers it with the same message
    // as a file that is no picture.
    if (!f.open(QIODevice::ReadOnly))
        return PictureFormat::Unknown;
    // 16 bytes cover the longest test, the 14 bytes a BMP header needs.
    return detectFormat(f.read(16));
}

QString photoFolder(const QString &appPath) { return appPath + QStringLiteral("사진/"); }

QString photoFileName(const QString &dbName, qint64 codeman, int slot)
{
    // With "Club.mdb" LenH gives 8, so 4 bytes stay: member 12, slot 0 becomes "Club12_0".
    // Changing this form would cut members off from photos already stored.
    const QString stem = LeftH(dbName, LenH(dbName) - 4);
    return stem + QString::number(codeman) + QLatin1Char('_') + QString::number(slot);
}

QString photoPath(const QString &appPath, const QString &dbName, qint64 codeman, int slot)
{
    return photoFolder(appPath) + photoFileName(dbName, codeman, slot);
}

PhotoState photoState(const QString &appPath, const QString &dbName, qint64 codeman, int slot)
{
    PhotoState s;
    s.path = photoPath(appPath, dbName, codeman, slot);
    // isFile and not exists: a folder of that name is no photo.
    s.hasPhoto = QFileInfo(s.path).isFile();
    return s;
}

AddResult addPhoto(const QString &appPath, const QString &dbName, qint64 codeman, int slot, const QString &source)
{
    AddResult r;
    r.state = photoState(appPath, dbName, codeman, slot);
    // No picked file, or one that is gone, changes nothing and leaves the message empty; the
    // caller still gets the present state.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return r;

    // The four storable formats go on to the copy. The other two return before anything is
    // written, with the state read above, so an earlier photo stays on show.
    switch (detectFileFormat(source)) {
    case PictureFormat::Jpeg:
    case PictureFormat::Gif:
    case PictureFormat::Bmp:
    case PictureFormat::Png:
        break;
    case PictureFormat::Wmf:
        r.message = QStringLiteral("WMF 그림은 사진으로 넣을 수 없습니다. JPG, GIF, BMP, PNG 그림을 골라 주십시오.");
        return r;
    case PictureFormat::Unknown:
        r.message = QStringLiteral("그림 파일이 아닙니다. JPG, GIF, BMP, PNG 그림을 골라 주십시오.");
        return r;
    }

    // The folder has to exist first, since the copy is written beside its target and
    // rememberFolder saves its file there too.
    QDir().mkpath(photoFolder(appPath));
    // Written whole beside the target and renamed over it, so a failed copy keeps the earlier photo intact.
    if (const safefile::Result copied = safefile::copy(source, r.state.path); !copied) {
        r.message = QStringLiteral("사진을 저장하지 못했습니다.\r\n") + copied.message;
        LogError(QStringLiteral("Top.frm"), QStringLiteral("gLblPhoto_Click"),
                 AppError(AppError::PermissionDenied, r.message, r.state.path));
    } else {
        // Reached after a successful copy alone, so a failed one leaves the start folder as it
        // was.
        rememberFolder(appPath, source);
    }
    r.state = photoState(appPath, dbName, codeman, slot);
    return r;
}

PhotoState removePhoto(const QString &appPath, const QString &dbName, qint64 codeman, int slot)
{
    PhotoState s = photoState(appPath, dbName, codeman, slot);
    // The outcome of the removal is not taken from remove: the state read next still has hasPhoto
    // set if the file stayed.
    if (s.hasPhoto)
        QFile::remove(s.path);
    return photoState(appPath, dbName, codeman, slot);
}

QString startFolder(const QString &appPath)
{
    OptionFile f(photoFolder(appPath) + kDefaultFile);
    // A file that does not load and an empty first line both lead to the home folder, which gets a
    // "/" so both results end alike.
    const QString folder = f.load() ? f.lineAt(0) : QString();
    return folder.isEmpty() ? QDir::homePath() + QLatin1Char('/') : folder;
}

void rememberFolder(const QString &appPath, const QString &pickedFile)
{
    // Losing the start folder only costs the user a longer walk next time, so a failed write is passed over.
    try {
        OptionFile f(photoFolder(appPath) + kDefaultFile, {OptionValue::line(QString())});
        f.setLine(0, paths::withSlash(QFileInfo(pickedFile).absolutePath()));
        f.save();
    } catch (const AppError &) {
    }
}

void ensureSamplePhotos(const QString &appPath, const QString &dbName, qint64 codeman, const QString &tel1,
                        const QString &name)
{
    if (tel1 != QString::fromUtf16(kSampleTel))
        return;
    QDir().mkpath(photoFolder(appPath));
    // Once this member has a photo the function ends here, so member 1's sample is not put back
    // later if it was removed.
    if (photoState(appPath, dbName, codeman).hasPhoto || name != QStringLiteral("예시회원2"))
        return;
    // The samples only show what a photo looks like: one that cannot be copied is simply not there.
    (void)safefile::copy(appPath + QStringLiteral("brevold.jpg"), photoPath(appPath, dbName, codeman));
    const QString first = photoPath(appPath, dbName, 1);
    // The check comes first because a copy replaces its target and would overwrite a real photo of
    // member 1.
    if (!QFileInfo::exists(first))
        (void)safefile::copy(appPath + QStringLiteral("sample.jpg"), first);
}

} // namespace photos
