/*
 * Shows a print run one page at a time in a modal window and sends chosen pages to a printer or a
 * PDF file. The constructor builds the widgets, loads the stored settings, counts the pages and
 * shows the first one; mbReady holds back redraws until that is done. Changes in the boxes then
 * lead to DrawScreen, which paints the current page into image_, while printing goes through
 * drawPaperPage. Both fill a PageContext in pageContext and call drawPage, so the same renderers
 * serve screen and paper. Size changes must recount before they draw, as the page count depends on
 * them. Closing by any dialog result ends in done, where the settings are stored.
 */
#include "print/ui/frm_bom_prn.h"

#include "members/caption_table.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/canvas.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "print/label_a4.h"
#include "print/personal_list.h"
#include "print/print_job.h"
#include "print/print_table_rows.h"
#include "print/printer_offset.h"
#include "print/ui/preview_boxes.h"
#include "print/ui/preview_fonts.h"
#include "print/ui/preview_logo.h"
#include "print/ui/preview_range.h"
#include "print/ui/print_dispatch.h"
#include "print/ui/print_job_window.h"
#include "print/ui/printer_offset_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace print {

namespace {

const QString kSource = QStringLiteral("Bomprn");
const QString kFallbackFont = QStringLiteral("바탕체");
constexpr int kGiroKind = 15;
// These two are positions in cboZoom, so buildWidgets must add the two fit entries first and in
// this order.
constexpr int kFitWidth = 0;
constexpr int kFitPage = 1;

// Logs before it tells, so the error is on record even while the message box waits for an answer.
void showFailure(const QString &procedure, const AppError &e)
{
    LogError(kSource, procedure, e);
    MsgBox(e.description, vbInformation);
}

// An answer counts when, once trimmed, it starts with a minus or has a digit somewhere: " -3 " and
// "12mm" count, while "abc" and an empty answer do not.
bool marginAnswer(const QString &answer)
{
    const QString t = answer.trimmed();
    return t.startsWith(QLatin1Char('-')) || std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// Line breaks are taken out wherever they stand, spaces only at the ends: " 1\r\n2 " becomes "12".
QString cleanMargin(QString answer)
{
    answer.remove(QLatin1Char('\r'));
    answer.remove(QLatin1Char('\n'));
    return answer.trimmed();
}

} // namespace

// Takes over `rows` when given, but keeps only references to `state` and `run`, so both must
// outlive the window.
FrmBomPrn::FrmBomPrn(AppState &state, PrintRun &run, QWidget *parent, std::unique_ptr<PrintRows> rows)
    : QDialog(parent), state_(state), run_(run), rows_(std::move(rows)),
      captions_(members::captionsOrDefaults(state.gdbMember.get(), kSource, QStringLiteral("Form_Load"))),
      addressBlock_(addressBlockSettings(state.printEnv, run.phoneFields, state.rules, state.gsUser[0]))
{
    setWindowTitle(QStringLiteral("인쇄 화면"));
    setModal(true);
    if (!rows_) {
        try {
            rows_ = std::make_unique<PrintTableRows>(state_);
        } catch (const AppError &e) {
            // A table that cannot be read is logged without a message, and an empty one takes its
            // place. The window still opens, and rows_ can be used from here on without a null
            // check.
            LogError(kSource, QStringLiteral("Form_Load"), e);
            rows_ = std::make_unique<RowsInMemory>(QStringList(), QList<QVariantList>());
        }
    }
    buildWidgets();
    // Enter prints, as the window is for; in a box it only does the box's own work (a page, a redraw).
    CmdPrint->setDefault(true);
    boxesKeepEnter(this);

    const QStringList printers = printerChoices(QPrinterInfo::availablePrinterNames());
    xCboPrinter->addItems(printers);
    xCboPrinter->setCurrentText(startingPrinter(state_.currentPrinter, QPrinterInfo::defaultPrinterName(), printers));

    // The setup comes before loadSettings, canvasFor and recount, since each of them reads it.
    setup_ = pageSetupOf(run_);
    loadSettings();
    canvas_ = canvasFor(run_, setup_);
    // Until the first draw the page shown is taken to have the plain canvas; DrawScreen then puts
    // in the page's own.
    shown_ = canvas_;
    VScroll1->setMaximum(canvas_.vMax);
    HScroll1->setMaximum(canvas_.hMax);
    // A step of zero would make a click beside the slider do nothing, hence at least 1.
    VScroll1->setPageStep(std::max(canvas_.vStep, 1));
    HScroll1->setPageStep(std::max(canvas_.hStep, 1));
    // Counting needs the size boxes, the printer box and the canvas height, so it waits until they
    // are filled.
    recount();
    txtPg[0]->setText(QStringLiteral("1"));
    // Filling the boxes above has already sent change signals; redraw and the size boxes' handler
    // ignored them while this was false. Set earlier, pages would be counted and drawn from
    // half-loaded settings.
    mbReady = true;
    goPage(PageButton::First);
    // The window's designed size (13410 x 9420 twips) at the least, so the page is seen at opening; centred.
    resize(std::max(sizeHint().width(), 894), std::max(sizeHint().height(), 628));
    CenterForm(this);
}

FrmBomPrn::~FrmBomPrn() = default;

// The helper objects make their own widgets; this places them and copies some of their pointers
// into the window's public members. Widgets made without a parent get one when their rows join the
// layout set on the window. The window's own signals are mostly connected at the end, after the
// boxes have their first contents.
void FrmBomPrn::buildWidgets()
{
    auto *top = new QHBoxLayout;
    fonts_ = new PreviewFonts(state_.gsAppPath, state_.gsTitle,
                              [](const AppError &e) { showFailure(QStringLiteral("Command1_Click"), e); }, this);
    Command1 = fonts_->Command1;
    cboFontName = fonts_->cboFontName;
    xCboPrinter = new QComboBox;
    top->addWidget(Command1);
    top->addWidget(cboFontName);
    top->addWidget(new QLabel(QStringLiteral("프린터")));
    top->addWidget(xCboPrinter, 1);
    cmdOffset = printerOffsetButton(xCboPrinter, state_.gsWinDir, this);
    top->addWidget(cmdOffset);

    auto *sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel(QStringLiteral("크 기")));
    for (int i = 0; i < kSizeBoxes; ++i) {
        lblFontSize[i] = new QLabel;
        cboFontSize[i] = new QComboBox;
        cboFontSize[i]->addItems(sizeListItems());
        sizes->addWidget(lblFontSize[i]);
        sizes->addWidget(cboFontSize[i]);
    }
    // The range helper gets a function, not a number, because recount changes the page count while
    // the window is open.
    range_ = new PreviewRange([this] { return mlPageCount; }, this);
    Option1 = range_->Option1;
    txtPg = range_->txtPg;
    for (QRadioButton *button : Option1)
        sizes->addWidget(button);

