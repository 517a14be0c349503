/*
 * Runs the schedule window over one schedule file: it finds and opens the file, lists its months,
 * loads one month into the grid and writes edits back through the book object. The loaded month is
 * held in memory in the same order as the grid rows, so a row index serves both, and the current
 * index decides what the entry boxes show. Loading must succeed before the window is shown,
 * because the month list and every save need the open book. Flags mute the grid's and month list's
 * own signals while code fills them, and the mode keeps a half-typed entry from being overwritten.
 */
#include "books/ui/frm_plan.h"

#include "books/plan_schema.h"
#include "books/ui/picture_button.h"
#include "books/ui/plan_entry_boxes.h"
#include "books/ui/plan_search.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "common/ui/twips.h"
#include "common/ui/window_helpers.h"
#include "members/ui/date_range_dialog.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>

using books::ui::pictureButton;
using twips::place;

namespace {

const QString kSource = QStringLiteral("frmPlan");

} // namespace

frmPlan::frmPlan(AppState &state, QWidget *parent) : QWidget(parent, Qt::Window), state_(state)
{
    // Closing destroys the window, so the next showOne finds no child and builds a new one that
    // opens the file again.
    setAttribute(Qt::WA_DeleteOnClose);
    askPeriod = [this] { return askDateRange(state_, false, this); };
    askFind = [this](int column) {
        frmPlanFind dialog(Label1[column]->text(), column, books::slotsInUse(state_), this);
        dialog.exec();
        return dialog.answer();
    };
    choosePlanFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("일정 파일 고르기"), state_.gsAppPath,
                                            QStringLiteral("일정 파일 (*.mdb);;모든 파일 (*)"));
    };
    openFile = [](const QUrl &url) { return desktop::openUrl(url); };
    build();
}

frmPlan::~frmPlan() = default;

