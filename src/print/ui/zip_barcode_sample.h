#pragma once
// The barcode box's sample picture on the envelope, sheet and label screens.
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

namespace print {

// The bars of the barcode box's sample picture, in the box's pixels: the code of six zip digits across the box's
// width; none for anything else.
QList<QRectF> sampleBarcodeBars(QSize box, const QString &digits = QStringLiteral("135792"));
// The sample picture: those bars stretched to the box, on the boxes' yellow.
QPixmap sampleBarcode(QSize box, const QString &digits);
// A window's barcode box for the member's zip its zip box shows: the bars only for a zip that gets them on paper
// (zipGetsBarcode), a word for any other; with no member shown (none), a caption that names the zips that get
// one. The tooltip tells which zips get a barcode.
void showZipBarcodeSample(QLabel *box, const std::optional<QString> &zip);

} // namespace print
