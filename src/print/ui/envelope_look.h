#pragma once
// The layout table of the envelope option screens: what each screen looks like and which controls it has, one row
// per screen. Places and sizes in twips of the screen's inner area.
#include "print/envelope_settings.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace print {

struct EnvelopeLook {
    EnvelopeScreen screen;
    QString caption;
    QSize size;
    QRect envelope;              // Shape1, the envelope drawing that the boxes stay inside
    QPoint frameSend;
    int frameHeight;
    bool barcodeBox;             // PicJul(6) exists
    bool startNumber;            // txtSu exists
    bool feedPositions;          // OptPos(0..3) exist
    bool lengthAlways;           // Text1(8) shown whatever the kind
    bool wrapper;                // frmNews: wrapper phrases in place of the envelope phrase, no count, no menu
    double fontPoints;           // the line boxes' font
    std::array<QSize, 7> boxSizes;
    std::array<QString, 5> captions;   // Label2(0), (3), (4), (5), (6)
    std::array<int, 5> limits;         // Text1(9), (5), (6), (7), (8); 0: none
    QPoint mark, markButton;           // Picture1 and cmdSuPost(0)
    std::array<QPoint, 5> marginBoxes; // Text1(9), (5), (6), (7), (8), each with its caption beside it
    // The dimension arrows, from the envelope's edge to the block each margin measures: recipient left, sender
    // top, recipient top, sender left (shaft Line1(a), heads Line2(4a) .. Line2(4a + 3)).
    std::array<QLine, 4> arrows;
    QPoint balloon;                    // Picture2; the wrapper screen has none
};

// The screen's row; frmPutSend's for a screen without one.
const EnvelopeLook &envelopeLook(EnvelopeScreen screen);

} // namespace print