// The owner must not be null, since it is searched for an existing window and becomes the parent
// of a new one.
frmPlan *frmPlan::showOne(AppState &state, QWidget *owner)
{
    // The empty name matches a window of this type under any name; only direct children count, so
    // one belonging to a nested widget is not taken for the owner's.
    auto *w = owner->findChild<frmPlan *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w) {
        w = new frmPlan(state, owner);
        // Loading comes before showing. A window that failed to load was never shown or closed, so
        // delete-on-close cannot clean it up and it is deleted here.
        if (!w->Form_Load()) {
            delete w;
            return nullptr;
        }
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmPlan::build()
{
    setObjectName(QStringLiteral("frmPlan"));
    setWindowTitle(QStringLiteral("스케쥴 관리"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE6, 0xEA, 0xD8));
    setPalette(p);
    auto *menuBar = new QMenuBar(this);
    mnuFind = menuBar->addMenu(QStringLiteral("찾기"));
    // Measured after the menu is added, so the body starts right below the bar and the fixed
    // height grows by the same amount.
    const int top = menuBar->sizeHint().height();
    auto *body = new QWidget(this);
    body->setGeometry(0, top, twips::px(11430), twips::px(7635));
    setFixedSize(twips::px(11430), twips::px(7635) + top);

    // Made in the Tab order: the boxes, the month list, the grid, the commands, then 전체보기 and 엑셀.
    PlanEntryBoxes::Screen boxesScreen;
    // The callbacks read the window's members at each call, so a clock or dialog replaced after
    // construction still takes effect.
    boxesScreen.now = [this] { return now(); };
    boxesScreen.focusNext = [this] { focusNextChild(); };
    boxesScreen.dateCheckedOnLeaving = [this] {
        return isVisible() && QApplication::focusWidget() != cmdButton[0];   // the save says it itself
    };
    boxes_ = new PlanEntryBoxes(state_, std::move(boxesScreen), body);
    txtPlan = boxes_->txtPlan;
    chkEnd = boxes_->chkEnd;
    lblFirstUp = boxes_->lblFirstUp;
    lblFirstDown = boxes_->lblFirstDown;
    List1 = place(new QListWidget, body, "List1", 60, 960, 1095, 6060);
    List1->installEventFilter(this);

    const std::array<books::ui::PlanColumn, 5> &columns = books::ui::planColumns();
    DBGrid1 = place(new QTableWidget(0, 5), body, "DBGrid1", 1200, 960, 9195, 6075);
    DBGrid1->setFont(QFont(QStringLiteral("굴림체"), 10));
    QStringList headings;
    for (const books::ui::PlanColumn &c : columns)
        headings << xTrim(c.caption);
    DBGrid1->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, twips::px(columns[i].width + (i ? 60 : 0)));
    // A whole date shows in its column with this program's fonts; the content column gives the room, so the five
    // still fit the grid.
    const int dateWidth = DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 14;
    DBGrid1->setColumnWidth(0, std::max(dateWidth, DBGrid1->columnWidth(0)));
    int others = 0;
    for (const int c : {0, 2, 3, 4})
        others += DBGrid1->columnWidth(c);
    // The content column takes what is left after both frame edges, the other four columns and a
    // scroll bar. With a grid of 600 pixels, a frame of 1, others of 300 and a bar of 16, it gets
    // 600 - 2 - 300 - 16 = 282.
    DBGrid1->setColumnWidth(1, DBGrid1->width() - 2 * DBGrid1->frameWidth() - others -
                                   DBGrid1->verticalScrollBar()->sizeHint().width());
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdButton[0] = pictureButton(body, "cmdButton_0", QStringLiteral("document-save"), QStringLiteral("저장"), 10470,
                                 60, 915, 405);
    // Cancel sits on the same spot as the new button below; setMode shows exactly one of the two.
    cmdButton[3] = pictureButton(body, "cmdButton_3", QStringLiteral("edit-undo"), QStringLiteral("취소"), 10470, 600,
                                 915, 405);
    cmdButton[1] = pictureButton(body, "cmdButton_1", QStringLiteral("document-new"), QStringLiteral("새로"), 10470,
                                 600, 915, 405);
    cmdButton[2] = pictureButton(body, "cmdButton_2", QStringLiteral("edit-delete"), QStringLiteral("삭제"), 10470,
                                 1140, 915, 405);
    cmdButton[4] = pictureButton(body, "cmdButton_4", QStringLiteral("window-close"), QStringLiteral("닫기"), 10470,
                                 1950, 915, 405);

    PlanSearch::Screen searchScreen;
    searchScreen.askPeriod = [this] { return askPeriod(); };
    searchScreen.askFind = [this](int column) { return askFind(column); };
    searchScreen.openFile = [this](const QUrl &url) { return openFile && openFile(url); };
    searchScreen.now = [this] { return now(); };
    // Asked for at each use, because the book does not exist until Form_Load and is gone again
    // after closing.
    searchScreen.book = [this] { return book_.get(); };
    searchScreen.entering = [this] { return entering(); };
    searchScreen.showMonths = [this] { AddYear(); };
    searchScreen.guarded = [this](const char *procedure, const std::function<void()> &body) {
        guarded(procedure, body);
    };
    search_ = new PlanSearch(state_, std::move(searchScreen), body, mnuFind);
    Label1 = search_->Label1;
    cmdFirst = search_->cmdFirst;
    xCmdExcel = search_->xCmdExcel;
    mnuFindSql = search_->mnuFindSql;
    mnuFindSub3 = search_->mnuFindSub3;
    Data1 = place(new QLabel, body, "Data1", 3900, 7110, 7515 - 1000, 345);

    for (int i = 0; i < 5; ++i)
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { CmdButton_Click(i); });
    // Bound to clicked, which only the user's action emits. Setting the check from code, as when
    // the boxes show another row, therefore writes nothing to the file.
    connect(chkEnd, &QCheckBox::clicked, this, [this] { guarded("chkEnd_Click", [this] { chkEnd_Click(); }); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (mbListClick)
            guarded("List1_Click", [this] { newList1(); });
    });
    // While showRows fills the grid the current cell moves by itself; those moves are ignored and
    // showRows sets the current index on its own.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_)
            return;
        current_ = row;
        Data1_Reposition();
    });
    // Rewriting a cell from code emits this signal too. Without the check, fillGridRow would start
    // a new save for its own text.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling_)
            guarded("DBGrid1_AfterColUpdate", [&] { gridEdited(row, column); });
    });
    // Needs the buttons and the month list to exist already, since it shows, hides and enables
    // them.
    setMode(Mode::Browsing);
    CenterForm(this);
}

// Handlers that fail put their flags and widgets back and rethrow, so the exception leaves the
// body and reaches RunEvent here.
void frmPlan::guarded(const char *procedure, const std::function<void()> &body)
{
    RunEvent(kSource, QString::fromLatin1(procedure), state_.gsTitle, body);
}

QString frmPlan::today() const { return boxes_->today(); }
const books::PlanFilter &frmPlan::filter() const { return search_->filter(); }
QString frmPlan::lastSheet() const { return search_->lastSheet(); }

