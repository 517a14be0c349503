/*
 * Runs the cash book window: a list of months, the grid of the selected month and the boxes of one
 * entry. AddYear reads the months and picks one, openMonth reads it into shown_ under the current
 * search_, psFillGrid draws it, and psLoadRow copies the current row into the boxes and into
 * loaded_. Saving and deleting go to the database and then read the month again instead of
 * patching shown_. mode_ separates browsing from entering a new entry, and while one is open the
 * grid refuses to change rows.
 */
#include "books/ui/frm_mon.h"

#include "books/cash_statement.h"
#include "books/ui/cash_controls.h"
#include "books/ui/cash_entry_boxes.h"
#include "books/ui/cash_month_grid.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "members/code_lists.h"
#include "members/ui/date_range_dialog.h"
#include "shell/working_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <algorithm>

using books::ui::button;
using books::ui::dateOf;
using books::ui::label;
using twips::place;

namespace {

const QString kSource = QStringLiteral("Frmmoney");
const QString kDeleteTitle = QStringLiteral("삭   제");

} // namespace

// --- frmMon ---

frmMon::frmMon(AppState &state, QDate &lastSaved, QWidget *parent)
    : QDialog(parent), state_(state), lastSaved_(lastSaved)
{
    // Checked before anything is built, because the methods below dereference gdbMember without
    // asking again.
    if (!state_.gdbMember || !state_.gdbMember->isOpen())
        throw AppError(AppError::DatabaseError, QStringLiteral("열려 있는 회원 파일이 없습니다."), kSource);
    askFind = [this] { return askCashFind(this); };
    askPeriod = [this] { return askDateRange(state_, false, this); };
    build();
    // An AppError in here is shown by guarded and does not leave the constructor, so the window
    // still opens, with whatever was filled by then.
    guarded("Form_Load", [this] {
        boxes_->fillNames(members::readCodeLists(*state_.gdbMember));
        xDTDate->setDate(WorkingDate(state_));
        xOptJong[0]->setChecked(true);
        xOptJong_Click(0);
        // This comes last, as loading the first entry replaces the date and view set above. They
        // stay when there is no entry to load.
        AddYear();
    });
}

frmMon::~frmMon() = default;

void frmMon::showModal(AppState &state, QDate &lastSaved, QWidget *parent)
{
    // The constructor can throw before there is a window whose guarded could report it, so the
    // error is logged and shown here.
    try {
        frmMon w(state, lastSaved, parent);
        w.exec();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Load"), e);
        MsgBox(e.description, vbExclamation, state.gsTitle);
    }
}

