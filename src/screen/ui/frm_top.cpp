/*
 * Builds the main member window from separately made parts and connects them with callbacks, so
 * that the parts reach each other through this window. Construction makes and binds widgets,
 * Form_Load then fills them from the screen state, and the first activation finishes the start-up.
 * The list panel holds the current row: code that wants another member moves the list, whose
 * showRecord callback brings the record display along and announces the row. The flags loaded_ and
 * unloaded_ keep activation and closing from acting on a screen that is not ready or already
 * saved. Closing asks about unsaved edits, writes the settings once and then lets the window go.
 */
#include "screen/ui/frm_top.h"

#include "books/ui/frm_plan.h"
#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/msgbox.h"
#include "platform/app_error.h"
#include "roster/record_texts.h"
#include "roster/ui/entry_commands.h"
#include "roster/ui/field_box.h"
#include "roster/ui/find_bar.h"
#include "roster/ui/frm_select_tm.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/member_panel_layout.h"
#include "roster/ui/record_view.h"
#include "screen/ui/area_windows.h"
#include "screen/ui/link_commands.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/member_commands.h"
#include "screen/ui/member_file_binding.h"
#include "screen/ui/screen_captions.h"
#include "screen/ui/screen_menus.h"
#include "screen/ui/top_event.h"
#include "shell/ui/main_form.h"
#include "shell/ui/msg_form.h"
#include "shell/ui/screen_host.h"
#include "common/ui/twips.h"
#include "common/ui/window_helpers.h"
#include "transfer/import_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>


using namespace roster;
using namespace members;

namespace {

const QString kNotReady = QStringLiteral("준비 중인 기능입니다.");

} // namespace

// The order of the build steps matters. Callbacks look up m_ui when they run, so they may name
// parts made later, but pointers handed over by value must already exist. Hence the panel comes
// before the list, the record display before the area windows, and both the member commands and
// the area windows before the menus that receive them.
frmTop::frmTop(AppState &st, ScreenHost *host, QWidget *parent)
    : QWidget(parent), state_(st), host_(host), screen_(st)
{
    setObjectName(QStringLiteral("frmTop"));
    setMouseTracking(true);
    // The seams are looked up at each call and not copied into the parts, so a replacement set
    // after construction takes effect everywhere.
    seams.openUrl = desktop::openUrl;
    seams.showSmsWindow = [this](const Recipients &) { notReady(); };
    seams.showExportWindow = [this](const QString &tag) { m_ui.areaWindows->openExportWindow(tag); };
    // A member file a crash left unclosed is checked whole as it opens (at the start, from the File menu, by imports
    // and merges), seconds on a large file: meanwhile the busy window says so.
    state_.runFileCheck = checkUnderBusyWindow(this);
    seams.chooseMemberFile = [this](int index) {
        const QString title = index == 0 ? QStringLiteral("화일 열기") : QStringLiteral("새화일 만들기");
        const QString filter = QStringLiteral("회원 화일 (*.mdb)");
        return index == 0 ? QFileDialog::getOpenFileName(this, title, state_.gsDbDir, filter)
                          : QFileDialog::getSaveFileName(this, title, state_.gsDbDir, filter);
    };

    xFrame = new QFrame(this);
    xFrame->setObjectName(QStringLiteral("xFrame"));
    xFrame->resize(twips::px(ui::kPanelWidth), twips::px(ui::kPanelHeight));
    xFrame->setMouseTracking(true);
    // The panel's own colour by palette: a style sheet here would reach every dialog the screen opens.
    xFrame->setAutoFillBackground(true);
    QPalette panel = xFrame->palette();
    panel.setColor(QPalette::Window, QColor(236, 240, 232));
    xFrame->setPalette(panel);
    // The frame covers this window where the panel lies, so mouse moves over the panel's bare
    // surface are caught by the filter; mouseMoveEvent handles those beside the panel. Mouse
    // tracking on both delivers moves without a pressed button.
    xFrame->installEventFilter(this);
    setMinimumSize(xFrame->size());

    hooks_ = makeHooks();
    // Possible this early because the binding receives just the hooks, the host and callbacks, no
    // pointer to a part that is still to be made.
    bindMemberFile();
    buildPanel();
    buildListAndSort();
    buildCommands();
    buildRecordView();
    bindAreaWindows();
    m_ui.memberCommands->bindCommands(*m_ui.recordView);
    createMenus();
    // The captions object receives the part pointers by value, so it has to follow createMenus(),
    // which makes the last of them.
    m_ui.screenCaptions = new ScreenCaptions(
        state_, {this, &screen_, m_ui.memberPanel, m_ui.listPanel, m_ui.memberCommands, m_ui.screenMenus}, this);
    m_ui.memberCommands->bindFields(*m_ui.recordView, *m_ui.screenMenus);
    // Comes before the loop below, which records the children the frame has at that moment. A
    // widget added to the frame later is not in belowRecord_ and stays put when the screen grows.
    m_ui.areaWindows->bindDuesLists(m_ui.memberPanel->xCmdExcel, xFrame, m_ui.memberPanel->recordOrigin());
    // Below the record display everything but the list and the selection buttons beside its top moves down when
    // the screen has more room than designed (the list itself grows instead).
    for (QWidget *w : xFrame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->y() >= twips::px(ui::kCommandRowTop) && w != m_ui.listPanel->xFrameSort && w != m_ui.listPanel->Frame5
            && w != m_ui.listPanel->cmdAllSelect && w != m_ui.listPanel->xCmdUnSelect
            && w != m_ui.listPanel->CmdTerm)
            belowRecord_.emplace_back(w, w->pos());
}

