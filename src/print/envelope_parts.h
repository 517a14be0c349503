#pragma once
// Pieces every envelope, label and wrapper renderer places the same way, as plain places in page millimetres:
// the sender lines stacked by their sizes, the zip code drawn digit by digit, the company line lifted when
// address line 2 is empty, and the postage-paid mark.
#include "print/envelope_settings.h"
#include "print/sender_list.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace canvas { class Canvas; }

namespace print {

class Primitives;
class PrintRows;

struct PlacedText {
    double y = 0;
    double x = 0;
    QString text;
    int size = 0;   // points; 0 where the caller's current size applies
    bool operator==(const PlacedText &) const = default;
};

// The sender lines txtSend(0..6) at x = left, each sized by txtSend(7..13) (rounded, halves to even): line k at
// top + factor x (s(0) + s(0) + ... + s(k - 1)) mm, so line 0 starts one of its heights below the top. A line of
// size 0 or less is left out and takes no room.
QList<PlacedText> senderLines(const SenderBoxes &boxes, double top, double left, double factor);

// The rectangle that texts placed along one row cover in the canvas's current font; empty when they draw nothing.
QRectF placedExtent(const canvas::Canvas &canvas, const QList<PlacedText> &texts);

// Texts at their places, each in its size (0: the current one).
void drawPlaced(Primitives &draw, const QList<PlacedText> &texts);
// Sets a size box's or option's points rounded (halves to even); a number that does not fit an Integer keeps the
// current size.
void setRoundedSize(Primitives &draw, double points);

// The zip code's characters at row y from x: "135-792" by the digit pitch, with dashGap on each side of the dash
// (the dash printed when dashFlag is 1, its room kept otherwise); a five-digit code by the pitch; anything else
// whole at x.
QList<PlacedText> zipLine(const QString &zip, double y, double x, double pitch, double dashGap, double dashFlag);

// The room kept between a route code's text and the bars moved below it.
constexpr double kRouteBarGapMm = 0.5;

// Where the bars' top-left corner goes: their own place, unless the route code's text crosses their rectangle
// (touching is not crossing); then just below that text, kRouteBarGapMm under it, at the same x. None when there
// are no bars; their own place when no route code is printed.
std::optional<QPointF> barcodePlace(const std::optional<QRectF> &routeText, const std::optional<QRectF> &bars);

// Whether a zip line gets a postal barcode: three digits, a dash and three digits, blanks around them allowed.
// Today's five-digit zips get none.
bool zipGetsBarcode(const QString &zip);
// What the barcode option and the barcode box tell the user about that.
QString zipBarcodeNote();

// The postal barcode below a zip line: only a code of three digits, a dash and three digits (blanks around it
// allowed) gets one, of its six digits at (x, y), moved below the route code's text (as psJBCodePrint drew it)
// where the two would cross.
void drawZipBarcodeOf(Primitives &draw, double x, double y, const QString &zip,
                      const std::optional<QRectF> &routeText = std::nullopt);

// The width of a postal barcode from its first slot's left edge to its last bar's right edge: 42 slots of
// kZipBarPitchMm, about 69 mm, however its digits fill them.
double zipBarcodeWidthMm();

// A label's route code and postal bars, both kept inside the label less kLabelGapMm at its right and bottom, in mm
// from the label's top-left corner. The route code stays at its own place when that is inside and clear of the
// label's texts; else it is lifted to the bottom of the room, and where it then crosses the zip line it moves up
// beside that line (right of it, else left of it). The bars stay at their box when that is inside the room and
// clear of every text and the route code; else they go below the route code (or below the zip line when no code
// prints), else left of the route code (the code moved to the room's right end), else below the route code moved
// up beside the zip line. Where none of these has room the bars are not printed: bars across two labels are
// worse than none.
struct LabelMarksIn {
    QSizeF room;                   // the label less the gap at the right and at the bottom
    QRectF zip;                    // the zip line as drawn
    QList<QRectF> texts;           // the label's other texts as drawn (address lines, name line)
    std::optional<QRectF> route;   // the route code at its own place; none when no code prints
    std::optional<QRectF> bars;    // the bars at their box (zipBarcodeRect); none when no bars are asked
};
struct LabelMarks {
    std::optional<QPointF> route;  // the route code's top-left corner
    std::optional<QPointF> bars;   // the bars' rectangle's top-left corner; none when there is no room
    bool operator==(const LabelMarks &) const = default;
};
LabelMarks labelMarks(const LabelMarksIn &in);

// Whether a label of this nominal width has room for the postal barcode at all.
bool labelHoldsZipBarcode(double labelWidthMm);
// What the label windows and the chooser say on a sheet whose labels have none.
QString labelNoBarcodeNote();

// The label sheets' one-member mode: the print-table row of the member `key` (codeman), none when the run's table
// does not hold that member (key 0: no member).
std::optional<int> oneMemberRow(const PrintRows &rows, qint64 key);
// What the user is told when that member is missing.
QString oneMemberMissingMessage();

// The gap real label stock leaves between two labels: a line fitted to its label stops this far before the next
// label's place.
inline constexpr double kLabelGapMm = 1.5;
// The room of a line fitted to its label: from where it starts in its cell (mm from the cell's left) to the end of
// the cell (the step from one label to the next) less the gap. The A4 sheets and the continuous labels fit by it.
double labelLineRoomMm(double startInCellMm, double cellStepMm);

// Where the company line goes when address line 2 is empty: a third of the way from box 1 to box 2 (tops in twips
// or in millimetres alike).
double liftedLineTop(double box1Top, double box2Top);

// The postage-paid mark of one envelope, `down` mm lower than its values say (the envelope's place on its sheet).
struct MarkPlaces {
    std::optional<QRectF> circle;   // the box the circle fills, cut by its horizontal diameter; none: texts only
    PlacedText postOffice;          // the upper text
    PlacedText text;                // the lower text, textDrop mm below the upper one
    bool operator==(const MarkPlaces &) const = default;
};
// The circle in the mark's box (a negative width or height extends it left or up; no circle when either is 0,
// or when `circle` is false: the texts alone), the post-office name at the text offsets from the box's corner,
// in officeSize points, and the mark text textDrop mm lower in textSize points. The six sizes are read as their
// texts' leading numbers, 0 when there is none.
MarkPlaces markPlaces(const MarkValues &mark, double down, int officeSize, int textSize, bool circle,
                      double textDrop = 7);
// Draws the mark: the circle and its diameter as vectors 0.25 mm wide on every target, the texts through the
// primitives (so a page's bottom guard holds for them as for any text), each in its size
// (0: the current one), the last left set.
void drawMark(Primitives &draw, const MarkPlaces &mark);
// The same with the circle's pen in device dots (the renderers keep the pen of the picture they replace).
void drawMark(Primitives &draw, const MarkPlaces &mark, double penDots);
// The circle and its diameter alone, in drawMark's pen: for pages that draw every mark's circle before the texts.
void drawMarkCircle(Primitives &draw, const QRectF &circle);

} // namespace print
