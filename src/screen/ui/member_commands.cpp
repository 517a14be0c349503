/*
 * Creates the member screen's command objects and joins them through callbacks, so that they reach
 * the list, the record display and one another by way of the Screen and Hooks structs filled here.
 * The order of calls counts: bindCommands needs the record display, and bindFields needs the menus
 * and the entryCommands that bindCommands made. Callbacks that use record_, findBar, captionSearch
 * or zipLookup read the pointer when they run, so they may be set up before the object exists but
 * must not fire until it does. Actions that would leave the shown record get the screen's mayLeave
 * hook, or ask it here first.
 */
#include "screen/ui/member_commands.h"

#include "common/app_state.h"
#include "common/busy_guard.h"
#include "members/member_list.h"
#include "print/print_entry.h"
#include "roster/ui/address_commands.h"
#include "roster/ui/bin_commands.h"
#include "roster/ui/caption_search.h"
#include "roster/ui/entry_commands.h"
#include "roster/ui/field_box.h"
#include "roster/ui/field_box_rules.h"
#include "roster/ui/file_commands.h"
#include "roster/field_replace.h"
#include "roster/ui/find_bar.h"
#include "roster/ui/frm_change.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/member_searches.h"
#include "roster/ui/panel_controls.h"
#include "roster/ui/record_view.h"
#include "roster/ui/zip_lookup.h"
#include "screen/top_screen.h"
#include "screen/ui/top_event.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/screen_menus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

using namespace members;
using roster::ui::button;
using roster::ui::frame;
using twips::place;

MemberCommands::MemberCommands(AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), screen_(std::move(screen))
{
}

// Returns a copy, so a command that re-reads the list midway still holds the keys it started with.
QList<qint64> MemberCommands::listKeys() const
{
    const std::vector<qint64> &keys = screen_.list->keys();
    return QList<qint64>(keys.begin(), keys.end());
}

QList<qint64> MemberCommands::selectedKeys() const
{
    return print::selectionKeys(screen_.list->selection(), screen_.list->keys());
}

bool MemberCommands::dateMarked() const
{
    // The mark is the list's search text itself: whatever text is there counts as marked, not just
    // the one setDateMarked writes.
    return !screen_.top->listSearch().isEmpty();
}

void MemberCommands::setDateMarked(bool on)
{
    // Switching off stores an empty string, which dateMarked reads as unmarked.
    screen_.top->setListSearch(on ? QStringLiteral("날짜로검색") : QString());
}

// 전체 내용 바꾸기: the replace dialog over the selection; the list then shows the member that was current.
void MemberCommands::mnuAllChange_Click()
{
    // The replace writes the selected members, the shown one among them, and re-reads the list.
    if (!screen_.mayLeave())
        return;
    // Taken before the dialog, whose callback re-reads the rows and may disturb the grid's current
    // row. With no current row this is -1, and the test after the dialog then skips the move, as
    // it does for a position past the end of a shortened list.
    const int row = screen_.listPanel->currentRow();
    {
        // Held while the dialog is open and released at the end of the block, so that moveTo runs
        // after the busy state.
        BusyGuard busy(state_);
        // The selected keys are collected once, when the dialog is built; re-reading the list from
        // within it does not change which members it was given.
        frmChange dialog(state_, roster::replaceItems(screen_.top->captions(), screen_.list->fieldNames()),
                         selectedKeys(), [this] { screen_.list->reloadRows(); }, screen_.window);
        dialog.exec();
    }
    // The list shows the member that was current when the dialog opened.
    if (row >= 0 && row < screen_.list->count()) {
        screen_.listPanel->moveTo(row);
    }
}

