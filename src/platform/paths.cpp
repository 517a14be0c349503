/*
 * Works out the folders the program uses, puts its embedded files on disk, and looks up or
 * compares paths. A folder comes from an environment variable when that holds text, else from Qt's
 * standard location. Both routes go through withSlash, so a file name can be appended to the
 * result directly.
 */
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace paths {

// An empty folder comes back as "/", the root, so callers test for empty first, as fromEnvOr does.
QString withSlash(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Drops one slash at a time: "C:/data///" ends as "C:/data/".
    while (folder.size() > 1 && folder.endsWith(QLatin1String("//")))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

namespace {
QString fromEnvOr(const char *var, QStandardPaths::StandardLocation base)
{
    const QString v = qEnvironmentVariable(var);
    // A variable set to nothing counts as unset. A value given is the whole folder: "dongmun/" is
    // added only to the standard location.
    if (!v.isEmpty())
        return withSlash(v);
    return withSlash(QStandardPaths::writableLocation(base)) + QStringLiteral("dongmun/");
}
} // namespace

QString programFolder() { return fromEnvOr("DONGMUN_HOME", QStandardPaths::GenericDataLocation); }
QString settingsFolder() { return fromEnvOr("DONGMUN_CONFIG", QStandardPaths::GenericConfigLocation); }
QString systemFolder() { return QStringLiteral("/usr/bin/"); }

QString computerName()
{
    return QSysInfo::machineHostName();
}

QStringList installShippedFiles(const QString &programFolder)
{
    QStringList written;
    const QString root = QStringLiteral(":/home");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // Skips ":/home" and its slash, 7 characters, so ":/home/a/b.txt" lands at "a/b.txt" below
        // the program folder.
        const QString target = withSlash(programFolder) + src.mid(root.size() + 1);
        // A file already there is left alone, so changes made to it survive later calls.
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (safefile::copy(src, target)) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            written << target;
        }
    }
    return written;
}

QString findCaseInsensitive(const QString &path)
{
    // The exact spelling wins, even if the folder holds another name that differs only in case.
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo fi(path);
    const QDir dir = fi.absoluteDir();
    const QString name = fi.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return path;
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(a), y(b);
    // canonicalFilePath() is empty for a missing file, so without the exists() tests two missing
    // files would compare as the same.
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

} // namespace paths
