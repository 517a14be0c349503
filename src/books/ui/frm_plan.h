#pragma once
// The schedule window frmPlan "스케쥴 관리": a month list on the left, the month's entries in the grid, the boxes
// of the current entry above it; save, new, cancel, delete and close; a search through the column headers and
// the menu "찾기"; the sheet of a period. Modeless, one per owner; it works on its own schedule file and leaves
// the main screen alone (it never sets gbBusy).
#include "books/schedule.h"
#include "books/schedule_search.h"
#include "platform/desktop.h"
#include "members/range_dialogs.h"

#include <QDateTime>
#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct AppState;

namespace db { class Database; }

// What the search dialog hands back.
struct PlanFindAnswer {
    bool accepted = false;
    bool wholeBook = true;   // "전체 자료"; false: "현재 검색된 자료"
    QString word;
    books::FindMode mode = books::FindMode::Like;
};

// The search dialog frmPlanFind "찾기": the column's caption, 비슷/아님/같음 and the word (완결/미결 for the done
// column), over all entries or within those found.
class frmPlanFind : public QDialog {
    Q_OBJECT
public:
    frmPlanFind(const QString &caption, int column, bool withinOffered, QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optScope{};
    QLabel *lblFind = nullptr;
    QComboBox *cboFind = nullptr;
    QLineEdit *txtFind = nullptr;
    QWidget *Frame1 = nullptr;
    std::array<QRadioButton *, 2> OptEnd{};
    std::array<QPushButton *, 2> Command1{};   // OK, cancel

    void Command1_Click(int index);
    const PlanFindAnswer &answer() const { return answer_; }

private:
    int column_;
    PlanFindAnswer answer_;
};

class frmPlan : public QWidget {
    Q_OBJECT
public:
    frmPlan(AppState &state, QWidget *parent = nullptr);
    ~frmPlan() override;
    // The owner's one schedule window, made when it has none (and when its file is found), brought forward.
    static frmPlan *showOne(AppState &state, QWidget *owner);

    // --- seams (tests replace them) ---
    std::function<members::RangeResult()> askPeriod;          // the period dialog
    std::function<PlanFindAnswer(int column)> askFind;       // frmPlanFind
    std::function<QString()> choosePlanFile;                 // another schedule file; empty: cancelled
    desktop::UrlOpener openFile;                             // the desktop's program for the sheet
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Finds and opens the schedule file and shows the month of today. False when there is no file to work on
    // (the user has been told or cancelled).
    bool Form_Load();

    std::array<QLabel *, 5> Label1{};
    std::array<QLineEdit *, 4> txtPlan{};
    QCheckBox *chkEnd = nullptr;
    QPushButton *lblFirstUp = nullptr;
    QPushButton *lblFirstDown = nullptr;
    QListWidget *List1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    std::array<QPushButton *, 5> cmdButton{};   // save, new, delete, cancel, close
    QPushButton *cmdFirst = nullptr;
    QPushButton *xCmdExcel = nullptr;
    QLabel *Data1 = nullptr;
    QMenu *mnuFind = nullptr;
    std::array<QAction *, 5> mnuFindSql{};
    QAction *mnuFindSub3 = nullptr;

    bool entering() const;   // a new entry is being typed
    const QList<books::PlanEntry> &rows() const { return rows_; }
    int currentRow() const { return current_; }
    const books::PlanFilter &filter() const { return msWhere; }
    QString planPath() const { return location_.path(); }
    QString lastSheet() const { return lastSheet_; }

    void CmdButton_Click(int index);
    void AddYear();
    void newList1();
    void cmdFirst_Click();
    void Label1_MouseDown(int index);
    void xCmdExcel_Click();
    void List1_Delete();
    void lblFirst_Click(int days);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void build();
    bool DefDbName();
    void showRows(const QList<books::PlanEntry> &rows, int current);
    void fillGridRow(int row);
    void Data1_Reposition();
    void txtClear();
    void setEntering(bool on);
    void gridEdited(int row, int column);
    void chkEnd_Click();
    void caption();
    QString today() const;
    void run(const char *procedure, const std::function<void()> &body);

    AppState &state_;
    books::PlanLocation location_;
    std::shared_ptr<db::Database> db_;
    std::unique_ptr<books::ScheduleBook> book_;
    QList<books::PlanEntry> rows_;
    int current_ = -1;
    books::PlanFilter msWhere;
    QString msLastDate;
    QString lastSheet_;
    bool mbListClick = false;
    bool mbSaving = false;
    bool filling_ = false;
};