    PicFloorOrg = new QWidget;
    PicFloorOrg->setMinimumSize(600, 400);
    // The canvas label is a child of the frame but in no layout, so placeCanvas can move it freely
    // and the frame clips what sticks out.
    PicWorker = new QLabel(PicFloorOrg);
    PicWorker->setAutoFillBackground(true);
    VScroll1 = new QScrollBar(Qt::Vertical);
    HScroll1 = new QScrollBar(Qt::Horizontal);
    auto *frame = new QGridLayout;
    frame->addWidget(PicFloorOrg, 0, 0);
    frame->addWidget(VScroll1, 0, 1);
    frame->addWidget(HScroll1, 1, 0);

    auto *texts = new QHBoxLayout;
    txtHa = new QLineEdit;
    lblTitle = new QLabel(QStringLiteral("제 목"));
    txtTitle = new QLineEdit;
    texts->addWidget(txtHa, 1);
    texts->addWidget(lblTitle);
    texts->addWidget(txtTitle, 1);

    auto *pages = new QHBoxLayout;
    const QStringList captions{QStringLiteral("처음(&H)"), QStringLiteral("이전(&B)"), QStringLiteral("다음(&N)"),
                               QStringLiteral("끝(&E)")};
    txtPage = new QLineEdit;
    txtPage->setMaximumWidth(60);
    // Double clicks on the page box are caught in eventFilter, where they open the giro margin
    // questions.
    txtPage->installEventFilter(this);
    // The index is cast to PageButton below, so the captions must keep the order of its values.
    // The page box goes in before the third button, between 이전 and 다음.
    for (int i = 0; i < 4; ++i) {
        cmdPage[i] = new QPushButton(captions[i]);
        if (i == 2)
            pages->addWidget(txtPage);
        pages->addWidget(cmdPage[i]);
        connect(cmdPage[i], &QPushButton::clicked, this, [this, i] { goPage(PageButton(i)); });
    }
    cboZoom = new QComboBox;
    cboZoom->addItem(QStringLiteral("폭 맞춤"));
    cboZoom->addItem(QStringLiteral("쪽 맞춤"));
    for (int step : zoomSteps())
        cboZoom->addItem(QStringLiteral("%1 %").arg(step), step);
    // The percent entries carry their number as item data, so 100 is found by value and not by
    // position. The signal is not connected yet, so applyZoom does not run; zoom_ already starts
    // at 1, which is the same 100 %.
    cboZoom->setCurrentIndex(cboZoom->findData(100));
    pages->addStretch();
    pages->addWidget(new QLabel(QStringLiteral("배율")));
    pages->addWidget(cboZoom);
    CmdPrint = new QPushButton(QStringLiteral("인쇄"));
    CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
    pages->addWidget(CmdPrint);
    cmdexit = new QPushButton(QStringLiteral("닫기"));
    pages->addWidget(cmdexit);

