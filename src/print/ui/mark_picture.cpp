/*
 * Draws the mark as a white square widget with two frameless line edits laid over it; the circle
 * itself comes from a free function that takes the painter and the box from its caller.
 */
#include "print/ui/mark_picture.h"

#include "platform/fonts.h"
#include "common/ui/twips.h"

#include <QLineEdit>
#include <QPainter>

namespace print {

namespace {

QLineEdit *markBox(QWidget *parent, double points, double left, double top)
{
    auto *box = new QLineEdit(parent);
    box->setFrame(false);
    box->setFont(fonts::font(QStringLiteral("굴림체"), points));
    box->setGeometry(twips::rect(left, top, 1395, 240));
    return box;
}

} // namespace

MarkPicture::MarkPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    resize(twips::px(1695), twips::px(1695));
    upper = markBox(this, 8.25, 135, 600);
    lower = markBox(this, 9, 120, 900);
}

void MarkPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // A one-pixel pen is centred on its path, so the circle is inset half a pixel on each side; at
    // the full rectangle part of the outline would fall outside the widget.
    paintMarkCircle(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void paintMarkCircle(QPainter &painter, const QRectF &circle)
{
    painter.drawEllipse(circle);
    painter.drawLine(QPointF(circle.left(), circle.center().y()), QPointF(circle.right(), circle.center().y()));
}

} // namespace print