void frmMon::build()
{
    setObjectName(QStringLiteral("frmMon"));
    setWindowTitle(QStringLiteral("장부관리"));
    setFont(QFont(QStringLiteral("굴림체"), 10));
    setFixedSize(twips::px(13305), twips::px(9135));

    // Made in the Tab order: the views and their name boxes, the search row, the date and the entry boxes, the
    // commands, the month list, the grid.
    CashEntryBoxes::Screen boxesScreen;
    boxesScreen.guarded = [this](const char *procedure, const std::function<void()> &body) {
        guarded(procedure, body);
    };
    boxes_ = new CashEntryBoxes(state_, std::move(boxesScreen), this);
    // These are copies of the pointers in boxes_, so they can be taken only after the widgets
    // exist. The date and amount boxes follow after buildBoxes for the same reason.
    xOptJong = boxes_->xOptJong;
    xCboSuM = boxes_->xCboSuM;
    xCboJiM = boxes_->xCboJiM;
    xCboKumC = boxes_->xCboKumC;
    xCmdFind = button(this, "xCmdFind", QStringLiteral("찾기"), QStringLiteral("내용 입력후 누르면 찾아줍니다."),
                      5280, 60, 795, 315);
    mnuFind = button(this, "mnuFind", QStringLiteral("항목별 찾기"), QString(), 6200, 60, 1300, 315);
    buildMenu();
    xCmdExcel = button(this, "xCmdExcel", QStringLiteral("엑셀"), QStringLiteral("엑셀로 선택된 데이타를 보냅니다."),
                       7600, 60, 1000, 315);
    xChkJunC = place(new QCheckBox(QStringLiteral("전체출력")), this, "xChkJunC", 7600, 420, 1300, 255);
    xChkJunC->setChecked(true);

    boxes_->buildBoxes();
    boxes_->besideName = xCmdFind;
    xDTDate = boxes_->xDTDate;
    lblFirstUp = boxes_->lblFirstUp;
    lblFirstDown = boxes_->lblFirstDown;
    txtMoney = boxes_->txtMoney;

    cmdButton[0] = button(this, "cmdButton_0", QStringLiteral("저장"), QStringLiteral("수정이나 저장할때 누르세요"),
                          12150, 1920, 1035, 600);
    cmdButton[1] = button(this, "cmdButton_1", QStringLiteral("신규"), QStringLiteral("새로 입력할때 누르세요"),
                          12150, 2640, 1035, 600);
    // It stands exactly where 신규 stands, and setMode shows one of the two at a time.
    xCmdCancel = button(this, "xCmdCancel", QStringLiteral("취소"), QStringLiteral("입력을 취소합니다."), 12150, 2640,
                        1035, 600);
    cmdButton[2] = button(this, "cmdButton_2", QStringLiteral("삭제"), QStringLiteral("현재 선택된 사람을 삭제합니다"),
                          12150, 3360, 1035, 600);
    cmdButton[4] = button(this, "cmdButton_4", QStringLiteral("닫기"), QStringLiteral("End"), 12150, 4080, 1035, 600);
    cmdFirst = button(this, "cmdFirst", QStringLiteral("처음"), QStringLiteral("검색하기 이전상태로 만듬"), 12150, 4800,
                      1035, 600);
    PicCalc = button(this, "PicCalc", QStringLiteral("계산기"), QString(), 12150, 5520, 1035, 600);
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { guarded("cmdButton_Click", [this] { save(); }); });
    connect(cmdButton[1], &QPushButton::clicked, this, [this] { guarded("cmdButton_Click", [this] { newEntry(); }); });
    connect(cmdButton[2], &QPushButton::clicked, this, [this] { guarded("cmdButton_Click", [this] { deleteEntry(); }); });
    connect(cmdButton[4], &QPushButton::clicked, this, &QDialog::accept);
    connect(xCmdCancel, &QPushButton::clicked, this, [this] { guarded("xcmdCancel_Click", [this] { cancelEntry(); }); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { guarded("cmdFirst_Click", [this] { cmdFirst_Click(); }); });
    connect(xCmdFind, &QPushButton::clicked, this, [this] { guarded("xCmdFind_Click", [this] { xCmdFind_Click(); }); });
    connect(xCmdExcel, &QPushButton::clicked, this, [this] { guarded("xCmdExcel_Click", [this] { xCmdExcel_Click(); }); });
    connect(PicCalc, &QPushButton::clicked, this, [] {
        // The programs are tried in this order. One that is found but does not start is passed
        // over for the next, and the message appears when none has started.
        for (const char *program : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"}) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
            if (!path.isEmpty() && QProcess::startDetached(path, {}))
                return;
        }
        MsgBox(QStringLiteral("계산기 프로그램을 찾지 못했습니다."), vbInformation);
    });

    label(this, "lblfirst_4", QStringLiteral("년월"), 270, 1950, 675, 255, Qt::AlignCenter);
    List2 = place(new QListWidget, this, "List2", 60, 2190, 1140, 5715);
    List2->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFC0; }"));
    List2->installEventFilter(this);
    // The signal also comes when code changes the row. AddYear and selectMonth clear listClick_
    // meanwhile, so the month is not read from here, though the counter is still updated.
    connect(List2, &QListWidget::currentRowChanged, this, [this] {
        guarded("List2_Click", [this] {
            if (listClick_)
                newList1();
            lblCount2->setText(QStringLiteral("%1 / %2").arg(List2->currentRow() + 1).arg(List2->count()));
        });
    });
    lblCount2 = label(this, "lblCount2", QStringLiteral("Count2"), 240, 8010, 855, 315);

    grid_ = new CashMonthGrid(this);
    xGrdScore = grid_->xGrdScore;
    lblCount = grid_->lblCount;
    Label2 = grid_->Label2;
    lbltotal = grid_->lbltotal;
    gLblJanA = grid_->gLblJanA;
    // Moving to another column of the same row fires this as well and loads the entry into the
    // boxes again.
    connect(xGrdScore, &QTableWidget::currentCellChanged, this, [this] { guarded("psLoadRow", [this] { psLoadRow(); }); });

    // 저장 is the window's main action: Enter on the controls without a meaning of their own for it (the views,
    // the grid, the month list) presses it. Enter in the date and the four entry boxes moves on along the tab
    // order, which ends on 저장; Enter in the item name box stays there.
    cmdButton[0]->setDefault(true);
    boxesKeepEnter(this);
    boxes_->installKeys();
    // Needs the menu button, the commands and the list to exist, so it stands at the end.
    setMode(Mode::Browsing);
}

