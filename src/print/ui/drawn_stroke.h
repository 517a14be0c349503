#pragma once
// One straight stroke of an envelope screen's drawing between two points in twips (a shaft, a stroke of an arrow
// head, a shadow); the mouse goes through it to what lies under it.
#include <QColor>
#include <QLine>
#include <QPoint>
#include <QWidget>
#include <array>

namespace print {

class DrawnStroke : public QWidget {
public:
    DrawnStroke(QWidget *parent, const QString &name, QPoint fromTwips, QPoint toTwips, const QColor &colour,
                int width = 1);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor colour_;
    int width_;
    QPoint from_, to_;
};

// The two strokes of an arrow head at `tip`, pointing away from `towards` (the other end of its shaft), in twips.
std::array<QLine, 2> arrowHead(QPoint tip, QPoint towards);

} // namespace print
