/*
 * Builds the giro window, ties its exports and print command to its boxes, and saves its settings
 * when it closes. The parts do not keep copies of the window's values: they get functions that
 * read the boxes, the layout and the selection at the moment a command runs. Settings travel
 * through loaded_, which the loaders fill, the options panel shows and options() reads back
 * against. The lists and the layout grid are filled only at the first show, and done() writes the
 * settings once, however the dialog is closed.
 */
#include "giro/ui/frm_ravo.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "giro/ui/bank_file_frame.h"
#include "giro/ui/bill_frame.h"
#include "giro/ui/slip_print.h"
#include "giro/ui/tax_frame.h"
#include "platform/app_error.h"
#include "platform/db/database.h"
#include "platform/error_log.h"
#include "members/caption_table.h"
#include "print/ui/print_dispatch.h"
#include "shell/working_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace giro {

namespace {

// The source name given to RunEvent and LogError for this window's events.
const QString kSource = QStringLiteral("Ravo.frm");

} // namespace

FrmRavo::FrmRavo(AppState &state, print::PrintRun &run, std::shared_ptr<db::Database> store, members::Captions captions,
                 QWidget *parent)
    : QDialog(parent), state_(state), run_(run), captions_(std::move(captions)), layout_(std::move(store))
{
    // The order matters: bindExports hands over widgets that build made, and formLoad asks bills,
    // made in bindExports, whether the bill controls are available. The signals are connected
    // before formLoad puts the stored settings into the boxes.
    build();
    bindExports();
    bindPrint();
    connectAll();
    formLoad();
    // The window is laid out by its layouts: take the size of all its frames (kept inside the screen, the frames
    // scrolling) before centring it.
    const QMargins m = QDialog::layout()->contentsMargins();
    // The scroll area's own size hint would not give the full height of the frames, so the
    // content's hint is taken and the margins, the spacing and the button row are added to it.
    QSize whole = giroArea_->widget()->sizeHint() + QSize(m.left() + m.right(), m.top() + m.bottom());
    whole.rheight() += QDialog::layout()->spacing() + Command1[0]->sizeHint().height();
    // With 1000 pixels of available height the limit is 950: a window wanting 1200 is cut to 950
    // and first made wider by a scroll bar, so that the bar does not cover the frames' width.
    if (const QScreen *screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() * 0.95;
        if (whole.height() > room.height())   // the frames scroll: their bar takes width
            whole.rwidth() += giroArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, giroArea_);
        whole = whole.boundedTo(room);
    }
    resize(whole);
    CenterForm(this);
}

FrmRavo::~FrmRavo() = default;

