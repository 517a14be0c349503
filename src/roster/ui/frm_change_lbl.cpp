#include "roster/ui/frm_change_lbl.h"

#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "roster/field_length.h"
#include "roster/ui/member_panel_layout.h"
#include "shell/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace roster;

frmChangeLbl::frmChangeLbl(const Captions &current, std::function<bool(const Captions &)> save, QWidget *parent)
    : QDialog(parent), save_(std::move(save))
{
    setObjectName(QStringLiteral("frmChangeLbl"));
    setWindowTitle(QStringLiteral("항목 이름 변경"));
    setModal(true);
    setFixedSize(twips::px(ui::kPanelWidth), twips::px(3000 + 20 * 300));
    for (int i = 0; i < kScreenFields; ++i) {
        Label1[i] = new QLabel(current[i], this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(ui::fieldLabelRect(i));
        txtData[i] = new QLineEdit(current[i], this);
        txtData[i]->setObjectName(QStringLiteral("txtData_%1").arg(i));
        txtData[i]->setGeometry(ui::fieldBoxRect(i));
        // Typing stops where the caption field ends (bytes of the code page, as the file stores them).
        txtData[i]->setValidator(new ByteLengthValidator(kCaptionFieldSize, txtData[i]));
    }
    // These positions keep the captions they have: their boxes are not offered.
    for (int i : {25, 30, 31, 32})
        txtData[i]->hide();
    for (int i : {30, 31, 32})
        Label1[i]->hide();
    const QString texts[3] = {QStringLiteral("확 인"), QStringLiteral("취 소"), QStringLiteral("적 용")};
    for (int k = 0; k < 3; ++k) {
        Command1[k] = new QPushButton(texts[k], this);
        Command1[k]->setObjectName(QStringLiteral("Command1_%1").arg(k));
        Command1[k]->setGeometry(twips::rect(6030 + k * 1300, 6390, 1200, 420));
        connect(Command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
    }
    CenterForm(this);
}

Captions frmChangeLbl::edited() const
{
    Captions c;
    for (int i = 0; i < kScreenFields; ++i)
        c[i] = txtData[i]->text();
    return c;
}

bool frmChangeLbl::DefLabel()
{
    const Captions c = edited();
    if (const std::optional<int> tooLong = captionTooLong(c)) {
        MsgBox(captionTooLongMessage(c, *tooLong), vbInformation);
        txtData[*tooLong]->setFocus();
        return false;
    }
    return save_(c);
}

void frmChangeLbl::Command1_Click(int index)
{
    switch (index) {
    case 0:
        // A refused caption keeps the window open so that nothing typed is lost.
        if (DefLabel())
            accept();
        break;
    case 1:
        reject();
        break;
    case 2:
        if (DefLabel())
            for (int i = 0; i < kScreenFields; ++i)
                Label1[i]->setText(txtData[i]->text());
        break;
    default:
        break;
    }
}
