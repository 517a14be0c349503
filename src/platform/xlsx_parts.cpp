#include "platform/xlsx_parts.h"

#include "platform/app_error.h"

#include <QDir>
#include <QList>
#include <QXmlStreamReader>

#include <zip.h>

namespace xlsx {

namespace {

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw AppError(AppError::InvalidArgument, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why),
                   QStringLiteral("xlsx_parts"));
}

// A relationship of the workbook, its target made a path inside the archive.
struct Relationship {
    QString id, type, part;
};

const QString kRelationships = QStringLiteral("xl/_rels/workbook.xml.rels");

// A relationship's target as a part name: from the package's root when it starts with "/", else from the folder
// of the workbook; "." and ".." steps resolved. A target that climbs out of the package names no part (empty).
QString resolvedTarget(const QString &target)
{
    const QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    QStringList parts;
    for (const QString &step : joined.split(QLatin1Char('/'))) {
        if (step.isEmpty() || step == QLatin1String("."))
            continue;
        if (step == QLatin1String("..")) {
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
            continue;
        }
        parts << step;
    }
    return parts.join(QLatin1Char('/'));
}

QList<Relationship> workbookRelationships(zip_t *archive, const QString &path)
{
    const QString &name = kRelationships;
    const QByteArray bytes = readPart(archive, name, path);
    QList<Relationship> out;
    QXmlStreamReader r(bytes);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")) {
            const QString target = r.attributes().value(QLatin1String("Target")).toString();
            if (r.attributes().value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;   // a link to something outside the file, no part of it
            if (resolvedTarget(target).isEmpty())
                failDamaged(path, name, QStringLiteral("이 화일 밖(%1)을 가리킵니다").arg(target.left(80)));
            out << Relationship{r.attributes().value(QLatin1String("Id")).toString(),
                                r.attributes().value(QLatin1String("Type")).toString(),
                                resolvedTarget(target)};
        }
    if (!bytes.isEmpty())
        checkEnded(r, name, path);
    return out;
}

} // namespace

void failDamaged(const QString &path, const QString &part, const QString &why)
{
    // Part names end in "xml" (엠엘, a closed syllable) or "rels" (렐스, an open one): the particle follows.
    QString said = why;
    if (!part.endsWith(QLatin1String("xml"), Qt::CaseInsensitive)) {
        if (said.startsWith(QStringLiteral("이 ")))
            said.replace(0, 1, QStringLiteral("가"));
        else if (said.startsWith(QStringLiteral("을 ")))
            said.replace(0, 1, QStringLiteral("를"));
    }
    fail(path, QStringLiteral("손상된 엑셀 화일입니다: %1%2").arg(part, said));
}

void checkEnded(const QXmlStreamReader &reader, const QString &part, const QString &path)
{
    if (!reader.hasError())
        return;
    failDamaged(path, part, reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
                                ? QStringLiteral("이 중간에 끝납니다")
                                : QStringLiteral("을 읽을 수 없습니다"));
}

QByteArray readPart(zip_t *archive, const QString &name, const QString &path)
{
    zip_stat_t st;
    const QByteArray n = name.toUtf8();
    // Part names are matched without regard to letter case, as Excel and LibreOffice match them.
    if (name.isEmpty() || zip_stat(archive, n.constData(), ZIP_FL_NOCASE, &st) != 0)
        return {};
    if (st.size > zip_uint64_t(kMaxPartBytes))
        fail(path, QStringLiteral("엑셀 화일의 시트가 너무 큽니다."));
    zip_file_t *f = zip_fopen_index(archive, st.index, 0);
    if (!f)
        fail(path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    QByteArray bytes(qsizetype(st.size), '\0');
    const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    if (got != zip_int64_t(st.size))
        fail(path, QStringLiteral("엑셀 화일을 읽을 수 없습니다."));
    return bytes;
}

QStringList sheetParts(zip_t *archive, const QString &path)
{
    static const QString workbook = QStringLiteral("xl/workbook.xml");
    QStringList ids;
    {
        const QByteArray bytes = readPart(archive, workbook, path);
        // A zip without its workbook part is a workbook that lost it, not one without sheets.
        if (bytes.isEmpty())
            failDamaged(path, workbook, QStringLiteral("이 없습니다"));
        QXmlStreamReader r(bytes);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute &a : r.attributes())
                    if (a.name() == QLatin1String("id"))
                        ids << a.value().toString();
        checkEnded(r, workbook, path);
    }
    const QList<Relationship> targets = workbookRelationships(archive, path);
    if (!ids.isEmpty() && targets.isEmpty())
        failDamaged(path, kRelationships, QStringLiteral("이 없습니다"));
    QStringList parts;
    for (const QString &id : ids)
        for (const Relationship &t : targets)
            if (t.id == id)
                parts << t.part;
    return parts;
}

QString workbookPart(zip_t *archive, const QString &path, const QString &type, const QString &fallback)
{
    const QString ending = QLatin1Char('/') + type;
    for (const Relationship &t : workbookRelationships(archive, path))
        if (t.type.endsWith(ending))
            return t.part;
    return fallback;
}

int columnNumber(const QString &letters)
{
    int n = 0;
    for (QChar ch : letters) {
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z') || n > 1000)
            return 0;
        n = n * 26 + (ch.unicode() - 'A' + 1);
    }
    return n;
}

QString columnName(int number)
{
    QString name;
    for (; number > 0; number = (number - 1) / 26)
        name.prepend(QChar('A' + (number - 1) % 26));
    return name;
}

} // namespace xlsx
