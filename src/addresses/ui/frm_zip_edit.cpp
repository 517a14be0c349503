/*
 * Edits the zip table through a list of row keys and four boxes that show one record, with search,
 * add, delete and bulk changes. shown_ is the list position of the record in the boxes, or -1 when
 * there is none; DataRefresh() loads a record and brings the boxes, shown_, the selection and the
 * counter into line. A click in the list arrives as a change of the current row and goes through
 * the same method. Add mode blanks the boxes and locks the list, so code that refreshes after a
 * bulk change must check it first. The steps for leaving a box are queued until the focus has
 * moved, because they may open messages or move the focus.
 */
#include "addresses/ui/frm_zip_edit.h"

#include "addresses/area_code_rules.h"
#include "addresses/ui/frm_change_ddd.h"
#include "addresses/ui/zip_address_search.h"
#include "addresses/zip_file.h"
#include "addresses/zip_replace.h"
#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/frm_small_find.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "common/ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using addresses::kZipAddressBox;
using addresses::kZipCodeBox;
using addresses::kZipDddBox;
using addresses::kZipShortBox;
using addresses::ZipSaveOutcome;

namespace {

const QString kSource = QStringLiteral("ZipEdit");
// The button's caption is also its state: cmdAllSelect_Click() compares it with this text to
// decide between selecting and clearing.
const QString kSelectAll = QStringLiteral("모두선택(&A)");
const QString kClearAll = QStringLiteral("선택해제(&A)");

// These values index cmdButton and the faces and tops arrays in the constructor, so their order
// changes together. New and Cancel have the same place, top 720, and setAddMode() shows one of
// them at a time.
enum Button { Save = 0, New = 1, Delete = 2, Cancel = 3, Close = 4 };

} // namespace

// Logs and shows an AppError raised by a handler, then returns normally, so the error does not
// travel into Qt's event loop and the caller's next line still runs. Exceptions of other types
// pass through.
template <typename F> void frmZipEdit::guarded(const char *procedure, F &&body)
{
    try {
        body();
    } catch (const AppError &e) {
        LogError(kSource, QString::fromLatin1(procedure), e);
        MsgBox(QString::number(e.number) + QLatin1Char(' ') + e.description, vbExclamation);
    }
}

