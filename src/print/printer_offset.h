#pragma once
// Each printer's own origin: an x and y offset in millimetres (right and down; negative allowed, 0 when none is
// set), kept in one small file of the settings folder and applied on paper only.
#include <QMap>
#include <QMarginsF>
#include <QPointF>
#include <QString>

#include <optional>

namespace print {

using PrinterOffsets = QMap<QString, QPointF>;

// The file: one line a printer, "<name>\t<x>\t<y>", UTF-8. Lines that do not read are skipped; a zero offset is
// not written, but for "PDF 파일" (its entry is the PDF's origin, and zero is the paper's corner).
QByteArray encodePrinterOffsets(const PrinterOffsets &offsets);
PrinterOffsets decodePrinterOffsets(const QByteArray &bytes);

// The largest offset the window takes either way, in millimetres.
inline constexpr double kMaxPrinterOffsetMm = 50;

QString printerOffsetFile(const QString &settingsFolder);
// Missing or unreadable file: no offsets.
PrinterOffsets loadPrinterOffsets(const QString &settingsFolder);
// Replaces the file whole or not at all; throws AppError with a Korean message when it cannot be written.
void savePrinterOffsets(const QString &settingsFolder, const PrinterOffsets &offsets);

QPointF printerOffset(const PrinterOffsets &offsets, const QString &printer);

// The margins a printer cannot print in, in millimetres, as the installed printer seam reports them; none for a
// printer that is not installed (or with no printers installed).
std::optional<QMarginsF> unprintableMargins(const QString &printer);
// The hint beside the offset boxes.
QString unprintableMarginsHint(const std::optional<QMarginsF> &margins);

// Where a page's positions count from, in millimetres from the paper's corner: the printable area's corner, as
// the layouts were made for (every default layout is tuned for an origin a printer margin in from the edge).
// A printer: the corner of the area its driver reports (unprintable), the paper's corner when it reports none.
// A PDF has no margin of its own: the corner of a typical office laser printer, 1/6 inch (4.23 mm) in from the
// left and top, unless "PDF 파일" has an offset of its own among the offsets, which then is its origin. The
// per-printer offset of a printer comes on top of this on paper only.
inline constexpr double kPdfOriginMm = 25.4 / 6;
QPointF printableOrigin(const QString &printer, const std::optional<QMarginsF> &unprintable,
                        const PrinterOffsets &offsets);

} // namespace print
