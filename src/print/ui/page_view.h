#pragma once
// A page drawn into an image at the screen's resolution times a zoom, for a window that previews pages of its
// own. The widget is as large as the image; put it into a scroll area to move over the page.
//
// Usage:
//     auto *view = new print::PageView;
//     view->setPage({210, 297}, [this](canvas::Canvas &c) { draw(c); });   // draws at once
//     scrollArea->setWidget(view);
//     view->redraw();                                                        // after what the page shows changed
#include "platform/canvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace print {

class PageView : public QWidget {
    Q_OBJECT
public:
    using Draw = std::function<void(canvas::Canvas &canvas)>;

    explicit PageView(QWidget *parent = nullptr);

    // The page's size and what draws it; the page is drawn at once.
    void setPage(QSizeF pageMm, Draw draw);
    // Where the page's positions count from, mm from the paper's corner (the run's origin, runOrigin).
    void setOrigin(QPointF originMm);
    // 1 is the paper's own size on the screen.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    QSizeF pageMm() const { return pageMm_; }
    // Screen pixels to the millimetre at the zoom.
    double pixelsPerMm() const;
    // Draws the page into a new image and shows it.
    void redraw();
    const QImage &image() const { return image_; }

    QSize sizeHint() const override { return image_.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double screenDpi() const;

    QSizeF pageMm_{210, 297};
    QPointF origin_;
    double zoom_ = 1;
    Draw draw_;
    QImage image_;
};

} // namespace print
