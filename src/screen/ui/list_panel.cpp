/*
 * Builds the sort frame, the grid and the buttons of the member list and turns their signals into
 * calls on the screen's hooks. A sort action asks mayLeave, changes the choice held by screen_.top
 * inside runTopEvent and ends in afterSort, which sets the controls from that choice and calls
 * afterList. A change of the grid's current row takes another path: a queued call asks mayLeave,
 * then either has showRecord display the row or lets stayOn put the grid back. The selection lives
 * both in the grid and in list_, and the selectionChanged handler carries the grid's changes over.
 */
#include "screen/ui/list_panel.h"

#include "common/app_state.h"
#include "common/busy_guard.h"
#include "members/member_list.h"
#include "roster/ui/member_panel_layout.h"
#include "screen/top_screen.h"
#include "screen/ui/top_event.h"
#include "roster/ui/panel_controls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>

using roster::ui::button;
using roster::ui::frame;
using twips::place;

ListPanel::ListPanel(AppState &state, members::MemberListModel &list, Screen screen, QWidget *panel)
    : QObject(panel), state_(state), list_(list), screen_(std::move(screen)), panel_(panel)
{
    cover_ = new QWidget(panel);
    cover_->setObjectName(QStringLiteral("listCover"));
    // A plain child widget paints no background of its own, so without this the panel would show
    // through the cover.
    cover_->setAutoFillBackground(true);
    cover_->hide();
    xFrameSort = frame(panel, "xFrameSort", 90, 6390, 5835, 405);
    for (int i = 0; i < 2; ++i) {
        // The second box starts at 60 + 1635 = 1695 twips, 60 past the right edge of the first (60
        // + 1575 = 1635).
        xCboItem[i] = place(new QComboBox, xFrameSort, i == 0 ? "xCboItem_0" : "xCboItem_1", 60 + i * 1635, 45,
                            1575, 315);
        xCboItem[i]->setToolTip(QStringLiteral("선택된 항목으로 정렬"));
        xCboItem[i]->setMaxVisibleItems(20);
        // This signal also fires when code changes the index, which is why showSort and
        // setSortItems mute the boxes first.
        connect(xCboItem[i], &QComboBox::currentIndexChanged, this, [this, i] { xCboItem_Click(i); });
    }
    OptSort[0] = place(new QRadioButton(QStringLiteral("정순")), xFrameSort, "OptSort_0", 3450, 75, 900, 255);
    OptSort[1] = place(new QRadioButton(QStringLiteral("역순")), xFrameSort, "OptSort_1", 4440, 75, 900, 255);
    OptSort[0]->setToolTip(QStringLiteral("가나다순"));
    OptSort[1]->setToolTip(QStringLiteral("가나다 역순"));
    for (int i = 0; i < 2; ++i)
        connect(OptSort[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // One click toggles both buttons, one on and one off; acting on the one switched on
            // keeps it to a single sort.
            if (on)
                OptSort_Click(i);
        });

    Frame5 = frame(panel, "Frame5", 90, 6840, 4575, 2235);
    DBGrid1 = new QTableView(Frame5);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(0, 0, Frame5->width() - twips::px(50), Frame5->height() - twips::px(20));
    // The grid gets the selection model for this list here, so the call has to precede the
    // connections to selectionModel() below.
    DBGrid1->setModel(&list_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    DBGrid1->setTabKeyNavigation(false);   // the arrows walk the cells; Tab goes on to the next control
    DBGrid1->verticalHeader()->setDefaultSectionSize(twips::px(270));
    // The row numbers size their column to the widest number the list holds.
    DBGrid1->verticalHeader()->setMinimumWidth(twips::px(180));
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListPanel::DBGrid1_HeadClick);
    // The selection is kept in the order the user made it: each newly selected row goes to the end.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                // Deselected rows are dropped before new ones are appended. With rows 2 and 5
                // selected, a plain click on 7 removes both and then adds 7. A row that still
                // counts as selected in the grid keeps its place in the order.
                for (const QItemSelectionRange &r : deselected)
                    for (int row = r.top(); row <= r.bottom(); ++row)
                        if (!DBGrid1->selectionModel()->isRowSelected(row, {}))
                            list_.deselect(row);
                for (const QItemSelectionRange &r : selected)
                    list_.selectRows(r.top(), r.bottom());
                screen_.selectionChanged();
            });
    // The grid moves its current row before it applies the click's selection; the record display runs after it,
    // so that a single selected row follows the current member while a ctrl-click still adds to the selection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &) {
                // The queued call reads the current index when it runs, not the one the signal
                // carried, so after several quick moves it works on the last row.
                QMetaObject::invokeMethod(this, [this] {
                    const QModelIndex current = DBGrid1->selectionModel()->currentIndex();
                    const std::optional<int> shown = screen_.shownRow();
                    // An unchanged row ends the matter here. That covers the signals raised by
                    // moveTo, which shows its row at once, and by stayOn, which returns to the row
                    // already shown; without the test a refusal would lead to another question.
                    if (state_.gbBusy || !shown || *shown == current.row())
                        return;
                    if (!mayLeave()) {
                        stayOn(*shown);
                        return;
                    }
                    // Read again because mayLeave runs code of the screen that may move the row or
                    // re-read the list; an invalid index becomes -1, no record.
                    const QModelIndex now = DBGrid1->selectionModel()->currentIndex();
                    screen_.showRecord(now.isValid() ? now.row() : -1);
                }, Qt::QueuedConnection);
            });

    cmdAllSelect = button(panel, "cmdAllSelect", QStringLiteral("전체선택"), 4740, 6870, 1185);
    xCmdUnSelect = button(panel, "xCmdUnSelect", QStringLiteral("선택해제"), 4740, 7290, 1185);
    CmdTerm = button(panel, "CmdTerm", QStringLiteral("범위선택"), 4740, 7710, 1185);
    CmdTerm->setToolTip(QStringLiteral("처음위치부터 끝 위치까지 선택"));
    // The layout and column-order buttons sit below the enlarged list, so they stay within reach.
    xCmdSheet = button(panel, "xCmdSheet", QStringLiteral("목록확대"), 6030, 8700, 1185);
    xCmdHangSet = button(panel, "xCmdHangSet", QStringLiteral("목록순서"), 7290, 8700, 1185);
    xCmdHangSet->hide();
    cmdFirst = button(panel, "cmdFirst", QStringLiteral("처음상태"), 4740, 8700, 1185);
    // Select-all follows the print-exclusion rule of the record display; the button stays hidden until the list
    // is reloaded.
    connect(cmdAllSelect, &QPushButton::clicked, this, [this] {
        cmdAllSelect->hide();
        screen_.selectAll();
    });
    connect(xCmdUnSelect, &QPushButton::clicked, this, &ListPanel::xCmdUnSelect_Click);
    connect(CmdTerm, &QPushButton::clicked, this, [this] { screen_.selectRange(); });
    connect(xCmdSheet, &QPushButton::clicked, this, &ListPanel::xCmdSheet_Click);
    connect(xCmdHangSet, &QPushButton::clicked, this, [this] { screen_.showColumnOrder(); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] {
        if (mayLeave())
            screen_.showAll();
    });
}

