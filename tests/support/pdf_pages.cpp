/*
 * Reads finished PDF files back for tests. Page sizes and embedded fonts are found by searching
 * the raw bytes, words and their boxes by running pdftotext. Points become millimetres by the
 * factor 25.4 / 72.
 */
#include "support/pdf_pages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

QList<QSizeF> pdfPageSizesMm(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character, so binary streams can't upset the search. A4's
    // 595 x 842 points come out as about 209.9 x 297.0 mm.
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
    // One point, about 0.35 mm, is allowed each way, which covers sizes rounded to whole points.
    constexpr double kPointMm = 25.4 / 72;
    return qAbs(pdfMm.width() - paperMm.width()) <= kPointMm && qAbs(pdfMm.height() - paperMm.height()) <= kPointMm;
}

QList<PdfWord> pdfWords(const QString &path, int page)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess run;
    const QString number = QString::number(page);
    run.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, path,
                     QStringLiteral("-")});
    // An empty list can mean a missing tool, a failure or a timeout as well as a page without
    // words.
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return {};
    constexpr double kMmPerPt = 25.4 / 72;
    QList<PdfWord> out;
    QXmlStreamReader xml(run.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const QPointF from(a.value("xMin").toDouble(), a.value("yMin").toDouble());
            const QPointF to(a.value("xMax").toDouble(), a.value("yMax").toDouble());
            // The box is read first because readElementText moves the reader on to the word's end
            // tag.
            out.append({xml.readElementText(), QRectF(from * kMmPerPt, to * kMmPerPt)});
        }
    }
    return out;
}

bool pdfHasText(const QString &path)
{
    QFile file(path);
    // Looks for an embedded font, not for words; the search also matches /FontFile2 and
    // /FontFile3.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/FontFile");
}

bool keepPdfToLook(const QString &path, const QString &name)
{
    const QString keep = qEnvironmentVariable("DONGMUN_KEEP_PDF");
    if (keep.isEmpty())
        return true;
    QDir().mkpath(keep);
    // QFile::copy doesn't overwrite, so a copy kept by an earlier run has to go first.
    QFile::remove(keep + u'/' + name);
    return QFile::copy(path, keep + u'/' + name);
}