    // The logo helper is handed PicWorker and CmdPrint, so both must exist by now.
    logo = new PreviewLogo(state_.gsAppPath, run_.kind, PicWorker, CmdPrint);
    // Positions 2 and 3 put the logo buttons after the font button and font box and before the
    // printer's label.
    top->insertWidget(2, logo->xCmdPicFind);
    top->insertWidget(3, logo->xCmdPicRemove);
    boxes = new PreviewBoxes(this, VScroll1, HScroll1);
    // The row holds one caption and then a label and a box for each size, so this position is just
    // behind the last size box and before the range buttons. With three size boxes it would be 1 +
    // 2 * 3 = 7.
    sizes->insertWidget(1 + 2 * kSizeBoxes, boxes->xChkLock);
    pages->insertWidget(0, boxes->gLbl2Dan);
    pages->insertWidget(1, boxes->xTxt2Dan);
    // Text1 stays hidden until a giro renderer asks for it; the page follows what is typed there.
    pages->insertWidget(2, boxes->Text1);
    connect(boxes->Text1, &QLineEdit::editingFinished, this, &FrmBomPrn::redraw);

    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(sizes);
    all->addLayout(frame, 1);
    all->addLayout(texts);
    all->addLayout(pages);
    // The font list's box, made when 글꼴 is first pressed, stands below the size boxes.
    fonts_->place = [all](QPlainTextEdit *edit) { all->insertWidget(2, edit); };

    // Reject also ends in done(), so closing with this button stores the settings and does not
    // drop them.
    connect(cmdexit, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmBomPrn::CmdPrint_Click);
    askPdfPath = [this] { return askPdfPathDialog(this, state_.gsAppPath); };
    fontInstalled = fonts::isInstalled;
    connect(Command1, &QPushButton::clicked, this, [this] { fonts_->toggle(settings_.fonts); });
    // DrawScreen reads the font from the box itself, so a redraw is enough here.
    connect(cboFontName, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(xCboPrinter, &QComboBox::currentTextChanged, this, [this] { redraw(); });   // its origin
    connect(cmdOffset, &QPushButton::clicked, this, [this] { redraw(); });   // after the window: the PDF's origin
    for (QComboBox *box : cboFontSize)
        connect(box, &QComboBox::currentTextChanged, this, [this] {
            if (!mbReady)
                return;
            // Another size can change how many records fit on a page. The count comes first,
            // because it may pull the current page back; the page box, the buttons and the image
            // then follow from it.
            recount();
            txtPage->setText(QString::number(mlCurPage));
            showButtonStates();
            DrawScreen();
        });
    connect(txtPage, &QLineEdit::returnPressed, this, &FrmBomPrn::enterPage);
    for (QLineEdit *box : txtPg)
        connect(box, &QLineEdit::returnPressed, this, &FrmBomPrn::redraw);
    connect(txtTitle, &QLineEdit::returnPressed, this, &FrmBomPrn::redraw);
    connect(txtTitle, &QLineEdit::editingFinished, this,
            [this] { settings_.kinds[size_t(settingsKind(run_.kind))].title = txtTitle->text(); });
    // The footer goes straight into the shared print environment, where pageContext reads it, so
    // it is up to date when leaving the box redraws the page.
    connect(txtHa, &QLineEdit::textChanged, this, [this](const QString &t) { state_.printEnv.gsFooter = t; });
    connect(txtHa, &QLineEdit::editingFinished, this, &FrmBomPrn::redraw);
    // Scrolling only moves the finished image; nothing is drawn again.
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrmBomPrn::placeCanvas);
    connect(HScroll1, &QScrollBar::valueChanged, this, &FrmBomPrn::placeCanvas);
    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this] {
        // The zoom is worked out first, because DrawScreen sizes the image by zoom_.
        applyZoom();
        redraw();
    });
}

