/*
 * A small window that replaces a zip code or DDD value in the zip-code file, over all rows or the
 * selected ones. The constructor builds the controls and restores the item chosen last time, and
 * closing the window saves it again. The change button gathers the controls into one request, has
 * it planned, asks the user, and only then applies it. The opener supplies two callbacks, one
 * giving the selected keys and one told after a replacement.
 */
#include "addresses/ui/frm_change_ddd.h"

#include "addresses/zip_replace.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using addresses::ZipReplaceItem;

namespace {
const QString kSource = QStringLiteral("ChangeDDD");
}

frmChangeDDD::frmChangeDDD(AppState &state, std::function<QList<qint64>()> selectedKeys, std::function<void()> changed,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), state_(state), selectedKeys_(std::move(selectedKeys)), changed_(std::move(changed))
{
    setObjectName(QStringLiteral("frmChangeDDD"));
    setWindowTitle(QStringLiteral("찾기"));
    // The window deletes itself once closed, so it must be created with new, and the opener must
    // not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips::px(5685), twips::px(2370));
    setStyleSheet(QStringLiteral("frmChangeDDD { background: #C0C0C0; }"));
    setFont(fonts::font(QStringLiteral("굴림체"), 12));

    Label2 = new QLabel(QStringLiteral("변경하실 항목과 내용을 적어주세요"), this);
    Label2->setGeometry(twips::rect(120, 120, 3900, 300));
    const QString faces[2] = {QStringLiteral("취소"), QStringLiteral("바꿈")};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(faces[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Index 0 is the cancel button and index 1 the change button, but 1 is placed above 0.
        // Command1_Click goes by the index, not by the position.
        Command1[i]->setGeometry(twips::rect(4500, i == 1 ? 60 : 500, 1000, 400));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    const QString scopes[2] = {QStringLiteral("전체데이타"), QStringLiteral("현재 선택된 데이타")};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(scopes[i], this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(twips::rect(120 + i * 1700, 480, 2200, 300));
    }
    // The narrower scope is the default, so changing all rows takes a deliberate choice.
    Option1[1]->setChecked(true);

    Label1 = new QLabel(QStringLiteral("   항  목        변경할 단어    변경될 단어"), this);
    Label1->setFrameShape(QFrame::Box);
    Label1->setGeometry(twips::rect(120, 900, 5400, 330));
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // On the head row, just before the head of the second column.
    const int head = Label1->x() + Label1->frameWidth() +
                     Label1->fontMetrics().horizontalAdvance(QStringLiteral("   항  목      "));
    // The place is measured from the header's own font, so the box stays before the second heading
    // if the font changes. It is 270 twips wide and starts 270 twips to the left of that heading.
    Check1->setGeometry(head - twips::px(270), Label1->y() + twips::px(30), twips::px(270), twips::px(270));
    connect(Check1, &QCheckBox::toggled, this, &frmChangeDDD::Check1_Click);

    // The item options sit in a frame of their own, so they choose apart from the scope.
    Frame1 = new QFrame(this);
    Frame1->setGeometry(twips::rect(120, 1300, 1500, 900));
    const QString items[3] = {QStringLiteral("우편번호"), QString(), QStringLiteral("DDD")};
    // Index 1 gets no button, so code that uses Option2 must keep to 0 and 2.
    for (int i : {0, 2}) {
        Option2[i] = new QRadioButton(items[i], Frame1);
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        Option2[i]->setGeometry(twips::rect(0, i == 0 ? 0 : 420, 1500, 330));
    }
    for (int i = 0; i < 2; ++i) {
        txtFind[i] = new QLineEdit(this);
        txtFind[i]->setObjectName(QStringLiteral("txtFind_%1").arg(i));
        txtFind[i]->setGeometry(twips::rect(1700 + i * 1950, 1320, 1800, 360));
        FocusKeys::install(txtFind[i], false);
    }
    // Check1 starts unchecked and sends no toggled signal for that, so the old-word field has to
    // be hidden here by hand.
    txtFind[0]->hide();

    try {
        // The stored item's number serves directly as the index into Option2, so it must be 0 or
        // 2.
        Option2[int(addresses::loadZipFindItem(state_.gsAppPath))]->setChecked(true);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Load"), e);
        // A setting that cannot be read does not stop the window from opening: the zip code is
        // chosen instead, so one item is still marked.
        Option2[0]->setChecked(true);
        MsgBox(e.description, vbExclamation);
    }
    CenterForm(this);
}

// Unchecking clears the old word as well as hiding it, because change() reads that field whether
// it is visible or not.
void frmChangeDDD::Check1_Click()
{
    if (!Check1->isChecked())
        txtFind[0]->clear();
    txtFind[0]->setVisible(Check1->isChecked());
}

void frmChangeDDD::Command1_Click(int index)
{
    if (index == 0)
        close();
    else
        change();
}

void frmChangeDDD::change()
{
    // Without a zip-code file the click does nothing and shows no message.
    if (!state_.gdbZip)
        return;
    db::Database &zip = *state_.gdbZip;
    addresses::ZipReplaceRequest r;
    r.item = Option2[0]->isChecked() ? ZipReplaceItem::ZipCode : ZipReplaceItem::Ddd;
    r.allRows = Option1[0]->isChecked();
    // The selection is asked for at the click, not when the window opens, so it may change while
    // the window stays up. selectedKeys_ is called without a check and must be set, unlike
    // changed_.
    if (!r.allRows)
        r.selected = selectedKeys_();
    r.matchWord = Check1->isChecked();
    r.oldWord = txtFind[0]->text();
    r.newWord = txtFind[1]->text();
    try {
        // The plan comes first and decides whether there is a question to put. If not, its text is
        // shown and the file is left alone. The same request r then goes to applyZipReplace, so
        // what is carried out rests on the choices the user confirmed.
        const addresses::ZipReplacePlan plan = addresses::planZipReplace(zip, r);
        if (!plan.ask()) {
            MsgBox(plan.text);
            return;
        }
        if (MsgBox(plan.text, vbYesNo, addresses::kZipChangeTitle) != vbYes)
            return;
        const addresses::ZipReplaceResult done = addresses::applyZipReplace(zip, r);
        // The opener is told before the closing message, so its reaction does not wait for the
        // user to dismiss the box.
        if (changed_)
            changed_();
        MsgBox(done.message);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Command1_Click"), e);
        MsgBox(QString::number(e.number) + QLatin1Char(' ') + e.description, vbExclamation);
    }
}

// A failure to save the chosen item is logged and shown, but the event is accepted all the same: a
// setting that cannot be written must not keep the window open.
void frmChangeDDD::closeEvent(QCloseEvent *event)
{
    try {
        addresses::saveZipFindItem(state_.gsAppPath, Option2[0]->isChecked() ? ZipReplaceItem::ZipCode
                                                                               : ZipReplaceItem::Ddd);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Unload"), e);
        MsgBox(e.description, vbExclamation);
    }
    event->accept();
}

void frmChangeDDD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    txtFind[1]->setFocus();
}

// Each resize puts the focus back on the new-word field. The field must exist by then, which holds
// because Qt delays the resize event of a hidden window until it is shown, after the constructor
// has finished.
void frmChangeDDD::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    txtFind[1]->setFocus();
}