frmZipEdit::frmZipEdit(AppState &state, QWidget *parent)
    // A fixed border: a title and the close button, no minimise or maximise button.
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      state_(state)
{
    // Tested before any widget is made, since the methods below dereference gdbZip without a
    // check. The constructor itself is not guarded, so this error reaches the caller of showOne().
    if (!state_.gdbZip)
        throw AppError(AppError::FileNotFound, QStringLiteral("우편번호 파일이 열려 있지 않습니다."));
    setObjectName(QStringLiteral("frmZipEdit"));
    setWindowTitle(QStringLiteral("우편번호수정"));
    // Closing destroys the window, together with its child frmChangeDDD; the next showOne() builds
    // a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(fonts::font(QStringLiteral("굴림체"), 9));
    auto *client = new QWidget(this);
    client->setFixedSize(twips::px(11160), twips::px(7305));
    setCentralWidget(client);
    // Ties the window to the fixed size of the client area plus the menu bar, so the size is set
    // in one place.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < addresses::kZipBoxes; ++i) {
        // Rows are 420 twips apart: 360, 780, 1200 and 1620. The list starts at 2040, where a
        // fifth row would stand, so another box means moving the list.
        const int top = 360 + i * 420;
        Label1[i] = new QLabel(addresses::zipBoxCaption(i), client);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(twips::rect(240, top, 1515, 345));
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setFrameShape(QFrame::Box);
        Label1[i]->setStyleSheet(QStringLiteral("font-weight:bold;color:yellow;background:green;"));
        Label1[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter() turns the mouse press into
        // Label1_Click().
        Label1[i]->installEventFilter(this);
        static const int widths[addresses::kZipBoxes] = {975, 7335, 615, 7335};
        txtData[i] = new QLineEdit(client);
        txtData[i]->setObjectName(QStringLiteral("txtData_%1").arg(i));
        txtData[i]->setGeometry(twips::rect(1830, top, widths[i], 330));
        txtData[i]->setMaxLength(addresses::zipBoxLimit(i));
        txtData[i]->installEventFilter(this);
    }
    txtData[kZipAddressBox]->setToolTip(QStringLiteral("주소의 일부(동 이름 등)를 적고 칸을 나가면 우편번호를 찾습니다. "
                                                       "우편번호 파일에 없는 주소는 온라인 주소 검색에서 찾습니다. "
                                                       "새 자료를 입력하는 중에는 찾지 않습니다."));
    for (int i : {kZipCodeBox, kZipDddBox})
        txtData[i]->setInputMethodHints(Qt::ImhPreferNumbers);
    FocusKeys::installOnArray(
        {txtData[kZipCodeBox], txtData[kZipAddressBox], txtData[kZipDddBox], txtData[kZipShortBox]});

    lblFind = new QLabel(QStringLiteral("찾    기"), client);
    lblFind->setGeometry(twips::rect(360, 60, 1335, 315));
    lblFind->setStyleSheet(QStringLiteral("font-weight:bold;text-decoration:underline;"));
    lblCount = new QLabel(client);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setGeometry(twips::rect(3900, 360, 1335, 255));
    lblCount->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("찾기"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips::rect(6000, 240, 915, 405));
    // The same search as a click on the address label.
    connect(Command1, &QPushButton::clicked, this, [this] { Label1_Click(kZipAddressBox); });
    cmdChange = new QPushButton(QStringLiteral("전체내용바꾸기"), client);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    cmdChange->setGeometry(twips::rect(7020, 240, 1845, 405));
    connect(cmdChange, &QPushButton::clicked, this, [this] { guarded("cmdChange_Click", [this] { cmdChange_Click(); }); });

    auto *frame2 = new QFrame(client);
    frame2->setGeometry(twips::rect(9420, 0, 1575, 2595));
    const QString faces[5] = {QStringLiteral("저장"), QStringLiteral("입력"), QStringLiteral("삭제"),
                              QStringLiteral("취소"), QStringLiteral("종료")};
    const int tops[5] = {180, 720, 1260, 720, 2070};
    for (int b = 0; b < 5; ++b) {
        cmdButton[b] = new QPushButton(faces[b], frame2);
        cmdButton[b]->setObjectName(QStringLiteral("cmdButton_%1").arg(b));
        cmdButton[b]->setGeometry(twips::rect(b == Save ? 240 : 270, tops[b], 915, 405));
        cmdButton[b]->installEventFilter(this);
        connect(cmdButton[b], &QPushButton::clicked, this,
                [this, b] { guarded("CmdButton_Click", [this, b] { CmdButton_Click(b); }); });
    }
    cmdButton[Cancel]->hide();
    CmdZipChange = new QPushButton(QStringLiteral("ddd변경"), client);
    CmdZipChange->setObjectName(QStringLiteral("CmdZipChange"));
    CmdZipChange->setGeometry(twips::rect(9540, 2910, 1215, 435));
    CmdZipChange->setStyleSheet(QStringLiteral("font-weight:bold;"));
    connect(CmdZipChange, &QPushButton::clicked, this,
            [this] { guarded("CmdZipChange_Click", [this] { CmdZipChange_Click(); }); });

    list = new addresses::ZipList(state_.gdbZip, this);
    List1 = new QListView(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips::rect(240, 2040, 8925, 5010));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setUniformItemSizes(true);   // rows are read only when they come into view
    List1->setModel(list);
    List1->installEventFilter(this);
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        // bSelecting holds the record still while the select-all button works, and the comparison
        // with shown_ skips a row that is already loaded. The counter follows the current row in
        // either case.
        if (!bSelecting && current.isValid() && current.row() != shown_)
            guarded("List1_Click", [&] { DataRefresh(current.row()); });
        showCount();
    });

    // Gives the address search this window's boxes and labels, and two callbacks: one to ask
    // whether a new row is being typed, one to start a new row as the New button does.
    ZipAddressSearch::Editor editor{this, Label1, txtData, [this] { return addMode(); },
                                    [this] { CmdButton_Click(New); }};
    search_ = new ZipAddressSearch(state_, std::move(editor), client);
    // Kept here so that Cancel can hide the search's result list.
    ListZipCode = search_->ListZipCode;

    cmdAllSelect = new QPushButton(kSelectAll, client);
    cmdAllSelect->setObjectName(QStringLiteral("cmdAllSelect"));
    cmdAllSelect->setGeometry(twips::rect(9480, 6690, 1305, 375));
    connect(cmdAllSelect, &QPushButton::clicked, this, &frmZipEdit::cmdAllSelect_Click);

    mnuFind = menuBar()->addMenu(QStringLiteral("찾  기"));
    mnuFind->setObjectName(QStringLiteral("mnuFind"));
    const QString finds[3] = {QStringLiteral("우편번호"), QStringLiteral("주    소"), QStringLiteral("DDD번호")};
    // The entry's position is passed on as the box index, so the order of the captions must stay
    // the order of the boxes. The fourth box has no entry.
    for (int i = 0; i < 3; ++i)
        mnuFindList[i] = mnuFind->addAction(finds[i], this, [this, i] { Label1_Click(i); });
    mnuFind->addSeparator();
    mnuFirst = mnuFind->addAction(QStringLiteral("리스트 처음상태로"), this,
                                  [this] { guarded("mnuFirst_Click", [this] { RefreshJuso(); }); });

    // Guarded on its own, so an AppError while loading is reported and the window still opens.
    guarded("RefreshJuso", [this] { RefreshJuso(); });
    // Centred at its fixed size, with the menu bar: the layout fixes that size only once it has run.
    layout()->activate();
    CenterForm(this);
}

