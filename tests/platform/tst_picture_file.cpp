// The checked picture reader: ordinary pictures read by their content; damaged files and headers claiming a
// picture beyond the caps refused before decoding, with a Korean reason.
#include "platform/picture_file.h"
#include "support/picture_bytes.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/resource.h>

namespace {

// A classic 1 x 1 GIF (Qt reads GIF but does not write it).
const QByteArray kGif =
    QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

QByteArray le32(qint32 v)
{
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

// A BMP file and info header (24 bits, uncompressed) claiming `size`, without pixels.
QByteArray bmpClaiming(QSize size)
{
    QByteArray info = le32(40) + le32(size.width()) + le32(size.height()) + QByteArray("\x01\x00\x18\x00", 4)
        + le32(0) + le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0);
    return QByteArray("BM") + le32(14 + 40) + le32(0) + le32(14 + 40) + info;
}

// A PNG whose chunk after the header claims 1.8 GB, before any pixels: the size alone must not be read through it.
QByteArray claimBeforePixels()
{
    QByteArray head = pngClaiming({40, 30});
    return head.left(head.indexOf("IDAT") - 4) + QByteArray::fromHex("70000025") + "tEXtComment";
}

// A JPEG of a picture with detail everywhere (a one-colour one is mostly headers), optionally progressive.
QByteArray detailedJpeg(bool progressive = false)
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x * 5 + y * 29) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// The JPEG with an application segment after its start that holds an end marker, as an embedded thumbnail does.
QByteArray withThumbnailSegment(const QByteArray &jpeg)
{
    const QByteArray data = QByteArray("Exif\0\0", 6) + QByteArray::fromHex("ffd8ffd9") + QByteArray(20, 'x');
    QByteArray segment = QByteArray::fromHex("ffe1");
    segment += char((data.size() + 2) >> 8);
    segment += char((data.size() + 2) & 0xff);
    return jpeg.left(2) + segment + data + jpeg.mid(2);
}

bool korean(const QString &text) { return text.contains(QRegularExpression(QStringLiteral("[가-힣]"))); }

pictures::Picture read(const QByteArray &bytes, bool viaFile, const QByteArrayList &formats = {})
{
    if (!viaFile)
        return pictures::readBytes(bytes, formats);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("그림"));   // no extension: the content tells the kind
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    f.close();
    return pictures::readFile(path, formats);
}

} // namespace

