// The photo box of the record display and the photo window: adding, refusing, deleting and showing a photo.
#include "roster/ui/photos_box.h"
#include "support/dialog_answers.h"
#include "support/picture_bytes.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Encodes a solid red w by h picture as PNG in memory. The exact size lets a test recognise the
// picture later by its pixmap size. The fill is needed because a new QImage holds uninitialised
// pixels.
QByteArray pngBytes(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A temporary program folder and a box showing member 7, who has no photo yet. The file dialog is
// replaced by a picker that the test controls.
struct Fixture {
    TempProgram tp;
    DialogAnswers answers;
    PhotoBox box;
    // One entry for each call of the picker. An empty list therefore proves that the box never
    // asked for a file.
    QStringList startFolders;
    // The path the picker hands back; empty stands for a cancelled dialog.
    QString pick;

    Fixture()
    {
        // The picker reads pick when it is called, so a test can set or change the path after the
        // fixture is built.
        box.setPicker([this](QWidget *, const QString &start) {
            startFolders << start;
            return pick;
        });
        box.showMember(tp.home(), "Member.mdb", 7, "홍길동", 3);
    }
    // Most tests never show the box, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the child would appear if the box were shown.
    bool visible(QWidget *w) { return w->isVisibleTo(&box); }
};

} // namespace

class TestPhotosBox : public QObject {
    Q_OBJECT
private slots:
    void addByClickingTheLabel()
    {
        Fixture f;
        QVERIFY(f.visible(f.box.gLblPhoto));
        QVERIFY(!f.visible(f.box.cmdPDel));
        // The subfolder differs from the home folder, so the start folder of the second pick can
        // be told apart from the first.
        f.pick = f.tp.writeFile("그림/a.bmp", pngBytes(20, 10));   // a PNG whatever its name
        QTest::mouseClick(f.box.gLblPhoto, Qt::LeftButton);
        QCOMPARE(f.startFolders, QStringList({QDir::homePath() + "/"}));
        // The stored name joins the data file's base name, the member number and "_0": Member.mdb
        // and 7 give Member7_0.
        QVERIFY(QFile::exists(f.tp.home() + "사진/Member7_0"));
        QVERIFY(!f.visible(f.box.gLblPhoto));
        QVERIFY(f.visible(f.box.cmdPDel));
        QCOMPARE(f.box.gimgPhoto->pixmap().size(), QSize(20, 10));
        QVERIFY(f.answers.prompts.isEmpty());

        // The next pick starts where the last one was found; another member shows its own (missing) photo.
        f.box.showMember(f.tp.home(), "Member.mdb", 8, "임꺽정", 3);
        QVERIFY(f.visible(f.box.gLblPhoto));
        QVERIFY(f.box.gimgPhoto->pixmap().isNull());
        f.pick.clear();   // cancelled
        QTest::mouseClick(f.box.gLblPhoto, Qt::LeftButton);
        QCOMPARE(f.startFolders.last(), f.tp.home() + "그림/");
        QVERIFY(!QFile::exists(f.tp.home() + "사진/Member8_0"));
    }