// Runs after setup_ and rows_ are set, as the boxes' loading needs both. Signals set off by
// filling the boxes do no drawing, since mbReady is still false.
void FrmBomPrn::loadSettings()
{
    settings_ = loadPreviewSettings(state_.gsAppPath, run_.kind, run_.options.giroStyle, state_.gsTitle);
    // Sizes taken from the label layout are handed to shownSettings only when the run carries
    // label settings; otherwise the optional stays empty.
    std::optional<std::array<double, 4>> labelSizes;
    if (const auto *labels = run_.settingsAs<LabelA4Settings>())
        labelSizes = labelSizeBoxSizes(labels->layout);
    const KindSettings shown = shownSettings(settings_, run_.kind, labelSizes);
    cboFontName->addItems(settings_.fonts);
    cboFontName->setCurrentIndex(std::clamp(shown.fontIndex, 0, int(settings_.fonts.size()) - 1));
    const TopBar bar = topBarFor(run_.kind);
    for (int i = 0; i < kSizeBoxes; ++i) {
        // A size is typed only into a box the kind shows: an editable box costs a line edit and its completer.
        cboFontSize[i]->setEditable(bar.sizeShown[size_t(i)]);
        // A negative index stands for no size in the list; the edit text is then emptied too, so
        // no old size stays visible.
        cboFontSize[i]->setCurrentIndex(shown.sizeIndex[size_t(i)]);
        if (shown.sizeIndex[size_t(i)] < 0)
            cboFontSize[i]->setEditText(QString());
    }
    txtTitle->setText(shown.title);
    txtHa->setText(state_.printEnv.gsFooter);
    logo->load(settings_.logo);
    boxes->load(settings_, run_.kind, slipsDownShown(run_, setup_, rows_->count()));

    lblTitle->setVisible(bar.titleShown);
    txtTitle->setVisible(bar.titleShown);
    txtHa->setVisible(bar.footerShown);
    for (int i = 0; i < kSizeBoxes; ++i) {
        lblFontSize[i]->setText(bar.captions[size_t(i)]);
        lblFontSize[i]->setVisible(bar.sizeShown[size_t(i)]);
        cboFontSize[i]->setVisible(bar.sizeShown[size_t(i)]);
    }
}

// Counts against canvas_, the plain canvas, and not shown_, which can differ from page to page.
// The "to" box is set to the new last page each time.
void FrmBomPrn::recount()
{
    PagingInputs in;
    in.sizeBox0 = cboFontSize[0]->currentText();
    in.sizeBox1 = cboFontSize[1]->currentText();
    in.canvasHeight = canvas_.height;
    in.printer = xCboPrinter->currentText();
    in.rows = rows_->count();
    paging_ = pageCount(run_, setup_, in, state_.rules);
    mlPageCount = paging_.pages;
    txtPg[1]->setText(QString::number(mlPageCount));
    // Keeps the current page within the new count: on page 7, a recount to 5 pages gives page 5.
    // With no pages it is 1, not 0.
    mlCurPage = std::clamp(mlCurPage, 1, std::max(mlPageCount, 1));
}

void FrmBomPrn::goPage(PageButton button)
{
    mlCurPage = turnPage(button, mlCurPage, mlPageCount);
    txtPage->setText(QString::number(mlCurPage));
    showButtonStates();
    // Focus leaves the button for the vertical scroll bar, so keys pressed next act on the page.
    VScroll1->setFocus();
    // Tells DrawScreen that this is a page turn, so the page's starting scroll position and notice
    // are applied once.
    pageFirstShown_ = true;
    DrawScreen();
}

// Must be called after the current page or the page count changes, as the buttons do not follow by
// themselves.
void FrmBomPrn::showButtonStates()
{
    const PageButtonStates s = pageButtonStates(mlCurPage, mlPageCount);
    cmdPage[0]->setEnabled(s.first);
    cmdPage[1]->setEnabled(s.previous);
    cmdPage[2]->setEnabled(s.next);
    cmdPage[3]->setEnabled(s.last);
}

