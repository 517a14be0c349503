/*
 * Shows a notice panel with the signed-in id and hangs the shell's menus on the frame's own menu
 * bar. The menu entries hand over to shellcmd with the shared AppState, which is held by reference
 * and must outlive this widget. Exit and a started updater both end in close(), so they share one
 * unload path through closeEvent.
 */
#include "shell/ui/member_screen_placeholder.h"

#include "common/app_state.h"
#include "shell/ui/main_form.h"
#include "shell/ui/shell_commands.h"
#include "common/ui/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

MemberScreenPlaceholder::MemberScreenPlaceholder(AppState &state, MainForm &frame)
    : QWidget(nullptr), state_(state), frame_(frame)
{
    setObjectName(QStringLiteral("frmTop"));
    auto *xFrame = new QLabel(this);
    xFrame->setObjectName(QStringLiteral("xFrame"));
    xFrame->setFixedSize(twips::px(11500), twips::px(7000));
    xFrame->setAlignment(Qt::AlignCenter);
    xFrame->setStyleSheet(QStringLiteral("background:rgb(236,240,232);color:rgb(80,80,80);border:1px solid rgb(160,160,160);"
                                         "font:11pt 'NanumGothic';"));
    // The id is read once, here, so the screen has to be made after the sign-in has filled
    // gsLoginId.
    xFrame->setText(QStringLiteral("회원 명부 화면을 준비하고 있습니다.\n\n로그인 아이디: ") + state_.gsLoginId);

    // The menus belong to the frame's bar, not to this widget; passing this as context disconnects
    // their handlers when the widget is destroyed.
    QMenuBar *bar = frame_.menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("파  일"));
    file->addAction(QStringLiteral("종료"), this, [this] { close(); });
    QMenu *tools = bar->addMenu(QStringLiteral("환경설정"));
    tools->addAction(QStringLiteral("사용자 설정"), this, [this] { shellcmd::mnuUser_Click(state_, this); });
    tools->addAction(QStringLiteral("본사 약도"), this, [this] { shellcmd::mnuJiDo_Click(state_, this); });
    QMenu *help = bar->addMenu(QStringLiteral("도움말"));
    help->addAction(QStringLiteral("자동 업데이트"), this, [this] {
        if (shellcmd::mnuAutoUpdate_Click(state_))
            close();
    });
    help->addAction(QStringLiteral("원격지원요청"), QKeySequence(Qt::Key_F7), this,
                    [this] { shellcmd::mnuRemote_Click(state_, this); });
    help->addAction(QStringLiteral("About"), QKeySequence(Qt::Key_F9), this,
                    [this] { shellcmd::mnuHelp4_Click(state_, this); });
}

void MemberScreenPlaceholder::closeEvent(QCloseEvent *e)
{
    // Saved before the close is accepted, while the frame still exists.
    frame_.savePlacement();
    e->accept();
}
