/*
 * Works out where the shared pieces of envelopes and labels go, and draws them. The functions that
 * return places (senderLines, zipLine, markPlaces, labelMarks) draw nothing; drawPlaced, drawMark
 * and drawZipBarcodeOf put the pieces on the page through Primitives. The font size is state
 * shared by the drawing calls: a size once set stays for the next text, and a size of 0 relies on
 * that. Places are page millimetres, except in labelMarks, which counts from the label's corner.
 */
#include "print/envelope_parts.h"

#include "common/text_helpers.h"
#include "platform/app_error.h"
#include "platform/vb.h"
#include "print/option_number.h"
#include "print/primitives.h"
#include "print/renderer.h"
#include "print/zip_barcode.h"

#include <algorithm>

namespace print {

QList<PlacedText> senderLines(const SenderBoxes &boxes, double top, double left, double factor)
{
    QList<PlacedText> lines;
    // Line 0's height counts twice: the block starts one of its lines below the top.
    double below = std::max(optionNumber(boxes[7]), 0.0);
    for (int k = 0; k < 7; ++k) {
        const double size = optionNumber(boxes[7 + k]);
        if (size <= 0)
            continue;
        int points = 0;
        try {
            points = vb::CInt(size);
        } catch (const AppError &) {
            points = 0;     // a size too large to set: the current size stays
        }
        lines << PlacedText{top + factor * below, left, boxes[k], points};
        // The spacing adds the unrounded size: 10.5 prints at 10 points but takes 10.5.
        below += size;
    }
    return lines;
}

QRectF placedExtent(const canvas::Canvas &canvas, const QList<PlacedText> &texts)
{
    // A null rectangle adds nothing to a union, so the first text sets the extent. The texts' own
    // sizes are not looked at: the caller must have set the font they are drawn in.
    QRectF extent;
    for (const PlacedText &t : texts)
        if (!t.text.isEmpty())
            extent |= QRectF(t.x, t.y, canvas.textWidth(t.text), canvas.textHeight());
    return extent;
}

void drawPlaced(Primitives &draw, const QList<PlacedText> &texts)
{
    for (const PlacedText &t : texts) {
        if (t.size > 0) {
            int size = t.size;
            draw.psPrnFontSize(size);
        }
        draw.psPrnText(t.y, t.x, t.text);
    }
}

void setRoundedSize(Primitives &draw, double points)
{
    try {
        int size = vb::CInt(points);
        draw.psPrnFontSize(size);
    } catch (const AppError &) {
        // too large for a size: the current one stays
    }
}

std::optional<QPointF> barcodePlace(const std::optional<QRectF> &routeText, const std::optional<QRectF> &bars)
{
    if (!bars)
        return std::nullopt;
    if (!routeText || !routeText->intersects(*bars))
        return bars->topLeft();
    // Route text ending at 52 mm over bars that start at 50 sends the bars to 52.5.
    return QPointF(bars->x(), routeText->bottom() + kRouteBarGapMm);
}

bool zipGetsBarcode(const QString &zip)
{
    const QString code = zip.trimmed();
    return code.size() == 7 && code[3] == u'-';
}

QString zipBarcodeNote()
{
    return QStringLiteral("우편번호가 6자리(ddd-ddd)일 때만 바코드가 인쇄됩니다. 5자리 우편번호에는 인쇄되지 않습니다.");
}

void drawZipBarcodeOf(Primitives &draw, double x, double y, const QString &zip,
                      const std::optional<QRectF> &routeText)
{
    if (!zipGetsBarcode(zip))
        return;
    const QString digits = Su(zip.trimmed());
    if (const auto at = barcodePlace(routeText, zipBarcodeRect(x, y, digits)))
        psZipBarcode(draw, x, at->y(), digits);   // only the height moves: x is the first slot's, not the first bar's
}

// The last bar starts one pitch less than the slot count from the left, and its own width comes on
// top.
double zipBarcodeWidthMm() { return (kZipBarSymbols * kZipBarSlots - 1) * kZipBarPitchMm + kBarMm.width(); }

namespace {

constexpr double kFitSlackMm = 1e-6;   // what a sum of millimetres may stray by

// Without the slack, a rectangle that keptInRoom set flush with the right or bottom edge could
// fail here by a rounding error.
bool insideRoom(const QRectF &r, QSizeF room)
{
    return r.left() >= -kFitSlackMm && r.top() >= -kFitSlackMm && r.right() <= room.width() + kFitSlackMm &&
           r.bottom() <= room.height() + kFitSlackMm;
}

// r moved the least to lie inside the room; where it is larger than the room its left or top edge stays at 0.
QRectF keptInRoom(QRectF r, QSizeF room)
{
    // In a room 60 wide, a rectangle 20 wide at 50 moves to 40; one 70 wide gets -10 from the min,
    // which the max lifts to 0.
    r.moveLeft(std::max(0.0, std::min(r.left(), room.width() - r.width())));
    r.moveTop(std::max(0.0, std::min(r.top(), room.height() - r.height())));
    return r;
}

// Rectangles that merely touch do not cross, and one without width or height crosses nothing, so a
// text that draws nothing blocks no place.
bool crossesAny(const QRectF &r, const QList<QRectF> &others)
{
    return std::any_of(others.begin(), others.end(), [&](const QRectF &o) { return r.intersects(o); });
}

} // namespace

// Places the route code first, then tries the bars' places in order and takes the first that is
// clear. A choice may move the route code as well, but that move counts only when its bars fit;
// otherwise the code keeps the place found first.
LabelMarks labelMarks(const LabelMarksIn &in)
{
    QList<QRectF> texts = in.texts;
    texts << in.zip;
    const auto clear = [&](const QRectF &r, const QList<QRectF> &others) {
        return insideRoom(r, in.room) && !crossesAny(r, others);
    };
    // The route code beside the zip line, on its row: right of it, else left of it.
    const auto besideZip = [&](const QRectF &route) -> std::optional<QRectF> {
        QRectF r = route;
        r.moveTop(std::max(0.0, std::min(in.zip.top(), in.room.height() - r.height())));
        // With the zip line from 10 to 30 and a code 8 wide, the right place is 30.5 to 38.5; in a
        // room 36 wide that fails, and the left place, 1.5 to 9.5, is tried.
        r.moveLeft(in.zip.right() + kRouteBarGapMm);
        if (clear(r, texts))
            return r;
        r.moveLeft(in.zip.left() - kRouteBarGapMm - r.width());
        if (clear(r, texts))
            return r;
        return std::nullopt;
    };

    std::optional<QRectF> route;
    if (in.route) {
        route = *in.route;
        if (!clear(*route, texts)) {
            route = keptInRoom(*route, in.room);
            // When neither side of the zip line is clear, the code stays where keptInRoom put it
            // and is still printed.
            if (crossesAny(*route, texts))
                route = besideZip(*route).value_or(*route);
        }
    }
    LabelMarks out;
    if (route)
        out.route = route->topLeft();
    if (!in.bars)
        return out;

    const QRectF own = *in.bars;
    const auto withRoute = [&](const std::optional<QRectF> &r) {
        QList<QRectF> all = texts;
        if (r)
            all << *r;
        return all;
    };
    const auto below = [&](const std::optional<QRectF> &r) {
        QRectF b = keptInRoom(own, in.room);
        // The top is set after keptInRoom and may leave the room at the bottom; the clear test in
        // the loop then turns this choice down.
        b.moveTop(std::max(in.zip.bottom(), r ? r->bottom() : in.zip.bottom()) + kRouteBarGapMm);
        return b;
    };
    struct Choice {
        QRectF bars;
        std::optional<QRectF> route;
    };
    QList<Choice> choices{{own, route}, {below(route), route}};
    if (route) {
        QRectF right = *route;
        right.moveLeft(in.room.width() - right.width());
        QRectF left = own;
        // In a room 90 wide with a code 12 wide, the code goes to 78, and bars 69 wide at 20 move
        // left to 8.5. Bars already further left stay.
        left.moveLeft(std::min(own.left(), right.left() - kRouteBarGapMm - own.width()));
        left.moveTop(std::max(0.0, std::min(right.top(), in.room.height() - own.height())));
        if (clear(right, texts))
            choices << Choice{left, right};
        if (const auto up = besideZip(*route))
            choices << Choice{below(up), up};
    }
    for (const Choice &c : choices)
        if (clear(c.bars, withRoute(c.route))) {
            if (c.route)
                out.route = c.route->topLeft();
            out.bars = c.bars.topLeft();
            return out;
        }
    return out;
}

bool labelHoldsZipBarcode(double labelWidthMm) { return labelWidthMm - kLabelGapMm >= zipBarcodeWidthMm(); }

QString labelNoBarcodeNote()
{
    return QStringLiteral("이 라벨 용지는 폭이 좁아 우편번호 바코드를 인쇄할 자리가 없습니다. 바코드는 인쇄되지 않습니다.");
}

std::optional<int> oneMemberRow(const PrintRows &rows, qint64 key)
{
    if (key == 0)
        return std::nullopt;
    const int row = rows.rowOfMember(key);
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

QString oneMemberMissingMessage()
{
    return QStringLiteral("현재 회원이 인쇄할 명단에 없어 한사람만 채우기로 인쇄할 수 없습니다.\n"
                          "그 회원을 선택하여 다시 인쇄하십시오.");
}

QList<PlacedText> zipLine(const QString &zip, double y, double x, double pitch, double dashGap, double dashFlag)
{
    QList<PlacedText> out;
    if (zip.size() == 7 && zip[3] == u'-') {
        // With x 50, pitch 6 and dashGap 4 the digits stand at 50, 56 and 62, the dash at 66 and
        // the last three at 70, 76 and 82, whether or not the dash is printed.
        for (int i = 0; i < 3; ++i)
            out << PlacedText{y, x + i * pitch, zip.mid(i, 1)};
        if (dashFlag == 1)
            out << PlacedText{y, x + 2 * pitch + dashGap, QStringLiteral("-")};
        for (int i = 4; i < 7; ++i)
            out << PlacedText{y, x + 2 * pitch + 2 * dashGap + (i - 4) * pitch, zip.mid(i, 1)};
        return out;
    }
    // A five-digit code stored with blanks around it is spaced by its digits.
    const QString trimmed = zip.trimmed();
    if (trimmed.size() == 5) {
        for (int i = 0; i < 5; ++i)
            out << PlacedText{y, x + i * pitch, trimmed.mid(i, 1)};
        return out;
    }
    out << PlacedText{y, x, zip};
    return out;
}

// Tops of 300 and 600 give 400.
double liftedLineTop(double box1Top, double box2Top) { return box1Top + (box2Top - box1Top) / 3; }

// A line starting 4 mm into a 70 mm cell has 64.5 mm; the result is negative for a start beyond
// the gap.
double labelLineRoomMm(double startInCellMm, double cellStepMm) { return cellStepMm - startInCellMm - kLabelGapMm; }


MarkPlaces markPlaces(const MarkValues &mark, double down, int officeSize, int textSize, bool circle, double textDrop)
{
    const double top = optionNumber(mark.top) + down;
    const double left = optionNumber(mark.left);
    const QRectF box(left, top, optionNumber(mark.width), optionNumber(mark.height));
    MarkPlaces places;
    // A negative width or height is let through and turned positive by normalized; the texts below
    // still hang from the corner as it was given.
    if (circle && box.width() != 0 && box.height() != 0)
        places.circle = box.normalized();
    // With top 10, down 99, inTop 5 and textDrop 7 the upper text stands at 114 and the lower at
    // 121.
    const double textTop = top + optionNumber(mark.inTop);
    const double textLeft = left + optionNumber(mark.inLeft);
    places.postOffice = PlacedText{textTop, textLeft, mark.postOffice, officeSize};
    places.text = PlacedText{textTop + textDrop, textLeft, mark.text, textSize};
    return places;
}

namespace {

// The picture this replaces was a one-pixel circle stretched to about 30 mm: a line of a quarter millimetre.
double markPenDots(Primitives &draw)
{
    constexpr double kPenMm = 0.25;
    // Dots of 0.1 mm give a pen of 2.5 dots.
    return kPenMm / draw.canvas().target().dotMm();
}

void drawCircle(Primitives &draw, const QRectF &r, double penDots)
{
    canvas::Canvas &c = draw.canvas();
    c.ellipse(r, penDots);
    c.line(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), penDots);
}

} // namespace

void drawMark(Primitives &draw, const MarkPlaces &mark) { drawMark(draw, mark, markPenDots(draw)); }

void drawMarkCircle(Primitives &draw, const QRectF &circle) { drawCircle(draw, circle, markPenDots(draw)); }

void drawMark(Primitives &draw, const MarkPlaces &mark, double penDots)
{
    if (mark.circle)
        drawCircle(draw, *mark.circle, penDots);
    // The order matters when the lower text's size is 0: it then prints in the size just set for
    // the post office.
    for (const PlacedText *t : {&mark.postOffice, &mark.text}) {
        if (int size = t->size; size > 0)
            draw.psPrnFontSize(size);
        draw.psPrnText(t->y, t->x, t->text);
    }
}

} // namespace print
