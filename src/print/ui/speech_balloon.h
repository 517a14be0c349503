#pragma once
// The balloon of the envelope screens' drawing: a yellow speech bubble telling that the address lines move with
// the mouse.
#include <QRectF>
#include <QString>
#include <QWidget>

namespace print {

class SpeechBalloon : public QWidget {
public:
    explicit SpeechBalloon(QWidget *parent);

    static QString text() { return QStringLiteral("주소 위치는 마우스로 끌어서 조정할 수 있습니다"); }

    // The bubble's body; the tail below it points down and left, to the address lines.
    QRectF body() const { return QRectF(1.5, 1.5, width() - 3, height() * 0.72); }

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace print
