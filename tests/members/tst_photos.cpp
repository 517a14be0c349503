// Member photos: names, format by content, add/replace/remove, the folder memory and the sample photos.
#include "members/photos.h"
#include "platform/codec.h"
#include "platform/paths.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace photos;

namespace {
// The lengths are given explicitly because the data contains zero bytes, at which a QByteArray
// made from a plain C string would end.
const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + QByteArray(40, 'j');
const QByteArray kGif = QByteArray("GIF89a\x01\x00\x01\x00", 10) + QByteArray(20, 'g');
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
const QByteArray kBmp = QByteArray("BM\x3A\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14) + QByteArray(44, 'b');
// Two different beginnings both have to be recognised as WMF, which addPhoto() then refuses.
const QByteArray kWmfPlaceable = QByteArray("\xD7\xCD\xC6\x9A\x00\x00", 6) + QByteArray(30, 'w');
const QByteArray kWmfPlain = QByteArray("\x01\x00\x09\x00\x00\x03", 6) + QByteArray(30, 'w');
} // namespace

class TestPhotos : public QObject {
    Q_OBJECT
private slots:
    void formatByContent_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("format");
        QTest::newRow("jpeg") << kJpeg << int(PictureFormat::Jpeg);
        QTest::newRow("gif87") << QByteArray("GIF87a\x01\x00", 8) << int(PictureFormat::Gif);
        QTest::newRow("gif89") << kGif << int(PictureFormat::Gif);
        QTest::newRow("png") << kPng << int(PictureFormat::Png);
        QTest::newRow("bmp") << kBmp << int(PictureFormat::Bmp);
        // Ordinary text can begin with "BM" too, so those two letters alone must not pass for a
        // bitmap.
        QTest::newRow("BM text too short for a header") << QByteArray("BM hi") << int(PictureFormat::Unknown);
        QTest::newRow("wmf placeable") << kWmfPlaceable << int(PictureFormat::Wmf);
        QTest::newRow("wmf plain") << kWmfPlain << int(PictureFormat::Wmf);
        QTest::newRow("text") << QByteArray("hello, this is text") << int(PictureFormat::Unknown);
        QTest::newRow("empty") << QByteArray() << int(PictureFormat::Unknown);
        // The first two bytes of the JPEG mark are not enough for a match.
        QTest::newRow("half a jpeg mark") << QByteArray("\xFF\xD8", 2) << int(PictureFormat::Unknown);
    }
    void formatByContent()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, format);
        QCOMPARE(int(detectFormat(head)), format);
    }

    void names_data()
    {
        QTest::addColumn<QString>("dbName");
        QTest::addColumn<qint64>("codeman");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        // The name is the member file's stem, the member key, an underscore and the slot. It
        // carries no extension, so the picture format can be learned only from the content.
        QTest::newRow("Member.mdb 125") << "Member.mdb" << qint64(125) << 0 << "Member125_0";
        QTest::newRow("Member.mdb 7") << "Member.mdb" << qint64(7) << 0 << "Member7_0";
        QTest::newRow("Hangul stem") << "동문회.mdb" << qint64(3) << 0 << "동문회3_0";
        QTest::newRow("slot 1") << "a.mdb" << qint64(42) << 1 << "a42_1";
    }
    void names()
    {
        QFETCH(QString, dbName);
        QFETCH(qint64, codeman);
        QFETCH(int, slot);
        QFETCH(QString, name);
        QCOMPARE(photoFileName(dbName, codeman, slot), name);
    }

    void addByContentWhateverTheExtension()
    {
        TempProgram tp;
        const QString picked = tp.writeFile("picked/photo.gif", kJpeg);   // a JPEG named .gif
        // The photo folder does not exist beforehand; adding the first photo has to create it.
        QVERIFY(!QDir(tp.home() + "사진").exists());
        const AddResult r = addPhoto(tp.home(), "Member.mdb", 7, 0, picked);
        QVERIFY(r.message.isEmpty());
        QVERIFY(r.state.hasPhoto);
        QCOMPARE(r.state.path, tp.home() + "사진/Member7_0");
        QCOMPARE(tp.readFile("사진/Member7_0"), kJpeg);
        QVERIFY(photoState(tp.home(), "Member.mdb", 7).hasPhoto);
        // The stem of the member file is part of the name, so key 7 in another member file does
        // not share this photo.
        QVERIFY(!photoState(tp.home(), "Other.mdb", 7).hasPhoto);
    }

    void replaceKeepsOneFile()
    {
        TempProgram tp;
        addPhoto(tp.home(), "Member.mdb", 7, 0, tp.writeFile("a.jpg", kJpeg));
        const AddResult r = addPhoto(tp.home(), "Member.mdb", 7, 0, tp.writeFile("b.png", kPng));
        QVERIFY(r.state.hasPhoto);
        QCOMPARE(tp.readFile("사진/Member7_0"), kPng);
        // A PNG replacing a JPEG uses the same name without extension and so overwrites it. The
        // wildcard would also find a leftover under a longer name.
        QCOMPARE(QDir(tp.home() + "사진").entryList({"Member7*"}, QDir::Files).size(), 1);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("wmf") << kWmfPlaceable << "WMF";
        QTest::newRow("not a picture named .jpg") << QByteArray("just text") << "그림 파일이 아닙니다";
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        TempProgram tp;
        // This first photo comes from the program folder, which makes that the remembered folder.
        // The refused file lies in pic/, so startFolder() can tell below whether the refusal
        // changed it.
        addPhoto(tp.home(), "Member.mdb", 9, 0, tp.writeFile("old.bmp", kBmp));
        const AddResult r = addPhoto(tp.home(), "Member.mdb", 9, 0, tp.writeFile("pic/x.jpg", bytes));
        QVERIFY2(r.message.contains(says), qPrintable(r.message));
        // The earlier photo stays, and the refused pick is not remembered as the start folder.
        QVERIFY(r.state.hasPhoto);
        QCOMPARE(tp.readFile("사진/Member9_0"), kBmp);
        QCOMPARE(startFolder(tp.home()), tp.home());
    }

    void missingOrCancelledPickChangesNothing()
    {
        TempProgram tp;
        // An empty path is what a cancelled file choice gives.
        QVERIFY(!addPhoto(tp.home(), "Member.mdb", 1, 0, QString()).state.hasPhoto);
        const AddResult r = addPhoto(tp.home(), "Member.mdb", 1, 0, tp.home() + "gone.jpg");
        QVERIFY(!r.state.hasPhoto);
        QVERIFY(r.message.isEmpty());
        // Default.brv holds the remembered folder; a pick that copied nothing must not create it.
        QVERIFY(!QFile::exists(tp.home() + "사진/Default.brv"));
    }

    void failedCopyShowsNoDeleteButton()
    {
        TempProgram tp;
        // A folder where the photo file should go makes the copy fail.
        QVERIFY(QDir().mkpath(tp.home() + "사진/Member5_0"));
        const AddResult r = addPhoto(tp.home(), "Member.mdb", 5, 0, tp.writeFile("a.jpg", kJpeg));
        QVERIFY(!r.message.isEmpty());
        // An entry with the photo's name does exist here, but it is a folder, and hasPhoto must
        // not count it.
        QVERIFY(!r.state.hasPhoto);
        QCOMPARE(QDir(tp.home() + "Log").entryList(QDir::Files).size(), 1);   // logged, not hidden
    }

    void removeAndRemove()
    {
        TempProgram tp;
        addPhoto(tp.home(), "Member.mdb", 7, 0, tp.writeFile("a.jpg", kJpeg));
        // The returned state already reflects the removal, so the caller need not ask photoState()
        // again.
        QVERIFY(!removePhoto(tp.home(), "Member.mdb", 7).hasPhoto);
        QVERIFY(!QFile::exists(tp.home() + "사진/Member7_0"));
        QVERIFY(!removePhoto(tp.home(), "Member.mdb", 7).hasPhoto);   // already gone: nothing happens
    }

    void folderMemory()
    {
        TempProgram tp;
        // With nothing remembered, the choice starts in the user's home folder, with a closing
        // slash like the remembered folders.
        QCOMPARE(startFolder(tp.home()), QDir::homePath() + "/");
        const QString picked = tp.writeFile("사진들/b.jpg", kJpeg);
        addPhoto(tp.home(), "Member.mdb", 1, 0, picked);
        const QString folder = tp.home() + "사진들/";
        // The folder is stored in the ANSI code page as a single line. The Hangul folder name
        // makes the next check depend on decoding it the same way.
        QCOMPARE(tp.readFile("사진/Default.brv"), codec::toAnsi(folder) + "\r\n");
        QCOMPARE(startFolder(tp.home()), folder);
    }

    void shippedSamplePictures()
    {
        TempProgram tp;
        // The two pictures must be in the program folder first, since ensureSamplePhotos() takes
        // its sample photos from there.
        paths::installShippedFiles(tp.home());
        QCOMPARE(int(detectFileFormat(tp.home() + "brevold.jpg")), int(PictureFormat::Jpeg));
        QCOMPARE(int(detectFileFormat(tp.home() + "sample.jpg")), int(PictureFormat::Jpeg));
        // One call for member 2 supplies the photos of both members.
        ensureSamplePhotos(tp.home(), "Member.mdb", 2, "02-000-0000", "예시회원2");
        QVERIFY(photoState(tp.home(), "Member.mdb", 2).hasPhoto);
        QVERIFY(photoState(tp.home(), "Member.mdb", 1).hasPhoto);
    }

    void samplePhotos()
    {
        TempProgram tp;
        // The two sources get different content, so the checks below can tell which one was
        // copied: brevold.jpg goes to member 2, sample.jpg to member 1.
        tp.writeFile("brevold.jpg", kJpeg);
        tp.writeFile("sample.jpg", kGif);
        // Not the sample number: nothing at all.
        ensureSamplePhotos(tp.home(), "Member.mdb", 2, "02-123-4567", "예시회원2");
        QVERIFY(!QDir(tp.home() + "사진").exists());
        // The first sample member: the folder only.
        ensureSamplePhotos(tp.home(), "Member.mdb", 1, "02-000-0000", "예시회원1");
        // The folder alone is made for member 1; its photo arrives with the call for member 2.
        QVERIFY(QDir(tp.home() + "사진").exists());
        QVERIFY(!photoState(tp.home(), "Member.mdb", 1).hasPhoto);
        // The second: its own photo and member 1's.
        ensureSamplePhotos(tp.home(), "Member.mdb", 2, "02-000-0000", "예시회원2");
        QCOMPARE(tp.readFile("사진/Member2_0"), kJpeg);
        QCOMPARE(tp.readFile("사진/Member1_0"), kGif);
        // Member 1's own photo is never replaced.
        removePhoto(tp.home(), "Member.mdb", 2);
        // Replaces the sample GIF with a PNG. The next call must restore the removed photo of
        // member 2 and still leave this one as it is.
        addPhoto(tp.home(), "Member.mdb", 1, 0, tp.writeFile("mine.png", kPng));
        ensureSamplePhotos(tp.home(), "Member.mdb", 2, "02-000-0000", "예시회원2");
        QCOMPARE(tp.readFile("사진/Member1_0"), kPng);
        QCOMPARE(tp.readFile("사진/Member2_0"), kJpeg);
    }
};

QTEST_GUILESS_MAIN(TestPhotos)
#include "tst_photos.moc"