void frmMon::buildMenu()
{
    auto *menu = new QMenu(mnuFind);
    menu->setObjectName(QStringLiteral("mnuFindMenu"));
    for (int i = 0; i < 7; ++i) {
        mnuFindSql[i] = menu->addAction(books::searchColumns().at(i));
        mnuFindSql[i]->setObjectName(QStringLiteral("mnuFindSql_%1").arg(i));
        // i is captured by value, since it becomes the column index for columnSearch long after
        // the loop has ended.
        connect(mnuFindSql[i], &QAction::triggered, this,
                [this, i] { guarded("mnuFindSql_Click", [&] { mnuFindSql_Click(i); }); });
    }
    menu->addSeparator();
    mnuFindSub3 = menu->addAction(QStringLiteral("원래상태로"));
    mnuFindSub3->setShortcut(QKeySequence(Qt::Key_F5));
    // Added to the window too, so that F5 works while the menu is closed.
    addAction(mnuFindSub3);
    connect(mnuFindSub3, &QAction::triggered, this, [this] { guarded("cmdFirst_Click", [this] { cmdFirst_Click(); }); });
    mnuFind->setMenu(menu);
}

void frmMon::guarded(const char *procedure, const std::function<void()> &body)
{
    // Only AppError is caught. An exception of another type passes through to the caller.
    try {
        body();
    } catch (const AppError &e) {
        LogError(kSource, QString::fromLatin1(procedure), e);
        MsgBox(QStringLiteral("%1\n%2").arg(e.number).arg(e.description), vbExclamation, state_.gsTitle);
    }
}

int frmMon::view() const { return boxes_->view(); }
QComboBox *frmMon::nameBox(int kind) const { return boxes_->nameBox(kind); }

// While an entry is open the month list, the search menu, 삭제 and 닫기 are disabled, so the month
// under the entry stays put. 저장 stays enabled in both modes.
void frmMon::setMode(Mode mode)
{
    mode_ = mode;
    const bool open = mode == Mode::Entering;
    cmdButton[1]->setVisible(!open);
    xCmdCancel->setVisible(open);
    for (QWidget *w : std::initializer_list<QWidget *>{mnuFind, cmdButton[2], cmdButton[4], List2})
        w->setEnabled(!open);
}

void frmMon::txtClear() { boxes_->txtClear(); }

// --- views and totals ---

void frmMon::xOptJong_Click(int index) { boxes_->xOptJong_Click(index); }

void frmMon::psFillGrid()
{
    // Filling the table and setting the current cell would fire currentCellChanged and load rows
    // midway. The signals are held back and psLoadRow is called once at the end.
    const QSignalBlocker block(xGrdScore);
    // Cleared before the early return below, so that an empty month leaves no entry from the month
    // before for save or deleteEntry to act on.
    loaded_.reset();
    grid_->fill(shown_, List2->count() > 0);
    if (shown_.entries.isEmpty()) {
        if (List2->count())
            txtMoney[1]->setFocus();
        return;
    }
    xGrdScore->setCurrentCell(0, 1);
    psLoadRow();
}

void frmMon::DataRefresh(int position)
{
    if (position < 0 || position >= shown_.entries.size())
        return;
    const books::CashEntry &e = shown_.entries[position];
    boxes_->show(e);
    // The whole entry is kept, not just its serial, because save and deleteEntry pass it on as the
    // state the user saw.
    loaded_ = e;
    grid_->writeRow(position + 1, e);
}

void frmMon::psLoadRow()
{
    // The move is refused by putting the current cell back on the highlighted row. Without the
    // blocker that step would call this method again and repeat the message.
    if (entryOpen()) {
        MsgBox(QStringLiteral("입력중인 데이타를 저장 또는 취소하셔야 합니다"), vbOKOnly);
        const QSignalBlocker block(xGrdScore);
        if (grid_->highlighted() > 0)
            xGrdScore->setCurrentCell(grid_->highlighted() - 1, xGrdScore->currentColumn());
        return;
    }
    const int r = xGrdScore->currentRow() + 1;
    // In an empty month the blank row gives r = 1 with no entries, and nothing is loaded.
    if (r < 1 || r > shown_.entries.size())
        return;
    DataRefresh(r - 1);
    grid_->highlight(r);
}

