/*
 * Builds two fixed-size modal dialogs and hands each answer back twice, as a returned value and as
 * result strings in AppState. Each constructor puts those strings into the cancelled state before
 * the dialog is shown, and Command1_Click rewrites them, with index 0 as OK and any other index as
 * cancel. The ask functions run the dialog on the stack and copy the answer out before it is
 * destroyed.
 */
#include "roster/ui/search_dialogs.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/twips.h"
#include "common/ui/window_helpers.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace members;
using namespace rangedialog;
using twips::place;

// ---------------------------------------------------------------------------------------------------------------
// 번호별 검색

frmFindNo8::frmFindNo8(AppState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("frmFindNo8"));
    setWindowTitle(QStringLiteral("번호별 검색"));
    setFixedSize(twips::px(4335), twips::px(2100));
    optScope = scopeButtons(this, state, 120);
    place(new QLabel(QStringLiteral("처음번호")), this, "Label1_0", 240, 600, 900, 255);
    txtFirstNal = place(new QLineEdit, this, "txtFirstNal", 1140, 570, 900, 315);
    place(new QLabel(QStringLiteral(" 끝번호")), this, "Label1_1", 2160, 600, 800, 255);
    txtLastNal = place(new QLineEdit, this, "txtLastNal", 2970, 570, 900, 315);
    for (QLineEdit *box : {txtFirstNal, txtLastNal}) {
        // The limit also holds for setText, so a longer remembered text is cut to eight characters
        // when it is loaded below.
        box->setMaxLength(8);
        FocusKeys::install(box);
    }
    Command1 = okCancel(this, 2160, 1140);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // Closing the window by its title bar does not run Command1_Click, so the cancelled state must
    // already stand here.
    state_.gsRet.clear();
    state_.gsRet2.clear();
    const NumberRangeTexts texts = loadNumberRange(state_.gsAppPath);
    txtFirstNal->setText(texts.first);
    txtLastNal->setText(texts.last);
    CenterForm(this);
}

void frmFindNo8::Command1_Click(int index)
{
    state_.gsRet.clear();
    state_.gsRet2.clear();
    answer_ = {};
    if (index != 0) {
        reject();
        return;
    }
    // Read once, so the check, the saved range and the answer all use the same strings.
    const NumberRangeTexts texts{txtFirstNal->text(), txtLastNal->text()};
    const QString refusal = numberRangeRefusal(texts);
    // A refusal neither accepts nor rejects: the dialog stays open with the typed texts, and no
    // scope is applied or range saved.
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly);
        return;
    }
    answer_.setAside = applyScope(state_, true, optScope[0]->isChecked());
    remember(QStringLiteral("Findno8"), [&] { saveNumberRange(state_.gsAppPath, texts); });
    // Set only after the scope and the save step have returned; if either throws, the answer still
    // reads as not accepted.
    answer_.accepted = true;
    answer_.from = state_.gsRet = texts.first;
    answer_.to = state_.gsRet2 = texts.last;
    accept();
}

RangeResult askNumberRange(AppState &state, QWidget *parent)
{
    frmFindNo8 dialog(state, parent);
    // The result of exec() is not needed, because the answer carries its own accepted flag.
    dialog.exec();
    return dialog.answer();
}

// ---------------------------------------------------------------------------------------------------------------
// 인쇄위치 찾기

frmFindPos::frmFindPos(AppState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("frmFindPos"));
    setWindowTitle(QStringLiteral("인쇄위치 찾기"));
    setFixedSize(twips::px(4800), twips::px(2505));
    place(new QLabel(QStringLiteral("조회하시는 조건을 선택해 주세요")), this, "Label2_0", 240, 90, 4000, 255);
    optScope = scopeButtons(this, state, 450);
    place(new QLabel(QStringLiteral("인 쇄 위 치")), this, "Label1_0", 240, 930, 1200, 255);
    OptNap[0] = place(new QRadioButton(QStringLiteral("회사")), this, "OptNap_0", 1500, 930, 1100, 255);
    OptNap[1] = place(new QRadioButton(QStringLiteral("자택")), this, "OptNap_1", 2700, 930, 1100, 255);
    // Qt makes ungrouped radio buttons of one parent exclude each other; the group keeps this pair
    // apart from the scope buttons.
    auto *group = new QButtonGroup(this);
    group->addButton(OptNap[0]);
    group->addButton(OptNap[1]);
    OptNap[0]->setChecked(true);
    Command1 = okCancel(this, 2760, 1410);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // Closing the window without a button is a cancel.
    state_.gsRet = QStringLiteral("-1");
    // Cancel is "-1" here, not empty as in the number range, because OK leaves gsFindWord empty.
    state_.gsFindWord = QStringLiteral("-1");
    CenterForm(this);
}

void frmFindPos::Command1_Click(int index)
{
    if (index != 0) {
        state_.gsRet = QStringLiteral("-1");
        state_.gsFindWord = QStringLiteral("-1");
        accepted_ = false;
        reject();
        return;
    }
    setAside_ = applyScope(state_, true, optScope[0]->isChecked());
    home_ = OptNap[1]->isChecked();
    accepted_ = true;
    state_.gsFindWord.clear();
    // With 자택 checked gsRet becomes "1", with 회사 "0".
    state_.gsRet = home_ ? QStringLiteral("1") : QStringLiteral("0");
    accept();
}

PrintPlaceAnswer askPrintPlace(AppState &state, QWidget *parent)
{
    frmFindPos dialog(state, parent);
    dialog.exec();
    // Three bools in the order of PrintPlaceAnswer's fields; a swapped pair would still compile.
    return {dialog.accepted(), dialog.home(), dialog.setAside()};
}
