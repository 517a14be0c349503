#include "platform/xlsx_parts.h"

#include "platform/app_error.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <QXmlStreamReader>

#include <zip.h>

namespace xlsx {

namespace {

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw AppError(AppError::InvalidArgument, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why),
                   QStringLiteral("xlsx_parts"));
}

} // namespace

QByteArray readPart(zip_t *archive, const QString &name, const QString &path)
{
    zip_stat_t st;
    const QByteArray n = name.toUtf8();
    if (zip_stat(archive, n.constData(), 0, &st) != 0)
        return {};
    if (st.size > zip_uint64_t(kMaxPartBytes))
        fail(path, QStringLiteral("엑셀 화일의 시트가 너무 큽니다."));
    zip_file_t *f = zip_fopen(archive, n.constData(), 0);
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
    QStringList ids;
    {
        QXmlStreamReader r(readPart(archive, QStringLiteral("xl/workbook.xml"), path));
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute &a : r.attributes())
                    if (a.name() == QLatin1String("id"))
                        ids << a.value().toString();
    }
    QList<QPair<QString, QString>> targets;
    {
        QXmlStreamReader r(readPart(archive, QStringLiteral("xl/_rels/workbook.xml.rels"), path));
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship"))
                targets << qMakePair(r.attributes().value(QLatin1String("Id")).toString(),
                                     r.attributes().value(QLatin1String("Target")).toString());
    }
    QStringList parts;
    for (const QString &id : ids)
        for (const auto &[rid, target] : targets)
            if (rid == id)
                parts << (target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target);
    return parts;
}

} // namespace xlsx