// --- months ---

void frmMon::openMonth(const QString &month)
{
    shown_ = books::openMonth(*state_.gdbMember, month, search_);
}

void frmMon::AddYear()
{
    txtClear();
    const QStringList months = books::monthList(*state_.gdbMember);
    // Clearing and refilling the list changes its current row. With the flag down those changes do
    // not read a month, and the chosen one is opened once below.
    listClick_ = false;
    List2->clear();
    List2->addItems(months);
    const int selected = books::monthToSelect(months, lastSaved_);
    List2->setCurrentRow(selected);
    listClick_ = true;
    // Rows count from 0, so index 2 of 12 months shows "3 / 12". With no month to select the label
    // keeps its text.
    lblCount2->setText(selected < 0 ? lblCount2->text()
                                    : QStringLiteral("%1 / %2").arg(selected + 1).arg(months.size()));
    if (selected < 0)
        shown_ = books::MonthView{};
    else
        openMonth(months[selected]);
    psFillGrid();
}

// Reads the selected month again under the current search_. The month list itself is left alone,
// unlike in AddYear.
void frmMon::newList1()
{
    txtClear();
    if (List2->currentRow() < 0)
        return;
    openMonth(List2->currentItem()->text());
    psFillGrid();
}

// Rebuilds and selects in the list without opening the month, so the caller has to run newList1
// afterwards, as showMonthOf does.
void frmMon::selectMonth(const QString &month)
{
    const QStringList months = books::monthList(*state_.gdbMember);
    listClick_ = false;
    List2->clear();
    List2->addItems(months);
    const int i = months.indexOf(month);
    // A month no longer in the list falls back to the choice monthToSelect makes without a date.
    List2->setCurrentRow(i >= 0 ? i : books::monthToSelect(months, {}));
    listClick_ = true;
    lblCount2->setText(QStringLiteral("%1 / %2").arg(List2->currentRow() + 1).arg(months.size()));
}

// The month of a saved entry, with that entry loaded.
void frmMon::showMonthOf(const QString &month, qint64 serial)
{
    selectMonth(month);
    // This already loads the first entry. If the serial is not among the entries read, that first
    // row stays loaded.
    newList1();
    for (int i = 0; i < shown_.entries.size(); ++i)
        if (shown_.entries[i].serial == serial) {
            xGrdScore->setCurrentCell(i, 1);   // loads the row
            break;
        }
}

