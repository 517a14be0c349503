#include "screen/ui/frm_top.h"

#include "books/ui/frm_plan.h"
#include "common/app_state.h"
#include "common/busy_guard.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "data/member_file.h"
#include "dues/dues_sheets.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "print/print_entry.h"
#include "roster/ui/entry_commands.h"
#include "roster/ui/field_box.h"
#include "roster/ui/find_bar.h"
#include "roster/ui/frm_change.h"
#include "roster/ui/frm_select_tm.h"
#include "roster/ui/member_panel.h"
#include "roster/ui/member_panel_layout.h"
#include "roster/ui/record_view.h"
#include "screen/ui/area_windows.h"
#include "screen/ui/link_commands.h"
#include "screen/ui/list_panel.h"
#include "screen/ui/member_commands.h"
#include "screen/ui/screen_captions.h"
#include "screen/ui/screen_menus.h"
#include "screen/ui/top_event.h"
#include "shell/ui/main_form.h"
#include "shell/ui/msg_form.h"
#include "shell/ui/screen_host.h"
#include "shell/ui/twips.h"
#include "transfer/import_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

using namespace roster;
using namespace members;

namespace {

const QString kSource = QStringLiteral("Top.frm");
const QString kNotReady = QStringLiteral("준비 중인 기능입니다.");

} // namespace

frmTop::frmTop(AppState &st, ScreenHost *host, QWidget *parent)
    : QWidget(parent), state(st), host_(host), screen_(st)
{
    setObjectName(QStringLiteral("frmTop"));
    setMouseTracking(true);
    openUrl = desktop::openUrl;
    showSmsWindow = [this](const Recipients &) { notReady(); };
    showExportWindow = [this](const QString &tag) { areaWindows->openExportWindow(tag); };
    // A member file a crash left unclosed is checked whole as it opens (at the start, from the File menu, by imports
    // and merges), seconds on a large file: meanwhile the busy window says so.
    state.runFileCheck = checkUnderBusyWindow(this);
    chooseMemberFile = [this](int index) {
        const QString title = index == 0 ? QStringLiteral("화일 열기") : QStringLiteral("새화일 만들기");
        const QString filter = QStringLiteral("회원 화일 (*.mdb)");
        return index == 0 ? QFileDialog::getOpenFileName(this, title, state.gsDbDir, filter)
                          : QFileDialog::getSaveFileName(this, title, state.gsDbDir, filter);
    };

    model = &screen_.list();
    xFrame = new QFrame(this);
    xFrame->setObjectName(QStringLiteral("xFrame"));
    xFrame->resize(twips::px(ui::kPanelWidth), twips::px(ui::kPanelHeight));
    xFrame->setMouseTracking(true);
    // The panel's own colour by palette: a style sheet here would reach every dialog the screen opens.
    xFrame->setAutoFillBackground(true);
    QPalette panel = xFrame->palette();
    panel.setColor(QPalette::Window, QColor(236, 240, 232));
    xFrame->setPalette(panel);
    xFrame->installEventFilter(this);
    setMinimumSize(xFrame->size());

    buildPanel();
    buildListAndSort();
    buildCommands();
    buildRecordView();
    bindAreaWindows();
    memberCommands->bindCommands(*recordView);
    createMenus();
    screenCaptions =
        new ScreenCaptions(state, {this, &screen_, memberPanel, listPanel, memberCommands, screenMenus}, this);
    memberCommands->bindFields(*recordView, *screenMenus);
    areaWindows->bindDuesLists(memberPanel->xCmdExcel, xFrame, memberPanel->recordOrigin());
    // Below the record display everything but the list and the selection buttons beside its top moves down when
    // the screen has more room than designed (the list itself grows instead).
    for (QWidget *w : xFrame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->y() >= twips::px(ui::kCommandRowTop) && w != listPanel->xFrameSort && w != listPanel->Frame5
            && w != listPanel->cmdAllSelect && w != listPanel->xCmdUnSelect)
            belowRecord_.emplace_back(w, w->pos());
}

frmTop::~frmTop() { state.runFileCheck = nullptr; }

// ---------------------------------------------------------------------------------------------------------------
// Widgets

