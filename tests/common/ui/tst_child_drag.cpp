#include "common/ui/window_helpers.h"

#include <QtTest>
#include <QWidget>

class TestChildDrag : public QObject {
    Q_OBJECT
private slots:
    // The box follows the left button alone, without bounds; the follower runs once, after the button is let go.
    void followsTheLeftButtonAlone()
    {
        QWidget parent;
        parent.resize(200, 200);
        auto *box = new QWidget(&parent);
        box->setGeometry(10, 10, 40, 20);
        int moves = 0;
        QPoint seen;
        ChildDrag::install(box, [&](QWidget *moved) {
            ++moves;
            seen = moved->pos();
        });
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(box, QPoint(-25, -15));   // past the parent's corner: no bounds
        QCOMPARE(box->pos(), QPoint(-20, -10));
        QCOMPARE(moves, 0);
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(moves, 1);
        QCOMPARE(seen, QPoint(-20, -10));

        // A click without a move places nothing; the right button drags nothing.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mousePress(box, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(box, QPoint(30, 30));
        QTest::mouseRelease(box, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(box->pos(), QPoint(-20, -10));
        QCOMPARE(moves, 1);
    }

    // Given bounds, the box stays inside them during the move itself, not only once it is dropped; a box larger
    // than the bounds keeps to their top left corner.
    void keptInsideDuringTheMove_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("kept");
        QTest::newRow("past the right and bottom") << QPoint(400, 400) << QPoint(160 - 40, 150 - 20);
        QTest::newRow("past the left and top") << QPoint(-50, -50) << QPoint(20, 30);
        QTest::newRow("inside") << QPoint(60, 70) << QPoint(60, 70);
    }

    void keptInsideDuringTheMove()
    {
        QFETCH(QPoint, to);
        QFETCH(QPoint, kept);
        QWidget parent;
        parent.resize(300, 300);
        auto *area = new QWidget(&parent);
        area->setGeometry(20, 30, 140, 120);   // right edge 159, bottom 149
        auto *box = new QWidget(&parent);
        box->setGeometry(40, 40, 40, 20);
        ChildDrag::install(box, {}, area);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(box, to - box->pos() + QPoint(5, 5));
        QCOMPARE(box->pos(), kept);   // still held
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(box->pos(), kept);
    }

    void keptInsideLargerThanTheBounds()
    {
        QCOMPARE(ChildDrag::keptInside(QPoint(50, 50), QSize(200, 10), QRect(10, 10, 100, 100)), QPoint(10, 50));
    }
};

QTEST_MAIN(TestChildDrag)
#include "tst_child_drag.moc"