frmZipEdit::~frmZipEdit() = default;

// Keeps one editor per owner by looking among the owner's direct children. owner must not be null,
// as it is searched before anything is created.
frmZipEdit *frmZipEdit::showOne(AppState &state, QWidget *owner)
{
    auto *w = owner->findChild<frmZipEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new frmZipEdit(state, owner);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QList<qint64> frmZipEdit::selectedKeys() const
{
    QList<int> rows;
    for (const QModelIndex &i : List1->selectionModel()->selectedIndexes())
        rows << i.row();
    // The selection model returns rows in the order of selection, not of the list. Rows picked as
    // 7, 2, 5 are returned as the keys of 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    QList<qint64> out;
    for (int r : rows)
        out << list->key(r);
    return out;
}

void frmZipEdit::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // After the activation has been handled: a box shown here would otherwise open inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { guarded("Form_Activate", [this] { Form_Activate(); }); });
}

// Runs on every activation, but speaks up only for an empty list outside add mode. Starting a new
// row at the end sets add mode, so later activations do not repeat the message.
void frmZipEdit::Form_Activate()
{
    // In add mode the user is typing a row already: asking again would clear it.
    if (list->rowCount() > 0 || addMode())
        return;
    MsgBox(QStringLiteral("데이타가 없습니다. 입력해 주세요"));
    CmdButton_Click(New);
}

void frmZipEdit::RefreshJuso()
{
    {
        // The block ends the busy notice before the first record is shown.
        ZipBusy busy(this, QStringLiteral("우편번호 파일 Loding...."));
        // Old positions mean nothing once the keys are reloaded. Clearing first also leaves no
        // record marked as shown if the load fails.
        shown_ = -1;
        list->loadAll();
    }
    if (list->rowCount() > 0)
        DataRefresh(0);
    else
        showCount();
}

// Loads the record at a list position into the boxes. A position out of range is ignored, so
// callers may pass shown_ while it is -1 and nothing changes.
void frmZipEdit::DataRefresh(int position)
{
    if (position < 0 || position >= list->rowCount())
        return;
    const QVariantList row = list->record(position);
    for (int i = 0; i < addresses::kZipBoxes; ++i)
        txtData[i]->setText(row.value(i).toString());   // Null shows empty; nothing is written
    // Must be set before selectRow(): moving the current row signals the list handler, which finds
    // the position equal to shown_ and does not load the record a second time.
    shown_ = position;
    selectRow(position);
    showCount();
}