// Settles location_, which Form_Load then opens. False means the user cancelled the question or
// the file choice, and nothing may be opened.
bool frmPlan::DefDbName()
{
    const books::PlanFileLookup found = books::findPlanFile(state_.gsAppPath);
    location_ = found.location;
    if (!found.missing)
        return true;
    // The pointer names a book that is not there (a moved or unplugged folder): the user decides; the pointer is
    // never turned to a new empty book behind his back.
    const int answer = MsgBox(location_.path() + QStringLiteral("\r\n일정 파일을 찾을 수 없습니다.\r\n\r\n"
                                                                "예: 이 자리에 새 일정 파일을 만듭니다.\r\n"
                                                                "아니오: 다른 일정 파일을 고릅니다."),
                              vbYesNoCancel | vbQuestion, state_.gsTitle);
    if (answer == vbYes) {
        // Closed at once, because Form_Load opens the file itself through its own connection.
        books::createPlanFile(location_.path())->close();
        return true;
    }
    if (answer == vbNo) {
        const QString chosen = choosePlanFile ? choosePlanFile() : QString();
        if (chosen.isEmpty())
            return false;
        location_ = books::locationOf(chosen);
        // The choice is written to the pointer so that it outlives this window; creating a file at
        // the old place needs no such write, as the location stays the same.
        books::writePlanPointer(state_.gsAppPath, location_);
        return true;
    }
    return false;
}

bool frmPlan::Form_Load()
{
    try {
        if (!DefDbName())
            return false;
        db_ = db::Database::open(location_.path());
        // A file can be a readable database and still hold no schedule, so the table is checked
        // before the book is built on it.
        if (!db_->hasTable(QStringLiteral("plan")))
            throw AppError(AppError::NotOurFile,
                           location_.path() + QStringLiteral("\r\n일정 파일이 아닙니다. 다른 파일을 고르세요."), kSource);
        book_ = std::make_unique<books::ScheduleBook>(db_);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Load"), e);
        MsgBox(e.description, vbInformation, state_.gsTitle);
        return false;
    }
    // The filter is cleared and the date set to today before AddYear, which reads both to decide
    // the month and its rows.
    search_->clearFilter();
    msLastDate = today();
    guarded("AddYear", [this] { AddYear(); });
    mbListClick = true;
    return true;
}

bool frmPlan::event(QEvent *e)
{
    // Coming back to the window shows the remembered month again, with what other windows changed; an entry
    // being typed is left as it is.
    if (e->type() == QEvent::WindowActivate && book_ && !entering()) {
        guarded("Form_Activate", [this] { AddYear(); });
        txtPlan[1]->setFocus();
    }
    return QWidget::event(e);
}

void frmPlan::closeEvent(QCloseEvent *e)
{
    // The book was built on the connection, so it goes first, then the connection is closed and
    // released.
    book_.reset();
    if (db_)
        db_->close();
    db_.reset();
    e->accept();
}

// --- the month list and the rows ---

void frmPlan::AddYear()
{
    // Rebuilds the month list from the file, selects the month of msLastDate and loads its rows,
    // starting at the first.
    const QStringList months = book_->months();
    if (months.isEmpty()) {
        List1->clear();
        showRows({}, -1);
        if (!entering())
            txtPlan[0]->setText(today());
        return;
    }
    // Clearing, filling and selecting each can change the current row. With the flag off, these
    // changes do not run newList1 and load a month in between.
    mbListClick = false;
    List1->clear();
    List1->addItems(months);
    const QString remembered = books::planMonth(msLastDate);
    const int at = int(months.indexOf(remembered));
    // A remembered month that is not in the list gives -1 from indexOf, and the first month is
    // selected instead.
    List1->setCurrentRow(at >= 0 ? at : 0);
    mbListClick = true;
    const bool byDate = !msLastDate.isEmpty();
    const QString month = byDate ? remembered : List1->currentItem()->text();
    // With a remembered date the rows come in the order they were added, which is also where
    // saveEntry appends a new one; picking a month by hand orders them by time.
    const books::MonthOrder order = byDate ? books::MonthOrder::ByAdded : books::MonthOrder::ByTime;
    showRows(book_->monthEntries(month, search_->filter(), order), 0);
}

// Does not touch msLastDate, so the next AddYear, for instance on returning to the window, goes
// back to the month of that date.
void frmPlan::newList1()
{
    if (!List1->currentItem())
        return;
    showRows(book_->monthEntries(List1->currentItem()->text(), search_->filter(), books::MonthOrder::ByTime), 0);
}

