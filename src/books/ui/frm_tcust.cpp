/*
 * Edits the code lists of the open member file, one tab a kind. entries_ holds the list as read
 * from the database, shown_ the index of the entry in the value box, and the grid repeats entries_
 * row for row. A tab change runs psListAdd and a row change psRowMove, and both end in
 * DataRefreshDon, which sets box, arrow and highlight together. Leaving a row, a tab or the window
 * goes through mayLeave, except for a tab change while a new entry is typed. Saving writes to the
 * database first and touches entries_ and the grid afterwards.
 */
#include "books/ui/frm_tcust.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "books/ui/picture_button.h"
#include "common/ui/twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using books::ui::pictureButton;
using twips::place;

namespace {

const QString kSource = QStringLiteral("TCust");
const QColor kHighlight(0, 64, 128);
const QColor kPlainText(64, 0, 64);

} // namespace

frmTCust::frmTCust(AppState &state, QWidget *parent) : QWidget(parent, Qt::Window), state_(state)
{
    // Thrown before any widget is made, so the caller gets the error and no window. A failing
    // first load is different: guarded reports it and the window still opens.
    if (!state_.gdbMember || !state_.gdbMember->isOpen())
        throw AppError(AppError::DatabaseError, QStringLiteral("열려 있는 회원 파일이 없습니다."), kSource);
    db_ = state_.gdbMember;
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    guarded("Form_Load", [this] {
        // Tab 0 is already current once the tabs are added, so this emits no currentChanged and
        // psListAdd has to be called by hand.
        SSTab1->setCurrentIndex(0);
        psListAdd();
    });
}

frmTCust::~frmTCust() = default;

frmTCust *frmTCust::showOne(AppState &state, QWidget *owner)
{
    // The owner must not be null. A closed editor deletes itself (WA_DeleteOnClose), so the next
    // call finds no child and makes a new window with a fresh list.
    auto *w = owner->findChild<frmTCust *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new frmTCust(state, owner);
    w->showMaximized();
    w->raise();
    w->activateWindow();
    return w;
}