// Moving to another row replaces the whole selection with that row. When the row is current
// already, a selection of several rows survives, which keeps them marked for the bulk word
// replace.
void frmZipEdit::selectRow(int row)
{
    // A row the user clicked is current already: leave the selection the click made (Ctrl and Shift add to it).
    const QModelIndex i = list->index(row);
    if (List1->currentIndex() != i)
        List1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    List1->scrollTo(i);
}

void frmZipEdit::showCount()
{
    const QModelIndex current = List1->currentIndex();
    // Shown counting from one: row 4 of 120 reads "5 / 120", and 0 stands for no current row.
    lblCount->setText(QStringLiteral("%1 / %2").arg(current.isValid() ? current.row() + 1 : 0).arg(list->rowCount()));
}

void frmZipEdit::txtClear()
{
    for (QLineEdit *b : txtData)
        b->clear();
}

// Switches between editing the shown row and typing a new one. The list is disabled so that a
// click cannot load a record over the typed text, and shown_ is left alone so that Cancel can
// return to the earlier row.
void frmZipEdit::setAddMode(bool on)
{
    adding_ = on;
    cmdButton[New]->setVisible(!on);
    cmdButton[Cancel]->setVisible(on);
    cmdButton[Delete]->setEnabled(!on);
    cmdButton[Close]->setEnabled(!on);
    List1->setEnabled(!on);
}

// Also called from code: by the Delete key in the list, by the address search, and when the table
// turns out or becomes empty.
void frmZipEdit::CmdButton_Click(int index)
{
    switch (index) {
    case Save: save(); break;
    case New:
        // Add mode comes first because the focus change below queues the leaving steps of the
        // previous box, and those skip the address lookup only in add mode.
        setAddMode(true);
        txtClear();
        txtData[kZipCodeBox]->setFocus();
        break;
    case Delete: remove(); break;
    case Cancel:
        setAddMode(false);
        ListZipCode->hide();
        // Returns to the row shown before. The bounds turn -1 into row 0, and with ten rows a
        // position past the end into 9.
        if (list->rowCount() > 0)
            DataRefresh(qBound(0, shown_, list->rowCount() - 1));
        else
            txtClear();
        break;
    case Close: close(); break;
    default: break;
    }
}

void frmZipEdit::save()
{
    addresses::ZipBoxes boxes;
    for (int i = 0; i < addresses::kZipBoxes; ++i)
        boxes[size_t(i)] = txtData[i]->text();
    // With no row shown there is no key to update, so the boxes are saved as a new row even
    // outside add mode.
    const bool adding = addMode() || shown_ < 0;
    const ZipSaveOutcome s =
        addresses::saveZipRow(*state_.gdbZip, boxes, adding ? std::nullopt : std::optional<qint64>(list->key(shown_)));
    // Messages are shown for every outcome, so a successful save can carry a notice too.
    for (const QString &m : s.messages)
        MsgBox(m);
    if (s.kind == ZipSaveOutcome::Kind::Duplicate)
        txtData[kZipCodeBox]->setFocus();
    // Leaves the mode and the typed text as they are, so the user can correct the boxes and save
    // again.
    if (s.kind != ZipSaveOutcome::Kind::Saved)
        return;
    setAddMode(false);
    if (adding) {
        // The new key goes to the end of the list and its row is then loaded, so the boxes show
        // the record as stored. An update keeps its key and position, so refreshing that one row
        // is enough.
        list->appendKey(s.key);
        DataRefresh(list->rowCount() - 1);
    } else {
        list->refreshRow(shown_);
    }
    cmdButton[New]->setFocus();
}

void frmZipEdit::remove()
{
    if (shown_ < 0 || addMode())
        return;
    if (MsgBox(addresses::kZipDeleteQuestion, vbYesNo, addresses::kZipDeleteTitle) != vbYes)
        return;
    const int row = shown_;
    // The row after the deleted one moves into its place, so the position is kept; for the last
    // row it steps back. Of ten rows, deleting row 4 shows row 4 again and deleting row 9 shows
    // row 8.
    const int next = row == list->rowCount() - 1 ? row - 1 : row;
    // The database comes first: if the delete throws, the list and shown_ still match the table.
    // The key has to be read while the row is still listed.
    addresses::deleteZipRow(*state_.gdbZip, list->key(row));
    // The position no longer names the deleted record. DataRefresh() sets it again if a row is
    // left; otherwise a later save inserts.
    shown_ = -1;
    list->removeListRow(row);
    if (list->rowCount() > 0) {
        DataRefresh(qMax(next, 0));
        return;
    }
    showCount();
    MsgBox(QStringLiteral("새로운 레코드를 추가하시오!"), vbExclamation, QStringLiteral("자료없음"));
    CmdButton_Click(New);
}

