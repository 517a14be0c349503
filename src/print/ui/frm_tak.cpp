/*
 * Edits the rows of a free-form print layout, kept in a database file, in a grid with an item
 * editor below it, and hands them to the preview. rows_ and the grid run in step: grid row i shows
 * rows_[i]. A change goes to the file before it goes to rows_, so a failed write leaves rows_ as
 * it was. Three flags keep signals apart: ready_ holds the editor back until firstInit has filled
 * its lists, editing_ stops it from reloading during add, change and defaults, and filling_ marks
 * cell changes made by the code itself.
 */
#include "print/ui/frm_tak.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "print/giro_layout_schema.h"
#include "print/ui/print_dispatch.h"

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
#include <QTableWidget>
#include <QVBoxLayout>

namespace print {

namespace {

const QString kSource = QStringLiteral("Tak");

} // namespace

FrmTak::FrmTak(AppState &state, PrintRun &run, members::Captions captions, QWidget *parent)
    : QDialog(parent), state_(state), run_(run), captions_(std::move(captions))
{
    setWindowTitle(QStringLiteral("기타 양식"));
    auto *layout = new QVBoxLayout(this);
    // The column order top, left, content, size is shared with setRow and gridEdited, so a change
    // here has to be made in both of them.
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("세로위치(mm)"), QStringLiteral("가로위치(mm)"),
                                        QStringLiteral("내용"), QStringLiteral("크기")});
    const int widths[] = {1000, 1000, 2000, 1000};
    // A column gets its design width or what its heading needs, whichever is larger.
    for (int c = 0; c < 4; ++c)
        DBGrid1->setColumnWidth(c,
                                qMax(twips::pxTruncated(widths[c]), DBGrid1->horizontalHeader()->sectionSizeHint(c)));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(DBGrid1);

    auto *frame = new QGroupBox(QStringLiteral("항목 편집"), this);
    auto *editor = new QGridLayout(frame);
    editor->addWidget(new QLabel(QStringLiteral("세로 가로  내용              크기 "), frame), 0, 0, 1, 4);
    txtTop = new QLineEdit(QStringLiteral("30"), frame);
    txtLeft = new QLineEdit(QStringLiteral("50"), frame);
    cboItem = new QComboBox(frame);
    cboItem->setEditable(true);
    txtInput = new QLineEdit(frame);
    txtInput->hide();
    cboFont = new QComboBox(frame);
    cboFont->setEditable(true);
    cboFont->setEditText(QStringLiteral("10"));
    editor->addWidget(txtTop, 1, 0);
    editor->addWidget(txtLeft, 1, 1);
    // The item list and the free text box share one grid cell. Whether txtInput is shown also
    // decides which of the two editorRow reads.
    editor->addWidget(cboItem, 1, 2);
    editor->addWidget(txtInput, 1, 2);
    editor->addWidget(cboFont, 1, 3);
    const QString captionsOfButtons[] = {QStringLiteral("추  가"), QStringLiteral("수  정"), QStringLiteral("삭  제"),
                                         QStringLiteral("초기값")};
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        cmdButton[i] = new QPushButton(captionsOfButtons[i], frame);
        buttons->addWidget(cmdButton[i]);
    }
    editor->addLayout(buttons, 2, 0, 1, 4);
    layout->addWidget(frame);
    layout->addWidget(new QLabel(QStringLiteral("※ 가로,세로 길이의 단위는 미리미터(mm)입니다."), this));
    auto *height = new QHBoxLayout;
    height->addWidget(new QLabel(QStringLiteral("용지세로길이(mm,소숫점가능)"), this));
    txtHeight = new QLineEdit(this);
    txtHeight->setMaxLength(5);
    height->addWidget(txtHeight);
    cmdFirst = new QPushButton(QStringLiteral("새로고침(&F)"), this);
    height->addWidget(cmdFirst);
    layout->addLayout(height);
    Command1 = {new QPushButton(QStringLiteral("닫  기"), this), new QPushButton(QStringLiteral("인  쇄"), this)};
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Command1[1]);
    bottom->addWidget(Command1[0]);
    layout->addLayout(bottom);

    // Fires for setCurrentCell in the code as well as for the user, so Data1_Reposition decides
    // itself whether to act.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this] { handle(QStringLiteral("Data1_Reposition"), [this] { Data1_Reposition(); }); });
    // setItem fires this signal too; without the filling_ test each cell put in by setRow would be
    // written back to the file.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling_)
            handle(QStringLiteral("DBGrid1_AfterColUpdate"), [=, this] { gridEdited(row, column); });
    });
    // The grid deletes its current row with the Delete key, as the delete button does.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, DBGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut works only while the grid itself has the focus. In an open cell editor the
    // focus is in the editor, and Delete removes characters there.
    connect(deleteKey, &QShortcut::activated, this, [this] { handle(QStringLiteral("DBGrid1_KeyDown"), [this] { remove(); }); });
    // activated comes from a user's choice and not from setCurrentIndex, which is why
    // Data1_Reposition sets the visibility of txtInput on its own.
    connect(cboItem, &QComboBox::activated, this, [this] { handle(QStringLiteral("cboItem_Click"), [this] { cboItem_Click(); }); });
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { add(); }); });
    connect(cmdButton[1], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { change(); }); });
    connect(cmdButton[2], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { remove(); }); });
    connect(cmdButton[3], &QPushButton::clicked, this, [this] { handle(QStringLiteral("CmdButton_Click"), [this] { defaults(); }); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { handle(QStringLiteral("cmdFirst_Click"), [this] { cmdFirst_Click(); }); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { handle(QStringLiteral("Command1_Click"), [this] { print(); }); });
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        // The height is stored by this button only; a failed write is told, and the window closes all the same.
        handle(QStringLiteral("Command1_Click"), [this] { saveSlipHeight(state_.gsAppPath, txtHeight->text()); });
        accept();
    });

    // DefNorDbName: the layout file is made when missing; a failure is logged and told, and the window opens.
    try {
        // If this throws, layout_ stays empty, and each later call of layout() throws in its turn.
        layout_ = db::Database::open(ensureGiroLayoutFile(state.gsAppPath));
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("DefNorDbName"), e);
        MsgBox(e.description, vbInformation, state.gsTitle);
    }
    CenterForm(this);
}

