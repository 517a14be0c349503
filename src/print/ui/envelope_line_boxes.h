#pragma once
// The line boxes of the envelope screens (PicJul): the recipient's address lines, name, zip and barcode (frmNews:
// its phrases too), dragged inside the envelope drawing, with the honorific and the "받는 사람" box following the
// name and the first line. Their places are the settings' PicJul, in twips.
#include "members/record_display.h"
#include "print/ui/envelope_controls.h"

#include <QObject>
#include <QPoint>

struct PrintEnvironment;
class QWidget;

namespace print {

class FrmEnvelope;
struct EnvelopeLook;

class EnvelopeLineBoxes : public QObject {
public:
    // places: the settings the window keeps, whose PicJul the boxes follow and a drag changes.
    EnvelopeLineBoxes(FrmEnvelope &window, const EnvelopeLook &look, EnvelopeSettings &places, EnvelopeGuard guarded);

    // The boxes on `inner`, kept inside `envelope` while they move.
    void build(QWidget *inner, QWidget *envelope);
    // The member's lines in the boxes, each box at its place (JulPos).
    void JulPos(const members::RecordValues &member, const PrintEnvironment &env);
    void placeBox(int i, QPoint twips);

private:
    void boxDragged(int i);
    void placeFollowers();
    void showBarcodeSample();

    FrmEnvelope &w_;
    const EnvelopeLook &look_;
    EnvelopeSettings &places_;
    EnvelopeGuard guarded_;
};

} // namespace print
