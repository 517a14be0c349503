/*
 * Checks what Enter does to buttons, edit boxes and a check box, in a plain window and in a dialog
 * with a default button. Each test builds a fresh TwoButtons, puts the focus on one control, sends
 * it key events and counts clicked signals through QSignalSpy. The key handling under test is
 * installed once for the whole application before the first test, so it is shared by all of them,
 * while the rules for boxes and default buttons are applied to a single window inside the test
 * that needs them.
 */
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// A window of two buttons and a box; in a dialog the second button is the default one.
struct TwoButtons {
    explicit TwoButtons(bool dialog)
    {
        // The window has no parent and owns every control created below, so deleting it in the
        // destructor frees them all.
        window = dialog ? new QDialog : new QWidget;
        auto *layout = new QVBoxLayout(window);
        box = new QLineEdit(window);
        first = new QPushButton(QStringLiteral("첫째"), window);
        second = new QPushButton(QStringLiteral("둘째"), window);
        check = new QCheckBox(QStringLiteral("표시"), window);
        tool = new QToolButton(window);
        // A QToolButton takes the focus by Tab alone unless told otherwise; this lets a click give
        // it the focus too.
        tool->setFocusPolicy(Qt::StrongFocus);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(first),
                           static_cast<QWidget *>(second), static_cast<QWidget *>(check),
                           static_cast<QWidget *>(tool)})
            layout->addWidget(w);
        if (dialog) {
            // The look many windows take: no button follows the focus as the default.
            first->setAutoDefault(false);
            second->setAutoDefault(false);
            // An Enter that nobody handles travels up to the dialog, which clicks this button. A
            // key meant for another control therefore shows up as a click counted on second.
            second->setDefault(true);
        }
        window->show();
        // Keyboard focus exists only in the active window, so without this setFocus() would not
        // make hasFocus() true in the tests.
        QApplication::setActiveWindow(window);
    }
    ~TwoButtons() { delete window; }
    QWidget *window;
    QLineEdit *box;
    QPushButton *first;
    QPushButton *second;
    QCheckBox *check;
    QToolButton *tool;
};

