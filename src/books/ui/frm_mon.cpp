#include "books/ui/frm_mon.h"

#include "books/cash_statement.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "members/code_lists.h"
#include "members/field_length.h"
#include "members/ui/date_range_dialog.h"
#include "common/ui/twips.h"
#include "shell/working_date.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <algorithm>

using twips::place;

namespace {

const QString kSource = QStringLiteral("Frmmoney");
const QColor kHighlight(0, 64, 128);
const QColor kPlainText(64, 0, 64);
const QString kDeleteTitle = QStringLiteral("삭   제");

QLabel *label(QWidget *parent, const char *name, const QString &text, double left, double top, double width,
              double height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = place(new QLabel(text), parent, name, left, top, width, height);
    l->setAlignment(align);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip, double left,
                    double top, double width, double height)
{
    auto *b = place(new QPushButton(text), parent, name, left, top, width, height);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QDate dateOf(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// --- frmDJFind ---

std::optional<CashFindAnswer> askCashFind(QWidget *parent)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frmDJFind"));
    d.setWindowTitle(QStringLiteral("찾기"));
    d.setFixedSize(twips::px(5805), twips::px(2580));
    d.setFont(QFont(QStringLiteral("굴림체"), 12));
    auto *hint = label(&d, "Label2", QStringLiteral("찾으시는 단어를 입력하세요.    단어의 일부만 입력하셔도 됩니다."),
                       60, 240, 3855, 615);
    hint->setWordWrap(true);
    auto *ok = button(&d, "Command1_0", QStringLiteral("확   인"), QString(), 4320, 120, 1395, 435);
    auto *cancel = button(&d, "Command1_1", QStringLiteral("취   소"), QString(), 4320, 660, 1395, 435);
    auto *header = label(&d, "Label1_0", QStringLiteral("  내   용       조건    검색단어"), 60, 1680, 5715, 315);
    header->setFrameShape(QFrame::Box);
    label(&d, "lblFind", QStringLiteral("단어"), 60, 2160, 1695, 255, Qt::AlignCenter);
    auto *cboFind = place(new QComboBox, &d, "cboFind", 1860, 2100, 675, 405);
    cboFind->addItems({QStringLiteral("="), QStringLiteral("<>")});
    auto *txtFind = place(new QLineEdit, &d, "txtFind", 2640, 2100, 3135, 375);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(txtFind, &QLineEdit::returnPressed, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    txtFind->setFocus();
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return CashFindAnswer{txtFind->text(), cboFind->currentIndex() != 0};
}

// --- frmMon ---

frmMon::frmMon(AppState &state, QDate &lastSaved, QWidget *parent)
    : QDialog(parent), state_(state), lastSaved_(lastSaved)
{
    if (!state_.gdbMember || !state_.gdbMember->isOpen())
        throw AppError(AppError::DatabaseError, QStringLiteral("열려 있는 회원 파일이 없습니다."), kSource);
    askFind = [this] { return askCashFind(this); };
    askPeriod = [this] { return askDateRange(state_, false, this); };
    build();
    guarded("Form_Load", [this] {
        const members::CodeLists lists = members::readCodeLists(*state_.gdbMember);
        const QString design[3] = {QStringLiteral("수입명"), QStringLiteral("지출명"), QStringLiteral("금전출납")};
        for (int v = 0; v < 3; ++v) {
            names_[v] = lists[books::cashCodeKind(v)];
            QComboBox *box = nameBox(v);
            box->addItems(names_[v]);
            if (names_[v].isEmpty())
                box->setEditText(design[v]);
            else
                box->setCurrentIndex(0);
        }
        xDTDate->setDate(WorkingDate(state_));
        xOptJong[0]->setChecked(true);
        xOptJong_Click(0);
        AddYear();
    });
}

frmMon::~frmMon() = default;

void frmMon::showModal(AppState &state, QDate &lastSaved, QWidget *parent)
{
    try {
        frmMon w(state, lastSaved, parent);
        w.exec();
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("Form_Load"), e);
        MsgBox(e.description, vbExclamation, state.gsTitle);
    }
}

void frmMon::build()
{
    setObjectName(QStringLiteral("frmMon"));
    setWindowTitle(QStringLiteral("장부관리"));
    setFont(QFont(QStringLiteral("굴림체"), 10));
    setFixedSize(twips::px(13305), twips::px(9135));

    auto *views = new QButtonGroup(this);
    const QString viewNames[3] = {QStringLiteral("수입명별"), QStringLiteral("지출명별"), QStringLiteral("금전출납")};
    const char *viewObjects[3] = {"xOptJong_0", "xOptJong_1", "xOptJong_2"};
    const char *boxObjects[3] = {"xCboSuM", "xCboJiM", "xCboKumC"};
    QComboBox **boxes[3] = {&xCboSuM, &xCboJiM, &xCboKumC};
    for (int v = 0; v < 3; ++v) {
        xOptJong[v] = place(new QRadioButton(viewNames[v]), this, viewObjects[v], 210, 90 + v * 300, 1275, 240);
        QFont bold = xOptJong[v]->font();
        bold.setBold(true);
        xOptJong[v]->setFont(bold);
        views->addButton(xOptJong[v], v);
        *boxes[v] = place(new QComboBox, this, boxObjects[v], 1620, 60 + v * 285, 3645, 300);
        (*boxes[v])->setEditable(true);
        (*boxes[v])->setInsertPolicy(QComboBox::NoInsert);
    }
    connect(views, &QButtonGroup::idClicked, this, [this](int v) { guarded("xOptJong_Click", [&] { xOptJong_Click(v); }); });
    xCmdFind = button(this, "xCmdFind", QStringLiteral("찾기"), QStringLiteral("내용 입력후 누르면 찾아줍니다."),
                      5280, 60, 795, 315);
    mnuFind = button(this, "mnuFind", QStringLiteral("항목별 찾기"), QString(), 6200, 60, 1300, 315);
    buildMenu();
    xCmdExcel = button(this, "xCmdExcel", QStringLiteral("엑셀"), QStringLiteral("엑셀로 선택된 데이타를 보냅니다."),
                       7600, 60, 1000, 315);
    xChkJunC = place(new QCheckBox(QStringLiteral("전체출력")), this, "xChkJunC", 7600, 420, 1300, 255);
    xChkJunC->setChecked(true);

    label(this, "lblDate", QStringLiteral("날짜"), 60, 1440, 480, 300);
    lblFirstUp = button(this, "lblFirstUp", QStringLiteral("▲"), QString(), 570, 1395, 315, 210);
    lblFirstDown = button(this, "lblFirstDown_0", QStringLiteral("▼"), QString(), 570, 1605, 315, 195);
    for (QPushButton *b : {lblFirstUp, lblFirstDown})
        fitCaption(b);
    xDTDate = place(new QDateEdit, this, "xDTDate", 900, 1410, 1590, 330);
    xDTDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    xDTDate->setCalendarPopup(true);
    connect(lblFirstUp, &QPushButton::clicked, this, [this] { xDTDate->setDate(xDTDate->date().addDays(1)); });
    connect(lblFirstDown, &QPushButton::clicked, this, [this] { xDTDate->setDate(xDTDate->date().addDays(-1)); });

    const struct { const char *name; const char *label; const char *caption; double left, width; int limit; } boxesAt[4] = {
        {"txtMoney_1", "lblMoney_1", "적요", 2520, 4005, 29},
        {"txtMoney_2", "lblMoney_2", "수입", 6585, 1350, 13},
        {"txtMoney_3", "lblMoney_3", "지출", 7995, 1365, 13},
        {"txtMoney_4", "lblMoney_4", "내용", 9420, 2685, 8}};
    for (int i = 1; i <= 4; ++i) {
        const auto &b = boxesAt[i - 1];
        label(this, b.label, QString::fromUtf8(b.caption), b.left, 1140, b.width, 255, Qt::AlignCenter);
        txtMoney[i] = place(new QLineEdit, this, b.name, b.left, 1410, b.width, 330);
        if (i == 2 || i == 3) {
            txtMoney[i]->setMaxLength(b.limit);
            txtMoney[i]->setAlignment(Qt::AlignRight);
            txtMoney[i]->installEventFilter(this);
        } else {
            // 적요 and 내용 hold bytes of code page 949, as the book's fields are sized: a syllable takes two.
            txtMoney[i]->setValidator(new members::ByteLengthValidator(b.limit, txtMoney[i]));
        }
    }

    cmdButton[0] = button(this, "cmdButton_0", QStringLiteral("저장"), QStringLiteral("수정이나 저장할때 누르세요"),
                          12150, 1920, 1035, 600);
    cmdButton[1] = button(this, "cmdButton_1", QStringLiteral("신규"), QStringLiteral("새로 입력할때 누르세요"),
                          12150, 2640, 1035, 600);
    xCmdCancel = button(this, "xCmdCancel", QStringLiteral("취소"), QStringLiteral("입력을 취소합니다."), 12150, 2640,
                        1035, 600);
    xCmdCancel->hide();
    cmdButton[2] = button(this, "cmdButton_2", QStringLiteral("삭제"), QStringLiteral("현재 선택된 사람을 삭제합니다"),
                          12150, 3360, 1035, 600);
    cmdButton[4] = button(this, "cmdButton_4", QStringLiteral("닫기"), QStringLiteral("End"), 12150, 4080, 1035, 600);
    cmdFirst = button(this, "cmdFirst", QStringLiteral("처음"), QStringLiteral("검색하기 이전상태로 만듬"), 12150, 4800,
                      1035, 600);
    PicCalc = button(this, "PicCalc", QStringLiteral("계산기"), QString(), 12150, 5520, 1035, 600);
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { guarded("cmdButton_Click", [this] { save(); }); });
    connect(cmdButton[1], &QPushButton::clicked, this, [this] { guarded("cmdButton_Click", [this] { newEntry(); }); });
    connect(cmdButton[2], &QPushButton::clicked, this, [this] { guarded("cmdButton_Click", [this] { deleteEntry(); }); });
    connect(cmdButton[4], &QPushButton::clicked, this, &QDialog::accept);
    connect(xCmdCancel, &QPushButton::clicked, this, [this] { guarded("xcmdCancel_Click", [this] { cancelEntry(); }); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { guarded("cmdFirst_Click", [this] { cmdFirst_Click(); }); });
    connect(xCmdFind, &QPushButton::clicked, this, [this] { guarded("xCmdFind_Click", [this] { xCmdFind_Click(); }); });
    connect(xCmdExcel, &QPushButton::clicked, this, [this] { guarded("xCmdExcel_Click", [this] { xCmdExcel_Click(); }); });
    connect(PicCalc, &QPushButton::clicked, this, [] {
        for (const char *program : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"}) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
            if (!path.isEmpty() && QProcess::startDetached(path, {}))
                return;
        }
        MsgBox(QStringLiteral("계산기 프로그램을 찾지 못했습니다."), vbInformation);
    });

    label(this, "lblfirst_4", QStringLiteral("년월"), 270, 1950, 675, 255, Qt::AlignCenter);
    List2 = place(new QListWidget, this, "List2", 60, 2190, 1140, 5715);
    List2->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFC0; }"));
    List2->installEventFilter(this);
    connect(List2, &QListWidget::currentRowChanged, this, [this] {
        guarded("List2_Click", [this] {
            if (listClick_)
                newList1();
            lblCount2->setText(QStringLiteral("%1 / %2").arg(List2->currentRow() + 1).arg(List2->count()));
        });
    });
    lblCount2 = label(this, "lblCount2", QStringLiteral("Count2"), 240, 8010, 855, 315);

    xGrdScore = place(new QTableWidget(2, 5), this, "xGrdScore", 1260, 1920, 10785, 5985);
    xGrdScore->setHorizontalHeaderLabels({QStringLiteral("날짜"), QStringLiteral("적요"), QStringLiteral("수입"),
                                          QStringLiteral("지출"), QStringLiteral("내용")});
    xGrdScore->verticalHeader()->hide();
    xGrdScore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    xGrdScore->setSelectionMode(QAbstractItemView::NoSelection);
    xGrdScore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    xGrdScore->horizontalHeader()->setStretchLastSection(true);
    const double widths[5] = {1150, 4065, 1410, 1425, 2745};
    for (int c = 0; c < 5; ++c)
        xGrdScore->setColumnWidth(c, twips::px(widths[c]));
    connect(xGrdScore, &QTableWidget::currentCellChanged, this, [this] { guarded("psLoadRow", [this] { psLoadRow(); }); });

    lblCount = label(this, "lblCount", QStringLiteral("Count"), 1260, 8010, 1035, 255);
    const QString blue = QStringLiteral("color: blue;");
    Label2[0] = label(this, "Label2_0", QStringLiteral("월  계"), 3840, 8070, 1575, 315);
    Label2[2] = label(this, "Label2_2", QStringLiteral("월누계"), 3840, 8430, 1575, 315);
    const double totalLefts[2] = {5520, 7080}, totalWidths[2] = {1515, 1575};
    const char *totalNames[4] = {"lbltotal_0", "lbltotal_1", "lbltotal_2", "lbltotal_3"};
    for (int i = 0; i < 4; ++i) {
        lbltotal[i] = label(this, totalNames[i], QString(), totalLefts[i % 2], i < 2 ? 8070 : 8430, totalWidths[i % 2],
                            315, Qt::AlignRight | Qt::AlignVCenter);
        lbltotal[i]->setStyleSheet(blue);
    }
    gLblJanA = label(this, "gLblJanA", QStringLiteral("잔액"), 9030, 8430, 1965, 315, Qt::AlignCenter);
    for (QLabel *l : {Label2[0], Label2[2], gLblJanA})
        l->setStyleSheet(blue);

    // 저장 is the window's main action: Enter on the controls without a meaning of their own for it (the views,
    // the grid, the month list) presses it. Enter in the date and the four entry boxes moves on along the tab
    // order, which ends on 저장; Enter in the item name box stays there.
    cmdButton[0]->setDefault(true);
    boxesKeepEnter(this);
    FocusKeys::install(xDTDate, false, false);
    for (int i = 1; i <= 4; ++i)
        FocusKeys::install(txtMoney[i], false, false);
}

void frmMon::buildMenu()
{
    auto *menu = new QMenu(mnuFind);
    menu->setObjectName(QStringLiteral("mnuFindMenu"));
    for (int i = 0; i < 7; ++i) {
        mnuFindSql[i] = menu->addAction(books::searchColumns().at(i));
        mnuFindSql[i]->setObjectName(QStringLiteral("mnuFindSql_%1").arg(i));
        connect(mnuFindSql[i], &QAction::triggered, this,
                [this, i] { guarded("mnuFindSql_Click", [&] { mnuFindSql_Click(i); }); });
    }
    menu->addSeparator();
    mnuFindSub3 = menu->addAction(QStringLiteral("원래상태로"));
    mnuFindSub3->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(mnuFindSub3);
    connect(mnuFindSub3, &QAction::triggered, this, [this] { guarded("cmdFirst_Click", [this] { cmdFirst_Click(); }); });
    mnuFind->setMenu(menu);
}

void frmMon::guarded(const char *procedure, const std::function<void()> &body)
{
    try {
        body();
    } catch (const AppError &e) {
        LogError(kSource, QString::fromLatin1(procedure), e);
        MsgBox(QStringLiteral("%1\n%2").arg(e.number).arg(e.description), vbExclamation, state_.gsTitle);
    }
}

bool frmMon::entryOpen() const { return xCmdCancel->isVisibleTo(this); }

int frmMon::view() const
{
    for (int v = 0; v < 3; ++v)
        if (xOptJong[v]->isChecked())
            return v;
    return books::kIncome;
}

QComboBox *frmMon::nameBox(int kind) const
{
    return kind == books::kIncome ? xCboSuM : kind == books::kExpense ? xCboJiM : xCboKumC;
}

void frmMon::setEntryOpen(bool open)
{
    cmdButton[1]->setVisible(!open);
    xCmdCancel->setVisible(open);
    for (QWidget *w : std::initializer_list<QWidget *>{mnuFind, cmdButton[2], cmdButton[4], List2})
        w->setEnabled(!open);
}

void frmMon::txtClear()
{
    txtMoney[2]->setText(QStringLiteral("0"));
    txtMoney[3]->setText(QStringLiteral("0"));
    txtMoney[1]->clear();
    txtMoney[4]->clear();
}

// --- views and totals ---

void frmMon::xOptJong_Click(int index)
{
    for (int i : {2, 3}) {
        txtMoney[i]->setEnabled(true);
        txtMoney[i]->setStyleSheet(QString());
    }
    const QString grey = QStringLiteral("color: #C0C0C0;");
    if (index == books::kIncome) {
        txtMoney[3]->setEnabled(false);
        txtMoney[3]->setStyleSheet(grey);
    } else if (index == books::kExpense) {
        txtMoney[2]->setEnabled(false);
        txtMoney[2]->setStyleSheet(grey);
    }
    for (int v = 0; v < 3; ++v)
        nameBox(v)->setVisible(v == index || (index > 2 && v == 2));
    xCmdFind->move(xCmdFind->x(), nameBox(index)->y());
}

void frmMon::writeRow(int row, const books::CashEntry &e)
{
    const QString cells[5] = {e.date.right(5), e.summary, books::amountText(e.income), books::amountText(e.expense),
                              e.content};
    for (int c = 0; c < 5; ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment((c == 2 || c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        item->setForeground(kPlainText);
        xGrdScore->setItem(row - 1, c, item);
    }
}

void frmMon::psFillGrid()
{
    const QSignalBlocker block(xGrdScore);
    xGrdScore->clearContents();
    highlighted_ = -1;
    loaded_.reset();
    xGrdScore->setRowCount(std::max(1, int(shown_.entries.size())));
    for (int i = 0; i < shown_.entries.size(); ++i)
        writeRow(i + 1, shown_.entries[i]);
    const books::TotalCaptions c = books::totalCaptions(shown_);
    lblCount->setText(c.count);
    if (List2->count()) {   // an empty book keeps the design captions
        Label2[0]->setText(c.monthCaption);
        Label2[2]->setText(c.yearCaption);
        gLblJanA->setText(c.balance);
    }
    lbltotal[0]->setText(c.monthIncome);
    lbltotal[1]->setText(c.monthExpense);
    lbltotal[2]->setText(c.yearIncome);
    lbltotal[3]->setText(c.yearExpense);
    if (shown_.entries.isEmpty()) {
        if (List2->count())
            txtMoney[1]->setFocus();
        return;
    }
    xGrdScore->setCurrentCell(0, 1);
    psLoadRow();
}

void frmMon::DataRefresh(int position)
{
    if (position < 0 || position >= shown_.entries.size())
        return;
    const books::CashEntry &e = shown_.entries[position];
    const int kind = std::clamp(e.kind, 0, 2);
    xOptJong[kind]->setChecked(true);
    xOptJong_Click(kind);
    nameBox(kind)->setEditText(e.name);
    if (e.date.size() == 10)
        if (const QDate d = dateOf(e.date); d.isValid())
            xDTDate->setDate(d);
    txtMoney[1]->setText(e.summary);
    txtMoney[2]->setText(books::amountText(e.income));
    txtMoney[3]->setText(books::amountText(e.expense));
    txtMoney[4]->setText(e.content);
    loaded_ = e;
    writeRow(position + 1, e);
}

void frmMon::highlight(int row)
{
    auto paint = [this](int r, const QColor &back, const QColor &text) {
        for (int c = 0; c < 5; ++c)
            if (QTableWidgetItem *item = xGrdScore->item(r - 1, c)) {
                item->setBackground(back);
                item->setForeground(text);
            }
    };
    if (highlighted_ > 0 && highlighted_ <= xGrdScore->rowCount())
        paint(highlighted_, Qt::white, kPlainText);
    paint(row, kHighlight, Qt::white);
    highlighted_ = row;
}

void frmMon::psLoadRow()
{
    if (entryOpen()) {
        MsgBox(QStringLiteral("입력중인 데이타를 저장 또는 취소하셔야 합니다"), vbOKOnly);
        const QSignalBlocker block(xGrdScore);
        if (highlighted_ > 0)
            xGrdScore->setCurrentCell(highlighted_ - 1, xGrdScore->currentColumn());
        return;
    }
    const int r = xGrdScore->currentRow() + 1;
    if (r < 1 || r > shown_.entries.size())
        return;
    DataRefresh(r - 1);
    highlight(r);
}

// --- months ---

void frmMon::openMonth(const QString &month)
{
    shown_ = books::openMonth(*state_.gdbMember, month, search_);
}

void frmMon::AddYear()
{
    txtClear();
    const QStringList months = books::monthList(*state_.gdbMember);
    listClick_ = false;
    List2->clear();
    List2->addItems(months);
    const int selected = books::monthToSelect(months, lastSaved_);
    List2->setCurrentRow(selected);
    listClick_ = true;
    lblCount2->setText(selected < 0 ? lblCount2->text()
                                    : QStringLiteral("%1 / %2").arg(selected + 1).arg(months.size()));
    if (selected < 0)
        shown_ = books::MonthView{};
    else
        openMonth(months[selected]);
    psFillGrid();
}

void frmMon::newList1()
{
    txtClear();
    if (List2->currentRow() < 0)
        return;
    openMonth(List2->currentItem()->text());
    psFillGrid();
}

void frmMon::selectMonth(const QString &month)
{
    const QStringList months = books::monthList(*state_.gdbMember);
    listClick_ = false;
    List2->clear();
    List2->addItems(months);
    const int i = months.indexOf(month);
    List2->setCurrentRow(i >= 0 ? i : books::monthToSelect(months, {}));
    listClick_ = true;
    lblCount2->setText(QStringLiteral("%1 / %2").arg(List2->currentRow() + 1).arg(months.size()));
}

// The month of a saved entry, with that entry loaded.
void frmMon::showMonthOf(const QString &month, qint64 serial)
{
    selectMonth(month);
    newList1();
    for (int i = 0; i < shown_.entries.size(); ++i)
        if (shown_.entries[i].serial == serial) {
            xGrdScore->setCurrentCell(i, 1);   // loads the row
            break;
        }
}

void frmMon::deleteMonth()
{
    if (List2->currentRow() < 0 || entryOpen())
        return;
    if (MsgBox(QStringLiteral("현재 선택된 년/월의 모든 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion,
               kDeleteTitle) != vbYes)
        return;
    const books::MonthDeleteOutcome out =
        books::deleteMonth(*state_.gdbMember, List2->currentItem()->text(), search_);
    MsgBox(out.message, out.done ? vbInformation : vbExclamation, state_.gsTitle);
    AddYear();
}

// --- entries ---

void frmMon::save()
{
    books::EntryForm form;
    form.kind = view();
    form.date = xDTDate->date();
    form.name = nameBox(form.kind)->currentText();
    form.summary = txtMoney[1]->text();
    form.income = txtMoney[2]->text();
    form.expense = txtMoney[3]->text();
    form.content = txtMoney[4]->text();
    const bool adding = entryOpen() || !loaded_;
    QStringList &names = names_[form.kind];
    const books::EntryOutcome out = books::saveEntry(*state_.gdbMember, form, adding ? 0 : loaded_->serial, names,
                                                     adding ? std::nullopt : loaded_);
    if (!out.done) {
        MsgBox(out.message, vbOKOnly | vbExclamation, state_.gsTitle);
        if (out.changedElsewhere)
            reloadAfterConflict();
        return;
    }
    if (out.codeAdded)
        nameBox(form.kind)->addItem(form.name);
    lastSaved_ = form.date;
    if (entryOpen())
        setEntryOpen(false);
    showMonthOf(books::monthOf(form.date.toString(QStringLiteral("yyyy-MM-dd"))), out.serial);
    cmdButton[1]->setFocus();
}

// Another copy changed or deleted the entry in the boxes: the month is read again, with that entry loaded when it
// is still in it.
void frmMon::reloadAfterConflict()
{
    const qint64 serial = loadedSerial();
    showMonthOf(List2->currentRow() >= 0 ? List2->currentItem()->text() : QString(), serial);
}

void frmMon::newEntry()
{
    if (entryOpen())
        return;
    setEntryOpen(true);
    txtClear();
    xDTDate->setDate(lastSaved_.isValid() ? lastSaved_ : WorkingDate(state_));
    txtMoney[1]->setFocus();
}

void frmMon::deleteEntry()
{
    if (MsgBox(QStringLiteral("현재 선택된 데이타를 정말로 삭제 하시겠습니까?"), vbYesNo | vbQuestion, kDeleteTitle) !=
        vbYes)
        return;
    const int p = xGrdScore->currentRow();
    if (shown_.entries.isEmpty() || !loaded_) {
        psFillGrid();
        return;
    }
    const books::EntryOutcome out = books::deleteEntry(*state_.gdbMember, loaded_->serial, loaded_);
    if (!out.done) {
        MsgBox(out.message, vbOKOnly | vbExclamation, state_.gsTitle);
        if (out.changedElsewhere)
            reloadAfterConflict();
        return;
    }
    newList1();
    if (shown_.entries.isEmpty())
        txtClear();
    else
        xGrdScore->setCurrentCell(std::clamp<int>(p, 0, int(shown_.entries.size()) - 1), 1);
}

void frmMon::cancelEntry()
{
    setEntryOpen(false);
    if (!shown_.entries.isEmpty())
        psLoadRow();
}

// --- search ---

void frmMon::mnuFindSql_Click(int index)
{
    const std::optional<CashFindAnswer> answer = askFind();
    mnuFindSql[index]->setCheckable(true);
    mnuFindSql[index]->setChecked(true);
    const books::CashSearchOutcome out =
        answer ? books::columnSearch(index, answer->word, answer->negate) : books::CashSearchOutcome{};
    mnuFindSql[index]->setChecked(false);
    if (out.refused) {
        MsgBox(out.message, vbOKOnly | vbExclamation, state_.gsTitle);
        return;
    }
    search_ = out.search;
    AddYear();
}

void frmMon::xCmdFind_Click()
{
    search_ = books::nameSearch(nameBox(view())->currentText());
    AddYear();
}

void frmMon::cmdFirst_Click()
{
    search_ = {};
    newList1();
}

void frmMon::xCmdExcel_Click()
{
    const members::RangeResult period = askPeriod();
    if (!period.accepted)
        return;
    books::StatementRequest request;
    request.from = dateOf(period.from);
    request.to = dateOf(period.to);
    request.allKinds = xChkJunC->isChecked();
    request.view = view();
    request.search = search_;
    const QDateTime stamp(WorkingDate(state_), now().time());
    const books::StatementOutcome out =
        books::writeStatement(*state_.gdbMember, request, state_.gsAppPath, stamp, openFile);
    if (!out.message.isEmpty())
        MsgBox(out.message, out.written ? vbInformation : vbExclamation, state_.gsTitle);
}

// --- typing ---

bool frmMon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        guarded("List2_KeyDown", [this] { deleteMonth(); });
        return true;
    }
    for (int i : {2, 3}) {
        if (watched != txtMoney[i])
            continue;
        if (event->type() == QEvent::FocusIn)
            amountFocus(i, true);
        // Focus that goes to another window (the message box itself) is not leaving the box.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            amountFocus(i, false);
    }
    return QDialog::eventFilter(watched, event);
}

// An amount box shows its plain digits while it is typed in, and the grouped amount when it is left; an amount
// that does not read keeps the focus and its text.
void frmMon::amountFocus(int index, bool in)
{
    QLineEdit *box = txtMoney[index];
    if (in) {
        box->setText(books::amountEditText(box->text()));
        box->selectAll();
        return;
    }
    const books::Amount a = books::readAmount(box->text());
    if (a.ok) {
        box->setText(books::amountText(a.value));
        return;
    }
    MsgBox(a.message, vbOKOnly, state_.gsTitle);
    box->setFocus();
}
