#pragma once
// Pictures for tests that store or read them: a small one-colour picture encoded in a format Qt writes ("PNG",
// "JPG", "BMP"), a PNG header claiming any size, and the damaged PNG of the fixtures.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QtEndian>

inline QByteArray pictureBytes(const char *format, QSize size = {7, 5}, QColor fill = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The start of a PNG whose header (IHDR, 8-bit RGB) claims a picture of `size`, then a pixel chunk holding only the
// start of a stream, and IEND: for readers that must refuse by the header alone.
inline QByteArray pngClaiming(QSize size)
{
    const auto crc = [](const QByteArray &bytes) {
        quint32 c = 0xffffffffu;
        for (const char byte : bytes) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto be = [](quint32 v) {
        QByteArray out(4, '\0');
        qToBigEndian(v, out.data());
        return out;
    };
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return be(quint32(data.size())) + type + data + be(crc(type + data));
    };
    const QByteArray header = be(quint32(size.width())) + be(quint32(size.height())) + QByteArray("\x08\x02\0\0\0", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", "\x78\x9c")
        + chunk("IEND", {});
}

// A 40 x 30 PNG whose last chunk claims 1.8 GB in a 675-byte file (fixtures/damaged/bigmem.png).
inline QString bigmemPath() { return QStringLiteral(DONGMUN_FIXTURES "/damaged/bigmem.png"); }
inline QByteArray bigmemBytes()
{
    QFile f(bigmemPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
