/*
 * Handles deleting members and searching for duplicates on the main screen. A delete works on the
 * grid selection when it has two or more rows and otherwise on the member in the record display;
 * the two paths refresh the screen differently. A duplicate search fills its results first, opens
 * the duplicates window only when there are rows, and then reloads the list.
 */
#include "roster/ui/bin_commands.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "members/member_list.h"
#include "roster/recycle_bin.h"
#include "roster/ui/frm_double.h"
#include "shell/ui/msg_form.h"

#include <QAction>
#include <QPushButton>
#include <algorithm>

using namespace roster;
using namespace members;

namespace {

const QString kBusyDelete = QStringLiteral("데이타 삭제 중");

} // namespace

BinCommands::BinCommands(AppState &state, MemberListModel &list, Screen screen, QWidget *window)
    : QObject(window), state_(state), list_(list), screen_(std::move(screen)), window_(window)
{
    // The default opens the real window and blocks until it closes, which mnuSameList_Click needs
    // because it reloads the list right afterwards.
    showDuplicates = [this](int sameField) {
        frmDouble w(state_, sameField, window_);
        w.exec();
    };
}

void BinCommands::bindDeleteButton(QPushButton *xCmdDelete)
{
    connect(xCmdDelete, &QPushButton::clicked, this, &BinCommands::xCmdDelete_Click);
}

// Each action carries its array position as the search index. The pointers are kept so that a
// search can set the check marks.
void BinCommands::bindSameList(const std::array<QAction *, kDuplicateItems> &items)
{
    items_ = items;
    for (int i = 0; i < kDuplicateItems; ++i)
        connect(items_[i], &QAction::triggered, this, [this, i] { mnuSameList_Click(i); });
}

void BinCommands::xCmdDelete_Click()
{
    if (list_.count() == 0)
        return;
    // A single selected row does not count as a selection here: with none or one, the member in
    // the record display is deleted.
    const bool several = list_.selectedCount() >= 2;
    // Every question needs a Yes; any other answer ends the command before anything is deleted.
    for (const DeleteQuestion &q : deleteQuestions(several, openFileIsRecycleBin(state_)))
        if (MsgBox(q.prompt, vbYesNo | vbQuestion, q.caption) != vbYes)
            return;

    if (several) {
        // Rows are turned into keys before the delete, since positions lose their meaning once the
        // list changes.
        QList<qint64> keys;
        for (const int row : list_.selectedRows())
            keys << list_.keyAt(row);
        DeleteOutcome out;
        {
            const WaitPointer pointer;
            frmMsg busy(window_);
            busy.DisplayWithDoEvents(kBusyDelete);
            out = deleteMembers(state_, keys, true);
        }
        MsgBox(out.shownText(), out.ok && out.notice.isEmpty() ? vbOKOnly : vbExclamation, state_.gsTitle);
        // After a failure the list and its filter stay as they are.
        if (out.ok)
            screen_.showAll();
        return;
    }

    // The list has at least one row at this point, so the bounds are valid; a current row of -1
    // becomes row 0.
    const int row = std::clamp(screen_.currentRow(), 0, list_.count() - 1);
    const qint64 key = list_.keyAt(row);
    const DeleteOutcome out = deleteMembers(state_, {key}, false);
    if (!out.ok) {
        MsgBox(out.message, vbExclamation, state_.gsTitle);
        return;
    }
    if (!out.notice.isEmpty())   // another copy deleted it first: it leaves the list all the same
        MsgBox(out.notice, vbExclamation, state_.gsTitle);
    // The member that followed takes the place; after the last row, the new last one.
    list_.removeKeys({key});
    // With five rows, deleting row 4 leaves four and shows min(4, 3) = 3; deleting row 2 shows row
    // 2 again, now the next member.
    if (list_.count() == 0)
        screen_.clearScreen();
    else
        screen_.showRow(std::min(row, list_.count() - 1));
}

void BinCommands::mnuSameList_Click(int index)
{
    // The list is replaced by the duplicates, then reloaded.
    if (screen_.mayLeave && !screen_.mayLeave())
        return;
    // Leaves just the chosen item checked, even if the search then fails. The entries are null
    // until bindSameList has run, hence the test.
    for (int i = 0; i < kDuplicateItems; ++i)
        if (items_[i])
            items_[i]->setChecked(i == index);
    DuplicateSearch found;
    {
        const WaitPointer pointer;
        frmMsg busy(window_);
        busy.DisplayWithDoEvents(kDuplicateSearching);
        found = searchDuplicates(state_, index);
    }
    // Set before the result is examined, so a failed search is remembered too.
    giSameField = index;
    if (!found.ok) {
        MsgBox(found.message, vbExclamation, state_.gsTitle);
        return;
    }
    if (found.rows > 0)
        showDuplicates(index);
    else
        MsgBox(found.message, vbOKOnly, state_.gsTitle);
    // Members deleted in the window leave the list.
    screen_.reload();
}
