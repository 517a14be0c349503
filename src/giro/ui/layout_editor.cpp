/*
 * Shows the rows of a GiroLayout in an editable grid and puts the current row into a set of boxes
 * from which rows are added, changed and removed. Cell edits gather in the model as one held row
 * and reach the layout when that row is left or a command commits them. The model reads the layout
 * directly and does not notice changes to it, so commands alter the layout first, then refresh the
 * model and choose the current row again. Moving the current row refills the boxes unless the
 * editor is not ready or is writing. Widget events run through the handle_ callback under a
 * procedure name.
 */
#include "giro/ui/layout_editor.h"

#include "common/msgbox.h"
#include "common/twips.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace giro {

namespace {

// Maps a grid column to the member it shows, so data() and setData() share one column order:
// column 2 is the content. It returns a reference into the given row, for reading or writing. The
// column is not checked and must be 0 to 3.
QString &field(GiroRow &row, int column)
{
    QString *fields[] = {&row.top, &row.left, &row.content, &row.size};
    return *fields[column];
}

} // namespace

// The grid's rows: the layout's rows, with the cell edits of one row held until the row is left.
class GiroRowsModel : public QAbstractTableModel {
public:
    // Keeps a reference, not a copy, so the layout must outlive the model, and a row added or
    // removed in it needs a refresh() before the view asks for rows again.
    GiroRowsModel(GiroLayout &layout, QObject *parent) : QAbstractTableModel(parent), layout_(layout) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : layout_.count(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // The held row is shown with its unsaved edits, the others as stored. The copy is needed
        // because field() takes a row it may modify.
        GiroRow row = index.row() == pendingRow_ ? pending_ : layout_.rows().at(index.row());
        return field(row, index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QString captions[] = {QStringLiteral("세로위치(mm)"), QStringLiteral("가로위치(mm)"),
                                           QStringLiteral("내용"), QStringLiteral("크기")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return captions[section];
        // Row headers and the other roles come from Qt's default, which numbers the rows from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // The first edit in a row copies the stored row; later edits in it add to that copy, so
        // changing the top and then the size is written as one change. Starting on another row
        // replaces the copy, so the earlier row has to be committed before; the row-change handler
        // in connectAll() does that.
        if (pendingRow_ != index.row()) {
            pendingRow_ = index.row();
            pending_ = layout_.rows().at(index.row());
        }
        // The text is accepted here without a length check; a refusal comes only from the layout
        // when commit() writes the row.
        field(pending_, index.column()) = value.toString();
        emit dataChanged(index, index);
        return true;
    }

    int pendingRow() const { return pendingRow_; }

    // Writes the held edits; returns the refusal of a value too long for its field (the row shows the stored
    // values again).
    QString commit()
    {
        // Minus one means that no row is held; the empty result reads as "not refused".
        if (pendingRow_ < 0)
            return {};
        // The hold is released before the write, so whether the layout accepts, refuses or throws,
        // data() goes back to the stored row and the same edit is not tried twice.
        const int r = pendingRow_;
        const GiroRow row = pending_;
        pendingRow_ = -1;
        QString refusal;
        try {
            refusal = layout_.change(r, row);
        } catch (...) {
            // The view must repaint the stored values even when the write throws; the exception
            // then goes on to the caller.
            emit dataChanged(index(r, 0), index(r, 3));
            throw;
        }
        emit dataChanged(index(r, 0), index(r, 3));
        return refusal;
    }

    // Drops held edits without writing them, so callers commit first. The reset also clears the
    // view's current index without a row-change signal, so callers must set the current row again.
    void refresh()
    {
        beginResetModel();
        pendingRow_ = -1;
        endResetModel();
    }

private:
    GiroLayout &layout_;
    int pendingRow_ = -1;
    GiroRow pending_;
};

// The layout, the item list and the title are kept as references and must live as long as the
// editor. The widgets must exist before connectAll() binds them.
LayoutEditor::LayoutEditor(GiroLayout &layout, const QStringList &items, const QString &title, Handle handle,
                           QWidget *window, QVBoxLayout *column)
    : QObject(window), layout_(layout), items_(items), title_(title), handle_(std::move(handle))
{
    build(window, column);
    connectAll();
}

void LayoutEditor::build(QWidget *window, QVBoxLayout *column)
{
    DBGrid1 = new QTableView(window);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The selection model that connectAll() binds to is created by setModel(), so the model is set
    // here, before any connection.
    model_ = new GiroRowsModel(layout_, this);
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    column->addWidget(DBGrid1, 1);
    column->addWidget(new QLabel(QStringLiteral("※ 가로,세로 길이의 단위는 미리미터(mm)입니다."), window));
    cmdFirst = new QPushButton(QStringLiteral("새로고침(&F)"), window);
    column->addWidget(cmdFirst);

    auto *editorFrame = new QGroupBox(QStringLiteral("항목 편집"), window);
    auto *editor = new QGridLayout(editorFrame);
    editor->addWidget(new QLabel(QStringLiteral("세로"), editorFrame), 0, 0);
    editor->addWidget(new QLabel(QStringLiteral("가로"), editorFrame), 0, 1);
    editor->addWidget(new QLabel(QStringLiteral("내용"), editorFrame), 0, 2);
    editor->addWidget(new QLabel(QStringLiteral("크기"), editorFrame), 0, 3);
    txtTop = new QLineEdit(QStringLiteral("30"), editorFrame);
    txtLeft = new QLineEdit(QStringLiteral("50"), editorFrame);
    for (QLineEdit *b : {txtTop, txtLeft})
        b->setMaximumWidth(50);
    // The item list is chosen from; free text comes only through "직접입력" and the box over the list.
    // The free-text box lies over the list, leaving its drop-down button uncovered.
    auto *itemCell = new QWidget(editorFrame);
    auto *itemLayout = new QGridLayout(itemCell);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(0);
    cboItem = new QComboBox(itemCell);
    cboItem->setEditable(false);
    cboItem->setMinimumWidth(180);
    cboItem->setMaxVisibleItems(20);
    // The list spans both columns while the free-text box takes only column 0, so column 1 stays
    // free for the drop-down arrow. Its minimum width is the scroll bar's width plus 6 pixels: 17
    // gives 23.
    itemLayout->addWidget(cboItem, 0, 0, 1, 2);
    txtInput = new QLineEdit(QStringLiteral("입력하세요"), itemCell);
    txtInput->hide();
    itemLayout->addWidget(txtInput, 0, 0);
    itemLayout->setColumnStretch(0, 1);
    itemLayout->setColumnMinimumWidth(1, cboItem->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6);
    txtInput->raise();
    cboFont = new QComboBox(editorFrame);
    cboFont->setEditable(true);
    cboFont->setEditText(QStringLiteral("10"));
    cboFont->setMaximumWidth(60);
    editor->addWidget(txtTop, 1, 0);
    editor->addWidget(txtLeft, 1, 1);
    editor->addWidget(itemCell, 1, 2);
    editor->addWidget(cboFont, 1, 3);
    const QString buttonCaptions[] = {QStringLiteral("추  가"), QStringLiteral("수  정"), QStringLiteral("삭  제"),
                                      QStringLiteral("초기값")};
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmdButton[i] = new QPushButton(buttonCaptions[i], editorFrame);
        buttons->addWidget(cmdButton[i]);
    }
    // The fourth button is only hidden; it is still created and connected, so indexes 0 to 3 stay
    // valid in the loops.
    cmdButton[3]->hide();
    editor->addLayout(buttons, 2, 0, 1, 4);
    column->addWidget(editorFrame);
}

void LayoutEditor::connectAll()
{
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // Writes the held edits only if the row being left is the one they belong to. This
                // comes before the boxes are filled. After a model reset the previous index is
                // invalid and nothing is committed.
                if (previous.isValid() && model_->pendingRow() == previous.row())
                    handle_(QStringLiteral("DBGrid1_RowColChange"), [this] { commitGridEdit(); });
                handle_(QStringLiteral("Data1_Reposition"), [this] { Data1_Reposition(); });
            });
    // The widget context limits the shortcut to the grid's own focus, so Delete pressed in an open
    // cell editor still deletes text and not the row.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, DBGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this,
            [this] { handle_(QStringLiteral("DBGrid1_KeyDown"), [this] { remove(); }); });
    // The activated signal comes from a user's choice, not from setCurrentIndex(), so code that
    // selects an item has to call cboItem_Click() itself.
    connect(cboItem, &QComboBox::activated, this,
            [this] { handle_(QStringLiteral("cboItem_Click"), [this] { cboItem_Click(); }); });
    // The order must match the captions given to cmdButton in build(). Each handler is copied into
    // its connection because this array ends with the function.
    const std::function<void()> buttons[] = {[this] { add(); }, [this] { change(); }, [this] { remove(); },
                                             [this] { reset(); }};
    for (int i = 0; i < 4; ++i)
        connect(cmdButton[i], &QPushButton::clicked, this,
                [this, run = buttons[i]] { handle_(QStringLiteral("CmdButton_Click"), run); });
    connect(cmdFirst, &QPushButton::clicked, this,
            [this] { handle_(QStringLiteral("cmdFirst_Click"), [this] { cmdFirst_Click(); }); });
}

