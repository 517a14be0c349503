/*
 * Warns during entry that the same name already exists, and lists the members who have it. ask()
 * runs the window modally and returns its answer through state.gsRet: empty means the entry goes
 * on, otherwise it is the codeman of the member to move to. The rows are read on the first show,
 * not in the constructor. Grid rows and codemans_ share one index, which is how the chosen row
 * becomes that answer.
 */
#include "roster/ui/frm_double_input.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "roster/same_name.h"
#include "common/ui/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

const QString kSource = QStringLiteral("frmDoubleInput");

} // namespace

frmDoubleInput::frmDoubleInput(AppState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("frmDoubleInput"));
    setWindowTitle(QStringLiteral("중복데이타 리스트"));
    // A fixed tool window with a close box only, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips::px(10065), twips::px(5595));
    setFont(fonts::font(QStringLiteral("굴림체"), 9.75));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips::rect(120, 120, 480, 480));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(twips::px(480)));
    Label1 = new QLabel(QStringLiteral("같은 성명이 존재합니다. 이름만 다른사람이라면 <입력 계속>을 누르시고 "
                                       "입력을 계속하십시요."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setGeometry(twips::rect(720, 120, 9200, 480));

    rows_ = new QStandardItemModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(twips::rect(60, 720, 9945, 3720));
    DBGrid1->setModel(rows_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(twips::px(270));
    // Whatever moves the current row, a click, a key or an arrow button, updates the position
    // caption through this one connection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Data1_Reposition(); });

    // The data control under the grid: its record arrows and the position caption between them.
    const QStringList arrows{QStringLiteral("|◀"), QStringLiteral("◀"), QStringLiteral("▶"), QStringLiteral("▶|")};
    const double left[4] = {60, 480, 4620, 5040};
    for (int i = 0; i < 4; ++i) {
        Data1Move[i] = new QPushButton(arrows[i], this);
        Data1Move[i]->setObjectName(QStringLiteral("Data1Move_%1").arg(i));
        Data1Move[i]->setGeometry(twips::rect(left[i], 4500, 420, 330));
        // The arrows never take the keyboard focus, so browsing the list leaves it on the button
        // or grid that had it.
        Data1Move[i]->setFocusPolicy(Qt::NoFocus);
        connect(Data1Move[i], &QPushButton::clicked, this, [this, i] {
            const int current = DBGrid1->currentIndex().row();
            const int last = rows_->rowCount() - 1;
            // The single steps stop at the ends: in a list of three, ▶ on row 2 gives min(2, 3) =
            // 2. In an empty list last is -1 and the other buttons give 0 or -1, all of which
            // moveTo turns away.
            moveTo(i == 0 ? 0 : i == 1 ? std::max(0, current - 1) : i == 2 ? std::min(last, current + 1) : last);
        });
    }
    Data1 = new QLabel(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setGeometry(twips::rect(900, 4500, 3720, 330));
    Data1->setAlignment(Qt::AlignCenter);
    Data1->setFrameShape(QFrame::Panel);

    cmdGet[2] = new QPushButton(QStringLiteral("해당자료로이동"), this);
    cmdGet[2]->setObjectName(QStringLiteral("cmdGet_2"));
    cmdGet[2]->setGeometry(twips::rect(6600, 4500, 1650, 555));
    cmdGet[1] = new QPushButton(QStringLiteral("입력계속"), this);
    cmdGet[1]->setObjectName(QStringLiteral("cmdGet_1"));
    cmdGet[1]->setGeometry(twips::rect(8340, 4500, 1650, 555));
    cmdGet[1]->setDefault(true);
    // The button's number is its meaning in cmdGet_Click: 2 moves to the listed member, 1 goes on
    // with the entry.
    for (int i = 1; i <= 2; ++i)
        connect(cmdGet[i], &QPushButton::clicked, this, [this, i] { cmdGet_Click(i); });
}

// The result of exec() isn't needed, because each way of closing, by button, close box or Esc, has
// set gsRet by then.
QString frmDoubleInput::ask(AppState &state, QWidget *parent)
{
    frmDoubleInput window(state, parent);
    CenterForm(&window);
    window.exec();
    return state.gsRet;
}

void frmDoubleInput::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event. Only the first loads the list; another load would
    // clear gsRet and move the user back to the first row.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmDoubleInput::Form_Activate()
{
    // Until a button says otherwise the entry goes on.
    state_.gsRet.clear();
    // An AppError is logged and shown, but the window stays open, so the user can still go on with
    // the entry.
    try {
        if (!state_.gdbMember)
            throw AppError(AppError::DatabaseError, QStringLiteral("열린 회원 화일이 없습니다."));
        const roster::SameNameList list = roster::readSameNameList(*state_.gdbMember);
        // clear() removes the headers along with the rows, so the captions are set again on each
        // load.
        rows_->clear();
        rows_->setHorizontalHeaderLabels(list.captions);
        for (const QStringList &row : list.rows) {
            QList<QStandardItem *> items;
            for (const QString &text : row)
                items << new QStandardItem(text);
            rows_->appendRow(items);
        }
        codemans_ = list.codemans;
        const auto &columns = roster::sameNameColumns();
        // The widths come after the rows and captions, since a header section can be resized only
        // once its column exists.
        for (int c = 0; c < int(columns.size()); ++c)
            DBGrid1->horizontalHeader()->resizeSection(c, twips::px(columns[size_t(c)].widthTwips));
        moveTo(0);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Activate"), e);
        MsgBox(e.description, vbInformation, state_.gsTitle);
    }
    // Stands after the try block so that Enter continues the entry whether or not the list could
    // be read.
    cmdGet[1]->setFocus();
}

// Makes a row current and selected; the caption then follows through the row-changed signal. A row
// outside the list changes nothing, so no signal comes and the caption is refreshed directly. That
// is how an empty list gets its caption.
void frmDoubleInput::moveTo(int row)
{
    if (row < 0 || row >= rows_->rowCount()) {
        Data1_Reposition();
        return;
    }
    DBGrid1->selectionModel()->setCurrentIndex(rows_->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void frmDoubleInput::Data1_Reposition()
{
    // The caption counts from 1, and 0 stands for no current row.
    const int current = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() + 1 : 0;
    Data1->setText(roster::samePositionCaption(state_.gsFilePath, current, rows_->rowCount()));
}

void frmDoubleInput::cmdGet_Click(int index)
{
    // Cleared first, so a move with no current row ends the same way as going on with the entry.
    state_.gsRet.clear();
    if (index == 2) {
        const QModelIndex current = DBGrid1->currentIndex();
        if (current.isValid())
            state_.gsRet = codemans_.value(current.row());
    }
    accept();
}

void frmDoubleInput::reject()
{
    // The close box (or Esc): the entry goes on.
    state_.gsRet.clear();
    QDialog::reject();
}
