#pragma once
// The date range "기간별 검색" (frmFindDate): the member searches ask it, and so do the cash book and the schedule
// for their period. It hands its answer back as a value and in gsRet, gsRet2 of AppState. With it, the parts every
// range dialog shares (roster/ui/search_dialogs.h holds the others).
#include "members/range_dialogs.h"

#include <QDialog>
#include <array>
#include <functional>

class QDateEdit;
class QPushButton;
class QRadioButton;
struct AppState;

namespace rangedialog {
// optScope(0..1) at the top of a dialog: "전체 자료" chosen, "현재 검색된 자료" only under a filter.
std::array<QRadioButton *, 2> scopeButtons(QDialog *dialog, const AppState &state, double top);
// Command1(0) OK and Command1(1) cancel: picture buttons.
std::array<QPushButton *, 2> okCancel(QDialog *dialog, double left, double top);
// Runs a save of the dialog's memory; a failure is logged and shown, and costs only the memory.
void remember(const QString &source, const std::function<void()> &save);
} // namespace rangedialog

class frmFindDate : public QDialog {
    Q_OBJECT
public:
    // memberSearch: opened by a search of the member list; otherwise (cash book, schedule) there is no scope.
    frmFindDate(AppState &state, bool memberSearch, QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optScope{};
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    std::array<QPushButton *, 2> Command1{};

    void Command1_Click(int index);
    const members::RangeResult &answer() const { return answer_; }

private:
    AppState &state_;
    bool memberSearch_;
    members::RangeResult answer_;
};

// Shown modally over `parent`.
members::RangeResult askDateRange(AppState &state, bool memberSearch, QWidget *parent);
