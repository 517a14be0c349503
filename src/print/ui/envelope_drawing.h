#pragma once
// The drawing of an envelope screen: the envelope's shadow, the dimension arrows from its edges to the blocks each
// margin measures with the extension lines where they meet them, the rule under the sender block and the
// paper-length arrow. Lines in twips, cut to whole pixels; the mouse goes through every piece.
#include <QColor>
#include <QFrame>
#include <QList>
#include <QRect>
#include <QString>
#include <array>

class QWidget;

namespace print {

struct EnvelopeLook;

// A thin straight line of the drawing (the sender block's bracket, the rule under it).
QFrame *drawnLine(QWidget *parent, const QString &name, const QRect &twips, const QColor &colour = Qt::darkGray);

struct EnvelopeDrawing {
    QList<QWidget *> sender;                 // the sender margins' arrows and extension lines, the rule
    std::array<QWidget *, 7> paperLength{};  // linPaper(0..6): the shaft, its end bars and its heads
};

// Draws on `inner` under `above` (the sender block), just above the envelope; frameHeight: the sender block's.
EnvelopeDrawing drawEnvelope(QWidget *inner, const EnvelopeLook &look, int frameHeight, QWidget *above);

} // namespace print
