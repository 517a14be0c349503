/*
 * Times the program's slip printing and preview against a plain QPainter doing the same sheets,
 * and prints the comparison. timeSlips() first counts what is drawn, then measures the PDF and
 * then the preview, and report() turns the collected times into figures per sheet. The plain
 * sheets come from a callback that receives the painter and a page number.
 */
#include "support/plain_slip.h"

#include <QFile>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

namespace bench {

// Commas go in from the right so that earlier positions stay valid: 1234567 becomes 1234,567 and
// then 1,234,567.
QString thousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Anything but a digit is skipped, the sign too, so "-1,234" gives 1234. Digits stop counting once
// 18 significant ones are taken, which keeps the value within 64 bits.
qint64 digitsOf(const QString &text)
{
    qint64 v = 0;
    for (const QChar c : text)
        if (c.isDigit() && v < 100000000000000000)
            v = v * 10 + c.digitValue();
    return v;
}

qlonglong plainPdf(const print::PrintJob &job, const QString &path, const PlainSheet &sheet)
{
    QPdfWriter writer(path);
    // The page is set up before the painter begins, since the painter takes its resolution from
    // the writer at that moment.
    canvas::setupPdfPage(writer, print::pageLayoutOf(job.paper));
    PlainPainter painter(writer, job.originMm);
    for (qsizetype n = 0; n < job.pages.size(); ++n) {
        if (n > 0)
            writer.newPage();
        sheet(painter, job.pages[n]);
    }
    return painter.texts();
}

// Every sheet is painted over the one before, so the image ends up holding the last one. One
// painter serves them all and keeps its fonts.
qlonglong plainImage(QImage &image, int sheets, const PlainSheet &sheet)
{
    PlainPainter painter(image, {});
    for (int n = 1; n <= sheets; ++n) {
        image.fill(Qt::white);
        sheet(painter, n);
    }
    return painter.texts();
}

SlipTimes timeSlips(const print::PrintJob &job, const print::PageDrawer &draw, const PlainSheet &plain,
                    const QString &bare, int runs, int previewPages, const std::function<void()> &prepare,
                    const std::function<void()> &plainPrepare)
{
    SlipTimes t;
    t.sheets = int(job.pages.size());
    t.previewPages = std::min(previewPages, t.sheets);
    {
        // What ours draws, counted once and kept nowhere.
        if (prepare)
            prepare();
        // A separate pass, so that counting adds nothing to the measured times.
        CountingTarget counted;
        print::drawPages(counted, job, draw);
        t.oursTexts = counted.texts;
        t.oursPictures = counted.pictures;
    }
    t.pdf = measure(runs, {QString(), [&] { t.printed = print::printPages(job, draw).printed; }, prepare},
                    {{QStringLiteral("a plain QPdfWriter + QPainter program reading the members and laying the slips "
                                     "out itself"),
                      [&] { t.plainTexts = plainPdf(job, bare, plain); }, plainPrepare}});
    const QSizeF pageMm = job.canvasMm;
    // Made once outside the measured work, so neither side is charged for allocating it.
    QImage image = canvas::PainterTarget::previewImage(pageMm, 96, 1);
    t.preview = measure(runs, {QString(), [&] {
                                   const auto target = canvas::PainterTarget::preview(image, pageMm, 96, 1);
                                   canvas::Canvas canvas(*target, pageMm);
                                   for (int n = 1; n <= t.previewPages; ++n) {
                                       canvas.clear();
                                       draw(canvas, n);
                                   }
                               }, prepare},
                        {{QStringLiteral("the same plain program on the same image"),
                          [&] { plainImage(image, t.previewPages, plain); }, plainPrepare}});
    return t;
}

void SlipTimes::report(const QString &what, const QString &ours, const QString &bare) const
{
    bench::report(what.arg(printed), pdf);
    // At least 1, so that a run that printed nothing does not divide by zero. A run of 120 ms over
    // 40 sheets shows as 3.000.
    const int sheetsPrinted = std::max(1, printed);
    std::printf("  %.3f ms a sheet (the plain program %.3f); PDF %.1f MB beside %.1f MB\n",
                pdf.ours.wallAt(50) / sheetsPrinted, pdf.baseline().wallAt(50) / sheetsPrinted,
                QFile(ours).size() / 1e6, QFile(bare).size() / 1e6);
    std::printf("  texts drawn: ours %lld, the plain program %lld; pictures: ours %lld\n", oursTexts, plainTexts,
                oursPictures);
    bench::report(QStringLiteral("preview pages (a 96 dpi image of the canvas), %1 pages").arg(previewPages), preview);
    const int shown = std::max(1, previewPages);
    std::printf("  %.3f ms a page (the plain program %.3f)\n", preview.ours.wallAt(50) / shown,
                preview.baseline().wallAt(50) / shown);
}

} // namespace bench
