/*
 * Follows a logo from the file a user chooses to the printed page. takeLogo gets a program folder,
 * a kind and a path; success shows in the returned image, in a copy under 사진 in the program
 * folder, and in the path that logoStartFolder then gives. The refusal and failed-copy tests check
 * that copy and path are left as they were. Painting is tested apart from this, with a plain blue
 * image on a recording target, so it needs neither a picture file nor a printer.
 */
#include "print/logo.h"

#include "platform/fonts.h"
#include "support/picture_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace print;
using canvas::RecordingTarget;

namespace {
// A classic 1 x 1 GIF (Qt reads GIF but does not write it).
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
// The start of a placeable Windows metafile.
const QByteArray kWmf = QByteArray::fromHex("d7cdc69a0000000000000000") + QByteArray(40, '\0');

QByteArray encoded(const char *format) { return pictureBytes(format); }

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A file that cannot be opened comes back as empty bytes, so a match with a non-empty picture also
// proves that the copy exists.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestLogo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::installSubstitutions(); }

    // Pictures are told by their content, whatever the file is called; kind 19 keeps kind 7's copy.
    void takenByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("jpeg") << encoded("JPG") << QSize(7, 5);
        QTest::newRow("png") << encoded("PNG") << QSize(7, 5);
        QTest::newRow("bmp") << encoded("BMP") << QSize(7, 5);
        QTest::newRow("gif") << kGif << QSize(1, 1);
    }
    void takenByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QTemporaryDir program, pictures;
        // This has to come before takeLogo: with no choice stored yet, the start folder falls back
        // to the home folder.
        QCOMPARE(logoStartFolder(program.path()), QDir::homePath());
        // The .dat ending gives no hint of the format, so the picture has to be recognised by its
        // bytes.
        const QString chosen = write(pictures, QStringLiteral("엠블럼.dat"), bytes);
        const LogoTaken t = takeLogo(program.path(), 19, chosen);
        QVERIFY2(t.taken(), qPrintable(t.message));
        QCOMPARE(t.image.size(), size);
        QCOMPARE(contents(program.filePath(QStringLiteral("사진/Logo7"))), bytes);
        QCOMPARE(logoStartFolder(program.path()), chosen);
        QCOMPARE(loadLogo(program.path(), 7).size(), size);
        QVERIFY(loadLogo(program.path(), 8).isNull());
    }

    // A refused file changes nothing: the earlier copy and the remembered folder stay.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        QTest::newRow("wmf") << kWmf << "logo.wmf" << "WMF";
        QTest::newRow("text named jpg") << QByteArray("not a picture") << "logo.jpg" << "그림 파일이 아닙니다";
        // Thirty bytes hold the 8-byte signature, the length and type of the first chunk (8), its
        // 13 bytes of data and one byte of its checksum, so the file starts like a PNG but breaks
        // off inside IHDR.
        QTest::newRow("broken png") << encoded("PNG").left(30) << "logo.png" << "그림 파일이 아닙니다";
        QTest::newRow("png whose chunk claims 1.8 GB") << bigmemBytes() << "bigmem.png" << "그림 파일이 아닙니다";
        // 11000 x 11000 is 121,000,000 pixels; this row expects the message about size, not the
        // one for files that are no picture.
        QTest::newRow("header claiming 121 megapixels") << pngClaiming({11000, 11000}) << "huge.png" << "너무 커서";
        QTest::newRow("missing") << QByteArray() << "" << "열 수 없습니다";
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, says);
        QTemporaryDir program, pictures;
        // A good logo is taken first, so that there is a copy and a remembered path for the
        // refusal to leave alone.
        const QString first = write(pictures, QStringLiteral("first.png"), encoded("PNG"));
        QVERIFY(takeLogo(program.path(), 8, first).taken());
        const QString chosen = name.isEmpty() ? pictures.filePath(QStringLiteral("없는파일.png"))
                                              : write(pictures, name, bytes);
        const LogoTaken t = takeLogo(program.path(), 8, chosen);
        QVERIFY(!t.taken());
        QVERIFY2(t.message.contains(says), qPrintable(t.message));
        QVERIFY(t.image.isNull());
        QCOMPARE(contents(program.filePath(QStringLiteral("사진/Logo8"))), encoded("PNG"));
        QCOMPARE(logoStartFolder(program.path()), first);
    }

    // A copy that cannot be made leaves the remembered folder unwritten.
    void failedCopyWritesNoChoice()
    {
        QTemporaryDir program, pictures;
        // A plain file takes the folder's name, so the folder cannot be created and no copy can be
        // written inside it.
        write(program, QStringLiteral("사진"), "a file where the folder should be");
        const QString chosen = write(pictures, QStringLiteral("a.png"), encoded("PNG"));
        const LogoTaken t = takeLogo(program.path(), 7, chosen);
        QVERIFY(!t.taken());
        QVERIFY(!t.message.isEmpty());
        QVERIFY(!QFileInfo::exists(logoChoicePath(program.path())));
        QCOMPARE(logoStartFolder(program.path()), QDir::homePath());
    }

    // Painted on paper only, when shown, at the box's place plus the renderer's shift.
    void paintedOnPaperOnly_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("painted");
        QTest::newRow("paper, shown") << false << true << true;
        QTest::newRow("paper, hidden") << false << false << false;
        QTest::newRow("preview, shown") << true << true << false;
    }
    void paintedOnPaperOnly()
    {
        QFETCH(bool, preview);
        QFETCH(bool, shown);
        QFETCH(bool, painted);
        RecordingTarget rec;
        canvas::Canvas canvas(rec, QSizeF(235, 120));
        Primitives draw(canvas, BottomGuard::none());
        PageContext page;
        page.draw = &draw;
        page.preview = preview;
        QImage image(203, 76, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // Place and size are in twips, 56.7 to the millimetre: 1134 is 20 mm from the left, and
        // 1701 is 30 mm down, which the shift of 2.5 turns into 32.5. A pixel counts 15 twips, so
        // 203 pixels are 3045 twips, about 53.7 mm.
        const LogoBox box{image, {1134, 1701, shown}, 203 * 15.0, 76 * 15.0};
        drawLogo(page, box, 2.5);
        if (!painted) {
            QVERIFY(rec.calls().isEmpty());
            return;
        }
        QCOMPARE(rec.calls().size(), 1);
        const auto &c = rec.calls().first();
        QCOMPARE(c.kind, RecordingTarget::Kind::Picture);
        QVERIFY(qAbs(c.rect.left() - 20) < 1e-9);
        QVERIFY(qAbs(c.rect.top() - 32.5) < 1e-9);
        QVERIFY(qAbs(c.rect.width() - 203 * 15 / 56.7) < 1e-9);
        QVERIFY(qAbs(c.rect.height() - 76 * 15 / 56.7) < 1e-9);
        // The picture reaches the target with its full pixel count; the rectangle alone carries
        // the printed size.
        QCOMPARE(c.imageSize, QSize(203, 76));
    }
};

QTEST_MAIN(TestLogo)
#include "tst_logo.moc"
