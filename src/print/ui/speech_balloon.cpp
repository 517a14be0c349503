/*
 * Paints the bubble and its tail as one outline, worked out from the widget's size at each paint.
 */
#include "print/ui/speech_balloon.h"

#include <QPainter>
#include <QPainterPath>

namespace print {

SpeechBalloon::SpeechBalloon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    // Presses go through to the widget beneath, so the balloon doesn't block dragging there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
}

void SpeechBalloon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = body();
    QPainterPath bubble;
    bubble.addRoundedRect(b, 10, 10);
    QPolygonF tail;
    // The tail's upper corners lie one pixel inside the body, so that the two shapes overlap and
    // united() leaves no line between them.
    tail << QPointF(b.left() + b.width() * 0.30, b.bottom() - 1) << QPointF(b.left() + b.width() * 0.12, height() - 2)
         << QPointF(b.left() + b.width() * 0.50, b.bottom() - 1);
    QPainterPath tailPath;
    tailPath.addPolygon(tail);
    tailPath.closeSubpath();
    bubble = bubble.united(tailPath);
    p.setPen(QPen(QColor(128, 128, 0), 1));
    p.setBrush(QColor(255, 255, 128));
    p.drawPath(bubble);
    p.setPen(Qt::black);
    p.drawText(b.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace print
