/*
 * Builds a modal search dialog and turns the entries into a QuickFindAnswer, without searching
 * anything itself. Enter in the word box, the confirm button and a click on a group item all end
 * in Command1_Click(0), which fills answer_ and accepts. The cancel button and Esc go through
 * reject, which puts answer_ back to its cancelled default. ask keeps the dialog on its stack and
 * hands out a copy of the answer after exec returns.
 */
#include "common/ui/frm_small_find.h"

#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The order is a rule: quickFindMode picks the mode by an item's index here, so moving or adding
// one means changing its cases too.
const QStringList &conditions()
{
    static const QStringList items{QStringLiteral("비슷"), QStringLiteral("아님"), QStringLiteral("같음"),
                                   QStringLiteral("위치")};
    return items;
}
} // namespace

QString quickFindMode(const QString &conditionText)
{
    // The match is exact: "같음" has index 2 and gives "Same", while " 같음" with a leading space
    // gives -1 and falls to "Position", as index 3 does.
    switch (conditions().indexOf(conditionText)) {
    case 0: return QStringLiteral("");
    case 1: return QStringLiteral(" not ");
    case 2: return QStringLiteral("Same");
    default: return QStringLiteral("Position");
    }
}

frmSmallFind::frmSmallFind(const QuickFindSetup &setup, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSmallFind"));
    setWindowTitle(QStringLiteral("찾기"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("찾으시고자 하는 단어를 입력하세요."), this), 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("비슷/아님/같음의 조건검색 가능."), this), 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("   내  용     조건        검 색 단 어"), this), 2, 0, 1, 3);

    lblFind = new QLabel(setup.caption, this);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    grid->addWidget(lblFind, 3, 0);
    cboFind = new QComboBox(this);
    cboFind->setObjectName(QStringLiteral("cboFind"));
    cboFind->setEditable(true);   // a typed condition means 위치
    cboFind->addItems(conditions());
    cboFind->setCurrentIndex(0);
    grid->addWidget(cboFind, 3, 1);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setInputMethodHints(setup.inputHints);
    grid->addWidget(txtFind, 3, 2);
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { Command1_Click(0); });

    const QString scopes[2] = {QStringLiteral("전체 자료"), QStringLiteral("현재 검색된 자료")};
    for (int i = 0; i < 2; ++i) {
        optScope[i] = new QRadioButton(scopes[i], this);
        optScope[i]->setObjectName(QStringLiteral("optScope_%1").arg(i));
        optScope[i]->setVisible(setup.scope);
        grid->addWidget(optScope[i], 4, i);
    }
    // Checked even when the scope buttons are hidden, so wholeList is then true.
    optScope[0]->setChecked(true);
    optScope[1]->setEnabled(setup.filterActive);

    const QString buttons[2] = {QStringLiteral("확 인"), QStringLiteral("취 소")};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(buttons[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // With auto-default off, the cancel button does not become the default by taking the
        // focus.
        Command1[i]->setAutoDefault(false);
        Command1[i]->setDefault(i == 0);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        grid->addWidget(Command1[i], 5, 1 + i);
    }

    xCmdGroup = new QPushButton(QStringLiteral("그룹"), this);
    xCmdGroup->setObjectName(QStringLiteral("xCmdGroup"));
    xCmdGroup->setToolTip(QStringLiteral("그룹 목록을 보여줍니다"));
    xCmdGroup->setVisible(!setup.groupItems.isEmpty());
    grid->addWidget(xCmdGroup, 5, 0);
    listGroup = new QListWidget(this);
    listGroup->setObjectName(QStringLiteral("listGroup"));
    listGroup->addItems(setup.groupItems);
    listGroup->hide();
    grid->addWidget(listGroup, 6, 0, 1, 3);
    connect(xCmdGroup, &QPushButton::clicked, this, [this] { listGroup->setVisible(listGroup->isHidden()); });
    // Picking a group item confirms at once, with the condition and scope as they stand.
    connect(listGroup, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        txtFind->setText(item->text());
        listGroup->hide();
        Command1_Click(0);
    });
    // Must follow the creation of the boxes, since it works on the children it finds in the
    // window.
    boxesKeepEnter(this);   // the word box's Enter confirms once, by its own connection
    CenterForm(this);
}

QuickFindAnswer frmSmallFind::ask(const QuickFindSetup &setup, QWidget *parent)
{
    frmSmallFind dialog(setup, parent);
    dialog.exec();
    return dialog.answer();
}

void frmSmallFind::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // The answer has to be complete before accept, which ends the exec that ask waits in.
    answer_.cancelled = false;
    answer_.word = txtFind->text();
    answer_.mode = quickFindMode(cboFind->currentText());
    answer_.wholeList = optScope[0]->isChecked();
    accept();
}

void frmSmallFind::reject()
{
    answer_ = QuickFindAnswer{};
    QDialog::reject();
}

// The condition box comes before the word box in the tab order, so the focus is put on the word
// box explicitly.
void frmSmallFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtFind->setFocus();
}

void frmSmallFind::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    txtFind->setFocus();
}
