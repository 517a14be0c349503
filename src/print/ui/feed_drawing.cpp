#include "print/ui/feed_drawing.h"

#include <QPainter>

namespace print {

FeedDrawing::FeedDrawing(QWidget *parent, int cells) : QWidget(parent), cells_(cells)
{
    setObjectName(QStringLiteral("PicFeed"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FeedDrawing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double cell = double(width()) / cells_;
    for (int i = 0; i < cells_; ++i) {
        const QRectF feed(i * cell + 4, 2, cell - 12, 4);
        p.fillRect(feed, QColor(128, 128, 128));
        // 좌, 중, 우 lie across the feed at its left, middle or right; 가로 stands turned, at the left.
        const bool turned = i == 3;
        const QSizeF card = turned ? QSizeF(feed.width() * 0.3, height() - 10.0)
                                   : QSizeF(feed.width() * 0.45, (height() - 10.0) * 0.6);
        const double left = i == 1 ? feed.center().x() - card.width() / 2
                          : i == 2 ? feed.right() - card.width()
                                   : feed.left();
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(QPointF(left, feed.bottom() + 2), card));
    }
}

} // namespace print
