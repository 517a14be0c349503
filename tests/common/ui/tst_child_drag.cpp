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
};

QTEST_MAIN(TestChildDrag)
#include "tst_child_drag.moc"
