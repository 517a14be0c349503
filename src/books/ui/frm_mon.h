#pragma once
// The cash book frmMon "장부관리": one month of table Money at a time, chosen in the month list, with the entry
// boxes above the grid, the month's totals, the totals from January and the balance under it, the search by
// column or by item name, and the statement of a period as a workbook. Opened modally from the dues panel's
// "장부작성"; every change is written when it is saved or deleted. The entry boxes with the views
// (books/ui/cash_entry_boxes.h) and the month's grid with its totals (books/ui/cash_month_grid.h) are bound by
// their own classes; the window binds the month list, the commands and the search, and keeps whether a new entry
// is being typed.
#include "books/cash_book.h"
#include "books/ui/cash_find_dialog.h"
#include "platform/desktop.h"
#include "members/range_dialogs.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class CashEntryBoxes;
class CashMonthGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct AppState;

class frmMon : public QDialog {
    Q_OBJECT
public:
    // Works on the open member file (AppError when there is none). `lastSaved` is the date of the last entry
    // saved since the program started; the opener keeps it from one opening to the next.
    frmMon(AppState &state, QDate &lastSaved, QWidget *parent = nullptr);
    ~frmMon() override;
    // Shows the cash book modally over the parent; a failure to open it is shown.
    static void showModal(AppState &state, QDate &lastSaved, QWidget *parent);

    std::array<QRadioButton *, 3> xOptJong{};
    QComboBox *xCboSuM = nullptr;
    QComboBox *xCboJiM = nullptr;
    QComboBox *xCboKumC = nullptr;
    QPushButton *xCmdFind = nullptr;
    QPushButton *mnuFind = nullptr;
    std::array<QAction *, 7> mnuFindSql{};
    QAction *mnuFindSub3 = nullptr;   // 원래상태로 (F5): as cmdFirst
    QDateEdit *xDTDate = nullptr;
    QPushButton *lblFirstUp = nullptr;
    QPushButton *lblFirstDown = nullptr;
    std::array<QLineEdit *, 5> txtMoney{};   // 1 적요, 2 수입, 3 지출, 4 내용
    std::array<QPushButton *, 5> cmdButton{};   // 0 save, 1 new, 2 delete, 4 close
    QPushButton *xCmdCancel = nullptr;
    QPushButton *cmdFirst = nullptr;
    QPushButton *PicCalc = nullptr;
    QPushButton *xCmdExcel = nullptr;
    QCheckBox *xChkJunC = nullptr;
    QListWidget *List2 = nullptr;
    QTableWidget *xGrdScore = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblCount2 = nullptr;
    std::array<QLabel *, 3> Label2{};   // 0 월계, 2 누계
    std::array<QLabel *, 4> lbltotal{};
    QLabel *gLblJanA = nullptr;

    // Seams: the find dialog, the period dialog, the desktop's program for the statement, the clock.
    std::function<std::optional<CashFindAnswer>()> askFind;
    std::function<members::RangeResult()> askPeriod;
    desktop::UrlOpener openFile = desktop::openUrl;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Browsing: the boxes show the grid's current entry; Entering: a new entry is being typed (신규 until 저장 or
    // 취소), while 항목별 찾기, 삭제, 닫기 and the month list keep still and 취소 stands in the place of 신규.
    enum class Mode { Browsing, Entering };
    Mode mode() const { return mode_; }
    bool entryOpen() const { return mode_ == Mode::Entering; }
    int view() const;
    const books::MonthView &shown() const { return shown_; }
    const books::CashSearch &search() const { return search_; }
    qint64 loadedSerial() const { return loaded_ ? loaded_->serial : 0; }

    void AddYear();
    void newList1();
    void psFillGrid();
    void DataRefresh(int position);
    void xOptJong_Click(int index);
    void psLoadRow();
    void save();
    void newEntry();
    void deleteEntry();
    void cancelEntry();
    void deleteMonth();
    void mnuFindSql_Click(int index);
    void xCmdFind_Click();
    void cmdFirst_Click();
    void xCmdExcel_Click();

private:
    void build();
    void buildMenu();
    void txtClear();
    // The mode, and the widgets following it.
    void setMode(Mode mode);
    void openMonth(const QString &month);
    void selectMonth(const QString &month);
    void showMonthOf(const QString &month, qint64 serial);
    void reloadAfterConflict();
    QComboBox *nameBox(int kind) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void guarded(const char *procedure, const std::function<void()> &body);

    AppState &state_;
    QDate &lastSaved_;
    CashEntryBoxes *boxes_ = nullptr;
    CashMonthGrid *grid_ = nullptr;
    Mode mode_ = Mode::Browsing;
    books::MonthView shown_;
    books::CashSearch search_;
    // The entry in the boxes as it was read (none: nothing loaded): a change or delete checks it still stands so.
    std::optional<books::CashEntry> loaded_;
    bool listClick_ = true;  // mbListClick
};
