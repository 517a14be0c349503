/*
 * Shows the member list beside the fields of its current member and passes the user's sorting,
 * selection and option changes to screen_, which holds the state. build() creates and connects the
 * widgets, Form_Load() fills them, and Form_Activate() completes the start when the window first
 * becomes active. Handlers run their action through run(), which reports an AppError, and then
 * redraw from screen_, so the controls show what it holds even after a failure. loaded_ and
 * unloaded_ limit activation and shutdown to the time between a successful load and the first
 * close.
 */
#include "roster/ui/frm_top.h"

#include "common/app_error.h"
#include "common/error_log.h"
#include "common/msgbox.h"
#include "roster/field_length.h"
#include "roster/screen_commands.h"
#include "roster/ui/frm_change_lbl.h"

#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace roster;

namespace {
const QString kSource = QStringLiteral("Top.frm");

// The code box of each kind and the field position it serves (-1: none), in the order they are filled.
struct CodeBox {
    const char *name;
    int position;
};
// The index is the code kind, and showCodeLists() puts list k into box k, so the order here has to
// match that of the code lists.
constexpr CodeBox kCodeBoxes[kCodeKinds] = {
    {"xCboSuM", -1},    {"xCboJiM", -1},   {"xCboGroup1", 17}, {"xCboKwanK", 27}, {"xCboSoD", 28},
    {"xCboJikJ", 29},   {"xCboBalK", 30},  {"xCboSuK", 31},    {"xCboKwanD", 0},  {"xCboKumC", -1},
    {"xCboKiS", 19},    {"xCboGroup2", 18}, {"xCboGroup3", 26},
};
} // namespace

frmTop::frmTop(AppState &state, QWidget *parent) : QWidget(parent), state_(state), screen_(state)
{
    setObjectName(QStringLiteral("frmTop"));
    // Links go out through this function, so a caller can replace it and catch them instead of
    // starting a browser.
    openUrl = [](const QUrl &u) { QDesktopServices::openUrl(u); };
    build();
}

frmTop::~frmTop() = default;