// Qt's default Tab order follows the creation of the widgets, so the moment of this call decides
// where the find bar falls in it.
void MemberCommands::buildFindBar()
{
    QWidget *panel = screen_.panel;
    QFrame *FrameFind = frame(panel, "FrameFind", 6030, 8220, 4455, 405);
    QPushButton *xCmdFind = button(FrameFind, "xCmdFind", QString(), 75, 45, 795, 315);
    xCmdFind->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                       panel->style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    xCmdFind->setToolTip(QStringLiteral("찾기"));
    xCboFindItem = place(new QComboBox, FrameFind, "xCboFindItem", 900, 45, 1425, 315);
    cboFind = place(new QComboBox, FrameFind, "cboFind", 2325, 45, 795, 315);
    cboFind->addItems({QStringLiteral("비슷"), QStringLiteral("아님"), QStringLiteral("같음"), QStringLiteral("위치")});
    txtFind = place(new QLineEdit, FrameFind, "txtFind", 3135, 45, 1275, 315);
    // It starts at 4470 twips in a frame 4455 wide, and a child widget is clipped to its parent,
    // so no part of it is drawn.
    xChkRem = place(new QCheckBox(QStringLiteral("기억")), FrameFind, "xChkRem", 4470, 75, 765, 255);
    xChkRem->setFocusPolicy(Qt::NoFocus);   // it lies beyond the frame's edge, out of sight

    // record_ and captionSearch may still be null here. The hooks capture this rather than the
    // pointers, so they see what bindCommands and bindFields set later.
    FindBar::Hooks h;
    h.fieldNames = [this] { return screen_.list->fieldNames(); };
    h.fieldKinds = [this] { return roster::fieldKindsOf(screen_.top->fieldOptions()); };
    // A new member counts as being entered while the new-member button is hidden; the entering
    // callbacks of the other commands use the same test.
    h.entering = [this] { return !record_->screen().addNewVisible; };
    // The list is refreshed before its first row is shown; the other way round, the record shown
    // would come from the list before the search.
    h.showFiltered = [this] {
        runTopEvent(state_, QStringLiteral("xCmdFind_Click"), [&] { screen_.top->RefreshJuso(); });
        screen_.showListFirst();
    };
    h.currentRow = [this] { return screen_.listPanel->currentRow(); };
    // The written return type keeps this a reference to the list's own keys; without it the lambda
    // would return a copy of the whole vector.
    h.listKeys = [this]() -> const std::vector<qint64> & { return screen_.list->keys(); };
    h.moveTo = [this](int row) { screen_.listPanel->moveTo(row); };
    h.fieldSearch = [this](int position) { captionSearch->Label1_MouseDown(position); };
    findBar = new FindBar(state_, {FrameFind, xCmdFind, xCboFindItem, cboFind, txtFind, xChkRem}, std::move(h),
                          screen_.window);
    // mayLeave is asked outside the event, so a refusal starts no search at all.
    connect(xCmdFind, &QPushButton::clicked, this, [this] {
        if (screen_.mayLeave())
            runTopEvent(state_, QStringLiteral("xCmdFind_Click"), [&] { findBar->find(); });
    });
}

void MemberCommands::bindCommands(RecordView &record)
{
    // Kept by address for the callbacks, so the record display has to live as long as the commands
    // can run.
    record_ = &record;
    QWidget *window = screen_.window;
    const MemberPanel &p = *screen_.controls;
    const auto entering = [this] { return !record_->screen().addNewVisible; };

    AddressCommands::Screen a;
    a.listKeys = [this] { return listKeys(); };
    a.reload = screen_.reload;
    // Unlike reload, which is the screen's own hook, this re-reads the rows of the present list
    // and then calls afterList, the hook ListPanel also uses after a sort.
    a.showFirst = [this] {
        screen_.list->reloadRows();
        screen_.afterList();
    };
    a.entering = entering;
    a.selectedKeys = [this] { return selectedKeys(); };
    a.selectAllPrint = screen_.selectAllPrint;
    a.openUrl = screen_.openUrl;
    a.mayLeave = screen_.mayLeave;
    addressCommands = new AddressCommands(state_, std::move(a), window);

    FileCommands::Screen f;
    f.listKeys = [this] { return listKeys(); };
    f.selectedKeys = [this] { return selectedKeys(); };
    f.reload = screen_.reload;
    f.showMember = screen_.showMember;
    f.mayLeave = screen_.mayLeave;
    fileCommands = new FileCommands(state_, std::move(f), window);

    // Filled by position, so the order has to follow the struct's members exactly; inserting or
    // moving one there shifts those after it. The last three are callbacks, so entry reads the
    // search text, options and captions as they are at that moment.
    EntryCommands::Screen e{window,
                            screen_.panel,
                            p.xCmdAddNew,
                            p.xCmdSave,
                            {},
                            p.codeBoxes,
                            p.lblDDD,
                            p.LblDDD2,
                            p.xChkNumber,
                            p.xTxtCount,
                            p.xTxtCount0,
                            p.chkClear,
                            record_,
                            screen_.list,
                            [this] { return screen_.top->listSearch(); },
                            [this] { return screen_.top->fieldOptions().on(FieldOption::Date, 0); },
                            [this] { return screen_.top->captions(); }};
    // Copies the pointers, not the boxes. The target must have room for as many entries as the
    // panel's array, since std::copy checks no bounds.
    std::copy(p.txtData.begin(), p.txtData.end(), e.txtData.begin());
    entryCommands = new EntryCommands(state_, std::move(e), window);

    BinCommands::Screen b;
    // The row comes from the record display, not from the grid as in the find bar; the two can
    // differ while a queued display is pending.
    b.currentRow = [this] { return record_->currentRow(); };
    b.showRow = [this](int row) { runTopEvent(state_, QStringLiteral("DataRefresh"), [&] { record_->DataRefresh(row); }); };
    b.clearScreen = screen_.clearScreen;
    b.showAll = screen_.showAll;
    b.reload = screen_.reload;
    b.mayLeave = screen_.mayLeave;
    binCommands = new BinCommands(state_, *screen_.list, std::move(b), window);
    binCommands->bindDeleteButton(p.xCmdDelete);

    MemberSearches::Screen s;
    s.window = window;
    s.entering = entering;
    s.fieldNames = [this] { return screen_.list->fieldNames(); };
    s.captions = [this] { return screen_.top->captions(); };
    s.workYear = screen_.workYear;
    s.reload = screen_.reload;
    // The caption searches get the same pair of callbacks in bindFields, so both kinds of search
    // read and write one mark.
    s.dateMarked = [this] { return dateMarked(); };
    s.setDateMarked = [this](bool on) { setDateMarked(on); };
    s.afterPaymentButton = [this] { screen_.controls->xCmdExcel->setFocus(); };
    s.mayLeave = screen_.mayLeave;
    s.setPeriod = [this](const QString &from, const QString &to) { screen_.top->setSearchPeriod(from, to); };
    searches = new MemberSearches(state_, std::move(s), window);
    // The labels belong to the record display, one reason it has to be complete before this method
    // is called.
    for (QLabel *month : record_->gLblDate)
        searches->bindMonthLabel(month);
    searches->bindPaymentButton(record_->xCmdFindIp);
    // The label is made here rather than taken from the panel's controls, and its one use is to be
    // bound to the search.
    searches->bindPrintPlaceLabel(
        place(new QLabel(QStringLiteral("우편수신처")), screen_.panel, "gLblPos", 9300, 2460, 1200, 255));
}

