#pragma once
// The postage-paid mark on the envelope screens, at screen scale: a framed box holding a circle cut by its
// horizontal diameter (the mark's boxes lie on it).
#include <QFrame>

namespace print {

class EnvelopeMarkDrawing : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace print
