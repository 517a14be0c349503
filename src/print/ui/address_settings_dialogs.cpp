/*
 * Builds two fixed-size settings dialogs and moves values between their controls and a
 * PrintEnvironment. Each constructor makes its controls first, because the load step at its end
 * writes into them. OK copies env_, overwrites the fields its own dialog shows and saves the whole
 * copy, so the other dialog's values pass through as they were loaded. A failed save shows its
 * message and leaves the dialog open with the entries intact.
 */
#include "print/ui/address_settings_dialogs.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "print/address_print_settings.h"
#include "common/ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace print {

using twips::place;

namespace {

const QString kSource49 = QStringLiteral("EnvBrv49");
const QString kSource20 = QStringLiteral("EnvBrv20");

// OK and cancel at the bottom right, each running the dialog's Command1_Click through the event rule.
template <class Dialog>
void addButtons(Dialog *d, const QString &source, const AppState &state, double left, double top)
{
    // Index 0 is OK and index 1 is cancel, the same numbers Command1_Click tests.
    const QString texts[2] = {QStringLiteral("확 인"), QStringLiteral("취 소")};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton};
    for (int i = 0; i < 2; ++i) {
        auto *b = place(new QPushButton(d->style()->standardIcon(icons[i]), texts[i]), d, "", left + i * 1250, top,
                        1150, 420);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Without this, cancel would become the Enter button whenever it had the focus; now OK
        // keeps that role.
        b->setAutoDefault(false);
        b->setDefault(i == 0);
        // The index and source are copied because they end with this call. The state is held by
        // reference and must outlive the dialog.
        QObject::connect(b, &QPushButton::clicked, d, [d, i, source, &state] {
            RunEvent(source, QStringLiteral("Command1_Click"), state.gsTitle, [&] { d->Command1_Click(i); });
        });
        d->Command1[size_t(i)] = b;
    }
}

// Two or three option buttons in a row, exclusive among themselves only.
template <size_t N>
void optionRow(std::array<QRadioButton *, N> &row, QWidget *parent, const QString &name, const QStringList &texts,
               double left, double top, double width)
{
    // Radio buttons under one parent exclude each other by default. The group limits that to one
    // row, which frmEnv20 needs because its four rows share the dialog as parent.
    auto *group = new QButtonGroup(parent);
    for (size_t i = 0; i < N; ++i) {
        row[i] = place(new QRadioButton(texts[int(i)]), parent, "", left + double(i) * width, top, width - 60, 300);
        row[i]->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        widenToCaption(row[i]);
        // A larger font widens an option; the next one then starts after it rather than over its caption.
        if (i > 0)
            row[i]->move(std::max(row[i]->x(), row[i - 1]->geometry().right() + 1 + twips::px(60)), row[i]->y());
        group->addButton(row[i]);
    }
}

QLabel *label(QWidget *parent, const char *name, const QString &text, double left, double top, double width)
{
    // The label is placed before its font is chosen, since the fitting uses the width in pixels
    // that placing gives it.
    QLabel *l = place(new QLabel(text), parent, name, left, top, width, 300);
    l->setFont(fontFittingWidth(l->font(), text, l->width(), 7));   // a large desktop font would cut it
    return l;
}

} // namespace

// --- frmEnv49 ---------------------------------------------------------------------------------------------------