void frmTop::build()
{
    auto *top = new QHBoxLayout(this);

    // The member panel: the 34 field boxes with their captions, and the code boxes beside the fields they serve.
    auto *panel = new QGroupBox(this);
    auto *grid = new QGridLayout(panel);
    for (int i = 0; i < kScreenFields; ++i) {
        Label1[i] = new QLabel(defaultCaptions()[i], panel);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        txtData[i] = new QLineEdit(panel);
        txtData[i]->setObjectName(QStringLiteral("txtData_%1").arg(i));
        // The limit is only a placeholder here; Form_Activate() sets each field's own limit on the
        // first activation.
        limits_[i] = new ByteLengthValidator(0, txtData[i]);
        txtData[i]->setValidator(limits_[i]);
        // Fields run down in blocks of 17 rows, each block three columns wide: caption, box, code
        // box. Field 20 lands in row 3, with its caption in column 3 and its box in column 4.
        const int row = i % 17;
        const int col = (i / 17) * 3;
        grid->addWidget(Label1[i], row, col);
        grid->addWidget(txtData[i], row, col + 1);
    }
    for (int k = 0; k < kCodeKinds; ++k) {
        codeBoxes[k] = new QComboBox(panel);
        codeBoxes[k]->setObjectName(QString::fromLatin1(kCodeBoxes[k].name));
        // Editable, so that showRecord() can show a member's value even when the code list does
        // not hold it.
        codeBoxes[k]->setEditable(true);
        // The same arithmetic as for the fields puts the code box to the right of its field:
        // position 28 gives row 11, column 5.
        const int p = kCodeBoxes[k].position;
        if (p >= 0)
            grid->addWidget(codeBoxes[k], p % 17, (p / 17) * 3 + 2);
        else
            codeBoxes[k]->hide();   // the cash book's lists: read by that window, not shown here
    }
    top->addWidget(panel, 3);

    // The list side: the sort controls, the grid, the buttons.
    auto *side = new QVBoxLayout;
    auto *sortRow = new QHBoxLayout;
    for (int b = 0; b < 2; ++b) {
        xCboItem[b] = new QComboBox(this);
        xCboItem[b]->setObjectName(QStringLiteral("xCboItem_%1").arg(b));
        xCboItem[b]->setToolTip(QStringLiteral("선택된 항목으로 정렬"));
        sortRow->addWidget(xCboItem[b]);
        // activated is sent for a choice by the user, not for setCurrentIndex(), so the showSort()
        // below does not start another sort.
        connect(xCboItem[b], &QComboBox::activated, this, [this, b](int index) {
            run(QStringLiteral("xCboItem_Click"), [&] { screen_.pickSortItem(b, index); });
            showSort();
            showFirstRow();
        });
    }
    OptSort[0] = new QRadioButton(QStringLiteral("정순"), this);
    OptSort[0]->setToolTip(QStringLiteral("가나다순"));
    OptSort[1] = new QRadioButton(QStringLiteral("역순"), this);
    OptSort[1]->setToolTip(QStringLiteral("가나다 역순"));
    for (int b = 0; b < 2; ++b) {
        OptSort[b]->setObjectName(QStringLiteral("OptSort_%1").arg(b));
        sortRow->addWidget(OptSort[b]);
        // clicked, not toggled: showSort() checks these buttons from code, which must not count as
        // a choice.
        connect(OptSort[b], &QRadioButton::clicked, this, [this, b] {
            run(QStringLiteral("OptSort_Click"), [&] { screen_.setAscending(b == 0); });
            showSort();
            showFirstRow();
        });
    }
    side->addLayout(sortRow);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&screen_.list());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        run(QStringLiteral("DBGrid1_HeadClick"), [&] { screen_.headerClicked(column); });
        showSort();
        showFirstRow();
    });
    // setModel() gives the view a new selection model, so these two connections have to come after
    // it. A different model set later would need them again.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmTop::onSelectionChanged);
    // The record panel follows the current row, not the selection; without a current row, row() is
    // -1.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showRecord(current.row()); });
    side->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    cmdFirst = new QPushButton(QStringLiteral("새로고침"), this);
    cmdFirst->setObjectName(QStringLiteral("cmdFirst"));
    cmdFirst->setToolTip(QStringLiteral("데이타 처음 상태로 재정렬시키는 버튼"));
    connect(cmdFirst, &QPushButton::clicked, this, [this] {
        run(QStringLiteral("cmdFirst_Click"), [&] { screen_.cmdFirst(); });
        showFirstRow();
    });
    buttons->addWidget(cmdFirst);
    xCmdInternet = new QPushButton(QStringLiteral("홈피가기"), this);
    xCmdInternet->setObjectName(QStringLiteral("xCmdInternet"));
    xCmdInternet->setToolTip(QStringLiteral("인터넷 홈페이지로 바로 연결합니다."));
    connect(xCmdInternet, &QPushButton::clicked, this, [this] {
        // Uses the text in the box as it stands, typed changes included; without a usable target
        // nothing opens.
        if (const std::optional<QUrl> u = homePageTarget(txtData[15]->text()))
            openUrl(*u);
    });
    buttons->addWidget(xCmdInternet);
    xChkNumber = new QCheckBox(QStringLiteral("고유번호 자동증가"), this);
    xChkNumber->setObjectName(QStringLiteral("xChkNumber"));
    xTxtCount = new QLineEdit(this);
    xTxtCount->setObjectName(QStringLiteral("xTxtCount"));
    // QLineEdit has no double-click signal, so eventFilter() catches it.
    xTxtCount->installEventFilter(this);
    xTxtCount0 = new QLineEdit(this);
    xTxtCount0->setObjectName(QStringLiteral("xTxtCount0"));
    // toggled also fires when Form_Load() sets the mark from code, which shows or hides the number
    // boxes to match.
    connect(xChkNumber, &QCheckBox::toggled, this, [this](bool on) {
        xTxtCount->setVisible(on);
        xTxtCount0->setVisible(on);
        screen_.startOptions().autoNumber = on;
    });
    // Each change goes straight into the start options, so there is no separate step to collect
    // these boxes.
    connect(xTxtCount, &QLineEdit::textChanged, this, [this](const QString &t) { screen_.startOptions().numberPrefix = t; });
    connect(xTxtCount0, &QLineEdit::textChanged, this, [this](const QString &t) { screen_.startOptions().numberDigits = t; });
    buttons->addWidget(xChkNumber);
    buttons->addWidget(xTxtCount);
    buttons->addWidget(xTxtCount0);
    xCmdMa = new QPushButton(QStringLiteral("납입증명서인쇄"), this);
    xCmdMa->setObjectName(QStringLiteral("xCmdMa"));
    xCmdMa->hide();
    buttons->addWidget(xCmdMa);
    Frame9 = new QGroupBox(QStringLiteral("구분"), this);
    Frame9->setObjectName(QStringLiteral("Frame9"));
    auto *kinds = new QHBoxLayout(Frame9);
    kinds->addWidget(new QRadioButton(QStringLiteral("일반"), Frame9));
    kinds->addWidget(new QRadioButton(QStringLiteral("평생회원"), Frame9));
    Frame9->hide();
    buttons->addWidget(Frame9);
    xCboFindItem = new QComboBox(this);
    xCboFindItem->setObjectName(QStringLiteral("xCboFindItem"));
    buttons->addWidget(xCboFindItem);
    side->addLayout(buttons);
    lblHelp = new QLabel(this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    side->addWidget(lblHelp);
    top->addLayout(side, 2);
}