// The check callback was made with this window and sits in the application state, which is held by
// reference here. Leaving it set would let a later file check use a destroyed window.
frmTop::~frmTop() { state_.runFileCheck = nullptr; }

// ---------------------------------------------------------------------------------------------------------------
// Widgets

void frmTop::buildPanel()
{
    m_ui.memberPanel = new MemberPanel(xFrame);
    for (FieldBox *box : m_ui.memberPanel->txtData)
        box->installEventFilter(this);
}

// The callbacks capture this window and read its parts when called. Two of them can be asked
// before their part exists, and each has an answer for that time.
ScreenHooks frmTop::makeHooks()
{
    ScreenHooks h;
    h.window = this;
    h.list = &screen_.list();
    h.top = &screen_;
    h.reload = [this] { reloadList(); };
    h.afterList = [this] { afterList(); };
    h.showListFirst = [this] { showListFirst(); };
    h.showAll = [this] { cmdFirst_Click(); };
    h.showMember = [this](qint64 key) { moveToMember(key); };
    h.workYear = [this] { return m_ui.memberPanel->workYear().toInt(); };
    // Before the menus exist the answer is false, the same as an unticked menu item.
    h.selectAllPrint = [this] { return m_ui.screenMenus && m_ui.screenMenus->mnuSelectAllPrint->isChecked(); };
    // Before the member commands exist there can be no edits to ask about, so leaving is allowed.
    h.mayLeave = [this] { return !m_ui.memberCommands || m_ui.memberCommands->entryCommands->mayLeave(); };
    h.openUrl = [this](const QUrl &url) { return seams.openUrl(url); };
    return h;
}

