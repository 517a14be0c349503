#pragma once
// The code-list editor frmTCust: the thirteen code lists of the open member file, one tab each, with a value box
// and the list; 저장 changes the shown entry (or adds, in the adding state), 추가 starts a new entry, 취소 drops
// it, 삭제 deletes the shown entry. Every change is written at once; the window stays open beside the main screen.
#include "books/code_list_editor.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
struct AppState;
namespace db { class Database; }

class frmTCust : public QWidget {
    Q_OBJECT
public:
    // Works on the member file open now (kept open by the window until it closes); AppError when there is none.
    frmTCust(AppState &state, QWidget *parent = nullptr);
    ~frmTCust() override;
    // The owner's one editor, made when it has none, brought to the front.
    static frmTCust *showOne(AppState &state, QWidget *owner);

    QTabBar *SSTab1 = nullptr;
    QLabel *gLblCode0 = nullptr;
    QLineEdit *xTxtCode0 = nullptr;
    QTableWidget *xGrdScore = nullptr;
    QLabel *gPicStar = nullptr;
    QPushButton *xCmdSaveS = nullptr;
    QPushButton *xCmdAddNewS = nullptr;
    QPushButton *xCmdCancelS = nullptr;
    QPushButton *xCmdDeleteS = nullptr;
    QPushButton *Command1 = nullptr;

    // Showing: the box shows the list's entry and 저장 changes it; Adding: a new entry is typed (추가 until 저장 or
    // 취소) for the kind it was started in, while the list and 삭제 keep still and 취소 stands in the place of 추가.
    enum class Mode { Showing, Adding };
    Mode mode() const { return mode_; }
    bool adding() const { return mode_ == Mode::Adding; }

    int kind() const;
    const QList<books::CodeEntry> &entries() const { return entries_; }
    int shownEntry() const { return shown_; }

    void psListAdd();
    void DataRefreshDon(int position);
    void xCmdAddNewS_Click();
    void xCmdSaveS_Click();
    void xCmdCancelS_Click();
    void xCmdDeleteS_Click();

    // Whether the box holds text that 저장 has not written: a new entry typed, or the shown entry changed.
    bool unsavedText() const;
    // Whether the window may leave the box's text (another entry, another tab, closing); with unsaved text it asks
    // first: 예 saves and goes on only when that saved, 아니오 drops the text, 취소 stays.
    bool mayLeave();

private:
    void build();
    void psViewLine(int gridRow);
    void psRowMove();
    // The mode, and the widgets following it.
    void setMode(Mode mode);
    void guarded(const char *procedure, const std::function<void()> &body);
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    AppState &state_;
    std::shared_ptr<db::Database> db_;
    QWidget *xFrame = nullptr;
    QList<books::CodeEntry> entries_;
    int shown_ = -1;
    Mode mode_ = Mode::Showing;
    int addKind_ = -1;          // the kind a new entry was started in
    int highlighted_ = -1;      // the grid's tag: the highlighted row
    int listedKind_ = 0;        // the tab whose list is shown
    bool saving_ = false;       // mbSaving
};
