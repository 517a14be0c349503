#pragma once
// The postal delivery route code beside an address, for the renderers that print addresses (envelopes, post
// cards, labels, wrappers, giro slips). Codes print only in a run whose chooser marked them (집배코드 ticked and
// filled); the text comes from the zip-code file's table, else from the codes the fill fetched for the run.
#include "print/renderer.h"

#include <QRectF>

#include <optional>

namespace print {

// The code of a zip as it prints in this run; empty when the run prints no codes or neither source knows the zip.
QString routeCodeText(const PrintRun &run, db::Database *zipFile, const QString &zip);

// Prints the code of zip at (y + dy, x), bold, in the size of the route-code box ("집배", size box 4; the giro
// slips, kind 15, keep the size their renderer set). Nothing happens, the font untouched, when there is no code.
// The size stays at the route-code size afterwards: the callers' layouts count on it. Returns the rectangle of the
// text drawn (its width and line height in the bold route-code font), none when nothing was drawn.
std::optional<QRectF> psJBCodePrint(PageContext &page, double x, double y, int dy, const QString &zip);

// The size the code of zip takes as psJBCodePrint draws it (bold, in the route-code size), for a layout that places
// it before drawing; none when no code prints. Leaves the font as psJBCodePrint does.
std::optional<QSizeF> routeCodeSize(PageContext &page, const QString &zip);

// The route code and the postal bars of one label, placed by labelMarks: everything in page millimetres.
struct LabelMarksOnPage {
    QRectF label;                    // the label's corner and its room (the label less the gap right and below)
    QRectF zip;                      // the zip line as drawn
    QList<QRectF> texts;             // the label's other texts as drawn
    QPointF routeAt;                 // the route code's own place
    std::optional<QPointF> barsAt;   // the bars' first slot at their box; none when no bars are asked
};
// Draws them for zip (as its line holds it): the code where the run prints one, the bars where the zip has the
// six-digit form and the label has room.
void drawLabelMarks(PageContext &page, const LabelMarksOnPage &at, const QString &zip);

} // namespace print
