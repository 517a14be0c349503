// Code boxes on a small window: text copied to the field box on a pick and on key releases only, focus moved by
// Enter and the arrows, the member code proposed when the 기수 box is left.
#include "roster/ui/record_code_boxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A code box between two line edits that can take the focus, and a fourth edit that receives the
// copied text. All are children of w, so w must be declared first.
struct Window {
    QWidget w;
    QLineEdit *before = new QLineEdit(&w);
    QComboBox *box = new QComboBox(&w);
    QLineEdit *after = new QLineEdit(&w);
    QLineEdit *field = new QLineEdit(&w);
    CodeBoxBinding *binding;

    Window()
    {
        auto *l = new QVBoxLayout(&w);
        for (QWidget *c : {static_cast<QWidget *>(before), static_cast<QWidget *>(box),
                           static_cast<QWidget *>(after), static_cast<QWidget *>(field)})
            l->addWidget(c);
        box->setEditable(true);
        box->addItems({"가", "나", "다"});
        // Adding entries to an empty combo box selects the first one. Clearing the text lets
        // typing start from nothing, so that "a" does not join "가".
        box->setEditText(QString());
        binding = CodeBoxBinding::bind(box, field);
        w.show();
        QVERIFY2(QTest::qWaitForWindowExposed(&w), "window");
        // The focus is set only once the window is up, since key and focus handling depend on a
        // shown window.
        box->setFocus();
    }
};

} // namespace

class TestRecordCodeBoxes : public QObject {
    Q_OBJECT
private slots:
    void typingCopiesOnEveryKeyRelease()
    {
        Window win;
        // keyClick() sends a press and a release, so the field has caught up after each call.
        QTest::keyClick(win.box, Qt::Key_A);
        QCOMPARE(win.field->text(), QString("a"));
        QTest::keyClick(win.box, Qt::Key_B);
        QCOMPARE(win.field->text(), QString("ab"));
    }

    void programSettingCopiesNothing()
    {
        Window win;
        win.field->setText("기존");
        win.box->setEditText("표시");
        win.box->clear();
        QCOMPARE(win.field->text(), QString("기존"));
    }

    void pickCopies()
    {
        Window win;
        win.box->showPopup();
        QAbstractItemView *list = win.box->view();
        QTRY_VERIFY(list->isVisible());
        // Row 1 is "나". The click goes to the viewport because that is where the list paints its
        // items and takes the mouse.
        const QRect item = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_COMPARE(win.field->text(), QString("나"));
    }

    void enterAndArrowsMoveTheFocus()
    {
        Window win;
        QTest::keyClick(win.box, Qt::Key_Return);
        QTRY_VERIFY(win.after->hasFocus());
        win.box->setFocus();
        QTest::keyClick(win.box, Qt::Key_Up);
        QTRY_VERIFY(win.before->hasFocus());
        win.box->setFocus();
        // Fixes the starting entry: from index 0, Down reaches index 1, "나", which must also
        // arrive in the field.
        win.box->setCurrentIndex(0);
        QTest::keyClick(win.box, Qt::Key_Down);   // steps to the next entry, then moves on
        QTRY_VERIFY(win.after->hasFocus());
        QCOMPARE(win.box->currentText(), QString("나"));
        QCOMPARE(win.field->text(), QString("나"));
    }

    void leavingProposesTheMemberCode()
    {
        Window win;
        bool on = true;
        // The condition is read through a reference each time the box is left, so the test can
        // switch the proposal off without binding again. The last function turns the box text into
        // the code: "7" becomes "code:7".
        win.binding->onLeave(win.after, [&] { return on; }, [](const QString &kis) { return "code:" + kis; });
        QTest::keyClicks(win.box, "7");
        win.after->setFocus();
        QTRY_COMPARE(win.after->text(), QString("code:7"));
        win.after->clear();
        on = false;
        win.box->setFocus();
        win.before->setFocus();
        // Pending events are handled before checking that nothing was proposed; otherwise a late
        // proposal would go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(win.after->text(), QString());
    }
};

QTEST_MAIN(TestRecordCodeBoxes)
#include "tst_record_code_boxes.moc"
