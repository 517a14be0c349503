/*
 * Drives the small frame that changes the dues amount of the selected members for a month. The
 * screen's button opens it with fresh values; the apply button gathers the widgets into a
 * BatchRequest, which is checked, confirmed by the user and applied to the open member file, after
 * which the screen reloads and returns to its position. The frame reaches the screen through the
 * callbacks and the button in Screen, and tests each of them before use, so a screen may leave
 * them empty.
 */
#include "dues/ui/batch_frame.h"

#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "dues/batch_amounts.h"
#include "platform/vb.h"
#include "common/ui/twips.h"
#include "shell/working_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kSource = QStringLiteral("Top");

// Bold while the frame is open, as the button has always shown it.
void setBold(QPushButton *b, bool bold)
{
    if (!b)
        return;
    QFont f = b->font();
    f.setBold(bold);
    b->setFont(f);
}

} // namespace

BatchFrame::BatchFrame(AppState &state, Screen screen, QWidget *parent)
    : QGroupBox(QStringLiteral("블럭으로 선택된 인원만 변경됩니다."), parent), state_(state), screen_(std::move(screen))
{
    using twips::place;
    setObjectName(QStringLiteral("xFrameList"));
    resize(twips::px(4350), twips::px(1950));
    setAutoFillBackground(true);   // it stands over the record display
    xCboKumA = place(new QComboBox, this, "xCboKumA", 120, 300, 1800, 315);
    xCboKumA->setEditable(true);
    xCboKumA->addItems({QStringLiteral("금액입력"), QStringLiteral("분담금적용"), QStringLiteral("납입함으로변경")});
    place(new QLabel(QStringLiteral("금액")), this, "lblKumA", 2100, 330, 450, 255);
    xTxtKumA = place(new QLineEdit, this, "xTxtKumA", 2640, 300, 1590, 315);
    xTxtKumA->setAlignment(Qt::AlignRight);
    xDtMiN1 = place(new QDateEdit, this, "xDtMiN1", 120, 720, 1300, 315);
    xDtMiN1->setDisplayFormat(QStringLiteral("yyyy-MM"));
    // Stays hidden and holds just "1", which request() reads as the count it passes to
    // batchMonths.
    xCboKae2 = place(new QComboBox, this, "xCboKae2", 1500, 720, 600, 315);
    xCboKae2->addItem(QStringLiteral("1"));
    xCboKae2->hide();
    xChkJon = place(new QCheckBox(QStringLiteral("해당월에 금액이 존재하면 바꾸지 않음")), this, "xChkJon", 120, 1110,
                    4110, 255);
    // Ticked once here and not reset by xCmdNext_Click, so the user's choice outlasts closing and
    // reopening the frame.
    xChkJon->setChecked(true);
    xCmdNew = place(new QPushButton(QStringLiteral("적용")), this, "xCmdNew", 2010, 1470, 1050, 375);
    xCmdKumExit = place(new QPushButton(QStringLiteral("닫기")), this, "xCmdKumExit", 3180, 1470, 1050, 375);
    hide();

    connect(xCboKumA, qOverload<int>(&QComboBox::activated), this, &BatchFrame::xCboKumA_Click);
    connect(xCmdNew, &QPushButton::clicked, this, &BatchFrame::xCmdNew_Click);
    connect(xCmdKumExit, &QPushButton::clicked, this, &BatchFrame::xCmdKumExit_Click);
    if (screen_.xCmdNext)
        connect(screen_.xCmdNext, &QPushButton::clicked, this, &BatchFrame::xCmdNext_Click);
}

void BatchFrame::run(const QString &procedure, const std::function<void()> &action)
{
    RunEvent(kSource, procedure, state_.gsTitle, action);
}

void BatchFrame::xCmdNext_Click()
{
    run(QStringLiteral("xCmdNext_Click"), [&] {
        move(screen_.origin + QPoint(twips::px(2250), twips::px(30)));
        show();
        // The frame shares its parent with other widgets and has to be lifted above them to be
        // seen whole.
        raise();
        setBold(screen_.xCmdNext, true);
        xDtMiN1->setDate(WorkingDate(state_));
        // This text is none of the list's three items. request() reads the edit text, so
        // batchKindOf gets it as it stands unless the user picks or types something else.
        xCboKumA->setEditText(QStringLiteral("월금액"));
        // setEditText does not emit activated, so a box left disabled by an earlier pick has to be
        // enabled here.
        xTxtKumA->setEnabled(true);
        xCboKae2->clear();
        xCboKae2->addItem(QStringLiteral("1"));
        xCboKae2->setCurrentIndex(0);
        xTxtKumA->setText(screen_.group1Text ? screen_.group1Text() : QString());
    });
}

void BatchFrame::xCboKumA_Click(int index)
{
    // Index 1 is 분담금적용, the entry for which no amount can be typed. The order of the items added
    // in the constructor matters here.
    xTxtKumA->setEnabled(index != 1);
}

dues::BatchRequest BatchFrame::request() const
{
    dues::BatchRequest r;
    r.kind = dues::batchKindOf(xCboKumA->currentText());
    r.amountText = xTxtKumA->text();
    r.months = dues::batchMonths(xDtMiN1->date(), int(vb::Val(xCboKae2->currentText())));
    r.keepExisting = xChkJon->isChecked();
    if (screen_.selectedKeys)
        r.members = screen_.selectedKeys();
    r.workingDate = WorkingDate(state_);
    return r;
}

void BatchFrame::xCmdNew_Click()
{
    // The reload after the batch shows the member again as stored; asked before the display is held still.
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    run(QStringLiteral("xCmdNew_Click"), [&] {
        // Read before the batch, since the reload may move the screen to another record; -1 stands
        // for a screen that gives no position.
        const int position = screen_.position ? screen_.position() : -1;
        {
            // The inner block ends the guard before moveTo runs. moveTo also follows a refused or
            // declined batch.
            BusyGuard busy(state_);
            psApplyBatchAmount();
        }
        if (screen_.moveTo)
            screen_.moveTo(position);
    });
}

void BatchFrame::psApplyBatchAmount()
{
    const dues::BatchRequest r = request();
    if (const QString refused = dues::batchRefusal(r); !refused.isEmpty()) {
        MsgBox(refused, vbExclamation);
        xTxtKumA->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("정말로 변경하시겠습니까?"), vbYesNo | vbQuestion, QStringLiteral("금액 변경")) != vbYes)
        return;
    dues::BatchOutcome outcome;
    {
        // The block restores the pointer before the message box opens, which is why outcome is
        // declared outside it.
        WaitPointer wait;
        if (!state_.gdbMember)
            return;
        outcome = dues::applyBatchAmount(*state_.gdbMember, r);
    }
    MsgBox(outcome.message, outcome.kind == dues::BatchOutcome::Kind::Done ? vbOKOnly : vbCritical);
    // Runs after a failed batch too, so the display is read again whatever the outcome.
    if (screen_.reload)
        screen_.reload();
}

void BatchFrame::xCmdKumExit_Click()
{
    setBold(screen_.xCmdNext, false);
    hide();
}
