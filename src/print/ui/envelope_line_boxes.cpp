/*
 * Keeps the draggable line boxes in step with the settings' places. build makes the boxes, JulPos
 * fills and places them for a member, and a drag writes the new place back into the settings.
 * Places are kept in twips and converted to pixels when a widget is moved. The two controls that
 * follow a box are placed from the stored places, not from the boxes on screen.
 */
#include "print/ui/envelope_line_boxes.h"

#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "print/continuous_sheet.h"
#include "print/envelope_parts.h"
#include "print/ui/envelope_look.h"
#include "print/ui/frm_envelope.h"
#include "print/ui/zip_barcode_sample.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace print {

// look and places are held by reference and must outlive this object.
EnvelopeLineBoxes::EnvelopeLineBoxes(FrmEnvelope &window, const EnvelopeLook &look, EnvelopeSettings &places,
                                     EnvelopeGuard guarded)
    : QObject(&window), w_(window), look_(look), places_(places), guarded_(std::move(guarded))
{
}

void EnvelopeLineBoxes::build(QWidget *inner, QWidget *envelope)
{
    QFont boxFont(QStringLiteral("굴림체"));
    boxFont.setPointSizeF(look_.fontPoints);
    for (int i = 0; i < kEnvelopeBoxes; ++i) {
        auto *b = new QLabel(inner);
        b->setFont(boxFont);
        b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        b->setFrameShape(QFrame::Box);
        fillColours(b, QColor(255, 255, 192));
        w_.PicJul[i] = b;
        // The label exists even where the screen has no use for it, so loops over PicJul need no
        // null check; on the card screen boxes 6 and 7 stop here.
        if (!(i < 6 || look_.wrapper || (i == 6 && look_.barcodeBox))) {
            b->hide();
            continue;
        }
        // Box 7 has no size of its own and takes that of box 6.
        b->resize(twips::px(look_.boxSizes[std::min(i, 6)]));
        // A face taller than the named one (its stand-in where that is missing) shrinks until the line shows whole.
        b->setFont(fontFittingHeight(boxFont, b->contentsRect().height()));
        b->setCursor(Qt::SizeAllCursor);
        // Kept inside the envelope drawing while it moves, and so in the files' 16-bit range.
        ChildDrag::install(
            b, [this, i](QWidget *) { guarded_(QStringLiteral("PicJul_MouseMove"), [&] { boxDragged(i); }); },
            envelope);
    }
    if (look_.barcodeBox)
        w_.PicJul[6]->setToolTip(zipBarcodeNote());
    w_.PicJul[6]->hide();
    w_.PicJul[7]->hide();
}

void EnvelopeLineBoxes::JulPos(const members::RecordValues &member, const PrintEnvironment &env)
{
    const auto texts = lineTexts(member, env);
    for (int i = 0; i < kLineBoxes; ++i) {
        w_.PicJul[i]->setText(texts[i]);
        w_.PicJul[i]->setVisible(lineBoxShown(i, env.giLineCount));
    }
    for (int i = 0; i < (look_.wrapper ? 8 : 7); ++i)
        placeBox(i, places_.PicJul[i]);
    // The sample reads the text of box 5, so it comes after the texts are set.
    if (look_.barcodeBox)
        showBarcodeSample();
}

// The barcode box shows bars only for a zip that gets them on paper; a five-digit zip gets a word instead.
void EnvelopeLineBoxes::showBarcodeSample() { showZipBarcodeSample(w_.PicJul[6], w_.PicJul[5]->text()); }

// For box 0 or 4 the new place must already be in places_, which placeFollowers reads.
void EnvelopeLineBoxes::placeBox(int i, QPoint twipsPlace)
{
    w_.PicJul[i]->move(FrmEnvelope::pixels(twipsPlace));
    if (i == 0 || i == 4)
        placeFollowers();
}

void EnvelopeLineBoxes::placeFollowers()
{
    const QPoint name = places_.PicJul[4];
    w_.Text1[4]->move(FrmEnvelope::pixels(honorificPlace(name, look_.boxSizes[4].width())));
    const QPoint first = places_.PicJul[0];
    // A first line at y 3600 and 285 high puts the check box at y 3285.
    w_.ChkSendMan[1]->move(FrmEnvelope::pixels(QPoint(first.x(), first.y() - look_.boxSizes[0].height() - 30)));
}

void EnvelopeLineBoxes::boxDragged(int i)
{
    // Stored before placeFollowers runs, which would otherwise use the place from before the drag.
    places_.PicJul[i] = FrmEnvelope::twips(w_.PicJul[i]->pos());
    if (i == 0 || i == 4)
        placeFollowers();
}

} // namespace print
