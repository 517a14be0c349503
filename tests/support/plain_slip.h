#pragma once
// What the giro benchmarks' plain baselines share: one QPainter on a QPdfWriter or on the preview's image, fonts
// made once each and kept, texts by their top-left corner in millimetres, spaced texts a character at a time,
// pictures stretched into their boxes; and the timing of a slip run's sheets, ours beside such a plain program, to
// PDF and as preview pages. Nothing is recorded: both sides lay every sheet out as they draw it.
#include "bench_report.h"
#include "support/plain_painter.h"
#include "platform/canvas.h"
#include "print/print_job.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;

namespace bench {

// A whole number grouped by thousands with commas, as a plain program writes an amount: 1,234,567; 0 as "0".
QString thousands(qint64 value);
// The digits of a text read as a whole number (0 for none).
qint64 digitsOf(const QString &text);

// One sheet (from 1) of a plain program's slips.
using PlainSheet = std::function<void(PlainPainter &, int sheet)>;
// Every sheet of the job into its PDF file (on its paper, from its origin), a new page for each after the first;
// the texts drawn.
qlonglong plainPdf(const print::PrintJob &job, const QString &path, const PlainSheet &sheet);
// Sheets 1 .. sheets on the image, each cleared white before it is drawn, from the image's corner.
qlonglong plainImage(QImage &image, int sheets, const PlainSheet &sheet);

// The texts with something to draw (not blanks alone) and the pictures of a run, counted as they are drawn and kept
// nowhere.
class CountingTarget : public canvas::Target {
public:
    void text(QPointF, QPointF, const QString &text, const canvas::FontKey &, const QColor &) override
    {
        texts += text.trimmed().isEmpty() ? 0 : 1;
    }
    void line(QPointF, QPointF, double, const QColor &) override {}
    void fillRect(const QRectF &, const QColor &) override {}
    void ellipse(const QRectF &, double, const QColor &, const QColor &) override {}
    void picture(const QImage &, const QRectF &) override { ++pictures; }
    void newSheet() override {}
    void clear() override {}
    double dotMm() const override { return 25.4 / 300; }
    qlonglong texts = 0, pictures = 0;
};

// A slip run's sheets: the job to PDF through the print path beside the plain program's PDF, and the first
// `previewPages` as preview pages (one 96-dpi image of the job's canvas, cleared and drawn page by page) beside the
// plain program on the same image, each `runs` rounds in turns; `prepare` runs before every run of ours (a run's
// caches emptied, as a run of the program starts) and `plainPrepare` before every run of the plain program.
struct SlipTimes {
    Comparison pdf;
    Comparison preview;
    int printed = 0;
    int sheets = 0;
    int previewPages = 0;
    qlonglong oursTexts = 0, oursPictures = 0, plainTexts = 0;
    // The blocks of both comparisons, the time a sheet and a page, and the texts of each side.
    void report(const QString &what, const QString &ours, const QString &bare) const;
};
SlipTimes timeSlips(const print::PrintJob &job, const print::PageDrawer &draw, const PlainSheet &plain,
                    const QString &bare, int runs, int previewPages, const std::function<void()> &prepare = {},
                    const std::function<void()> &plainPrepare = {});

} // namespace bench
