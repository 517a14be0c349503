/*
 * Finds the route code of a zip, sets the font for it, and draws it, measures it, or places it
 * together with the postal bars of a label. Drawing and measuring both go through codeInItsFont,
 * so a size measured first fits the text drawn later. Bold lasts from that helper to the end of
 * its caller. drawLabelMarks measures first, lets labelMarks settle the places, and draws only
 * what came back with a place.
 */
#include "print/route_code.h"

#include "print/envelope_parts.h"
#include "common/text_helpers.h"
#include "print/zip_barcode.h"

namespace print {
namespace {
constexpr int kRouteSizeBox = 4;
constexpr int kGiroKind = 15;
} // namespace

QString routeCodeText(const PrintRun &run, db::Database *zipFile, const QString &zip)
{
    if (!run.routeCodesMarked)
        return {};
    return addresses::routeCodeToPrint(zipFile, run.jbApi, zip);
}

namespace {

// The run's code of zip with the font set to draw it; empty (the font untouched) when there is none.
QString codeInItsFont(PageContext &page, const QString &zip)
{
    if (!page.run)
        return {};
    const QString code = routeCodeText(*page.run, page.zipFile, zip);
    if (code.isEmpty())
        return {};
    Primitives &p = *page.draw;
    p.psPrnBold(true);
    if (page.run->kind != kGiroKind)
        setRoundedSize(p, page.sizes[kRouteSizeBox]);   // a size too large keeps the one before
    return code;
}

} // namespace

std::optional<QRectF> psJBCodePrint(PageContext &page, double x, double y, int dy, const QString &zip)
{
    const QString code = codeInItsFont(page, zip);
    if (code.isEmpty())
        return std::nullopt;
    Primitives &p = *page.draw;
    p.psPrnText(y + dy, x, code);
    // Measured before bold goes off, since the regular face would give another width.
    const QRectF drawn(x, y + dy, p.canvas().textWidth(code), p.canvas().textHeight());
    p.psPrnBold(false);
    return drawn;
}

std::optional<QSizeF> routeCodeSize(PageContext &page, const QString &zip)
{
    const QString code = codeInItsFont(page, zip);
    if (code.isEmpty())
        return std::nullopt;
    const canvas::Canvas &c = page.draw->canvas();
    const QSizeF size(c.textWidth(code), c.textHeight());
    page.draw->psPrnBold(false);
    return size;
}

void drawLabelMarks(PageContext &page, const LabelMarksOnPage &at, const QString &zip)
{
    const QString code = zip.trimmed();
    // labelMarks works from the label's own corner, so places go in less the corner and come back
    // plus it. With the label at (100, 50), a zip line at (110, 60) goes in as (10, 10).
    const QPointF corner = at.label.topLeft();
    LabelMarksIn in;
    in.room = at.label.size();
    in.zip = at.zip.translated(-corner);
    for (const QRectF &t : at.texts)
        in.texts << t.translated(-corner);
    if (const auto size = routeCodeSize(page, code))
        in.route = QRectF(at.routeAt - corner, *size);
    // Empty digits stand for a zip without bars, and the test below then leaves the bars unset.
    const QString digits = zipGetsBarcode(code) ? Su(code) : QString();
    std::optional<QRectF> bars;
    if (at.barsAt && !digits.isEmpty())
        bars = zipBarcodeRect(at.barsAt->x(), at.barsAt->y(), digits);
    if (bars)
        in.bars = bars->translated(-corner);
    const LabelMarks marks = labelMarks(in);
    if (marks.route)
        psJBCodePrint(page, corner.x() + marks.route->x(), corner.y() + marks.route->y(), 0, code);
    if (marks.bars && bars) {
        // The rectangle starts at the first bar; the code is drawn from its first slot.
        const QPointF moved = corner + *marks.bars - bars->topLeft();
        // With barsAt (20, 30), first bar at (21, 30) and a chosen page place of (26, 32), moved
        // is (5, 2) and drawing starts at (25, 32).
        psZipBarcode(*page.draw, at.barsAt->x() + moved.x(), at.barsAt->y() + moved.y(), digits);
    }
}

} // namespace print
