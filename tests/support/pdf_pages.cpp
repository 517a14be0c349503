#include "support/pdf_pages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QList<QSizeF> pdfPageSizesMm(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"));
    QList<QSizeF> sizes;
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72);
    }
    return sizes;
}

bool samePdfPage(QSizeF pdfMm, QSizeF paperMm)
{
    constexpr double kPointMm = 25.4 / 72;
    return qAbs(pdfMm.width() - paperMm.width()) <= kPointMm && qAbs(pdfMm.height() - paperMm.height()) <= kPointMm;
}

bool pdfHasText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/FontFile");
}

bool keepPdfToLook(const QString &path, const QString &name)
{
    const QString keep = qEnvironmentVariable("DONGMUN_KEEP_PDF");
    if (keep.isEmpty())
        return true;
    QDir().mkpath(keep);
    QFile::remove(keep + u'/' + name);
    return QFile::copy(path, keep + u'/' + name);
}
