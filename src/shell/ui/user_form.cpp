/*
 * Lets the user edit six of the eight values in AppState::gsUser: five text boxes for indexes 0 to
 * 4 and a check box for index 6. The constructor reloads the file into gsUser and then fills the
 * controls; save() collects them, writes the file, updates gsUser and closes. Closing with the
 * other button changes nothing further. A one-second timer turns a small three-mark animation
 * meanwhile.
 */
#include "shell/ui/user_form.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "shell/user_settings.h"
#include "common/ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmUser::frmUser(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state)
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("사용자설정"));
    setFixedSize(twips::px(6645), twips::px(3180));
    setStyleSheet(QStringLiteral("QDialog{background:rgb(230,234,216);}"));
    // The order is that of gsUser: caption, box and stored value share the index i, so reordering
    // the captions alone would mislabel the data.
    const char *const captions[] = {"회사명", "성명", "지역번호(DDD)", "전화번호", "비고"};
    for (int i = 0; i < 5; ++i) {
        // Rows are 420 twips apart: 180, 600, 1020, 1440 and 1860.
        const int top = 180 + i * 420;
        Label1[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        Label1[i]->setGeometry(twips::rect(180, top, 1500, 330));
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setFont(fontFittingWidth(font(), Label1[i]->text(), Label1[i]->contentsRect().width() - 2, 7));
        Label1[i]->setStyleSheet(QStringLiteral("color:white;background:rgb(77,126,208);border:1px solid black;"));
        txtData[i] = new QLineEdit(this);
        // The area code box (i == 2) ends at 1740 + 615 = 2355, which leaves room for Check1,
        // placed at 2520 in the same row (top 1020).
        txtData[i]->setGeometry(twips::rect(1740, top, i == 2 ? 615 : 3315, 330));
        txtData[i]->setMaxLength(40);
    }
    Check1 = new QCheckBox(QStringLiteral("아이디/패스워드 불일치시 시작 불가능"), this);
    Check1->setGeometry(twips::rect(2520, 1020, 3900, 330));
    widenToCaption(Check1);
    cmdButton[0] = new QPushButton(QStringLiteral("저장"), this);
    cmdButton[0]->setToolTip(QStringLiteral("Alt+S 수정이나 저장할때 누르세요"));
    cmdButton[0]->setShortcut(QKeySequence(QStringLiteral("Alt+S")));
    cmdButton[0]->setGeometry(twips::rect(5220, 1500, 1100, 400));
    cmdButton[1] = new QPushButton(QStringLiteral("닫기"), this);
    cmdButton[1]->setToolTip(QStringLiteral("End"));
    cmdButton[1]->setGeometry(twips::rect(5220, 1980, 1100, 400));
    connect(cmdButton[0], &QPushButton::clicked, this, &frmUser::save);
    connect(cmdButton[1], &QPushButton::clicked, this, &QDialog::reject);
    const char *const marks[] = {"●", "◆", "■"};
    for (int i = 0; i < 3; ++i) {
        Picture1[i] = new QLabel(QString::fromUtf8(marks[i]), this);
        Picture1[i]->setGeometry(twips::rect(6000, 2600, 400, 400));
        Picture1[i]->setStyleSheet(QStringLiteral("color:rgb(77,126,208);font-size:16pt;"));
        // Matches picture_ starting at 0, so the first tick moves on from the mark already shown.
        Picture1[i]->setVisible(i == 0);
    }
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &frmUser::Timer1_Timer);
    Timer1->start(1000);

    // Fresh from the file at every opening.
    usersettings::LoadUserSettings(state_);
    for (int i = 0; i < 5; ++i)
        txtData[i]->setText(state_.gsUser[i]);
    Check1->setChecked(state_.gsUser[6] != QLatin1String("0"));
    // Chains the boxes 0 to 4 in order, and the save button follows the last one.
    for (int i = 0; i < 4; ++i)
        setTabOrder(txtData[i], txtData[i + 1]);
    setTabOrder(txtData[4], cmdButton[0]);
    FocusKeys::installOnArray({txtData.begin(), txtData.end()});
    CenterForm(this);
}

void frmUser::save()
{
    // Starting from a copy carries over the values that have no control here, such as index 7; a
    // fresh Values would blank them in the file.
    usersettings::Values v = state_.gsUser;
    for (int i = 0; i < 5; ++i)
        v[i] = txtData[i]->text();
    // Written as exactly "1" or "0", because usersettings::refusesStart compares with "1".
    v[6] = Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A file that cannot be written still updates the values; the user is told that they last this session only.
    if (const safefile::Result written = usersettings::SaveUserSettings(state_, v); !written)
        MsgBox(written.message, vbExclamation, state_.gsTitle);
    // Runs whether or not the write succeeded, and only for the values edited here.
    for (int i = 0; i < 5; ++i)
        state_.gsUser[i] = v[i];
    state_.gsUser[6] = v[6];
    accept();
}

void frmUser::Timer1_Timer()
{
    // Index of the visible mark for each step: picture_ goes 0, 1, 2 and the label shown is 0, 2,
    // 1, so the marks follow as ●, ■, ◆ and then ● again.
    static const int order[] = {0, 2, 1};
    picture_ = (picture_ + 1) % 3;
    for (int i = 0; i < 3; ++i)
        Picture1[i]->setVisible(i == order[picture_]);
}
