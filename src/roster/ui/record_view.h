#pragma once
// The record display bound to the member screen's widgets: on every change of the list's current row it fills
// the field boxes, their code boxes and option groups, the memos, the flags, the working year's twelve months, the
// arrears, the photo and the counters from roster::RecordScreen. Showing a member writes nothing to the member
// file: a Null shows as "", and the save repairs it (repairNulls). A flag box writes its field only when the
// user changes it. The record screen's commands (select-all, range, mail, the zip-code, column-order and schedule
// windows) are slots that the screen's buttons call.
//
// The code boxes copy their text into their field boxes as the user picks or types (the screen's code boxes are
// bound here; the screen does not bind them itself).
//
// The screen passes the widgets it already lays out (the field boxes, code boxes, and, when it has them, the
// DDD labels and the OptWhere / OptKum pairs); every other control of the display is made by RecordControls,
// inside panel(), which the screen places in its layout (or whose public controls it places one by one).
//
// A screen hosts it like this (grid being its QTableView over the same list):
//     RecordView::Boxes b;  /* txtData, codeBoxes, lblDDD, LblDDD2, OptWhere, OptKum, lblHelp */
//     view = new RecordView(state, list, b, panelParent);
//     view->activated = [..] { return <mbActivated>; };  view->selectAllPrint = [..] { return <menu ticked>; };
//     grid's currentRowChanged(row)        -> view->showRow(row)
//     grid's selectionChanged (the user's) -> view->userSelectionChanged(<selected rows, in the order selected>)
//     view's currentRowWanted(row)         -> grid->selectionModel()->setCurrentIndex(index(row, 0), NoUpdate)
//     view's selectionChanged()            -> view->showSelection(grid->selectionModel())
//     work-year picker changed             -> view->setWorkYear(year)
//     the buttons                          -> the command slots; the save calls repairNulls() first
#include "dues/dues_ticks.h"
#include "members/code_lists.h"
#include "roster/member_save.h"
#include "members/field_positions.h"
#include "roster/record_screen.h"

#include <QObject>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class DuesPanel;
class PhotoBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QItemSelectionModel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace members { class MemberListModel; }

class RecordView : public QObject {
    Q_OBJECT
public:
    // The screen's own widgets that the display fills. txtData is required; the rest may be nullptr (a missing
    // OptWhere / OptKum pair is made in panel(), a missing code box or DDD label is passed over).
    struct Boxes {
        std::array<QLineEdit *, members::kScreenFields> txtData{};
        std::array<QComboBox *, members::kCodeKinds> codeBoxes{};   // by code kind, as the screen keeps them
        QLabel *lblDDD = nullptr;
        QLabel *LblDDD2 = nullptr;
        std::array<QRadioButton *, 2> OptWhere{};
        std::array<QRadioButton *, 2> OptKum{};
        QLabel *lblHelp = nullptr;   // the help line; the mouse over ChkAdd writes its help there
    };

    RecordView(AppState &state, members::MemberListModel &list, const Boxes &boxes, QWidget *parent = nullptr);
    ~RecordView() override;

    // The controls made here, laid out; the screen puts this widget where the record display stands.
    QWidget *panel() const { return panel_; }
    roster::RecordScreen &screen() { return *screen_; }
    // The row shown last (-1 when none).
    int currentRow() const { return row_; }

    // --- what the screen tells the display ---
    std::function<bool()> activated = [] { return true; };         // mbActivated: flags are written only after it
    std::function<bool()> selectAllPrint = [] { return false; };   // mnuSelectAllPrint is ticked
    // Asked before a command of the display (select-all, a range) moves to another member: false stays.
    std::function<bool()> mayLeave;
    std::function<members::Captions()> captions;   // the field captions, which name a field another copy changed
    // The windows the commands open (nothing happens while unset). askRange is frmSelectTm: gsRet, gsRet2, both
    // empty when cancelled. openZip gets the tag of xCmdEditZip ("0" company, "1" home). openColumnOrder is
    // xFrmHangSet in the mode "Sun"; afterColumnOrder rebuilds the columns, the sort and the list.
    std::function<std::pair<QString, QString>()> askRange;
    std::function<void(const QString &tag)> openZip;
    std::function<void()> openColumnOrder;
    std::function<void()> afterColumnOrder;
    std::function<void()> openSchedule;
    // The desktop's opener for the mailto address (QDesktopServices by default).
    std::function<bool(const QUrl &)> openUrl;