    // Where the user clicks is what takes the click: the add label while there is no photo, the delete button
    // while there is one.
    void clicksReachTheControlShown()
    {
        Fixture f;
        f.box.resize(120, 140);
        f.box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.box));
        // Taken while the label is visible and used again below, to ask which control lies at the
        // same point in each state.
        const QPoint label = f.box.gLblPhoto->geometry().center();
        QCOMPARE(f.box.childAt(label), f.box.gLblPhoto);
        f.pick = f.tp.writeFile("a.png", pngBytes(20, 10));
        QTest::mouseClick(f.box.childAt(label), Qt::LeftButton);
        QVERIFY(QFile::exists(f.tp.home() + "사진/Member7_0"));
        QVERIFY(f.visible(f.box.cmdPDel));
        QCOMPARE(f.box.childAt(f.box.cmdPDel->geometry().center()), f.box.cmdPDel);
        // With a photo present the same point belongs to the picture, so a click there no longer
        // starts an add.
        QCOMPARE(f.box.childAt(label), f.box.gimgPhoto);

        // After the delete the label takes the click again.
        f.answers.answer(vbYes);
        QTest::mouseClick(f.box.childAt(f.box.cmdPDel->geometry().center()), Qt::LeftButton);
        QVERIFY(!QFile::exists(f.tp.home() + "사진/Member7_0"));
        QCOMPARE(f.box.childAt(label), f.box.gLblPhoto);
    }

    void wmfRefused()
    {
        Fixture f;
        f.pick = f.tp.writeFile("a.wmf", QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(40, 'w'));
        f.box.gLblPhoto_Click();
        // The refusal gives exactly one message and leaves the box as it was: label shown, no
        // delete button, nothing copied.
        QCOMPARE(f.answers.prompts.size(), 1);
        QVERIFY(f.answers.prompts[0].contains("WMF"));
        QVERIFY(f.visible(f.box.gLblPhoto));
        QVERIFY(!f.visible(f.box.cmdPDel));
        QVERIFY(!QFile::exists(f.tp.home() + "사진/Member7_0"));
    }

    // A photo file that cannot be read shows no picture, in the box or in the photo window, and costs nothing:
    // bigmem.png's chunks claim 1.8 GB, an IHDR claims 121 megapixels.
    void unreadablePhotoShowsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("chunk claiming 1.8 GB") << bigmemBytes();
        // 11000 x 11000 is 121,000,000 pixels; at four bytes each, decoding would need about 484
        // MB.
        QTest::newRow("header claiming 121 megapixels") << pngClaiming({11000, 11000});
    }
    void unreadablePhotoShowsNothing()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.pick = f.tp.writeFile("a.png", bytes);
        f.box.gLblPhoto_Click();
        // Adding copies the file even though it cannot be decoded; only the display stays empty.
        QVERIFY(QFile::exists(f.tp.home() + "사진/Member7_0"));
        QVERIFY(f.box.gimgPhoto->pixmap().isNull());
        FrmPicture w(f.tp.home() + "사진/Member7_0", "홍길동");
        QVERIFY(w.Picture1->pixmap().isNull());
    }

    void failedCopyLeavesNoDeleteButton()
    {
        Fixture f;
        // A directory holding the target name makes the copy fail. The user gets one message, and
        // the box must stay in its state without a photo.
        QDir().mkpath(f.tp.home() + "사진/Member7_0");   // a folder in the photo file's place
        f.pick = f.tp.writeFile("a.png", pngBytes(4, 4));
        f.box.gLblPhoto_Click();
        QCOMPARE(f.answers.prompts.size(), 1);
        QVERIFY(f.visible(f.box.gLblPhoto));
        QVERIFY(!f.visible(f.box.cmdPDel));
    }

    void notWhileANewMemberIsEntered()
    {
        Fixture f;
        f.box.setEnteringNew(true);
        f.pick = f.tp.writeFile("a.png", pngBytes(4, 4));
        f.box.gLblPhoto_Click();
        QCOMPARE(f.answers.prompts, QStringList({"저장을 먼저하신 후 사진을 입력하세요"}));
        // The message comes before the picker is called, and not even the photo folder is created.
        QVERIFY(f.startFolders.isEmpty());
        QVERIFY(!QDir(f.tp.home() + "사진").exists());
    }

    void emptyListAddsNothing()
    {
        Fixture f;
        // Unlike the entry of a new member, this case is silent: neither a file dialog nor a
        // message.
        f.box.showMember(f.tp.home(), "Member.mdb", 0, "", 0);
        f.pick = f.tp.writeFile("a.png", pngBytes(4, 4));
        f.box.gLblPhoto_Click();
        QVERIFY(f.startFolders.isEmpty());
        QVERIFY(f.answers.prompts.isEmpty());
    }

    void deleteAsksFirst()
    {
        Fixture f;
        f.pick = f.tp.writeFile("a.png", pngBytes(4, 4));
        f.box.gLblPhoto_Click();
        // The answer must be queued before the click, because the question is asked while the
        // click is handled.
        f.answers.answer(vbNo);
        QTest::mouseClick(f.box.cmdPDel, Qt::LeftButton);
        QCOMPARE(f.answers.prompts, QStringList({"사진을 정말로 삭제 하시겠습니까?"}));
        QVERIFY(QFile::exists(f.tp.home() + "사진/Member7_0"));
        QVERIFY(f.visible(f.box.cmdPDel));

        f.answers.answer(vbYes);
        QTest::mouseClick(f.box.cmdPDel, Qt::LeftButton);
        QVERIFY(!QFile::exists(f.tp.home() + "사진/Member7_0"));
        QVERIFY(f.visible(f.box.gLblPhoto));
        QVERIFY(!f.visible(f.box.cmdPDel));
        QVERIFY(f.box.gimgPhoto->pixmap().isNull());
        // Both questions met a queued answer.
        QCOMPARE(f.answers.unanswered, 0);
    }

    void deleteWhenTheFileIsAlreadyGone()
    {
        Fixture f;
        f.pick = f.tp.writeFile("a.png", pngBytes(4, 4));
        f.box.gLblPhoto_Click();
        // The box is not told of the removal, so its delete button is still shown when the click
        // handler runs.
        QFile::remove(f.tp.home() + "사진/Member7_0");
        f.box.cmdPDel_Click();
        QVERIFY(f.answers.prompts.isEmpty());   // nothing to ask about
        QVERIFY(!f.visible(f.box.cmdPDel));
    }

    void photoWindow()
    {
        Fixture f;
        f.pick = f.tp.writeFile("a.png", pngBytes(30, 20));
        f.box.gLblPhoto_Click();
        QString title;
        QSize size;
        bool closedByClick = false;
        // The photo window is modal and holds up the click below until it closes. The timer must
        // be set first, so that it fires inside the window's own event loop.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<FrmPicture *>(QApplication::activeModalWidget());
            if (!w)
                return;
            title = w->windowTitle();
            size = w->size();
            QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(5, 5));
            closedByClick = !w->isVisible();
            // Without this fallback a window that ignores the click would stay open and hang the
            // test.
            if (!closedByClick)
                w->reject();
        });
        QTest::mouseClick(f.box.gimgPhoto, Qt::LeftButton);
        QCOMPARE(title, QString("홍길동님의 사진"));
        QCOMPARE(size.height(), 20);
        // The height equals the picture's, but the width may be larger to make room for the
        // caption.
        QVERIFY(size.width() >= 30);
        QVERIFY(closedByClick);

        // Removed outside the program: the click opens nothing.
        QFile::remove(f.tp.home() + "사진/Member7_0");
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                opened = true;
                w->close();
            }
        });
        f.box.gImgPhoto_Click();
        // When no window opens, no modal loop runs the timer. It has to run here, or the check
        // would pass without having looked, and the lambda would outlive the local it refers to.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
    }

    // The title bar shows the whole caption, whatever the picture's size; a wide picture keeps its own width.
    void photoWindowFitsItsCaption_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("small picture") << QSize(30, 20) << QString("홍길동");
        QTest::newRow("long name") << QSize(90, 110) << QString("남궁민수바깥양반");
        QTest::newRow("wide picture") << QSize(700, 50) << QString("홍길동");
    }
    void photoWindowFitsItsCaption()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, name);
        TempProgram tp;
        FrmPicture w(tp.writeFile("p", pngBytes(picture.width(), picture.height())), name);
        // A title bar's caption is often bold; beside it stand the icon and three buttons (about 100 pixels on an
        // ordinary window manager).
        QFont bold = w.font();
        bold.setBold(true);
        const int caption = QFontMetrics(bold).horizontalAdvance(w.windowTitle());
        // The margin grows with the font: a font height of 16 gives 6 x 16 = 96 pixels for the
        // icon and buttons.
        QVERIFY2(w.width() >= caption + 6 * w.fontMetrics().height(),
                 qPrintable(QString("%1 < %2").arg(w.width()).arg(caption)));
        QVERIFY(w.width() >= picture.width());
        QCOMPARE(w.height(), picture.height());
        // Extra width for the caption lies to the right of the picture, which is neither centred
        // nor stretched.
        QCOMPARE(w.Picture1->pos(), QPoint(0, 0));
        QCOMPARE(w.Picture1->pixmap().size(), picture);
    }

    void largePictureIsCutAtTheScreen()
    {
        TempProgram tp;
        const QString path = tp.writeFile("big", pngBytes(2000, 1500));
        FrmPicture w(path, "홍길동");
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        // boundedTo() takes the smaller value for each side separately: an available area of 1920
        // x 1040 gives 1920 x 1040, one of 2560 x 1400 gives 2000 x 1400.
        QCOMPARE(w.size(), QSize(2000, 1500).boundedTo(screen));
        QCOMPARE(w.Picture1->pixmap().size(), QSize(2000, 1500));   // not scaled
    }
};

QTEST_MAIN(TestPhotosBox)
#include "tst_photos_box.moc"