void frmTop::buildListAndSort()
{
    ListPanel::Screen s(hooks_);
    s.showRecord = [this](int row) { showRecord(row); };
    // No value means that there is no record display yet, which differs from a display whose
    // current row is negative.
    s.shownRow = [this]() -> std::optional<int> {
        return m_ui.recordView ? std::optional<int>(m_ui.recordView->currentRow()) : std::nullopt;
    };
    // Carries a selection made in the grid to the record display. The opposite direction is the
    // selectionChanged connection in buildRecordView(), so a change to either one must keep the
    // two in step.
    s.selectionChanged = [this] {
        if (m_ui.recordView)
            m_ui.recordView->userSelectionChanged(screen_.list().selectedRows());
    };
    s.selectAll = [this] { m_ui.recordView->cmdAllSelect_Click(); };
    s.selectRange = [this] { m_ui.recordView->CmdTerm_Click(); };
    // True just while txtClear() runs, which lets the list panel tell the emptying of the fields
    // from an edit.
    s.clearing = [this] { return !msClearing.isEmpty(); };
    // The two number boxes need both conditions: with automatic numbering ticked they disappear
    // when the list is enlarged and return when it shrinks, but with it unticked they stay hidden
    // in either layout.
    s.enlargedChanged = [this](bool enlarged) {
        m_ui.memberPanel->xChkNumber->setVisible(!enlarged);
        m_ui.memberPanel->xTxtCount->setVisible(!enlarged && m_ui.memberPanel->xChkNumber->isChecked());
        m_ui.memberPanel->xTxtCount0->setVisible(!enlarged && m_ui.memberPanel->xChkNumber->isChecked());
    };
    s.showColumnOrder = [this] {
        // Calling an empty std::function throws, so a seam that has been cleared makes the command
        // do nothing instead.
        if (seams.showExportWindow)
            seams.showExportWindow(QStringLiteral("Sun"));
    };
    m_ui.listPanel = new ListPanel(state_, screen_.list(), std::move(s), xFrame);
    m_ui.listPanel->cmdFirst->installEventFilter(this);
    m_ui.listPanel->CmdTerm->installEventFilter(this);

    // Has to wait for the list panel, because the member commands take its pointer by value.
    bindMemberCommands();
    m_ui.memberCommands->buildFindBar();
}

void frmTop::bindMemberCommands()
{
    MemberCommands::Screen s(hooks_);
    s.panel = xFrame;
    s.controls = m_ui.memberPanel;
    s.listPanel = m_ui.listPanel;
    s.clearScreen = [this] { txtClear(); };
    // The menu item works in reverse: ticking it turns the automatic step off. The menus are used
    // without a check, so this may be called only after createMenus().
    s.zipAuto = [this] { return !m_ui.screenMenus->mnuZipCheck->isChecked(); };
    m_ui.memberCommands = new MemberCommands(state_, std::move(s), this);
}

void frmTop::buildCommands()
{
    m_ui.memberPanel->buildCommands();
    // The dialler gets the last focused field through a callback, read at the click. Clicking the
    // button may move the focus, but giTxtIndex still holds the field the user was in.
    LinkCommands::Screen links{this, [this](int position) { return m_ui.memberPanel->txtData[position]->text(); },
                               [this] { return giTxtIndex; }, hooks_.openUrl};
    m_ui.linkCommands = new LinkCommands(state_, std::move(links), this);
    connect(m_ui.memberPanel->xCmdiLK, &QPushButton::clicked, this, [this] { m_ui.recordView->xCmdiLK_Click(); });
    connect(m_ui.memberPanel->xCmdSms, &QPushButton::clicked, this, &frmTop::xCmdSms_Click);
    connect(m_ui.memberPanel->xCmdInternet, &QPushButton::clicked, m_ui.linkCommands,
            &LinkCommands::xCmdInternet_Click);
    connect(m_ui.memberPanel->xCmdExit, &QPushButton::clicked, this, &QWidget::close);
    m_ui.memberPanel->xTxtCount->installEventFilter(this);
    connect(m_ui.memberPanel->PicDialler, &QPushButton::clicked, m_ui.linkCommands, &LinkCommands::picdialler_Click);
}

// The command objects are passed by pointer, so the member commands and the area windows must be
// complete before this runs.
void frmTop::createMenus()
{
    ScreenMenus::Screen s;
    s.open = [this](int index) {
        // Unsaved edits are settled before the file dialog appears; if the user stays, no dialog
        // is shown and the open file is untouched.
        if (hooks_.mayLeave())
            mnuOpen_Click(index, seams.chooseMemberFile(index));
    };
    s.changeCaptions = [this] { m_ui.screenCaptions->mnuChangeItem_Click(); };
    s.allChange = [this] { m_ui.memberCommands->mnuAllChange_Click(); };
    s.listFirst = [this] { m_ui.listPanel->mnuListFirst_Click(); };
    s.userChanged = [this] { DefCaption(); };
    s.manual = [this] { m_ui.linkCommands->mnuHelp0_Click(); };
    s.orderInfo = [this] { m_ui.linkCommands->mnuHelp1_Click(); };
    s.optionClicked = [this](FieldOption kind, int position) {
        m_ui.screenCaptions->fieldOptionClicked(kind, position);
    };
    s.captions = [this] { return screen_.captions(); };
    s.openUrl = hooks_.openUrl;
    m_ui.screenMenus = new ScreenMenus(state_, std::move(s),
                                       {m_ui.memberCommands->addressCommands, m_ui.memberCommands->fileCommands,
                                        m_ui.memberCommands->entryCommands, m_ui.memberCommands->binCommands,
                                        m_ui.memberCommands->searches, m_ui.areaWindows},
                                       this);
    // The keys work wherever the screen is, also before its menus are on a bar.
    addActions(m_ui.screenMenus->keyActions());
}

