#pragma once
// The keys of buttons as users of Windows programs know them: Enter (either key) on a focused push or tool button
// presses that button, in every window, whether or not it is the window's default button. Elsewhere Enter keeps
// its meaning (a dialog's default button, a screen's move to the next box).
#include <QObject>

class QWidget;

// Leaves the window without a default button: no push button of it takes Enter from the other controls, nor
// becomes the default by taking the focus (Enter on a focused button still presses it, by the rule below).
void withoutDefaultButton(QWidget *window);

// Enter in the window's boxes (line edits, editable combo boxes, spin and date boxes) does what the box itself
// does with it (a page number taken, the page drawn again) and goes no further: it does not press the default
// button. For windows whose default button's work (printing) a box's Enter must never start. A box that moves on
// with Enter (FocusKeys) keeps moving on.
void boxesKeepEnter(QWidget *window);

class ButtonEnterKey : public QObject {
    Q_OBJECT
public:
    // Installs the rule for the whole program, once (later calls do nothing).
    static void install();

    // Whether Enter pressed on `widget` presses it: an enabled, shown push or tool button that has the focus.
    static bool presses(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
