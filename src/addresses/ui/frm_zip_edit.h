#pragma once
// The zip-code editor frmZipEdit "우편번호수정": browse, search and edit the rows of addr in the zip-code file one at
// a time, find the zip of an address fragment (in addr, or through the online address search when addr cannot
// answer), and start the two bulk changes: the area-code pass (ddd변경) and the word replace (frmChangeDDD).
// Modeless; the main screen keeps one instance. It works on state.gdbZip, never a connection of its own.
//
// The mode, browsing the rows or adding one, is kept here and the buttons and the list follow it: while a row is
// added 취소 stands in place of 입력, and 삭제, 종료 and the list are disabled. The address look-up is
// ZipAddressSearch.
#include "addresses/zip_edit.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class ZipAddressSearch;
class frmChangeDDD;
struct AppState;

class frmZipEdit : public QMainWindow {
    Q_OBJECT
public:
    // AppError when the zip-code file is not open.
    explicit frmZipEdit(AppState &state, QWidget *parent = nullptr);
    ~frmZipEdit() override;
    // The owner's one editor, made when it has none, brought to the front (AppError: see the constructor).
    static frmZipEdit *showOne(AppState &state, QWidget *owner);

    std::array<QLabel *, addresses::kZipBoxes> Label1{};
    std::array<QLineEdit *, addresses::kZipBoxes> txtData{};
    QLabel *lblFind = nullptr;     // "찾    기"
    QLabel *lblCount = nullptr;    // "row / count"
    QPushButton *Command1 = nullptr;   // 찾기
    QPushButton *cmdChange = nullptr;  // 전체내용바꾸기
    std::array<QPushButton *, 5> cmdButton{};   // 저장, 입력, 삭제, 취소, 종료
    QPushButton *CmdZipChange = nullptr;        // ddd변경
    QPushButton *cmdAllSelect = nullptr;
    QListView *List1 = nullptr;
    QListWidget *ListZipCode = nullptr;   // the address look-up's pick list; row 0 is its header
    QMenu *mnuFind = nullptr;
    std::array<QAction *, 3> mnuFindList{};
    QAction *mnuFirst = nullptr;
    addresses::ZipList *list = nullptr;
    QPointer<frmChangeDDD> changeDDD;

    // A new row is being typed (입력 until 저장 or 취소).
    bool addMode() const { return adding_; }
    // The list row shown in the boxes; -1 when none.
    int shownRow() const { return shown_; }
    // The rowids of addr selected in the list, in list order.
    QList<qint64> selectedKeys() const;

    void Form_Activate();
    void RefreshJuso();
    void DataRefresh(int position);
    void CmdButton_Click(int index);
    void cmdAllSelect_Click();
    void cmdChange_Click();
    void CmdZipChange_Click();
    void Label1_Click(int index);
    void txtData_LostFocus(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void txtClear();
    void showCount();
    void setAddMode(bool on);
    void save();
    void remove();
    void selectRow(int row);
    // Runs a handler; an error is logged under the window and the handler's name, then shown.
    template <typename F> void guarded(const char *procedure, F &&body);

    AppState &state_;
    int shown_ = -1;
    bool adding_ = false;    // add mode, which the buttons and the list follow
    bool bSelecting = false;
    bool leaving_ = false;   // the leaving steps of a box are running
    ZipAddressSearch *search_ = nullptr;
};