// The record display works on the panel's own boxes, handed over as pointers, so the panel must
// keep them alive and in the same positions as long as the display uses them.
void frmTop::buildRecordView()
{
    RecordView::Boxes b;
    std::copy(m_ui.memberPanel->txtData.begin(), m_ui.memberPanel->txtData.end(), b.txtData.begin());
    b.codeBoxes = m_ui.memberPanel->codeBoxes;
    b.lblDDD = m_ui.memberPanel->lblDDD;
    b.LblDDD2 = m_ui.memberPanel->LblDDD2;
    b.lblHelp = m_ui.memberPanel->lblHelp;
    b.OptWhere = {m_ui.memberPanel->OptWhere[0], m_ui.memberPanel->OptWhere[1]};
    b.OptKum = {m_ui.memberPanel->OptKum[0], m_ui.memberPanel->OptKum[1]};
    m_ui.recordView = new RecordView(state_, screen_.list(), b, xFrame);
    m_ui.recordView->activated = [this] { return screen_.activated(); };
    m_ui.recordView->selectAllPrint = hooks_.selectAllPrint;
    m_ui.recordView->mayLeave = hooks_.mayLeave;
    m_ui.recordView->captions = [this] { return screen_.captions(); };
    m_ui.recordView->openUrl = hooks_.openUrl;
    m_ui.recordView->askRange = [this] { return ::askRange(state_.gsAppPath, screen_.list().count(), this); };
    m_ui.memberPanel->showRecordDisplay(*m_ui.recordView);

    // A row wanted by the record display goes to the list panel, so that the grid's current row
    // and the record shown do not drift apart.
    connect(m_ui.recordView, &RecordView::currentRowWanted, this, [this](int row) {
        m_ui.listPanel->setCurrent(row);
    });
    connect(m_ui.recordView, &RecordView::selectionChanged, this,
            [this] { m_ui.recordView->showSelection(m_ui.listPanel->DBGrid1->selectionModel()); });
    // Before the first activation the year is only noted; the display shows it with the first member.
    connect(m_ui.memberPanel->xDtJobYear, &QDateEdit::dateChanged, m_ui.recordView, [this](const QDate &d) {
        // The shown year is read first because a refusal must put it back. With 2023 shown, a
        // change to 2024-05-31 that is refused sets the box to 2023-05-28; the cap at 28 keeps the
        // date valid in any month, such as February. Setting the date signals again, but the year
        // then equals the shown one and neither branch runs.
        const int shown = m_ui.recordView->screen().workYear;
        if (!screen_.activated()) {
            m_ui.recordView->screen().workYear = d.year();
        } else if (d.year() != shown) {
            // Another year shows other months: unsaved edits are asked about first, and 취소 keeps the year.
            if (hooks_.mayLeave())
                m_ui.recordView->setWorkYear(d.year());
            else
                m_ui.memberPanel->xDtJobYear->setDate(QDate(shown, d.month(), std::min(d.day(), 28)));
        }
    });
}

void frmTop::bindMemberFile()
{
    MemberFileBinding::Screen s(hooks_);
    s.host = host_;
    s.chooseFile = [this](int index) { return seams.chooseMemberFile(index); };
    s.clearScreen = [this] { txtClear(); };
    s.showCaptions = [this] { m_ui.screenCaptions->showCaptions(); };
    s.fillCodeBoxes = [this] { m_ui.screenCaptions->fillCodeBoxes(); };
    s.activateFirst = [this] { Form_Activate(); };
    s.enableForFile = [this](bool open) {
        // Disabling the frame disables the widgets inside it as well, so the panel, the list and
        // their buttons need no separate handling.
        xFrame->setEnabled(open);
        m_ui.screenMenus->enableForFile(open);
    };
    m_ui.memberFile = new MemberFileBinding(state_, std::move(s), this);
}

