// Pictures whose decoded size would make the program large: a 16-bit PNG of 12000 x 9000 (840 KB on disk, 864 MB
// decoded) is refused from its header and the program stays small; a 48-megapixel photo still opens, decoded at
// the size the program can show, its proportions kept.
#include "platform/picture_file.h"

#include "support/process_memory.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qint64 kProgramCeiling = 300LL * 1024 * 1024;

QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))), crc.data());
    return out + crc;
}

// A whole, valid PNG of width x height, 16-bit RGBA, all black: its rows deflated as they are made, so neither
// the test nor the file holds the picture.
QByteArray blackPng16(int width, int height)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(quint32(width), ihdr.data());
    qToBigEndian(quint32(height), ihdr.data() + 4);
    ihdr[8] = 16;   // bit depth
    ihdr[9] = 6;    // RGBA
    z_stream z{};
    deflateInit(&z, 9);
    const QByteArray row(1 + qsizetype(width) * 8, '\0');
    QByteArray idat;
    QByteArray out(1 << 16, '\0');
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(out.constData(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", {});
}

} // namespace

class TestPictureMemory : public QObject {
    Q_OBJECT
private slots:
    // First, so the peak measured is this read's alone.
    void hugeSixteenBitPngKeepsTheProgramSmall()
    {
        const QByteArray png = blackPng16(12000, 9000);
        QVERIFY2(png.size() < 2 * 1024 * 1024, qPrintable(QString::number(png.size())));
        const pictures::Picture p = pictures::readBytes(png);
        QVERIFY(p.image.isNull());
        QVERIFY(p.tooLarge);
        QVERIFY2(p.reason.contains(QStringLiteral("가로 12,000, 세로 9,000 픽셀")), qPrintable(p.reason));
        QVERIFY2(fixture::peakMemoryBytes() < kProgramCeiling, qPrintable(QString::number(fixture::peakMemoryBytes())));
    }

    void smallSixteenBitPngStillOpens()
    {
        const pictures::Picture p = pictures::readBytes(blackPng16(640, 480));
        QVERIFY2(!p.image.isNull(), qPrintable(p.reason));
        QCOMPARE(p.image.size(), QSize(640, 480));
    }

    void fortyEightMegapixelPhotoOpensScaled()
    {
        QByteArray jpeg;
        {
            QImage photo(8000, 6000, QImage::Format_RGB32);
            photo.fill(QColor(200, 120, 40));
            QBuffer b(&jpeg);
            b.open(QIODevice::WriteOnly);
            QVERIFY(photo.save(&b, "JPEG", 80));
        }
        const pictures::Picture p = pictures::readBytes(jpeg);
        QVERIFY2(!p.image.isNull(), qPrintable(p.reason));
        QVERIFY(qint64(p.image.width()) * p.image.height() <= pictures::kMaxDecodedPixels);
        QVERIFY(p.image.width() > 5000);
        QVERIFY(qAbs(double(p.image.width()) / p.image.height() - 8000.0 / 6000.0) < 0.01);
        QVERIFY(qAbs(QColor(p.image.pixel(p.image.width() / 2, p.image.height() / 2)).red() - 200) < 8);
    }

    void ordinaryPhotoOpensAtItsOwnSize()
    {
        QByteArray jpeg;
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::white);
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        QVERIFY(photo.save(&b, "JPEG", 80));
        const pictures::Picture p = pictures::readBytes(jpeg);
        QVERIFY2(!p.image.isNull(), qPrintable(p.reason));
        QCOMPARE(p.image.size(), QSize(4000, 3000));
    }
};

QTEST_GUILESS_MAIN(TestPictureMemory)
#include "tst_picture_memory.moc"
