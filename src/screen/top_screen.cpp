/*
 * Prepares the member screen at start-up, keeps its list, sort choice, captions and code lists in
 * step while it runs, and writes the options at the end. load() has to come first, since the sort
 * clause is built from the field names and options it reads. activate() then enables the sort
 * controls, whose changes run through resort(). The list is reloaded by RefreshJuso(), which takes
 * the filter and sort clause from the shared AppState, so callers set those before calling it.
 * shutdown() copies the current sort back into the start options before saving and releases the
 * databases last.
 */
#include "screen/top_screen.h"

#include "addresses/zip_file.h"
#include "common/busy_guard.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "data/daily_backup.h"
#include "data/member_file.h"
#include "data/member_schema.h"
#include "data/temp_database.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "roster/activation.h"
#include "members/caption_table.h"

#include <QDir>
#include <QFileInfo>

namespace screen {

namespace {
const QString kSource = QStringLiteral("Top.frm");

// Keeps a saved list index within 0 to kSerialItem. With fallback 10, a saved -1 becomes 10 while
// a saved 0 stays 0.
int validSortItem(int item, int fallback)
{
    return item >= 0 && item <= members::kSerialItem ? item : fallback;
}
} // namespace

QString memberFileQuestion(const QString &failure)
{
    return failure + QStringLiteral("\n\n다른 회원 화일로 시작하시겠습니까?\n"
                                    "[예] 화일 열기    [아니오] 새화일 만들기    "
                                    "[취소] 화일 없이 계속 ([파  일] 메뉴에서 언제든 열 수 있습니다)");
}

TopScreen::TopScreen(AppState &state) : state_(state), list_(std::make_unique<members::MemberListModel>()) {}

TopScreen::~TopScreen() = default;

// Only an AppError is logged and turned into a problem line, with the step's label in front; any
// other exception leaves load().
void TopScreen::step(const QString &what, const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Load"), e);
        problems_ << what + QStringLiteral(": ") + e.description;
    }
}

void TopScreen::load()
{
    AppState &s = state_;
    // The login id keeps the temporary names of different logins apart: "kim" gives " tmp_tb_kim
    // ", with a space at either end.
    s.gsTmpTable = QStringLiteral(" tmp_tb_") + s.gsLoginId + QLatin1Char(' ');
    s.gsTmpIndex = QStringLiteral(" tmp_idx_") + s.gsLoginId + QLatin1Char(' ');
    s.gbBusy = false;
    QDir().mkpath(s.gsAppPath + QStringLiteral("옵션"));
    QDir().mkpath(s.gsAppPath + QStringLiteral("인쇄폼저장"));
    // readme.txt stands for the whole shipped set: while it exists nothing is installed, even if
    // another shipped file is gone.
    if (!QFileInfo::exists(s.gsAppPath + QStringLiteral("readme.txt")))
        paths::installShippedFiles(s.gsAppPath);

    data::DefDbName(s);
    // DefEnvironment, then MainCheck: the start options decide the zip-lookup flag.
    s.printEnv = loadPrintEnvironment(s.gsAppPath, s.printEnv.giZipLookup);
    start_ = loadStartOptions(s.gsAppPath);
    s.printEnv.giZipLookup = start_.zipLookup;
    sort_ = {validSortItem(start_.sortItem0, 1), validSortItem(start_.sortItem1, 10), start_.ascending()};

    // The zip-code file: a missing one is made empty; a failed download keeps the old delivery codes.
    const addresses::ZipOpening zip = addresses::OpenZipFile(s);
    if (!zip.notice.isEmpty())
        problems_ << zip.notice;
    for (const addresses::ZipStep &f : zip.failures())
        problems_ << f.message();
    // Throwing here leaves load() before the backup is made or the member file is opened.
    if (zip.endsProgram())
        throw AppError(AppError::DatabaseError, zip.failures().constLast().message(), kSource);
    // The backup is tried before this start opens the member file. Its outcome is kept until the
    // open has succeeded, and only then reported.
    const data::BackupOutcome backup = data::BackupDB(s);
    try {
        if (const QString notice = data::openMemberDatabase(s); !notice.isEmpty())
            problems_ << notice;
        if (backup.failed())
            problems_ << backup.failure;
    } catch (const AppError &e) {
        // The program goes on without a member file; the window offers another one. A backup that failed on
        // the same file needs no word of its own.
        LogError(kSource, QStringLiteral("Form_Load"), e);
        memberFileFailure_ = e.description;
        // The steps below test this pointer to see whether there is a file, so it must be empty
        // even if the open failed halfway.
        s.gdbMember.reset();
    }
    // Every member file has the schema's fields, so the sort clause can be built before one is open.
    fieldNames_ = s.gdbMember ? s.gdbMember->tableDef(data::kMemberTable).fieldNames()
                              : data::memberTable().fieldNames();
    if (s.gdbMember) {
        step(QStringLiteral("항목 이름"), [&] { captions_ = members::readCaptions(*s.gdbMember); });
        step(QStringLiteral("임시 화일"), [&] { data::gsTableDefX_Select(s); });
    }
    options_ = members::FieldOptions::load(s.gsAppPath);
    // The clause needs the field names, the restored sort and the numeric flags, and RefreshJuso()
    // below reads it from the state. It therefore stands after the options are loaded and before
    // the list is filled.
    s.sSort = members::DefSort(sort_, fieldNames_, options_.flags(members::FieldOption::Numeric));
    fillCodeLists();
    if (s.gdbMember)
        step(QStringLiteral("회원 목록"), [&] { RefreshJuso(); });
    order_ = members::loadColumnOrder(s.gsAppPath);
    // Having no saved order is normal and gives no message; only an order that is present but
    // invalid is reported.
    if (order_ && !members::validColumnOrder(*order_))
        problems_ << members::invalidColumnOrderMessage();
    widths_ = members::loadColumnWidths(s.gsAppPath);
    list_->setColumns(columns());
}