void frmZipEdit::cmdAllSelect_Click()
{
    // Selecting may move the current row; the flag keeps the list handler from replacing the
    // record in the boxes, including edits not yet saved.
    bSelecting = true;
    if (cmdAllSelect->text() == kSelectAll) {
        cmdAllSelect->setText(kClearAll);
        List1->selectAll();
    } else {
        cmdAllSelect->setText(kSelectAll);
        List1->clearSelection();
    }
    bSelecting = false;
    showCount();
}

void frmZipEdit::cmdChange_Click()
{
    // Created at the first click and reused after that. The callbacks capture this window, which
    // is also the parent, so the child does not outlive what they use.
    if (!changeDDD) {
        changeDDD = new frmChangeDDD(
            state_, [this] { return selectedKeys(); },
            [this] {
                // The rows changed under the list: show them as stored now.
                list->refreshAll();
                // The replace window is modeless and can finish while a new row is being typed;
                // reloading the boxes then would wipe that text.
                if (!addMode())
                    DataRefresh(shown_);
            },
            this);
    }
    changeDDD->show();
    changeDDD->raise();
    changeDDD->activateWindow();
}

void frmZipEdit::CmdZipChange_Click()
{
    db::Database &zip = *state_.gdbZip;
    const addresses::AreaCodePlan plan = addresses::planAreaCodes(zip);
    // Nothing is written in this case; a message appears only if the plan has a text for it.
    if (plan.toChange == 0) {
        if (!plan.nothingText().isEmpty())
            MsgBox(plan.nothingText());
        return;
    }
    if (MsgBox(plan.question(), vbYesNo, addresses::kZipChangeTitle) != vbYes)
        return;
    // Applies the same plan the question was made from, so what is carried out is what the user
    // agreed to.
    const addresses::AreaCodeResult done = addresses::applyAreaCodes(zip, plan);
    list->refreshAll();
    if (!addMode())
        DataRefresh(shown_);   // a save of the shown row must not write its old code back
    MsgBox(done.message());
}

// Asks for a word and searches the field with this index. Label, menu and button all call it
// directly, so it guards its own body.
void frmZipEdit::Label1_Click(int index)
{
    if (addMode())
        return;
    guarded("Label1_Click", [&] {
        const QuickFindAnswer a = frmSmallFind::ask(
            {Label1[index]->text(), txtData[kZipAddressBox]->inputMethodHints(), /*scope*/ false, false, {}}, this);
        if (a.cancelled)
            return;
        db::Database &zip = *state_.gdbZip;
        const addresses::FindMode mode = addresses::findModeOf(a.mode);
        // This mode moves within the rows now listed, starting from the shown one, and leaves the
        // list as it is. The other modes search the table and replace the list with the matches,
        // until the menu's last entry loads all rows again.
        if (mode == addresses::FindMode::Position) {
            const int row = addresses::zipNextEndingWith(zip, list->keys(), shown_, index, a.word);
            if (row < 0)
                MsgBox(addresses::kZipNoMatchText);
            else
                DataRefresh(row);
            return;
        }
        std::vector<qint64> keys;
        {
            WaitPointer wait;
            keys = addresses::zipFieldSearch(zip, index, a.word, mode);
        }
        // An empty result leaves the earlier list and record in place.
        if (keys.empty()) {
            MsgBox(addresses::kZipNoMatchText);
            return;
        }
        // The new keys have their own positions, so the old one must not be taken for a row that
        // is loaded already.
        shown_ = -1;
        list->setKeys(std::move(keys));
        DataRefresh(0);
    });
}