frmEnv49::frmEnv49(AppState &state, const members::Captions &captions, QWidget *parent)
    : QDialog(parent), state_(state), items_(members::printCaptionList(captions))
{
    setObjectName(QStringLiteral("frmEnv49"));
    setWindowTitle(QStringLiteral("환경설정(주소인쇄)"));
    setFixedSize(twips::px(5400), twips::px(4600));
    label(this, "Label1_0", QStringLiteral("인쇄되는 주소 줄 수"), 120, 120, 2400);
    optionRow(optJul, this, QStringLiteral("optJul"), {QStringLiteral("2줄"), QStringLiteral("3줄"), QStringLiteral("4줄")},
              240, 450, 1200);
    // Qt emits clicked for the user's click and not for setChecked, so loading a choice does not
    // run this handler; JulSet calls it directly.
    for (int i = 0; i < 3; ++i)
        connect(optJul[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            RunEvent(kSource49, QStringLiteral("optJul_Click"), state_.gsTitle, [&] { optJul_Click(i); });
        });
    label(this, "Label1_5", QStringLiteral("인쇄되는 항목 선택"), 120, 900, 2400);
    for (int j = 0; j < 6; ++j) {
        auto *box = new QComboBox;
        box->setEditable(true);
        // Text may be typed, but it is not added as an entry, so the box's indexes stay those of
        // items_.
        box->setInsertPolicy(QComboBox::NoInsert);
        // Boxes 0 to 4 form a column 390 twips apart, which puts box 4 at 2790. Box 5 is narrower
        // and stands at the right, at 3180 + 390 = 3570.
        const double top = j < 5 ? 1230 + j * 390 : 3180;
        place(box, this, "", j < 5 ? 240 : 2760, j < 5 ? top : top + 390, j < 5 ? 4920 : 2400, 330);
        box->setObjectName(QStringLiteral("cboJul_%1").arg(j));
        cboJul[size_t(j)] = box;
    }
    addButtons(this, kSource49, state_, 2760, 3960);

    RunEvent(kSource49, QStringLiteral("Form_Load"), state_.gsTitle, [this] {
        env_ = openAddressSettings(state_, kSource49);
        // The stored number counts from 0 for two lines, so 2 means four lines. A value outside 0
        // to 2 checks no option, and OK then stores 2.
        if (env_.giLineCount >= 0 && env_.giLineCount < 3)
            optJul[size_t(env_.giLineCount)]->setChecked(true);
        JulSet();
    });
    CenterForm(this);
}

void frmEnv49::JulSet()
{
    optJul_Click(env_.giLineCount);
    for (int j = 0; j < 6; ++j) {
        cboJul[size_t(j)]->addItems(items_);
        const int field = env_.giLineField[size_t(j)];
        // Filling an empty combo box selects its first entry by itself. Setting -1 for a field
        // outside the list undoes that and leaves the box without a choice.
        cboJul[size_t(j)]->setCurrentIndex(field >= 0 && field < items_.size() ? field : -1);
    }
}

void frmEnv49::optJul_Click(int index)
{
    // Index 0 shows two address lines, so the third box appears from index 1 and the fourth at
    // index 2. Hidden boxes keep their choice, and OK saves it too.
    cboJul[2]->setVisible(index >= 1);
    cboJul[3]->setVisible(index >= 2);
}

void frmEnv49::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    PrintEnvironment env = env_;
    env.giLineCount = optJul[0]->isChecked() ? 0 : optJul[1]->isChecked() ? 1 : 2;
    // Both index and text are passed because typed text need not agree with the entry last
    // selected.
    for (int j = 0; j < 6; ++j)
        env.giLineField[size_t(j)] =
            chosenEntry(cboJul[size_t(j)]->currentIndex(), cboJul[size_t(j)]->currentText(), items_);
    const QString failure = saveAddressSettings(state_, env, kSource49);
    if (!failure.isEmpty()) {
        MsgBox(QStringLiteral("설정을 저장하지 못했습니다.\n") + failure, vbExclamation, state_.gsTitle);
        return;
    }
    accept();
}

// --- frmEnv20 ---------------------------------------------------------------------------------------------------

