/*
 * Lets QFrame paint its border first, then draws the mark's circle, antialiased, four pixels
 * inside the widget's edges.
 */
#include "print/ui/envelope_mark_drawing.h"

#include "print/ui/mark_picture.h"

#include <QPainter>

namespace print {

void EnvelopeMarkDrawing::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintMarkCircle(p, QRectF(rect()).adjusted(4, 4, -4, -4));
}

} // namespace print
