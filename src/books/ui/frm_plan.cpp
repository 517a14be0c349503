#include "books/ui/frm_plan.h"

#include "books/plan_schema.h"
#include "books/schedule_sheet.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/workbook.h"
#include "members/ui/date_range_dialog.h"
#include "books/ui/picture_button.h"
#include "common/ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>

using books::ui::pictureButton;
using twips::place;

namespace {

const QString kSource = QStringLiteral("frmPlan");
const QString kDone = QStringLiteral("완결");

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// 찾기

frmPlanFind::frmPlanFind(const QString &caption, int column, bool withinOffered, QWidget *parent)
    : QDialog(parent), column_(column)
{
    setObjectName(QStringLiteral("frmPlanFind"));
    setWindowTitle(QStringLiteral("찾기"));
    setFixedSize(twips::px(5895), twips::px(2595));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    setFont(QFont(QStringLiteral("굴림체"), 12));
    const QFont small(QStringLiteral("굴림체"), 10);
    place(new QLabel(QStringLiteral("찾으시고자 하는 단어를 입력하세요.")), this, "Label2_0", 120, 120, 3855, 255)
        ->setFont(small);
    place(new QLabel(QStringLiteral("비슷/아님/같음의 조건검색 가능.")), this, "Label2_1", 120, 420, 3975, 255)
        ->setFont(small);
    optScope[0] = place(new QRadioButton(QStringLiteral("전체 자료")), this, "optScope0", 120, 900, 1755, 375);
    optScope[1] = place(new QRadioButton(QStringLiteral("현재 검색된 자료")), this, "optScope1", 120, 1260, 2295, 255);
    optScope[0]->setChecked(true);
    optScope[1]->setEnabled(withinOffered);
    auto *heading = place(new QLabel(QStringLiteral("   내  용     조건        검 색 단 어")), this, "Label1_0", 60,
                          1680, 5715, 315);
    heading->setFrameShape(QFrame::Box);
    lblFind = place(new QLabel(xTrim(caption)), this, "lblFind", 60, 2160, 1515, 255);
    lblFind->setAlignment(Qt::AlignCenter);
    cboFind = place(new QComboBox, this, "cboFind", 1620, 2100, 1035, 360);
    cboFind->addItems({QStringLiteral("비슷"), QStringLiteral("아님"), QStringLiteral("같음")});
    cboFind->setStyleSheet(QStringLiteral("background: yellow;"));
    txtFind = place(new QLineEdit, this, "txtFind", 2760, 2100, 3015, 375);
    Frame1 = place(new QWidget, this, "Frame1", 2760, 2100, 3015, 375);
    OptEnd[0] = place(new QRadioButton(kDone), Frame1, "OptEnd0", 300, 60, 855, 315);
    OptEnd[1] = place(new QRadioButton(QStringLiteral("미결")), Frame1, "OptEnd1", 1380, 60, 855, 315);
    OptEnd[0]->setChecked(true);
    Frame1->setVisible(column == 4);
    txtFind->setVisible(column != 4);
    Command1[0] = pictureButton(this, "Command1_0", QStringLiteral("dialog-ok"), QStringLiteral("확인"), 4440, 150,
                                1305, 405);
    Command1[1] = pictureButton(this, "Command1_1", QStringLiteral("dialog-cancel"), QStringLiteral("취소"), 4440, 630,
                                1305, 405);
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    (column == 4 ? static_cast<QWidget *>(OptEnd[0]) : txtFind)->setFocus();
}

void frmPlanFind::Command1_Click(int index)
{
    if (index == 0) {
        answer_.accepted = true;
        // "미결" finds the entries whose done mark is empty.
        answer_.word = column_ == 4 ? (OptEnd[0]->isChecked() ? kDone : QStringLiteral("")) : txtFind->text();
        answer_.wholeBook = optScope[0]->isChecked();
        const int kind = cboFind->currentIndex();
        answer_.mode = kind == 0 ? books::FindMode::Like : kind == 1 ? books::FindMode::Not : books::FindMode::Same;
        accept();
    } else {
        answer_ = PlanFindAnswer();
        reject();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// 스케쥴 관리

frmPlan::frmPlan(AppState &state, QWidget *parent) : QWidget(parent, Qt::Window), state_(state)
{
    setAttribute(Qt::WA_DeleteOnClose);
    askPeriod = [this] { return askDateRange(state_, false, this); };
    askFind = [this](int column) {
        frmPlanFind dialog(Label1[column]->text(), column, books::slotsInUse(state_), this);
        dialog.exec();
        return dialog.answer();
    };
    choosePlanFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("일정 파일 고르기"), state_.gsAppPath,
                                            QStringLiteral("일정 파일 (*.mdb);;모든 파일 (*)"));
    };
    openFile = [](const QUrl &url) { return desktop::openUrl(url); };
    build();
}

frmPlan::~frmPlan() = default;

frmPlan *frmPlan::showOne(AppState &state, QWidget *owner)
{
    auto *w = owner->findChild<frmPlan *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w) {
        w = new frmPlan(state, owner);
        if (!w->Form_Load()) {
            delete w;
            return nullptr;
        }
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmPlan::build()
{
    setObjectName(QStringLiteral("frmPlan"));
    setWindowTitle(QStringLiteral("스케쥴 관리"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE6, 0xEA, 0xD8));
    setPalette(p);
    auto *menuBar = new QMenuBar(this);
    mnuFind = menuBar->addMenu(QStringLiteral("찾기"));
    const int top = menuBar->sizeHint().height();
    auto *body = new QWidget(this);
    body->setGeometry(0, top, twips::px(11430), twips::px(7635));
    setFixedSize(twips::px(11430), twips::px(7635) + top);

    const QFont boxFont(QStringLiteral("굴림체"), 10);
    const QString captions[5] = {QStringLiteral("날  짜"), QStringLiteral("내                용"),
                                 QStringLiteral("시간"), QStringLiteral("비  고"), QStringLiteral("완 결")};
    const double lefts[5] = {1200, 2460, 6840, 7620, 9540};
    const double widths[5] = {1215, 4335, 735, 1875, 855};
    for (int i = 0; i < 5; ++i) {
        Label1[i] = place(new QLabel(captions[i]), body, qPrintable(QStringLiteral("Label1_%1").arg(i)), lefts[i], 60,
                          widths[i], 315);
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setFrameShape(QFrame::Box);
        Label1[i]->setFont(QFont(QStringLiteral("굴림"), 11));
        Label1[i]->setStyleSheet(QStringLiteral("color: white; background: #4D7ED0;"));
        Label1[i]->setCursor(Qt::PointingHandCursor);
        Label1[i]->installEventFilter(this);
    }
    const double boxLefts[4] = {1200, 2460, 6840, 7620};
    const double boxWidths[4] = {1215, 4335, 750, 1845};
    for (int i = 0; i < 4; ++i) {
        txtPlan[i] = place(new QLineEdit, body, qPrintable(QStringLiteral("txtPlan_%1").arg(i)), boxLefts[i], 480,
                           boxWidths[i], 375);
        txtPlan[i]->setFont(boxFont);
        txtPlan[i]->installEventFilter(this);
    }
    chkEnd = place(new QCheckBox(kDone), body, "chkEnd", 9600, 480, 705, 315);
    lblFirstUp = place(new QPushButton(QStringLiteral("▲")), body, "lblFirstUp", 900, 465, 255, 210);
    lblFirstDown = place(new QPushButton(QStringLiteral("▼")), body, "lblFirstDown", 900, 675, 255, 195);
    for (QPushButton *b : {lblFirstUp, lblFirstDown}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        fitCaption(b);
    }
    widenToCaption(chkEnd);
    place(new QLabel(QStringLiteral("년/월")), body, "lblfirst4", 0, 660, 735, 255)->setAlignment(Qt::AlignCenter);
    List1 = place(new QListWidget, body, "List1", 60, 960, 1095, 6060);
    List1->installEventFilter(this);

    DBGrid1 = place(new QTableWidget(0, 5), body, "DBGrid1", 1200, 960, 9195, 6075);
    DBGrid1->setFont(boxFont);
    QStringList headings;
    for (int i = 0; i < 5; ++i)
        headings << xTrim(captions[i]);
    DBGrid1->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, twips::px(widths[i] + (i ? 60 : 0)));
    // A whole date shows in its column with this program's fonts; the content column gives the room, so the five
    // still fit the grid.
    const int dateWidth = DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 14;
    DBGrid1->setColumnWidth(0, std::max(dateWidth, DBGrid1->columnWidth(0)));
    int others = 0;
    for (const int c : {0, 2, 3, 4})
        others += DBGrid1->columnWidth(c);
    DBGrid1->setColumnWidth(1, DBGrid1->width() - 2 * DBGrid1->frameWidth() - others -
                                   DBGrid1->verticalScrollBar()->sizeHint().width());
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdButton[0] = pictureButton(body, "cmdButton_0", QStringLiteral("document-save"), QStringLiteral("저장"), 10470,
                                 60, 915, 405);
    cmdButton[3] = pictureButton(body, "cmdButton_3", QStringLiteral("edit-undo"), QStringLiteral("취소"), 10470, 600,
                                 915, 405);
    cmdButton[1] = pictureButton(body, "cmdButton_1", QStringLiteral("document-new"), QStringLiteral("새로"), 10470,
                                 600, 915, 405);
    cmdButton[2] = pictureButton(body, "cmdButton_2", QStringLiteral("edit-delete"), QStringLiteral("삭제"), 10470,
                                 1140, 915, 405);
    cmdButton[4] = pictureButton(body, "cmdButton_4", QStringLiteral("window-close"), QStringLiteral("닫기"), 10470,
                                 1950, 915, 405);
    cmdButton[3]->hide();
    cmdFirst = pictureButton(body, "cmdFirst", QStringLiteral("view-refresh"), QStringLiteral("전체보기"), 1230, 7110,
                             1245, 345);
    xCmdExcel = pictureButton(body, "xCmdExcel", QStringLiteral("x-office-spreadsheet"), QStringLiteral("엑셀"), 2550,
                              7110, 1170, 330);
    xCmdExcel->setToolTip(QStringLiteral("엑셀로 선택된 데이타를 보냅니다."));
    Data1 = place(new QLabel, body, "Data1", 3900, 7110, 7515 - 1000, 345);

    for (int i = 0; i < 5; ++i) {
        mnuFindSql[i] = mnuFind->addAction(headings[i]);
        connect(mnuFindSql[i], &QAction::triggered, this, [this, i] { Label1_MouseDown(i); });
    }
    mnuFind->addSeparator();
    mnuFindSub3 = mnuFind->addAction(QStringLiteral("원래상태로"));
    connect(mnuFindSub3, &QAction::triggered, this, [this] { cmdFirst_Click(); });

    for (int i = 0; i < 5; ++i)
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { CmdButton_Click(i); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(xCmdExcel, &QPushButton::clicked, this, [this] { xCmdExcel_Click(); });
    connect(lblFirstUp, &QPushButton::clicked, this, [this] { lblFirst_Click(1); });
    connect(lblFirstDown, &QPushButton::clicked, this, [this] { lblFirst_Click(-1); });
    connect(chkEnd, &QCheckBox::clicked, this, [this] { run("chkEnd_Click", [this] { chkEnd_Click(); }); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (mbListClick)
            run("List1_Click", [this] { newList1(); });
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_)
            return;
        current_ = row;
        Data1_Reposition();
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling_)
            run("DBGrid1_AfterColUpdate", [&] { gridEdited(row, column); });
    });
    CenterForm(this);
}