// Catches only AppError: it is logged under the procedure's name and shown. Control then returns
// to the caller as usual, so whatever follows the call also runs after a failure and must not
// count on the action having worked.
void frmTop::run(const QString &procedure, const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        LogError(kSource, procedure, e);
        MsgBox(QStringLiteral("%1\n%2").arg(e.number).arg(e.description), vbInformation);
    }
}

// When loading fails, false is returned with loaded_ still unset, so a later activation or close
// does nothing with the half-filled screen.
bool frmTop::Form_Load()
{
    try {
        screen_.load();
    } catch (const AppError &e) {
        MsgBox(e.description, vbOKOnly);
        return false;
    }
    for (const QString &problem : screen_.problems())
        MsgBox(problem, vbInformation);
    // Cleared once shown, so the same problems are not reported again.
    screen_.clearProblems();
    setWindowTitle(screen_.windowCaption());
    applyFieldOptions();
    {
        // A copy, because setting the boxes below fires their signals, which write into the very
        // options being read.
        const StartOptions start = screen_.startOptions();
        xTxtCount->setText(start.numberPrefix);
        xTxtCount0->setText(start.numberDigits);
        xChkNumber->setChecked(start.autoNumber);
    }
    // Has to come before showSort(): refilling the sort boxes loses their choice.
    showCaptions();
    showCodeLists();
    const auto widths = screen_.columnWidths();
    for (int c = 0; c < kGridColumns; ++c)
        DBGrid1->setColumnWidth(c, int(widths[c] / 15));   // twips to pixels at 96 dpi
    showSort();
    loaded_ = true;
    return true;
}

void frmTop::Form_Activate()
{
    if (!loaded_ || unloaded_)
        return;
    // Taken before activate(), which can change the flag. The block below needs it off before and
    // on after, so it is skipped when activation failed, and later activations leave the user's
    // current row alone.
    const bool first = !screen_.activated();
    run(QStringLiteral("Form_Activate"), [&] { screen_.activate(); });
    xCmdMa->setVisible(screen_.certificateButtonShown());
    Frame9->setVisible(screen_.memberCategoryShown());
    if (first && screen_.activated()) {
        for (int i = 0; i < kScreenFields; ++i)
            limits_[i]->setMaxBytes(screen_.fieldLimits()[i]);
        xCboFindItem->setCurrentIndex(kNamePos);
        showFirstRow();
    }
}

void frmTop::applyFieldOptions()
{
    // The per-box Hangul mode becomes a hint to the input method: boxes not marked Hangul-only (home page,
    // e-mail) prefer Latin input. A box marked to be skipped leaves the Tab order but still takes a click.
    const FieldOptions &o = screen_.fieldOptions();
    // Both outcomes are set explicitly, so calling this again after a mark is removed restores the
    // normal hint and Tab order.
    for (int i = 0; i < 20; ++i) {
        txtData[i]->setInputMethodHints(o.on(FieldOption::Hangul, i) ? Qt::ImhNone : Qt::ImhPreferLatin);
        txtData[i]->setFocusPolicy(o.on(FieldOption::SkipTab, i) ? Qt::ClickFocus : Qt::StrongFocus);
    }
}

