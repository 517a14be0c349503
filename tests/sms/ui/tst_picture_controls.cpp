// The picture label and attach button of a message, in a bare panel, against the stand-in service.
#include "common/app_state.h"
#include "sms/ui/picture_controls.h"
#include "support/dialog_answers.h"
#include "support/picture_bytes.h"
#include "support/standin_service.h"
#include "support/temp_program.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Drives picture attaching as a user would: a click on the button asks for a file, the chosen
// picture is uploaded to the service, and the label then shows it. The fixture replaces the file
// dialog, the clock and the full-size viewer with lambdas that record what they were given, so no
// real dialog opens. Each test picks files through pick() and then compares the attachment name,
// the label, the prompts and the service's uploads. The controls work on the label and button
// through pointers, so they are declared after both and are destroyed first.
struct Fixture {
    TempProgram p;
    standin::Service service;
    QWidget panel;
    QLabel *xPicture = new QLabel(&panel);
    QPushButton xCmdPic;
    std::unique_ptr<sms::PictureControls> controls;
    QStringList firstFolders;
    QString chosen;
    QList<QImage> fullSize;

    Fixture()
    {
        p.state.gsLoginId = QStringLiteral("user1");
        service.startFor(p.state);
        panel.resize(219, 163);
        panel.show();
        xCmdPic.show();
        controls = std::make_unique<sms::PictureControls>(p.state, xPicture, &xCmdPic);
        controls->chooseFile = [this](const QString &first) {
            firstFolders << first;
            // An empty path, which is what `chosen` holds until pick() sets it, counts as a
            // cancelled dialog.
            return chosen;
        };
        // A fixed clock makes the attachment name predictable, since the name starts with this
        // moment.
        controls->now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 8)); };
        controls->showFullSize = [this](const QImage &image) { fullSize << image; };
    }
    // The user picks this file with the attach button.
    void pick(const QString &relative, const QByteArray &bytes)
    {
        // The path stays in `chosen`, so a later plain click on the button picks the same file
        // again.
        chosen = p.writeFile(relative, bytes);
        QTest::mouseClick(&xCmdPic, Qt::LeftButton);
    }
};

} // namespace

class TestPictureControls : public QObject {
    Q_OBJECT
private slots:
    void attachShowAndRemove()
    {
        Fixture f;
        DialogAnswers answers;
        QSignalSpy changed(f.controls.get(), &sms::PictureControls::attachmentChanged);
        f.pick(QStringLiteral("사진들/tall.png"), pictureBytes("PNG", {1200, 2400}, Qt::blue));
        QCOMPARE(answers.prompts, QStringList());
        QVERIFY(f.controls->attached());
        // The name is month, day, year, hour, minute, second and milliseconds, then the login id:
        // 03 04 2026 05 06 07 008 user1. It ends in .jpg although a PNG was picked.
        QCOMPARE(f.controls->attachment(), QStringLiteral("03042026050607008user1.jpg"));
        QVERIFY(f.service.data().uploads.contains(f.controls->attachment()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toBool(), true);
        QCOMPARE(f.xPicture->geometry(), QRect(54, 0, 109, 163));   // portrait: the middle half
        // The label gets a reduced copy: 2400 high becomes 1000, and 1200 wide becomes 500 at the
        // same ratio.
        QCOMPARE(f.xPicture->pixmap().size(), QSize(500, 1000));
        QCOMPARE(f.xPicture->cursor().shape(), Qt::PointingHandCursor);

        // A click on the picture shows the chosen file at its full size.
        QTest::mouseClick(f.xPicture, Qt::LeftButton);
        QCOMPARE(f.fullSize.size(), 1);
        QCOMPARE(f.fullSize[0].size(), QSize(1200, 2400));

        // The next dialog starts in the folder of this picture; cancelling it keeps the attachment.
        f.chosen.clear();
        QTest::mouseClick(&f.xCmdPic, Qt::LeftButton);
        QCOMPARE(f.firstFolders.last(), f.p.home() + QStringLiteral("사진들/"));
        QVERIFY(f.controls->attached());

        f.controls->cmdPDel_Click();
        QVERIFY(!f.controls->attached());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed[1][0].toBool(), false);
        QTest::mouseClick(f.xPicture, Qt::LeftButton);
        QCOMPARE(f.fullSize.size(), 1);   // nothing to show any more
    }

    void failedUploadRemovesTheAttachment()
    {
        Fixture f;
        DialogAnswers answers;
        f.pick(QStringLiteral("wide.jpg"), pictureBytes("JPG", {300, 200}));
        QVERIFY(f.controls->attached());
        QCOMPARE(f.xPicture->geometry(), QRect(0, 0, 219, 163));   // landscape: the whole panel
        // The upload is answered with ok:false in the body, so the refusal has to be read from the
        // JSON.
        f.service.setFault(QStringLiteral("/api/admin/sms/lms-upload"), {0, 200, R"({"ok":false})", false, false});
        // `chosen` still names wide.jpg, so this is a second upload of a good picture; its failure
        // also drops the attachment that the first one made.
        QTest::mouseClick(&f.xCmdPic, Qt::LeftButton);
        QCOMPARE(answers.prompts, (QStringList{QStringLiteral("전송이 되지 않았습니다. 관리자에게 문의바랍니다."),
                                               QStringLiteral("파일이 서버에 전송되지 않아 취소되었습니다.")}));
        QVERIFY(!f.controls->attached());
    }

    void refusedPictureKeepsTheAttachment()
    {
        Fixture f;
        DialogAnswers answers;
        // BMP bytes under a .gif name are accepted, so the extension does not have to match the
        // content.
        f.pick(QStringLiteral("a.gif"), pictureBytes("BMP", {30, 20}));
        QVERIFY(f.controls->attached());
        const QString name = f.controls->attachment();
        f.pick(QStringLiteral("notes.jpg"), "not a picture");
        // Unreadable content costs one message and leaves the earlier picture in place.
        QCOMPARE(answers.prompts.size(), 1);
        QCOMPARE(f.controls->attachment(), name);
        // A chosen file that is gone removes it.
        f.chosen = f.p.home() + QStringLiteral("gone.jpg");
        // pick() would create the file, so the button is clicked directly.
        QTest::mouseClick(&f.xCmdPic, Qt::LeftButton);
        QVERIFY(!f.controls->attached());
    }
};

QTEST_MAIN(TestPictureControls)
#include "tst_picture_controls.moc"
