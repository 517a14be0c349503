/*
 * Keeps a page as a ready-made image. Each setter stores its value and calls redraw, which
 * rebuilds the image through the caller's draw function; painting the widget then only copies that
 * image.
 */
#include "print/ui/page_view.h"

#include <QPainter>
#include <QScreen>

namespace print {

PageView::PageView(QWidget *parent) : QWidget(parent) {}

void PageView::setPage(QSizeF pageMm, Draw draw)
{
    pageMm_ = pageMm;
    draw_ = std::move(draw);
    redraw();
}

void PageView::setOrigin(QPointF originMm)
{
    origin_ = originMm;
    redraw();
}

void PageView::setZoom(double zoom)
{
    zoom_ = zoom;
    redraw();
}

double PageView::screenDpi() const
{
    const QScreen *s = screen();
    return s ? s->logicalDotsPerInch() : 96;
}

double PageView::pixelsPerMm() const
{
    // At 96 dpi and zoom 1 this is 96 / 25.4, about 3.78 pixels; zoom 2 doubles it.
    return screenDpi() / 25.4 * zoom_;
}

void PageView::redraw()
{
    image_ = canvas::PainterTarget::previewImage(pageMm_, screenDpi(), zoom_);
    if (draw_) {
        // The target is given image_, so it lives only inside this block, ending before the image
        // is measured and shown.
        std::unique_ptr<canvas::PainterTarget> target =
            canvas::PainterTarget::preview(image_, pageMm_, screenDpi(), zoom_);
        canvas::OffsetTarget origin(*target, origin_);
        canvas::Canvas canvas(origin, pageMm_);
        draw_(canvas);
    }
    setFixedSize(image_.size());
    update();
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

} // namespace print
