#include "print/envelope_parts.h"

#include "platform/app_error.h"
#include "platform/vb.h"
#include "print/option_number.h"
#include "print/primitives.h"
#include "print/renderer.h"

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
        below += size;
    }
    return lines;
}

QList<PlacedText> zipLine(const QString &zip, double y, double x, double pitch, double dashGap, double dashFlag)
{
    QList<PlacedText> out;
    if (zip.size() == 7 && zip[3] == u'-') {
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

double liftedLineTop(double box1Top, double box2Top) { return box1Top + (box2Top - box1Top) / 3; }

MarkPlaces markPlaces(const MarkValues &mark, double down, int officeSize, int textSize, bool circle)
{
    const double top = optionNumber(mark.top) + down;
    const double left = optionNumber(mark.left);
    const QRectF box(left, top, optionNumber(mark.width), optionNumber(mark.height));
    MarkPlaces places;
    if (circle && box.width() != 0 && box.height() != 0)
        places.circle = box.normalized();
    const double textTop = top + optionNumber(mark.inTop);
    const double textLeft = left + optionNumber(mark.inLeft);
    places.postOffice = PlacedText{textTop, textLeft, mark.postOffice, officeSize};
    places.text = PlacedText{textTop + 7, textLeft, mark.text, textSize};
    return places;
}

void drawMark(Primitives &draw, const MarkPlaces &mark)
{
    // The picture this replaces was a one-pixel circle stretched to about 30 mm: a line of a quarter millimetre.
    constexpr double kPenMm = 0.25;
    drawMark(draw, mark, kPenMm / draw.canvas().target().dotMm());
}

void drawMark(Primitives &draw, const MarkPlaces &mark, double penDots)
{
    if (mark.circle) {
        canvas::Canvas &c = draw.canvas();
        const QRectF &r = *mark.circle;
        c.ellipse(r, penDots);
        c.line(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), penDots);
    }
    for (const PlacedText *t : {&mark.postOffice, &mark.text}) {
        if (int size = t->size; size > 0)
            draw.psPrnFontSize(size);
        draw.psPrnText(t->y, t->x, t->text);
    }
}

std::optional<int> currentMemberRow(const PrintRows *rows, const PrintRun *run)
{
    if (!rows || !run || run->currentKey == 0)
        return std::nullopt;
    const int row = rows->rowWhere(QStringLiteral("codeman"), QString::number(run->currentKey));
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

QString currentMemberMissingMessage()
{
    return QStringLiteral("현재 회원이 인쇄할 명단에 없어 라벨을 인쇄하지 않습니다.");
}

} // namespace print
