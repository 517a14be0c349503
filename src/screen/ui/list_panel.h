#pragma once
// The main screen's member list: the sort frame (two sort items, 정순/역순), the grid over the member list with its
// selection kept in the order it was made, the selection buttons (all, none, a range of positions),
// 목록확대/목록접기 with the column-order button beside it, and 처음상태. Sorting goes through the screen's state;
// the record display follows the grid's current row.
#include "members/list_columns.h"
#include "screen/ui/screen_hooks.h"

#include <QObject>
#include <QSignalBlocker>
#include <QSize>
#include <array>
#include <functional>
#include <utility>
#include <optional>

class QComboBox;
class QFrame;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;
struct AppState;


class ListPanel : public QObject {
    Q_OBJECT
public:
    // What the list needs of the screen beyond the screen's hooks (whose top holds the sort and the columns).
    struct Screen : ScreenHooks {
        explicit Screen(ScreenHooks hooks) : ScreenHooks(std::move(hooks)) {}
        std::function<void(int row)> showRecord;          // the record display on a row (-1: none)
        std::function<std::optional<int>()> shownRow;     // the row the record display shows; none before it exists
        std::function<void()> selectionChanged;           // the user changed the selection
        std::function<void()> selectAll;                  // 전체선택 under the print-exclusion rule
        std::function<void()> selectRange;                // 범위선택: the range window, then its rows
        std::function<bool()> clearing;                   // the screen is being cleared: the sort keeps still
        std::function<void(bool enlarged)> enlargedChanged;   // 목록확대 toggled
        std::function<void()> showColumnOrder;            // 목록순서
    };
    // panel: the member panel the controls lie on.
    ListPanel(AppState &state, members::MemberListModel &list, Screen screen, QWidget *panel);

    // The grid's current row, without touching the selection; the record display follows on its own.
    void setCurrent(int row);
    // setCurrent, then the record display on that row.
    void moveTo(int row);
    int currentRow() const;   // -1 without one

    // The sort controls from the screen's sort choice, without re-sorting.
    void showSort();
    // The two sort boxes' items (the sort list of the captions), without re-sorting.
    void setSortItems(const QStringList &items);
    void xCboItem_Click(int index);
    void OptSort_Click(int index);
    void DBGrid1_HeadClick(int column);
    void mnuListFirst_Click();
    void xCmdSheet_Click();
    void xCmdUnSelect_Click();

    bool enlarged() const { return enlarged_; }
    // The list's geometry for the panel's size, normal or enlarged.
    void layOut();
    // The grid's column widths, in twips.
    std::array<double, members::kGridColumns> columnWidths() const;
    void setColumnWidths(const std::array<double, members::kGridColumns> &widths);

    QFrame *xFrameSort = nullptr;
    std::array<QComboBox *, 2> xCboItem{};
    std::array<QRadioButton *, 2> OptSort{};
    QFrame *Frame5 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *cmdAllSelect = nullptr;
    QPushButton *xCmdUnSelect = nullptr;
    QPushButton *CmdTerm = nullptr;   // selects a block of list positions for printing
    QPushButton *xCmdSheet = nullptr;
    QPushButton *xCmdHangSet = nullptr;
    QPushButton *cmdFirst = nullptr;

private:
    std::array<QSignalBlocker, 4> muteSortControls();
    bool mayLeave() const;
    // Asked to stay: the grid's current row and selection back on the member shown.
    void stayOn(int row);
    void afterSort();

    AppState &state_;
    members::MemberListModel &list_;
    Screen screen_;
    QWidget *panel_;
    QWidget *cover_ = nullptr;   // hides the member panel behind the enlarged list
    bool enlarged_ = false;
};
