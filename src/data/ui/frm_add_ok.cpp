/*
 * Asks in a modal dialog whether rows go to the open file or to a new one, and leaves the answer
 * in the shared gsRet. The static ask() is the way in: it empties gsRet, settles the question
 * itself when addOkView allows that, and otherwise runs the dialog. The buttons and the close box
 * write gsRet before the dialog ends, so ask() can read it once exec() returns.
 */
#include "data/ui/frm_add_ok.h"

#include "data/target_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmAddOk::frmAddOk(AppState &state, const QString &newFileName, const QString &openFileName, QWidget *parent)
    : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("frmAddOk"));
    setWindowTitle(QStringLiteral("현재 파일에 추가"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fifteen twips count as one pixel here: 9420 / 15 = 628 and 3150 / 15 = 210.
    setFixedSize(628, 210);   // 9420 x 3150 twips
    // The type selector keeps the colour on the dialog itself, off its buttons.
    setStyleSheet(QStringLiteral("frmAddOk { background-color: #E6EAD8; }"));

    const data::AddOkView view = data::addOkView(newFileName, openFileName);
    QFont optionFont(QStringLiteral("굴림"));
    optionFont.setPointSizeF(11.25);
    QFont buttonFont(QStringLiteral("굴림체"));
    buttonFont.setPointSize(12);
    buttonFont.setBold(true);

    Label1 = new QLabel(QStringLiteral("◈ 저장할 파일을 선택해 주세요"), this);
    Label1->setFont(optionFont);
    xOptFile[0] = new QRadioButton(view.currentOption, this);
    xOptFile[1] = new QRadioButton(view.newOption, this);
    xOptFile[0]->setChecked(true);
    Command1[0] = new QPushButton(QStringLiteral("확인"), this);
    Command1[1] = new QPushButton(QStringLiteral("취소"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        xOptFile[i]->setFont(optionFont);
        xOptFile[i]->setObjectName(QStringLiteral("xOptFile_%1").arg(i));
        Command1[i]->setFont(buttonFont);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        buttons->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(xOptFile[0]);
    layout->addWidget(xOptFile[1]);
    layout->addStretch();
    layout->addLayout(buttons);
}

void frmAddOk::Command1_Click(int index)
{
    state_.gsRet = data::addOkAnswer(index == 0, xOptFile[0]->isChecked());
    // The qualified call goes past the override below, which would clear the gsRet just set.
    index == 0 ? accept() : QDialog::reject();
}

void frmAddOk::reject()
{
    // Esc and the close box arrive here without a button click, so an answer has to be emptied
    // here.
    state_.gsRet.clear();
    QDialog::reject();
}

QString frmAddOk::ask(AppState &state, const QString &newFileName, const QString &openFileName, QWidget *parent)
{
    state.gsRet.clear();   // an earlier dialog's answer never survives
    if (data::addOkView(newFileName, openFileName).answerAtOnce) {
        state.gsRet = QStringLiteral("0");
        return state.gsRet;
    }
    frmAddOk window(state, newFileName, openFileName, parent);
    window.exec();
    return state.gsRet;
}
