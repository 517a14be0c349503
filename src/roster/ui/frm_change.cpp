/*
 * Builds a fixed-size dialog that replaces text in one member item and can be run repeatedly until
 * it is closed. The run button goes through Command1_Click to run(), which packs the widgets'
 * state into one ReplaceRequest, and that same request then serves the refusal check, the count,
 * the question and the write. The members selected in the list are fixed at construction, so later
 * runs use the same keys.
 */
#include "roster/ui/frm_change.h"

#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "members/field_length.h"
#include "common/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace roster;
using namespace members;

namespace {
constexpr int kTextBytes = 50;
}

frmChange::frmChange(AppState &state, QList<ReplaceItem> items, QList<qint64> selectedKeys,
                     std::function<void()> changed, QWidget *parent)
    : QDialog(parent), state_(state), items_(std::move(items)), selected_(std::move(selectedKeys)),
      changed_(std::move(changed))
{
    setObjectName(QStringLiteral("frmChange"));
    setWindowTitle(QStringLiteral("찾기"));
    setFixedSize(twips::px(7200), twips::px(2460));

    auto *prompt = new QLabel(QStringLiteral("변경하실 항목과 내용을 적어주세요"), this);
    prompt->setGeometry(twips::rect(120, 90, 6900, 300));
    // The column header "   항  목        변경할 단어    변경될 단어", each heading over its box; the mode box stands
    // in the heading of the word column.
    const QString headings[3] = {QStringLiteral("항  목"), QStringLiteral("변경할 단어"), QStringLiteral("변경될 단어")};
    const int columns[3] = {120, 2280, 4680};
    // The middle heading moves right by 300 to 2580, because Check1 occupies 2280 to 2565 on the
    // same line.
    for (int i = 0; i < 3; ++i) {
        auto *heading = new QLabel(headings[i], this);
        heading->setGeometry(twips::rect(columns[i] + (i == 1 ? 300 : 0), 450, 2000, 300));
    }
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("체크하면 단어만 바꾸고, 체크하지 않으면 항목의 전체 내용을 바꿉니다"));
    Check1->setGeometry(twips::rect(columns[1], 450, 285, 300));

    cboFind = new QComboBox(this);
    cboFind->setObjectName(QStringLiteral("cboFind"));
    cboFind->setGeometry(twips::rect(120, 810, 2100, 330));
    for (const ReplaceItem &item : items_)
        cboFind->addItem(item.shown);
    // Box 0 holds the word to change and box 1 the new text. Their lefts, 2280 and 4680, repeat
    // the heading columns.
    for (int i = 0; i < 2; ++i) {
        txtFind[i] = new QLineEdit(this);
        txtFind[i]->setObjectName(QStringLiteral("txtFind_%1").arg(i));
        txtFind[i]->setGeometry(twips::rect(2280 + i * 2400, 810, 2340, 330));
        txtFind[i]->setValidator(new ByteLengthValidator(kTextBytes, txtFind[i]));
        FocusKeys::install(txtFind[i], false);
    }
    const QString scopes[2] = {QStringLiteral("전체데이타"), QStringLiteral("현재 선택된 데이타")};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(scopes[i], this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(twips::rect(120 + i * 1800, 1380, 1750, 330));
        widenToCaption(Option1[i]);
    }
    // Radio buttons under one parent exclude each other, so this also leaves the whole-data scope
    // off: a run touches only the selected members unless the user widens it.
    Option1[1]->setChecked(true);
    const QString texts[2] = {QStringLiteral("닫 기"), QStringLiteral("바꾸기")};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogCloseButton, QStyle::SP_DialogApplyButton};
    // Counting down creates the run button first, which puts it ahead of the close button in the
    // tab order.
    for (int b = 1; b >= 0; --b) {
        Command1[b] = new QPushButton(style()->standardIcon(icons[b]), texts[b], this);
        Command1[b]->setObjectName(QStringLiteral("Command1_%1").arg(b));
        Command1[b]->setGeometry(twips::rect(b == 1 ? 4680 : 5940, 1860, 1140, 420));
        Command1[b]->setAutoDefault(false);
        connect(Command1[b], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    Command1[1]->setDefault(true);   // Enter walks the boxes; elsewhere it replaces, after the question
    // activated fires only on a user's choice, so setting the index below brings up no notice
    // while the dialog is being built.
    connect(cboFind, &QComboBox::activated, this, &frmChange::cboFind_Click);
    connect(Check1, &QCheckBox::toggled, this, &frmChange::Check1_Click);
    cboFind->setCurrentIndex(0);
    // toggled fires only on a change and the box starts unchecked, so the word box has to be
    // hidden by a direct call.
    Check1_Click();
    CenterForm(this);
}

void frmChange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtFind[1]->setFocus();
}

void frmChange::cboFind_Click(int index)
{
    const QString notice = replaceItemNotice(items_.value(index));
    if (!notice.isEmpty())
        MsgBox(notice, vbOKOnly);
}

// Leaving word mode empties the word box before hiding it, so run() never sends a word the user
// can no longer see.
void frmChange::Check1_Click()
{
    if (!Check1->isChecked())
        txtFind[0]->clear();
    txtFind[0]->setVisible(Check1->isChecked());
}

void frmChange::Command1_Click(int index)
{
    if (index == 0) {
        accept();
        return;
    }
    RunEvent(QStringLiteral("Change"), QStringLiteral("Command1_Click"), state_.gsTitle, [this] { run(); });
}

void frmChange::run()
{
    ReplaceRequest r;
    r.item = items_.value(cboFind->currentIndex());
    r.wordMode = Check1->isChecked();
    r.word = txtFind[0]->text();
    r.newText = txtFind[1]->text();
    r.selectedOnly = Option1[1]->isChecked();
    r.selectedKeys = selected_;
    const QString refusal = replaceRefusal(r);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly);
        return;
    }
    // Without an open member file the count is 0, so the run ends with the "nothing to replace"
    // message and never reaches runReplace.
    const int count = state_.gdbMember ? countReplace(*state_.gdbMember, r) : 0;
    if (count == 0) {
        MsgBox(nothingToReplaceText(), vbOKOnly);
        return;
    }
    if (MsgBox(replaceQuestion(r, count), vbYesNo | vbQuestion, QStringLiteral("데이타 변경")) != vbYes)
        return;
    const addresses::BatchOutcome out = runReplace(state_, r);
    // The test looks at the number changed, not at ok, so a run that wrote members and then
    // reported a problem still refreshes the screen. The refresh comes before the message, so the
    // list behind it is already current.
    if (out.changed > 0 && changed_)
        changed_();
    MsgBox(out.message, out.ok ? vbOKOnly : vbExclamation);
}
