#include "platform/picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLocale>
#include <QtEndian>

#include <cmath>

namespace pictures {
namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr qint64 kChunkHead = 8;   // length and type; the data and a 4-byte check follow

Picture refused(const QString &reason, bool tooLarge = false) { return {{}, reason, tooLarge}; }

QString unreadable() { return QStringLiteral("그림 파일을 읽을 수 없습니다."); }

QString tooLargeReason(QSize size)
{
    const QLocale korean(QLocale::Korean);
    return QStringLiteral("그림이 너무 커서 읽지 않습니다(가로 %1, 세로 %2 픽셀). 한 변 %3 픽셀, 모두 %4 픽셀까지의 "
                          "그림을 골라 주십시오.")
        .arg(korean.toString(size.width()), korean.toString(size.height()), korean.toString(kMaxSide),
             korean.toString(kMaxPixels));
}

QString tooMuchMemoryReason(QSize size, qint64 bytes)
{
    const QLocale korean(QLocale::Korean);
    return QStringLiteral("그림이 너무 커서 읽지 않습니다(가로 %1, 세로 %2 픽셀, 풀면 %3MB). %4MB 안에 풀리는 그림을 "
                          "골라 주십시오.")
        .arg(korean.toString(size.width()), korean.toString(size.height()),
             korean.toString(bytes / (1024 * 1024)), korean.toString(kAllocationLimitMb));
}

// The bytes a pixel takes decoded: 8 for a PNG of 16-bit samples (it decodes to RGBA64), 4 for the others. Read
// from the start of the data, before the decoder moves on.
int pixelBytes(QIODevice &device)
{
    const QByteArray head = device.peek(kPngSignature.size() + 17);
    return head.startsWith(kPngSignature) && head.size() >= 25 && quint8(head.at(24)) == 16 ? 8 : 4;
}

// The size a picture is decoded at: its own, or scaled down (proportions kept) to at most kMaxDecodedPixels.
QSize decodedSize(QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels <= kMaxDecodedPixels)
        return size;
    const double factor = std::sqrt(double(kMaxDecodedPixels) / double(pixels));
    return QSize(qMax(1, int(size.width() * factor)), qMax(1, int(size.height() * factor)));
}

// Whether every chunk of a PNG lies inside the data, up to IEND. libpng (with the limits Qt lifts) allocates and
// clears a chunk's claimed length before reading it, even while telling the size: a 675-byte file claiming a
// 1.8 GB text chunk cost 1.8 GB.
bool pngChunksFit(QIODevice &device)
{
    const qint64 size = device.size();
    qint64 at = kPngSignature.size();
    while (at + kChunkHead <= size) {
        if (!device.seek(at))
            return false;
        const QByteArray head = device.read(kChunkHead);
        if (head.size() != kChunkHead)
            return false;
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        if (at + kChunkHead + length > size)
            return false;
        if (head.endsWith("IEND"))
            break;
        at += kChunkHead + length + 4;
    }
    return device.seek(0);
}

Picture readDevice(QIODevice &device, const QByteArrayList &formats)
{
    if (device.peek(kPngSignature.size()) == kPngSignature && !pngChunksFit(device))
        return refused(QStringLiteral("그림 파일이 손상되어 읽을 수 없습니다."));
    const int bytesPerPixel = pixelBytes(device);
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QByteArray format = reader.format();
    if (format.isEmpty() || (!formats.isEmpty() && !formats.contains(format)))
        return refused(unreadable());
    const QSize size = reader.size();
    if (!size.isValid())
        return refused(unreadable());
    if (size.width() > kMaxSide || size.height() > kMaxSide || qint64(size.width()) * size.height() > kMaxPixels)
        return refused(tooLargeReason(size), true);
    // A JPEG is decoded at the smaller size itself; the other kinds whole first, then scaled.
    const qint64 whole = qint64(size.width()) * size.height() * bytesPerPixel;
    if (format != "jpeg" && whole > qint64(kAllocationLimitMb) * 1024 * 1024)
        return refused(tooMuchMemoryReason(size, whole), true);
    if (const QSize shown = decodedSize(size); shown != size)
        reader.setScaledSize(shown);
    Picture out;
    out.image = reader.read();
    if (out.image.isNull())
        out.reason = unreadable();
    else if (format == "jpeg" && device.seek(0))
        out.cutShort = !jpegComplete(device.readAll());
    return out;
}

} // namespace

QString cutShortReason()
{
    return QStringLiteral("그림 파일의 끝부분이 없어(파일이 잘렸거나 손상됨) 그림 전체를 읽을 수 없습니다. "
                          "온전한 그림 파일을 골라 주십시오.");
}

bool jpegComplete(const QByteArray &b)
{
    const auto at = [&b](qsizetype i) { return static_cast<unsigned char>(b.at(i)); };
    if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 1 < b.size()) {
        if (at(i) != 0xFF) {
            ++i;   // coded data of a scan (or stray bytes, which the decoder passes over too)
            continue;
        }
        const unsigned char marker = at(i + 1);
        if (marker == 0xD9)
            return true;
        if (marker == 0xFF) {
            ++i;   // a fill byte before a marker
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;   // a stuffed FF in coded data, or a marker without a length
            continue;
        }
        if (i + 3 >= b.size())
            return false;
        const qsizetype length = (qsizetype(at(i + 2)) << 8) | at(i + 3);
        if (length < 2)
            return false;
        i += 2 + length;   // a segment: past its length, so an embedded thumbnail's end marker is not taken
    }
    return false;
}

Picture readFile(const QString &path, const QByteArrayList &formats)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("그림 파일을 열 수 없습니다."));
    return readDevice(file, formats);
}

Picture readBytes(const QByteArray &bytes, const QByteArrayList &formats)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readDevice(buffer, formats);
}

} // namespace pictures
