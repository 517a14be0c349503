/*
 * Lists duplicate members in a two-column grid, shows the current row's fields beside it and
 * deletes extra members. Construction builds the widgets, then loads list_ and fills the grid;
 * from there the grid's current-row signal drives showRow, which fills the pane. Grid rows and
 * list_.rows share one index, kept in row_, so whenever list_ is loaded again fillGrid must
 * follow. Both deletes go through deleteMembers and add to moved_.
 */
#include "roster/ui/frm_double.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "data/member_positions.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "roster/recycle_bin.h"
#include "common/ui/twips.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace roster;

namespace {

const QString kSource = QStringLiteral("frmDouble");
// Positions in a row's field list. The pane's boxes use the same numbering, so box i shows field
// i.
constexpr int kNameField = 1;
constexpr int kPhoneField = 10;
constexpr int kCompanyZipBox = 5;
constexpr int kHomeZipBox = 8;

// The pane's fixed labels by box (boxes 4 and 7 have none).
const char *const kLabels[kComparedFields] = {
    "입력 일자", "성명", "직책", "주소(회사)", "", "우편 번호", "주소(자택)", "", "우편 번호", "회사/부서",
    "전화(회사)", "전화(자택)", "팩스", "전화(기타)", "휴대폰", "홈페이지", "E-Mail", "비고1", "비고2", "그룹"};

// Boxes 3 to 5 are the company address and 6 to 8 the home address; the last box of each group is
// its zip code.
bool companyBox(int i) { return i >= 3 && i <= 5; }
bool homeBox(int i) { return i >= 6 && i <= 8; }

// The pane's line of a box: the two address groups share lines 3..5.
int paneLine(int i) { return homeBox(i) ? i - 3 : i < 6 ? i : i - 3; }

} // namespace

frmDouble::frmDouble(AppState &state, int sameField, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), sameField_(sameField)
{
    setObjectName(QStringLiteral("frmDouble"));
    setWindowTitle(QStringLiteral("중복데이타 리스트"));
    setFixedSize(twips::px(11175), twips::px(6795));
    build();
    // Form_Load throws when no member file is open. It comes after build() because it writes to
    // the grid's model and to the pane.
    RunEvent(kSource, QStringLiteral("Form_Load"), state_.gsTitle, [this] { Form_Load(); });
    CenterForm(this);
}