// Problems are returned to the caller instead of being added to problems_, so they can be shown at
// once.
QStringList TopScreen::reloadColumnOrder()
{
    QStringList problems;
    order_ = members::loadColumnOrder(state_.gsAppPath);
    if (order_ && !members::validColumnOrder(*order_))
        problems << members::invalidColumnOrderMessage();
    list_->setColumns(columns());
    return problems;
}

// The organisation data and the display rules are handled on each call, the rest only until it has
// succeeded once. Without a member file activated_ is not set, so a later activation, after a file
// was opened, still does the first-time work.
void TopScreen::activate()
{
    roster::readOrgData(state_.gsWinDir + QStringLiteral("Ravo30.txt"), state_.gsUser);
    // A control a rule has shown stays shown for the rest of the run.
    certificateButton_ = certificateButton_ || roster::showsCertificateButton(state_.rules, state_.gsUser[0]);
    memberCategory_ = memberCategory_ || roster::showsMemberCategory(state_.rules, state_.gsLoginId);
    if (activated_ || !state_.gdbMember)
        return;
    fieldLimits_ = roster::fieldLimits(state_.gdbMember->tableDef(data::kMemberTable));
    // Samples go only into the default file, and only while it holds no member at all.
    if (list_->count() == 0 && roster::isDefaultMemberFile(data::memberFilePath(state_), state_.gsAppPath)
        && state_.gdbMember->scalar(QStringLiteral("select count(*) from [회원명부]")).toInt() == 0) {
        {
            // An empty list may only mean that a filter matched nothing, which is why the table
            // itself was counted as well. The block ends the guard's life before the list is
            // reloaded.
            const BusyGuard busy(state_);
            roster::addSampleMembers(*state_.gdbMember);
        }
        RefreshJuso();
    }
    // Set last, so an error while adding samples or reloading leaves the first-time work to be
    // tried again at the next activation.
    activated_ = true;
}

void TopScreen::resort(const members::SortChoice &choice)
{
    // The boxes, the clause, the columns and the saved start options keep describing the list that is shown: a
    // choice the file refuses is reported and leaves all of them as they were, so it is not saved for the next
    // start either.
    const QString clause = members::DefSort(choice, fieldNames_, options_.flags(members::FieldOption::Numeric));
    // RefreshJuso() takes the clause from the state, so the new one must be in place before the
    // reload and the old one kept for going back.
    const QString before = state_.sSort;
    state_.sSort = clause;
    try {
        RefreshJuso();
    } catch (...) {
        // Restored for any kind of exception, then passed on, so the caller still learns of the
        // failure while sort_ and the columns are unchanged.
        state_.sSort = before;
        throw;
    }
    sort_ = choice;
    list_->setColumns(columns());
}

// Works on a copy of sort_, which changes only once resort() has succeeded. Box 0 is the first
// sort item and any other number means the second; only a new first item goes through
// afterFirstItemPicked().
void TopScreen::pickSortItem(int box, int item)
{
    if (!activated_ || item < 0 || item > members::kSerialItem)
        return;
    members::SortChoice choice = sort_;
    if (box == 0) {
        choice.first = item;
        choice = members::afterFirstItemPicked(choice);
    } else {
        choice.second = item;
    }
    resort(choice);
}

