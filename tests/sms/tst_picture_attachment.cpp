// The picture of a message: its size, place, formats, the JPEG quality ladder, the upload name and the upload
// against the stand-in service.
#include "common/app_state.h"
#include "platform/codec.h"
#include "platform/picture_file.h"
#include "sms/picture_attachment.h"
#include "support/picture_bytes.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

namespace {

// A 1 x 1 GIF (Qt reads GIF but does not write it).
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Paths come back relative to the folder and sorted, because QDirIterator promises no order and
// the lists are compared whole. Hidden files count too, so a stray dot file would show up.
QStringList filesBelow(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Random pixels compress badly, so a JPEG of this picture is large; attachUploads needs that to
// get past the first quality. The fixed seed gives the same picture on each run.
QImage noise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator rng(23);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 holds one 32-bit value per pixel, so a row can be filled as quint32. The
        // top byte is set to ff, as that format expects, and the random bits fill only the lower
        // 24.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (rng.generate() & 0xffffffu);
    }
    return image;
}

// The folder is made first because QImage::save does not create missing folders. home() is joined
// without a separator, so it has to end in one.
QString writeImage(const TempProgram &p, const QString &relative, const QImage &image, const char *format)
{
    const QString path = p.home() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, format);
    return path;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. The class has
// no fields: tests that need a program folder or a service build their own, so they can run alone
// or in another order.
class TestPictureAttachment : public QObject {
    Q_OBJECT
private slots:
    // The longer side is brought down to 1000 and the other follows by the same factor, with
    // fractions cut off. A picture already within 1000 x 1000 keeps its size.
    void targetSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("sent");
        QTest::newRow("4000 x 3000") << QSize(4000, 3000) << QSize(1000, 750);
        QTest::newRow("3000 x 4000") << QSize(3000, 4000) << QSize(750, 1000);
        // 1000 x 1000 / 1500 is 666.67 and the expected height is 666: the fraction is dropped,
        // not rounded.
        QTest::newRow("1500 x 1000") << QSize(1500, 1000) << QSize(1000, 666);
        // The factor 1000 / 1062 is about 0.9416. Multiplied back by 1062 it lands a hair under
        // 1000 and is cut to 999, while 800 gives 753.3 and so 753. Rounding, or setting the long
        // side to 1000 outright, would change this row.
        QTest::newRow("1062 x 800, the factor just below") << QSize(1062, 800) << QSize(999, 753);
        QTest::newRow("800 x 600 kept") << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("1000 x 1000 kept") << QSize(1000, 1000) << QSize(1000, 1000);
        // The short side works out at 0.999, which would be cut to 0 and leave an empty picture;
        // the lower bound of 1 prevents that.
        QTest::newRow("1001 x 1, short side kept at 1") << QSize(1001, 1) << QSize(1000, 1);
        QTest::newRow("square above the limit") << QSize(2000, 2000) << QSize(1000, 1000);
    }
    void targetSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, sent);
        QCOMPARE(sms::pictureTargetSize(picture), sent);
    }

    // Only the picture's shape matters here, not its size. Wider than high takes the whole panel;
    // the square row shows that equal sides go with the portraits.
    void shownPlace_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("place");
        const QSize panel(219, 163);
        QTest::newRow("landscape takes the panel") << QSize(40, 30) << QRect(QPoint(0, 0), panel);
        // The middle half starts at a quarter of the width, 219 / 4 = 54, and is 219 / 2 = 109
        // wide, both cut to whole pixels. The height stays the full 163.
        QTest::newRow("square in the middle half") << QSize(30, 30) << QRect(54, 0, 109, 163);
        QTest::newRow("portrait in the middle half") << QSize(30, 40) << QRect(54, 0, 109, 163);
    }
    void shownPlace()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, place);
        QCOMPARE(sms::pictureShownRect(QSize(219, 163), picture), place);
    }

    void uploadNames()
    {
        // The name is month, day, year, hour, minute, second and milliseconds without separators:
        // 12 20 2026 13 45 07 123. The second is 7, so its leading zero is checked here too.
        const QDateTime t(QDate(2026, 12, 20), QTime(13, 45, 7, 123));
        QCOMPARE(sms::pictureTimeName(t), QStringLiteral("12202026134507123"));
        QCOMPARE(sms::pictureUploadName(sms::pictureTimeName(t), 0, QStringLiteral("user1")),
                 QStringLiteral("12202026134507123user1.jpg"));
        // The number is the zero-based encoding attempt. Attempt 0 adds nothing and each later one
        // adds its digit, so attempt 1 gives "2" and attempt 4 gives "2345", placed between the
        // time and the login id.
        QCOMPARE(sms::pictureUploadName(QStringLiteral("N"), 1, QStringLiteral("L")), QStringLiteral("N2L.jpg"));
        QCOMPARE(sms::pictureUploadName(QStringLiteral("N"), 4, QStringLiteral("L")), QStringLiteral("N2345L.jpg"));
        QCOMPARE(sms::remoteFileName(QStringLiteral("/LMS/add_file/N2L.jpg")), QStringLiteral("N2L.jpg"));
        // 12 January 01:02:03.004 and 2 November 01:02:03.004 wrote the same digits without padding.
        QVERIFY(sms::pictureTimeName(QDateTime(QDate(2026, 1, 12), QTime(1, 2, 3, 4)))
                != sms::pictureTimeName(QDateTime(QDate(2026, 11, 2), QTime(1, 2, 3, 4))));
        // Apart from the year, each part has a single significant digit here, so each one's
        // padding shows: 01 02 2026 03 04 05 006, with three places for the milliseconds.
        QCOMPARE(sms::pictureTimeName(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6))),
                 QStringLiteral("01022026030405006"));
    }

    // Each picture has an extension that does not match its bytes, so a reader that trusted the
    // name would fail. A default QSize is invalid and marks the rows where the read must be
    // refused.
    void formatsByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("PNG named .jpg") << pictureBytes("PNG", {7, 5}) << "a.jpg" << QSize(7, 5);
        QTest::newRow("JPEG named .png") << pictureBytes("JPG", {9, 4}) << "b.png" << QSize(9, 4);
        QTest::newRow("BMP named .gif") << pictureBytes("BMP", {3, 8}) << "c.gif" << QSize(3, 8);
        QTest::newRow("GIF named .bmp") << kGif << "d.bmp" << QSize(1, 1);
        QTest::newRow("text named .png") << QByteArray("hello, not a picture") << "e.png" << QSize();
        QTest::newRow("metafile") << QByteArray::fromHex("d7cdc69a0000000000000000") << "f.wmf" << QSize();
        // Twenty bytes hold the 8-byte signature, the length and type of the first chunk, and the
        // width. The cut falls before the height, so the header itself is incomplete.
        QTest::newRow("cut-off PNG") << pictureBytes("PNG", {7, 5}).left(20) << "g.png" << QSize();
        QTest::newRow("PNG whose chunk claims 1.8 GB") << bigmemBytes() << "h.png" << QSize();
        // 11000 x 11000 is 121 million pixels, or 484 MB at four bytes each. A small file can
        // claim that much, so the claimed size has to be grounds for refusal.
        QTest::newRow("header claiming 121 megapixels") << pngClaiming({11000, 11000}) << "i.png" << QSize();
    }
    void formatsByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        TempProgram p;
        const sms::PictureRead read = sms::readPicture(p.writeFile(name, bytes));
        // The error text and the image must agree: a good read has no error and an image, a
        // refused one has an error and a null image.
        QCOMPARE(read.error.isEmpty(), size.isValid());
        QCOMPARE(read.image.isNull(), !size.isValid());
        // A null QImage reports 0 x 0 while the expected QSize() is -1 x -1, so sizes can only be
        // compared for pictures that were read.
        if (size.isValid())
            QCOMPARE(read.image.size(), size);
    }

    // JPEG has no transparency, and a fully transparent pixel has zero in its colour channels, so
    // merely dropping the alpha would turn it black. The size check shows that shrinking and
    // flattening work together: 1500 x 300 becomes 1000 x 200.
    void transparentPictureOnWhite()
    {
        QImage clear(1500, 300, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        const QImage sent = sms::pictureForSending(clear);
        QCOMPARE(sent.size(), QSize(1000, 200));
        QCOMPARE(sent.pixel(500, 100), qRgb(255, 255, 255));
    }

    // Entry n of sizes is the file written by attempt n. Quality starts at 100 and falls by 20
    // until a file has at most 300000 bytes; after 20 there is no further try.
    void qualityLadder_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");   // the file size each quality writes
        QTest::addColumn<QList<int>>("tried");
        QTest::addColumn<int>("attempt");           // -1: nothing fits
        QTest::newRow("300000 exactly fits at once") << QList<qint64>{300000} << QList<int>{100} << 0;
        QTest::newRow("300001 tries 80") << QList<qint64>{300001, 300000} << QList<int>{100, 80} << 1;
        // 900000, 700000 and 400000 are over the limit at 100, 80 and 60. 250000 fits at 40, the
        // fourth try, so the zero-based attempt is 3.
        QTest::newRow("fits at 40") << QList<qint64>{900000, 700000, 400000, 250000} << QList<int>{100, 80, 60, 40} << 3;
        QTest::newRow("fits at 20") << QList<qint64>{400000, 400000, 400000, 400000, 5}
                                    << QList<int>{100, 80, 60, 40, 20} << 4;
        QTest::newRow("too large at 20") << QList<qint64>{400000, 400000, 400000, 400000, 300001}
                                         << QList<int>{100, 80, 60, 40, 20} << -1;
    }
    void qualityLadder()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QList<int>, tried);
        QFETCH(int, attempt);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.jpg"));
        QList<int> qualities;
        // The encoder is passed in, so the test sets the file sizes itself and the picture's
        // content plays no part. Only the choice of quality and the handling of the file are under
        // test.
        const sms::EncodeOutcome out = sms::encodeWithinLimit(QImage(4, 4, QImage::Format_RGB32), path,
                                                              [&](const QImage &, int quality, const QString &to) {
                                                                  // WriteOnly empties the file first, so each attempt
                                                                  // leaves exactly its own size at the shared path.
                                                                  // Leaving the lambda closes the file, which flushes
                                                                  // the bytes before the caller can measure them.
                                                                  QFile f(to);
                                                                  if (!f.open(QIODevice::WriteOnly))
                                                                      return false;
                                                                  // The count of qualities recorded so far is the
                                                                  // index of the current attempt, so this line must
                                                                  // come before the append. Calling the encoder more
                                                                  // often than a row lists sizes would run past the
                                                                  // end of the list.
                                                                  f.write(QByteArray(sizes.at(qualities.size()), 'x'));
                                                                  qualities << quality;
                                                                  return true;
                                                              });
        // Comparing the whole list checks the order of the qualities and also that trying stops at
        // the first file that fits.
        QCOMPARE(qualities, tried);
        QCOMPARE(out.fits, attempt >= 0);
        QCOMPARE(out.attempt, attempt);
        QCOMPARE(QFile::exists(path), attempt >= 0);   // a file too large is not left behind
    }

    // A picture is shrunk, encoded, uploaded; the stand-in keeps it; only the start folder is written in the
    // program folder.
    void attachUploads()
    {
        TempProgram p;
        p.state.gsLoginId = QStringLiteral("user1");
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // The picture goes into a subfolder with a Korean name, so the remembered folder has to
        // survive the conversion to the ANSI code page.
        const QString chosen = writeImage(p, QStringLiteral("그림/photo.png"), noise({1500, 1000}), "PNG");
        // Taken after the chosen picture is written and before attaching, so any later difference
        // comes from attachPicture itself.
        const QStringList before = filesBelow(p.home());
        const QDateTime t(QDate(2026, 12, 20), QTime(13, 45, 7, 123));
        const sms::AttachOutcome out = sms::attachPicture(p.state, chosen, t);
        QCOMPARE(out.messages, QStringList());
        QCOMPARE(out.kind, sms::AttachOutcome::Attached);
        // Noise at quality 100 is far above the limit: the name carries the digits of the later attempts.
        QVERIFY2(QRegularExpression(QStringLiteral("^12202026134507123(2|23|234|2345)user1\\.jpg$"))
                     .match(out.uploadedName).hasMatch(),
                 qPrintable(out.uploadedName));
        QVERIFY(s.data().uploads.contains(out.uploadedName));
        const QByteArray stored = s.data().uploads.value(out.uploadedName);
        QVERIFY(stored.size() <= sms::kPictureByteLimit);
        // The stored bytes are decoded as JPEG although the chosen file was a PNG, which shows
        // that the service received the re-encoded picture and not the original.
        QImage sent;
        QVERIFY(sent.loadFromData(stored, "JPEG"));
        QCOMPARE(sent.size(), QSize(1000, 666));
        QCOMPARE(out.shown.size(), QSize(1000, 666));
        // One file more than before and nothing else: a working JPEG left in the program folder
        // would fail here. The list is sorted again because filesBelow sorts and the new name was
        // added at the end.
        QStringList expected = before;
        expected << QStringLiteral("사진/Default.brv");
        expected.sort();
        QCOMPARE(filesBelow(p.home()), expected);
        // The file holds the folder of the chosen picture, not the picture's path, with its
        // closing slash and one CRLF, in the ANSI code page.
        QCOMPARE(p.readFile(QStringLiteral("사진/Default.brv")),
                 codec::toAnsi(p.home() + QStringLiteral("그림/")) + "\r\n");
    }

    // A JPEG cut short decodes with a grey lower part: it is refused before anything is encoded or sent, and an
    // earlier attachment stays. The same file whole goes.
    void cutShortJpegRefused_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("whole") << false;
        QTest::newRow("cut short") << true;
    }
    void cutShortJpegRefused()
    {
        QFETCH(bool, cut);
        TempProgram p;
        p.state.gsLoginId = QStringLiteral("user1");
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(noise({300, 200}).save(&buffer, "JPEG", 90));
        // Half the file still starts with a complete JPEG header, so the format and size can be
        // read and only the end of the data is missing.
        if (cut)
            jpeg.truncate(jpeg.size() / 2);
        const QString chosen = p.writeFile(QStringLiteral("photo.jpg"), jpeg);
        const sms::AttachOutcome out = sms::attachPicture(p.state, chosen, QDateTime::currentDateTime());
        // The whole file is the control case: it differs from the other row only in the cut, so
        // the refusal below cannot be due to the picture or the setup.
        if (!cut) {
            QCOMPARE(out.messages, QStringList());
            QCOMPARE(out.kind, sms::AttachOutcome::Attached);
            QCOMPARE(s.count(QStringLiteral("/api/admin/sms/lms-upload")), 1);
            return;
        }
        // Unchanged leaves an earlier attachment alone, while Removed, used for failed uploads,
        // drops it. The upload count and the absent Default.brv show that the refusal comes before
        // either step.
        QCOMPARE(out.kind, sms::AttachOutcome::Unchanged);
        QCOMPARE(out.messages, QStringList{pictures::cutShortReason()});
        QCOMPARE(s.count(QStringLiteral("/api/admin/sms/lms-upload")), 0);
        QVERIFY(!QFile::exists(p.home() + QStringLiteral("사진/Default.brv")));
    }

    void twoUploadsDoNotCollide()
    {
        TempProgram p;
        p.state.gsLoginId = QStringLiteral("user1");
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QString chosen = p.writeFile(QStringLiteral("a.jpg"), pictureBytes("JPG", {40, 30}));
        // These two times give the same digits when unpadded, since 1 12 and 11 2 both read 112.
        // Padded they begin 0112 and 1102. File and login id are the same, so only the time can
        // keep the names apart.
        const sms::AttachOutcome first =
            sms::attachPicture(p.state, chosen, QDateTime(QDate(2026, 1, 12), QTime(1, 2, 3, 4)));
        const sms::AttachOutcome second =
            sms::attachPicture(p.state, chosen, QDateTime(QDate(2026, 11, 2), QTime(1, 2, 3, 4)));
        QCOMPARE(first.kind, sms::AttachOutcome::Attached);
        QCOMPARE(second.kind, sms::AttachOutcome::Attached);
        // Uploads are kept by name, so a second upload under the same name would leave one entry
        // instead of two.
        QCOMPARE(s.data().uploads.size(), 2);
    }

    // All three failures end with the same two messages in the same order: first that sending
    // failed, then that the attachment was cancelled.
    void failedAttachments_data()
    {
        QTest::addColumn<int>("faultStatus");
        QTest::addColumn<bool>("serviceDown");
        QTest::addColumn<QStringList>("messages");
        const QString refused = QStringLiteral("전송이 되지 않았습니다. 관리자에게 문의바랍니다.");
        const QString cancelled = QStringLiteral("파일이 서버에 전송되지 않아 취소되었습니다.");
        // The status is 200 and only the body says no, so success has to be read from the answer's
        // "ok" and not from the HTTP status alone.
        QTest::newRow("service says no") << 200 << false << QStringList{refused, cancelled};
        QTest::newRow("server error") << 500 << false << QStringList{refused, cancelled};
        QTest::newRow("no answer") << 0 << true << QStringList{refused, cancelled};
    }
    void failedAttachments()
    {
        QFETCH(int, faultStatus);
        QFETCH(bool, serviceDown);
        QFETCH(QStringList, messages);
        TempProgram p;
        p.state.gsLoginId = QStringLiteral("user1");
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        // A faultStatus of 0 means no fault is set; the "no answer" row closes the service
        // instead. Both come after startFor, so the program is already set up to use this service.
        if (faultStatus)
            s.setFault(QStringLiteral("/api/admin/sms/lms-upload"), {0, faultStatus, R"({"ok":false})", false, false});
        if (serviceDown)
            s.close();
        const QString chosen = p.writeFile(QStringLiteral("a.bmp"), pictureBytes("BMP", {40, 30}));
        const sms::AttachOutcome out = sms::attachPicture(p.state, chosen, QDateTime::currentDateTime());
        // Once an upload has been tried and failed, the attachment is Removed, unlike the
        // Unchanged of pictures refused beforehand. No name may remain that would point to a
        // picture the service does not hold.
        QCOMPARE(out.kind, sms::AttachOutcome::Removed);
        QCOMPARE(out.messages, messages);
        QVERIFY(out.uploadedName.isEmpty());
        QVERIFY(s.data().uploads.isEmpty());
    }

    void refusedBeforeUpload()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const QString chosen = p.writeFile(QStringLiteral("a.png"), pictureBytes("PNG", {40, 30}));
        // Too large at every quality: said, nothing sent, the start folder not remembered.
        const sms::AttachOutcome big = sms::attachPicture(p.state, chosen, QDateTime::currentDateTime(),
                                                          [](const QImage &, int, const QString &to) {
                                                              QFile f(to);
                                                              // The encoder reports success and writes one byte
                                                              // over the limit each time, so the size alone causes
                                                              // the refusal, after all the qualities have been
                                                              // tried.
                                                              return f.open(QIODevice::WriteOnly)
                                                                  && f.write(QByteArray(300001, 'x')) == 300001;
                                                          });
        QCOMPARE(big.kind, sms::AttachOutcome::Unchanged);
        QCOMPARE(big.messages, QStringList{QStringLiteral("그림파일의 크기를 줄여서 다시 시도 바랍니다")});
        QVERIFY(!QFile::exists(p.home() + QStringLiteral("사진/Default.brv")));
        // Not a picture: refused, and an earlier attachment stays.
        const sms::AttachOutcome text = sms::attachPicture(
            p.state, p.writeFile(QStringLiteral("t.jpg"), "plain text"), QDateTime::currentDateTime());
        QCOMPARE(text.kind, sms::AttachOutcome::Unchanged);
        QCOMPARE(text.messages.size(), 1);
        // A file that is gone removes the attachment.
        QCOMPARE(sms::attachPicture(p.state, p.home() + QStringLiteral("gone.jpg"), QDateTime::currentDateTime()).kind,
                 sms::AttachOutcome::Removed);
        // The count covers all three attempts above: the oversized picture, the text file and the
        // missing file.
        QCOMPARE(s.count(QStringLiteral("/api/admin/sms/lms-upload")), 0);
    }

    // The stand-in keeps the program's limit: a picture above it is refused.
    void uploadRefusedOverTheLimit_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("at the limit") << 300000 << true;
        QTest::newRow("one byte over") << 300001 << false;
    }
    void uploadRefusedOverTheLimit()
    {
        QFETCH(int, bytes);
        QFETCH(bool, ok);
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        QByteArray jpeg = pictureBytes("JPG", {8, 8});
        // Zero bytes after a complete JPEG bring the file to the exact size while its start stays
        // a real JPEG. The padding is the target size less the length of the small picture.
        jpeg.append(QByteArray(bytes - jpeg.size(), '\0'));
        const QString local = p.writeFile(QStringLiteral("x.jpg"), jpeg);
        // UploadFile is called directly, without the quality ladder, so a file over the limit does
        // reach the service.
        const sms::UploadOutcome out = sms::UploadFile(p.state, local, QStringLiteral("/LMS/add_file/N1L.jpg"));
        QCOMPARE(out.ok, ok);
        QCOMPARE(s.data().uploads.contains(QStringLiteral("N1L.jpg")), ok);
        QCOMPARE(out.warning.isEmpty(), ok);
        const QList<standin::Request> sent = s.requests();
        // One request in both rows shows that the oversized file was sent and then refused by the
        // service, not stopped in the program. The body must begin with the bare file name,
        // without the folder part of the remote path.
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].body.startsWith("{\"filename\":\"N1L.jpg\",\"data\":\""));
    }

    void emptyFileIsNotSent()
    {
        TempProgram p;
        standin::Service s;
        QVERIFY(s.startFor(p.state));
        const sms::UploadOutcome out =
            sms::UploadFile(p.state, p.writeFile(QStringLiteral("e.jpg"), QByteArray()), QStringLiteral("/a/e.jpg"));
        // An empty file is reported as unreadable, and the request count shows that it is caught
        // before the service is contacted.
        QVERIFY(!out.ok);
        QCOMPARE(out.warning, QStringLiteral("이미지 파일을 읽을 수 없습니다."));
        QCOMPARE(s.requests().size(), 0);
    }
};

// QImage and its file formats work without a GUI application object, so no display is needed. A
// test that used QPixmap or widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestPictureAttachment)
#include "tst_picture_attachment.moc"
