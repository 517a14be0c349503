#pragma once
// The record display of the main screen without its widgets: what a record change shows for the list's current
// row, the grid selection and its commands (select-all, range, mail) and the flag writes, over the member list
// and the open member file. The window frmTop binds its controls to what this returns.
#include "common/app_state.h"
#include "members/photos.h"
#include "members/record_display.h"
#include "roster/member_save.h"
#include "roster/record_flags.h"
#include "members/selection.h"

#include <QUrl>
#include <functional>

namespace members { class MemberListModel; }

namespace roster {

// Everything the display sets for one record change. The view, dues and photo are filled for a full display only.
struct ShownRecord {
    members::DisplayAction action = members::DisplayAction::Nothing;
    members::RecordValues view;
    members::DuesView dues;
    photos::PhotoState photo;
    QString lblCount;
    QString lblSelCount;
};

// What a flag box's change did.
struct FlagChange {
    bool stored = false;   // the member file was written
    FlagWrite write;       // what, when stored
    QString refusal;       // another copy changed a field the write would overwrite: nothing was written
    explicit operator bool() const { return stored; }
};

class RecordScreen {
public:
    RecordScreen(AppState &state, members::MemberListModel &list);

    // The list's selection: the grid and this display share it.
    members::Selection &selection();
    RecordFlags &flags() { return flags_; }

    // The working year (the tag of xDtJobYear).
    int workYear = 0;
    // False while a new member is being entered (xCmdAddNew hidden).
    bool addNewVisible = true;

    // Data1_Reposition for the list's current row: reads the member, the months and the arrears and the photo;
    // a single selected row follows the current one. Writes nothing to the member file.
    ShownRecord reposition(int currentRow);

    // cmdAllSelect_Click and CmdTerm_Click: return the row to make current, or -1 when nothing changes.
    int selectAll(bool selectAllPrint);
    int selectRange(const QString &gsRet, const QString &gsRet2, bool selectAllPrint);
    // xCmdMail_Click: the selected members' addresses, in selection order.
    bool mail(const std::function<bool(const QUrl &)> &open);

    // A flag box changed on the screen: writes it for the current row's member when the user made the change.
    // With `loaded`, what the screen read of that member, a field another copy changed since is not overwritten:
    // nothing is written and the refusal names the member and those fields (by `captions`); a member another copy
    // deleted is named as deleted.
    FlagChange flagChanged(FlagControl control, bool on, int currentRow, const FlagContext &context,
                           const std::array<QString, 6> &addressBoxes = {}, const LoadedMember *loaded = nullptr,
                           const members::Captions &captions = members::defaultCaptions());

private:
    // The rows of the list whose member select-all passes over (not to be printed), from one statement.
    QList<int> leftOutOfPrinting() const;

    AppState &state_;
    members::MemberListModel &list_;
    RecordFlags flags_;
};

} // namespace roster