void frmTop::buildPanel()
{
    memberPanel = new MemberPanel(xFrame);
    for (FieldBox *box : memberPanel->txtData)
        box->installEventFilter(this);
    connect(memberPanel->xDtJobYear, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        workYear = d.toString(QStringLiteral("yyyy"));
        memberPanel->xDtJobYear->setProperty("Tag", workYear);
    });
}

void frmTop::buildListAndSort()
{
    ListPanel::Screen s;
    s.top = &screen_;
    s.showRecord = [this](int row) { showRecord(row); };
    s.shownRow = [this]() -> std::optional<int> {
        return recordView ? std::optional<int>(recordView->currentRow()) : std::nullopt;
    };
    s.selectionChanged = [this] {
        if (recordView)
            recordView->userSelectionChanged(model->selectedRows());
    };
    s.selectAll = [this] { recordView->cmdAllSelect_Click(); };
    s.clearing = [this] { return !msClearing.isEmpty(); };
    s.afterList = [this] { afterList(); };
    s.showAll = [this] { cmdFirst_Click(); };
    s.enlargedChanged = [this](bool enlarged) {
        memberPanel->xChkNumber->setVisible(!enlarged);
        memberPanel->xTxtCount->setVisible(!enlarged && memberPanel->xChkNumber->isChecked());
        memberPanel->xTxtCount0->setVisible(!enlarged && memberPanel->xChkNumber->isChecked());
    };
    s.showColumnOrder = [this] {
        if (showExportWindow)
            showExportWindow(QStringLiteral("Sun"));
    };
    listPanel = new ListPanel(state, *model, std::move(s), xFrame);
    listPanel->cmdFirst->installEventFilter(this);

    bindMemberCommands();
    memberCommands->buildFindBar();
}

void frmTop::bindMemberCommands()
{
    MemberCommands::Screen s;
    s.window = this;
    s.panel = xFrame;
    s.controls = memberPanel;
    s.listPanel = listPanel;
    s.list = model;
    s.top = &screen_;
    s.reload = [this] { reloadList(); };
    s.afterList = [this] { afterList(); };
    s.showListFirst = [this] { showListFirst(); };
    s.showAll = [this] { cmdFirst_Click(); };
    s.showMember = [this](qint64 key) { moveToMember(key); };
    s.clearScreen = [this] { txtClear(); };
    s.selectAllPrint = [this] { return screenMenus->mnuSelectAllPrint->isChecked(); };
    s.zipAuto = [this] { return !screenMenus->mnuZipCheck->isChecked(); };
    s.listSearch = [this] { return listSearch; };
    s.setListSearch = [this](const QString &mark) { listSearch = mark; };
    s.setPeriod = [this](const QString &from, const QString &to) { searchPeriod = {from, to}; };
    s.workYear = [this] { return workYear.toInt(); };
    s.openUrl = [this](const QUrl &url) { return openUrl(url); };
    memberCommands = new MemberCommands(state, std::move(s), this);
}

void frmTop::buildCommands()
{
    memberPanel->buildCommands();
    LinkCommands::Screen links{this, [this](int position) { return memberPanel->txtData[position]->text(); },
                               [this] { return giTxtIndex; }, [this](const QUrl &url) { return openUrl(url); }};
    linkCommands = new LinkCommands(state, std::move(links), this);
    connect(memberPanel->xCmdiLK, &QPushButton::clicked, this, [this] { recordView->xCmdiLK_Click(); });
    connect(memberPanel->xCmdSms, &QPushButton::clicked, this, &frmTop::xCmdSms_Click);
    connect(memberPanel->xCmdInternet, &QPushButton::clicked, linkCommands, &LinkCommands::xCmdInternet_Click);
    connect(memberPanel->xCmdExit, &QPushButton::clicked, this, &QWidget::close);
    memberPanel->xTxtCount->installEventFilter(this);
    connect(memberPanel->PicDialler, &QPushButton::clicked, linkCommands, &LinkCommands::picdialler_Click);
}

void frmTop::buildMenus(QMenuBar *bar)
{
    screenMenus->addTo(bar);
}

