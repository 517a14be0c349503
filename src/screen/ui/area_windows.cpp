/*
 * Links the main screen's buttons and menu items to the windows for printing, dues, zip codes,
 * merging, import and export. The bind methods pass on callbacks from screen_, so the selection,
 * search dates and box texts are read when a command runs, not when it is bound. Those callbacks
 * use this object, which therefore has to outlive the controls that call them. Giro and
 * outside-database imports ask mayLeave() first, and list changes come back through the reload
 * callbacks.
 */
#include "screen/ui/area_windows.h"

#include "addresses/ui/frm_change_zip.h"
#include "addresses/ui/frm_zip_edit.h"
#include "books/ui/frm_mon.h"
#include "books/ui/frm_plan.h"
#include "books/ui/frm_tcust.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "data/member_schema.h"
#include "dues/dues_sheets.h"
#include "dues/ui/batch_frame.h"
#include "dues/ui/certificate_opener.h"
#include "dues/ui/dues_lists.h"
#include "dues/ui/dues_panel.h"
#include "dues/ui/giro_receipt_command.h"
#include "members/member_list.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "print/print_entry.h"
#include "print/ui/print_entry_window.h"
#include "roster/ui/record_view.h"
#include "screen/top_screen.h"
#include "screen/ui/top_event.h"
#include "shell/ui/screen_host.h"
#include "transfer/outside_db.h"
#include "transfer/ui/frm_hang_set.h"
#include "transfer/ui/import_windows.h"
#include "transfer/ui/merge_commands.h"

#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

AreaWindows::AreaWindows(AppState &state, Screen screen, QObject *parent)
    : QObject(parent), state_(state), screen_(std::move(screen))
{
}

AreaWindows::~AreaWindows() = default;

// The selection and the keys are taken from the same list in one go, because selected rows mean
// something only against the key order of that moment.
QList<qint64> AreaWindows::selectedKeys() const
{
    return print::selectionKeys(screen_.list->selection(), screen_.list->keys());
}

// The sort clause travels with the keys, so the receiver also knows the order in which the list is
// shown.
data::PrintSelection AreaWindows::printSelection() const
{
    return {state_.sSort, selectedKeys(), screen_.selectAllPrint()};
}

void AreaWindows::bindPrintButton(QPushButton *xCmdPrint)
{
    connect(xCmdPrint, &QPushButton::clicked, this, [this] {
        const auto address = screen_.homeAddress() ? print::AddressChoice::Home : print::AddressChoice::Company;
        // Taken once per click, before the print command starts, so one set of rows serves the
        // whole command.
        const data::PrintSelection selection = printSelection();
        const members::FieldFlags &phones = screen_.top->fieldOptions().flags(members::FieldOption::Phone);
        runTopEvent(state_, QStringLiteral("xCmdPrint_Click"), [&] {
            print::xCmdPrint_Click(state_, {selection, screen_.list->count(), address, screen_.showMember, phones,
                                            screen_.workYear()}, screen_.window);
        });
    });
}

void AreaWindows::bindRecordWindows(QPushButton *xCmdMa)
{
    RecordView *record = screen_.record;
    QWidget *window = screen_.window;
    record->openSchedule = [this] { frmPlan::showOne(state_, screen_.window->window()); };
    // The zip window gets the functions that read and write the screen's boxes, so it needs no
    // knowledge of the controls themselves.
    record->openZip = [this](const QString &tag) {
        frmChangeZip::showFor(state_, tag, {screen_.fieldText, screen_.setFieldText}, screen_.window);
    };
    connect(xCmdMa, &QPushButton::clicked, record->duesPanel, &DuesPanel::xCmdMa_Click);
    giroReceipts = new dues::GiroReceiptCommand(state_, window);
    giroReceipts->refreshList = [this] { screen_.reload(); };
    // The import writes the open member file too and reloads the list: unsaved edits are asked about first.
    connect(record->duesPanel->xCmdGetNap, &QPushButton::clicked, giroReceipts, [this] {
        if (screen_.mayLeave())
            giroReceipts->xCmdGetNap_Click();
    });
    // The date sits behind a shared pointer, so copies of this function use the same object and it
    // lives on between openings. It starts as a null QDate.
    record->duesPanel->openCashBook = [this, lastSaved = std::make_shared<QDate>()] {
        frmMon::showModal(state_, *lastSaved, screen_.window);
    };
    record->duesPanel->openCertificates = [this](const QDate &from, const QDate &to) {
        dues::CertificateRequest r{{}, from, to, {}, {}, {}};
        r.selectedKeys = selectedKeys();
        r.showMember = screen_.showMember;
        ScreenHost *host = screen_.host;
        // The host may be null. Reading the tag then gives an empty string and setting it does
        // nothing.
        r.frameTag = [host] { return host ? host->hostTag() : QString(); };
        r.setFrameTag = [host](const QString &tag) {
            if (host)
                host->setHostTag(tag);
        };
        // The request is moved away here, so everything in it has to be filled in before this
        // call.
        dues::openCertificates(std::move(r), screen_.window);
    };
}