frmEnv20::frmEnv20(AppState &state, const QString &titleCaption, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("frmEnv20"));
    setWindowTitle(QStringLiteral("환경설정"));
    setFixedSize(twips::px(6000), twips::px(5400));
    // The first button is "yes" and is stored as 0, so in giTitleIncl and giZipLookup zero means
    // yes.
    const QStringList yesNo{QStringLiteral("예"), QStringLiteral("아니오")};

    label(this, "Label1_4", QStringLiteral("받는사람존칭"), 120, 120, 2200);
    Text1 = place(new QLineEdit, this, "Text1_0", 2400, 90, 1800, 330);
    Label3 = label(this, "Label3", titleLabel(titleCaption, false), 120, 540, 2200);
    optionRow(optDan, this, QStringLiteral("optDan"), yesNo, 2400, 540, 1200);
    Label4 = label(this, "Label4", titleLabel(titleCaption, true), 120, 900, 2200);
    optionRow(optPos, this, QStringLiteral("optPos"), {QStringLiteral("이름좌측"), QStringLiteral("이름우측")}, 2400, 900,
              1200);
    label(this, "Label5_0", QStringLiteral("우편번호 입력시 주소에 내용있어도 조회"), 120, 1260, 4200);
    optionRow(optZip, this, QStringLiteral("optZip"), yesNo, 2400, 1590, 1200);
    label(this, "Label5_1", QStringLiteral("우편번호 간격조정"), 120, 2010, 2400);
    const QString rows[2] = {QStringLiteral("1.일반"), QStringLiteral("2.대봉투")};
    for (int r = 0; r < 2; ++r) {
        const double top = 2370 + r * 390;
        label(this, r == 0 ? "Label6_0" : "Label6_1", rows[r], 240, top, 1000);
        for (int k = 0; k < 2; ++k) {
            // Two boxes per row, numbered across: row 1, second box is txtWoo[3].
            const int i = r * 2 + k;
            label(this, "", k == 0 ? QStringLiteral("ⓐ") : QStringLiteral("ⓑ"), 1260 + k * 1350, top, 240);
            txtWoo[size_t(i)] = place(new QLineEdit, this, "", 1500 + k * 1350, top, 660, 330);
            txtWoo[size_t(i)]->setObjectName(QStringLiteral("txtWoo_%1").arg(i));
            label(this, "", QStringLiteral("mm"), 2190 + k * 1350, top, 400);
        }
        chkHipon[size_t(r)] = place(new QCheckBox(QStringLiteral("\"-\" 인쇄")), this, "", 4020, top, 1500, 330);
        chkHipon[size_t(r)]->setObjectName(QStringLiteral("chkHipon_%1").arg(r));
    }
    label(this, "Label2_0", QStringLiteral("1  4  3  2  0   (ⓐ 숫자 간격, ⓑ \"-\" 앞뒤 간격)"), 240, 3180, 5400);
    label(this, "Label1_5", QStringLiteral("요금별납 테두리인쇄"), 120, 3600, 2200);
    // The doubled ampersand shows as one; a single one would mark a shortcut key in a Qt button.
    optionRow(OptRound, this, QStringLiteral("OptRound"), {QStringLiteral("테두리 && 글자"), QStringLiteral("글자")}, 2400,
              3600, 1500);
    addButtons(this, kSource20, state_, 3360, 4500);

    RunEvent(kSource20, QStringLiteral("Form_Load"), state_.gsTitle, [this] {
        env_ = openAddressSettings(state_, kSource20);
        Text1->setText(env_.gsHonorific);
        // Here and in the next two rows any nonzero value picks the second button, so a loaded 5
        // is saved as 1.
        optDan[env_.giTitleIncl != 0 ? 1 : 0]->setChecked(true);
        optPos[env_.giTitlePos != 0 ? 1 : 0]->setChecked(true);
        optZip[env_.giZipLookup != 0 ? 1 : 0]->setChecked(true);
        // gfZipGap holds three values per row: two gaps and then the hyphen switch. The text boxes
        // therefore skip entries 2 and 5, which belong to the check boxes; txtWoo[2] shows entry
        // 3.
        const int gaps[4] = {0, 1, 3, 4};
        for (int i = 0; i < 4; ++i)
            txtWoo[size_t(i)]->setText(QString::number(env_.gfZipGap[size_t(gaps[i])]));
        // Only exactly 1 ticks the box. Any other number shows it unticked and is saved as 0.
        chkHipon[0]->setChecked(env_.gfZipGap[2] == 1);
        chkHipon[1]->setChecked(env_.gfZipGap[5] == 1);
        // A value outside 0 and 1 leaves both buttons unchecked, and OK then stores 1.
        if (env_.giMarkBorder >= 0 && env_.giMarkBorder < 2)
            OptRound[size_t(env_.giMarkBorder)]->setChecked(true);
    });
    CenterForm(this);
}

void frmEnv20::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    PrintEnvironment env = env_;
    env.gsHonorific = Text1->text();
    env.giTitleIncl = optDan[0]->isChecked() ? 0 : 1;
    env.giTitlePos = optPos[0]->isChecked() ? 0 : 1;
    env.giZipLookup = optZip[0]->isChecked() ? 0 : 1;
    // This must stay the same mapping as in the load step, or a gap would be saved into another
    // box's entry.
    const int gaps[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i)
        env.gfZipGap[size_t(gaps[i])] = spacingValue(txtWoo[size_t(i)]->text());
    env.gfZipGap[2] = chkHipon[0]->isChecked() ? 1 : 0;
    env.gfZipGap[5] = chkHipon[1]->isChecked() ? 1 : 0;
    env.giMarkBorder = OptRound[0]->isChecked() ? 0 : 1;
    const QString failure = saveAddressSettings(state_, env, kSource20);
    if (!failure.isEmpty()) {
        MsgBox(QStringLiteral("설정을 저장하지 못했습니다.\n") + failure, vbExclamation, state_.gsTitle);
        return;
    }
    accept();
}

} // namespace print