void FrmRavo::build()
{
    setWindowTitle(QStringLiteral("지로인쇄"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    // The frames scroll on a screen too small for them; the row of 인쇄 and 닫기 stays under them, always in view.
    auto *outer = new QVBoxLayout(this);
    giroArea_ = new QScrollArea(this);
    giroArea_->setObjectName(QStringLiteral("giroArea"));
    giroArea_->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the area; without it the frames would keep their own size when
    // the window is enlarged.
    giroArea_->setWidgetResizable(true);
    auto *content = new QWidget(giroArea_);
    auto *top = new QHBoxLayout(content);
    top->setContentsMargins(0, 0, 0, 0);

    // Left: the layout's grid and the item editor.
    auto *left = new QVBoxLayout;
    editor_ = new LayoutEditor(
        layout_, items_, state_.gsTitle,
        [this](const QString &procedure, const std::function<void()> &handler) { handle(procedure, handler); }, this,
        left);
    // Copies the editor's widget pointers into this window's own base part, as the options panel's
    // are copied below, so that the window can use the boxes under their plain names. It is a copy
    // of pointers: the widgets are shared, but the window would not notice a pointer changed later
    // in the editor. Both copies have to be done before the boxes are used, here for the focus
    // keys and later in bindExports.
    static_cast<LayoutEditorWidgets &>(*this) = *editor_;
    top->addLayout(left, 1);

    // Right: the options, the tabs, the places of the exports and the buttons.
    auto *right = new QVBoxLayout;
    options_ = new GiroOptionsPanel(this, right);
    static_cast<GiroOptionsWidgets &>(*this) = *options_;

    // Makes an empty, named frame with a vertical layout and appends it to a column, so the order
    // of the calls is the order on screen. buildExports fills these frames and must come after all
    // three calls.
    auto place = [&](const QString &name, QVBoxLayout *column) {
        auto *f = new QFrame(this);
        f->setObjectName(name);
        f->setFrameShape(QFrame::NoFrame);
        auto *l = new QVBoxLayout(f);
        l->setContentsMargins(0, 0, 0, 0);
        column->addWidget(f);
        return f;
    };
    bankFilePlace = place(QStringLiteral("bankFilePlace"), right);
    billsPlace = place(QStringLiteral("billsPlace"), right);
    // The tax sheet's button and frame sit at the bottom left.
    taxSheetPlace = place(QStringLiteral("taxSheetPlace"), left);
    buildExports();

    // Index 0 closes and index 1 prints, though the print button is placed first in the row.
    Command1 = {new QPushButton(QStringLiteral("닫  기"), this), new QPushButton(QStringLiteral("인  쇄"), this)};
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command1[1]);
    bottom->addWidget(Command1[0]);
    top->addLayout(right);
    giroArea_->setWidget(content);
    outer->addWidget(giroArea_, 1);
    outer->addLayout(bottom);

    // Enter and Down go on to the next box, Up back, except in the first box of each row of boxes.
    FocusKeys::installOnArray({xTxtOn.begin(), xTxtOn.end()});
    FocusKeys::installOnArray({xTxtJun.begin(), xTxtJun.end()});
}

// Fills the three places made in build. The casts to QVBoxLayout hold only because place() gives
// each frame that kind of layout. The controls get their behaviour later, in bindExports.
void FrmRavo::buildExports()
{
    // The bank file: the button, and the frame it shows on its first press.
    auto *bank = static_cast<QVBoxLayout *>(bankFilePlace->layout());
    xCmdCd = new QPushButton(QStringLiteral("전자납부 파일생성"), bankFilePlace);
    xFrameCd = new QGroupBox(bankFilePlace);
    auto *cd = new QFormLayout(xFrameCd);
    xTxtCompany = new QLineEdit(xFrameCd);
    limitTyping(xTxtCompany, 16);
    xDtBalH = new QDateEdit(xFrameCd);
    xDtBalH->setCalendarPopup(true);
    xDtBalH->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cd->addRow(QStringLiteral("기관명"), xTxtCompany);
    cd->addRow(QStringLiteral("발행일"), xDtBalH);
    // Hidden explicitly, which is what the first press of xCmdCd tests for before it shows the
    // frame instead of running.
    xFrameCd->hide();
    bank->addWidget(xCmdCd);
    bank->addWidget(xFrameCd);

    // The bills: the button and its box, the issuer's settings beside them.
    auto *bill = static_cast<QVBoxLayout *>(billsPlace->layout());
    auto *billRow = new QHBoxLayout;
    // This caption gives way to "청구서 인쇄" when BillFrame finds that the account has bills; for
    // other accounts the button is hidden.
    xCmdMa = new QPushButton(QStringLiteral("납입증명서인쇄"), billsPlace);
    xChkChungKu = new QCheckBox(QStringLiteral("바로인쇄"), billsPlace);
    auto *billButtons = new QVBoxLayout;
    billButtons->addWidget(xCmdMa);
    billButtons->addWidget(xChkChungKu);
    billButtons->addStretch();
    billRow->addLayout(billButtons);
    issuerFrame = new QGroupBox(QStringLiteral("청구서 발행자"), billsPlace);
    auto *issuerGrid = new QGridLayout(issuerFrame);
    // The position of a caption is the index of its box in issuer[], and bindExports maps the
    // boxes to the bill's fields by that index. A change of order here has to be made there too.
    const QString issuerCaptions[] = {QStringLiteral("상호"), QStringLiteral("전화"),     QStringLiteral("팩스"),
                                      QStringLiteral("은행"), QStringLiteral("계좌번호"), QStringLiteral("예금주")};
    for (int i = 0; i < 6; ++i) {
        issuer[i] = new QLineEdit(issuerFrame);
        // Two captions with their boxes share a row: for i = 3 the caption goes to row 1, column 2
        // and its box to row 1, column 3.
        issuerGrid->addWidget(new QLabel(issuerCaptions[i], issuerFrame), i / 2, (i % 2) * 2);
        issuerGrid->addWidget(issuer[i], i / 2, (i % 2) * 2 + 1);
    }
    billRow->addWidget(issuerFrame, 1);
    bill->addLayout(billRow);

    // The tax sheet: the button, and the frame it opens and closes.
    auto *tax = static_cast<QVBoxLayout *>(taxSheetPlace->layout());
    xCmdTax = new QPushButton(QStringLiteral("세금계산서 자료생성"), taxSheetPlace);
    xFrameTax = new QFrame(taxSheetPlace);
    auto *taxRow = new QHBoxLayout(xFrameTax);
    taxRow->setContentsMargins(0, 0, 0, 0);
    xDtTax = new QDateEdit(xFrameTax);
    xDtTax->setCalendarPopup(true);
    xDtTax->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    xCmdTaxBal = new QPushButton(QStringLiteral("세금계산서 발급"), xFrameTax);
    taxRow->addWidget(new QLabel(QStringLiteral("작성일자"), xFrameTax));
    taxRow->addWidget(xDtTax);
    taxRow->addWidget(xCmdTaxBal, 1);
    auto *taxLine = new QHBoxLayout;
    taxLine->addWidget(xCmdTax);
    taxLine->addWidget(xFrameTax, 1);
    tax->addLayout(taxLine);
}

// Hands the export controls to their parts; they read the window's values through these functions when they run.
void FrmRavo::bindExports()
{
    BankFileControls controls;
    controls.xFrameCd = xFrameCd;
    controls.xCmdCd = xCmdCd;
    controls.xTxtCompany = xTxtCompany;
    controls.xDtBalH = xDtBalH;
    // Where a refusal puts the focus. The due date is the box at index 5 of xTxtOn, the same index
    // that bankFileInputs reads from the options; the company box is handed over separately above.
    controls.focus = {{BankFocus::GiroNumber, txtOcr[0]}, {BankFocus::LateFee, txtPersent},
                      {BankFocus::Month, cboMonth}, {BankFocus::DueDate, xTxtOn[5]}};
    // Returns a copy of the selection as it stands when a run starts. It reads through run_, a
    // reference, so the caller's PrintRun must outlive the window.
    const auto keys = [this] { return run_.selectedKeys; };
    // A run writes the due-date box back trimmed before reading it.
    const auto inputs = [this] {
        xTxtOn[5]->setText(xTxtOn[5]->text().trimmed());
        return bankFileInputs();
    };
    bankFile = new BankFileFrame(state_, controls, inputs, keys, this);

    // Filled by position: the order must follow the fields of TaxFrame::Widgets.
    TaxFrame::Widgets tax{xCmdTax, xFrameTax, xDtTax, xCmdTaxBal, cboMonth};
    TaxFrame::Context taxContext;
    taxContext.workYear = [this] { return workYear(); };
    taxContext.selectedMembers = keys;
    taxSheet = new TaxFrame(state_, tax, taxContext, this);

    BillFrame::Widgets bill;
    bill.xCmdMa = xCmdMa;
    bill.xChkChungKu = xChkChungKu;
    bill.issuerFrame = issuerFrame;
    bill.issuerName = issuer[0];
    bill.issuerTel = issuer[1];
    bill.issuerFax = issuer[2];
    bill.issuerBank = issuer[3];
    bill.issuerAccount = issuer[4];
    bill.issuerHolder = issuer[5];
    bill.cboMonth = cboMonth;
    BillFrame::Context billContext;
    billContext.workYear = [this] { return workYear(); };
    billContext.selectedMembers = keys;
    // Looks at the layout at the time of the press, so a row added or removed in this window
    // counts.
    billContext.arrearsItem = [this] { return hasArrearsItem(layout_.rows()); };
    bills = new BillFrame(state_, bill, billContext, this);
}

QStringList FrmRavo::layoutItems() const { return rowContents(layout_.rows()); }

// The year of the print run wins when it is above 0; a run with 0 falls back to the year of the
// working date.
int FrmRavo::workYear() const { return run_.workYear > 0 ? run_.workYear : WorkingDate(state_).year(); }

QDate FrmRavo::issueDate() const { return xDtBalH->date(); }

QDate FrmRavo::taxDate() const { return xDtTax->date(); }

bool FrmRavo::billControlsShown() const { return bills->available(); }

// Gathers the window's side of a bank file from one reading of the options.
// BankFileFrame::currentInputs then sets the company and issue date again from the same boxes and
// applies the rules.
BankFileInputs FrmRavo::bankFileInputs() const
{
    const GiroOptions o = options();
    BankFileInputs in;
    in.items = layoutItems();
    in.ocrKind = o.kind == GiroKind::Ocr;
    in.giroNumber = o.giroNumber;
    in.lateFeeRate = o.lateFeePercent;
    in.afterDueRate = o.overPercent;
    in.month = o.outputMonth;
    in.dueDate = o.online[5];
    in.company = o.company;
    in.issueDate = issueDate();
    in.workYear = workYear();
    return in;
}

// The print button reads the window's values when it runs.
void FrmRavo::bindPrint()
{
    SlipPrintCommand::Window window;
    window.window = this;
    window.options = [this] { return options(); };
    window.rows = [this] { return layout_.rows(); };
    window.items = [this] { return items_; };
    window.workYear = [this] { return workYear(); };
    window.progressAfterMs = [this] { return progressAfterMs; };
    // Refusals of the print button go through the bank file's part, so both commands show the
    // message and place the focus alike. bankFile is looked up when called and exists since
    // bindExports.
    window.refuse = [this](const BankRefusal &refusal) { bankFile->refuse(refusal); };
    window.trimDueDate = [this] { xTxtOn[5]->setText(xTxtOn[5]->text().trimmed()); };
    // Closing after a print goes through accept and so through done(), which saves the settings as
    // the close button does.
    window.close = [this] { accept(); };
    slipPrint_ = new SlipPrintCommand(state_, run_, captions_, std::move(window), this);
}

void FrmRavo::connectAll()
{
    // toggled fires for the button switched off as well as for the one switched on; only the
    // latter is handled, so one change of choice runs the handler once. Unlike clicked, it also
    // answers a change made by code.
    for (int i = 0; i < 3; ++i)
        connect(xOptOcr[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                handle(QStringLiteral("xOptOcr_Click"), [this, i] { options_->xOptOcr_Click(i); });
        });
    // The close button accepts, so it too ends in done() and saves; there is no way here to leave
    // and discard changes.
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1[1], &QPushButton::clicked, this,
            [this] { handle(QStringLiteral("Command1_Click"), [this] { slipPrint_->printSlips(); }); });
    // 인쇄 is the window's main action. Enter in a box never starts it: the item editor's and the options' boxes
    // keep their Enter, and the notice and memo lines move on with it.
    Command1[1]->setDefault(true);
    boxesKeepEnter(this);
}