// The dues panel must exist already, since its buttons are handed over as pointers to both objects
// built here.
void AreaWindows::bindDuesLists(QPushButton *xCmdExcel, QWidget *batchParent, QPoint batchOrigin)
{
    DuesLists::Screen s;
    s.window = screen_.window;
    s.list = screen_.list;
    s.workYear = screen_.workYear;
    s.classShown = screen_.classShown;
    s.showList = screen_.showListFirst;
    s.selectAll = screen_.selectAll;
    s.captions = [this] { return screen_.top->captions(); };
    // The period is asked for anew at each use, so a date search that has ended in the meantime
    // yields two empty strings instead of its old dates.
    s.period = [this] {
        const auto [from, to] = screen_.top->searchPeriod();
        return dues::Period{from, to};
    };
    s.printSelection = [this] { return printSelection(); };
    s.openExport = screen_.showExportWindow;
    const DuesPanel &panel = *screen_.record->duesPanel;
    duesLists = new DuesLists(state_, std::move(s), {panel.xCmdMi, panel.xCmdNa, panel.xCmdNap, panel.xCmdAll}, this);
    connect(xCmdExcel, &QPushButton::clicked, duesLists, &DuesLists::xCmdExcel_Click);

    BatchFrame::Screen b;
    b.xCmdNext = panel.xCmdNext;
    b.origin = batchOrigin;
    // Position 17 is one of the three group fields whose lists TopScreen::rebuildGroupLists()
    // rebuilds.
    b.group1Text = [this] { return screen_.fieldText(17); };
    b.selectedKeys = [this] { return selectedKeys(); };
    b.position = [this] { return screen_.record->currentRow(); };
    b.reload = screen_.reload;
    b.moveTo = screen_.moveTo;
    b.mayLeave = screen_.mayLeave;
    // This frame belongs to batchParent and is deleted with it, whereas duesLists above belongs to
    // this object.
    batchFrame = new BatchFrame(state_, std::move(b), batchParent);
}

void AreaWindows::addFileItems(QMenu *mnuFile)
{
    QWidget *window = screen_.window;
    mergeCommands = new MergeCommands(state_, {screen_.reload, screen_.companyAddress, {}, screen_.mayLeave}, window);
    mergeCommands->addFileItems(mnuFile);
    QMenu *dbType = mnuFile->addMenu(QStringLiteral("데이타 결합(외부)"));
    // The opener must exist before its hooks are set and before bindImportWindows() receives it by
    // reference.
    dbOpener = std::make_unique<transfer::OutsideDbOpener>(state_);
    dbOpener->chooseFile = [window](const QString &title, const QString &filter, const QString &folder) {
        // The hook's arguments come as title, filter, folder, but Qt expects the folder before the
        // filter. A cancelled dialog returns an empty string.
        return QFileDialog::getOpenFileName(window, title, folder, filter);
    };
    dbOpener->reloadList = screen_.showAll;
    dbOpener->openMemberFile = screen_.openMemberFile;
    transfer::bindImportWindows(*dbOpener, {state_, window, screen_.top->captions(), screen_.top->codeLists(),
                                            screen_.importSettings});
    // The loop number is captured by value, so each menu item keeps its own type after the loop
    // has ended.
    for (int i = 0; i < transfer::kDbTypeCount; ++i) {
        // The imports add members and show the whole list again.
        QAction *a = dbType->addAction(transfer::dbType(i).caption, this, [this, i] {
            if (screen_.mayLeave())
                dbOpener->mnuDbtype_Click(i);
        });
        // The name carries the type's number, so the item for type 2 can be found as
        // "mnuDbType_2".
        a->setObjectName(QStringLiteral("mnuDbType_%1").arg(i));
    }
}

// Handles an AppError itself instead of going through runTopEvent(): the error is logged, then
// shown as its number followed by its description.
void AreaWindows::mnuZip_Click()
{
    try {
        frmZipEdit::showOne(state_, screen_.window);
    } catch (const AppError &e) {
        LogError(QStringLiteral("Top"), QStringLiteral("mnuZip_Click"), e);
        MsgBox(QString::number(e.number) + QLatin1Char(' ') + e.description, vbExclamation);
    }
}

void AreaWindows::mnuCode2_Click()
{
    runTopEvent(state_, QStringLiteral("mnuCode2_Click"), [this] {
        // The editor's opening (which may write the default lists) is over before the boxes are refilled.
        frmTCust::showOne(state_, screen_.window);
        // The lists are read again before the boxes are refilled; in the other order the boxes
        // would still get the codes from before the edit.
        screen_.top->fillCodeLists();
        screen_.refillCodeBoxes();
    });
}

void AreaWindows::openExportWindow(const QString &tag)
{
    screen::TopScreen &top = *screen_.top;
    transfer::ExportSetup s;
    s.tag = tag;
    s.sortEntries = top.sortItems();
    // sortBoxes() returns both values together, and they are spread over the two setup fields in
    // the order first, second.
    std::tie(s.sortFirst, s.sortSecond) = screen_.sortBoxes();
    for (const QString &c : top.captions())
        s.captions << c;
    // The default caption at index kScreenFields is added behind the screen's own captions, so it
    // has to stay the last entry.
    s.captions << data::defaultCaptions().value(members::kScreenFields);
    s.fieldNames = top.fieldNames();
    s.selectedKeys = selectedKeys();
    transfer::xFrmHangSet window(state_, std::move(s), screen_.window);
    // Set before exec(), which does not return until the window is closed.
    window.openFile = screen_.openUrl;
    // Only an accepted window in column-order mode touches the list. After a cancel or an ordinary
    // export the columns and the shown members stay as they are.
    if (window.exec() == QDialog::Accepted && window.columnOrderMode()) {
        // The saved order is read before the whole list is shown again, and an order that was
        // refused is reported first.
        for (const QString &problem : top.reloadColumnOrder())
            MsgBox(problem, vbInformation, state_.gsTitle);
        screen_.showAll();
    }
}
