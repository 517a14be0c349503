/*
 * Turns two points in twips into a child widget placed round one line, which then paints that line
 * in its own coordinates; arrowHead supplies the pairs of points for the heads.
 */
#include "print/ui/drawn_stroke.h"

#include "common/twips.h"

#include <QPainter>

namespace print {

DrawnStroke::DrawnStroke(QWidget *parent, const QString &name, QPoint fromTwips, QPoint toTwips,
                         const QColor &colour, int width)
    : QWidget(parent), colour_(colour), width_(width)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint a = twips::px(fromTwips), b = twips::px(toTwips);
    setGeometry(QRect(a, b).normalized().adjusted(-width / 2, -width / 2, width - 1 - width / 2,
                                                  width - 1 - width / 2));
    // Painting uses the widget's own coordinates, so the ends are taken relative to pos(), which
    // setGeometry must have set first.
    from_ = a - pos();
    to_ = b - pos();
}

void DrawnStroke::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (from_.x() != to_.x() && from_.y() != to_.y())
        p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour_, width_);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(from_, to_);
}

std::array<QLine, 2> arrowHead(QPoint tip, QPoint towards)
{
    constexpr int kBack = 90, kSide = 60;   // twips
    const QPoint along = towards - tip;
    const int dx = along.x() == 0 ? 0 : (along.x() > 0 ? 1 : -1);
    const int dy = along.y() == 0 ? 0 : (along.y() > 0 ? 1 : -1);
    // A tip at (0, 0) with the shaft's other end at (500, 0) gives strokes to (90, 60) and (90,
    // -60).
    const QPoint back(dx * kBack, dy * kBack), side(dy * kSide, dx * kSide);
    return {QLine(tip, tip + back + side), QLine(tip, tip + back - side)};
}

} // namespace print