void FrmRavo::handle(const QString &procedure, const std::function<void()> &handler)
{
    // Runs a handler under this window's source name and title. The layout editor gets this
    // function as a callback in build, so its events are run the same way as the window's own.
    RunEvent(kSource, procedure, state_.gsTitle, handler);
}

void FrmRavo::formLoad()
{
    billsPlace->setVisible(bills->available());
    xDtBalH->setDate(WorkingDate(state_));
    // The editor's lists are still empty here; formResize marks it ready once they are filled.
    editor_->setReady(false);
    const QString folder = state_.gsAppPath;
    // Three loaders fill the same loaded_, and only then is it shown. The OCR settings follow at
    // the first show, in formResize.
    loadRavoEnv(loaded_, folder, style(), state_.gsUser[0]);
    loadOutputMonth(loaded_, folder);
    loadPreparedMode(loaded_, folder, style());
    options_->showLoaded(loaded_);
    xTxtCompany->setText(loaded_.company);
    // Depends on the month box, so it has to come after the loaded settings are shown.
    xDtTax->setDate(taxInvoiceDate(workYear(), cboMonth->currentIndex()));
}

void FrmRavo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event; only the first may fill the lists, or a later one
    // would load the OCR settings again over what the user has changed.
    if (shown_)
        return;
    shown_ = true;
    formResize();
}