void frmPlan::run(const char *procedure, const std::function<void()> &body)
{
    RunEvent(kSource, QString::fromLatin1(procedure), state_.gsTitle, body);
}

QString frmPlan::today() const { return now().date().toString(QStringLiteral("yyyy-MM-dd")); }
bool frmPlan::entering() const { return cmdButton[1]->isHidden(); }

bool frmPlan::DefDbName()
{
    const books::PlanFileLookup found = books::findPlanFile(state_.gsAppPath);
    location_ = found.location;
    if (!found.missing)
        return true;
    // The pointer names a book that is not there (a moved or unplugged folder): the user decides; the pointer is
    // never turned to a new empty book behind his back.
    const int answer = MsgBox(location_.path() + QStringLiteral("\r\n일정 파일을 찾을 수 없습니다.\r\n\r\n"
                                                                "예: 이 자리에 새 일정 파일을 만듭니다.\r\n"
                                                                "아니오: 다른 일정 파일을 고릅니다."),
                              vbYesNoCancel | vbQuestion, state_.gsTitle);
    if (answer == vbYes) {
        books::createPlanFile(location_.path())->close();
        return true;
    }
    if (answer == vbNo) {
        const QString chosen = choosePlanFile ? choosePlanFile() : QString();
        if (chosen.isEmpty())
            return false;
        location_ = books::locationOf(chosen);
        books::writePlanPointer(state_.gsAppPath, location_);
        return true;
    }
    return false;
}

