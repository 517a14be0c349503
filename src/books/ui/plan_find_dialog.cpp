/*
 * Asks for one search condition on one schedule column and keeps it as a PlanFindAnswer. The
 * constructor lays the dialog out for the column, with a word box or, for column 4, the done
 * choice. Command1_Click fills the answer before closing, so the caller reads answer() once the
 * dialog has ended.
 */
#include "books/ui/plan_find_dialog.h"

#include "books/ui/picture_button.h"
#include "common/text_helpers.h"
#include "common/ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using books::ui::pictureButton;
using twips::place;

frmPlanFind::frmPlanFind(const QString &caption, int column, bool withinOffered, QWidget *parent)
    : QDialog(parent), column_(column)
{
    setObjectName(QStringLiteral("frmPlanFind"));
    setWindowTitle(QStringLiteral("찾기"));
    setFixedSize(twips::px(5895), twips::px(2595));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    setFont(QFont(QStringLiteral("굴림체"), 12));
    const QFont small(QStringLiteral("굴림체"), 10);
    place(new QLabel(QStringLiteral("찾으시고자 하는 단어를 입력하세요.")), this, "Label2_0", 120, 120, 3855, 255)
        ->setFont(small);
    place(new QLabel(QStringLiteral("비슷/아님/같음의 조건검색 가능.")), this, "Label2_1", 120, 420, 3975, 255)
        ->setFont(small);
    optScope[0] = place(new QRadioButton(QStringLiteral("전체 자료")), this, "optScope0", 120, 900, 1755, 375);
    optScope[1] = place(new QRadioButton(QStringLiteral("현재 검색된 자료")), this, "optScope1", 120, 1260, 2295, 255);
    optScope[0]->setChecked(true);
    // Without earlier results to search in, only the whole book can be chosen.
    optScope[1]->setEnabled(withinOffered);
    auto *heading = place(new QLabel(QStringLiteral("   내  용     조건        검 색 단 어")), this, "Label1_0", 60,
                          1680, 5715, 315);
    heading->setFrameShape(QFrame::Box);
    lblFind = place(new QLabel(xTrim(caption)), this, "lblFind", 60, 2160, 1515, 255);
    lblFind->setAlignment(Qt::AlignCenter);
    cboFind = place(new QComboBox, this, "cboFind", 1620, 2100, 1035, 360);
    // The order counts: Command1_Click turns the position in this list into the FindMode.
    cboFind->addItems({QStringLiteral("비슷"), QStringLiteral("아님"), QStringLiteral("같음")});
    cboFind->setStyleSheet(QStringLiteral("background: yellow;"));
    txtFind = place(new QLineEdit, this, "txtFind", 2760, 2100, 3015, 375);
    // Frame1 covers the same place as txtFind, and the column decides which of the two is visible.
    Frame1 = place(new QWidget, this, "Frame1", 2760, 2100, 3015, 375);
    OptEnd[0] = place(new QRadioButton(books::kPlanDone), Frame1, "OptEnd0", 300, 60, 855, 315);
    OptEnd[1] = place(new QRadioButton(QStringLiteral("미결")), Frame1, "OptEnd1", 1380, 60, 855, 315);
    OptEnd[0]->setChecked(true);
    Frame1->setVisible(column == 4);
    txtFind->setVisible(column != 4);
    Command1[0] = pictureButton(this, "Command1_0", QStringLiteral("dialog-ok"), QStringLiteral("확인"), 4440, 150,
                                1305, 405);
    Command1[1] = pictureButton(this, "Command1_1", QStringLiteral("dialog-cancel"), QStringLiteral("취소"), 4440, 630,
                                1305, 405);
    // Enter in the word box therefore confirms the dialog.
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    (column == 4 ? static_cast<QWidget *>(OptEnd[0]) : txtFind)->setFocus();
}

// Only index 0 accepts. Closing the dialog with Esc or its title bar does not come here, but the
// answer then still has its initial accepted = false.
void frmPlanFind::Command1_Click(int index)
{
    if (index == 0) {
        answer_.accepted = true;
        // "미결" finds the entries whose done mark is empty.
        answer_.word = column_ == 4 ? (OptEnd[0]->isChecked() ? books::kPlanDone : QStringLiteral("")) : txtFind->text();
        answer_.wholeBook = optScope[0]->isChecked();
        const int kind = cboFind->currentIndex();
        // Position 0 is Like, 1 is Not, and anything else falls to Same.
        answer_.mode = kind == 0 ? books::FindMode::Like : kind == 1 ? books::FindMode::Not : books::FindMode::Same;
        accept();
    } else {
        // Puts the defaults back, so a cancelled dialog hands over no word or scope.
        answer_ = PlanFindAnswer();
        reject();
    }
}