// Replaces the loaded rows and the grid together, keeping row r of the grid equal to rows_[r].
// Callers may pass rows_ itself after changing it.
void frmPlan::showRows(const QList<books::PlanEntry> &rows, int current)
{
    rows_ = rows;
    filling_ = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r)
        fillGridRow(r);
    // Keeps the wanted row inside the list: asking for row 4 when 4 rows remain gives row 3, and
    // an empty list gives -1.
    current_ = rows_.isEmpty() ? -1 : qBound(0, current, int(rows_.size()) - 1);
    if (current_ >= 0)
        DBGrid1->setCurrentCell(current_, 0);
    filling_ = false;
    // Called by hand because the current cell's signal was muted during the fill; the boxes and
    // the caption would otherwise keep the old entry.
    Data1_Reposition();
}

void frmPlan::fillGridRow(int row)
{
    const books::PlanEntry &e = rows_.at(row);
    // The earlier value is put back at the end, not false, because showRows calls this in a loop
    // and its own muting must last until the last row.
    const bool was = filling_;
    filling_ = true;
    // The cells are rewritten in place: this also runs from the change signal of one of them.
    const QString texts[5] = {e.date, e.content, e.time, e.remark, e.done ? books::kPlanDone : QString()};
    for (int c = 0; c < 5; ++c) {
        QTableWidgetItem *item = DBGrid1->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            // The done column is changed by its check box alone; its text cannot be typed over.
            if (c == 4)
                item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            DBGrid1->setItem(row, c, item);
        }
        item->setText(texts[c]);
        if (c == 4)
            item->setCheckState(e.done ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = was;
}

// Brings the boxes in line with the current row. They are left alone while a new entry is typed,
// so its text survives, and during a save; the caption is renewed in each case.
void frmPlan::Data1_Reposition()
{
    if (current_ < 0 || current_ >= rows_.size()) {
        if (!entering())
            txtClear();
    } else if (!mbSaving && !entering()) {
        boxes_->show(rows_.at(current_));
    }
    caption();
}

void frmPlan::caption()
{
    QString text = location_.path();
    // The position is counted from 1: current_ 2 of 12 rows reads "(3/12)".
    if (current_ >= 0 && !rows_.isEmpty())
        text += QStringLiteral("(%1/%2)").arg(current_ + 1).arg(rows_.size());
    Data1->setText(text);
    Data1->setToolTip(text);
}

void frmPlan::txtClear() { boxes_->clear(); }

// Changes only the mode and the widgets; the text in the boxes is the caller's to clear or reload.
// The month list is disabled so that the rows cannot change under an entry being typed.
void frmPlan::setMode(Mode mode)
{
    mode_ = mode;
    const bool on = mode == Mode::Entering;
    cmdButton[1]->setVisible(!on);
    cmdButton[3]->setVisible(on);
    cmdButton[2]->setEnabled(!on);
    cmdButton[4]->setEnabled(!on);
    List1->setEnabled(!on);
}

// --- entries ---

void frmPlan::CmdButton_Click(int index)
{
    guarded("CmdButton_Click", [&] {
        switch (index) {
        case 0:
            saveEntry();
            break;
        case 1:
            setMode(Mode::Entering);
            txtClear();
            // Set after the clearing, which would wipe it. The date of the last save is offered
            // first, so several entries for one day need it typed once.
            txtPlan[0]->setText(msLastDate.isEmpty() ? today() : msLastDate);
            txtPlan[1]->setFocus();
            break;
        case 2:
            deleteEntry();
            break;
        case 3:
            // The mode goes back first, because Data1_Reposition leaves the boxes alone while an
            // entry is being typed.
            setMode(Mode::Browsing);
            Data1_Reposition();
            break;
        case 4:
            close();
            break;
        }
    });
}

// Takes the boxes through the check and into the file, then updates the grid. A refusal or a
// failed write leaves the mode and the rows as they were.
void frmPlan::saveEntry()
{
    // With no rows loaded there is no current entry to change, so what stands in the boxes is
    // saved as a new one even without pressing the new button.
    const bool adding = entering() || rows_.isEmpty();
    const books::PlanEntry typed = boxes_->typed(adding ? books::PlanEntry() : rows_.at(current_));
    const books::CheckedEntry checked = books::checkedEntry(typed, now().date());
    if (!checked.refusal.isEmpty()) {
        MsgBox(checked.refusal, vbExclamation, state_.gsTitle);
        // The cursor goes to the date box when the typed date cannot be read, otherwise to the
        // time box.
        txtPlan[books::planDate(typed.date).isEmpty() ? 0 : 2]->setFocus();
        return;
    }
    books::PlanEntry entry = checked.entry;
    mbSaving = true;
    try {
        book_->save(entry, now());
    } catch (...) {
        // Left on, the flag would stop the boxes from following the grid for the rest of the
        // window's life.
        mbSaving = false;
        throw;
    }
    mbSaving = false;
    // The boxes take the checked forms, which may differ from what was typed.
    txtPlan[0]->setText(entry.date);
    txtPlan[2]->setText(entry.time);
    if (adding) {
        // Read before AddYear, which clears the list and with it the selection.
        const QString selected = List1->currentItem() ? List1->currentItem()->text() : QString();
        setMode(Mode::Browsing);
        // An entry of the selected month is added to the loaded rows and made current; another
        // month, or an empty grid, needs the list itself rebuilt.
        if (rows_.isEmpty() || books::planMonth(entry.date) != selected) {
            AddYear();
        } else {
            rows_.append(entry);
            showRows(rows_, int(rows_.size()) - 1);
        }
    } else {
        rows_[current_] = entry;
        fillGridRow(current_);
    }
    msLastDate = entry.date;
    cmdButton[1]->setFocus();
}

void frmPlan::deleteEntry()
{
    if (MsgBox(QStringLiteral("현재 선택된 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion,
               QStringLiteral("삭   제")) != vbYes)
        return;
    if (rows_.isEmpty()) {
        AddYear();
        return;
    }
    const int p = current_;
    // Removed from the file first; if that throws, the loaded rows and the grid still match it.
    book_->remove(rows_.at(p).id);
    rows_.removeAt(p);
    // The same index now holds the following entry, or the new last one: deleting index 1 of 5
    // shows the old index 2, deleting index 4 shows index 3.
    showRows(rows_, p);
}

// For an existing entry the mark is written at once, without the save button. While a new entry is
// typed nothing is written here.
void frmPlan::chkEnd_Click()
{
    if (entering() || current_ < 0)
        return;
    mbSaving = true;
    try {
        book_->setDone(rows_.at(current_).id, chkEnd->isChecked());
    } catch (...) {
        mbSaving = false;
        // The box returns to the stored state, so it does not show a mark the file never received.
        chkEnd->setChecked(rows_.at(current_).done);
        throw;
    }
    mbSaving = false;
    rows_[current_].done = chkEnd->isChecked();
    fillGridRow(current_);
}

// Saves one changed cell by checking the whole entry with that value in place. The column numbers
// must match the order in which fillGridRow writes the texts.
void frmPlan::gridEdited(int row, int column)
{
    if (row < 0 || row >= rows_.size())
        return;
    books::PlanEntry typed = rows_.at(row);
    const QTableWidgetItem *item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    switch (column) {
    case 0: typed.date = text; break;
    case 1: typed.content = text; break;
    case 2: typed.time = text; break;
    case 3: typed.remark = text; break;
    case 4: typed.done = item && item->checkState() == Qt::Checked; break;
    }
    // A cell is kept by the rules of its box: the date and the time in their forms, or refused.
    const books::CheckedEntry checked = books::checkedEntry(typed, now().date());
    if (!checked.refusal.isEmpty()) {
        // The row is rewritten from rows_, which still holds the old entry, so the refused text is
        // gone before the message appears.
        fillGridRow(row);
        MsgBox(checked.refusal, vbExclamation, state_.gsTitle);
        return;
    }
    books::PlanEntry entry = checked.entry;
    try {
        book_->save(entry, now());
    } catch (...) {
        fillGridRow(row);
        throw;
    }
    // Stored before the refill, which reads from rows_ and puts the checked form into the cells.
    rows_[row] = entry;
    fillGridRow(row);
    // The boxes show only the current row, so an edit of another row leaves them alone.
    if (row == current_)
        Data1_Reposition();
}

void frmPlan::lblFirst_Click(int days) { boxes_->stepDate(days); }

bool frmPlan::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == List1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        guarded("List1_KeyDown", [this] { List1_Delete(); });
        // The key is consumed here, even when the user answers no, so the list does not handle it
        // as well.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmPlan::List1_Delete()
{
    if (!List1->currentItem())
        return;
    if (MsgBox(QStringLiteral("현재 선택된 년/월의 모든 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion,
               QStringLiteral("삭   제")) != vbYes)
        return;
    book_->removeMonth(List1->currentItem()->text(), search_->filter());
    // The month may have no entries left, so the list is rebuilt along with the rows.
    AddYear();
}

// --- search and sheet ---

void frmPlan::cmdFirst_Click() { search_->cmdFirst_Click(); }
void frmPlan::Label1_MouseDown(int index) { search_->Label1_MouseDown(index); }
void frmPlan::xCmdExcel_Click() { search_->xCmdExcel_Click(); }