void frmTop::bindAreaWindows()
{
    AreaWindows::Screen s(hooks_);
    s.host = host_;
    // Passed by value, so buildRecordView() must have run before.
    s.record = m_ui.recordView;
    // Rows outside the list are ignored: with 5 members 0 to 4 are accepted, while -1 and 5 leave
    // the list where it is.
    s.moveTo = [this](int row) {
        if (row < 0 || row >= screen_.list().count())
            return;
        m_ui.listPanel->moveTo(row);
    };
    s.homeAddress = [this] { return !m_ui.memberPanel->companyAddressShown(); };
    s.companyAddress = [this] { return m_ui.memberPanel->OptWhere[0]->isChecked(); };
    s.classShown = [this] { return screen_.memberCategoryShown(); };
    // Goes through the button's click, so it takes the same path as the user's own and does
    // nothing while the button is disabled.
    s.selectAll = [this] { m_ui.listPanel->cmdAllSelect->click(); };
    // Each number is the index in its box, -1 when nothing is chosen there.
    s.sortBoxes = [this] {
        return std::pair(m_ui.listPanel->xCboItem[0]->currentIndex(), m_ui.listPanel->xCboItem[1]->currentIndex());
    };
    s.fieldText = [this](int position) { return m_ui.memberPanel->txtData[position]->text(); };
    s.setFieldText = [this](int position, const QString &text) { m_ui.memberPanel->txtData[position]->setText(text); };
    s.refillCodeBoxes = [this] { m_ui.screenCaptions->fillCodeBoxes(); };
    // The numbering boxes are read at the moment of the call, so an import follows what is on the
    // screen now and not the options saved at the last close.
    s.importSettings = [this] {
        const MemberPanel &p = *m_ui.memberPanel;
        const transfer::AutoCodeBoxes code{p.xChkNumber->isChecked(), p.xTxtCount->text(), p.xTxtCount0->text()};
        return transfer::importSettings(state_, screen_.fieldOptions(), code);
    };
    s.openMemberFile = [this] {
        if (hooks_.mayLeave())
            mnuOpen_Click(0, seams.chooseMemberFile(0));
    };
    // Routed through the window's seam and not straight to openExportWindow(), so a replaced
    // export window is also used by the area windows.
    s.showExportWindow = [this](const QString &tag) {
        if (seams.showExportWindow)
            seams.showExportWindow(tag);
    };
    m_ui.areaWindows = new AreaWindows(state_, std::move(s), this);
    m_ui.areaWindows->bindPrintButton(m_ui.memberPanel->xCmdPrint);
    m_ui.areaWindows->bindRecordWindows(m_ui.memberPanel->xCmdMa);
}

// ---------------------------------------------------------------------------------------------------------------
// Load

