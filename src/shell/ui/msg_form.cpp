#include "shell/ui/msg_form.h"

#include "common/ui/window_helpers.h"
#include "common/ui/twips.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>

#include <exception>
#include <thread>

frmMsg::frmMsg(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMsg"));
    setFixedSize(twips::px(4920), twips::px(870));
    setStyleSheet(QStringLiteral("frmMsg{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                 "stop:0 rgb(250,250,235),stop:1 rgb(214,226,196));border:1px solid rgb(120,140,100);}"));
    setAttribute(Qt::WA_StyledBackground);
    lblMessage = new QLabel(this);
    lblMessage->setGeometry(twips::rect(60, 220, 4815, 435));
    lblMessage->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("NanumGothicCoding"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    lblMessage->setFont(f);
    lblMessage->setStyleSheet(QStringLiteral("color:black;background:transparent;border:none;"));
}

void frmMsg::DisplayWithDoEvents(const QString &text)
{
    lblMessage->setText(text);
    if (!placed_) {
        placed_ = true;
        CenterForm(this);
    }
    show();
    QCoreApplication::processEvents();
}

void DisplayWhile(QWidget *parent, const QString &text, const std::function<void()> &work)
{
    const WaitPointer wait;
    frmMsg msg(parent);
    msg.DisplayWithDoEvents(text);
    // A worker thread rather than events processed from inside the work: SQLite's whole-file check spends most of its
    // time in one step that calls no progress handler. The work brings its own connection (db::FileCheck does), so no connection is
    // used by two threads. The quit is queued: it ends the loop below also when the work is done before the loop has
    // begun.
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    msg.close();
    if (failure)
        std::rethrow_exception(failure);
}

db::CheckRunner checkUnderBusyWindow(QWidget *parent)
{
    const QPointer<QWidget> window(parent);
    return [window](const db::FileCheck &check) {
        QString problem;
        DisplayWhile(window, QStringLiteral("화일을 점검하는 중입니다..."), [&] { problem = check(); });
        return problem;
    };
}
