#pragma once
// frmPrnOpt "인쇄할 항목 선택": the option window of print kind 4, the address book with chosen items. Two lines of
// 34 rows (item, print flag, width); the rows live in print::ItemRows and the controls show them. Opening reads
// 옵션/optprn2.brv, every close writes it; 계속 hands the run with the settings to the preview; 엑셀출력 writes the
// selected members to a workbook; the menu 파일 opens and saves named layouts.
#include "platform/desktop.h"
#include "print/item_list.h"
#include "print/print_run.h"

#include <QDialog>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct AppState;

class frmPrnOpt : public QDialog {
    Q_OBJECT
public:
    // Form_Load: the item list from the member file's captions, the rows from the option file (a file that cannot
    // be read is said so, and the defaults shown).
    frmPrnOpt(AppState &state, print::PrintRun &run, QWidget *parent = nullptr);
    ~frmPrnOpt() override;

    // --- seams (tests replace them) ---
    desktop::UrlOpener openUrl;
    // The file dialog of 열기 (0) and 저장 (1) in the layouts' folder; an empty path is a cancelled dialog.
    std::function<QString(int index, const QString &folder)> chooseLayoutFile;

    // --- controls ---
    std::array<QComboBox *, print::kItemRows> cboHang{}, cboHang2{};
    std::array<QCheckBox *, print::kItemRows> chkPrint{}, chkPrint2{};
    std::array<QLineEdit *, print::kItemRows> txtCol{}, txtCol2{};
    std::array<QPushButton *, 3> Command1{};   // 계속, 닫기, 초기값
    QPushButton *xCmdExcel = nullptr;
    QPushButton *xCmdTxt = nullptr;
    QPushButton *xCmdTxtIn = nullptr;
    QCheckBox *chkLine = nullptr;
    std::array<QAction *, 2> mnuFileOpen{};    // 열기, 저장
    std::array<QLabel *, 3> Picture1{};

    // --- state ---
    bool mbLoaded = false;
    const print::ItemRows &rows() const { return rows_; }
    // What the preview reads.
    print::ItemListSettings settings() const;

    // --- events ---
    void Command1_Click(int index);
    void xCmdExcel_Click();
    void xCmdTxt_Click();
    void xCmdTxtIn_Click();
    void mnuFileOpen_Click(int index);
    // The two handlers behind the menu, taking the chosen path.
    void openLayout(const QString &path);
    void saveLayout(const QString &path);
    void Timer1_Timer();
    // Writes the option file once, at the first close (or when the window goes without one).
    void Form_Unload();

protected:
    void done(int result) override;

private:
    void buildRows(QWidget *body);
    void DefLabel();
    void showRow(bool lower, int i);
    void showRows();
    void chkPrint_Click(bool lower, int i, bool checked);
    print::ItemRow &row(bool lower, int i) { return lower ? rows_.lower[i] : rows_.upper[i]; }
    void run(const QString &procedure, const std::function<void()> &handler);

    AppState &state_;
    print::PrintRun &run_;
    members::Captions captions_;
    QStringList texts_;
    print::ItemRows rows_;
    QTimer *Timer1 = nullptr;
    bool unloaded_ = false;
};

// Registers the window for print kind 4 with the print-type chooser.
void registerItemListWindow(AppState &state);
