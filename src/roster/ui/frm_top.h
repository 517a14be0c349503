#pragma once
// The main member screen: the member list with its sort controls and columns, the field boxes of the current
// member and the code boxes. Its logic is roster::TopScreen; this window binds the controls to it.
#include "roster/field_length.h"
#include "roster/top_screen.h"

#include <QWidget>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QMenuBar;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class frmTop : public QWidget {
    Q_OBJECT
public:
    explicit frmTop(AppState &state, QWidget *parent = nullptr);
    ~frmTop() override;

    // Form_Load. False when the screen cannot work (no member file): the message has been shown.
    bool Form_Load();
    // Form_Activate; runs on every activation and at the first showing.
    void Form_Activate();
    roster::TopScreen &screen() { return screen_; }
    // mnuChangeItem_Click: the caption window, modal; the sort boxes do not re-sort while it is open.
    void mnuChangeItem_Click();
    // What the caption window's save changes on this screen: labels, field lists, sort boxes.
    void showCaptions();
    // Run by the unload after the screen's own files are written (the frame saves its placement).
    std::function<void()> onUnload;
    // Where the manual and home-page commands send an address (the desktop's browser or program by default).
    std::function<void(const QUrl &)> openUrl;

    // The screen's menus on the frame's menu bar: 파  일, 옵  션 (the per-field option menus), 도움말.
    void buildMenus(QMenuBar *bar);
    // The per-field option menus by kind; item i is field position i.
    std::array<QList<QAction *>, roster::kFieldOptionKinds> optionMenus;
    QAction *mnuEnv = nullptr;
    QPushButton *xCmdInternet = nullptr;
    QCheckBox *xChkNumber = nullptr;   // 고유번호 자동증가
    QLineEdit *xTxtCount = nullptr;    // prefix; a double click offers the rebuild of the group lists
    QLineEdit *xTxtCount0 = nullptr;   // digits
    // xTxtCount_DblClick: asks for the access code and rebuilds the three group lists.
    void xTxtCount_DblClick();

    std::array<QComboBox *, 2> xCboItem{};
    std::array<QRadioButton *, 2> OptSort{};
    QTableView *DBGrid1 = nullptr;
    std::array<QLineEdit *, roster::kScreenFields> txtData{};
    std::array<QLabel *, roster::kScreenFields> Label1{};
    std::array<QComboBox *, roster::kCodeKinds> codeBoxes{};   // by code kind (xCboSuM ... xCboGroup3)
    QComboBox *xCboFindItem = nullptr;
    QPushButton *cmdFirst = nullptr;
    QPushButton *xCmdMa = nullptr;   // 납입증명서인쇄
    QGroupBox *Frame9 = nullptr;     // 구분: 일반 / 평생회원
    QLabel *lblHelp = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void run(const QString &procedure, const std::function<void()> &action);
    void applyFieldOptions();
    void showOptionMarks();
    void showFirstRow();
    void showSort();
    void showCodeLists();
    void showRecord(int row);
    void onSelectionChanged();

    AppState &state_;
    roster::TopScreen screen_;
    std::array<roster::ByteLengthValidator *, roster::kScreenFields> limits_{};   // the boxes' byte limits
    bool loaded_ = false;
    bool unloaded_ = false;
};
