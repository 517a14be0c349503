/*
 * Paints a small picture of the diary page from a sketch in millimetres: the page, its boxes, and
 * distance arrows with their marks. The constructor and setSettings replace sketch_, and
 * paintEvent reads it. Points go through toWidget, which derives scale and origin afresh from the
 * widget and page sizes, so a page of another shape needs no further update.
 */
#include "print/ui/diary_page_drawing.h"

#include <QPainter>
#include <QPainterPath>

namespace print {

namespace {
constexpr int kMargin = 6;               // pixels around the page
constexpr double kPixelsPerMm = 1.25;
const QColor kArrow(176, 0, 0);

// A distance: a line with a head at each end.
void distanceArrow(QPainter &p, const QLineF &line)
{
    p.drawLine(line);
    const double head = 5;
    // The line is taken once in each direction, so the same steps put a head at both ends.
    for (const QLineF &end : {line, QLineF(line.p2(), line.p1())}) {
        // A line shorter than a pixel gives no useful direction for a head.
        if (end.length() < 1)
            continue;
        // Runs from the tip back along the line. Turned 28 degrees to either side, it gives the
        // two rear corners of the head.
        QLineF back(end.p2(), end.p1());
        back.setLength(head);
        QLineF side1 = back, side2 = back;
        side1.setAngle(back.angle() + 28);
        side2.setAngle(back.angle() - 28);
        QPainterPath tip;
        tip.moveTo(end.p2());
        tip.lineTo(side1.p2());
        tip.lineTo(side2.p2());
        tip.closeSubpath();
        p.fillPath(tip, kArrow);
    }
}
} // namespace

DiaryPageDrawing::DiaryPageDrawing(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picPage"));
    // A landscape A4 page at 1.25 pixels per millimetre plus both margins: 371 + 12 by 263 + 12
    // pixels.
    setFixedSize(qRound(297 * kPixelsPerMm) + 2 * kMargin, qRound(210 * kPixelsPerMm) + 2 * kMargin);
    sketch_ = diaryPageSketch(DiarySettings());
}

void DiaryPageDrawing::setSettings(const DiarySettings &settings)
{
    sketch_ = diaryPageSketch(settings);
    update();
}

double DiaryPageDrawing::scale() const
{
    // The smaller ratio lets the page fit both ways. For a page of 210 by 297 they are 371 / 210 =
    // 1.77 and 263 / 297 = 0.89, so 0.89 is used.
    return std::min((width() - 2.0 * kMargin) / sketch_.page.width(), (height() - 2.0 * kMargin) / sketch_.page.height());
}

QPointF DiaryPageDrawing::origin() const
{
    const double s = scale();
    // Half of the room left over on each axis centres the page, so the tighter axis keeps just the
    // margin.
    return {(width() - sketch_.page.width() * s) / 2, (height() - sketch_.page.height() * s) / 2};
}

QPointF DiaryPageDrawing::toWidget(const QPointF &mm) const { return origin() + mm * scale(); }

void DiaryPageDrawing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    const QRectF page(origin(), sketch_.page * s);
    p.fillRect(page, kPage);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(page.adjusted(0, 0, -1, -1));
    // Distances past the page's edge stay off the drawing, as they would print.
    p.setClipRect(page);
    p.setPen(QPen(QColor(40, 60, 140), 1));
    for (const QRectF &box : sketch_.boxes) {
        const QRectF shown(toWidget(box.topLeft()), box.size() * s);
        p.fillRect(shown, kBox);
        p.drawRect(shown);
    }
    QFont marks = font();
    marks.setPixelSize(12);
    p.setFont(marks);
    // Arrows come after the boxes, whose fill would otherwise cover them.
    for (const DiarySketchArrow &a : sketch_.arrows) {
        const QLineF line(toWidget(a.line.p1()), toWidget(a.line.p2()));
        p.setPen(QPen(kArrow, 1));
        distanceArrow(p, line);
        const QPointF at = toWidget(a.markAt);
        p.drawText(QRectF(at.x() - 8, at.y() - 8, 16, 16), Qt::AlignCenter, a.mark);
    }
}

} // namespace print