bool frmPlan::Form_Load()
{
    try {
        if (!DefDbName())
            return false;
        db_ = db::Database::open(location_.path());
        if (!db_->hasTable(QStringLiteral("plan")))
            throw AppError(AppError::NotOurFile,
                           location_.path() + QStringLiteral("\r\n일정 파일이 아닙니다. 다른 파일을 고르세요."), kSource);
        book_ = std::make_unique<books::ScheduleBook>(db_);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Load"), e);
        MsgBox(e.description, vbInformation, state_.gsTitle);
        return false;
    }
    msWhere = {};
    msLastDate = today();
    run("AddYear", [this] { AddYear(); });
    mbListClick = true;
    return true;
}

bool frmPlan::event(QEvent *e)
{
    // Coming back to the window shows the remembered month again, with what other windows changed; an entry
    // being typed is left as it is.
    if (e->type() == QEvent::WindowActivate && book_ && !entering()) {
        run("Form_Activate", [this] { AddYear(); });
        txtPlan[1]->setFocus();
    }
    return QWidget::event(e);
}

void frmPlan::closeEvent(QCloseEvent *e)
{
    book_.reset();
    if (db_)
        db_->close();
    db_.reset();
    e->accept();
}

// --- the month list and the rows ---

void frmPlan::AddYear()
{
    const QStringList months = book_->months();
    if (months.isEmpty()) {
        List1->clear();
        showRows({}, -1);
        if (!entering())
            txtPlan[0]->setText(today());
        return;
    }
    mbListClick = false;
    List1->clear();
    List1->addItems(months);
    const QString remembered = books::planMonth(msLastDate);
    const int at = int(months.indexOf(remembered));
    List1->setCurrentRow(at >= 0 ? at : 0);
    mbListClick = true;
    const bool byDate = !msLastDate.isEmpty();
    const QString month = byDate ? remembered : List1->currentItem()->text();
    showRows(book_->monthEntries(month, msWhere, byDate ? books::MonthOrder::ByAdded : books::MonthOrder::ByTime), 0);
}