// Qt Test runs initTestCase first and then the other private slots in the order they are declared.
class TestButtonKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ButtonEnterKey::install(); }

    // Supplies the rows for the slot of the same name without _data. The key is stored as int
    // because QFETCH must name exactly the type the column was added with.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("key");
        QTest::newRow("screen, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("screen, keypad Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("dialog, Enter") << true << int(Qt::Key_Return);
        QTest::newRow("dialog, keypad Enter") << true << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(bool, dialog);
        QFETCH(int, key);
        TwoButtons w(dialog);
        QSignalSpy first(w.first, &QPushButton::clicked);
        QSignalSpy second(w.second, &QPushButton::clicked);
        w.first->setFocus();
        // The button must really hold the focus here, since an Enter sent to an unfocused button
        // is expected to press nothing.
        QVERIFY(w.first->hasFocus());
        // Keypad Enter arrives with KeypadModifier set, so that modifier must not block the press
        // the way Ctrl and Alt do.
        QTest::keyClick(w.first, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(first.count(), 1);
        QCOMPARE(second.count(), 0);   // not the dialog's default button
    }

    void toolButtonTakesEnterToo()
    {
        TwoButtons w(false);
        QSignalSpy tool(w.tool, &QToolButton::clicked);
        w.tool->setFocus();
        QTest::keyClick(w.tool, Qt::Key_Return);
        QCOMPARE(tool.count(), 1);
    }

    // A QLineEdit leaves Enter unaccepted after its own handling, so the key goes on to the dialog
    // and its default button. The application-wide handling has to let that pass.
    void enterInABoxStillGoesToTheDefaultButton()
    {
        TwoButtons w(true);
        QSignalSpy first(w.first, &QPushButton::clicked);
        QSignalSpy second(w.second, &QPushButton::clicked);
        w.box->setFocus();
        QTest::keyClick(w.box, Qt::Key_Return);
        QCOMPARE(second.count(), 1);
        QCOMPARE(first.count(), 0);
    }

    void enterOnACheckBoxDoesNotTickIt()
    {
        TwoButtons w(false);
        w.check->setFocus();
        QTest::keyClick(w.check, Qt::Key_Return);
        // A new check box starts unticked, so a single toggle by Enter would be visible here.
        QVERIFY(!w.check->isChecked());
    }

    void enterWithAModifierIsLeftAlone()
    {
        TwoButtons w(false);
        QSignalSpy first(w.first, &QPushButton::clicked);
        w.first->setFocus();
        QTest::keyClick(w.first, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(w.first, Qt::Key_Return, Qt::AltModifier);
        // One check covers both keys: a click from either Ctrl+Enter or Alt+Enter would make the
        // count non-zero.
        QCOMPARE(first.count(), 0);
    }

    void aHeldKeyPressesOnce()
    {
        TwoButtons w(false);
        QSignalSpy first(w.first, &QPushButton::clicked);
        w.first->setFocus();
        QTest::sendKeyEvent(QTest::KeyAction::Press, w.first, Qt::Key_Return, QString(), Qt::NoModifier);
        // The last argument marks the event as an auto-repeat. No release is sent in between, so
        // the button sees one real press and two repeats, and only the first may click: the count
        // is 1, not 3.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w.first, &repeat);
        QApplication::sendEvent(w.first, &repeat);
        QCOMPARE(first.count(), 1);
    }

    void aButtonWithoutTheFocusIsNotPressed()
    {
        TwoButtons w(false);
        QSignalSpy first(w.first, &QPushButton::clicked);
        w.box->setFocus();
        // An Enter sent to the button while the box holds the focus (as a stray event would be) presses nothing.
        QTest::keyClick(w.first, Qt::Key_Return);
        QCOMPARE(first.count(), 0);
    }

    void aBoxThatKeepsEnterDoesItsOwnWorkOnly()
    {
        TwoButtons w(true);
        auto *combo = new QComboBox(w.window);
        combo->setEditable(true);
        w.window->layout()->addWidget(combo);
        combo->show();
        int returns = 0;
        QObject::connect(w.box, &QLineEdit::returnPressed, [&returns] { ++returns; });
        boxesKeepEnter(w.window);
        boxesKeepEnter(w.window);   // a second call adds nothing
        QSignalSpy second(w.second, &QPushButton::clicked);
        w.box->setFocus();
        QTest::keyClick(w.box, Qt::Key_Return);
        // The box must still announce its Enter exactly once; keeping the key from the dialog must
        // not swallow returnPressed.
        QCOMPARE(returns, 1);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Enter, Qt::KeypadModifier);
        // Covers both keys sent so far, the one to the box and the one to the editable combo box.
        QCOMPARE(second.count(), 0);
        // The other controls still reach the default button.
        w.check->setFocus();
        QTest::keyClick(w.check, Qt::Key_Return);
        QCOMPARE(second.count(), 1);
    }

    // A box whose Enter moves on keeps moving on when the window's boxes keep their Enter, whichever rule came
    // first, and the default button is not pressed.
    void aBoxThatMovesOnKeepsMovingOn()
    {
        TwoButtons w(true);
        // The test relies on the focus moving from one control to another, so it first waits until
        // the window system has made the window active.
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        FocusKeys::install(w.box, false, false);
        boxesKeepEnter(w.window);
        QSignalSpy second(w.second, &QPushButton::clicked);
        w.box->setFocus();
        QTest::keyClick(w.box, Qt::Key_Return);
        // Focus follows creation order by default, and first was created right after box.
        QVERIFY(w.first->hasFocus());
        QCOMPARE(second.count(), 0);
    }

    void aWindowWithoutDefaultButtonIgnoresEnterInABox()
    {
        TwoButtons w(true);
        // Gives the dialog a second candidate: besides the explicit default, an auto-default
        // button can also be made the default. withoutDefaultButton has to rule out both, hence
        // the sum of the two counts below.
        w.first->setAutoDefault(true);
        withoutDefaultButton(w.window);
        QSignalSpy first(w.first, &QPushButton::clicked);
        QSignalSpy second(w.second, &QPushButton::clicked);
        w.box->setFocus();
        QTest::keyClick(w.box, Qt::Key_Return);
        QCOMPARE(first.count() + second.count(), 0);
        w.second->setFocus();
        QTest::keyClick(w.second, Qt::Key_Return);   // a focused button is still pressed
        QCOMPARE(second.count(), 1);
    }

    void installingTwicePressesOnce()
    {
        // initTestCase has already installed the handling, so this is a second call. If both took
        // effect, one Enter could click twice and the count would be 2.
        ButtonEnterKey::install();
        TwoButtons w(false);
        QSignalSpy first(w.first, &QPushButton::clicked);
        w.first->setFocus();
        QTest::keyClick(w.first, Qt::Key_Return);
        QCOMPARE(first.count(), 1);
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included below, after the full
// class definition.
QTEST_MAIN(TestButtonKeys)
#include "tst_button_keys.moc"