bool frmTop::Form_Load()
{
    // There is no host when the screen runs by itself, as in tests.
    if (host_)
        host_->setHostTag(QStringLiteral("frmTop"));
    m_ui.memberPanel->lblDDD->clear();
    m_ui.memberPanel->LblDDD2->clear();
    // Changing the date here reaches the year handler before the first activation, so the record
    // display just notes the year and asks nothing.
    m_ui.memberPanel->showCurrentYear();
    for (FieldBox *box : m_ui.memberPanel->txtData)
        box->clear();

    try {
        screen_.load();
    } catch (const AppError &e) {
        // Without the zip-code file the program cannot go on: the user is told and the program ends.
        MsgBox(e.description, vbOKOnly, state_.gsTitle);
        // loaded_ is still false here, so activation does nothing and a close neither asks about
        // edits nor writes settings.
        return false;
    }
    // Steps that failed were skipped; the user sees what is missing rather than a half-prepared screen.
    if (!screen_.problems().isEmpty())
        MsgBox(screen_.problems().join(QLatin1Char('\n')), vbInformation, state_.gsTitle);
    // Emptied after being shown, so that these messages are not mixed with problems collected
    // later.
    screen_.clearProblems();

    DefCaption();
    const screen::StartOptions &start = screen_.startOptions();
    m_ui.memberPanel->xChkNumber->setChecked(start.autoNumber);
    // Called by hand because setChecked() does not emit clicked, so the boxes that depend on the
    // tick would otherwise not follow the restored value.
    m_ui.memberCommands->entryCommands->xChkNumber_Click();
    m_ui.memberPanel->xTxtCount->setText(start.numberPrefix);
    m_ui.memberPanel->xTxtCount0->setText(start.numberDigits);
    // The clear-on-entry box comes back as it was saved; the address choice belongs to each member.
    m_ui.memberPanel->chkClear->setChecked(start.clearOnEntry != 0);
    runTopEvent(state_, QStringLiteral("sMenuAdd"), [this] { m_ui.screenCaptions->sMenuAdd(); });
    m_ui.screenCaptions->showCaptions();
    m_ui.screenCaptions->fillCodeBoxes();
    m_ui.listPanel->setColumnWidths(screen_.columnWidths());
    m_ui.listPanel->showSort();
    afterList();
    // Set before the offer of another member file, since the activateFirst callback ends in
    // Form_Activate(), which returns at once while this is false.
    loaded_ = true;
    m_ui.memberFile->showMemberFileState();
    if (!screen_.memberFileFailure().isEmpty())
        m_ui.memberFile->offerAnotherMemberFile();
    // Also true when no member file could be opened: the screen then stays, and the user has been
    // offered another file.
    return true;
}

void frmTop::DefCaption() { m_ui.memberFile->DefCaption(); }

// ---------------------------------------------------------------------------------------------------------------
// Activation

void frmTop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first activation completes the start-up once the screen is on view, also where the window system
    // reports no activation (offscreen).
    Form_Activate();
}