void frmTop::buildMenus(QMenuBar *bar)
{
    const Captions &c = screen_.captions();
    QMenu *file = bar->addMenu(QStringLiteral("파  일"));
    file->addAction(QStringLiteral("항목 이름 변경"), this, [this] { mnuChangeItem_Click(); });
    file->addSeparator();
    file->addAction(QStringLiteral("종 료"), this, [this] { close(); });

    QMenu *options = bar->addMenu(QStringLiteral("옵  션"));
    struct Menu {
        FieldOption kind;
        const char *caption;
    };
    const Menu menus[] = {{FieldOption::Phone, "전화번호(\"-\"자동입력) 필드로 지정"},
                          {FieldOption::AreaCode, "DDD 입력되는 필드로 지정"},
                          {FieldOption::SkipTab, "입력시 건너뛰는 필드로 지정"},
                          {FieldOption::Date, "날짜 입력되는 필드로 지정"},
                          {FieldOption::Hangul, "한글전용 필드로 지정"},
                          {FieldOption::Resident, "주민번호 입력되는 필드로 지정"},
                          {FieldOption::Numeric, "수치형태로 정렬"},
                          {FieldOption::SameCheck, "입력중 중복 체크할 항목 선택"}};
    for (const Menu &m : menus) {
        QMenu *sub = options->addMenu(QString::fromUtf8(m.caption));
        // The index in this list is the field position, which showOptionMarks() and
        // mnuChangeItem_Click() rely on. That is why items without a use are hidden rather than
        // left out.
        QList<QAction *> &items = optionMenus[int(m.kind)];
        for (int i = 0; i < fieldOptionPositions(m.kind); ++i) {
            QAction *a = sub->addAction(menuCaption(c[i]));
            a->setCheckable(true);
            // The second address lines have no item of their own; their marks are kept all the same.
            a->setVisible(i != 4 && i != 7 && !(i >= 20 && menuCaption(c[i]).isEmpty()));
            // triggered comes from the user, not from setChecked(), so redrawing the marks does
            // not toggle them again. The kind and position are captured by value because the loop
            // variables are gone by the time the item is chosen.
            connect(a, &QAction::triggered, this, [this, kind = m.kind, i] {
                screen_.fieldOptions().toggle(kind, i);
                showOptionMarks();
                applyFieldOptions();
            });
            items << a;
        }
    }
    options->addSeparator();
    mnuEnv = options->addAction(envMenuCaption(c));
    mnuEnv->setEnabled(false);   // its settings window belongs to the print options
    options->addAction(QStringLiteral("리스트항목 처음상태로"), QKeySequence(Qt::Key_F5), this, [this] {
        run(QStringLiteral("mnuListFirst_Click"), [&] { screen_.resetListOrder(); });
        showSort();
        showFirstRow();
    });

    QMenu *help = bar->addMenu(QStringLiteral("도움말"));
    help->addAction(QStringLiteral("설 명 서"), QKeySequence(Qt::Key_F1), this, [this] {
        if (const std::optional<QUrl> u = manualTarget(state_.gsAppPath, state_.serviceBase))
            openUrl(*u);
    });
    showOptionMarks();
}

// Sets the checks from the stored options. The outer index is cast to FieldOption, so the kinds
// have to be numbered from 0 without gaps.
void frmTop::showOptionMarks()
{
    for (int k = 0; k < kFieldOptionKinds; ++k)
        for (int i = 0; i < optionMenus[k].size(); ++i)
            optionMenus[k][i]->setChecked(screen_.fieldOptions().on(FieldOption(k), i));
}

void frmTop::mnuChangeItem_Click()
{
    // Off while the dialog is open and on again afterwards, so that later activations do not count
    // as the first one and move the list back to its first row.
    screen_.setActivated(false);
    frmChangeLbl dialog(screen_.captions(), [this](const Captions &c) {
        screen_.changeCaptions(c);
        showCaptions();
        // showCaptions() has just emptied and refilled the sort boxes, so the current sort has to
        // be put back into them.
        showSort();
    }, this);
    dialog.exec();
    screen_.setActivated(true);
    // The option menus follow the captions; which items are hidden stays as the start-up made it.
    const Captions &c = screen_.captions();
    // Without a menu bar these lists are empty and the loop does nothing; mnuEnv needs its own
    // test.
    for (int k = 0; k < kFieldOptionKinds; ++k)
        for (int i = 0; i < optionMenus[k].size(); ++i)
            optionMenus[k][i]->setText(menuCaption(c[i]));
    if (mnuEnv)
        mnuEnv->setText(envMenuCaption(c));
}

void frmTop::showFirstRow()
{
    // A refreshed list stands on its first member, with no row selected, or shows an empty screen when empty.
    if (screen_.list().count() > 0)
        DBGrid1->selectionModel()->setCurrentIndex(screen_.list().index(0, 0), QItemSelectionModel::NoUpdate);
    else
        showRecord(-1);
}