// An unset hook counts as permission; calling an empty std::function would throw.
bool ListPanel::mayLeave() const { return !screen_.mayLeave || screen_.mayLeave(); }

void ListPanel::stayOn(int row)
{
    // The display may show no row (-1), or one past the end of a list that has become shorter; the
    // grid then stays where it is.
    if (row < 0 || row >= list_.count())
        return;
    // The grid back on the member shown, selected as the display selects a current member.
    setCurrent(row);
    // setCurrent leaves the selection alone, so it is replaced separately, and the
    // selectionChanged handler passes the difference on to list_.
    DBGrid1->selectionModel()->select(list_.index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListPanel::setCurrent(int row)
{
    // NoUpdate is what spares the selection; a changed row still emits currentRowChanged and so
    // queues the display.
    DBGrid1->selectionModel()->setCurrentIndex(list_.index(row, 0), QItemSelectionModel::NoUpdate);
}

// Shows the record directly instead of waiting for the queued call, and does not itself ask
// mayLeave.
void ListPanel::moveTo(int row)
{
    setCurrent(row);
    screen_.showRecord(row);
}

int ListPanel::currentRow() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListPanel::showSort()
{
    const members::SortChoice s = screen_.top->sortChoice();
    // The guard needs a name: an unnamed one would be destroyed at once and the controls would
    // signal again. Unmuted, the changes below would re-enter xCboItem_Click and OptSort_Click.
    const auto mute = muteSortControls();
    xCboItem[0]->setCurrentIndex(s.first);
    xCboItem[1]->setCurrentIndex(s.second);
    // Checking one button unchecks the other, since radio buttons under one parent exclude each
    // other.
    OptSort[s.ascending ? 0 : 1]->setChecked(true);
}

void ListPanel::setSortItems(const QStringList &items)
{
    const auto mute = muteSortControls();
    for (QComboBox *box : xCboItem) {
        // clear takes the index to -1 and a non-empty addItems takes it to 0; muted, neither
        // counts as a choice. The boxes then stand on the first item until showSort sets them.
        box->clear();
        box->addItems(items);
    }
}

// The signals stay blocked for as long as the caller keeps the returned array.
std::array<QSignalBlocker, 4> ListPanel::muteSortControls()
{
    // The window setting the sort controls itself does not re-sort the list.
    return {QSignalBlocker(xCboItem[0]), QSignalBlocker(xCboItem[1]), QSignalBlocker(OptSort[0]),
            QSignalBlocker(OptSort[1])};
}

void ListPanel::afterSort()
{
    // The controls are set from the stored choice first, as a header click or a reset can change
    // it without touching them.
    showSort();
    screen_.afterList();
}

// By the time this runs the box already shows the new item, so a refusal has to put the old one
// back.
void ListPanel::xCboItem_Click(int index)
{
    if (!mayLeave()) {
        showSort();   // the sort controls as the list stands
        return;
    }
    const int item = xCboItem[index]->currentIndex();
    runTopEvent(state_, QStringLiteral("xCboItem_Click"), [&] { screen_.top->pickSortItem(index, item); });
    afterSort();
}

void ListPanel::OptSort_Click(int index)
{
    // Checked before mayLeave, so clearing the screen raises no question about leaving the record.
    if (screen_.clearing())
        return;
    if (!mayLeave()) {
        showSort();   // the sort controls as the list stands
        return;
    }
    // Button 0 means ascending and button 1 descending, the same mapping showSort uses.
    runTopEvent(state_, QStringLiteral("OptSort_Click"), [&] { screen_.top->setAscending(index == 0); });
    afterSort();
}

// The header passes the logical section, which is the model's column wherever the column stands on
// screen.
void ListPanel::DBGrid1_HeadClick(int column)
{
    if (!mayLeave()) {
        showSort();   // the sort controls as the list stands
        return;
    }
    runTopEvent(state_, QStringLiteral("DBGrid1_HeadClick"), [&] { screen_.top->headerClicked(column); });
    afterSort();
}

void ListPanel::mnuListFirst_Click()
{
    if (!mayLeave()) {
        showSort();   // the sort controls as the list stands
        return;
    }
    runTopEvent(state_, QStringLiteral("mnuListFirst_Click"), [&] { screen_.top->resetListOrder(); });
    afterSort();
}

void ListPanel::xCmdSheet_Click()
{
    // Flipped before layOut, which reads the flag to choose the geometry.
    enlarged_ = !enlarged_;
    layOut();
    xCmdHangSet->setVisible(enlarged_);
    xCmdSheet->setText(enlarged_ ? QStringLiteral("목록접기") : QStringLiteral("목록확대"));
    screen_.enlargedChanged(enlarged_);
}

void ListPanel::layOut()
{
    // Computed from the panel's size at this moment, so a later resize of the panel needs another
    // call.
    const roster::ui::ListGeometry g = roster::ui::listGeometry(enlarged_, panel_->size(), cmdFirst->y());
    xFrameSort->setGeometry(g.sortFrame);
    Frame5->setGeometry(g.listFrame);
    // No layout manager ties the grid to Frame5, so its size is set by hand.
    DBGrid1->resize(g.grid);
    cover_->setGeometry(g.cover);
    cover_->setVisible(enlarged_);
    if (enlarged_) {
        // The order matters: the cover goes above the panel's other controls, then the list and
        // the sort frame above the cover. Raised last, the cover would hide them too. Folding the
        // list needs no restacking, since the cover is hidden.
        cover_->raise();
        Frame5->raise();
        xFrameSort->raise();
    }
}

void ListPanel::xCmdUnSelect_Click()
{
    {
        // The inner block ends the guard before moveTo, so the first record is displayed after the
        // busy state is over.
        const BusyGuard busy(state_);
        // Undoes the hiding done by the select-all button's own handler.
        cmdAllSelect->show();
        DBGrid1->clearSelection();
        // The grid's signal deselects row by row; this empties list_ even of rows the grid did not
        // have selected.
        list_.clearSelection();
    }
    if (list_.count() > 0)
        moveTo(0);
}

std::array<double, members::kGridColumns> ListPanel::columnWidths() const
{
    std::array<double, members::kGridColumns> widths{};
    // Converted to twips here and back to pixels in setColumnWidths, with c the logical column in
    // both. Qt reports a hidden section as 0 wide.
    for (int c = 0; c < members::kGridColumns; ++c)
        widths[c] = twips::of(DBGrid1->horizontalHeader()->sectionSize(c));
    return widths;
}

void ListPanel::setColumnWidths(const std::array<double, members::kGridColumns> &widths)
{
    // The header must already hold kGridColumns sections, so the model has to supply its columns
    // before this is called.
    for (int c = 0; c < members::kGridColumns; ++c)
        DBGrid1->horizontalHeader()->resizeSection(c, twips::px(widths[c]));
}