void frmMon::deleteMonth()
{
    // The Delete key gets here without passing a button, so a selected month and the absence of an
    // open entry are checked first.
    if (List2->currentRow() < 0 || entryOpen())
        return;
    if (MsgBox(QStringLiteral("현재 선택된 년/월의 모든 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion,
               kDeleteTitle) != vbYes)
        return;
    const books::MonthDeleteOutcome out =
        books::deleteMonth(*state_.gdbMember, List2->currentItem()->text(), search_);
    MsgBox(out.message, out.done ? vbInformation : vbExclamation, state_.gsTitle);
    // The list is read again whether or not the deletion was done.
    AddYear();
}

// --- entries ---

void frmMon::save()
{
    const books::EntryForm form = boxes_->form();
    // Without a loaded entry there is nothing to update, so saving then adds too, even while
    // browsing. Adding passes serial 0 and no earlier state; an update passes both from loaded_.
    const bool adding = entryOpen() || !loaded_;
    QStringList &names = boxes_->names(form.kind);
    const books::EntryOutcome out = books::saveEntry(*state_.gdbMember, form, adding ? 0 : loaded_->serial, names,
                                                     adding ? std::nullopt : loaded_);
    // After a refusal the boxes and the mode stay as they are, so the user can correct the input.
    // A conflict with another copy is the exception and reloads the month.
    if (!out.done) {
        MsgBox(out.message, vbOKOnly | vbExclamation, state_.gsTitle);
        if (out.changedElsewhere)
            reloadAfterConflict();
        return;
    }
    // The drop-down holds its own copy of the names, so a new one is added to it by hand.
    if (out.codeAdded)
        nameBox(form.kind)->addItem(form.name);
    // lastSaved_ refers to the caller's variable, so the date outlives this window. newEntry and
    // AddYear start from it.
    lastSaved_ = form.date;
    // Has to come before showMonthOf, because psLoadRow refuses to load a row while an entry is
    // open.
    if (entryOpen())
        setMode(Mode::Browsing);
    // The month comes from the saved date, so an entry moved to another month is followed there.
    showMonthOf(books::monthOf(form.date.toString(QStringLiteral("yyyy-MM-dd"))), out.serial);
    cmdButton[1]->setFocus();
}

// Another copy changed or deleted the entry in the boxes: the month is read again, with that entry loaded when it
// is still in it.
void frmMon::reloadAfterConflict()
{
    // Taken first, since showMonthOf clears loaded_ on its way through psFillGrid.
    const qint64 serial = loadedSerial();
    showMonthOf(List2->currentRow() >= 0 ? List2->currentItem()->text() : QString(), serial);
}

void frmMon::newEntry()
{
    if (entryOpen())
        return;
    setMode(Mode::Entering);
    txtClear();
    // The last saved date comes first, which suits a run of entries for one day. Until there is
    // one, the working date is used.
    xDTDate->setDate(lastSaved_.isValid() ? lastSaved_ : WorkingDate(state_));
    txtMoney[1]->setFocus();
}

void frmMon::deleteEntry()
{
    if (MsgBox(QStringLiteral("현재 선택된 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion, kDeleteTitle) !=
        vbYes)
        return;
    // Remembered now, because reading the month again puts the current row back to the first.
    const int p = xGrdScore->currentRow();
    if (shown_.entries.isEmpty() || !loaded_) {
        psFillGrid();
        return;
    }
    const books::EntryOutcome out = books::deleteEntry(*state_.gdbMember, loaded_->serial, loaded_);
    if (!out.done) {
        MsgBox(out.message, vbOKOnly | vbExclamation, state_.gsTitle);
        if (out.changedElsewhere)
            reloadAfterConflict();
        return;
    }
    newList1();
    // The selection stays near the deleted row. If row index 4 of five entries goes, four remain
    // and the clamp to 0..3 gives 3, the new last row.
    if (shown_.entries.isEmpty())
        txtClear();
    else
        xGrdScore->setCurrentCell(std::clamp<int>(p, 0, int(shown_.entries.size()) - 1), 1);
}

void frmMon::cancelEntry()
{
    // Browsing is restored first, otherwise psLoadRow would refuse. Loading the current row then
    // overwrites what was typed.
    setMode(Mode::Browsing);
    if (!shown_.entries.isEmpty())
        psLoadRow();
}

// --- search ---

void frmMon::mnuFindSql_Click(int index)
{
    const std::optional<CashFindAnswer> answer = askFind();
    mnuFindSql[index]->setCheckable(true);
    mnuFindSql[index]->setChecked(true);
    // A cancelled dialog does not return early: a default outcome goes through the same steps
    // below.
    const books::CashSearchOutcome out =
        answer ? books::columnSearch(index, answer->word, answer->negate) : books::CashSearchOutcome{};
    mnuFindSql[index]->setChecked(false);
    // A refused search leaves the earlier search_ and the shown month in place.
    if (out.refused) {
        MsgBox(out.message, vbOKOnly | vbExclamation, state_.gsTitle);
        return;
    }
    // The search stays in force for months opened later, until another search replaces it or
    // cmdFirst_Click resets it.
    search_ = out.search;
    AddYear();
}

void frmMon::xCmdFind_Click()
{
    search_ = books::nameSearch(nameBox(view())->currentText());
    AddYear();
}

void frmMon::cmdFirst_Click()
{
    // Dropping the search reads just the selected month again, so the user stays where they were.
    search_ = {};
    newList1();
}

void frmMon::xCmdExcel_Click()
{
    const members::RangeResult period = askPeriod();
    if (!period.accepted)
        return;
    books::StatementRequest request;
    request.from = dateOf(period.from);
    request.to = dateOf(period.to);
    request.allKinds = xChkJunC->isChecked();
    request.view = view();
    // The statement is written under the search in force in the window, over the period asked for
    // and not just the month shown.
    request.search = search_;
    // Joins the working date with the present time of day: working date 2024-03-15 at 14:30 gives
    // 2024-03-15 14:30, whatever the calendar says.
    const QDateTime stamp(WorkingDate(state_), now().time());
    const books::StatementOutcome out =
        books::writeStatement(*state_.gdbMember, request, state_.gsAppPath, stamp, openFile);
    if (!out.message.isEmpty())
        MsgBox(out.message, out.written ? vbInformation : vbExclamation, state_.gsTitle);
}

// --- typing ---

bool frmMon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        guarded("List2_KeyDown", [this] { deleteMonth(); });
        // The key is consumed here, so the list does not handle Delete as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
