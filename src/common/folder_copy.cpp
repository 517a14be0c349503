/*
 * Copies a folder, under its own name, into a destination folder and returns the number of files
 * copied. It works in stages: resolve and check the paths, list the source, create the folders,
 * then copy the files one by one. An AppError at any stage is logged and rethrown, and what was
 * already created or copied stays in place.
 */
#include "common/folder_copy.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSource = QStringLiteral("folder_copy.cpp");
constexpr int kCancelled = 287;

// The added slash keeps "/a/bc" from counting as inside "/a/b".
bool isWithin(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

void copyOne(const QString &from, const QString &to)
{
    const QFileInfo src(from);
    if (const safefile::Result copied = safefile::copy(from, to); !copied)
        throw AppError(AppError::PathFileAccess, copied.message, kSource);
    // Keeping the modification time is best effort: if the copy cannot be opened for writing, it
    // keeps its own time and no error is raised.
    QFile copied(to);
    if (copied.open(QIODevice::ReadWrite))
        copied.setFileTime(src.lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

int copyFolderInto(const QString &source, const QString &destination, const CopyProgress &progress)
{
    try {
        // The ending slash is dropped because fileName() below would be empty for a path that ends
        // in one.
        const QFileInfo srcInfo(paths::withSlash(source).chopped(1));
        if (!srcInfo.isDir())
            throw AppError(AppError::PathNotFound, QStringLiteral("경로를 찾을 수 없습니다: ") + source, kSource);
        const QString src = srcInfo.canonicalFilePath();
        const QString destRoot = paths::withSlash(destination).chopped(1);
        // The destination must exist before canonicalFilePath(), which returns an empty string for
        // a missing path.
        if (!QDir().mkpath(destRoot))
            throw AppError(AppError::PathFileAccess, QStringLiteral("폴더를 만들 수 없습니다: ") + destRoot, kSource);
        const QString target = QFileInfo(destRoot).canonicalFilePath() + QLatin1Char('/') + srcInfo.fileName();
        // Copying a folder onto itself would replace each file by itself, that is, delete it.
        if (isWithin(target, src))
            throw AppError(AppError::PathNotFound,
                           QStringLiteral("폴더를 자기 자신 안으로 복사할 수 없습니다: ") + source, kSource);

        // Everything is listed before anything is written, so the copy never sees its own new files.
        QStringList folders, files;
        QDirIterator it(src, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // With src "/a/b", the path "/a/b/c/d.txt" gives "c/d.txt"; the extra 1 skips the
            // slash.
            const QString rel = path.mid(src.size() + 1);
            if (it.fileInfo().isDir())
                folders << rel;
            else
                files << rel;
        }
        if (!QDir().mkpath(target))
            throw AppError(AppError::PathFileAccess, QStringLiteral("폴더를 만들 수 없습니다: ") + target, kSource);
        // Folders come before files so that each file finds its parent, and empty folders are
        // copied too.
        for (const QString &rel : folders)
            if (!QDir().mkpath(target + QLatin1Char('/') + rel))
                throw AppError(AppError::PathFileAccess, QStringLiteral("폴더를 만들 수 없습니다: ") + rel, kSource);
        int done = 0;
        for (const QString &rel : files) {
            // Called before each file with the number already finished, so the first call reports
            // 0; returning false stops before that file is copied.
            if (progress && !progress(done, int(files.size()), rel))
                throw AppError(kCancelled, QStringLiteral("복사가 취소되었습니다."), kSource);
            copyOne(src + QLatin1Char('/') + rel, target + QLatin1Char('/') + rel);
            ++done;
        }
        // The closing call reports the full count with an empty name, and its answer is ignored
        // because nothing is left to cancel.
        if (progress)
            progress(done, int(files.size()), QString());
        return done;
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("VBCopyFolder"), e);
        throw;
    }
}
