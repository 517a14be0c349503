#pragma once
// The schedule's search dialog frmPlanFind "찾기": the column's caption, 비슷/아님/같음 and the word (완결/미결 for
// the done column), over all entries or within those found.
#include "books/schedule_search.h"

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the search dialog hands back.
struct PlanFindAnswer {
    bool accepted = false;
    bool wholeBook = true;   // "전체 자료"; false: "현재 검색된 자료"
    QString word;
    books::FindMode mode = books::FindMode::Like;
};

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
