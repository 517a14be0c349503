#include "roster/ui/entry_commands.h"

#include "common/ui/window_helpers.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "data/member_positions.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "members/member_codes.h"
#include "members/member_list.h"
#include "members/record_codes.h"
#include "roster/ui/record_view.h"
#include "common/ui/twips.h"
#include "shell/working_date.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace roster;
using namespace members;

namespace {

const QString kSource = QStringLiteral("Top.frm");

QPushButton *commandButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

EntryCommands::EntryCommands(AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), s_(std::move(screen))
{
    const QRect addNew = s_.xCmdAddNew->geometry();
    // The cancel button lies exactly under the new-member button: hiding that one uncovers it.
    xCmdCancel = commandButton(s_.frame, "xCmdCancel", QStringLiteral("취소"), addNew);
    xCmdCancel->stackUnder(s_.xCmdAddNew);
    xCmdCancel->hide();
    // Beside the dialler, where the panel has room at its design width; the command rows above are full.
    xCmdCopy = commandButton(s_.frame, "xCmdCopy", QStringLiteral("복사"), twips::rect(7190, 7740, 1100, 375));
    xCmdCopy->setToolTip(QStringLiteral("현재자료복사본 만듬"));
    // Behind the save button, covered by it: its access key is the save's Alt+S.
    xCmdSaveShort = commandButton(s_.frame, "xCmdSaveShort", QStringLiteral("저장(&s)"), s_.xCmdSave->geometry());
    xCmdSaveShort->stackUnder(s_.xCmdSave);
    xCmdSaveShort->setFocusPolicy(Qt::NoFocus);

    mnuCopyMan = new QAction(QStringLiteral("현재자료복사본 만듬"), this);
    mnuCopyMan->setObjectName(QStringLiteral("mnuCopyMan"));
    mnuCopyMan->setShortcut(QKeySequence(Qt::Key_F8));
    s_.window->addAction(mnuCopyMan);

    connect(s_.xCmdAddNew, &QPushButton::clicked, this, &EntryCommands::xCmdAddNew_Click);
    connect(xCmdCancel, &QPushButton::clicked, this, &EntryCommands::xcmdCancel_Click);
    connect(xCmdCopy, &QPushButton::clicked, this, &EntryCommands::xCmdCopy_Click);
    connect(mnuCopyMan, &QAction::triggered, this, &EntryCommands::xCmdCopy_Click);
    connect(s_.xCmdSave, &QPushButton::clicked, this, &EntryCommands::xCmdSave_Click);
    connect(xCmdSaveShort, &QPushButton::clicked, this, &EntryCommands::xCmdSaveShort_Click);
    connect(s_.xChkNumber, &QCheckBox::toggled, this, &EntryCommands::xChkNumber_Click);
}

void EntryCommands::addFindItems(QMenu *mnuFind) { mnuFind->addAction(mnuCopyMan); }

void EntryCommands::run(const QString &procedure, const std::function<void()> &action)
{
    RunEvent(kSource, procedure, state_.gsTitle, action);
}

void EntryCommands::applyMode(EntryMode mode)
{
    mode_ = mode;
    const bool on = lockedControlsEnabled(mode);
    for (const QString &name : entryLockedControls()) {
        // Controls the screen does not have (yet) are passed over.
        if (auto *menu = s_.window->findChild<QMenu *>(name))
            menu->menuAction()->setEnabled(on);
        else if (auto *w = s_.window->findChild<QWidget *>(name))
            w->setEnabled(on);
    }
    s_.xCmdAddNew->setVisible(mode == EntryMode::Browsing);
    xCmdCancel->setVisible(mode == EntryMode::NewMember);
    s_.view->setAddNewVisible(mode == EntryMode::Browsing);
}

void EntryCommands::setField(int position, const QString &text)
{
    s_.txtData[size_t(position)]->setText(text);
    if (const auto code = codeBoxAt(position))
        if (QComboBox *box = s_.codeBoxes[size_t(code->kind)])
            box->setEditText(text);
}

bool EntryCommands::startEntry()
{
    NewMemberInput in;
    in.dateSearchMark = s_.dateSearchMark ? s_.dateSearchMark() : QString();
    in.clearScreen = s_.chkClear->isChecked();
    in.lastGroup = sLastGroup;
    in.field0IsDate = s_.field0IsDate && s_.field0IsDate();
    in.workingDate = WorkingDate(state_);
    in.autoNumber = s_.xChkNumber->isChecked();
    in.addNewFocused = s_.xCmdAddNew->hasFocus();
    const NewMemberPlan plan = planNewMember(in);
    if (!plan.refusal.isEmpty()) {
        MsgBox(plan.refusal, vbOKOnly, state_.gsTitle);
        return false;
    }
    applyMode(EntryMode::NewMember);
    if (plan.clearScreen)
        s_.view->txtClear();
    if (plan.emptyName)
        s_.txtData[data::member::Name]->clear();
    if (plan.box19)
        setField(19, *plan.box19);
    if (plan.box0)
        setField(0, *plan.box0);
    s_.lblDDD->clear();
    s_.LblDDD2->clear();
    if (plan.proposeCode && s_.model->database()) {
        // A failure leaves the code box as it was; the entry stays on, and the cancel button usable.
        run(QStringLiteral("xCmdAddNew_Click"), [&] {
            const QString kis = s_.codeBoxes[kClassYearKind] ? s_.codeBoxes[kClassYearKind]->currentText() : QString();
            s_.txtData[data::member::MemberCode]->setText(
                proposedMemberCode(state_, *s_.model->database(), s_.xTxtCount->text(), s_.xTxtCount0->text(), kis));
        });
    }
    if (plan.focus == EntryFocus::Name)
        s_.txtData[data::member::Name]->setFocus();
    else if (plan.focus == EntryFocus::Code)
        s_.txtData[data::member::MemberCode]->setFocus();
    // What the new-member step put on the screen is not yet typed by the user.
    s_.view->rebase();
    return true;
}

void EntryCommands::xCmdAddNew_Click() { startEntry(); }

void EntryCommands::xcmdCancel_Click()
{
    applyMode(EntryMode::Browsing);
    if (hideZipList)
        hideZipList();
    // An empty list has no member to show: the typed values stay in the boxes.
    if (s_.model->count() > 0)
        run(QStringLiteral("xcmdCancel_Click"), [this] { s_.view->DataRefresh(std::max(0, s_.view->currentRow())); });
}

void EntryCommands::xCmdCopy_Click()
{
    if (!copyAllowed(s_.model->count(), mode_))
        return;
    // The new-member step keeps the shown values; the box is left as the user had it.
    const bool clearWas = s_.chkClear->isChecked();
    s_.chkClear->setChecked(false);
    const QString name = s_.txtData[data::member::Name]->text();
    const bool started = startEntry();
    s_.chkClear->setChecked(clearWas);
    if (!started)
        return;
    s_.txtData[data::member::Name]->setText(copyName(name));
    // The copy takes no months: the source member's dues were received once, for the source member.
    s_.view->mbNapBusy = true;
    for (int m = 0; m < 12; ++m) {
        s_.view->xtxtDon[size_t(m)]->clear();
        s_.view->xTxtDate[size_t(m)]->clear();
        s_.view->xCheckNap[size_t(m)]->setChecked(false);
    }
    s_.view->mbNapBusy = false;
    xCmdSave_Click();
    s_.txtData[data::member::MemberCode]->setFocus();
}

CodeLists EntryCommands::codeLists() const
{
    CodeLists lists;
    for (int k = 0; k < kCodeKinds; ++k)
        if (QComboBox *box = s_.codeBoxes[size_t(k)])
            for (int i = 0; i < box->count(); ++i)
                lists[size_t(k)] << box->itemText(i);
    return lists;
}

void EntryCommands::xCmdSave_Click() { save(); }

bool EntryCommands::mayLeave()
{
    if (!s_.view->unsavedEdits())
        return true;
    const LeaveAnswer answer = AskAboutUnsaved(state_.gsTitle);
    if (answer == LeaveAnswer::Save)
        return save();
    if (answer == LeaveAnswer::Stay)
        return false;
    if (entering()) {
        xcmdCancel_Click();
    } else {
        bool shown = false;
        run(QStringLiteral("xCmdSave_Click"), [&] {
            s_.view->refresh();
            shown = true;
        });
        if (!shown)
            s_.view->rebase();   // dropped all the same: the move that follows shows another member
    }
    return true;
}

bool EntryCommands::save()
{
    const std::shared_ptr<db::Database> member = s_.model->database();
    if (!member)
        return false;
    SaveRequest r;
    r.dateSearchMark = s_.dateSearchMark ? s_.dateSearchMark() : QString();
    // An empty list is saved as a new member.
    if (r.dateSearchMark.isEmpty() && s_.model->count() == 0 && !entering())
        applyMode(EntryMode::NewMember);
    const int row = s_.view->currentRow();
    r.newMember = entering() || row < 0;
    r.editKey = r.newMember ? 0 : s_.model->keyAt(row);
    r.form = s_.view->currentForm();
    // No is "not yet": the screen stays as typed. It is the default, so an Enter that ran on does not save.
    if (memberNameless(r.form)
        && MsgBox(kNamelessQuestion, vbYesNo | vbQuestion | vbDefaultButton2, state_.gsTitle) != vbYes)
        return false;
    if (!r.newMember && s_.view->loaded() && s_.view->loaded()->codeman == r.editKey)
        r.loaded = s_.view->loaded();
    r.captions = s_.captions ? s_.captions() : defaultCaptions();
    r.autoNumber = s_.xChkNumber->isChecked();
    r.prefix = s_.xTxtCount->text();
    r.digits = s_.xTxtCount0->text();
    r.workYear = s_.view->screen().workYear;
    r.lists = codeLists();
    const SaveOutcome outcome = saveMember(state_, *member, r);
    if (!outcome.saved()) {
        // Nothing was written: the screen stays as typed, in entry for a new member.
        for (const QString &m : outcome.messages)
            MsgBox(m, outcome.kind == SaveOutcome::Kind::Failed || outcome.changedElsewhere ? vbExclamation : vbOKOnly,
                   state_.gsTitle);
        if (outcome.changedElsewhere) {
            // Another copy changed or deleted the member: the screen shows what the file holds now.
            s_.model->reloadRows();
            run(QStringLiteral("xCmdSave_Click"), [this] { s_.view->refresh(); });
        }
        return false;
    }
    showSaved(outcome, r.newMember);
    return true;
}

void EntryCommands::showSaved(const SaveOutcome &o, bool newMember)
{
    s_.txtData[data::member::MemberCode]->setText(o.code);
    for (int k = 0; k < kCodeKinds; ++k)
        if (QComboBox *box = s_.codeBoxes[size_t(k)]) {
            const QString text = box->currentText();
            box->addItems(o.added[size_t(k)]);
            box->setEditText(text);
        }
    // What the screen shows is stored: the moves below leave nothing unsaved behind.
    s_.view->rebase();
    applyMode(EntryMode::Browsing);
    if (newMember) {
        // The new member stands last in the open list, whatever its order.
        s_.model->appendKey(o.codeman);
        run(QStringLiteral("xCmdSave_Click"), [this] { s_.view->DataRefresh(s_.model->count() - 1); });
    } else {
        // Shown again as stored: what another copy changed in fields this screen left alone is on view, and the
        // next save starts from it.
        s_.model->reloadRows();
        run(QStringLiteral("xCmdSave_Click"), [this] { s_.view->refresh(); });
    }
    s_.xCmdAddNew->setFocus();
    sLastGroup = s_.txtData[data::member::ClassYear]->text();
}

void EntryCommands::xChkNumber_Click()
{
    const bool on = s_.xChkNumber->isChecked();
    s_.xTxtCount->setVisible(on);
    s_.xTxtCount0->setVisible(on);
}
