/*
 * Shows and edits a two-line table of print items and starts what is done with it: preview,
 * workbook export, text exchange and named layouts. rows_ is the data, and the row controls mirror
 * it. A user's change goes from the control into rows_, while showRow copies a row back with the
 * controls' signals blocked, so that the copying does not come back as an edit. The constructor
 * builds the controls, DefLabel then loads rows_, and only after that does mbLoaded let the check
 * boxes act. Closing or destroying the window passes through Form_Unload, which writes rows_ once.
 */
#include "print/ui/frm_prn_opt.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "print/address_conversion.h"
#include "print/item_list_excel.h"
#include "print/ui/print_dispatch.h"
#include "members/caption_table.h"
#include "common/ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

using namespace print;

namespace {

const QString kSource = QStringLiteral("PrnOpt");
const QString kCaption = QStringLiteral("인쇄할 항목 선택");
constexpr int kRowTop = 360;      // twips
constexpr int kRowStep = 330;     // the drop-down's height and 30
// With the 34 rows this is 360 + 34 * 330 + 120 = 11700 twips, more than the 7500 the scroll area
// shows at a time.
constexpr int kBodyHeight = kRowTop + print::kItemRows * kRowStep + 120;

// Selects a width box's whole text when it takes the focus (also by a click, which would place the cursor).
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The selection waits for the next turn of the event loop, since a mouse press places the
        // cursor after the focus event and would undo it. With box as the context, the call is
        // dropped if the box is deleted first.
        if (event->type() == QEvent::FocusIn)
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // The base returns false, so the box still gets the event it is watched for.
        return QObject::eventFilter(watched, event);
    }
};

