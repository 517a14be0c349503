/*
 * Shows a zip's barcode in a label as a picture, or a caption where there is no code to show. The
 * bar positions come from zipBarcodeBars in millimetres and are stretched to the label's pixels.
 */
#include "print/ui/zip_barcode_sample.h"

#include "common/text_helpers.h"
#include "print/envelope_parts.h"
#include "print/primitives.h"
#include "print/zip_barcode.h"

#include <QPainter>

namespace print {

QList<QRectF> sampleBarcodeBars(QSize box, const QString &digits)
{
    const QList<double> lefts = zipBarcodeBars(0, digits);
    QList<QRectF> bars;
    if (lefts.isEmpty() || box.isEmpty())
        return bars;
    // From the first bar's left edge to the last bar's right edge across the box.
    const double first = lefts.first();
    // The positions are left edges, so one bar width is added to make the last bar end at the
    // box's right edge.
    const double scale = box.width() / (lefts.last() - first + kBarMm.width());
    // A fifth of the height stays free above and below: a box 50 high gets bars 30 high.
    const double margin = box.height() / 5.0;
    for (double left : lefts)
        bars.append(QRectF((left - first) * scale, margin, kBarMm.width() * scale, box.height() - 2 * margin));
    return bars;
}

QPixmap sampleBarcode(QSize box, const QString &digits)
{
    QPixmap picture(box);
    picture.fill(QColor(255, 255, 192));
    QPainter p(&picture);
    for (const QRectF &bar : sampleBarcodeBars(box, digits))
        p.fillRect(bar, Qt::black);
    return picture;
}

void showZipBarcodeSample(QLabel *box, const std::optional<QString> &zip)
{
    box->setToolTip(zipBarcodeNote());
    if (zip && zipGetsBarcode(*zip)) {
        box->setText(QString());
        box->setPixmap(sampleBarcode(box->contentsRect().size(), Su(zip->trimmed())));
    } else {
        // A QLabel holds either a picture or a text, so the text is set last.
        box->setPixmap(QPixmap());
        box->setText(zip ? QStringLiteral("바코드 없음(5자리 우편번호)") : QStringLiteral("우편번호 바코드(ddd-ddd만)"));
    }
}

} // namespace print