void frmTCust::build()
{
    setWindowTitle(QStringLiteral("코드등록"));
    setObjectName(QStringLiteral("frmTCust"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(230, 234, 216));
    setPalette(p);
    setFont(QFont(QStringLiteral("굴림체"), 10));
    // The window is still hidden, so Qt holds the resize event back until it is shown. resizeEvent
    // uses xFrame, which is made only below.
    resize(twips::px(15300), twips::px(9500));

    xFrame = place(new QWidget, this, "xFrame", 0, 0, 15000, 8865);
    xFrame->setFont(QFont(QStringLiteral("굴림체"), 11));
    SSTab1 = place(new QTabBar, xFrame, "SSTab1", 60, 210, 14835, 360);
    SSTab1->setExpanding(true);
    SSTab1->setDrawBase(false);
    for (const books::CodeKind &k : books::codeKinds())
        SSTab1->addTab(k.tab);

    auto *Frame1 = place(new QWidget, xFrame, "Frame1", 60, 570, 14835, 8205);
    Frame1->setAutoFillBackground(true);
    QPalette fp = Frame1->palette();
    fp.setColor(QPalette::Window, QColor(224, 224, 224));
    Frame1->setPalette(fp);

    gLblCode0 = place(new QLabel, Frame1, "gLblCode0", 4110, 810, 4035, 315);
    gLblCode0->setAlignment(Qt::AlignCenter);
    gLblCode0->setFrameShape(QFrame::Box);
    gLblCode0->setStyleSheet(QStringLiteral("color: white; background: rgb(77, 126, 208);"));
    xTxtCode0 = place(new QLineEdit, Frame1, "xTxtCode0", 4110, 1170, 4035, 315);
    xTxtCode0->setFont(QFont(QStringLiteral("굴림체"), 11));

    xGrdScore = place(new QTableWidget(0, 2), Frame1, "xGrdScore", 3780, 1530, 4725, 6525);
    xGrdScore->verticalHeader()->hide();
    xGrdScore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    xGrdScore->setSelectionMode(QAbstractItemView::NoSelection);
    xGrdScore->setColumnWidth(0, twips::px(330));
    xGrdScore->horizontalHeader()->setStretchLastSection(true);
    xGrdScore->verticalHeader()->setDefaultSectionSize(twips::px(300));

    // The arrow is a child of Frame1, not of the grid, so it does not scroll with the rows.
    // DataRefreshDon moves it up and down and keeps this left position.
    gPicStar = place(new QLabel(QStringLiteral("▶")), Frame1, "gPicStar", 3840 - 255, 1550, 255, 255);
    gPicStar->hide();

    xCmdSaveS = pictureButton(Frame1, "xCmdSaveS", QStringLiteral("document-save"), QStringLiteral("저장"), 8670,
                              1530, 705 + 300, 360);
    // Cancel and add share one place, 8670 by 2010; setMode shows exactly one of them.
    xCmdCancelS = pictureButton(Frame1, "xCmdCancelS", QStringLiteral("edit-undo"), QStringLiteral("취소"), 8670,
                                2010, 705 + 300, 360);
    xCmdAddNewS = pictureButton(Frame1, "xCmdAddNewS", QStringLiteral("list-add"), QStringLiteral("추가"), 8670,
                                2010, 705 + 300, 360);
    xCmdDeleteS = pictureButton(Frame1, "xCmdDeleteS", QStringLiteral("edit-delete"), QStringLiteral("삭제"), 8670,
                                2460, 705 + 300, 360);
    Command1 = pictureButton(Frame1, "Command1", QStringLiteral("go-home"), QStringLiteral("초기화면으로"), 10410,
                             7620, 2895, 465);
    // Has to follow the making of the buttons and the grid, since setMode uses their pointers.
    setMode(Mode::Showing);

    connect(SSTab1, &QTabBar::currentChanged, this, [this] {
        // Another tab empties the box, unless a new entry is being typed (it keeps the kind it was started in).
        if (!adding() && !mayLeave()) {
            // The signal arrives after the tab has changed, so staying means putting the tab of
            // the listed kind back. Unblocked, that would run this handler again and repeat the
            // question.
            const QSignalBlocker block(SSTab1);
            SSTab1->setCurrentIndex(listedKind_);
            return;
        }
        guarded("SSTab1_Click", [this] { psListAdd(); });
    });
    // Pressing the row that is already current emits no currentCellChanged, so presses are
    // connected as well as moves by keyboard.
    connect(xGrdScore, &QTableWidget::cellPressed, this, [this] { psRowMove(); });
    connect(xGrdScore, &QTableWidget::currentCellChanged, this, [this] { psRowMove(); });
    connect(xCmdAddNewS, &QPushButton::clicked, this, [this] { xCmdAddNewS_Click(); });
    connect(xCmdSaveS, &QPushButton::clicked, this, [this] { xCmdSaveS_Click(); });
    connect(xCmdCancelS, &QPushButton::clicked, this, [this] { guarded("xCmdCancelS_Click", [this] { xCmdCancelS_Click(); }); });
    connect(xCmdDeleteS, &QPushButton::clicked, this, [this] { guarded("xCmdDeleteS_Click", [this] { xCmdDeleteS_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmTCust::closeEvent(QCloseEvent *event)
{
    // An ignored event keeps the window open; an accepted one deletes it.
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Compares the text exactly: with "A" shown, "A " counts as unsaved and typing "A" again does not.
// While adding, any text counts, even a single space.
bool frmTCust::unsavedText() const
{
    const QString text = xTxtCode0->text();
    if (!adding() && shown_ >= 0 && shown_ < entries_.size())
        return text != entries_.at(shown_).value;
    // A new entry, or a list without entries, where 저장 adds what is typed.
    return !text.isEmpty();
}

bool frmTCust::mayLeave()
{
    if (!unsavedText())
        return true;
    switch (AskAboutUnsaved(state_.gsTitle)) {
    case LeaveAnswer::Save:
        // The save returns no result, so the text is compared again. A refused value or a failed
        // write leaves it unsaved, and the window stays.
        xCmdSaveS_Click();
        return !unsavedText();
    case LeaveAnswer::Drop:
        xCmdCancelS_Click();
        return true;
    case LeaveAnswer::Stay:
        break;
    }
    return false;
}

// The offset never goes below zero: a window 1000 wide around a frame 1200 wide would give -100,
// and the frame's left edge would be cut off.
void frmTCust::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame stays in the middle of the window, as the original centred it in the main frame.
    xFrame->move(std::max(0, (width() - xFrame->width()) / 2), std::max(0, (height() - xFrame->height()) / 2));
}

int frmTCust::kind() const { return SSTab1->currentIndex(); }

// Stops an AppError from leaving a Qt slot, logs it under the given procedure name and tells the
// user. Other exceptions pass through, and whatever body did before the throw remains done.
void frmTCust::guarded(const char *procedure, const std::function<void()> &body)
{
    try {
        body();
    } catch (const AppError &e) {
        LogError(kSource, QString::fromLatin1(procedure), e);
        MsgBox(QString::number(e.number) + QLatin1Char(' ') + e.description, vbExclamation);
    }
}

void frmTCust::psListAdd()
{
    const books::CodeKind &k = books::codeKinds().at(kind());
    // While a new entry is being typed, a tab change only shows another list: the text and the kind it goes to
    // stay, so the box keeps the heading of that kind.
    if (!adding()) {
        xTxtCode0->clear();
        gLblCode0->setText(k.header);
    }
    // Both indices belong to the old list and are dropped before the new one is read, so a failing
    // load leaves no entry shown.
    highlighted_ = -1;
    shown_ = -1;
    listedKind_ = kind();
    xGrdScore->clearContents();
    xGrdScore->setHorizontalHeaderLabels({QString(), k.header});
    entries_ = books::loadCodeKind(*db_, kind());
    // An empty list keeps one blank row, and shown_ stays -1, so the next save adds an entry.
    if (entries_.isEmpty()) {
        xGrdScore->setRowCount(1);
        gPicStar->hide();
        return;
    }
    xGrdScore->setRowCount(int(entries_.size()));
    for (int i = 0; i < entries_.size(); ++i) {
        xGrdScore->setItem(i, 0, new QTableWidgetItem);
        xGrdScore->setItem(i, 1, new QTableWidgetItem(entries_.at(i).value));
    }
    // While adding, no entry is picked, because DataRefreshDon would write its value over the text
    // being typed.
    if (!adding())
        DataRefreshDon(0);
}

// Makes one entry the shown one. A position outside the list only hides the arrow; box, shown_ and
// highlight stay as they are.
void frmTCust::DataRefreshDon(int position)
{
    // During a database write nothing may move shown_ or replace the text.
    if (saving_)
        return;
    gPicStar->hide();
    if (position < 0 || position >= entries_.size())
        return;
    shown_ = position;
    xTxtCode0->setText(entries_.at(position).value);
    {
        // Moving the current cell would otherwise signal psRowMove, which calls back into this
        // method.
        const QSignalBlocker block(xGrdScore);
        xGrdScore->setCurrentCell(position, 1);
    }
    // Scrolling comes first, because the cell's rectangle is measured in the viewport as it is
    // scrolled now.
    xGrdScore->scrollToItem(xGrdScore->item(position, 1));
    const QRect cell = xGrdScore->visualItemRect(xGrdScore->item(position, 0));
    const QPoint at = xGrdScore->viewport()->mapTo(gPicStar->parentWidget(), cell.topLeft());
    // Centres the arrow on the row: a cell 20 high and an arrow 16 high put it 2 below the cell's
    // top.
    gPicStar->move(gPicStar->x(), at.y() + (cell.height() - gPicStar->height()) / 2);
    gPicStar->setVisible(cell.isValid() && xGrdScore->viewport()->rect().intersects(cell));
    psViewLine(position);
}

// Moves the highlight by repainting just two cells, the old one and the new. Whoever replaces the
// grid's items must set highlighted_ to -1 first; a row without items is passed over.
void frmTCust::psViewLine(int gridRow)
{
    if (highlighted_ >= 0 && highlighted_ < xGrdScore->rowCount())
        if (QTableWidgetItem *old = xGrdScore->item(highlighted_, 1)) {
            old->setBackground(Qt::white);
            old->setForeground(kPlainText);
        }
    if (QTableWidgetItem *now = xGrdScore->item(gridRow, 1)) {
        now->setBackground(kHighlight);
        now->setForeground(Qt::white);
    }
    highlighted_ = gridRow;
}

void frmTCust::psRowMove()
{
    try {
        const int r = xGrdScore->currentRow();
        if (adding() || r < 0 || r >= entries_.size())
            return;
        if (r != shown_ && !mayLeave()) {
            // The grid has already moved, so the current cell goes back to the shown entry,
            // silently, or the question would come twice.
            const QSignalBlocker block(xGrdScore);
            xGrdScore->setCurrentCell(shown_, 1);
            return;
        }
        // A save inside mayLeave may have reloaded a shorter list; DataRefreshDon checks r against
        // it again.
        DataRefreshDon(r);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("psRowMove"), e);
    }
}

void frmTCust::setMode(Mode mode)
{
    mode_ = mode;
    const bool on = mode == Mode::Adding;
    xCmdAddNewS->setVisible(!on);
    xCmdCancelS->setVisible(on);
    xCmdDeleteS->setEnabled(!on);
    xGrdScore->setEnabled(!on);
    // Fixes the kind at the moment adding starts and is -1 otherwise. Code that needs it must read
    // it before switching back to Showing.
    addKind_ = on ? kind() : -1;
}

void frmTCust::xCmdAddNewS_Click()
{
    RunEvent(kSource, QStringLiteral("xCmdAddNewS_Click"), state_.gsTitle, [this] {
        // shown_ is left alone here, so that cancelling can return to the entry shown before.
        setMode(Mode::Adding);
        gLblCode0->setText(books::codeKinds().at(kind()).header);
        xTxtCode0->clear();
        xTxtCode0->setFocus();
    });
}

void frmTCust::xCmdSaveS_Click()
{
    const QString value = xTxtCode0->text();
    // A refused value ends the save before anything changes: mode and text stay, and the user can
    // correct it.
    if (const auto refusal = books::codeValueRefusal(value)) {
        MsgBox(*refusal, vbInformation, state_.gsTitle);
        xTxtCode0->setFocus();
        return;
    }
    RunEvent(kSource, QStringLiteral("xCmdSaveS_Click"), state_.gsTitle, [&] {
        // Saving into an empty list always adds.
        const bool add = adding() || entries_.isEmpty() || shown_ < 0;
        // The tab may have changed since the entry was started: begun on tab 2 with tab 5 now
        // showing, it is still written to kind 2.
        const int target = adding() ? addKind_ : kind();
        saving_ = true;
        bool written = false;
        qint64 row = 0;
        try {
            if (add) {
                row = books::addCodeEntry(*db_, target, value);
                written = true;
            } else {
                row = entries_.at(shown_).row;
                written = books::changeCodeEntry(*db_, row, value);
            }
        } catch (...) {
            // Left set, the flag would make every later DataRefreshDon return at once. After the
            // rethrow the mode and the typed text are unchanged, so the save can be tried again.
            saving_ = false;
            throw;
        }
        saving_ = false;
        // Must come before the reloads below, since psListAdd picks no entry while adding.
        setMode(Mode::Showing);
        // Only a change can end here, when the entry's row was no longer there to write.
        if (!written) {
            MsgBox(QStringLiteral("이 항목은 이미 삭제되었습니다. 목록을 다시 읽습니다."), vbInformation, state_.gsTitle);
            psListAdd();
            return;
        }
        if (add) {
            // A new entry is shown as the last row until the list is next loaded in order.
            if (target != kind()) {
                // The box still holds the text just saved, so the tab's own handler would ask
                // about it as unsaved.
                const QSignalBlocker block(SSTab1);
                SSTab1->setCurrentIndex(target);
                psListAdd();
                // The reloaded list has the new entry in its ordered place; A, B, C with B new
                // becomes A, C, B, as if it had been appended.
                for (int i = 0; i < entries_.size(); ++i)
                    if (entries_.at(i).row == row)
                        entries_.move(i, entries_.size() - 1);
            } else {
                entries_.append({row, value});
            }
            xGrdScore->setRowCount(int(entries_.size()));
            for (int i = 0; i < entries_.size(); ++i) {
                xGrdScore->setItem(i, 0, new QTableWidgetItem);
                xGrdScore->setItem(i, 1, new QTableWidgetItem(entries_.at(i).value));
            }
            // The items were just replaced, so no cell carries the old highlight.
            highlighted_ = -1;
            gLblCode0->setText(books::codeKinds().at(kind()).header);
            DataRefreshDon(int(entries_.size()) - 1);
        } else {
            // entries_ is updated before the refresh, which copies its value into the box and
            // would bring the old text back.
            entries_[shown_].value = value;
            xGrdScore->item(shown_, 1)->setText(value);
            DataRefreshDon(shown_);
        }
        xCmdAddNewS->setFocus();
    });
}

void frmTCust::xCmdCancelS_Click()
{
    setMode(Mode::Showing);
    gLblCode0->setText(books::codeKinds().at(kind()).header);
    // Returns to the entry shown before adding. If the tab was changed meanwhile, shown_ is -1 and
    // the first entry of the visible list is taken.
    if (shown_ >= 0)
        DataRefreshDon(shown_);
    else if (!entries_.isEmpty())
        DataRefreshDon(0);
    else
        xTxtCode0->clear();
}

void frmTCust::xCmdDeleteS_Click()
{
    if (MsgBox(QStringLiteral("정말로 삭제 하시겠습니까?"), vbYesNo, QStringLiteral("삭   제")) != vbYes)
        return;
    if (shown_ >= 0 && shown_ < entries_.size())
        books::deleteCodeEntry(*db_, entries_.at(shown_).row);
    else
        MsgBox(QStringLiteral("삭제할 내용이 없습니다"), vbOKOnly);
    // Rereads the list even when nothing was deleted, and shows its first entry. If the delete
    // throws, this is skipped and guarded reports the error.
    psListAdd();
}
