/*
 * Shows payment certificates one page at a time in a modal dialog and prints them. Opening builds
 * the controls, fills them from the saved settings, loads the seal image, builds page 1 and sets
 * the preview callback last. page_ holds the certificate on view; the preview draws from page_,
 * seal_ and the font box whenever it is redrawn. Printing goes through the same PrintRoutine, with
 * page_ for the current page or a newly built page for each selected member. Closing writes the
 * settings back and restores the caller's frame tag.
 */
#include "dues/ui/frm_print_jun.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/button_keys.h"
#include "common/ui/window_helpers.h"
#include "dues/certificate_drawing.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "print/preview_paging.h"
#include "print/ui/page_view.h"
#include "print/ui/print_job_window.h"
#include "common/ui/twips.h"
#include "shell/working_date.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace dues {

namespace {

using twips::place;

const QString kSource = QStringLiteral("frmPrintJun");
const QString kPageLabel = QStringLiteral("Page : ");
// One arrow or page click of the scroll bar moves the page by 20 mm.
constexpr double kScrollStepMm = 20;

// Takes a colour with red in the lowest byte and blue in the third, the reverse of RRGGBB:
// 0xD8EAE6 becomes red 230, green 234, blue 216.
QColor vbColour(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// An invalid text colour, the default, leaves the text colour as it was. Without the auto-fill
// flag a child label would not paint its own background.
void paint(QWidget *w, const QColor &background, const QColor &text = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    if (text.isValid())
        p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

FrmPrintJun::FrmPrintJun(AppState &state, CertificateRequest request, QWidget *parent)
    : QDialog(parent), state_(state), request_(std::move(request))
{
    setWindowTitle(QStringLiteral("납입증명서"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildWidgets();
    // Enter prints, as the window is for; in a box it only takes what was typed there.
    CmdPrint->setDefault(true);
    boxesKeepEnter(this);

    // Each opening step that fails is named and the next one runs.
    const auto step = [this](const char *procedure, const std::function<void()> &action) {
        RunEvent(kSource, QString::fromLatin1(procedure), state_.gsTitle, action);
    };
    step("Form_Load", [&] {
        // The old tag is read before it is overwritten, since done() puts it back on closing. Both
        // callbacks are optional.
        if (request_.frameTag)
            previousTag_ = request_.frameTag();
        if (request_.setFrameTag)
            request_.setFrameTag(kSource);
    });
    // Must run before the first page is built: pageFor takes the chairman's name and the seal
    // option from these boxes, not from the settings file.
    step("EnvFont", [&] {
        const CertificateSettings s = loadCertificateSettings(state_.gsAppPath);
        xTxtFont->setText(s.font);
        xTxtName->setText(s.chairman);
        xChkIn->setChecked(s.seal);
    });
    step("msScreenSet", [&] {
        gLblPage->setText(kPageLabel + u'1');
        // With one member or none there is no page to turn to, so the four buttons are disabled.
        for (QPushButton *b : cmdPage)
            b->setEnabled(pageCount() > 1);
        seal_ = loadSeal(state_.gsAppPath);
    });
    step("msDataLoad", [&] { showPage(1); });
    step("SizeChange", [&] {
        PicWorker->setOrigin(print::runOrigin(state_, printer()));   // as the print button prints
        // The callback reads page_, seal_ and the font box at each redraw, so it need not be set
        // again when the page turns. The last argument is true for the preview and false for the
        // print.
        PicWorker->setPage({kCertificateWidthMm, kCertificateHeightMm}, [this](canvas::Canvas &c) {
            PrintRoutine(c, page_, seal_, xTxtFont->text(), true);
        });
        // At 4 pixels per mm, for example, one step is 80 pixels.
        const int stepPx = qRound(kScrollStepMm * PicWorker->pixelsPerMm());
        PicFloorOrg->verticalScrollBar()->setSingleStep(stepPx);
        PicFloorOrg->verticalScrollBar()->setPageStep(stepPx);
    });
    state_.gbBusy = false;
}

FrmPrintJun::~FrmPrintJun() = default;

// Worked out anew at each call, so a change of state_.currentPrinter counts at the next print.
QString FrmPrintJun::printer() const
{
    const QStringList printers = print::printerChoices(QPrinterInfo::availablePrinterNames());
    return print::startingPrinter(state_.currentPrinter, QPrinterInfo::defaultPrinterName(), printers);
}

void FrmPrintJun::buildWidgets()
{
    const QColor background = vbColour(0xD8EAE6);
    paint(this, background);
    setFont(QFont(QStringLiteral("굴림"), 9));
    setFixedSize(twips::px(12375), twips::px(9255));

    PicFloorOrg = place(new QScrollArea, this, "PicFloorOrg", 60, 60, 12255, 8415);
    PicFloorOrg->setBackgroundRole(QPalette::Window);
    PicFloorOrg->setFrameShape(QFrame::NoFrame);
    PicFloorOrg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PicWorker = new print::PageView;
    PicWorker->setObjectName(QStringLiteral("PicWorker"));
    // The scroll area takes ownership of the page view.
    PicFloorOrg->setWidget(PicWorker);

    gLblPage = place(new QLabel, this, "gLblPage", 120, 8820, 1200, 255);
    QFont pageFont(QStringLiteral("굴림"), 9);
    pageFont.setPointSizeF(9.75);
    pageFont.setBold(true);
    gLblPage->setFont(pageFont);
    paint(gLblPage, vbColour(0xB1A4D0), vbColour(0xC0FFFF));

    const QStringList captions{QStringLiteral("처음(&H)"), QStringLiteral("이전(&B)"), QStringLiteral("다음(&N)"),
                               QStringLiteral("끝(&E)")};
    const double lefts[4] = {1410, 2370, 3330, 4290};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "cmdPage" + QByteArray::number(i);
        cmdPage[size_t(i)] = place(new QPushButton(captions[i]), this, name.constData(), lefts[i], 8760, 975, 315);
        connect(cmdPage[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPage_Click(i); });
    }

    place(new QLabel(QStringLiteral("글꼴")), this, "zlblFont", 5520, 8610, 480, 255);
    xTxtFont = place(new QLineEdit, this, "xTxtFont", 6000, 8550, 1275, 315);
    place(new QLabel(QStringLiteral("이사장")), this, "Label1", 5370, 8970, 630, 255);
    xTxtName = place(new QLineEdit, this, "xTxtName", 6000, 8910, 1275, 315);
    xChkIn = place(new QCheckBox(QStringLiteral("직인")), this, "xChkIn", 7350, 8940, 675, 285);
    xChkIn->setChecked(true);
    xChkCurrent = place(new QCheckBox(QStringLiteral("현재면")), this, "xChkCurrent", 8670, 8790, 885, 285);
    CmdPrint = place(new QPushButton(QStringLiteral("인쇄")), this, "CmdPrint", 9750, 8670, 1215, 405);
    cmdexit = place(new QPushButton(QStringLiteral("닫기")), this, "cmdexit", 11040, 8670, 1215, 405);

    // Connected after the box was first ticked, so that tick does not fire it. A later change
    // switches the flag on the page already built and redraws, without reading the member again.
    connect(xChkIn, &QCheckBox::toggled, this, [this](bool on) {
        page_.sealShown = on;
        drawPreview();
    });
    // The font is not part of page_, so a redraw is enough. The signal comes on Enter or when the
    // box loses the focus, not at each letter.
    connect(xTxtFont, &QLineEdit::editingFinished, this, &FrmPrintJun::drawPreview);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmPrintJun::CmdPrint_Click);
    connect(cmdexit, &QPushButton::clicked, this, &QDialog::reject);
}

// p counts from 1 and the keys from 0, so page 3 uses selectedKeys[2]. With p outside the
// selection, no member database or no record for the key, the inputs carry no member and no
// payments, but still the date, chairman and seal option.
CertificatePage FrmPrintJun::pageFor(int p) const
{
    CertificateInputs in;
    in.issueDate = WorkingDate(state_);
    in.chairman = xTxtName->text();
    in.seal = xChkIn->isChecked();
    if (p >= 1 && p <= pageCount() && state_.gdbMember) {
        const qint64 key = request_.selectedKeys.at(p - 1);
        in.member = readCertificateMember(*state_.gdbMember, key);
        if (in.member)
            in.payments = readPaidInRange(*state_.gdbMember, key, request_.fromMonth, request_.toMonth);
    }
    return msDataLoad(in);
}

// page_ is rebuilt before the redraw because the preview draws whatever page_ holds. The range
// check lets page 1 be shown with an empty selection.
void FrmPrintJun::showPage(int p)
{
    currentPage_ = p;
    if (p >= 1 && p <= pageCount() && request_.showMember)
        request_.showMember(request_.selectedKeys.at(p - 1));
    page_ = pageFor(p);
    drawPreview();
}

void FrmPrintJun::drawPreview()
{
    if (PicWorker)
        PicWorker->redraw();
}

// index is the place in cmdPage and is cast to PageButton, so the order of the captions in
// buildWidgets must match that enum.
void FrmPrintJun::cmdPage_Click(int index)
{
    RunEvent(kSource, QStringLiteral("cmdPage_Click"), state_.gsTitle, [&] {
        const int page = print::turnPage(print::PageButton(index), currentPage_, pageCount());
        gLblPage->setText(kPageLabel + QString::number(page));
        showPage(page);
    });
}

void FrmPrintJun::CmdPrint_Click()
{
    RunEvent(kSource, QStringLiteral("CmdPrint_Click"), state_.gsTitle, [&] {
        // With three members selected and the second on view, the list is 2 when 현재면 is ticked and
        // 1, 2, 3 when it is not.
        QList<int> pages;
        if (xChkCurrent->isChecked())
            pages << currentPage_;
        else
            for (int d = 1; d <= pageCount(); ++d)
                pages << d;
        if (pages.isEmpty()) {
            MsgBox(QStringLiteral("선택된 회원이 없어 인쇄할 증명서가 없습니다."), vbInformation, state_.gsTitle);
            return;
        }
        // The tick and the font are read once before printing, so the pages of one job are drawn
        // alike.
        const bool onView = xChkCurrent->isChecked();
        const QString font = xTxtFont->text();
        // The page on view is printed from page_ as previewed; otherwise each page is built when
        // it is drawn. The lambda holds locals by reference, so it may be called only until this
        // handler returns.
        const print::PageDrawer draw = [&](canvas::Canvas &c, int p) {
            PrintRoutine(c, onView ? page_ : pageFor(p), seal_, font, false);
        };
        const print::PdfPathAsker ask =
            askPdfPath ? askPdfPath : print::PdfPathAsker([this] { return print::askPdfPathDialog(this, state_.gsAppPath); });
        print::printFromWindow(this, state_, printer(), print::Paper{}, {kCertificateWidthMm, kCertificateHeightMm},
                               pages, draw, ask);
    });
}

void FrmPrintJun::done(int result)
{
    // A second call must not save or restore the tag again. The save has its own RunEvent, so a
    // failure there does not keep the tag from being restored or the window from closing.
    if (!unloaded_) {
        unloaded_ = true;
        RunEvent(kSource, QStringLiteral("Form_Unload"), state_.gsTitle, [&] {
            saveCertificateSettings(state_.gsAppPath, {xTxtFont->text(), xTxtName->text(), xChkIn->isChecked()});
        });
        if (request_.setFrameTag)
            request_.setFrameTag(previousTag_);
    }
    QDialog::done(result);
}

void openCertificateWindow(AppState &state, CertificateRequest request, QWidget *parent)
{
    FrmPrintJun window(state, std::move(request), parent);
    CenterForm(&window);
    window.exec();
}

// The opener keeps a reference to state, which must outlive it.
void registerCertificateWindow(AppState &state)
{
    setCertificateOpener([&state](CertificateRequest request, QWidget *parent) {
        openCertificateWindow(state, std::move(request), parent);
    });
}

} // namespace dues