FrmTak::~FrmTak() = default;

void FrmTak::handle(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(kSource, procedure, state_.gsTitle, handler);
}

db::Database &FrmTak::layout()
{
    // This method hides QWidget::layout() inside the class: layout() here means the database, not
    // the arrangement of the widgets.
    if (!layout_)
        throw AppError(AppError::FileNotFound, QStringLiteral("지로/ravo.mdb 파일을 열 수 없습니다."), kSource);
    return *layout_;
}

void FrmTak::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Showing a hidden window again must not fill the lists twice; firstInit sets ready_.
    if (!ready_)
        firstInit();
}

void FrmTak::firstInit()
{
    cboItem->addItems(freeFormItems(captions_));
    cboItem->setCurrentIndex(1);
    for (int i = 1; i <= 20; ++i)
        cboFont->addItem(QString::number(i));
    // Needed again although the constructor has set it: the first entry added to the empty list
    // becomes current and puts 1 into the edit field.
    cboFont->setEditText(QStringLiteral("10"));
    txtHeight->setText(loadSlipHeight(state_.gsAppPath));
    Command1[1]->setFocus();
    // Set before the rows are read, so that selecting the first row already loads it into the
    // editor.
    ready_ = true;
    handle(QStringLiteral("cmdFirst_Click"), [this] { cmdFirst_Click(); });
    // layout_ is tested first: without an open file defaults() would only fail once more, after
    // cmdFirst_Click has already failed.
    if (layout_ && rows_.isEmpty())
        handle(QStringLiteral("CmdButton_Click"), [this] { defaults(); });
}

void FrmTak::cmdFirst_Click()
{
    // The assignment comes after the reading, so a failed read leaves rows_ and the grid
    // unchanged.
    rows_ = readLayout(layout());
    showRows();
}

