/*
 * Two small option dialogs hand their choices to the print preview through the run. In both,
 * settings() turns the controls into a settings value, and the print button puts that value on the
 * run just before it opens the preview. The diary dialog loads its stored values at the end of its
 * constructor, when the signals are already connected, so that filling the boxes also feeds the
 * page drawing; done() writes the values back once. The personal sheet's dialog stores nothing and
 * closes itself after its preview.
 */
#include "print/ui/frm_pdiary.h"

#include "common/app_state.h"
#include "common/ui/window_helpers.h"
#include "print/ui/diary_page_drawing.h"
#include "print/ui/print_dispatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace print {

namespace {
const QString kDiarySource = QStringLiteral("PDiary");
const QString kCustSource = QStringLiteral("frmCustPrint");
} // namespace

FrmPDiary::FrmPDiary(AppState &state, PrintRun &run, QWidget *parent) : QDialog(parent), state_(state), run_(run)
{
    setWindowTitle(QStringLiteral("연속용지 라벨 인쇄"));
    // The page drawing on the left, the settings beside it; the note's arrow points at the drawing.
    auto *beside = new QHBoxLayout(this);
    picPage = new DiaryPageDrawing(this);
    beside->addWidget(picPage, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout;
    beside->addLayout(layout);
    auto *grid = new QGridLayout;
    const QString labels[] = {QStringLiteral("ⓐ mm(위여백)"), QStringLiteral("ⓑ mm(세로간격)"),
                              QStringLiteral("ⓒ mm(좌측여백1)"), QStringLiteral("ⓓ mm(좌측여백2)")};
    for (int i = 0; i < 4; ++i) {
        txtPos[i] = new QLineEdit(this);
        // The limit also cuts text given by setText, so a longer stored value is shown and handed
        // on as its first three characters.
        txtPos[i]->setMaxLength(3);
        txtPos[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(txtPos[i], i, 0);
        grid->addWidget(new QLabel(labels[i], this), i, 1);
    }
    layout->addLayout(grid);

    auto *sides = new QHBoxLayout;
    sides->addWidget(new QLabel(QStringLiteral("양면인쇄여부 :"), this));
    OptTwo = {new QRadioButton(QStringLiteral("단면"), this), new QRadioButton(QStringLiteral("양면"), this)};
    // This pair is exclusive through the group; the OptOdd pair is exclusive because both buttons
    // are children of Frame2.
    auto *two = new QButtonGroup(this);
    for (QRadioButton *b : OptTwo) {
        two->addButton(b);
        sides->addWidget(b);
    }
    layout->addLayout(sides);
    Frame2 = new QGroupBox(this);
    auto *odd = new QHBoxLayout(Frame2);
    OptOdd = {new QRadioButton(QStringLiteral("홀수면"), Frame2), new QRadioButton(QStringLiteral("짝수면"), Frame2)};
    for (QRadioButton *b : OptOdd)
        odd->addWidget(b);
    layout->addWidget(Frame2);
    auto *note = new QLabel(QStringLiteral("<-- 용지는 A4용지 기준     이며 잘라서 시스템     다이어리에 부착가      "
                                           "능합니다.(펀칭하여     부착하세요!)"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    Command1 = {new QPushButton(QStringLiteral("닫  기"), this), new QPushButton(QStringLiteral("인  쇄"), this)};
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[0]);
    layout->addLayout(buttons);

    connect(OptTwo[1], &QRadioButton::toggled, Frame2, &QWidget::setVisible);
    // Every change reads all the controls through settings(), so the radio buttons must exist
    // before the first text is set.
    for (QLineEdit *box : txtPos)
        connect(box, &QLineEdit::textChanged, this, [this] { picPage->setSettings(settings()); });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        RunEvent(kDiarySource, QStringLiteral("Command1_Click"), state_.gsTitle, [this] {
            run_.settings = settings();
            openPreview(run_, this);
        });
    });
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::reject);

    const DiarySettings s = loadDiarySettings(state.gsAppPath);
    for (int i = 0; i < 4; ++i)
        txtPos[i]->setText(s.txtPos[i]);
    OptTwo[s.twoSided ? 1 : 0]->setChecked(true);
    // A stored one-sided choice checks OptTwo[0] and never toggles OptTwo[1], so no signal would
    // hide the frame; this call does.
    Frame2->setVisible(s.twoSided);
    OptOdd[s.evenSides ? 1 : 0]->setChecked(true);
    CenterForm(this);
}

// The distances go out as typed, with no conversion. The odd or even choice is read even while
// Frame2 is hidden, so switching to one side does not lose it.
DiarySettings FrmPDiary::settings() const
{
    DiarySettings s;
    for (int i = 0; i < 4; ++i)
        s.txtPos[i] = txtPos[i]->text();
    s.twoSided = OptTwo[1]->isChecked();
    s.evenSides = OptOdd[1]->isChecked();
    return s;
}

void FrmPDiary::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Command1[1]->setFocus();
}

void FrmPDiary::done(int result)
{
    // The flag is set before the save, so a second call of done() does not save again, even when
    // the first save failed.
    if (!unloaded_) {
        unloaded_ = true;
        RunEvent(kDiarySource, QStringLiteral("Form_Unload"), state_.gsTitle,
                 [this] { saveDiarySettings(state_.gsAppPath, settings()); });
    }
    QDialog::done(result);
}

FrmCustPrint::FrmCustPrint(AppState &state, PrintRun &run, QWidget *parent)
    : QDialog(parent), state_(state), run_(run)
{
    setWindowTitle(QStringLiteral("선택"));
    auto *layout = new QVBoxLayout(this);
    chkCust = {new QCheckBox(QStringLiteral("일반 사항(1Pg)"), this), new QCheckBox(QStringLiteral("메모     (1Pg)"), this)};
    chkCust[0]->setChecked(true);
    // The handler cannot set itself off, because setChecked does not emit clicked. A click on the
    // memo box re-checks a box that is already checked and changes nothing.
    for (QCheckBox *c : chkCust) {
        layout->addWidget(c);
        // The general page cannot be switched off.
        connect(c, &QCheckBox::clicked, this, [this] { chkCust[0]->setChecked(true); });
    }
    Command1 = {new QPushButton(QStringLiteral("인  쇄"), this), new QPushButton(QStringLiteral("닫  기"), this)};
    layout->addWidget(Command1[0]);
    layout->addWidget(Command1[1]);
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        RunEvent(kCustSource, QStringLiteral("Command1_Click"), state_.gsTitle, [this] {
            run_.settings = settings();
            openPreview(run_, this);
            // Reached only when openPreview returns normally; if it throws, the dialog stays open.
            accept();
        });
    });
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    CenterForm(this);
}

PersonalSheetSettings FrmCustPrint::settings() const
{
    PersonalSheetSettings s;
    s.memoPage = chkCust[1]->isChecked();
    return s;
}

} // namespace print
