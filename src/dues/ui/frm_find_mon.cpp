/*
 * Shows the modal window that asks for a month, paid or unpaid, and a member class, and returns
 * the answer as a MonthChoice. The constructor lays out the controls and presets them from the
 * remembered month and the caller's mode. The buttons fill choice_ and then accept or reject;
 * every way of closing passes through done, which settles a cancel and saves the month. askMonth
 * wraps the whole sequence for callers.
 */
#include "dues/ui/frm_find_mon.h"

#include "common/app_state.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using twips::place;

frmFindMon::frmFindMon(AppState &state, const QString &mode, bool classShown, const QDate &today, QWidget *parent)
    : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("frmFindMon"));
    setWindowTitle(QStringLiteral("찾기"));
    setModal(true);
    setFixedSize(twips::px(4800), twips::px(2565));
    setFont(fonts::font(QStringLiteral("굴림체"), 12));

    auto *prompt = place(new QLabel(QStringLiteral("조회하시는 조건을 선택해 주세요")), this, "Label2_0", 120, 120, 2235, 555);
    prompt->setFont(fonts::font(QStringLiteral("굴림체"), 9.75));
    prompt->setWordWrap(true);
    Command1[0] = place(new QPushButton(QStringLiteral("확인")), this, "Command1_0", 3390, 90, 1305, 405);
    Command1[1] = place(new QPushButton(QStringLiteral("취소")), this, "Command1_1", 3390, 570, 1305, 405);
    Command1[0]->setDefault(true);
    auto *heading = place(new QLabel(QStringLiteral("     월                 구   분")), this, "Label1_0", 60, 1200, 4635, 315);
    heading->setFrameShape(QFrame::Box);
    auto *line = place(new QFrame, this, "Line1", 0, 1545, 4740, 30);
    line->setFrameShape(QFrame::HLine);
    line->setLineWidth(2);

    // The index is the zero-based month and the text the month number: index 4 shows "5".
    // rememberedMonth must therefore supply an index, not a month number.
    cboFind[0] = place(new QComboBox, this, "cboFind_0", 360, 1680, 675, 360);
    for (int m = 1; m <= 12; ++m)
        cboFind[0]->addItem(QString::number(m));
    place(new QLabel(QStringLiteral("월 ")), this, "Label3_0", 1080, 1740, 400, 300);

    auto *frame = place(new QFrame, this, "Frame1", 2220, 1680, 2355, 375);
    OptNap[0] = place(new QRadioButton(QStringLiteral("미납자")), frame, "OptNap_0", 0, 0, 1150, 375);
    OptNap[1] = place(new QRadioButton(QStringLiteral("납입자")), frame, "OptNap_1", 1200, 0, 1150, 375);

    xCboPyung = place(new QComboBox, this, "xCboPyung", 2400, 2130, 2205, 360);
    xCboPyung->addItems({QStringLiteral("전체"), QStringLiteral("일반"), QStringLiteral("평생회원")});

    // Form_Load.
    cboFind[0]->setCurrentIndex(dues::rememberedMonth(state.gsAppPath, today));
    const dues::OfferedStates offered = dues::offeredStates(mode);
    OptNap[0]->setEnabled(offered.unpaidEnabled);
    OptNap[1]->setEnabled(offered.paidEnabled);
    // offered.chosen indexes OptNap: 0 is 미납자, 1 is 납입자.
    OptNap[offered.chosen]->setChecked(true);
    xCboPyung->setCurrentIndex(0);
    // A hidden class box stays at index 0, so the choice then carries 전체.
    xCboPyung->setVisible(classShown);

    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    CenterForm(this);
}

// Fills choice_ before accept or reject, since both run done, which may still change it. Index 4
// becomes month 5, and paid is 0 for 미납자, otherwise 1. The month and paid fields are filled on 취소
// too.
void frmFindMon::Command1_Click(int index)
{
    choice_.accepted = index == 0;
    choice_.month = cboFind[0]->currentIndex() + 1;
    choice_.paid = OptNap[0]->isChecked() ? 0 : 1;
    choice_.memberClass = xCboPyung->currentIndex();
    if (index == 0)
        accept();
    else
        reject();
}

void frmFindMon::done(int result)
{
    // The close box and Esc come here without a button: they cancel, with the class as it stands.
    if (result != QDialog::Accepted) {
        choice_.accepted = false;
        choice_.memberClass = xCboPyung->currentIndex();
    }
    // Runs for a cancel as well, so the month last shown is remembered even when the choice is
    // dropped.
    Form_Unload();
    QDialog::done(result);
}

void frmFindMon::Form_Unload()
{
    try {
        // Saves the zero-based index, the same form the constructor hands to setCurrentIndex.
        dues::rememberMonth(state_.gsAppPath, cboFind[0]->currentIndex());
    } catch (const AppError &e) {
        // The month is only a convenience for the next opening; the choice stands.
        LogError(QStringLiteral("FindMon"), QStringLiteral("Form_Unload"), e);
    }
}

dues::MonthChoice askMonth(AppState &state, const QString &mode, bool classShown, QWidget *parent)
{
    frmFindMon window(state, mode, classShown, QDate::currentDate(), parent);
    window.exec();
    // The choice is copied out before the window, a local object, is destroyed.
    return window.choice();
}