void frmPlan::newList1()
{
    if (!List1->currentItem())
        return;
    showRows(book_->monthEntries(List1->currentItem()->text(), msWhere, books::MonthOrder::ByTime), 0);
}

void frmPlan::showRows(const QList<books::PlanEntry> &rows, int current)
{
    rows_ = rows;
    filling_ = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r)
        fillGridRow(r);
    current_ = rows_.isEmpty() ? -1 : qBound(0, current, int(rows_.size()) - 1);
    if (current_ >= 0)
        DBGrid1->setCurrentCell(current_, 0);
    filling_ = false;
    Data1_Reposition();
}

void frmPlan::fillGridRow(int row)
{
    const books::PlanEntry &e = rows_.at(row);
    const bool was = filling_;
    filling_ = true;
    // The cells are rewritten in place: this also runs from the change signal of one of them.
    const QString texts[5] = {e.date, e.content, e.time, e.remark, e.done ? kDone : QString()};
    for (int c = 0; c < 5; ++c) {
        QTableWidgetItem *item = DBGrid1->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            if (c == 4)
                item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            DBGrid1->setItem(row, c, item);
        }
        item->setText(texts[c]);
        if (c == 4)
            item->setCheckState(e.done ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = was;
}

void frmPlan::Data1_Reposition()
{
    if (current_ < 0 || current_ >= rows_.size()) {
        if (!entering())
            txtClear();
    } else if (!mbSaving && !entering()) {
        const books::PlanEntry &e = rows_.at(current_);
        txtPlan[0]->setText(e.date);
        txtPlan[1]->setText(e.content);
        txtPlan[2]->setText(e.time);
        txtPlan[3]->setText(e.remark);
        chkEnd->setChecked(e.done);
    }
    caption();
}

void frmPlan::caption()
{
    QString text = location_.path();
    if (current_ >= 0 && !rows_.isEmpty())
        text += QStringLiteral("(%1/%2)").arg(current_ + 1).arg(rows_.size());
    Data1->setText(text);
    Data1->setToolTip(text);
}

void frmPlan::txtClear()
{
    for (QLineEdit *b : txtPlan)
        b->clear();
    chkEnd->setChecked(false);
}

void frmPlan::setEntering(bool on)
{
    cmdButton[1]->setVisible(!on);
    cmdButton[3]->setVisible(on);
    cmdButton[2]->setEnabled(!on);
    cmdButton[4]->setEnabled(!on);
    List1->setEnabled(!on);
}

// --- entries ---

void frmPlan::CmdButton_Click(int index)
{
    run("CmdButton_Click", [&] {
        switch (index) {
        case 0: {
            const bool adding = entering() || rows_.isEmpty();
            books::PlanEntry typed;
            if (!adding)
                typed = rows_.at(current_);
            typed.date = txtPlan[0]->text();
            typed.content = txtPlan[1]->text();
            typed.time = txtPlan[2]->text();
            typed.remark = txtPlan[3]->text();
            typed.done = chkEnd->isChecked();
            const books::CheckedEntry checked = books::checkedEntry(typed, now().date());
            if (!checked.refusal.isEmpty()) {
                MsgBox(checked.refusal, vbExclamation, state_.gsTitle);
                txtPlan[books::planDate(typed.date).isEmpty() ? 0 : 2]->setFocus();
                return;
            }
            books::PlanEntry entry = checked.entry;
            mbSaving = true;
            try {
                book_->save(entry, now());
            } catch (...) {
                mbSaving = false;
                throw;
            }
            mbSaving = false;
            txtPlan[0]->setText(entry.date);
            txtPlan[2]->setText(entry.time);
            if (adding) {
                const QString selected = List1->currentItem() ? List1->currentItem()->text() : QString();
                setEntering(false);
                if (rows_.isEmpty() || books::planMonth(entry.date) != selected) {
                    AddYear();
                } else {
                    rows_.append(entry);
                    showRows(rows_, int(rows_.size()) - 1);
                }
            } else {
                rows_[current_] = entry;
                fillGridRow(current_);
            }
            msLastDate = entry.date;
            cmdButton[1]->setFocus();
            break;
        }
        case 1:
            setEntering(true);
            txtClear();
            txtPlan[0]->setText(msLastDate.isEmpty() ? today() : msLastDate);
            txtPlan[1]->setFocus();
            break;
        case 2: {
            if (MsgBox(QStringLiteral("현재 선택된 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion,
                       QStringLiteral("삭   제")) != vbYes)
                return;
            if (rows_.isEmpty()) {
                AddYear();
                return;
            }
            const int p = current_;
            book_->remove(rows_.at(p).id);
            rows_.removeAt(p);
            showRows(rows_, p);
            break;
        }
        case 3:
            setEntering(false);
            Data1_Reposition();
            break;
        case 4:
            close();
            break;
        }
    });
}

void frmPlan::chkEnd_Click()
{
    if (entering() || current_ < 0)
        return;
    mbSaving = true;
    try {
        book_->setDone(rows_.at(current_).id, chkEnd->isChecked());
    } catch (...) {
        mbSaving = false;
        chkEnd->setChecked(rows_.at(current_).done);
        throw;
    }
    mbSaving = false;
    rows_[current_].done = chkEnd->isChecked();
    fillGridRow(current_);
}

void frmPlan::gridEdited(int row, int column)
{
    if (row < 0 || row >= rows_.size())
        return;
    books::PlanEntry typed = rows_.at(row);
    const QTableWidgetItem *item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    switch (column) {
    case 0: typed.date = text; break;
    case 1: typed.content = text; break;
    case 2: typed.time = text; break;
    case 3: typed.remark = text; break;
    case 4: typed.done = item && item->checkState() == Qt::Checked; break;
    }
    // A cell is kept by the rules of its box: the date and the time in their forms, or refused.
    const books::CheckedEntry checked = books::checkedEntry(typed, now().date());
    if (!checked.refusal.isEmpty()) {
        fillGridRow(row);
        MsgBox(checked.refusal, vbExclamation, state_.gsTitle);
        return;
    }
    books::PlanEntry entry = checked.entry;
    try {
        book_->save(entry, now());
    } catch (...) {
        fillGridRow(row);
        throw;
    }
    rows_[row] = entry;
    fillGridRow(row);
    if (row == current_)
        Data1_Reposition();
}

void frmPlan::lblFirst_Click(int days)
{
    const QString stepped = books::stepPlanDate(txtPlan[0]->text(), days);
    if (stepped.isEmpty()) {
        MsgBox(QStringLiteral("날짜 표기형식이 맞지 않습니다. '") + today() +
                   QStringLiteral("'과 같은 형식으로 입력하세요"),
               vbInformation, state_.gsTitle);
        txtPlan[0]->setText(today());
        return;
    }
    txtPlan[0]->setText(stepped);
}

bool frmPlan::eventFilter(QObject *watched, QEvent *e)
{
    for (int i = 0; i < 5; ++i) {
        if (watched == Label1[i] && e->type() == QEvent::MouseButtonPress) {
            Label1_MouseDown(i);
            return true;
        }
    }
    if (watched == List1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        run("List1_KeyDown", [this] { List1_Delete(); });
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != txtPlan[i])
            continue;
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                txtPlan[i]->deselect();
                txtPlan[i]->setCursorPosition(0);
                focusNextChild();
                return true;
            }
            // The separators go in as the digits are typed: 20240115 becomes 2024.01.15, 1430 becomes 14:30.
            if ((i == 0 || i == 2) && !k->text().isEmpty()) {
                const QString before = txtPlan[i]->text();
                const QChar key = k->text().at(0);
                const QString after =
                    i == 0 ? books::dateWhileTyping(before, key) : books::timeWhileTyping(before, key);
                if (after != before) {
                    txtPlan[i]->setText(after);
                    txtPlan[i]->setCursorPosition(int(after.size()));
                }
            }
        } else if (e->type() == QEvent::FocusIn && i != 0) {
            txtPlan[i]->deselect();
            txtPlan[i]->setCursorPosition(0);
        } else if (e->type() == QEvent::FocusOut && i == 0 && !txtPlan[0]->text().isEmpty() &&
                   books::planDate(txtPlan[0]->text()).isEmpty() && isVisible() &&
                   QApplication::focusWidget() != cmdButton[0]) {   // the save says it itself
            MsgBox(books::dateRefusal(now().date()), vbOKOnly, state_.gsTitle);
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmPlan::List1_Delete()
{
    if (!List1->currentItem())
        return;
    if (MsgBox(QStringLiteral("현재 선택된 년/월의 모든 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion,
               QStringLiteral("삭   제")) != vbYes)
        return;
    book_->removeMonth(List1->currentItem()->text(), msWhere);
    AddYear();
}

// --- search and sheet ---

void frmPlan::cmdFirst_Click()
{
    msWhere = {};
    run("cmdFirst_Click", [this] { AddYear(); });
}

void frmPlan::Label1_MouseDown(int index)
{
    if (entering() || !book_)
        return;
    run("Label1_MouseDown", [&] {
        state_.giFindField = index;
        for (;;) {
            books::PlanCondition c;
            c.column = index;
            bool wholeBook = false;   // a period joins the conditions in force
            if (index == 0) {
                const members::RangeResult r = askPeriod();
                if (!r.accepted)
                    return;
                c.from = r.from;
                c.to = r.to;
            } else {
                const PlanFindAnswer a = askFind(index);
                if (!a.accepted)
                    return;
                c.word = a.word;
                c.mode = a.mode;
                wholeBook = a.wholeBook;
            }
            const books::PlanSearchOutcome out = books::runPlanSearch(state_, *book_, c, wholeBook);
            if (out.kind == books::PlanSearchOutcome::Found) {
                msWhere = out.filter;
                AddYear();
                return;
            }
            if (out.kind == books::PlanSearchOutcome::Failed) {
                MsgBox(out.message, vbExclamation, state_.gsTitle);
                return;
            }
            MsgBox(QStringLiteral("일치되는 데이타가 없습니다."), vbOKOnly, state_.gsTitle);
        }
    });
}

void frmPlan::xCmdExcel_Click()
{
    run("xCmdExcel_Click", [this] {
        const members::RangeResult r = askPeriod();
        if (!r.accepted || r.from.isEmpty())
            return;
        QString path;
        try {
            path = xlsx::newDatedPath(state_.gsAppPath + QStringLiteral("Excel"), now());
            books::writePlanSheet(*book_, r.from, r.to, msWhere, path);
        } catch (const AppError &e) {
            LogError(kSource, QStringLiteral("xCmdExcel_Click"), e);
            MsgBox(e.description, vbExclamation, state_.gsTitle);
            return;
        }
        lastSheet_ = path;
        if (!openFile || !openFile(QUrl::fromLocalFile(path)))
            MsgBox(QStringLiteral("엑셀 화일을 만들었습니다. 여는 프로그램을 찾지 못했습니다.\r\n%1").arg(path),
                   vbInformation, state_.gsTitle);
    });
}