void frmDouble::build()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(twips::rect(60, 60, 5200, 5700));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both columns exist from the start because setHeaderData, which AddGrid relies on, fails for
    // a column the model doesn't have.
    model_ = new QStandardItemModel(0, 2, this);
    DBGrid1->setModel(model_);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showRow(current.isValid() ? current.row() : -1); });
    Data1 = new QLabel(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setGeometry(twips::rect(60, 5820, 5200, 300));
    Data1->setFrameShape(QFrame::Panel);

    for (int i = 0; i < kComparedFields; ++i) {
        const int top = 60 + paneLine(i) * 300;
        Label1[i] = new QLabel(QString::fromUtf8(kLabels[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(twips::rect(5400, top, 1100, 285));
        Label1[i]->setVisible(i != 4 && i != 7);
        txtData[i] = new QLineEdit(this);
        txtData[i]->setObjectName(QStringLiteral("txtData_%1").arg(i));
        txtData[i]->setGeometry(twips::rect(6550, top, 4500, 285));
        // What the pane shows is never stored.
        txtData[i]->setReadOnly(true);
    }
    const int below = 60 + 17 * 300 + 60;
    lblDDD = new QLabel(this);
    lblDDD->setObjectName(QStringLiteral("lblDDD"));
    lblDDD->setGeometry(twips::rect(5400, below, 1300, 285));
    ChkAdd = new QCheckBox(QStringLiteral("인쇄"), this);
    ChkAdd->setObjectName(QStringLiteral("ChkAdd"));
    ChkAdd->setToolTip(QStringLiteral("주소 인쇄시 회사/부서 포함"));
    ChkAdd->setGeometry(twips::rect(6750, below, 900, 285));
    auto *where = new QLabel(QStringLiteral("인쇄위치 "), this);
    where->setGeometry(twips::rect(7750, below, 900, 285));
    widenToCaption(where);
    const QString whereText[2] = {QStringLiteral("회사"), QStringLiteral("자택")};
    const QString whereTip[2] = {QStringLiteral("인쇄시 회사 주소 인쇄"), QStringLiteral("인쇄시 자택 주소 인쇄")};
    for (int k = 0; k < 2; ++k) {
        OptWhere[k] = new QRadioButton(whereText[k], this);
        OptWhere[k]->setObjectName(QStringLiteral("OptWhere_%1").arg(k));
        OptWhere[k]->setToolTip(whereTip[k]);
        OptWhere[k]->setGeometry(twips::rect(8650 + k * 1000, below, 950, 285));
    }

    auto button = [this](const char *name, const QString &text, double left) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips::rect(left, 5800, 1150, 420));
        return b;
    };
    cmdJuso = button("cmdJuso", QStringLiteral("주소전환"), 5400);
    cmdJuso->setToolTip(QStringLiteral("누를때마다 회사/집 주소가 바뀝니다"));
    cmdGet[0] = button("cmdGet_0", QStringLiteral("삭  제"), 6650);
    cmdAllSelect = button("cmdAllSelect", QStringLiteral("모두삭제"), 7900);
    cmdGet[1] = button("cmdGet_1", QStringLiteral("닫  기"), 9850);
    cmdGet[1]->setDefault(true);   // Enter closes the list; deleting is never a key press away
    connect(cmdJuso, &QPushButton::clicked, this, &frmDouble::cmdJuso_Click);
    connect(cmdGet[0], &QPushButton::clicked, this, [this] { cmdGet_Click(0); });
    connect(cmdGet[1], &QPushButton::clicked, this, [this] { cmdGet_Click(1); });
    connect(cmdAllSelect, &QPushButton::clicked, this, &frmDouble::cmdAllSelect_Click);
    // The two address groups lie on top of each other until this call hides the home boxes.
    showAddressGroup();
}

void frmDouble::Form_Load()
{
    if (!state_.gdbMember)
        throw AppError(AppError::DatabaseError, QStringLiteral("회원 데이타 파일이 열려 있지 않습니다."), kSource);
    list_ = loadDuplicateList(*state_.gdbMember, sameField_);
    AddGrid(0, kNameField, 1200);
    // When the search compared the name alone, the second column would repeat the first, so it
    // shows the phone field instead.
    AddGrid(1, sameField_ == kNameField ? kPhoneField : sameField_, 3600);
    fillGrid();
}

// Sets up one grid column. The caption comes from list_.fieldNames, so list_ must be loaded first.
// The field position is kept in the header under UserRole, where fillGrid reads it to pick the
// cell text.
void frmDouble::AddGrid(int position, int field, double width)
{
    model_->setHeaderData(position, Qt::Horizontal, list_.fieldNames.value(field));
    model_->setHeaderData(position, Qt::Horizontal, field, Qt::UserRole);
    DBGrid1->horizontalHeader()->resizeSection(position, twips::px(width));
    DBGrid1->setColumnHidden(position, false);
}

void frmDouble::fillGrid()
{
    // Taken before the rows go, because removing them can move the current row and so change row_
    // through showRow.
    const int keep = row_;
    // removeRows keeps the headers, and with them the field positions stored by AddGrid; clearing
    // the model would lose both.
    model_->removeRows(0, model_->rowCount());
    for (const DuplicateRow &r : list_.rows) {
        QList<QStandardItem *> cells;
        for (int c = 0; c < 2; ++c)
            cells << new QStandardItem(r.fields.value(model_->headerData(c, Qt::Horizontal, Qt::UserRole).toInt()));
        model_->appendRow(cells);
    }
    // Marks the pane as not yet shown, so the test at the end can tell whether the selection
    // signal has already called showRow.
    row_ = -1;
    const int count = int(list_.rows.size());
    if (count == 0) {
        showRow(-1);
        return;
    }
    // Keeps the position after a delete: with row 4 of five gone, clamp(4, 0, 3) picks the new
    // last row, 3. On the first fill row_ is -1, which gives row 0.
    const int row = std::clamp(keep, 0, count - 1);
    DBGrid1->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (row_ != row)
        showRow(row);
}

// Looks a field up by its name in the member table; an unknown name gives an empty text. The row
// itself isn't checked, so callers pass only a valid one.
QString frmDouble::field(int row, const QString &name) const
{
    const int at = int(list_.fieldNames.indexOf(name));
    return at < 0 ? QString() : list_.rows[size_t(row)].fields.value(at);
}

// A row outside the list counts as none: the boxes are emptied, the print mark is cleared, the
// company address is chosen and the caption reads 0/N.
void frmDouble::showRow(int row)
{
    const int count = int(list_.rows.size());
    row_ = row >= 0 && row < count ? row : -1;
    for (int i = 0; i < kComparedFields; ++i)
        txtData[i]->setText(row_ < 0 ? QString() : list_.rows[size_t(row_)].fields.value(i));
    // Reads the zip code back from the pane, so it must follow the loop that fills the boxes.
    showDdd();
    ChkAdd->setChecked(row_ >= 0 && field(row_, QStringLiteral("인쇄추가")) == QLatin1String("1"));
    const bool home = row_ >= 0 && field(row_, QStringLiteral("배달장소")) == QLatin1String("1");
    OptWhere[home ? 1 : 0]->setChecked(true);
    // A single selected row follows the current one; a block of two or more is left alone.
    if (row_ >= 0 && DBGrid1->selectionModel()->selectedRows().size() < 2)
        DBGrid1->selectionModel()->select(model_->index(row_, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Data1->setText(QStringLiteral("현/전 : %1/%2").arg(row_ + 1).arg(count));
}

// Shows one address group and hides the other. The labels of boxes 4 and 7 stay hidden either way
// because they have no text.
void frmDouble::showAddressGroup()
{
    for (int i = 3; i <= 8; ++i) {
        const bool shown = homeShown_ ? homeBox(i) : companyBox(i);
        txtData[i]->setVisible(shown);
        Label1[i]->setVisible(shown && i != 4 && i != 7);
    }
}

void frmDouble::showDdd()
{
    const int zipBox = homeShown_ ? kHomeZipBox : kCompanyZipBox;
    lblDDD->setText(dddLabel(state_.gdbZip.get(), txtData[zipBox]->text()));
}

void frmDouble::cmdJuso_Click()
{
    homeShown_ = !homeShown_;
    showAddressGroup();
    showDdd();
    // The focus may be in a box that was just hidden, so it moves to the first address box of the
    // group now shown.
    txtData[homeShown_ ? data::member::HomeAddress1 : data::member::CompanyAddress1]->setFocus();
}

void frmDouble::cmdGet_Click(int index)
{
    if (index == 1) {
        accept();
        return;
    }
    if (row_ < 0 || list_.rows.empty())
        return;
    if (MsgBox(QStringLiteral("정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion, QStringLiteral("삭   제")) != vbYes)
        return;
    // A reference into list_.rows, good only until list_ is loaded again.
    const DuplicateRow &r = list_.rows[size_t(row_)];
    QList<qint64> keys;
    // A codeman of 0 is not passed on as a key, so for such a row the key list stays empty.
    if (r.codeman != 0)
        keys << r.codeman;
    const DeleteOutcome out = deleteMembers(state_, keys, false, shownMembers(list_.rows));
    if (!out.ok) {
        MsgBox(out.message, vbExclamation, state_.gsTitle);
        return;
    }
    moved_ += out.deleted;
    if (!out.changedElsewhere.isEmpty()) {
        // Changed by another copy since the search: it stays, and so does its row of the list.
        MsgBox(out.notice, vbExclamation, state_.gsTitle);
        return;
    }
    if (!out.notice.isEmpty())
        MsgBox(out.notice, vbExclamation, state_.gsTitle);
    // The row is dropped from the stored duplicates before the list is read again, or it would
    // come back. The order matters for r too, since the reload replaces the rows it refers to.
    RunEvent(kSource, QStringLiteral("cmdGet_Click"), state_.gsTitle, [&] {
        dropDuplicateRow(*state_.gdbMember, r.rowId);
        list_ = loadDuplicateList(*state_.gdbMember, sameField_);
    });
    fillGrid();
}

// Deletes every member repeatedMembers picks from the list, after one question giving their
// number. With none to delete it skips the question, reports 0 and closes. A refusal or a failed
// delete leaves the window open.
void frmDouble::cmdAllSelect_Click()
{
    const QList<qint64> going = repeatedMembers(list_.rows);
    int moved = 0;
    QString notice;
    if (!going.isEmpty()) {
        if (MsgBox(deleteAllQuestion(int(going.size())), vbYesNo | vbQuestion, state_.gsTitle) != vbYes)
            return;
        const DeleteOutcome out = deleteMembers(state_, going, false, shownMembers(list_.rows, true));
        if (!out.ok) {
            MsgBox(out.message, vbExclamation, state_.gsTitle);
            return;
        }
        moved = out.deleted;
        moved_ += moved;
        notice = out.notice;
    }
    MsgBox(notice.isEmpty() ? deleteAllReport(moved) : deleteAllReport(moved) + QStringLiteral("\n\n") + notice,
           notice.isEmpty() ? vbOKOnly : vbExclamation, state_.gsTitle);
    // The window closes here, so the list isn't loaded again and still holds the deleted rows.
    accept();
}
