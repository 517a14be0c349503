#pragma once
// frmDouble, the duplicates window: the rows the duplicate search wrote to 중복테이블 in a list, the fields of the
// current row beside it, and the deletes of extra members, which go into the recycle bin with their dues. What the
// list holds, what delete-all removes and how a member is moved are roster core (duplicates.h, recycle_bin.h);
// this window binds them.
#include "roster/duplicates.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
struct AppState;

class frmDouble : public QDialog {
    Q_OBJECT
public:
    // sameField: the position paired with the name in the search (giSameField; 1 for the name alone).
    frmDouble(AppState &state, int sameField, QWidget *parent = nullptr);

    QTableView *DBGrid1 = nullptr;
    QLabel *Data1 = nullptr;                 // "현/전 : k/N"
    std::array<QLineEdit *, roster::kComparedFields> txtData{};
    std::array<QLabel *, roster::kComparedFields> Label1{};
    QLabel *lblDDD = nullptr;
    QCheckBox *ChkAdd = nullptr;
    std::array<QRadioButton *, 2> OptWhere{};
    std::array<QPushButton *, 2> cmdGet{};   // 0 deletes the current member, 1 closes
    QPushButton *cmdAllSelect = nullptr;     // deletes every repeated member and closes
    QPushButton *cmdJuso = nullptr;          // company / home address

    const roster::DuplicateList &list() const { return list_; }
    int currentRow() const { return row_; }
    bool homeShown() const { return homeShown_; }
    int membersMoved() const { return moved_; }

    void cmdGet_Click(int index);
    void cmdAllSelect_Click();
    void cmdJuso_Click();
    // Data1_Reposition: shows a row of the list (-1: none).
    void showRow(int row);

private:
    void build();
    void Form_Load();
    void AddGrid(int position, int field, double width);
    void fillGrid();
    void showAddressGroup();
    void showDdd();
    QString field(int row, const QString &name) const;

    AppState &state_;
    int sameField_;
    roster::DuplicateList list_;
    QStandardItemModel *model_ = nullptr;
    int row_ = -1;
    bool homeShown_ = false;
    int moved_ = 0;
};