QLabel *titleLabel(const QString &text, QWidget *parent, const char *name, int left, int width)
{
    auto *l = twips::place(new QLabel(text, parent), parent, name, left, 60, width, 255);
    l->setStyleSheet(QStringLiteral("color: yellow; background: red;"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The heading "항목 선택 길이(칸)" of a line's columns: each word over its column, beside the line's title.
void headingLabels(QWidget *parent, const char *name, int itemLeft, int checkLeft, int widthLeft)
{
    const QString words[3] = {QStringLiteral("항목"), QStringLiteral("선택"), QStringLiteral("길이(칸)")};
    const int lefts[3] = {itemLeft, checkLeft, widthLeft};
    for (int i = 0; i < 3; ++i)
    {
        QLabel *l = twips::place(new QLabel(words[i], parent), parent, i == 0 ? name : "", lefts[i], 60, 700, 255);
        // In a larger font the last heading widens to the left, inside the rows.
        widenToCaption(l);
        // Moves left just far enough to keep the right edge inside the parent, so it has to follow
        // the widening. In the body of 7100 twips a heading at 6300 has room for 800, and its
        // design width is 700.
        l->move(std::min(l->x(), parent->width() - l->width()), l->y());
    }
}

// The item list names the fields by the default captions when the file's cannot be read; printing still works.
members::Captions currentCaptions(AppState &state)
{
    return members::captionsOrDefaults(state.gdbMember.get(), kSource, QStringLiteral("Form_Load"));
}

} // namespace

// state and run are kept by reference and must outlive the window. The steps depend on each other:
// the menu bar's height is needed before the rows and side controls are placed, and buildRows must
// come before the tab chain and DefLabel, which both use the row controls.
frmPrnOpt::frmPrnOpt(AppState &state, PrintRun &run, QWidget *parent)
    : QDialog(parent), openUrl(desktop::openUrl), state_(state), run_(run)
{
    setObjectName(QStringLiteral("frmPrnOpt"));
    setWindowTitle(kCaption);
    // The selector is the class name, so the rule does not match the child controls, and it has to
    // follow a renaming of the class.
    setStyleSheet(QStringLiteral("frmPrnOpt { background: #E6EAD8; }"));
    mbLoaded = false;

    auto *menuBar = new QMenuBar(this);
    QMenu *mnuFile = menuBar->addMenu(QStringLiteral("파일"));
    mnuFileOpen[0] = mnuFile->addAction(QStringLiteral("열기"));
    mnuFileOpen[1] = mnuFile->addAction(QStringLiteral("저장"));
    for (int i = 0; i < 2; ++i)
        connect(mnuFileOpen[i], &QAction::triggered, this, [this, i] { mnuFileOpen_Click(i); });
    const int menuHeight = menuBar->sizeHint().height();
    setFixedSize(twips::px(8850), twips::px(7500) + menuHeight);
    menuBar->setGeometry(0, 0, width(), menuHeight);

    // The rows run below the window's height (rows 20..33 never print but are kept): they scroll.
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("rowArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setGeometry(0, menuHeight, twips::px(7300), twips::px(7500));
    // Made without a parent, because setWidget hands it to the scroll area, which then owns it.
    // Its fixed size is what makes the area scroll; the width of 7100 leaves 200 twips beside it
    // in the area's 7300.
    auto *body = new QWidget;
    body->setFixedSize(twips::px(7100), twips::px(kBodyHeight));
    area->setWidget(body);
    buildRows(body);

    // The controls beside the rows stand at their design places below the menu bar.
    auto placeSide = [&](QWidget *w, const char *name, int left, int top, int width, int height) {
        twips::place(w, this, name, left, top, width, height);
        w->move(w->x(), w->y() + menuHeight);
        return w;
    };
    const QString buttons[3] = {QStringLiteral("✔ 계속"), QStringLiteral("✖ 닫기"), QStringLiteral("▤ 초기값")};
    const int tops[3] = {120, 1200, 1740};
    for (int b = 0; b < 3; ++b) {
        // placeSide returns a plain QWidget, so the cast restores the type just created.
        Command1[b] = static_cast<QPushButton *>(placeSide(new QPushButton(buttons[b]), "", 7410, tops[b], 1335, 435));
        Command1[b]->setObjectName(QStringLiteral("Command1_%1").arg(b));
        // Push buttons in a dialog are auto-default: without this, whichever button has the focus
        // would take Enter over from the first one.
        Command1[b]->setAutoDefault(false);
        Command1[b]->setDefault(b == 0);   // Enter goes on to the preview
        connect(Command1[b], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    xCmdExcel = static_cast<QPushButton *>(placeSide(new QPushButton(QStringLiteral("▦ 엑셀출력")), "xCmdExcel",
                                                     7410, 660, 1335, 435));
    xCmdExcel->setToolTip(QStringLiteral("엑셀로 선택된 데이타를 보냅니다."));
    xCmdExcel->setAutoDefault(false);
    connect(xCmdExcel, &QPushButton::clicked, this, [this] { xCmdExcel_Click(); });
    auto *unit = static_cast<QLabel *>(
        placeSide(new QLabel(QStringLiteral("* 한글(2칸) * 영문(1칸)")), "Label3", 7440, 2400, 1275, 495));
    unit->setWordWrap(true);
    auto *hint = static_cast<QLabel *>(
        placeSide(new QLabel(QStringLiteral("항목에서 \"빈칸\"을 선택하면 Space")), "Label4", 7440, 2880, 1275, 585));
    hint->setWordWrap(true);
    xCmdTxt = static_cast<QPushButton *>(placeSide(new QPushButton(QStringLiteral("Txt 출력")), "xCmdTxt", 7500,
                                                   3720, 1275, 375));
    xCmdTxtIn = static_cast<QPushButton *>(placeSide(new QPushButton(QStringLiteral("Txt 입력")), "xCmdTxtIn",
                                                     7500, 4170, 1275, 375));
    // The two notes take the lines their font needs, one under the other, and push the text buttons down.
    QWidget *below = nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{unit, hint, xCmdTxt, xCmdTxtIn}) {
        // bottom() is the last pixel row inside the widget, so + 4 leaves three pixels free; a
        // place that is already lower is kept. The design itself needs the push: the first note
        // ends at 2400 + 495 = 2895 twips, past the second one's top at 2880.
        if (below)
            w->move(w->x(), std::max(w->y(), below->geometry().bottom() + 4));
        // The height is settled before below is set, since the next widget's place is computed
        // from it.
        if (auto *note = qobject_cast<QLabel *>(w))
            note->resize(note->width(), std::max(note->height(), note->heightForWidth(note->width())));
        below = w;
    }
    // Only installations that run the outside address converter use these.
    const bool conversion = state_.rules.on(QStringLiteral("print.addressTextButtons"));
    for (QPushButton *b : {xCmdTxt, xCmdTxtIn}) {
        b->setAutoDefault(false);
        b->setVisible(conversion);
    }
    connect(xCmdTxt, &QPushButton::clicked, this, [this] { xCmdTxt_Click(); });
    connect(xCmdTxtIn, &QPushButton::clicked, this, [this] { xCmdTxtIn_Click(); });
    const QString frames[3] = {QStringLiteral("◐"), QStringLiteral("◓"), QStringLiteral("◑")};
    for (int i = 0; i < 3; ++i) {
        Picture1[i] = static_cast<QLabel *>(placeSide(new QLabel(frames[i]), "", 8160, 6420, 495, 495));
        Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        Picture1[i]->setVisible(i == 0);
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
    chkLine = static_cast<QCheckBox *>(placeSide(new QCheckBox(QStringLiteral("선삽입")), "chkLine", 7440, 7020,
                                                 1215, 240));
    chkLine->setChecked(true);   // every opening, whatever it was at the last close

    // Tab order: the upper widths in row order, then the lower ones; Enter and the arrows walk it.
    QList<QWidget *> chain;
    // With 34 rows the chain holds 68 width boxes, 136 drop-downs and check boxes and 5 more
    // controls, 209 in all. setTabOrder links them pair by pair, so the order of this list is the
    // order of the focus; Tab passes over the disabled boxes of rows that do not print.
    for (int i = 0; i < kItemRows; ++i)
        chain << txtCol[i];
    for (int i = 0; i < kItemRows; ++i)
        chain << txtCol2[i];
    for (int i = 0; i < kItemRows; ++i)
        chain << cboHang[i] << chkPrint[i] << cboHang2[i] << chkPrint2[i];
    chain << Command1[0] << xCmdExcel << Command1[1] << Command1[2] << chkLine;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    // Runs while mbLoaded is still false, so that filling the check boxes cannot count as clicks.
    DefLabel();
    mbLoaded = true;
    CenterForm(this);
}

void frmPrnOpt::buildRows(QWidget *body)
{
    // A row stores its item as an index into texts_, so each drop-down has to hold this list in
    // this order. captions_ is kept as well, for the workbook export.
    captions_ = currentCaptions(state_);
    texts_ = itemTexts(captions_);
    titleLabel(QStringLiteral("윗줄"), body, "Label1_0", 60, 555);
    headingLabels(body, "Label2_0", 675, 2040, 2580);
    titleLabel(QStringLiteral("아랫줄"), body, "Label1_1", 3780, 795);
    headingLabels(body, "Label2_1", 4635, 5760, 6300);
    auto *line = twips::place(new QFrame(body), body, "Line1", 3600 - 22, 0, 45, kBodyHeight);
    line->setStyleSheet(QStringLiteral("background: white;"));

    const QFont comboFont = fonts::font(QStringLiteral("굴림체"), 9);
    const QFont widthFont = fonts::font(QStringLiteral("굴림체"), 9.75);
    // One filter serves all the width boxes; the window owns it.
    auto *select = new SelectOnFocus(this);
    for (int i = 0; i < kItemRows; ++i) {
        // Row 0 stands at 360 and row 33 at 360 + 33 * 330 = 11250 twips, still inside the body's
        // 11700.
        const int top = kRowTop + i * kRowStep;
        for (int l = 0; l < 2; ++l) {
            const bool lower = l == 1;
            // Lower controls have a 2 before the row number, upper ones do not: row 5 gives
            // cboHang_5 and cboHang2_5.
            const QString suffix = QStringLiteral("%1_%2").arg(lower ? QStringLiteral("2") : QString()).arg(i);
            auto *combo = twips::place(new QComboBox(body), body, "", lower ? 3780 : 60, top, 1875, 300);
            combo->setObjectName(QStringLiteral("cboHang") + suffix);
            // Filled before the connection below is made: the first item added becomes the current
            // one, and that change would otherwise be written into rows_.
            combo->addItems(texts_);
            combo->setFont(comboFont);
            combo->setStyleSheet(QStringLiteral("QComboBox { background: #C0FFFF; }"));
            auto *check = twips::place(new QCheckBox(body), body, "", lower ? 5880 : 2160, top, 315, 315);
            check->setObjectName(QStringLiteral("chkPrint") + suffix);
            auto *width = twips::place(new QLineEdit(body), body, "", lower ? 6420 : 2700, top, 375, 285);
            width->setObjectName(QStringLiteral("txtCol") + suffix);
            width->setMaxLength(2);   // any two characters: a text that is no number prints as 0 cells
            width->setFont(widthFont);
            width->installEventFilter(select);
            // The first box ignores Up and the last Down; Enter always moves on.
            FocusKeys::install(width, i != 0, i != kItemRows - 1);
            (lower ? cboHang2 : cboHang)[i] = combo;
            (lower ? chkPrint2 : chkPrint)[i] = check;
            (lower ? txtCol2 : txtCol)[i] = width;
            // lower and i are captured by value, as the loop variables are gone by the time a
            // signal comes.
            connect(combo, &QComboBox::currentIndexChanged, this, [this, lower, i](int index) {
                row(lower, i).item = index;
            });
            connect(check, &QCheckBox::toggled, this,
                    [this, lower, i](bool checked) { chkPrint_Click(lower, i, checked); });
            // textEdited comes from the user's editing and not from setText. The text is stored as
            // typed, with no check that it is a number.
            connect(width, &QLineEdit::textEdited, this, [this, lower, i](const QString &text) {
                row(lower, i).width = text;
            });
        }
    }
}

void frmPrnOpt::DefLabel()
{
    const ItemOptionOpen o = openItemOptions(state_.gsAppPath);
    for (int i = 0; i < kItemRows; ++i) {
        rows_.upper[i] = loadedRow(o.rows.upper[i]);
        rows_.lower[i] = loadedRow(o.rows.lower[i]);
    }
    showRows();
    // DefLabel is called from the constructor, so this box comes up before the window does; rows
    // and controls are already filled by then.
    if (!o.message.isEmpty()) {
        LogLine(kSource, QStringLiteral("DefLabel"), o.message);
        MsgBox(o.message, vbInformation);
    }
}

void frmPrnOpt::showRow(bool lower, int i)
{
    const ItemRow &r = row(lower, i);
    QComboBox *combo = (lower ? cboHang2 : cboHang)[i];
    QCheckBox *check = (lower ? chkPrint2 : chkPrint)[i];
    QLineEdit *width = (lower ? txtCol2 : txtCol)[i];
    // Without the blockers, setCurrentIndex and setChecked would fire the handlers connected in
    // buildRows, and toggled would lead through chkPrint_Click back into this method.
    const QSignalBlocker b1(combo), b2(check), b3(width);
    combo->setCurrentIndex(r.item);
    check->setChecked(r.checked());
    // setText moves the cursor to the end and clears the undo history, so a text that is already
    // right is left alone.
    if (width->text() != r.width)
        width->setText(r.width);
    // The row's drop-down and width box take input exactly while it prints.
    combo->setEnabled(r.checked());
    width->setEnabled(r.checked());
}

void frmPrnOpt::showRows()
{
    for (int i = 0; i < kItemRows; ++i) {
        showRow(false, i);
        showRow(true, i);
    }
}

void frmPrnOpt::chkPrint_Click(bool lower, int i, bool checked)
{
    if (!mbLoaded)
        return;
    // The row is changed first and showRow then redraws all three of its controls from it, which
    // also locks or frees the drop-down and the width box.
    setRowFlag(row(lower, i), checked);
    showRow(lower, i);
}

ItemListSettings frmPrnOpt::settings() const
{
    // The line option is read straight from its check box: it is not part of rows_, and
    // Form_Unload does not store it.
    return {rows_, chkLine->isChecked(), texts_};
}

void frmPrnOpt::run(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(kSource, procedure, state_.gsTitle, handler);
}

void frmPrnOpt::Command1_Click(int index)
{
    switch (index) {
    case 0:
        run(QStringLiteral("Command1_Click"), [this] {
            // The preview gets its settings through run_, so they are taken afresh before each
            // opening.
            run_.settings = settings();
            openPreview(run_, this);
        });
        break;
    case 1:
        // On the visible dialog close() ends in done(), which stores the rows.
        close();
        break;
    default:
        // The option file is not written here; it gets the reset rows when the window closes.
        resetItemRows(rows_);
        showRows();
        break;
    }
}

void frmPrnOpt::xCmdExcel_Click()
{
    run(QStringLiteral("xCmdExcel_Click"), [this] {
        // Works from rows_ directly instead of settings(), so the state of chkLine plays no part
        // in the workbook.
        const ItemExcelOutcome o = exportItemList(state_, rows_, texts_, captions_, run_.selectedKeys,
                                                  QDateTime::currentDateTime(), openUrl);
        if (o.kind == ItemExcelOutcome::Kind::Failed)
            LogLine(kSource, QStringLiteral("xCmdExcel_Click"), o.message);
        // Tested apart from the kind, so an outcome that did not fail can show a message too; a
        // failed one is logged in addition.
        if (!o.message.isEmpty())
            MsgBox(o.message, vbInformation);
    });
}

namespace {
void showAll(const AddressTextOutcome &o)
{
    for (const QString &m : o.messages)
        MsgBox(m, vbInformation);
}
} // namespace

void frmPrnOpt::xCmdTxt_Click()
{
    AddressTextOutcome o;
    {
        // The inner block ends wait's life before showAll, so that the message boxes do not come
        // up while it is still in force.
        const WaitPointer wait;
        o = exportAddressText(state_);
    }
    showAll(o);
}

void frmPrnOpt::xCmdTxtIn_Click()
{
    AddressTextOutcome o;
    {
        const WaitPointer wait;
        // Gets the application state alone, so the rows on the screen stay as they are.
        o = importAddressText(state_);
    }
    showAll(o);
}

void frmPrnOpt::mnuFileOpen_Click(int index)
{
    run(QStringLiteral("mnuFileOpen_Click"), [this, index] {
        const QString folder = namedLayoutFolder(state_.gsAppPath);
        QString path;
        if (chooseLayoutFile) {
            path = chooseLayoutFile(index, folder);
        } else if (index == 0) {
            path = QFileDialog::getOpenFileName(this, QStringLiteral("화일 열기"), folder,
                                                QStringLiteral("(*.txt)"));
        } else {
            // The overwrite question is the window's own.
            path = QFileDialog::getSaveFileName(this, QStringLiteral("새화일 만들기"), folder,
                                                QStringLiteral("(*.txt)"), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        }
        // An empty path from a cancelled dialog is passed on too, so openNamedLayout and
        // saveNamedLayout have to cope with it.
        index == 0 ? openLayout(path) : saveLayout(path);
    });
}

namespace {
void afterLayout(QDialog *window, AppState &state, const LayoutOutcome &o)
{
    // There are three cases: done records the path and puts it in the title, a message without
    // done is shown, and neither of the two leaves title and path alone without a word.
    if (o.done) {
        state.gsFilePath = o.path;
        window->setWindowTitle(QStringLiteral("원하는항목-") + o.path);
    } else if (!o.message.isEmpty()) {
        MsgBox(o.message, vbInformation);
    }
}
} // namespace

void frmPrnOpt::openLayout(const QString &path)
{
    const LayoutOutcome o = openNamedLayout(path, rows_);
    // The rows are taken over only when the layout was opened, so a failure leaves the table as it
    // was.
    if (o.done) {
        rows_ = o.rows;
        showRows();
    }
    afterLayout(this, state_, o);
}

void frmPrnOpt::saveLayout(const QString &path)
{
    afterLayout(this, state_, saveNamedLayout(path, rows_));
}

// Finds the frame now shown and picks its successor: with frame 0 showing, 1 and 2 are both hidden
// and next is 2; from 2 it is 1, from 1 it is 0. isHidden() asks for the label's own flag, so this
// also holds while the window itself is not on the screen.
void frmPrnOpt::Timer1_Timer()
{
    // The frames follow one another 0, 2, 1, 0 ...
    const int next = !Picture1[1]->isHidden() ? 0 : !Picture1[2]->isHidden() ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        Picture1[i]->setVisible(i == next);
}

frmPrnOpt::~frmPrnOpt() { Form_Unload(); }

void frmPrnOpt::Form_Unload()
{
    if (unloaded_)
        return;
    // Set before the write, so that a failed one is not tried again when the destructor follows
    // done(). It is not reset anywhere, so one object serves one opening: shown again, it would
    // neither turn the frames nor store later edits.
    unloaded_ = true;
    Timer1->stop();
    run(QStringLiteral("Form_Unload"), [this] { writeItemRows(itemOptionPath(state_.gsAppPath), rows_); });
}

void frmPrnOpt::done(int result)
{
    Form_Unload();   // every way of closing stores the rows
    QDialog::done(result);
}

void registerItemListWindow(AppState &state)
{
    registerKindWindow(kItemList, [&state](PrintRun &run, QWidget *parent) {
        // A new window for each opening, as Form_Unload works once per object. It lives until
        // exec() returns; state is captured by reference and has to outlive the registration.
        frmPrnOpt window(state, run, parent);
        window.exec();
    });
}