void frmTop::createMenus()
{
    ScreenMenus::Screen s;
    s.open = [this](int index) { mnuOpen_Click(index, chooseMemberFile(index)); };
    s.changeCaptions = [this] { screenCaptions->mnuChangeItem_Click(); };
    s.allChange = [this] { mnuAllChange_Click(); };
    s.listFirst = [this] { listPanel->mnuListFirst_Click(); };
    s.userChanged = [this] { DefCaption(); };
    s.manual = [this] { linkCommands->mnuHelp0_Click(); };
    s.orderInfo = [this] { linkCommands->mnuHelp1_Click(); };
    s.optionClicked = [this](FieldOption kind, int position) {
        screenCaptions->fieldOptionClicked(kind, position);
    };
    s.captions = [this] { return screen_.captions(); };
    s.openUrl = [this](const QUrl &url) { return openUrl(url); };
    screenMenus = new ScreenMenus(state, std::move(s),
                                  {memberCommands->addressCommands, memberCommands->fileCommands, memberCommands->entryCommands,
                                   memberCommands->binCommands, memberCommands->searches, areaWindows},
                                  this);
    // The keys work wherever the screen is, also before its menus are on a bar.
    addActions(screenMenus->keyActions());
}

// ---------------------------------------------------------------------------------------------------------------
// Load

bool frmTop::Form_Load()
{
    if (host_)
        host_->setHostTag(QStringLiteral("frmTop"));
    memberPanel->lblDDD->clear();
    memberPanel->LblDDD2->clear();
    // The screen always fills the frame, whatever the display's size.
    memberPanel->xDtJobYear->setDate(QDate::currentDate());
    workYear = QDate::currentDate().toString(QStringLiteral("yyyy"));
    memberPanel->xDtJobYear->setProperty("Tag", workYear);
    memberPanel->lblDefine->setText(QStringLiteral("회비년도(") + QDate::currentDate().toString(QStringLiteral("yyyy"))
                       + QStringLiteral("년)"));
    for (FieldBox *box : memberPanel->txtData)
        box->clear();

    try {
        screen_.load();
    } catch (const AppError &e) {
        // Without the zip-code file the program cannot go on: the user is told and the program ends.
        MsgBox(e.description, vbOKOnly, state.gsTitle);
        return false;
    }
    // Steps that failed were skipped; the user sees what is missing rather than a half-prepared screen.
    if (!screen_.problems().isEmpty())
        MsgBox(screen_.problems().join(QLatin1Char('\n')), vbInformation, state.gsTitle);
    screen_.clearProblems();

    DefCaption();
    const screen::StartOptions &start = screen_.startOptions();
    memberPanel->xChkNumber->setChecked(start.autoNumber);
    memberCommands->entryCommands->xChkNumber_Click();
    memberPanel->xTxtCount->setText(start.numberPrefix);
    memberPanel->xTxtCount0->setText(start.numberDigits);
    // The clear-on-entry box comes back as it was saved; the address choice belongs to each member.
    memberPanel->chkClear->setChecked(start.clearOnEntry != 0);
    runTopEvent(state, QStringLiteral("sMenuAdd"), [this] { screenCaptions->sMenuAdd(); });
    screenCaptions->showCaptions();
    screenCaptions->fillCodeBoxes();
    listPanel->setColumnWidths(screen_.columnWidths());
    listPanel->showSort();
    afterList();
    loaded_ = true;
    showMemberFileState();
    if (!screen_.memberFileFailure().isEmpty())
        offerAnotherMemberFile();
    return true;
}

void frmTop::offerAnotherMemberFile()
{
    const int answer = MsgBox(screen::memberFileQuestion(screen_.memberFileFailure()), vbYesNoCancel | vbExclamation,
                              state.gsTitle);
    if (answer == vbYes)
        mnuOpen_Click(0, chooseMemberFile(0));
    else if (answer == vbNo)
        mnuOpen_Click(1, chooseMemberFile(1));
}

void frmTop::showMemberFileState()
{
    // Without a member file only opening or making one, the settings, help and the end are offered.
    const bool open = state.gdbMember != nullptr;
    xFrame->setEnabled(open);
    screenMenus->enableForFile(open);
}

