#pragma once
// The small dialogs of the member searches: the number range "번호별 검색" (frmFindNo8), the date range "기간별
// 검색" (frmFindDate, in members/ui/date_range_dialog.h as the cash book and the schedule ask it too) and the
// print place "인쇄위치 찾기" (frmFindPos). Each hands its answer back as a value and in the dialog results of AppState (gsRet, gsRet2,
// gsFindWord) as the program has always read them. Their scope "전체 자료" sets the member list's conditions aside
// on OK; "현재 검색된 자료" is offered only while a filter is in force.
#include "members/range_dialogs.h"
#include "members/ui/date_range_dialog.h"

#include <QDialog>
#include <array>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppState;

class frmFindNo8 : public QDialog {
    Q_OBJECT
public:
    frmFindNo8(AppState &state, QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optScope{};
    QLineEdit *txtFirstNal = nullptr;
    QLineEdit *txtLastNal = nullptr;
    std::array<QPushButton *, 2> Command1{};   // OK, cancel

    void Command1_Click(int index);
    // Cancelled or closed until OK succeeds.
    const members::RangeResult &answer() const { return answer_; }

private:
    AppState &state_;
    members::RangeResult answer_;
};

class frmFindPos : public QDialog {
    Q_OBJECT
public:
    frmFindPos(AppState &state, QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optScope{};
    std::array<QRadioButton *, 2> OptNap{};   // 회사, 자택
    std::array<QPushButton *, 2> Command1{};

    void Command1_Click(int index);
    bool accepted() const { return accepted_; }
    bool home() const { return home_; }
    bool setAside() const { return setAside_; }

private:
    AppState &state_;
    bool accepted_ = false;
    bool home_ = false;
    bool setAside_ = false;
};

// The dialogs shown modally over `parent`.
members::RangeResult askNumberRange(AppState &state, QWidget *parent);
struct PrintPlaceAnswer {
    bool accepted = false;
    bool home = false;
    bool setAside = false;
};
PrintPlaceAnswer askPrintPlace(AppState &state, QWidget *parent);
