#pragma once
// The dues panel's list and sheet buttons and the main screen's Excel button: 미납자 and 납입자 replace the main
// list with the month's non-payers or payers, select them and write their month sheet; 납입 only lists; 전체내역
// writes the year sheet of the list; the Excel button writes the period sheet of a payment-date result, or else
// hands the selection to the export window. The sheets read the list's members by key: the list is not moved.
#include "data/print_table.h"
#include "dues/dues_sheets.h"
#include "dues/payer_lists.h"
#include "platform/desktop.h"
#include "members/field_captions.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class QPushButton;
class QWidget;
struct AppState;
namespace members { class MemberListModel; }

class DuesLists : public QObject {
    Q_OBJECT
public:
    struct Screen {
        QWidget *window = nullptr;                          // the dialogs' parent
        members::MemberListModel *list = nullptr;            // the main list
        std::function<int()> workYear;                      // the tag of xDtJobYear
        std::function<bool()> classShown;                   // the member-kind frame Frame9 is visible
        std::function<void()> showList;                     // the list was replaced: its first member shown
        std::function<void()> selectAll;                    // cmdAllSelect
        std::function<members::Captions()> captions;         // Label1(0..33)
        std::function<dues::Period()> period;               // the list's payment period; empty when none
        std::function<data::PrintSelection()> printSelection;   // the grid's selection for BuildPrintSelection
        std::function<void(const QString &tag)> openExport;    // xFrmHangSet with the tag of xCmdHangSet
    };

    // The dues panel's 미납자, 납입자, 납입 and 전체내역 buttons, which this binds.
    struct Buttons {
        QPushButton *mi, *na, *nap, *all;
    };
    DuesLists(AppState &state, Screen screen, const Buttons &buttons, QObject *parent);

    // Seams: the month window, the desktop's opener and the clock.
    std::function<dues::MonthChoice(const QString &mode)> askMonth;
    desktop::UrlOpener openUrl;
    std::function<QDateTime()> now;

    QString listMode;   // the tag of xCmdAll: the mode the last list button gave the month window

    QPushButton *xCmdMi = nullptr;    // 미납자
    QPushButton *xCmdNa = nullptr;    // 납입자
    QPushButton *xCmdNap = nullptr;   // 납입
    QPushButton *xCmdAll = nullptr;   // 전체내역

    void xCmdMi_Click();
    void xCmdNa_Click();
    void xCmdNap_Click();
    void xCmdAll_Click();
    void xCmdExcel_Click();

private:
    void runList(const QString &procedure, dues::ListButton button);
    void writeSheet(dues::SheetRequest request);
    void run(const QString &procedure, const std::function<void()> &action);

    AppState &state_;
    Screen s_;
};