// Reads the sort back from screen_, so a refused choice jumps back to the one in force.
void frmTop::showSort()
{
    const SortChoice s = screen_.sortChoice();
    xCboItem[0]->setCurrentIndex(s.first);
    xCboItem[1]->setCurrentIndex(s.second);
    OptSort[s.ascending ? 0 : 1]->setChecked(true);
}

void frmTop::showCaptions()
{
    const Captions &c = screen_.captions();
    for (int i = 0; i < kScreenFields; ++i)
        Label1[i]->setText(c[i]);
    for (int b = 0; b < 2; ++b) {
        // Clearing also drops the chosen sort items, so a caller has to follow up with showSort().
        // The find box gets its choice back here.
        xCboItem[b]->clear();
        xCboItem[b]->addItems(screen_.sortItems());
    }
    xCboFindItem->clear();
    xCboFindItem->addItems(screen_.findItems());
    xCboFindItem->setCurrentIndex(kNamePos);
}

void frmTop::showCodeLists()
{
    const CodeLists &lists = screen_.codeLists();
    for (int k = 0; k < kCodeKinds; ++k) {
        codeBoxes[k]->clear();
        codeBoxes[k]->addItems(lists[k]);
        // Filling an empty combo box selects its first entry; without this the box would show a
        // code that belongs to no member.
        codeBoxes[k]->setEditText(QString());
    }
}

void frmTop::showRecord(int row)
{
    const QVariantList record = screen_.list().record(row);
    // value() gives an empty QVariant beyond the end of the record, so missing fields blank their
    // boxes instead of keeping the previous member's text.
    for (int i = 0; i < kScreenFields; ++i)
        txtData[i]->setText(record.value(i).toString());
    for (int k = 0; k < kCodeKinds; ++k)
        if (kCodeBoxes[k].position >= 0)
            codeBoxes[k]->setEditText(record.value(kCodeBoxes[k].position).toString());
}

void frmTop::onSelectionChanged()
{
    // The grid's selection in the order the user made it: rows newly selected are appended, rows no longer
    // selected dropped; the model keeps the order across scrolling.
    MemberListModel &list = screen_.list();
    const QModelIndexList rows = DBGrid1->selectionModel()->selectedRows();
    QSet<int> now;
    for (const QModelIndex &i : rows)
        now.insert(i.row());
    for (int row : list.selectedRows())
        if (!now.contains(row))
            list.deselect(row);
    QList<int> added;
    for (int row : now)
        if (!list.isSelected(row))
            added << row;
    // Rows added in one step come out of the set in no fixed order, so they are sorted. With row 5
    // selected, extending the selection up to row 2 adds 2, 3 and 4, and the kept order becomes 5,
    // 2, 3, 4.
    std::sort(added.begin(), added.end());
    for (int row : added)
        list.select(row);
}

void frmTop::xTxtCount_DblClick()
{
    const QString answer = InputBox(QStringLiteral("password"), state_.gsTitle, QString());
    // Stays false when the rebuild throws or the answer is not accepted, and the code boxes are
    // then left untouched.
    bool rebuilt = false;
    run(QStringLiteral("xTxtCount_DblClick"), [&] { rebuilt = screen_.rebuildGroupLists(answer); });
    if (rebuilt)
        showCodeLists();
}

bool frmTop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == xTxtCount && event->type() == QEvent::MouseButtonDblClick) {
        xTxtCount_DblClick();
        // Consumed, so the line edit does not also select a word.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmTop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing and activating the window both lead here; whichever comes first does the first-time
    // work.
    Form_Activate();
}

void frmTop::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation as well; only gaining it counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmTop::closeEvent(QCloseEvent *event)
{
    // Runs once, and not at all for a window whose load failed, so column widths that were never
    // set are not saved.
    if (!unloaded_ && loaded_) {
        std::array<double, kGridColumns> widths{};
        // The reverse of the division in Form_Load(): 80 pixels go back as 1200 twips.
        for (int c = 0; c < kGridColumns; ++c)
            widths[c] = DBGrid1->columnWidth(c) * 15.0;
        const QStringList failures = screen_.shutdown(widths);
        // Failures are shown, but they do not keep the window open.
        for (const QString &f : failures)
            MsgBox(f, vbInformation);
        // Set before the callback, so a close it causes does not shut down a second time.
        unloaded_ = true;
        if (onUnload)
            onUnload();
    }
    event->accept();
}
