#pragma once
// The main screen's searches through dialogs: by payment date (the dues panel's month captions and its 찾기
// button), by print place (the caption 우편수신처) and the multi-condition search (찾  기 > 복합 검색). Each asks
// its dialog, narrows the filter through the common search step and has the screen reload the list; a payment or
// print-place search that finds nobody leaves list and filter as they were.
#include "members/field_captions.h"
#include "members/member_filter.h"
#include "roster/ui/search_dialogs.h"

#include <QObject>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QWidget;
struct AppState;

class MemberSearches : public QObject {
    Q_OBJECT
public:
    struct Screen {
        QWidget *window = nullptr;                  // the dialogs' parent
        std::function<bool()> entering;             // a member is being entered: the searches do nothing
        std::function<QStringList()> fieldNames;    // the member table's fields by position
        std::function<members::Captions()> captions;
        std::function<int()> workYear;              // the dues panel's working year
        std::function<void()> reload;               // RefreshJuso under the slots, first member shown
        std::function<bool()> dateMarked;           // the list is a payment-date result ("날짜로검색")
        std::function<void(bool)> setDateMarked;
        std::function<void(const QString &from, const QString &to)> setPeriod;   // the payment period found
        std::function<void()> afterPaymentButton;   // the focus after the dues panel's 찾기 (xCmdExcel)
        std::function<bool()> mayLeave;             // false: the user stays with unsaved edits, no search
    };

    MemberSearches(AppState &state, Screen screen, QObject *parent = nullptr);

    // The dialogs, replaceable by tests; by default the windows shown modally over the screen.
    std::function<members::RangeResult()> askDate;
    std::function<PrintPlaceAnswer()> askPlace;
    std::function<std::optional<members::Condition>()> askComplex;

    // A press on these labels runs their search.
    void bindMonthLabel(QLabel *label);
    void bindPrintPlaceLabel(QLabel *label);
    void bindPaymentButton(QPushButton *button);
    // The find menu's "복합 검색".
    QAction *addFindItem(QMenu *menu);

    void gLblDate_MouseDown();
    void xCmdFindIp_Click();
    void gLblPos_MouseDown();
    void mnuFindAll_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(const QString &procedure, const std::function<void()> &action);
    bool mayLeave() const;

    AppState &state_;
    Screen s_;
    QList<QObject *> monthLabels_;
    QObject *placeLabel_ = nullptr;
};
