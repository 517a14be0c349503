#pragma once
// frmTak "기타 양식" (kinds 16 and 17): the free-form slip's rows of 택배1 in 지로/ravo.mdb, added, changed, deleted
// and reset from the item editor, and the slip height (옵션/기타.brv, stored by the close button only).
#include "print/free_form_layout.h"
#include "print/print_run.h"

#include <QDialog>
#include <array>
#include <memory>

struct AppState;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db { class Database; }

namespace print {

class FrmTak : public QDialog {
    Q_OBJECT
public:
    FrmTak(AppState &state, PrintRun &run, members::Captions captions, QWidget *parent = nullptr);
    ~FrmTak() override;

    // The rows in the grid's order.
    const QList<FreeFormRow> &rows() const { return rows_; }
    FreeFormSettings settings() const;

    QTableWidget *DBGrid1 = nullptr;
    QLineEdit *txtTop = nullptr;
    QLineEdit *txtLeft = nullptr;
    QComboBox *cboItem = nullptr;
    QLineEdit *txtInput = nullptr;
    QComboBox *cboFont = nullptr;
    std::array<QPushButton *, 4> cmdButton{};   // 추가, 수정, 삭제, 초기값
    QLineEdit *txtHeight = nullptr;
    QPushButton *cmdFirst = nullptr;
    std::array<QPushButton *, 2> Command1{};    // 0 close, 1 print

protected:
    void showEvent(QShowEvent *event) override;

private:
    void firstInit();
    void cmdFirst_Click();
    void showRows();
    void Data1_Reposition();
    void cboItem_Click();
    void add();
    void change();
    void remove();
    void defaults();
    void print();
    void gridEdited(int row, int column);
    FreeFormRow editorRow() const;
    void setRow(int position, const FreeFormRow &row);
    db::Database &layout();
    void handle(const QString &procedure, const std::function<void()> &handler);

    AppState &state_;
    PrintRun &run_;
    members::Captions captions_;
    std::shared_ptr<db::Database> layout_;
    QList<FreeFormRow> rows_;
    bool ready_ = false;
    bool editing_ = false;
    bool filling_ = false;
};

} // namespace print
