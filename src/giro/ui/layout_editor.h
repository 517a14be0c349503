#pragma once
// The giro window's layout column: the grid over the layout's rows (cell edits of a row written when the row is
// left), 새로고침, and the item editor (세로, 가로, the item list with its free-text box, 크기, and 추가, 수정,
// 삭제 and the hidden 초기값). The editor's modes are its own state, which the widgets follow: whether it is
// ready to follow the grid, whether it is writing (moving the grid then leaves the boxes alone), and whether the
// free-text box stands over the list.
#include "giro/giro_layout.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace giro {

class GiroRowsModel;

// The column's widgets, under the window's names.
struct LayoutEditorWidgets {
    QTableView *DBGrid1 = nullptr;
    QPushButton *cmdFirst = nullptr;
    QLineEdit *txtTop = nullptr;
    QLineEdit *txtLeft = nullptr;
    QComboBox *cboItem = nullptr;
    QLineEdit *txtInput = nullptr;
    QComboBox *cboFont = nullptr;
    std::array<QPushButton *, 4> cmdButton{};   // 추  가, 수  정, 삭  제, 초기값 (hidden)
};

class LayoutEditor : public QObject, public LayoutEditorWidgets {
    Q_OBJECT
public:
    // The top of an event of the window: the procedure's name and the handler.
    using Handle = std::function<void(const QString &procedure, const std::function<void()> &handler)>;
    // `items` is the window's item list, filled when the window is first shown; `title` heads the refusals.
    LayoutEditor(GiroLayout &layout, const QStringList &items, const QString &title, Handle handle, QWidget *window,
                 QVBoxLayout *column);

    // The item and size lists once the item list is known.
    void fillLists();
    // Whether moving through the grid fills the editor (not while the window loads).
    void setReady(bool ready);
    // The grid's columns at their widths.
    void GridSetting();
    // Writes the grid's held edits, telling a refusal.
    void commitGridEdit();

    void cmdFirst_Click();
    void Data1_Reposition();
    void cboItem_Click();
    void add();
    void change();
    void remove();
    void reset();

    bool freeText() const { return freeText_; }


private:
    void build(QWidget *window, QVBoxLayout *column);
    void connectAll();
    void setFreeText(bool shown);
    void showCurrentAfterEdit(int row);
    GiroRow editorRow() const;
    bool refused(const QString &refusal);
    int currentRow() const;

    GiroLayout &layout_;
    const QStringList &items_;
    const QString &title_;
    Handle handle_;
    GiroRowsModel *model_ = nullptr;
    bool ready_ = false;
    bool editing_ = false;
    bool freeText_ = false;
};

} // namespace giro