    // --- the controls made here (element 0.. as on the screen) ---
    std::array<QPlainTextEdit *, 2> RtxtData{};   // 인물메모, 기타메모
    QCheckBox *xChkPrint = nullptr;               // 제외
    QCheckBox *ChkAdd = nullptr;                  // 상호인쇄
    std::array<QRadioButton *, 2> OptWhere{};     // 회사, 자택 (the screen's when given)
    std::array<QRadioButton *, 2> OptKum{};       // 일반, 평생회원 (the screen's when given)
    std::array<QRadioButton *, 2> xOptYangEum{};  // 양, 음
    std::array<QRadioButton *, 2> xOptSunNap{};   // 선납, 후납
    std::array<QRadioButton *, 2> xOptSungB{};    // 남, 여 (field 25)
    std::array<QRadioButton *, 2> xOptSuS{};      // 성명, 한자 (field 32)
    std::array<QLineEdit *, 12> xtxtDon{};        // the working year's amounts, January first
    std::array<QLineEdit *, 12> xTxtDate{};       // their payment dates
    std::array<QCheckBox *, 12> xCheckNap{};      // paid
    std::array<QLabel *, 12> gLblDate{};          // the month captions "1월".."12월"; the screen binds their search
    QPushButton *xCmdFindIp = nullptr;            // 찾기: the search by payment date
    QLabel *gLblMisu = nullptr;
    DuesPanel *duesPanel = nullptr;               // the month boxes above are its; ticks write through it
    PhotoBox *photo = nullptr;                    // gLblPhoto(0), gimgPhoto(0), cmdPDel(0)
    QLabel *lblCount = nullptr;
    QLabel *lblSelCount = nullptr;

    // What the screen shows now, as the save reads it.
    roster::MemberForm currentForm() const;
    // What the display loaded for the member it shows (the base of the save), taken after every display, save and
    // tick; none before the first display.
    const std::optional<roster::LoadedMember> &loaded() const { return loaded_; }
    // The screen as it stands becomes the base (a new member's entry starts from it).
    void rebase();
    // The screen shows edits the save would write that are not stored: typed boxes, memos, code boxes, options,
    // dues amounts and dates.
    bool unsavedEdits() const;

    QString msClearing;      // "Clear" while txtClear runs
    bool mbNapBusy = false;  // the program is setting the month boxes

public slots:
    // Data1_Reposition for a row of the list (-1 or an empty list: the empty screen, or nothing while a new member
    // is being entered).
    void showRow(int row);
    // The same for a member key (a member not in the list shows the empty screen).
    void showMember(qint64 codeman);
    // Shows the current row again (the working-year picker, a cancelled entry).
    void refresh() { showRow(row_); }
    // DataRefresh: makes the 0-based position (rounded to the nearest whole number) current, which shows it;
    // nothing on an empty list. A position outside the list is the caller's error: logged and thrown (AppError).
    void DataRefresh(double position);
    // The working year (the tag of xDtJobYear); shows the months of the new year.
    void setWorkYear(int year);
    // False while a new member is being entered (xCmdAddNew hidden): no flag is written, no photo added.
    void setAddNewVisible(bool visible);
    // txtClear: empties the screen but for 기수 and the code boxes; the defaults of a new member.
    void txtClear();
    // The save's Null repair of the current member: every Null field of its row becomes "" (0 for a non-text
    // field), in one transaction. Returns the number of fields repaired. Errors are logged and passed on.
    int repairNulls();

    // DBGrid1_SelChange: the rows the user has selected, in the order selected. With two or more, the row
    // added last becomes current (currentRowWanted); the counter reads "선택 : n".
    void userSelectionChanged(const QList<int> &rows);
    void cmdAllSelect_Click();
    void CmdTerm_Click();
    void xCmdMail_Click();
    void xCmdEditZip_Click();    // company address group
    void xCmdEditZip2_Click();   // home address group
    void xCmdHangSet_Click();
    void xCmdiLK_Click();
    // Shows screen().selection() in the grid's selection model (select-all costs a few ranges, not a row each).
    // Connect selectionChanged() to it; the grid's own change signal that this causes is not taken as the
    // user's (userSelectionChanged does nothing meanwhile).
    void showSelection(QItemSelectionModel *grid);

signals:
    // A command makes another row current: the screen moves the grid there (which should call showRow). When
    // the screen does not, the display shows that row itself.
    void currentRowWanted(int row);
    // The display changed the selection itself (the single row following the current one, select-all, a range):
    // the grid shows screen().selection().
    void selectionChanged();

private:
    void build(QWidget *parent);
    void bindCodeBoxes();
    void apply(const roster::ShownRecord &shown);
    void applyView(const members::RecordValues &view, bool clearing);
    void applyDues(const members::DuesView &dues);
    void showCounters(const roster::ShownRecord &shown);
    void moveTo(int row);
    void flagClicked(roster::FlagControl control, bool on);
    void selectionMoved();
    bool eventFilter(QObject *watched, QEvent *event) override;
    members::RecordValues viewOfBoxes() const;
    dues::TickContext tickContext() const;
    void takeLoaded(const roster::ShownRecord &shown);
    // The months a tick stored (or found changed elsewhere) are the base as the file holds them now.
    void monthsStored(const QList<int> &months, const members::StoredMonths &stored);
    void flagWritten(roster::FlagControl control, const roster::FlagWrite &write);

    AppState &state_;
    members::MemberListModel &list_;
    Boxes boxes_;
    std::unique_ptr<roster::RecordScreen> screen_;
    QWidget *panel_ = nullptr;
    int row_ = -1;
    int shows_ = 0;
    std::optional<roster::LoadedMember> loaded_;
    bool mirroring_ = false;   // the display is changing the grid's selection itself   // counts displays, so a command can tell whether the screen moved the grid
};