void MemberCommands::bindFields(RecordView &record, const ScreenMenus &menus)
{
    record_ = &record;
    QWidget *window = screen_.window;
    const MemberPanel &p = *screen_.controls;
    const auto entering = [this] { return !record_->screen().addNewVisible; };

    CaptionSearch::Screen c;
    c.window = window;
    c.help = p.lblHelp;
    c.entering = entering;
    c.fieldNames = [this] { return screen_.list->fieldNames(); };
    c.fieldKinds = [this] { return roster::fieldKindsOf(screen_.top->fieldOptions()); };
    // position goes straight into txtData unchecked, so it must be the index of a real field box.
    c.inputHints = [this](int position) { return screen_.controls->txtData[position]->inputMethodHints(); };
    c.groupItems = [this] { return screen_.top->codeLists()[kClassYearKind]; };
    c.reload = screen_.reload;
    c.dateMarked = [this] { return dateMarked(); };
    c.setDateMarked = [this](bool on) { setDateMarked(on); };
    // findBar is looked up when a search runs, so buildFindBar must have been called by then. The
    // word is passed for both of the last two arguments.
    c.locate = [this](const QString &field, const QString &word) { findBar->locate(field, word, word); };
    c.mayLeave = screen_.mayLeave;
    captionSearch = new CaptionSearch(state_, std::move(c), window);
    // The label's index is also the field position it searches: Label1[5] is bound to position 5.
    for (int i = 0; i < kScreenFields; ++i)
        captionSearch->bindCaption(p.Label1[i], i);
    // Found by object name, so renaming the label still compiles but makes findChild return null
    // here.
    captionSearch->bindCaption(p.Frame9->findChild<QLabel *>(QStringLiteral("Label1_38")), roster::kMemberKindCaption);
    // Looks up lblMemo_0 and lblMemo_1 by name anywhere in the window, so both must have been
    // created before this runs.
    for (int i = 0; i < 2; ++i)
        captionSearch->bindMemoCaption(window->findChild<QLabel *>(QStringLiteral("lblMemo_%1").arg(i)), i);
    captionSearch->bindFindList(menus.mnuFindList);

    FieldBoxRules::Screen r;
    r.txtData = p.txtData;
    r.codeBoxes = p.codeBoxes;
    // The memo boxes come from the record display, while the other boxes come from the panel.
    r.memos = record_->RtxtData;
    r.save = p.xCmdSave;
    r.addNew = p.xCmdAddNew;
    r.lblHelp = p.lblHelp;
    r.panel = screen_.panel;
    // Returns a reference to the options held by top, so the rules see later changes without a
    // copy per call.
    r.options = [this]() -> const FieldOptions & { return screen_.top->fieldOptions(); };
    r.maxBytes = [this](int position) { return screen_.top->fieldLimits()[size_t(position)]; };
    r.entering = entering;
    r.screenReady = [this] { return screen_.top->activated(); };
    r.zipLookup = screen_.zipAuto;
    r.clearOnEntry = [this] { return screen_.controls->chkClear->isChecked(); };
    r.reload = screen_.reload;
    fieldRules = new FieldBoxRules(state_, std::move(r), window);
    // Escape in a field box ends up in entryCommands, which bindCommands creates; the pointer is
    // read when the key is handled.
    fieldRules->onEscape = [this] { entryCommands->cancelEntry(); };
    // Takes the field rules by reference, so they have to be built first and outlive it. Both get
    // the same zipAuto hook and thus agree on whether the look-up is on.
    zipLookup = new ZipLookup(state_, {p.txtData, p.Label1, screen_.panel, p.lblHelp, screen_.zipAuto}, *fieldRules,
                              window);
    // Assigned through entryCommands at once, not later in a callback, so calling bindFields
    // before bindCommands would dereference null here.
    entryCommands->hideZipList = [this] { zipLookup->hideList(); };
    fieldRules->applyWalkOrder();
}