// The second half of loading, run once at the first show. The items must be made before fillLists,
// and the editor must be ready before its first row is selected and the grid is set. A layout
// without rows is reset at the end.
void FrmRavo::formResize()
{
    {
        const WaitPointer wait;
        items_ = giroItems(captions_, state_.rules, state_.gsLoginId);
        editor_->fillLists();
        loadOcrSettings(loaded_, state_.gsAppPath, style());
        options_->showOcr(loaded_, captions_[33]);
    }
    Command1[1]->setFocus();
    editor_->setReady(true);
    handle(QStringLiteral("cmdFirst_Click"), [this] { editor_->cmdFirst_Click(); });
    handle(QStringLiteral("GridSetting"), [this] { editor_->GridSetting(); });
    if (layout_.count() == 0)
        handle(QStringLiteral("CmdButton_Click"), [this] { editor_->reset(); });
}

GiroOptions FrmRavo::options() const
{
    // The company box belongs to the window and not to the options panel, so its text is added
    // here; otherwise a changed name would not reach the saved options.
    GiroOptions o = options_->read(loaded_);
    o.company = xTxtCompany->text();
    return o;
}

void FrmRavo::done(int result)
{
    // Accept, reject and the title bar's close button all arrive here. The flag is set before the
    // work starts, so a second call while a message is open does not save twice.
    if (!unloaded_) {
        unloaded_ = true;
        // An edit still open in the grid is taken over first, before the window goes away.
        handle(QStringLiteral("DBGrid1_RowColChange"), [this] { editor_->commitGridEdit(); });
        // Form_Unload: all ten files and the bills' issuer; a file that cannot be written is told, the others are
        // written all the same.
        QStringList failures;
        // Keeps one failed write from stopping the next: the error is logged and its text
        // collected. If both writes fail, the user sees a single message with two lines under its
        // heading.
        const auto save = [&](const std::function<void()> &write) {
            try {
                write();
            } catch (const AppError &e) {
                LogError(kSource, QStringLiteral("Form_Unload"), e);
                failures << e.description;
            }
        };
        save([this] { saveGiroOptions(options(), state_.gsAppPath, style()); });
        save([this] { bills->save(); });
        if (!failures.isEmpty())
            MsgBox(QStringLiteral("지로 설정을 저장하지 못했습니다.\n") + failures.join(u'\n'), vbExclamation,
                   state_.gsTitle);
    }
    // The window closes even when a save failed; the message above is all that holds it up.
    QDialog::done(result);
}

void showFrmRavo(AppState &state, print::PrintRun &run, QWidget *parent)
{
    std::shared_ptr<db::Database> store;
    // The layout store of the run's slip style is opened before the window is made. If that fails,
    // the error is logged and told, and no window appears.
    try {
        store = openGiroLayoutStore(state.gsAppPath, run.options.giroStyle);
    } catch (const AppError &e) {
        LogError(kSource, QStringLiteral("DefNorDbName"), e);
        MsgBox(e.description, vbExclamation, state.gsTitle);
        return;
    }
    const members::Captions captions =
        members::captionsOrDefaults(state.gdbMember.get(), kSource, QStringLiteral("Form_Resize"));
    // Lives on the stack, and exec returns only when it is closed, so state and run need to last
    // just for this call.
    FrmRavo window(state, run, std::move(store), captions, parent);
    window.exec();
}

void registerGiroWindow(AppState &state)
{
    // The registered function keeps a reference to state, which must therefore outlive the
    // registration; the run and the parent are given anew at each call.
    print::registerKindWindow(print::kGiroSlip, [&state](print::PrintRun &run, QWidget *parent) { showFrmRavo(state, run, parent); });
}

} // namespace giro