void LayoutEditor::fillLists()
{
    cboItem->clear();
    cboItem->addItems(items_);
    cboItem->setCurrentIndex(kFirstSelectedItem);
    for (int i = 1; i <= 20; ++i)
        cboFont->addItem(QString::number(i));
    // Adding the first entry to an empty combo box selects it and puts "1" in the edit field, so
    // the default of 10 is set again after the loop.
    cboFont->setEditText(QStringLiteral("10"));
}

void LayoutEditor::setReady(bool ready) { ready_ = ready; }

void LayoutEditor::setFreeText(bool shown)
{
    // The mode is kept in its own flag because a widget's isVisible() is false as long as its
    // window is not shown.
    freeText_ = shown;
    txtInput->setVisible(shown);
}

void LayoutEditor::GridSetting()
{
    const int widths[] = {600, 600, 2800, 800};   // twips
    for (int c = 0; c < 4; ++c) {
        DBGrid1->setColumnHidden(c, false);
        // A column is at least as wide as its header needs, so narrow settings such as 600 twips,
        // 40 pixels at 96 dpi, do not cut the caption.
        DBGrid1->setColumnWidth(c,
                                qMax(twips::pxTruncated(widths[c]), DBGrid1->horizontalHeader()->sectionSizeHint(c)));
    }
}

