/*
 * Exercises the window helpers on real widgets: closing the other windows, centring, dragging a
 * window by the mouse, and moving the focus by keys. Closing is watched through a window class
 * that can refuse and counts how often it was asked. The drag test starts FormDrag and then sends
 * hand-made mouse events to the window. The focus tests need an active window before the first
 * key, and their steps build on each other, each one starting from the box where the last one
 * stopped.
 */
#include "common/ui/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A window that refuses to close while it holds unsaved work, counting the times it was asked.
class Asking : public QWidget {
public:
    using QWidget::QWidget;
    bool refuse = false;
    // Counts every close event, refused or accepted, so 0 means that the window was never asked.
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++asked;
        // An ignored close event makes QWidget::close() return false and leaves the window open.
        if (refuse)
            e->ignore();
        else
            QWidget::closeEvent(e);
    }
};
} // namespace

class TestWindowHelpers : public QObject {
    Q_OBJECT
private slots:
    // The program's other windows are closed through their own close; one that refuses stops the round and stays
    // open, the keeping window's own frame and hidden windows are left alone.
    void closeOtherWindowsAsksEachAndStopsAtARefusal()
    {
        QWidget frame;
        // The widget handed to closeOtherWindows is a child, so the window to be kept is its frame
        // and not the widget itself.
        auto *screen = new QWidget(&frame);
        frame.show();
        auto *accepting = new Asking(screen);
        // The flag turns the child into a window of its own while screen stays its parent and
        // owner. Setting flags also hides a widget, so show() has to come after it.
        accepting->setWindowFlags(Qt::Window);
        accepting->show();
        auto *refusing = new Asking(screen);
        refusing->setWindowFlags(Qt::Window);
        refusing->refuse = true;
        refusing->show();
        auto *hidden = new Asking(screen);
        hidden->setWindowFlags(Qt::Window);

        // Nothing is checked about the accepting window after this round: whether it was asked
        // before the refusal depends on the order of the windows.
        QVERIFY(!closeOtherWindows(screen));
        QVERIFY(frame.isVisible());
        QVERIFY(refusing->isVisible());
        QCOMPARE(refusing->asked, 1);
        QCOMPARE(hidden->asked, 0);

        refusing->refuse = false;
        QVERIFY(closeOtherWindows(screen));
        QVERIFY(!accepting->isVisible());
        QVERIFY(!refusing->isVisible());
        QVERIFY(frame.isVisible());
        QCOMPARE(hidden->asked, 0);
    }