void frmTop::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmTop::Form_Activate()
{
    // Both showing the window and activating it lead here, possibly before the load or while the
    // close is saving, so those calls are dropped.
    if (!loaded_ || unloaded_)
        return;
    // Read before activate(), which is what changes it.
    const bool first = !screen_.activated();
    runTopEvent(state_, QStringLiteral("Form_Activate"), [this] { screen_.activate(); });
    // Once shown by a rule, neither control is hidden again during the run.
    m_ui.memberPanel->xCmdMa->setVisible(screen_.certificateButtonShown());
    m_ui.memberPanel->Frame9->setVisible(screen_.memberCategoryShown());
    // The steps below run once. If activate() did not complete, they are left out and the next
    // activation counts as the first again.
    if (!first || !screen_.activated())
        return;
    m_ui.memberCommands->cboFind->setCurrentIndex(0);
    m_ui.memberPanel->setFieldLimits(screen_.fieldLimits());
    QWidget::setTabOrder(m_ui.memberPanel->xCmdSave, m_ui.memberPanel->xCmdAddNew);
    if (screen_.list().count() == 0)
        txtClear();
    afterList();
    // The user starts at the find bar's word box.
    m_ui.memberCommands->txtFind->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------------------
// The list

void frmTop::txtClear()
{
    // Marks the emptying for the clearing callback of the list panel, so it must be set before the
    // fields change and removed after the last of them.
    msClearing = QStringLiteral("Clear");
    m_ui.recordView->txtClear();
    msClearing.clear();
}

void frmTop::showRecord(int row)
{
    // The display is updated before the signal goes out, so a receiver that looks at the record
    // display finds the new member there.
    m_ui.recordView->showRow(row);
    emit recordChanged(row);
}

void frmTop::reloadList()
{
    runTopEvent(state_, QStringLiteral("RefreshJuso"), [&] { screen_.RefreshJuso(); });
    // The list may have new rows or none, so earlier row numbers no longer hold and the screen
    // starts over at the first member.
    afterList();
}

void frmTop::afterList()
{
    // What every reload of the list resets on the screen.
    m_ui.memberCommands->xChkRem->setChecked(false);
    m_ui.memberCommands->txtFind->clear();
    showListFirst();
}

void frmTop::showListFirst()
{
    m_ui.listPanel->cmdAllSelect->show();
    // Drops the list's search mark before the move, so that the first row is shown without a
    // search from the previous list.
    screen_.setListSearch({});
    if (screen_.list().count() > 0) {
        m_ui.listPanel->moveTo(0);
    } else {
        // An empty list has no row to move to, so the display is told directly; -1 also reaches
        // the receivers of recordChanged.
        showRecord(-1);
    }
}

void frmTop::cmdFirst_Click()
{
    // Runs before the list is restored, and afterList() then clears the word box and the mark
    // beside it.
    m_ui.memberCommands->findBar->narrow();
    runTopEvent(state_, QStringLiteral("cmdFirst_Click"), [&] { screen_.cmdFirst(); });
    afterList();
}

void frmTop::placePanel()
{
    const QSize panel = ui::panelSize(size());
    xFrame->resize(panel);
    // A panel as wide (or as high) as the screen can only start at its edge; otherwise the frame centres it.
    xFrame->move(panel.width() >= width() ? 0 : xFrame->x(), panel.height() >= height() ? 0 : xFrame->y());
    // Each widget is placed from its recorded design position and not from where it is now, so
    // repeated resizes do not add up. With 50 pixels of room a widget designed at 400 goes to 450,
    // and without room it returns to 400.
    const int down = ui::panelRoom(panel).height();
    for (const auto &[w, design] : belowRecord_)
        w->move(design.x(), design.y() + down);
    // These two follow the resizing of the frame, whose new size is the space they are laid out
    // for.
    m_ui.memberPanel->layOutRecordDisplay();
    m_ui.listPanel->layOut();
}

// ---------------------------------------------------------------------------------------------------------------
// The member file

void frmTop::mnuOpen_Click(int index, const QString &chosenPath)
{
    m_ui.memberFile->mnuOpen_Click(index, chosenPath);
}

// ---------------------------------------------------------------------------------------------------------------
// Commands

void frmTop::notReady()
{
    MsgBox(kNotReady, vbInformation, state_.gsTitle);
}

void frmTop::xCmdSms_Click()
{
    // Noted before the recipients are walked. With no current row the value -1 becomes 0, so the
    // return goes to the first member.
    const int shown = std::max(m_ui.listPanel->currentRow(), 0);
    {
        // Also after a failure in the walk or the window: the record display comes back and the list returns to
        // the member shown before, instead of the screen staying busy for the rest of the run.
        const BusyGuard busy(state_);
        runTopEvent(state_, QStringLiteral("xCmdSms_Click"), [this] {
            const Recipients recipients = screen_.messageRecipients();
            // Reaching the limit is a notice and not a refusal: the window still opens with the
            // recipients collected so far.
            if (recipients.limitReached)
                MsgBox(maxRecipientsMessage(), vbOKOnly, state_.gsTitle);
            seams.showSmsWindow(recipients);
        });
    }
    // Outside the block above, so the busy state has ended before the list moves. The row is
    // clamped in case the list has shrunk: row 7 in a list now holding 5 members becomes row 4.
    if (screen_.list().count() > 0) {
        const int back = std::clamp(shown, 0, screen_.list().count() - 1);
        m_ui.listPanel->moveTo(back);
    }
}

void frmTop::moveToMember(qint64 key)
{
    // The key is looked up first, so an unknown member does not cause a question about unsaved
    // edits.
    const int row = screen_.list().rowOfKey(key);
    if (row < 0 || !hooks_.mayLeave())
        return;
    m_ui.listPanel->moveTo(row);
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool frmTop::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_ui.memberPanel || !m_ui.memberPanel->lblHelp)   // the panel is still being made
        return QWidget::eventFilter(watched, event);
    // Records the field on gaining and on losing the focus. Other widgets do not change the index,
    // so it still names the last field after a button has taken the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (int i = 0; i < kScreenFields; ++i)
            if (watched == m_ui.memberPanel->txtData[i])
                giTxtIndex = i;
    if (watched == m_ui.memberPanel->xTxtCount && event->type() == QEvent::MouseButtonDblClick) {
        m_ui.screenCaptions->xTxtCount_DblClick();
        // Reports the double click as handled, so the box does not also select a word.
        return true;
    }
    // The panel's fields and the frame have this filter before the list panel is made, so events
    // can arrive while it is still null.
    if (m_ui.listPanel && watched == m_ui.listPanel->cmdFirst && event->type() == QEvent::Enter)
        m_ui.memberPanel->lblHelp->setText(QStringLiteral("데이타 처음 상태로 재정렬시키는 버튼"));
    if (m_ui.listPanel && watched == m_ui.listPanel->CmdTerm && event->type() == QEvent::Enter)
        m_ui.memberPanel->lblHelp->setText(recordHelpText(QStringLiteral("CmdTerm")));
    if (watched == xFrame && event->type() == QEvent::MouseMove)
        m_ui.memberPanel->lblHelp->clear();
    return QWidget::eventFilter(watched, event);
}

