#include "members/ui/date_range_dialog.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/twips.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace members;
using twips::place;

namespace rangedialog {

// optScope(0..1) at the top of each dialog: "전체 자료" chosen, "현재 검색된 자료" only under a filter.
std::array<QRadioButton *, 2> scopeButtons(QDialog *dialog, const AppState &state, double top)
{
    std::array<QRadioButton *, 2> scope{};
    scope[0] = place(new QRadioButton(QStringLiteral("전체 자료")), dialog, "optScope_0", 240, top, 1500, 255);
    scope[1] = place(new QRadioButton(QStringLiteral("현재 검색된 자료")), dialog, "optScope_1", 1860, top, 2100, 255);
    auto *group = new QButtonGroup(dialog);
    group->addButton(scope[0]);
    group->addButton(scope[1]);
    scope[0]->setChecked(true);
    scope[1]->setEnabled(filterInForce(state));
    return scope;
}

// Command1(0) OK and Command1(1) cancel: picture buttons.
std::array<QPushButton *, 2> okCancel(QDialog *dialog, double left, double top)
{
    std::array<QPushButton *, 2> b{};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton};
    const QString tips[2] = {QStringLiteral("확인"), QStringLiteral("취소")};
    for (int i = 0; i < 2; ++i) {
        b[i] = place(new QPushButton(dialog->style()->standardIcon(icons[i]), QString()), dialog,
                     i == 0 ? "Command1_0" : "Command1_1", left + i * 900, top, 855, 495);
        b[i]->setToolTip(tips[i]);
        b[i]->setAutoDefault(false);
    }
    b[0]->setDefault(true);   // Enter walks the boxes; elsewhere it confirms
    return b;
}

// The scope and the memory of a range are the dialog's own; a file that cannot be written costs only the memory.
void remember(const QString &source, const std::function<void()> &save)
{
    try {
        save();
    } catch (const AppError &e) {
        LogError(source, QStringLiteral("Command1_Click"), e);
        MsgBox(e.description, vbInformation);
    }
}

} // namespace rangedialog

using namespace rangedialog;

// ---------------------------------------------------------------------------------------------------------------
// 기간별 검색

frmFindDate::frmFindDate(AppState &state, bool memberSearch, QWidget *parent)
    : QDialog(parent), state_(state), memberSearch_(memberSearch)
{
    setObjectName(QStringLiteral("frmFindDate"));
    setWindowTitle(QStringLiteral("기간별 검색"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips::px(4335), twips::px(2100));
    optScope = scopeButtons(this, state, 120);
    // The cash book and the schedule ask for a period of their own: the member list's scope is not theirs.
    for (QRadioButton *b : optScope)
        b->setVisible(memberSearch);
    // The caption "조회시작일자 ~" in two: its tilde stands in the gap between the two date boxes, so that no font
    // runs it into the end date's caption.
    place(new QLabel(QStringLiteral("조회시작일자")), this, "Label1_0", 240, 480, 1700, 255);
    place(new QLabel(QStringLiteral("~")), this, "Label1_2", 1940, 750, 220, 315)->setAlignment(Qt::AlignCenter);
    DTPicker1 = place(new QDateEdit, this, "DTPicker1", 240, 750, 1700, 315);
    place(new QLabel(QStringLiteral("조회 끝 일자")), this, "Label1_1", 2160, 480, 1500, 255);
    DTPicker2 = place(new QDateEdit, this, "DTPicker2", 2160, 750, 1700, 315);
    for (QDateEdit *picker : {DTPicker1, DTPicker2}) {
        picker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        picker->setCalendarPopup(true);   // the arrows step the date, so the boxes' Enter walk is not installed
    }
    Command1 = okCancel(this, 2160, 1260);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // Closing the window without a button leaves both results empty.
    state_.gsRet.clear();
    state_.gsRet2.clear();
    const DateRange range = loadDateRange(state_.gsAppPath, QDate::currentDate());
    DTPicker1->setDate(range.from);
    DTPicker2->setDate(range.to);
    CenterForm(this);
}

void frmFindDate::Command1_Click(int index)
{
    answer_ = {};
    if (index != 0) {
        state_.gsRet = QStringLiteral("-1");
        state_.gsRet2.clear();
        reject();
        return;
    }
    const DateRange range = ordered({DTPicker1->date(), DTPicker2->date()});
    DTPicker1->setDate(range.from);
    DTPicker2->setDate(range.to);
    remember(QStringLiteral("findDate"), [&] { saveDateRange(state_.gsAppPath, range); });
    answer_.accepted = true;
    answer_.from = state_.gsRet = isoDate(range.from);
    answer_.to = state_.gsRet2 = isoDate(range.to);
    answer_.setAside = applyScope(state_, memberSearch_, optScope[0]->isChecked());
    accept();
}

RangeResult askDateRange(AppState &state, bool memberSearch, QWidget *parent)
{
    frmFindDate dialog(state, memberSearch, parent);
    dialog.exec();
    return dialog.answer();
}
