#pragma once
// frmDoubleInput, the same-name warning window: while a new member is typed, it lists the members of 중복테이블
// (those that already hold the value just typed) and lets the user go on with the new member ("입력계속") or turn
// to the chosen one ("해당자료로이동"). The answer is gsRet: the chosen member's codeman, or empty to go on (also
// when the window is closed by its close box).
#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
struct AppState;

class frmDoubleInput : public QDialog {
    Q_OBJECT
public:
    explicit frmDoubleInput(AppState &state, QWidget *parent = nullptr);

    // Opens the window modally over parent and returns its answer (gsRet).
    static QString ask(AppState &state, QWidget *parent);

    // Form_Activate: lists 중복테이블 of the open member file with its ten columns and puts the focus on
    // "입력계속". Runs when the window is first shown.
    void Form_Activate();
    // cmdGet_Click: 1 입력계속, 2 해당자료로이동.
    void cmdGet_Click(int index);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *Data1 = nullptr;                   // the position caption under the grid
    std::array<QPushButton *, 4> Data1Move{};  // first, previous, next, last
    std::array<QPushButton *, 3> cmdGet{};     // element 0 is not used

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Data1_Reposition();
    void moveTo(int row);

    AppState &state_;
    QStandardItemModel *rows_ = nullptr;
    QStringList codemans_;
    bool activated_ = false;
};
