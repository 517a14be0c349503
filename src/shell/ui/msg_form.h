#pragma once
// frmMsg: a small borderless window with one line such as "입금처리중..." while long work runs in an event.
// The caller owns it and closes it when the work ends.
#include "platform/db/file_check.h"

#include <QWidget>
#include <functional>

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

// Runs work on a worker thread while the window shows text over parent, and returns once it is done (an exception
// from the work is thrown here). The UI thread waits in a local event loop that paints but takes no input, so the
// program stays drawn and no command starts meanwhile. The work must touch no window and no connection of the UI
// thread.
void DisplayWhile(QWidget *parent, const QString &text, const std::function<void()> &work);

// The check of a database file after a crash, run so under "화일을 점검하는 중입니다...".
db::CheckRunner checkUnderBusyWindow(QWidget *parent);