class TestPictureFile : public QObject {
    Q_OBJECT
private slots:
    void readsPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("viaFile");
        for (const bool viaFile : {true, false}) {
            const char *from = viaFile ? "file" : "bytes";
            QTest::addRow("png, %s", from) << pictureBytes("PNG", {7, 5}, Qt::blue) << QSize(7, 5) << viaFile;
            QTest::addRow("jpeg, %s", from) << pictureBytes("JPG", {40, 30}, Qt::blue) << QSize(40, 30) << viaFile;
            QTest::addRow("bmp, %s", from) << pictureBytes("BMP", {3, 8}, Qt::blue) << QSize(3, 8) << viaFile;
            QTest::addRow("side at the cap, %s", from)
                << pictureBytes("PNG", {pictures::kMaxSide, 1}, Qt::blue) << QSize(pictures::kMaxSide, 1) << viaFile;
        }
        QTest::newRow("gif") << kGif << QSize(1, 1) << true;
    }
    void readsPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(bool, viaFile);
        const pictures::Picture p = read(bytes, viaFile);
        QVERIFY2(p.reason.isEmpty(), qPrintable(p.reason));
        QVERIFY(!p.tooLarge);
        QCOMPARE(p.image.size(), size);
        if (size == QSize(1, 1))
            return;
        const QColor corner = p.image.pixelColor(size.width() - 1, size.height() - 1);
        QVERIFY2(corner.blue() > 200 && corner.red() < 40 && corner.green() < 40, qPrintable(corner.name()));
    }

    // A damaged PNG is refused from its chunks alone, before libpng is given a chunk it would allocate whole.
    void refusesDamagedPng_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("viaFile");
        QTest::newRow("bigmem.png, file") << bigmemBytes() << true;
        QTest::newRow("bigmem.png, bytes") << bigmemBytes() << false;
        QTest::newRow("huge chunk before the pixels") << claimBeforePixels() << true;
        QByteArray cut = pictureBytes("PNG", {40, 30});
        cut.chop(12 + 4 + 2);   // IEND, the check of the pixel chunk and its last two bytes
        QTest::newRow("cut off in the pixels") << cut << false;
    }
    void refusesDamagedPng()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, viaFile);
        QVERIFY(bytes.startsWith("\x89PNG"));
        const pictures::Picture p = read(bytes, viaFile);
        // Reading the 675-byte file cost 1.8 GB before the check; a test program stays far below 200 MB.
        rusage usage{};
        QCOMPARE(getrusage(RUSAGE_SELF, &usage), 0);
        QVERIFY2(usage.ru_maxrss < 200 * 1024, qPrintable(QStringLiteral("peak %1 kB").arg(usage.ru_maxrss)));
        QVERIFY(p.image.isNull());
        QVERIFY(!p.tooLarge);
        QVERIFY2(korean(p.reason), qPrintable(p.reason));
        QVERIFY2(p.reason.contains(QStringLiteral("손상")), qPrintable(p.reason));
    }

    // A header claiming more than the caps is refused by its size, without the pixels being read.
    void refusesByTheHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("claimed");
        QTest::newRow("png over the pixels") << pngClaiming({11000, 11000}) << "가로 11,000, 세로 11,000";
        QTest::newRow("png wider than a side") << pngClaiming({pictures::kMaxSide + 1, 1}) << "가로 32,769, 세로 1";
        QTest::newRow("png higher than a side") << pngClaiming({2, 40000}) << "가로 2, 세로 40,000";
        QTest::newRow("png at libpng's own limit") << pngClaiming({1000000, 1000000}) << "가로 1,000,000";
        QTest::newRow("bmp over the pixels") << bmpClaiming({12000, 12000}) << "가로 12,000, 세로 12,000";
    }
    void refusesByTheHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, claimed);
        for (const bool viaFile : {true, false}) {
            const pictures::Picture p = read(bytes, viaFile);
            QVERIFY(p.image.isNull());
            QVERIFY(p.tooLarge);
            QVERIFY2(p.reason.contains(QStringLiteral("너무 커서")), qPrintable(p.reason));
            QVERIFY2(p.reason.contains(claimed), qPrintable(p.reason));
        }
    }

    // Only the kinds asked for are read, told by the content; whatever else is refused with a reason.
    void kindsAccepted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArrayList>("formats");
        QTest::addColumn<bool>("readable");
        QTest::newRow("bmp among bmp and png") << pictureBytes("BMP") << QByteArrayList{"bmp", "png"} << true;
        QTest::newRow("bmp where only png") << pictureBytes("BMP") << QByteArrayList{"png"} << false;
        QTest::newRow("png where only jpeg") << pictureBytes("PNG") << QByteArrayList{"jpeg"} << false;
        QTest::newRow("jpeg where only jpeg") << pictureBytes("JPG") << QByteArrayList{"jpeg"} << true;
        QTest::newRow("text") << QByteArray("not a picture at all") << QByteArrayList{} << false;
        QTest::newRow("empty") << QByteArray() << QByteArrayList{} << false;
    }
    void kindsAccepted()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArrayList, formats);
        QFETCH(bool, readable);
        const pictures::Picture p = read(bytes, true, formats);
        QCOMPARE(p.image.isNull(), !readable);
        QCOMPARE(p.reason.isEmpty(), readable);
        QVERIFY(!p.tooLarge);
        if (!readable)
            QCOMPARE(p.reason, QStringLiteral("그림 파일을 읽을 수 없습니다."));
    }

    // A JPEG cut short still decodes, its missing part grey; the read says so. Whole files are not taken for cut
    // ones, whatever follows their end marker.
    void jpegCutShort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cutShort");
        const QByteArray whole = detailedJpeg();
        const QByteArray progressive = detailedJpeg(true);
        QTest::newRow("whole") << whole << false;
        QTest::newRow("whole, progressive") << progressive << false;
        QTest::newRow("whole, bytes after the end") << whole + QByteArray(300, '\x55') << false;
        QTest::newRow("whole, thumbnail segment") << withThumbnailSegment(whole) << false;
        QTest::newRow("cut at 60 per cent") << whole.left(whole.size() * 6 / 10) << true;
        QTest::newRow("only the end marker missing") << whole.left(whole.size() - 2) << true;
        QTest::newRow("progressive, cut") << progressive.left(progressive.size() * 6 / 10) << true;
        // The thumbnail's end marker is inside its segment: it does not end the picture.
        const QByteArray thumb = withThumbnailSegment(whole);
        QTest::newRow("thumbnail segment, cut") << thumb.left(thumb.size() * 6 / 10) << true;
    }
    void jpegCutShort()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cutShort);
        QCOMPARE(pictures::jpegComplete(bytes), !cutShort);
        for (const bool viaFile : {true, false}) {
            const pictures::Picture p = read(bytes, viaFile);
            QVERIFY2(!p.image.isNull(), qPrintable(p.reason));   // the decoder gives it all the same
            QCOMPARE(p.image.size(), QSize(160, 120));
            QCOMPARE(p.cutShort, cutShort);
        }
        QVERIFY(korean(pictures::cutShortReason()));
    }

    void missingFile()
    {
        QTemporaryDir dir;
        const pictures::Picture p = pictures::readFile(dir.filePath(QStringLiteral("없는그림.png")));
        QVERIFY(p.image.isNull());
        QCOMPARE(p.reason, QStringLiteral("그림 파일을 열 수 없습니다."));
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picture_file.moc"