// A number that typedPage refuses gets a message with the allowed range, and the box goes back to
// the current page. Unlike goPage this leaves the focus alone, so another number can be typed at
// once.
void FrmBomPrn::enterPage()
{
    if (const std::optional<int> page = typedPage(txtPage->text(), mlPageCount)) {
        mlCurPage = *page;
        txtPage->setText(QString::number(mlCurPage));
        pageFirstShown_ = true;
        DrawScreen();
        showButtonStates();
        return;
    }
    MsgBox(pageRangeMessage(mlPageCount));
    txtPage->setText(QString::number(mlCurPage));
}

// Both answers must pass before either is stored, so stopping at the second question leaves the
// left margin as it was too. The new values reach the page through boxes->giro and the settings
// file through done.
void FrmBomPrn::askGiroMargins()
{
    if (run_.kind != kGiroKind)
        return;
    const QString left = InputBox(QStringLiteral("좌측여백을 적어주세요"), QStringLiteral("좌측여백"), settings_.giroLeft);
    if (!marginAnswer(left))
        return;
    const QString top = InputBox(QStringLiteral("상단여백을 적어주세요"), QStringLiteral("상단여백"), settings_.giroTop);
    if (!marginAnswer(top))
        return;
    settings_.giroLeft = cleanMargin(left);
    settings_.giroTop = cleanMargin(top);
    DrawScreen();
}

