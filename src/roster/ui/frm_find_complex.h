#pragma once
// The multi-condition search "복합 검색": nine condition rows (tick, field, comparison, word), And or Or, and
// three picture buttons (search, cancel, clear). The search writes the rows to 옵션/FindAll.brv, checks that a
// member matches and hands back the one condition that replaces the member list's filter.
#include "roster/complex_search.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
struct AppState;

class frmFindComplex : public QDialog {
    Q_OBJECT
public:
    // captions: the main screen's field captions; fieldNames: the member table's fields by position.
    frmFindComplex(AppState &state, const members::Captions &captions, const QStringList &fieldNames,
                   QWidget *parent = nullptr);

    std::array<QCheckBox *, roster::kComplexRows> chkFind{};
    std::array<QComboBox *, roster::kComplexRows> cboHang{};
    std::array<QComboBox *, roster::kComplexRows> cboFind{};
    std::array<QLineEdit *, roster::kComplexRows> txtFind{};
    std::array<QRadioButton *, 2> Option1{};    // And(그리고), Or (또는)
    std::array<QPushButton *, 3> Command1{};    // search, cancel, clear
    std::array<QLabel *, 3> Picture1{};
    QTimer *Timer1 = nullptr;

    void Command1_Click(int index);
    void Timer1_Timer();
    // The rows as the boxes hold them.
    roster::ComplexSearch rows() const;
    // The condition found members; nothing when cancelled, closed or nothing was ticked.
    const std::optional<members::Condition> &result() const { return result_; }

private:
    void fill(const roster::ComplexSearch &search);
    void search();

    AppState &state_;
    QStringList fieldNames_;
    std::optional<members::Condition> result_;
};

// Opens the dialog modally: the condition, or nothing when the filter is to stay.
std::optional<members::Condition> askComplexSearch(AppState &state, const members::Captions &captions,
                                                  const QStringList &fieldNames, QWidget *parent);
