/*
 * Turns a row of the member list into the values the main screen shows, and carries the screen's
 * commands back to the selection and the member file. The object holds no member data: the list
 * and the application state are kept by reference, so both must outlive it. The selection belongs
 * to the list. A flag change passes through RecordFlags, which decides whether anything is
 * written, then applyFlagWrite, and then a reload of the list, so later calls work on the rows as
 * stored.
 */
#include "roster/record_screen.h"

#include "platform/error_log.h"
#include "data/member_schema.h"
#include "platform/db/database.h"
#include "members/member_list.h"
#include "roster/record_commands.h"

namespace roster {

RecordScreen::RecordScreen(AppState &state, members::MemberListModel &list) : state_(state), list_(list) {}

members::Selection &RecordScreen::selection()
{
    return list_.selection();
}

ShownRecord RecordScreen::reposition(int currentRow)
{
    ShownRecord s;
    const int count = list_.count();
    s.action = members::displayAction(count, addNewVisible, state_.gbBusy);
    if (s.action == members::DisplayAction::Nothing)
        return s;
    // Only the counters are set here; view, dues and photo keep their default values, so nothing
    // of the member displayed before is carried over.
    if (s.action == members::DisplayAction::Clear) {
        s.lblCount = members::positionCounter(-1, 0);
        s.lblSelCount = members::selectionCounter(0);
        return s;
    }
    if (s.action == members::DisplayAction::Full) {
        s.view = members::recordValues(list_.record(currentRow), members::RecordFieldIndex::standard());
        if (list_.database())
            s.dues = members::readDues(*list_.database(), s.view.codeman, workYear);
        else
            s.dues.misu = members::arrearsText(std::nullopt);
        // Runs before the selection counter is read further down, so lblSelCount counts the
        // selection after it has followed the current row.
        selection().followCurrent(currentRow);
        // Must come before photoState, which then sees whatever photo files this call has put in
        // place.
        photos::ensureSamplePhotos(state_.gsAppPath, state_.gsDbName, s.view.codeman, s.view.tel1, s.view.name);
        s.photo = photos::photoState(state_.gsAppPath, state_.gsDbName, s.view.codeman);
    }
    s.lblCount = members::positionCounter(currentRow, count);
    s.lblSelCount = members::selectionCounter(selection().count());
    return s;
}

QList<int> RecordScreen::leftOutOfPrinting() const
{
    // One statement finds the members select-all passes over (입력일시 "1"; a Null reads as "", as
    // selectableForPrint decides); only their rows are visited, so selecting 50,000 members costs no walk over
    // the list.
    QList<int> rows;
    try {
        list_.database()->forEach(QStringLiteral("select codeman from [회원명부] where 입력일시 = ?"),
                                  {QStringLiteral("1")}, [&](const QVariantList &r) {
                                      // The statement covers the whole table, but the list may
                                      // hold only part of it. A member without a row in the list
                                      // gives a negative number and is skipped.
                                      const int row = list_.rowOfKey(r.value(0).toLongLong());
                                      if (row >= 0)
                                          rows << row;
                                      return true;
                                  });
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top.frm"), QStringLiteral("cmdAllSelect_Click"), e);
        // Rethrown because a partial list would let members marked for exclusion be selected. Both
        // callers finish this query before selectRunExcept starts, so a failure leaves the
        // selection as it was.
        throw;
    }
    return rows;
}

int RecordScreen::selectAll(bool selectAllPrint)
{
    const int n = list_.count();
    if (n < 1)
        return -1;
    return selectRunExcept(selection(), 0, n - 1, selectAllPrint ? QList<int>() : leftOutOfPrinting());
}

int RecordScreen::selectRange(const QString &gsRet, const QString &gsRet2, bool selectAllPrint)
{
    const auto range = rangeToApply(gsRet, gsRet2, list_.count());
    if (!range)
        return -1;
    const auto [a, b] = rangeRows(range->first, range->second);
    // The exclusions come for the whole list and are cut down to the range, both ends included:
    // for rows 10 to 20 an excluded row 20 is kept and an excluded row 21 is dropped.
    QList<int> out;
    if (!selectAllPrint)
        for (int row : leftOutOfPrinting())
            if (row >= a && row <= b)
                out << row;
    return selectRunExcept(selection(), a, b, out);
}

bool RecordScreen::mail(const std::function<bool(const QUrl &)> &open)
{
    QStringList emails;
    for (int row : selection().items())
        emails << list_.text(row, data::member::Email);
    return mailToSelected(emails, open);
}

FlagChange RecordScreen::flagChanged(FlagControl control, bool on, int currentRow, const FlagContext &context,
                                     const std::array<QString, 6> &addressBoxes, const LoadedMember *loaded,
                                     const members::Captions &captions)
{
    FlagChange out;
    if (currentRow < 0 || currentRow >= list_.count() || !list_.database())
        return out;
    const auto write = flags_.changed(control, on, list_.keyAt(currentRow), context, addressBoxes);
    if (!write)
        return out;
    // A snapshot of another member is dropped, since its row would be compared with the wrong
    // record. The write then goes ahead without the conflict check, and a missing member gives no
    // refusal text.
    if (loaded && loaded->codeman != write->codeman)
        loaded = nullptr;
    db::Database &member = *list_.database();
    const FlagResult result = applyFlagWrite(member, *write, loaded ? &loaded->row : nullptr);
    list_.reloadRows();   // the grid and the next display read the member as written
    // The name is taken from the snapshot because a deleted member has no row left to read it
    // from.
    if (result.kind == FlagResult::Kind::Missing && loaded)
        out.refusal = dues::deletedElsewhereMessage(loaded->form.txtData[data::member::Name]);
    if (result.kind == FlagResult::Kind::ChangedElsewhere)
        out.refusal = dues::changedElsewhereMessage(
            loaded->form.txtData[data::member::Name],
            conflictFieldNames(member.tableDef(data::kMemberTable), captions, result.conflictPositions), {});
    out.stored = bool(result);
    if (out.stored)
        out.write = *write;
    return out;
}

} // namespace roster