void frmTop::mouseMoveEvent(QMouseEvent *event)
{
    m_ui.memberPanel->lblHelp->clear();
    QWidget::mouseMoveEvent(event);
}

void frmTop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

QStringList frmTop::Form_Unload()
{
    // The widgets are copied into the start options before unload() runs, because it is the last
    // step and what is saved must hold the current choices. The tick is kept as 1 or 0, which
    // Form_Load() reads back as a non-zero test; addressChoice is 0 when the first address option
    // is selected and 1 otherwise.
    screen::StartOptions &start = screen_.startOptions();
    start.clearOnEntry = m_ui.memberPanel->chkClear->isChecked() ? 1 : 0;
    start.addressChoice = m_ui.memberPanel->OptWhere[0]->isChecked() ? 0 : 1;
    start.autoNumber = m_ui.memberPanel->xChkNumber->isChecked();
    start.numberPrefix = m_ui.memberPanel->xTxtCount->text();
    start.numberDigits = m_ui.memberPanel->xTxtCount0->text();
    return m_ui.memberFile->unload(m_ui.listPanel->columnWidths());
}

void frmTop::closeEvent(QCloseEvent *event)
{
    // Unsaved edits are asked about first, the other open windows' (each through its own close) before the
    // screen's, and 취소 keeps the program open; past that the unload is not cancelled, and files that could not
    // be written are named before the program ends.
    if (!unloaded_ && loaded_ && (!closeOtherWindows(this) || !hooks_.mayLeave())) {
        // Nothing has been saved or closed on this screen yet, so it carries on as before and can
        // be closed again later.
        event->ignore();
        return;
    }
    if (!unloaded_) {
        // Set before the saving, because the message box below can activate this window again and
        // Form_Activate() must then do nothing. It also keeps a second close from saving twice.
        unloaded_ = true;
        // A screen that never finished loading holds no settings to keep, and writing its empty
        // boxes would replace the saved ones.
        if (loaded_) {
            const QStringList failures = Form_Unload();
            if (!failures.isEmpty())
                MsgBox(QStringLiteral("다음 설정을 저장하지 못했습니다.\n") + failures.join(QLatin1Char('\n')),
                       vbExclamation, state_.gsTitle);
        }
    }
    event->accept();
}

QWidget *makeFrmTop(AppState &state, ScreenHost &host)
{
    auto *screen = new frmTop(state, &host);
    if (!screen->Form_Load()) {
        // Deleting the window also removes its file-check callback from the state. The null result
        // tells the caller that there is no screen to host.
        delete screen;
        // After the start-up has finished setting the host up; the host lives until the program's loop ends.
        QTimer::singleShot(0, qApp, [&host] { host.endProgram(); });
        return nullptr;
    }
    // The menus join the host after a successful load, so a failed start leaves none of them
    // behind on its bar.
    host.addMenus(screen->parts().screenMenus->headings);
    // The frame's 일정 tab opens the same one schedule window as the screen's button.
    if (auto *frame = dynamic_cast<MainForm *>(&host))
        frame->setScheduleOpener([&state, frame] { frmPlan::showOne(state, frame); });
    // The window is made without a parent, so the caller has to take it over.
    return screen;
}