void FrmTak::showRows()
{
    filling_ = true;
    // Clearing the grid also leaves it without a current cell. Selecting cell 0, 0 at the end is
    // therefore a real change and brings the first row into the editor.
    DBGrid1->setRowCount(0);
    for (int i = 0; i < rows_.size(); ++i) {
        DBGrid1->insertRow(i);
        setRow(i, rows_[i]);
    }
    filling_ = false;
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void FrmTak::setRow(int position, const FreeFormRow &row)
{
    // The old value is put back instead of false, because showRows and add call this with filling_
    // already set and still need it afterwards.
    const bool wasFilling = filling_;
    filling_ = true;
    const QString cells[] = {row.top, row.left, row.content, row.size};
    for (int c = 0; c < 4; ++c)
        DBGrid1->setItem(position, c, new QTableWidgetItem(cells[c]));
    filling_ = wasFilling;
}

void FrmTak::Data1_Reposition()
{
    // Without a current cell this is -1, which the range test below catches. editing_ keeps the
    // typed values in the editor when add() moves to its new row.
    const int r = DBGrid1->currentRow();
    if (!ready_ || editing_ || r < 0 || r >= rows_.size())
        return;
    const FreeFormRow &row = rows_[r];
    txtTop->setText(row.top);
    txtLeft->setText(row.left);
    const EditorItem item = editorItem(row.content);
    cboItem->setCurrentIndex(item.item);
    txtInput->setText(item.freeText);
    txtInput->setVisible(item.item == kFreeTextItem);
    cboFont->setEditText(row.size);
}

void FrmTak::cboItem_Click()
{
    const bool free = cboItem->currentIndex() == kFreeTextItem;
    txtInput->setVisible(free);
    if (free) {
        txtInput->selectAll();
        txtInput->setFocus();
    }
}

FreeFormRow FrmTak::editorRow() const
{
    FreeFormRow row;
    row.top = txtTop->text();
    row.left = txtLeft->text();
    // isVisibleTo(this) asks whether the box would show if the window did, so the result does not
    // depend on the window being on the screen.
    row.content = txtInput->isVisibleTo(this) ? textContent(txtInput->text())
                                              : fieldContent(cboItem->currentIndex(), cboItem->currentText());
    row.size = cboFont->currentText();
    // The id is left to the caller: add() takes it from addRow, change() from the row being
    // replaced.
    return row;
}

void FrmTak::add()
{
    const QScopedValueRollback editing(editing_, true);   // also when the change fails
    FreeFormRow row = editorRow();
    // Stored first: if this throws, neither rows_ nor the grid has the row. The returned id is
    // what change() and remove() later address the row by.
    row.id = addRow(layout(), row);
    rows_ << row;
    filling_ = true;
    DBGrid1->insertRow(DBGrid1->rowCount());
    setRow(DBGrid1->rowCount() - 1, row);
    filling_ = false;
    // The new row stays last until the next reload sorts it in.
    DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, 0);
}

void FrmTak::change()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    const QScopedValueRollback editing(editing_, true);   // also when the change fails
    FreeFormRow row = editorRow();
    // The id of the old row is carried over, so that changeRow meets the same record.
    row.id = rows_[r].id;
    changeRow(layout(), row);
    rows_[r] = row;
    setRow(r, row);
}

void FrmTak::remove()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    // The file comes first here too; when this throws, the row stays in the list and in the grid.
    deleteRow(layout(), rows_[r].id);
    rows_.removeAt(r);
    filling_ = true;
    DBGrid1->removeRow(r);
    filling_ = false;
    // Gets the deleted position and the number of rows left; a negative result means there is no
    // row to select.
    const int current = currentAfterDelete(r, int(rows_.size()));
    if (current >= 0)
        DBGrid1->setCurrentCell(current, 0);
}

void FrmTak::defaults()
{
    {
        // The block releases editing_ before the reload below, which could not bring the first row
        // into the editor otherwise.
        const QScopedValueRollback editing(editing_, true);   // also when the change fails
        writeDefaultLayout(layout(), captions_);
    }
    cmdFirst_Click();
}

void FrmTak::gridEdited(int r, int column)
{
    if (r < 0 || r >= rows_.size())
        return;
    FreeFormRow row = rows_[r];
    const QString text = DBGrid1->item(r, column)->text();
    // Maps the column number to its field, in the grid's order: an edit in column 3 goes to
    // row.size. row is a copy, so rows_ still holds the old values for the catch block.
    QString *fields[] = {&row.top, &row.left, &row.content, &row.size};
    *fields[column] = text;
    try {
        changeRow(layout(), row);
    } catch (...) {
        setRow(r, rows_[r]);   // the cell shows the stored value again
        throw;
    }
    rows_[r] = row;
}

FreeFormSettings FrmTak::settings() const
{
    FreeFormSettings s;
    // The height is the text as it stands in the box, whether or not it has been stored.
    s.height = txtHeight->text();
    s.rows = rows_;
    return s;
}

void FrmTak::print()
{
    if (rows_.isEmpty()) {
        MsgBox(QStringLiteral("인쇄할 항목을 1개이상 선택하셔야 합니다"), vbOKOnly);
        return;
    }
    // The layout as the file orders it, read once for the run (a row just added stands last in the grid).
    FreeFormSettings s = settings();
    s.rows = readLayout(layout());
    // Assigned only after the layout was read, so a failed read leaves the run's earlier settings
    // in place. rows_ and the grid keep their own order.
    run_.settings = s;
    openPreview(run_, this);
}

} // namespace print