bool FrmBomPrn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPage && event->type() == QEvent::MouseButtonDblClick) {
        askGiroMargins();
        // The double click is swallowed for every kind, even where askGiroMargins returns at once,
        // so it does not select text in the box.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gathers what a renderer needs from the window's present state. fontName_, origin_ and paging_
// must be set beforehand. The context mostly holds pointers to the window's members and to `draw`,
// so it must not outlive them.
PageContext FrmBomPrn::pageContext(Primitives &draw, bool preview, int pageNumber) const
{
    PageContext page;
    page.page = pageNumber;
    page.draw = &draw;
    page.preview = preview;
    page.rows = rows_.get();
    page.recordsPerPage = paging_.perPage;
    page.lineHeightMm = paging_.lineHeight;
    for (int i = 0; i < kSizeBoxes; ++i)
        page.sizes[size_t(i)] = listFontSize(cboFontSize[i]->currentText());
    page.fontName = fontName_;
    // Renderers measure from the shifted origin, so the paper's right edge lies nearer by that
    // shift: a 210 mm page with an origin at 5 mm ends at 205.
    page.paperRightMm = draw.canvas().pageMm().width() - origin_.x();
    page.title = txtTitle->text();
    page.footer = state_.printEnv.gsFooter;
    page.run = &run_;
    page.env = &state_.printEnv;
    page.captions = captions_;
    page.zipFile = state_.gdbZip.get();
    page.addressBlock = &addressBlock_;
    page.logo = logo->box();
    page.giro = boxes->giro(settings_);
    // The slips are passed on only for this kind and only when the setup has prepared them;
    // otherwise the context keeps its default.
    if (run_.kind == kGiroKind && setup_.giro.preparedSlips)
        page.preparedSlips = &setup_.giro.prepared;
    return page;
}

// Uses the font the last DrawScreen settled on, so a replaced font is replaced on paper too. The
// scroll position, notice and tips a renderer may leave in the context are not used here.
void FrmBomPrn::drawPaperPage(canvas::Canvas &canvas, int pageNumber)
{
    canvas.setFontName(fontName_);
    const Paper paper = paperFor(run_, setup_, xCboPrinter->currentText(), state_.rules);
    Primitives draw(canvas, bottomGuardOf(paper));
    PageContext page = pageContext(draw, false, pageNumber);
    drawPage(run_.kind, page);
}

void FrmBomPrn::CmdPrint_Click()
{
    RunEvent(kSource, QStringLiteral("CmdPrint_Click"), state_.gsTitle, [&] {
        // The font check and the range check both stand before any printer or file is touched, so
        // a refused run leaves nothing half printed.
        if (const QString stop = ocrFontMessage(run_.kind, setup_.giro, fontInstalled(kOcrFont)); !stop.isEmpty()) {
            MsgBox(stop);
            return;
        }
        if (const QString reversed = range_->reversedMessage(); !reversed.isEmpty()) {
            MsgBox(reversed);
            return;
        }
        const QString printer = xCboPrinter->currentText();
        // Set before the run starts, because drawPaperPage reads origin_ through pageContext for
        // the right edge of each page.
        origin_ = runOrigin(state_, printer);
        printFromWindow(this, state_, printer, paperFor(run_, setup_, printer, state_.rules),
                        QSizeF(canvas_.width, canvas_.height), printPages(),
                        [this](canvas::Canvas &canvas, int page) { drawPaperPage(canvas, page); }, askPdfPath);
    });
}

QList<int> FrmBomPrn::printPages() const { return range_->pages(mlCurPage); }

// Falls back to 96 dots per inch when the window has no screen, so sizes can still be worked out.
double FrmBomPrn::screenDpi() const
{
    const QScreen *s = screen();
    return s ? s->logicalDotsPerInch() : 96;
}

// Fits are measured from the page shown last and the frame's present size, and the result is kept
// until another choice is made. Other entries use their item data: 150 gives a zoom of 1.5.
void FrmBomPrn::applyZoom()
{
    const int choice = cboZoom->currentIndex();
    const QSizeF canvasMm(shown_.width, shown_.height);
    if (choice == kFitWidth || choice == kFitPage)
        zoom_ = fitZoom(canvasMm, QSizeF(PicFloorOrg->size()), screenDpi(), choice == kFitPage);
    else
        zoom_ = cboZoom->currentData().toInt() / 100.0;
}

void FrmBomPrn::placeCanvas()
{
    const double pxPerMm = screenDpi() / 25.4 * zoom_;
    QPoint at = PicWorker->pos();
    if (const std::optional<double> y = scrollOffsetMm(VScroll1->value(), shown_.height))
        at.setY(-qRound(*y * pxPerMm));
    if (const std::optional<double> x = scrollOffsetMm(HScroll1->value(), shown_.width))
        at.setX(-qRound(*x * pxPerMm));
    PicWorker->move(at);
}

// The gate for changes in the boxes: before the constructor has finished its setup they draw
// nothing.
void FrmBomPrn::redraw()
{
    if (mbReady)
        DrawScreen();
}

QPointF FrmBomPrn::shownOrigin(const QString &printer)
{
    // The driver's margins cost a query of the print system: asked again only for another printer or paper. The
    // offsets file is read each time, so an offset just set shows at once.
    const QPageLayout paper = pageLayoutOf(paperFor(run_, setup_, printer, state_.rules));
    // The answer is kept even when the printer gives no margins, since the inner optional is
    // stored as it is; such a printer is not asked again on every draw.
    if (!margins_ || margins_->printer != printer || !(margins_->paper == paper))
        margins_ = AskedMargins{printer, paper, unprintableMargins(printer)};
    return printableOrigin(printer, margins_->margins, loadPrinterOffsets(state_.gsWinDir));
}

// Draws the current page anew from the boxes, in a fixed order: font, canvas size, image, page,
// then the label that shows it. An AppError on the way is logged and shown, and the window stays
// open.
void FrmBomPrn::DrawScreen()
{
    try {
        fontName_ = cboFontName->currentText();
        if (!fonts::isInstalled(fontName_)) {
            // Each missing font is told once per window; later draws replace it silently.
            if (!toldMissing_.contains(fontName_)) {
                toldMissing_.insert(fontName_);
                MsgBox(fontName_ + QStringLiteral(" 폰트가 없습니다. 바탕체로 재조정 합니다"));
            }
            fontName_ = kFallbackFont;
            if (const int at = cboFontName->findText(kFallbackFont); at >= 0) {
                // Without the blocker, changing the font box would call redraw and start a second
                // DrawScreen inside this one.
                const QSignalBlocker quiet(cboFontName);
                cboFontName->setCurrentIndex(at);
            }
        }
        // Set before the scroll bars, because lowering a maximum can move a bar, and placeCanvas
        // then reads shown_.
        shown_ = previewCanvasOf(run_, setup_, *rows_, mlCurPage);
        VScroll1->setMaximum(shown_.vMax);
        HScroll1->setMaximum(shown_.hMax);
        const QSizeF pageMm(shown_.width, shown_.height);
        // A page turn keeps the image of the page before when the canvas, resolution and zoom are the same.
        const ImageShape shape{pageMm, screenDpi(), zoom_};
        if (image_.isNull() || !(imageShape_ == shape)) {
            image_ = canvas::PainterTarget::previewImage(pageMm, shape.dpi, zoom_);
            imageShape_ = shape;
        } else {
            // The label's picture shares the image: let it go, so the image is filled where it is, not copied.
            PicWorker->setPixmap(QPixmap());
            image_.fill(Qt::white);
        }
        {
            // The target lives only in this inner block, so it is gone before image_ is turned
            // into a pixmap below.
            std::unique_ptr<canvas::PainterTarget> target =
                canvas::PainterTarget::preview(image_, pageMm, screenDpi(), zoom_);
            target->markBlank();
            // From the chosen printer's printable corner, as the print run draws (printableOrigin), so the
            // preview and the paper agree; the printer's own offset corrects the paper only.
            origin_ = shownOrigin(xCboPrinter->currentText());
            canvas::OffsetTarget origin(*target, origin_);
            canvas::Canvas canvas(origin, pageMm);
            canvas.setFontName(fontName_);
            const Paper paper = paperFor(run_, setup_, xCboPrinter->currentText(), state_.rules);
            // Sheets the preview stacks below the first keep the guard at the end of the last.
            Primitives draw(canvas, bottomGuardOf(paper, shown_.height - canvas_.height));
            PageContext page = pageContext(draw, true, mlCurPage);
            // The renderer also writes back into the context: scroll position, notice, offset box
            // and tip are read from it after this call.
            drawPage(run_.kind, page);
            if (pageFirstShown_) {
                // Cleared before the scroll bars move and the notice opens, so a redraw set off
                // meanwhile does not repeat them. Redraws after a zoom or a font change thus keep
                // the user's scroll position. If drawPage throws, the flag stays set for the next
                // try.
                pageFirstShown_ = false;
                if (page.scroll.vertical)
                    VScroll1->setValue(*page.scroll.vertical);
                if (page.scroll.horizontal)
                    HScroll1->setValue(*page.scroll.horizontal);
                if (!page.notice.isEmpty())
                    MsgBox(page.notice, vbInformation);
            }
            if (page.offsetBoxShown)
                boxes->Text1->show();
            if (!page.lastPageTip.isEmpty())
                cmdPage[3]->setToolTip(page.lastPageTip);
        }
        PicWorker->setPixmap(QPixmap::fromImage(image_));
        PicWorker->resize(image_.size());
        // The scroll values may be unchanged while the zoom is not, so the pixel position has to
        // be worked out again.
        placeCanvas();
        logo->setOrigin(origin_);
        // Pixels per millimetre as the image really has them: 794 pixels for 210 mm give about
        // 3.78.
        logo->setScale(image_.width() / pageMm.width());
    } catch (const AppError &e) {
        showFailure(QStringLiteral("DrawScreen"), e);
    }
}

void FrmBomPrn::done(int result)
{
    // Lets the storing run only once, even if the dialog is finished a second time.
    if (!unloaded_) {
        unloaded_ = true;
        KindSettings &row = settings_.kinds[size_t(settingsKind(run_.kind))];
        row.title = txtTitle->text();
        row.fontIndex = cboFontName->currentIndex();
        // The position is looked up from the text, because a size typed into an editable box need
        // not have changed the box's index.
        for (int i = 0; i < kSizeBoxes; ++i)
            row.sizeIndex[size_t(i)] = sizePosition(cboFontSize[i]->currentText());
        settings_.logo = logo->place();
        boxes->store(settings_);
        try {
            savePreviewSettings(state_.gsAppPath, run_.kind, run_.options.giroStyle, settings_);
        } catch (const AppError &e) {
            // A failed save is told but does not keep the window open: the busy flag is still
            // cleared and the dialog still closes.
            showFailure(QStringLiteral("Form_Unload"), e);
        }
        state_.gbBusy = false;
    }
    QDialog::done(result);
}

// The opener keeps a reference to `state`, which must therefore outlive it. Each call builds a
// fresh window and blocks in exec until it is closed, so `run` is needed only for the length of
// the call.
void registerPreviewWindow(AppState &state)
{
    setPreviewOpener([&state](PrintRun &run, QWidget *parent) {
        FrmBomPrn window(state, run, parent);
        window.exec();
    });
}

} // namespace print
