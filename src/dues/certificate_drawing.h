#pragma once
// PrintRoutine: the certificate page through the millimetre canvas, the same on the preview, a printer and a PDF.
// Fixed texts take the print font with their own size and weight; data cells keep their own font, size and
// weight; the ruled lines are grey. Only the preview shows the light-yellow boxes of cells 0 to 31.
#include "dues/certificate_page.h"
#include "platform/canvas.h"

#include <QImage>

namespace dues {

// The light-yellow of the data boxes on the screen (&H00C0FFFF).
inline const QColor kCellYellow{0xFF, 0xFF, 0xC0};
// The grey of the ruled lines (&H00808080).
inline const QColor kLineGrey{0x80, 0x80, 0x80};

// A twips place of the layout in millimetres.
QPointF twipsToMm(QPointF twips);
QRectF twipsToMm(const QRectF &twips);

// Draws the page; the seal (when the page shows it and the picture is not null) first, under the texts.
void PrintRoutine(canvas::Canvas &canvas, const CertificatePage &page, const QImage &seal, const QString &printFont,
                  bool preview);

} // namespace dues
