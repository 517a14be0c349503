#pragma once
// The window a long step shows while the user waits (a read of an outside file, a request to the online service):
// what is going on, a bar that only says it goes on, and 취소. It appears only when the step takes longer than a
// moment. The step asks going() as it waits: that keeps the window painted and lets its 취소 be pressed; nothing
// else of the program takes input meanwhile.
#include <QPointer>
#include <QString>
#include <QWidget>

class QProgressDialog;

class WaitWindow {
public:
    WaitWindow(QWidget *parent, const QString &title) : parent_(parent), title_(title) {}
    ~WaitWindow();
    WaitWindow(const WaitWindow &) = delete;
    WaitWindow &operator=(const WaitWindow &) = delete;

    // A (new) wait with this text; the window shows once it has lasted a moment.
    void start(const QString &text);
    void setText(const QString &text);
    // Handles what is pending; false once 취소 was pressed.
    bool going();
    // The wait is over: the window goes.
    void finish();

private:
    QPointer<QWidget> parent_;
    QString title_;
    QProgressDialog *dialog_ = nullptr;
};
