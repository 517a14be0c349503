#include "roster/ui/frm_change_lbl.h"

#include "platform/app_error.h"
#include "platform/error_log.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "members/field_length.h"
#include "roster/ui/member_panel_layout.h"
#include "common/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace roster;
using namespace members;

namespace {
// Positions the window shows no box for; their captions are stored back as they were loaded.
bool hiddenBox(int i) { return i == 25 || i == 30 || i == 31 || i == 32; }
bool hiddenLabel(int i) { return i == 30 || i == 31 || i == 32; }
} // namespace

frmChangeLbl::frmChangeLbl(const Captions &captions, std::function<void(const Captions &)> save, QWidget *parent)
    : QDialog(parent), save_(std::move(save))
{
    setObjectName(QStringLiteral("frmChangeLbl"));
    setWindowTitle(QStringLiteral("항목 이름 변경"));
    // Each box stands where its field sits on the member panel, so the user sees which field is renamed.
    setFixedSize(twips::px(ui::kPanelWidth), twips::px(6600));
    for (int i = 0; i < kScreenFields; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setGeometry(ui::fieldLabelRect(i));
        ui::setFieldCaption(Label1[i], captions[i]);
        txtData[i] = new QLineEdit(captions[i], this);
        txtData[i]->setObjectName(QStringLiteral("txtData_%1").arg(i));
        txtData[i]->setGeometry(ui::fieldBoxRect(i));
        // The boxes take what the window always took; the field's own size is checked when storing.
        txtData[i]->setValidator(new ByteLengthValidator(i >= 1 && i <= 16 ? 49 : 45, txtData[i]));
        txtData[i]->setVisible(!hiddenBox(i));
        Label1[i]->setVisible(!hiddenLabel(i));
    }
    const QString texts[3] = {QStringLiteral("확 인"), QStringLiteral("취 소"), QStringLiteral("적 용")};
    for (int b = 0; b < 3; ++b) {
        Command1[b] = new QPushButton(texts[b], this);
        Command1[b]->setObjectName(QStringLiteral("Command1_%1").arg(b));
        Command1[b]->setGeometry(twips::rect(6030 + b * 1300, 5700, 1200, 420));
        connect(Command1[b], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    CenterForm(this);
}

bool frmChangeLbl::DefLabel()
{
    Captions c;
    for (int i = 0; i < kScreenFields; ++i)
        c[i] = txtData[i]->text();
    try {
        save_(c);
        return true;
    } catch (const AppError &e) {
        LogError(QStringLiteral("ChangLbl.frm"), QStringLiteral("DefLabel"), e);
        MsgBox(e.description, vbInformation);
        return false;
    }
}

void frmChangeLbl::Command1_Click(int index)
{
    switch (index) {
    case 0:
        if (DefLabel())
            accept();
        break;
    case 1:
        reject();
        break;
    default:
        if (DefLabel())
            for (int i = 0; i < kScreenFields; ++i)
                ui::setFieldCaption(Label1[i], txtData[i]->text());
        break;
    }
}
