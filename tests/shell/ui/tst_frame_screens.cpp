// The main frame on real screen sizes: a 1024 x 768 screen and a 1600 x 1000 screen beside it. The frame opens
// maximised on the first start, a saved place is kept inside the screen it is on, and closing it maximised saves
// a usable size.
#include "shell/frame_placement.h"
#include "shell/ui/main_form.h"
#include "support/dialog_answers.h"
#include "support/offscreen_screens.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

const QRect kSmall(0, 0, 1024, 768);
const QRect kLarge(1024, 0, 1600, 1000);

// A member screen as large as the real one: its panel sets the frame's minimum size.
QWidget *memberScreen()
{
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("frmTop"));
    auto *panel = new QWidget(screen);
    panel->setObjectName(QStringLiteral("xFrame"));
    panel->setFixedSize(793, 620);
    screen->setMinimumSize(panel->size());
    return screen;
}

FramePlacement saved(const TempProgram &p)
{
    return placement::parse(
        QString::fromLatin1(p.readFile(QStringLiteral("옵션/처음위치.brv"))).split(QStringLiteral("\r\n")));
}

QScreen *screenWith(const QRect &geometry)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->geometry() == geometry)
            return s;
    return nullptr;
}

} // namespace

class TestFrameScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(screenWith(kSmall));
        QVERIFY(screenWith(kLarge));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kSmall);
    }

    void firstStartOpensMaximised()
    {
        TempProgram p;
        MainForm frame(p.state);
        frame.setMemberScreen(memberScreen());   // the start-up's order: placed, then shown
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(p.readFile(QStringLiteral("옵션/처음위치.brv")).replace(' ', ""),
                 QByteArray("2\r\n11745\r\n8085\r\n-1\r\n-1\r\n"));
        QCoreApplication::processEvents();   // the layout's own adjustments must not undo it
        QVERIFY(frame.windowState() & Qt::WindowMaximized);
        QVERIFY(frame.windowHandle()->windowStates() & Qt::WindowMaximized);
        QCOMPARE(frame.frameGeometry().size(), kSmall.size());
    }

    // A saved normal place is moved and, where needed, shrunk into the screen the frame opens on.
    void savedPlaceStaysOnItsScreen_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("placedBeforeShown");
        QTest::newRow("below the bottom of the small screen")
            << QByteArray("0\r\n13560\r\n9480\r\n3000\r\n3000\r\n") << kSmall << QSize(904, 632) << false;
        // As the start-up does it: placed before shown, when the title bar and borders are not known yet.
        QTest::newRow("placed before shown, below the bottom")
            << QByteArray("0\r\n13560\r\n9480\r\n3000\r\n3000\r\n") << kSmall << QSize(904, 632) << true;
        QTest::newRow("placed before shown, larger than the screen")
            << QByteArray("0\r\n30000\r\n20000\r\n0\r\n0\r\n") << kSmall << QSize(-1, -1) << true;
        QTest::newRow("past the right of the small screen")
            << QByteArray("0\r\n13560\r\n9480\r\n4500\r\n300\r\n") << kSmall << QSize(904, 632) << false;
        QTest::newRow("larger than the small screen")
            << QByteArray("0\r\n30000\r\n20000\r\n0\r\n0\r\n") << kSmall << QSize(-1, -1) << false;
        QTest::newRow("off the bottom right of the large screen")
            << QByteArray("0\r\n13560\r\n9480\r\n37500\r\n6000\r\n") << kLarge << QSize(904, 632) << false;
        QTest::newRow("fitting the large screen stays where it was")
            << QByteArray("0\r\n13560\r\n9480\r\n18000\r\n1500\r\n") << kLarge << QSize(904, 632) << false;
    }
    void savedPlaceStaysOnItsScreen()
    {
        QFETCH(QByteArray, file);
        QFETCH(QRect, screen);
        QFETCH(QSize, size);
        QFETCH(bool, placedBeforeShown);
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/처음위치.brv"), file);
        MainForm frame(p.state);
        if (placedBeforeShown)
            frame.setMemberScreen(memberScreen());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        if (!placedBeforeShown)
            frame.setMemberScreen(memberScreen());
        QCoreApplication::processEvents();
        QVERIFY(!(frame.windowState() & Qt::WindowMaximized));
        QVERIFY(!frame.frameGeometry().size().isEmpty());
        QTRY_VERIFY2(screen.contains(frame.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(frame.frameGeometry().x()).arg(frame.frameGeometry().y())
                                    .arg(frame.frameGeometry().width()).arg(frame.frameGeometry().height())));
        if (size.isValid())
            QCOMPARE(frame.size(), size.expandedTo(frame.minimumSize()));
        if (file.contains("18000"))
            QCOMPARE(frame.pos(), QPoint(1200, 100));
    }

    // Maximised by the window manager after the user changed its size: the saved state is 2 with the maximised
    // size, never a negative or empty one, and the frame returns to its normal place when restored.
    void closingMaximisedSavesAUsableSize()
    {
        TempProgram p;
        p.writeFile(QStringLiteral("옵션/처음위치.brv"), "0\r\n12000\r\n9000\r\n1500\r\n1500\r\n");
        MainForm frame(p.state);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.setMemberScreen(memberScreen());
        frame.resize(850, 650);
        QCoreApplication::processEvents();
        const QRect normal(frame.pos(), frame.size());
        frame.windowHandle()->setWindowStates(Qt::WindowMaximized);   // as the window manager does
        QTRY_VERIFY(frame.windowState() & Qt::WindowMaximized);
        frame.savePlacement();
        const FramePlacement s = saved(p);
        QCOMPARE(s.state, 2);
        QCOMPARE(s.width, frame.width() * 15.0);
        QCOMPARE(s.height, frame.height() * 15.0);
        QVERIFY(s.appliesSize());
        QVERIFY(s.left >= 0 && s.top >= 0);
        QCOMPARE(frame.normalPlace(), normal);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!useOffscreenScreens(dir, {{QStringLiteral("a-small"), kSmall}, {QStringLiteral("b-large"), kLarge}}))
        return 1;
    QApplication app(argc, argv);
    DialogAnswers answers;
    TestFrameScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frame_screens.moc"
