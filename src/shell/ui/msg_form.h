#pragma once
// frmMsg: a small borderless window with one line such as "입금처리중..." while long work runs in an event.
// The caller owns it and closes it when the work ends.
#include <QWidget>

class QLabel;

class frmMsg : public QWidget {
    Q_OBJECT
public:
    explicit frmMsg(QWidget *parent = nullptr);
    // Shows or updates the text and lets the window paint once. The first call centres the window.
    void DisplayWithDoEvents(const QString &text);
    QLabel *lblMessage = nullptr;

private:
    bool placed_ = false;
};
