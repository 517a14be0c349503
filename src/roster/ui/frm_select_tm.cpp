/*
 * Asks for a start and an end position within a list of count_ records. The boxes are filled from
 * the remembered range, clamped whenever one of them loses the focus, and judged again when the
 * user confirms. An accepted range is saved and left in gsRet and gsRet2, which askRange() returns
 * after the dialog has closed; both stay empty otherwise.
 */
#include "roster/ui/frm_select_tm.h"

#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "common/ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

using namespace roster;

frmSelectTm::frmSelectTm(const QString &programFolder, int recordCount, QWidget *parent)
    : QDialog(parent), folder_(programFolder), count_(recordCount)
{
    setObjectName(QStringLiteral("frmSelectTm"));
    setWindowTitle(QStringLiteral("범위 선택"));
    setFixedSize(twips::px(4575), twips::px(1410));
    const QString captions[2] = {QStringLiteral("처음위치"), QStringLiteral(" 끝 위치")};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setGeometry(twips::rect(120 + i * 2040, 150, 900, 300));
        txtTerm[i] = new QLineEdit(this);
        txtTerm[i]->setObjectName(QStringLiteral("txtTerm_%1").arg(i));
        txtTerm[i]->setGeometry(twips::rect(1020 + i * 2040, 120, 1000, 330));
        // Positions are whole numbers: the boxes take digits only, at most 8.
        txtTerm[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")),
                                                                 txtTerm[i]));
        // The dialog sees the boxes' events first, for the clamping on leaving and for the keys
        // that move between them.
        txtTerm[i]->installEventFilter(this);
    }
    Label2 = new QLabel(QStringLiteral("전체 레코드 수 : ") + QString::number(recordCount), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips::rect(120, 690, 2300, 300));
    const QString texts[2] = {QStringLiteral("확 인"), QStringLiteral("취 소")};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton};
    for (int b = 0; b < 2; ++b) {
        Command1[b] = new QPushButton(style()->standardIcon(icons[b]), texts[b], this);
        Command1[b]->setObjectName(QStringLiteral("Command1_%1").arg(b));
        Command1[b]->setGeometry(twips::rect(2520 + b * 1000, 600, 950, 420));
        Command1[b]->setAutoDefault(false);
        connect(Command1[b], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    Command1[0]->setDefault(true);   // Enter walks the two boxes; elsewhere it confirms
    fill(loadRange(folder_, count_));
    CenterForm(this);
}

RangeTexts frmSelectTm::boxes() const { return {txtTerm[0]->text(), txtTerm[1]->text()}; }

void frmSelectTm::fill(const RangeTexts &b)
{
    txtTerm[0]->setText(b.start);
    txtTerm[1]->setText(b.end);
}

// Clamps both boxes together, whichever was left, and writes the outcome back into them.
void frmSelectTm::txtTerm_LostFocus() { fill(clampRange(boxes(), count_)); }

bool frmSelectTm::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed here; the box still needs it for its own handling of the lost
    // focus.
    if (event->type() == QEvent::FocusOut && (watched == txtTerm[0] || watched == txtTerm[1]))
        txtTerm_LostFocus();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            // Returning true keeps Enter from reaching the default button, so in the start box it
            // only moves to the end box, and from there to the confirm button.
            focusNextChild();
            return true;
        }
        // In the start box Up falls through to the normal handling.
        if (key == Qt::Key_Up && watched == txtTerm[1]) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectTm::Command1_Click(int index)
{
    // Emptied first, so a cancelled or refused attempt leaves no answer behind.
    gsRet.clear();
    gsRet2.clear();
    if (index != 0) {
        reject();
        return;
    }
    const RangeAnswer a = acceptRange(boxes(), count_);
    // The judged texts go back into the boxes before any message, so the user sees what the
    // message is about.
    fill(a.boxes);
    if (!a.message.isEmpty()) {
        MsgBox(a.message, vbOKOnly);
        return;
    }
    try {
        saveRange(folder_, a.boxes);
    } catch (const AppError &e) {
        // The range is still good for this selection; only its memory failed.
        LogError(QStringLiteral("SelectTm"), QStringLiteral("Command1_Click"), e);
        MsgBox(e.description, vbInformation);
    }
    gsRet = a.start;
    gsRet2 = a.end;
    accept();
}

std::pair<QString, QString> askRange(const QString &programFolder, int recordCount, QWidget *parent)
{
    frmSelectTm dialog(programFolder, recordCount, parent);
    // Escape and the close box do not pass through Command1_Click, but the answers are then still
    // empty, which reads as cancelled.
    dialog.exec();
    return {dialog.gsRet, dialog.gsRet2};
}