int LayoutEditor::currentRow() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Gives -1 when there is no current cell or when the layout has become shorter than the index;
    // callers treat that as nothing to do.
    return i.isValid() && i.row() < layout_.count() ? i.row() : -1;
}

void LayoutEditor::showCurrentAfterEdit(int row)
{
    // A row outside the layout, as after the last one is removed, leaves the grid without a
    // current row. Otherwise setting the row raises the row change that refills the boxes.
    model_->refresh();
    if (row >= 0 && row < layout_.count())
        DBGrid1->setCurrentIndex(model_->index(row, 0));
}

void LayoutEditor::cmdFirst_Click()
{
    // Held edits are written before the reload because the refresh that follows would discard
    // them.
    commitGridEdit();
    layout_.reload();
    showCurrentAfterEdit(0);
}

void LayoutEditor::Data1_Reposition()
{
    const int r = currentRow();
    // While a command writes, the boxes hold the user's input, and refilling them from the grid
    // would lose it.
    if (!ready_ || editing_ || r < 0)
        return;
    const GiroRow &row = layout_.rows()[r];
    txtTop->setText(row.top);
    txtLeft->setText(row.left);
    const EditorShow show = editorShow(row.content, items_);
    if (show.item) {
        cboItem->setCurrentIndex(*show.item);
        // Selecting by code raises no activated signal, so the call brings the free-text box in
        // line with the chosen item.
        cboItem_Click();
    } else {
        txtInput->setText(show.freeText);
        setFreeText(true);
    }
    cboFont->setEditText(row.size);
}

void LayoutEditor::cboItem_Click()
{
    // The last entry stands for free text. In a list of 30, indexes 0 to 28 hide the box and 29
    // opens it with its text selected, ready to be typed over.
    if (cboItem->currentIndex() < cboItem->count() - 1) {
        setFreeText(false);
        return;
    }
    txtInput->setText(kFreeTextItem);
    setFreeText(true);
    txtInput->selectAll();
    txtInput->setFocus();
}

GiroRow LayoutEditor::editorRow() const
{
    GiroRow row;
    row.top = txtTop->text();
    row.left = txtLeft->text();
    row.content = editorContent(items_, cboItem->currentIndex(), freeText_, txtInput->text());
    // The size box is editable, so this is the typed text and need not be one of the listed 1 to
    // 20.
    row.size = cboFont->currentText();
    return row;
}

bool LayoutEditor::refused(const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    MsgBox(refusal, vbExclamation, title_);
    return true;
}

// A refusal is told but does not stop the caller: the row then shows its stored values and the
// command goes on with those.
void LayoutEditor::commitGridEdit() { refused(model_->commit()); }

void LayoutEditor::add()
{
    commitGridEdit();
    QString refusal;
    {
        // The guard restores the flag on leaving the block, also when the layout throws; a flag
        // left set would stop the boxes from following the grid.
        const QScopedValueRollback editing(editing_, true);
        refusal = layout_.add(editorRow());
    }
    // On a refusal the grid is left alone, so the boxes keep the typed values for correction.
    if (refused(refusal))
        return;
    // The new row stays last until the next reload sorts it in.
    showCurrentAfterEdit(layout_.count() - 1);
}

void LayoutEditor::change()
{
    commitGridEdit();
    const int r = currentRow();
    if (r < 0)
        return;
    QString refusal;
    {
        // The guard also covers the refresh and the reselection, unlike in add(). Setting the
        // current row would otherwise refill the boxes from the stored row and wipe out a refused
        // entry before the message appears.
        const QScopedValueRollback editing(editing_, true);
        refusal = layout_.change(r, editorRow());
        model_->refresh();
        DBGrid1->setCurrentIndex(model_->index(r, 0));
    }
    refused(refusal);
}

void LayoutEditor::remove()
{
    commitGridEdit();
    const int r = currentRow();
    if (r < 0)
        return;
    // The layout's remove() returns the row to show next, which is checked against the new row
    // count before it is selected.
    showCurrentAfterEdit(layout_.remove(r));
}

void LayoutEditor::reset()
{
    {
        const QScopedValueRollback editing(editing_, true);
        layout_.writeDefaults(items_);
    }
    // The guard has ended by now, so that selecting row 0 after the reload fills the boxes from
    // the new defaults.
    cmdFirst_Click();
}

} // namespace giro
