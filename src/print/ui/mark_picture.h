#pragma once
// The postage-paid mark as the envelope screens and the mark editor show it: a borderless box of 1695 x 1695
// twips holding a circle cut by its horizontal diameter, with the post-office name in a box in its upper half
// and the mark text in one in its lower half. A model of the mark, not drawn to scale.
#include <QWidget>

class QLineEdit;
class QPainter;
class QRectF;

namespace print {

// The mark's circle in `circle`, cut by its horizontal diameter, with the painter's pen.
void paintMarkCircle(QPainter &painter, const QRectF &circle);

class MarkPicture : public QWidget {
    Q_OBJECT
public:
    explicit MarkPicture(QWidget *parent = nullptr);

    QLineEdit *upper = nullptr;   // the post-office name, 굴림체 8.25 pt
    QLineEdit *lower = nullptr;   // the mark text, 굴림체 9 pt

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace print