    void centerForm()
    {
        QWidget w;
        // Odd sizes show the rounding: half of 301 by 201 counts as 150 by 100. On a screen of 800
        // by 600 at the origin the window goes to (400 - 150, 300 - 100) = (250, 200).
        w.resize(301, 201);
        CenterForm(&w);
        const QRect s = w.screen()->geometry();
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(s.left() + s.width() / 2 - 150, s.top() + s.height() / 2 - 100));
    }

    void centerFormLargerThanScreenGoesNegative()
    {
        QWidget w;
        const QRect s = w.screen()->geometry();
        // The window is 400 wider and 200 higher than the screen, so half of the excess, 200 and
        // 100, sticks out at the left and top. The position is not clamped to the screen.
        w.resize(s.width() + 400, s.height() + 200);
        CenterForm(&w);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(s.left() - 200, s.top() - 100));
    }

    void centerFormLeavesMaximisedAlone()
    {
        QWidget w;
        w.move(7, 9);
        w.setWindowState(Qt::WindowMaximized);
        const QPoint before = w.pos();
        CenterForm(&w);
        QCOMPARE(w.pos(), before);
    }

    void formDragFollowsTheMouseUntilRelease()
    {
        // Where the window system cannot move windows itself (here), the window follows the mouse.
        QWidget w;
        w.resize(200, 100);
        w.move(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.frameGeometry().topLeft();
        // The drag is measured from where the pointer is when FormDrag is called, so the events
        // below are placed relative to this point.
        const QPoint pressed = QCursor::pos();
        FormDrag(&w);
        auto send = [&](QEvent::Type type, QPoint global) {
            // For a release the button is named as the cause but is no longer among the held ones;
            // a move carries it as held.
            QMouseEvent e(type, w.mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers at once, so the position can be compared on the next line.
            QApplication::sendEvent(&w, &e);
        };
        send(QEvent::MouseMove, pressed + QPoint(30, 40));
        QCOMPARE(w.frameGeometry().topLeft(), start + QPoint(30, 40));
        send(QEvent::MouseButtonRelease, pressed + QPoint(30, 40));
        // This move would carry the window to start + (90, 90) if the release had not ended the
        // drag.
        send(QEvent::MouseMove, pressed + QPoint(90, 90));
        QCOMPARE(w.frameGeometry().topLeft(), start + QPoint(30, 40));
    }

    void focusMovesAlongTheArray()
    {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        QList<QLineEdit *> boxes;
        // A list of QLineEdit pointers does not convert to a list of QWidget pointers, so the same
        // boxes are kept in both.
        QList<QWidget *> widgets;
        for (int i = 0; i < 3; ++i) {
            boxes << new QLineEdit(&w);
            widgets << boxes.last();
            layout->addWidget(boxes.last());
        }
        FocusKeys::installOnArray(widgets);
        w.show();
        // Qt reports a focus widget only for the active window, so activation has to come before
        // setFocus is checked.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        boxes[0]->setFocus();
        QCOMPARE(QApplication::focusWidget(), boxes[0]);

        QTest::keyClick(boxes[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), boxes[1]);
        QTest::keyClick(boxes[1], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), boxes[2]);
        QTest::keyClick(boxes[2], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), boxes[1]);
        QTest::keyClick(boxes[1], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), boxes[0]);
        // The first box of an array does not move back.
        QTest::keyClick(boxes[0], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), boxes[0]);
        // Other keys reach the box.
        QTest::keyClicks(boxes[0], QStringLiteral("ab"));
        QCOMPARE(boxes[0]->text(), QStringLiteral("ab"));

        // Two steps forward lead from box 0 to box 2, and the key name may be in either case.
        SendKeysShell(QStringLiteral("{TAB}{tab}"));
        QCOMPARE(QApplication::focusWidget(), boxes[2]);
        SendKeysShell(QStringLiteral("+{tab}"), true);
        QCOMPARE(QApplication::focusWidget(), boxes[1]);
        // Sent this way, Enter leaves the focus where it is, unlike the Return key pressed in box
        // 0 above.
        SendKeysShell(QStringLiteral("{enter}"));
        QCOMPARE(QApplication::focusWidget(), boxes[1]);
    }

    void focusSkipsDisabledAndHiddenBoxes()
    {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        // The boxes are children of w but live on the stack. Declared after w, they are destroyed
        // first and leave its child list, so w does not delete them again.
        QLineEdit a(&w), b(&w), c(&w), d(&w);
        QComboBox combo(&w);
        combo.setEditable(true);
        for (QWidget *e : std::initializer_list<QWidget *>{&a, &b, &c, &d, &combo})
            layout->addWidget(e);
        b.setEnabled(false);
        // An explicit hide() lasts when the parent is shown, so c stays hidden after w.show().
        c.hide();
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        a.setFocus();
        SendKeysShell(QStringLiteral("{tab}"));
        QCOMPARE(QApplication::focusWidget(), &d);
        // An editable combo box takes the focus once (its line edit hands it to the box).
        SendKeysShell(QStringLiteral("{tab}"));
        QCOMPARE(QApplication::focusWidget(), &combo);
        SendKeysShell(QStringLiteral("{tab}"));
        // After the last box the focus wraps round to the first.
        QCOMPARE(QApplication::focusWidget(), &a);
        // Two steps back from a: the first wraps round to the combo box, the second reaches d.
        SendKeysShell(QStringLiteral("+{tab}+{tab}"));
        QCOMPARE(QApplication::focusWidget(), &d);
    }
};

QTEST_MAIN(TestWindowHelpers)
#include "tst_window_helpers.moc"
