// What the readers share, and which of them reads a file of a kind in this process. These and the readers are all
// the reader process is built from, so it loads Qt Core and the format libraries only: a read starts in a few
// milliseconds instead of the tens that loading the whole program's libraries took.
#include "platform/import_readers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace importsrc {
namespace {

const QString kSource = QStringLiteral("importsrc");

} // namespace

bool isJetHead(const QByteArray &head)
{
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

bool isJetFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && isJetHead(f.read(100));
}

[[noreturn]] void failOn(const QString &path, const QString &why, int number)
{
    throw AppError(number, QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), why), kSource);
}

[[noreturn]] void damagedFile(const QString &path, const QString &kindName)
{
    failOn(path, QStringLiteral("파일을 읽을 수 없습니다. 손상되었거나 %1 파일이 아닙니다.").arg(kindName));
}

QString plainDecimal(QString text)
{
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('E'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString tableNameOf(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

[[noreturn]] void noSuchTable(const QString &path, const QString &table)
{
    throw AppError(AppError::NoSuchTable,
                   QStringLiteral("%1 파일에 '%2' 테이블이 없습니다.").arg(QFileInfo(path).fileName(), table), kSource);
}

void requireTable(const QString &path, const QString &name, const QString &table)
{
    if (table.compare(name, Qt::CaseInsensitive) != 0)
        noSuchTable(path, table);
}

QString fileBeside(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    const QString wanted = info.completeBaseName() + QLatin1Char('.') + extension;
    for (const QString &name : info.dir().entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    return QString();
}

void requireFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw AppError(AppError::FileNotFound, QStringLiteral("%1 파일을 찾을 수 없습니다.").arg(QFileInfo(path).fileName()),
                       kSource);
}

[[noreturn]] void notReadable(const QString &path)
{
    throw AppError(AppError::NotOurFile,
                   QStringLiteral("%1 파일은 읽을 수 있는 형식이 아닙니다.").arg(QFileInfo(path).fileName()), kSource);
}

std::unique_ptr<Source> openSourceHere(const QString &path, SourceKind kind, TextPage page)
{
    requireFile(path);
    switch (kind) {
    case SourceKind::Access:
    case SourceKind::MemberFile:
        if (isJetFile(path))
            return openAccess(path);
        break;
    case SourceKind::Dbase:
    case SourceKind::FoxPro:
        return openDbf(path, page);
    case SourceKind::Paradox:
        return openParadox(path);
    case SourceKind::Excel:
        return openSheet(path);
    case SourceKind::Lotus:
        break;
    }
    notReadable(path);
}

} // namespace importsrc