void frmTop::DefCaption()
{
    setWindowTitle(screen_.windowCaption());
    if (host_)
        host_->setHostTitle(state.gsTitle + QStringLiteral(" - [") + windowTitle() + QLatin1Char(']'));
}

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
    if (!loaded_ || unloaded_)
        return;
    const bool first = !screen_.activated();
    runTopEvent(state, QStringLiteral("Form_Activate"), [this] { screen_.activate(); });
    // Once shown by a rule, neither control is hidden again during the run.
    memberPanel->xCmdMa->setVisible(screen_.certificateButtonShown());
    memberPanel->Frame9->setVisible(screen_.memberCategoryShown());
    if (!first || !screen_.activated())
        return;
    memberCommands->cboFind->setCurrentIndex(0);
    memberPanel->setFieldLimits(screen_.fieldLimits());
    QWidget::setTabOrder(memberPanel->xCmdSave, memberPanel->xCmdAddNew);
    if (model->count() == 0)
        txtClear();
    afterList();
}

void frmTop::txtClear()
{
    msClearing = QStringLiteral("Clear");
    recordView->txtClear();
    msClearing.clear();
}

void frmTop::showRecord(int row)
{
    recordView->showRow(row);
    emit recordChanged(row);
}

void frmTop::buildRecordView()
{
    ::RecordView::Boxes b;
    std::copy(memberPanel->txtData.begin(), memberPanel->txtData.end(), b.txtData.begin());
    b.codeBoxes = memberPanel->codeBoxes;
    b.lblDDD = memberPanel->lblDDD;
    b.LblDDD2 = memberPanel->LblDDD2;
    b.lblHelp = memberPanel->lblHelp;
    b.OptWhere = {memberPanel->OptWhere[0], memberPanel->OptWhere[1]};
    b.OptKum = {memberPanel->OptKum[0], memberPanel->OptKum[1]};
    recordView = new ::RecordView(state, *model, b, xFrame);
    recordView->activated = [this] { return screen_.activated(); };
    recordView->selectAllPrint = [this] { return screenMenus && screenMenus->mnuSelectAllPrint->isChecked(); };
    recordView->openUrl = [this](const QUrl &url) { return openUrl(url); };
    recordView->askRange = [this] { return ::askRange(state.gsAppPath, model->count(), this); };
    memberPanel->showRecordDisplay(*recordView);

    connect(recordView, &::RecordView::currentRowWanted, this, [this](int row) {
        listPanel->setCurrent(row);
    });
    connect(recordView, &::RecordView::selectionChanged, this,
            [this] { recordView->showSelection(listPanel->DBGrid1->selectionModel()); });
    // Before the first activation the year is only noted; the display shows it with the first member.
    connect(memberPanel->xDtJobYear, &QDateEdit::dateChanged, recordView, [this](const QDate &d) {
        if (screen_.activated())
            recordView->setWorkYear(d.year());
        else
            recordView->screen().workYear = d.year();
    });
}

void frmTop::bindAreaWindows()
{
    AreaWindows::Screen s;
    s.window = this;
    s.host = host_;
    s.list = model;
    s.top = &screen_;
    s.record = recordView;
    s.showMember = [this](qint64 key) { moveToMember(key); };
    s.moveTo = [this](int row) {
        if (row < 0 || row >= model->count())
            return;
        listPanel->moveTo(row);
    };
    s.reload = [this] { reloadList(); };
    s.showAll = [this] { cmdFirst_Click(); };
    s.showListFirst = [this] { showListFirst(); };
    s.workYear = [this] { return workYear.toInt(); };
    s.selectAllPrint = [this] { return screenMenus && screenMenus->mnuSelectAllPrint->isChecked(); };
    s.homeAddress = [this] { return memberPanel->txtData[3]->isHidden(); };
    s.companyAddress = [this] { return memberPanel->OptWhere[0]->isChecked(); };
    s.classShown = [this] { return !memberPanel->Frame9->isHidden(); };
    s.selectAll = [this] { listPanel->cmdAllSelect->click(); };
    s.period = [this] {
        return listSearch.isEmpty() ? dues::Period{} : dues::Period{searchPeriod.first, searchPeriod.second};
    };
    s.sortBoxes = [this] {
        return std::pair(listPanel->xCboItem[0]->currentIndex(), listPanel->xCboItem[1]->currentIndex());
    };
    s.fieldText = [this](int position) { return memberPanel->txtData[position]->text(); };
    s.setFieldText = [this](int position, const QString &text) { memberPanel->txtData[position]->setText(text); };
    s.refillCodeBoxes = [this] { screenCaptions->fillCodeBoxes(); };
    s.importSettings = [this] {
        const MemberPanel &p = *memberPanel;
        const transfer::AutoCodeBoxes code{p.xChkNumber->isChecked(), p.xTxtCount->text(), p.xTxtCount0->text()};
        return transfer::importSettings(state, screen_.fieldOptions(), code);
    };
    s.openMemberFile = [this] { mnuOpen_Click(0, chooseMemberFile(0)); };
    s.showExportWindow = [this](const QString &tag) {
        if (showExportWindow)
            showExportWindow(tag);
    };
    s.openUrl = [this](const QUrl &url) { return openUrl(url); };
    areaWindows = new AreaWindows(state, std::move(s), this);
    areaWindows->bindPrintButton(memberPanel->xCmdPrint);
    areaWindows->bindRecordWindows(memberPanel->xCmdMa);
}

