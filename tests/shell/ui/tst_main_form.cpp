// The main frame: placement, centring of the member screen, and the end of the program when it closes.
#include "shell/frame_placement.h"
#include "shell/working_date.h"
#include "shell/ui/main_form.h"
#include "shell/ui/member_screen_placeholder.h"
#include "common/ui/twips.h"
#include "support/dialog_answers.h"
#include "support/temp_program.h"

#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A member screen with a content panel of a given size.
QWidget *screenWithPanel(QSize panel)
{
    // The tests depend on these object names: the frame's tag becomes "frmTop" once this screen is
    // set, and the panel is looked up as "xFrame".
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("frmTop"));
    auto *x = new QWidget(screen);
    x->setObjectName(QStringLiteral("xFrame"));
    x->setFixedSize(panel);
    return screen;
}
} // namespace

// Each test has its own TempProgram, so a placement file from one never reaches the next. That
// file has five lines: window state (0 normal, 1 minimised, 2 maximised), width, height, left and
// top, in twips at 15 to the pixel. A test that needs a stored placement writes it before building
// the frame, and checks the geometry after show and setMemberScreen.
class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesDefaultsAndMaximises()
    {
        TempProgram p;
        MainForm frame(p.state);
        QCOMPARE(frame.workingDate(), QDate::currentDate());
        frame.DTPicker1->setDate(QDate(2026, 3, 1));
        QCOMPARE(WorkingDate(p.state), QDate(2026, 3, 1));
        frame.show();
        frame.setMemberScreen(screenWithPanel({200, 100}));
        QCOMPARE(frame.tag, QStringLiteral("frmTop"));
        // Blanks are stripped so that padding of the numbers does not matter. 11745 and 8085 twips
        // are 783 x 539 pixels.
        QCOMPARE(p.readFile(QStringLiteral("옵션/처음위치.brv")).replace(' ', ""),
                 QByteArray("2\r\n11745\r\n8085\r\n-1\r\n-1\r\n"));
        QVERIFY(frame.windowState() & Qt::WindowMaximized);
    }

    // On an 800 x 600 screen the real member screen is taller than the maximised frame, so the frame's layout
    // resizes it after the maximising; the saved state keeps a usable size all the same.
    void maximisedFrameTallerThanTheScreenSavesAUsableSize()
    {
        TempProgram p;
        MainForm frame(p.state);
        frame.show();
        QWidget *screen = screenWithPanel({793, 620});
        // The screen has no layout, so the panel's fixed size alone would give it no minimum for
        // the frame's layout to respect.
        screen->setMinimumSize(793, 620);
        frame.setMemberScreen(screen);
        // Pending layout work has to run before the save, or the placement could be taken at the
        // earlier size.
        QCoreApplication::processEvents();
        QVERIFY(frame.windowState() & Qt::WindowMaximized);
        frame.savePlacement();
        const FramePlacement saved = placement::parse(
            QString::fromLatin1(p.readFile(QStringLiteral("옵션/처음위치.brv"))).split(QStringLiteral("\r\n")));
        QCOMPARE(saved.state, 2);
        QVERIFY(saved.appliesSize());
        QCOMPARE(saved.width, frame.width() * 15.0);
        QCOMPARE(saved.height, frame.height() * 15.0);
        QVERIFY(saved.left >= 0 && saved.top >= 0);
    }

    void workingDateWithoutFrame()
    {
        TempProgram p;
        QCOMPARE(WorkingDate(p.state), QDate::currentDate());
        {
            // The frame is destroyed at the end of this block, so the next call has to work with
            // no picker left.
            MainForm frame(p.state);
        }
        QCOMPARE(WorkingDate(p.state), QDate::currentDate());
    }

    void storedNormalPlacementIsApplied()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/처음위치.brv"), "0\r\n9000\r\n6000\r\n150\r\n300\r\n");
        MainForm frame(p.state);
        frame.show();
        frame.setMemberScreen(screenWithPanel({200, 100}));
        QVERIFY(!(frame.windowState() & Qt::WindowMaximized));
        QCOMPARE(frame.size(), QSize(600, 400));
        QCOMPARE(frame.pos(), QPoint(10, 20));
    }

    void minimisedStateAndSmallSizeAreNotApplied()
    {
        TempProgram p;
        // 1000 twips is about 67 pixels, too narrow to use. The height of 400 pixels would do by
        // itself, yet it is not applied either: width and height are taken together or not at all.
        p.writeFile(QStringLiteral("옵션/처음위치.brv"), "1\r\n1000\r\n6000\r\n-1\r\n-1\r\n");
        MainForm frame(p.state);
        frame.resize(700, 500);   // within the screen, so that only the file could change it
        const QSize before = frame.size();
        frame.show();
        frame.setMemberScreen(screenWithPanel({200, 100}));
        QVERIFY(!(frame.windowState() & Qt::WindowMinimized));
        QCOMPARE(frame.size(), before);
    }

    void contentPanelIsCentred()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/처음위치.brv"), "0\r\n11250\r\n8250\r\n0\r\n0\r\n");
        MainForm frame(p.state);
        frame.show();
        QWidget *screen = screenWithPanel({300, 100});
        frame.setMemberScreen(screen);
        QWidget *panel = screen->findChild<QWidget *>(QStringLiteral("xFrame"));
        QCOMPARE(frame.width(), 750);
        // The horizontal centring counts the panel as 110 twips wider than it is, about 7 pixels:
        // (750 - 307) / 2 puts it at 221. The vertical one moves it up by 1000 twips, about 67
        // pixels, from 225.
        QCOMPARE(panel->x(), (750 - (300 + twips::px(110))) / 2);
        QCOMPARE(panel->y(), (550 - 100) / 2 - twips::px(1000));
        // A panel as wide as the frame goes to the left edge; one too tall for the top margin to the top.
        panel->setFixedSize(900, 500);
        // Changing the panel does not resize the frame, so the placing is asked for directly. Both
        // results would be negative, 750 - 907 across and 25 - 67 down, and are held at 0.
        frame.msResize(screen);
        QCOMPARE(panel->pos(), QPoint(0, 0));
    }

    void stripFollowsTheWidth()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/처음위치.brv"), "0\r\n12000\r\n9000\r\n0\r\n0\r\n");
        MainForm frame(p.state);
        frame.show();
        frame.setMemberScreen(screenWithPanel({200, 100}));
        QCOMPARE(frame.DTPicker1->x(), frame.width() - frame.DTPicker1->width() - twips::px(175));
        QCOMPARE(frame.zLblDisplay4->x(),
                 frame.width() + twips::px(150) - 2 * (frame.zLblDisplay4->width() + twips::px(90)));
    }

    void closingTheMemberScreenEndsTheProgram()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/처음위치.brv"), "0\r\n9000\r\n6000\r\n150\r\n300\r\n");
        MainForm frame(p.state);
        QSignalSpy ended(&frame, &MainForm::programEnded);
        frame.show();
        auto *screen = new MemberScreenPlaceholder(p.state, frame);
        frame.setMemberScreen(screen);
        // This differs from the stored 600 x 400, so the saved file shows that the size at closing
        // was written.
        frame.resize(700, 500);
        QVERIFY(screen->close());
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!frame.isVisible());
        QCOMPARE(frame.tag, QStringLiteral("End"));
        // The placeholder's unload saved the frame's placement.
        const FramePlacement saved = placement::parse(
            QString::fromLatin1(p.readFile(QStringLiteral("옵션/처음위치.brv"))).split(QStringLiteral("\r\n")));
        QCOMPARE(saved.state, 0);
        QCOMPARE(saved.width, 700 * 15.0);
        QCOMPARE(saved.height, 500 * 15.0);
    }

    void closingTheFrameClosesTheScreenFirst()
    {
        TempProgram p;
        MainForm frame(p.state);
        QSignalSpy ended(&frame, &MainForm::programEnded);
        frame.show();
        QPointer<QWidget> screen = new MemberScreenPlaceholder(p.state, frame);
        frame.setMemberScreen(screen);
        QVERIFY(frame.close());
        // The pointer turns null only when the screen is deleted, which may need the event loop.
        // The end is signalled once although both windows close.
        QTRY_VERIFY(screen.isNull());
        QCOMPARE(ended.count(), 1);
    }

    void endTagEndsOnNextResize()
    {
        TempProgram p;
        MainForm frame(p.state);
        QSignalSpy ended(&frame, &MainForm::programEnded);
        frame.show();
        frame.tag = QStringLiteral("End");
        frame.resize(500, 400);
        // Read without waiting: the signal has to come from within the resize itself.
        QCOMPARE(ended.count(), 1);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_main_form.moc"
