#pragma once
// The schedule window's search and sheet: the column headers over the boxes (a click searches its column: a
// period for 날짜, the search dialog for the others), the menu "찾기" with the same columns and 원래상태로,
// 전체보기, and 엑셀 (the sheet of a period under the conditions in force). It keeps the conditions in force.
#include "books/schedule.h"
#include "books/ui/plan_find_dialog.h"
#include "members/range_dialogs.h"
#include "platform/desktop.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
struct AppState;

namespace books::ui {

// A column of the schedule: its header's caption, and where the header and the grid's column stand, in twips.
struct PlanColumn {
    QString caption;
    double left;
    double width;
};
const std::array<PlanColumn, 5> &planColumns();

} // namespace books::ui

class PlanSearch : public QObject {
    Q_OBJECT
public:
    // What the search needs of the window; the dialogs and the opener are the window's seams, read when used.
    struct Screen {
        std::function<members::RangeResult()> askPeriod;
        std::function<PlanFindAnswer(int column)> askFind;
        std::function<bool(const QUrl &)> openFile;        // false: no program opened the sheet
        std::function<QDateTime()> now;
        std::function<books::ScheduleBook *()> book;       // none before the file is open
        std::function<bool()> entering;                    // a new entry is being typed: the headers keep still
        std::function<void()> showMonths;                  // the month list and its rows again (AddYear)
        std::function<void(const char *procedure, const std::function<void()> &body)> guarded;
    };
    // body: the window's area under its menu bar; mnuFind: the menu "찾기" of its menu bar.
    PlanSearch(AppState &state, Screen screen, QWidget *body, QMenu *mnuFind);

    const books::PlanFilter &filter() const { return msWhere; }
    void clearFilter() { msWhere = {}; }
    QString lastSheet() const { return lastSheet_; }

    void Label1_MouseDown(int index);
    void cmdFirst_Click();
    void xCmdExcel_Click();

    std::array<QLabel *, 5> Label1{};
    QPushButton *cmdFirst = nullptr;
    QPushButton *xCmdExcel = nullptr;
    std::array<QAction *, 5> mnuFindSql{};
    QAction *mnuFindSub3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    AppState &state_;
    Screen screen_;
    books::PlanFilter msWhere;
    QString lastSheet_;
};