void frmTop::reloadList()
{
    runTopEvent(state, QStringLiteral("RefreshJuso"), [&] { screen_.RefreshJuso(); });
    afterList();
}

// ---------------------------------------------------------------------------------------------------------------
// List, sort, columns

void frmTop::afterList()
{
    // What every reload of the list resets on the screen.
    memberCommands->xChkRem->setChecked(false);
    memberCommands->txtFind->clear();
    showListFirst();
}

void frmTop::showListFirst()
{
    listPanel->cmdAllSelect->show();
    listSearch.clear();
    if (model->count() > 0) {
        listPanel->moveTo(0);
    } else {
        showRecord(-1);
    }
}

void frmTop::mnuAllChange_Click()
{
    const int row = listPanel->currentRow();
    QList<qint64> keys;
    for (const int r : model->selection().items())
        keys << model->keyAt(r);
    {
        BusyGuard busy(state);
        frmChange dialog(state, replaceItems(screen_.captions(), model->fieldNames()), keys,
                         [this] { model->reloadRows(); }, this);
        dialog.exec();
    }
    // The list shows the member that was current when the dialog opened.
    if (row >= 0 && row < model->count()) {
        listPanel->moveTo(row);
    }
}

void frmTop::cmdFirst_Click()
{
    memberCommands->findBar->narrow();
    runTopEvent(state, QStringLiteral("cmdFirst_Click"), [&] { screen_.cmdFirst(); });
    afterList();
}

void frmTop::placePanel()
{
    const QSize panel = ui::panelSize(size());
    xFrame->resize(panel);
    // A panel as wide (or as high) as the screen can only start at its edge; otherwise the frame centres it.
    xFrame->move(panel.width() >= width() ? 0 : xFrame->x(), panel.height() >= height() ? 0 : xFrame->y());
    const int down = ui::panelRoom(panel).height();
    for (const auto &[w, design] : belowRecord_)
        w->move(design.x(), design.y() + down);
    memberPanel->layOutRecordDisplay();
    listPanel->layOut();
}

// ---------------------------------------------------------------------------------------------------------------
// Captions, code lists

void frmTop::mnuOpen_Click(int index, const QString &chosenPath)
{
    const bool hadFile = state.gdbMember != nullptr;
    // The captions and code lists follow the open file; the sort boxes' selections made meanwhile do not
    // re-sort the list.
    const data::SwitchOutcome outcome = data::mnuOpen(state, index, chosenPath, {[this] { txtClear(); }, [this] {
                      cmdFirst_Click();
                      DefCaption();
                      screen_.setActivated(false);
                      runTopEvent(state, QStringLiteral("DefLabel"), [this] { screen_.reloadCaptions(); });
                      screenCaptions->showCaptions();
                      screen_.fillCodeLists();
                      screenCaptions->fillCodeBoxes();
                      screen_.setActivated(true);
                  }});
    if (outcome == data::SwitchOutcome::Switched && !hadFile) {
        // The start-up ran on no file: the first activation (field limits, samples) is done now.
        screen_.setActivated(false);
        Form_Activate();
    }
    showMemberFileState();
}

// ---------------------------------------------------------------------------------------------------------------
// Commands