// The steps run in order when a box is left: tidy the zip, check the length, look up the address,
// then put the caret at the start. They run after the focus has moved, so the box no longer has
// it.
void frmZipEdit::txtData_LostFocus(int index)
{
    QLineEdit *box = txtData[index];
    if (index == kZipCodeBox) {
        const QString left = addresses::zipOnLeave(box->text());
        if (left != box->text())
            box->setText(left);
    }
    // Going back to the box takes the focus from the next one. leaving_ is set meanwhile, so that
    // box does not queue leaving steps of its own.
    if (addresses::zipBoxTooLong(index, box->text())) {
        MsgBox(addresses::kZipBoxTooLongText);
        box->setFocus();
    }
    // While a new row is typed, the zip the user gave is kept: leaving the address box looks nothing up.
    if (index == kZipAddressBox && !addMode()) {
        const QString text = box->text();
        // An empty addr table switches the lookup to the online service. Each route has its own
        // test of whether the text can be searched, so a text accepted by one may be refused by
        // the other.
        const bool online = addresses::addrIsEmpty(*state_.gdbZip);
        if (online ? !addresses::zipSearchableOnline(text) : !addresses::zipSearchableInAddr(text))
            return;   // the caret stays where it was
        search_->search(online);
    }
    // Scrolls a long text back so that its beginning is visible.
    box->setCursorPosition(0);
}

// Handles label clicks, focus and typing in the boxes, arrow keys on the buttons and Delete in the
// list. Returning true consumes the event; the boxes get false, so they still process their own
// events.
bool frmZipEdit::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    for (int i = 0; i < addresses::kZipBoxes; ++i) {
        if (watched == Label1[i] && type == QEvent::MouseButtonPress) {
            Label1_Click(i);
            return true;
        }
        if (watched != txtData[i])
            continue;
        QLineEdit *box = txtData[i];
        if (type == QEvent::FocusIn) {
            // After the box's own focus handling, which selects on Tab and places the caret on a click.
            QTimer::singleShot(0, box, [box, i] {
                if (i == kZipAddressBox) {
                    box->deselect();
                    box->end(false);
                } else {
                    box->selectAll();
                }
            });
        } else if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Another window coming forward (a message box, the busy window) is not leaving the box; nor is a
            // focus change made while the leaving steps run.
            // The leaving steps run once the focus has moved: they may show boxes and move the focus themselves.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !leaving_)
                QTimer::singleShot(0, this, [this, i] {
                    // guarded() catches an AppError, so the flag is cleared even when the steps
                    // fail with one.
                    leaving_ = true;
                    guarded("txtData_LostFocus", [this, i] { txtData_LostFocus(i); });
                    leaving_ = false;
                });
        } else if (type == QEvent::KeyPress && i == kZipCodeBox) {
            auto *k = static_cast<QKeyEvent *>(event);
            // A typed hyphen is the user's own.
            const bool typed = !k->text().isEmpty() && k->text().at(0).isPrint() && k->text() != QLatin1String("-");
            // The filter runs before the box receives the key, so the hyphen goes in ahead of the
            // typed character. If "123" needs one, the box becomes "123-" with the caret at 4, and
            // a typed 4 makes "123-4". Ctrl combinations are left out because they are commands,
            // not text.
            if (typed && !(k->modifiers() & Qt::ControlModifier) && addresses::zipNeedsHyphen(box->text())) {
                box->setText(box->text() + QLatin1Char('-'));
                box->setCursorPosition(qMin(4, int(box->text().size())));
            }
        }
        return false;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        for (int b = 0; b < 5; ++b) {
            if (watched != cmdButton[b])
                continue;
            // The arrows move along the buttons, but not past 삭제 nor back from 저장.
            if (key == Qt::Key_Right || key == Qt::Key_Left) {
                // Right moves on unless the focus is on Delete, and Left moves back unless it is
                // on Save. The arrow is consumed even when nothing moves, so the button's own
                // arrow handling does not carry the focus further.
                if (key == Qt::Key_Right ? b != Delete : b != Save)
                    focusNextPrevChild(key == Qt::Key_Right);
                return true;
            }
            return false;
        }
        // Takes the same path as the Delete button, including its question.
        if (watched == List1 && key == Qt::Key_Delete) {
            guarded("List1_KeyDown", [this] { CmdButton_Click(Delete); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