void TopScreen::setAscending(bool ascending)
{
    if (!activated_)
        return;
    members::SortChoice choice = sort_;
    choice.ascending = ascending;
    resort(members::afterFirstItemPicked(choice));
}

// The column number is used directly as the sort item, so a click on a column beyond kSerialItem
// is dropped by the range test in pickSortItem().
void TopScreen::headerClicked(int column)
{
    pickSortItem(0, column);
}

void TopScreen::resetListOrder()
{
    if (!activated_)
        return;
    members::SortChoice choice = sort_;
    // These are the same items that load() falls back to for unusable saved ones. The direction is
    // passed on from the current choice.
    choice.first = 1;
    choice.second = 10;
    resort(members::afterFirstItemPicked(choice));
}

void TopScreen::RefreshJuso()
{
    members::ListFilter filter;
    filter.where = state_.gsWhere;
    filter.params = state_.gsWhereParams;
    list_->refresh(state_.gdbMember, filter, state_.sSort);
}

void TopScreen::cmdFirst()
{
    // The condition and its parameters are cleared together, because parameters left behind would
    // belong to no condition.
    state_.gsWhere = {};
    state_.gsWhereParams = {};
    RefreshJuso();
}

// Clearing the mark does not erase the stored dates; they are only withheld here, and setting the
// mark again brings them back.
std::pair<QString, QString> TopScreen::searchPeriod() const
{
    return listSearch_.isEmpty() ? std::pair<QString, QString>{} : searchPeriod_;
}

std::array<members::GridColumn, members::kGridColumns> TopScreen::columns() const
{
    return members::gridColumns(sort_, order_, captions_);
}

// Needs an open member file. The file is written first, so when that throws, the captions in
// memory still match what is stored.
void TopScreen::changeCaptions(const members::Captions &captions)
{
    members::saveCaptions(*state_.gdbMember, captions);
    captions_ = captions;
}

void TopScreen::reloadCaptions()
{
    captions_ = members::readCaptions(*state_.gdbMember);
}

// Without a member file the lists become empty, so no codes of an earlier file remain on offer.
void TopScreen::fillCodeLists()
{
    codes_ = state_.gdbMember ? members::readCodeLists(*state_.gdbMember) : members::CodeLists{};
}

bool TopScreen::rebuildGroupLists(const QString &answer)
{
    if (!members::accessCodeMatches(answer, members::codeRebuildAccessCode(state_.gsWinDir)))
        return false;
    // The positions index fieldNames_, which load() filled; the rebuilt lists are then read back
    // from the file, so codes_ does not keep the old ones.
    for (int position : {17, 18, 26})
        members::rebuildCodeList(*state_.gdbMember, position, fieldNames_.value(position));
    fillCodeLists();
    return true;
}

QString TopScreen::windowCaption() const
{
    return state_.gsTitle + QLatin1Char('(') + state_.gsDbDir + state_.gsDbName + QStringLiteral(") - ")
        + state_.gsUser[0];
}

members::Recipients TopScreen::messageRecipients() const
{
    const QList<int> rows = list_->selectedRows();
    // The callback receives a place within the selection, not a list row. With rows 2 and 7
    // selected, i = 1 reads the name, phone and key of row 7.
    return members::collectRecipients(int(rows.size()), [&](int i) {
        const int row = rows[i];
        return members::MemberContact{list_->text(row, data::member::Name), list_->text(row, data::member::Phone5),
                                      list_->keyAt(row)};
    });
}

// An AppError from one write is logged and collected, so the later writes and the release of both
// databases still take place.
QStringList TopScreen::shutdown(const std::array<double, members::kGridColumns> &widths)
{
    QStringList failures;
    auto attempt = [&](const std::function<void()> &write) {
        try {
            write();
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("Form_Unload"), e);
            failures << e.description;
        }
    };
    start_.sortItem0 = sort_.first;
    start_.sortItem1 = sort_.second;
    start_.sortDir = sort_.ascending ? QStringLiteral("0") : QStringLiteral("1");
    // The flag lives in the print environment during the run, so its current value is fetched back
    // before the start options are saved.
    start_.zipLookup = state_.printEnv.giZipLookup;
    attempt([&] { options_.save(state_.gsAppPath); });
    attempt([&] { saveStartOptions(state_.gsAppPath, start_); });
    attempt([&] { members::saveColumnWidths(state_.gsAppPath, widths); });
    state_.gdbZip.reset();
    if (state_.gdbMember)
        state_.gdbMember->close();
    state_.gdbMember.reset();
    return failures;
}

} // namespace screen