void frmTop::notReady()
{
    MsgBox(kNotReady, vbInformation, state.gsTitle);
}

void frmTop::xCmdSms_Click()
{
    const int shown = std::max(listPanel->currentRow(), 0);
    {
        // Also after a failure in the walk or the window: the record display comes back and the list returns to
        // the member shown before, instead of the screen staying busy for the rest of the run.
        const BusyGuard busy(state);
        runTopEvent(state, QStringLiteral("xCmdSms_Click"), [this] {
            const Recipients recipients = screen_.messageRecipients();
            if (recipients.limitReached)
                MsgBox(maxRecipientsMessage(), vbOKOnly, state.gsTitle);
            showSmsWindow(recipients);
        });
    }
    if (model->count() > 0) {
        const int back = std::clamp(shown, 0, model->count() - 1);
        listPanel->moveTo(back);
    }
}

void frmTop::moveToMember(qint64 key)
{
    const int row = model->rowOfKey(key);
    if (row < 0)
        return;
    listPanel->moveTo(row);
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool frmTop::eventFilter(QObject *watched, QEvent *event)
{
    if (!memberPanel || !memberPanel->lblHelp)   // the panel is still being made
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (int i = 0; i < kScreenFields; ++i)
            if (watched == memberPanel->txtData[i])
                giTxtIndex = i;
    if (watched == memberPanel->xTxtCount && event->type() == QEvent::MouseButtonDblClick) {
        screenCaptions->xTxtCount_DblClick();
        return true;
    }
    if (listPanel && watched == listPanel->cmdFirst && event->type() == QEvent::Enter)
        memberPanel->lblHelp->setText(QStringLiteral("데이타 처음 상태로 재정렬시키는 버튼"));
    if (watched == xFrame && event->type() == QEvent::MouseMove)
        memberPanel->lblHelp->clear();
    return QWidget::eventFilter(watched, event);
}

void frmTop::mouseMoveEvent(QMouseEvent *event)
{
    memberPanel->lblHelp->clear();
    QWidget::mouseMoveEvent(event);
}

void frmTop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

QStringList frmTop::Form_Unload()
{
    screen::StartOptions &start = screen_.startOptions();
    start.clearOnEntry = memberPanel->chkClear->isChecked() ? 1 : 0;
    start.addressChoice = memberPanel->OptWhere[0]->isChecked() ? 0 : 1;
    start.autoNumber = memberPanel->xChkNumber->isChecked();
    start.numberPrefix = memberPanel->xTxtCount->text();
    start.numberDigits = memberPanel->xTxtCount0->text();
    const std::array<double, kGridColumns> widths = listPanel->columnWidths();
    // The frame's placement is written on its own, so a failure there or in the screen's files stops neither.
    QStringList failures;
    if (host_) {
        try {
            host_->savePlacement();
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("Form_Unload"), e);
            failures << e.description;
        }
    }
    failures = screen_.shutdown(widths) + failures;
    if (state.gdbTemp)
        state.gdbTemp->close();
    return failures;
}

void frmTop::closeEvent(QCloseEvent *event)
{
    // The unload is never cancelled; files that could not be written are named before the program ends.
    if (!unloaded_) {
        unloaded_ = true;
        if (loaded_) {
            const QStringList failures = Form_Unload();
            if (!failures.isEmpty())
                MsgBox(QStringLiteral("다음 설정을 저장하지 못했습니다.\n") + failures.join(QLatin1Char('\n')),
                       vbExclamation, state.gsTitle);
        }
    }
    event->accept();
}

QWidget *makeFrmTop(AppState &state, ScreenHost &host)
{
    auto *screen = new frmTop(state, &host);
    if (!screen->Form_Load()) {
        delete screen;
        // After the start-up has finished setting the host up; the host lives until the program's loop ends.
        QTimer::singleShot(0, qApp, [&host] { host.endProgram(); });
        return nullptr;
    }
    host.addMenus(screen->screenMenus->headings);
    // The frame's 일정 tab opens the same one schedule window as the screen's button.
    if (auto *frame = dynamic_cast<MainForm *>(&host))
        frame->setScheduleOpener([&state, frame] { frmPlan::showOne(state, frame); });
    return screen;
}
