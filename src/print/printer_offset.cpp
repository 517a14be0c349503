/*
 * Keeps a map from printer name to millimetre offset in a tab-separated text file, and works out
 * where a page's positions count from. Loading reads the file and decodes it, and saving encodes
 * the map and replaces the file. A save writes only the map it is given, so a caller changing one
 * printer must start from the loaded map or the other entries are lost.
 */
#include "print/printer_offset.h"

#include "platform/app_error.h"
#include "platform/safe_file.h"
#include "print/preview_paging.h"
#include "print/printer_seam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace print {

namespace {

const QString kFileName = QStringLiteral("print_offsets.txt");

std::optional<double> offsetNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > kMaxPrinterOffsetMm)
        return std::nullopt;
    return v;
}

QString mm(double v) { return QString::number(v, 'f', 1); }

} // namespace

QByteArray encodePrinterOffsets(const PrinterOffsets &offsets)
{
    QByteArray out;
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
        // A zero offset is no offset, but a zero PDF origin is the paper's corner, chosen.
        if (it.key().isEmpty() || (it.value().isNull() && it.key() != kPdfPrinter))
            continue;
        out += it.key().toUtf8() + '\t' + QByteArray::number(it.value().x()) + '\t' +
               QByteArray::number(it.value().y()) + '\n';
    }
    return out;
}

PrinterOffsets decodePrinterOffsets(const QByteArray &bytes)
{
    PrinterOffsets offsets;
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        // Dropping the carriage return lets a file with CRLF line ends read the same. The empty
        // piece after the last newline has one part and is skipped below.
        const QStringList parts = QString(line).remove(QLatin1Char('\r')).split(QLatin1Char('\t'));
        if (parts.size() != 3 || parts[0].isEmpty())
            continue;
        const std::optional<double> x = offsetNumber(parts[1]);
        const std::optional<double> y = offsetNumber(parts[2]);
        if (x && y)
            offsets.insert(parts[0], QPointF(*x, *y));
    }
    return offsets;
}

// The folder must end with a separator, since the name is appended as it stands.
QString printerOffsetFile(const QString &settingsFolder) { return settingsFolder + kFileName; }

PrinterOffsets loadPrinterOffsets(const QString &settingsFolder)
{
    QFile file(printerOffsetFile(settingsFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodePrinterOffsets(file.readAll());
}

void savePrinterOffsets(const QString &settingsFolder, const PrinterOffsets &offsets)
{
    const QString path = printerOffsetFile(settingsFolder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const safefile::Result written = safefile::write(path, encodePrinterOffsets(offsets)); !written)
        throw AppError(AppError::PermissionDenied,
                       QStringLiteral("인쇄 위치 보정 값을 저장하지 못했습니다.\n") + written.message);
}

QPointF printerOffset(const PrinterOffsets &offsets, const QString &printer) { return offsets.value(printer); }

std::optional<QMarginsF> unprintableMargins(const QString &printer)
{
    PrinterSeam *printers = printerSeam();
    return printers ? printers->unprintableMargins(printer) : std::nullopt;
}

QString unprintableMarginsHint(const std::optional<QMarginsF> &margins)
{
    if (!margins)
        return QStringLiteral("이 프린터의 인쇄되지 않는 가장자리를 알 수 없습니다.");
    return QStringLiteral("인쇄되지 않는 가장자리: 왼쪽 %1, 위 %2, 오른쪽 %3, 아래 %4 mm")
        .arg(mm(margins->left()), mm(margins->top()), mm(margins->right()), mm(margins->bottom()));
}

QPointF printableOrigin(const QString &printer, const std::optional<QMarginsF> &unprintable,
                        const PrinterOffsets &offsets)
{
    // A stored PDF entry replaces the default instead of adding to it: (10, 5) gives an origin of
    // (10, 5), and no entry gives about (4.23, 4.23).
    if (printer == kPdfPrinter)
        return offsets.value(printer, QPointF(kPdfOriginMm, kPdfOriginMm));
    return unprintable ? QPointF(unprintable->left(), unprintable->top()) : QPointF();
}

} // namespace print
