/*
 * Lets the user pick what to print and with which options, then carries that choice to the window
 * that does the work. The constructor builds the controls and loads the stored options; from then
 * on each click on a kind computes a new layout, which shows, hides and moves the option controls.
 * Continuing copies the choice into the run, prepares the print table, hides the chooser and opens
 * the kind's window, or stays open when the preparation refuses. Closing by either button ends in
 * done(), which saves the options once.
 */
#include "print/ui/frm_print.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "print/envelope_parts.h"
#include "print/giro_layout_schema.h"
#include "print/label_a4.h"
#include "print/ui/print_dispatch.h"
#include "shell/ui/msg_form.h"
#include "common/ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <memory>

namespace print {

using twips::place;

namespace {
const QString kSource = QStringLiteral("PrintBrv");
// The hexadecimal form holds blue first and red last: E0 is blue, D8 green and CF red, the reverse
// of QColor's arguments.
const QColor kBack(0xCF, 0xD8, 0xE0);   // &H00E0D8CF&
constexpr int kLabelA4Kind = 13;
} // namespace

frmPrint::frmPrint(AppState &state, PrintRun initial, QWidget *parent)
    : QDialog(parent), run(std::move(initial)), state_(state)
{
    // Form_Load ticks and fills the controls that build() creates, so the order is fixed.
    build();
    Form_Load();
    CenterForm(this);
}

void frmPrint::build()
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("인쇄 종류 선택"));
    setFixedSize(twips::px(6255), twips::px(7905));
    setFont(fonts::font(QStringLiteral("굴림체"), 11.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBack);
    setPalette(pal);
    setAutoFillBackground(true);

    // The kinds in one exclusive group: Qt counts the frames' radio buttons (this window's grandchildren) among the
    // kinds' automatic set, and clicking the chosen kind would then untick it, leaving no kind chosen.
    auto *kinds = new QButtonGroup(this);
    kinds->setExclusive(true);
    for (const PrintKind &k : printKinds()) {
        // Beside the paper and orientation frames (tops 0..1155) and the buttons (6060 on) a kind's button keeps
        // to the left column; between them it may run the window's width, so a long caption shows whole.
        const bool besideFrames = k.top < 1200 || k.top >= 6000;
        auto *b = place(new QRadioButton(k.caption), this, "", 120, k.top, besideFrames ? 2900 : 6000, 315);
        b->setObjectName(QStringLiteral("optJong_%1").arg(k.kind));
        if (k.colour.isValid()) {
            QPalette p = b->palette();
            p.setColor(QPalette::WindowText, k.colour);
            b->setPalette(p);
        }
        b->setVisible(!k.hidden);
        // clicked comes from the user's click and not from setChecked(), so code that ticks a kind
        // itself has to call optjong_Click as well. The kind is captured by value because k ends
        // with the loop.
        connect(b, &QRadioButton::clicked, this, [this, kind = k.kind] {
            RunEvent(kSource, QStringLiteral("optjong_Click"), state_.gsTitle, [&] { optjong_Click(kind); });
        });
        kinds->addButton(b, k.kind);
        // The kind is the index here, so each one must lie below kPrintKinds.
        optJong[size_t(k.kind)] = b;
    }
    optJong[0]->setChecked(true);

    // Radio buttons under one parent exclude one another, so the paper pair and the orientation
    // pair each need a frame of their own.
    Frame1 = place(new QFrame, this, "Frame1", 3060, 0, 3135, kPaperFrameHeight);
    Frame1->setFrameShape(QFrame::Box);
    OptPaper[0] = place(new QRadioButton(QStringLiteral("A4")), Frame1, "OptPaper_0", 120, 180, 900, 315);
    OptPaper[1] = place(new QRadioButton(QStringLiteral("80~136 Column")), Frame1, "OptPaper_1", 1080, 180, 1950, 315);
    OptPaper[0]->setChecked(true);

    Frame2 = place(new QFrame, this, "Frame2", 3060, 600, 3135, 555);
    Frame2->setFrameShape(QFrame::Box);
    OptOrient[0] = place(new QRadioButton(QStringLiteral("세로")), Frame2, "OptOrient_0", 120, 180, 900, 315);
    OptOrient[1] = place(new QRadioButton(QStringLiteral("가로")), Frame2, "OptOrient_1", 1080, 180, 900, 315);
    OptOrient[0]->setChecked(true);
    xChkTwo = place(new QCheckBox(QStringLiteral("2단")), Frame2, "xChkTwo", 2100, 180, 900, 315);

    xCboRavoStyle = place(new QComboBox, this, "xCboRavoStyle", 360, 6210, 1455, 315);
    // The position in this list is what gets stored as giroStyle; reordering the entries would
    // change the meaning of saved options.
    xCboRavoStyle->addItems({QStringLiteral("지로용지1"), QStringLiteral("지로용지2"), QStringLiteral("지로용지3")});
    xCboRavoStyle->setCurrentIndex(0);
    xChkJBCode = place(new QCheckBox(QStringLiteral("집배코드")), this, "xChkJBCode", 4170, 7200, 1905, 315);
    xChkBarCode = place(new QCheckBox(QStringLiteral("우편번호 바크드")), this, "xChkBarCode", 4170, 7500, 1905, 315);
    xChkBarCode->setToolTip(zipBarcodeNote());
    xChkRemove = place(new QCheckBox(QStringLiteral("주소가 없는 자료는 제외")), this, "xChkRemove", 150, 7500, 3405, 315);
    xChkRemove->setFont(fonts::font(QStringLiteral("굴림체"), 9.75, true));
    QPalette rp = xChkRemove->palette();
    rp.setColor(QPalette::WindowText, QColor(0xC0, 0x40, 0x00));   // &H000040C0&
    xChkRemove->setPalette(rp);

    const QString texts[2] = {QStringLiteral("계속"), QStringLiteral("닫기")};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogCloseButton};
    for (int i = 0; i < 2; ++i) {
        Command1[size_t(i)] = place(new QPushButton(style()->standardIcon(icons[i]), texts[i]), this, "", 4410,
                                    i == 0 ? 6060 : 6600, 1575, 375);
        Command1[size_t(i)]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[size_t(i)]->setFont(fonts::font(QStringLiteral("굴림체"), 14.25));
        // Without this, a push button in a dialog becomes the default while it has the focus, and
        // Enter on the closing button would close the window.
        Command1[size_t(i)]->setAutoDefault(false);
        Command1[size_t(i)]->setDefault(i == 0);   // Enter goes on with the chosen kind
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] {
            RunEvent(kSource, QStringLiteral("Command1_Click"), state_.gsTitle, [&] { Command1_Click(i); });
        });
    }
    // Seeds layout_, which optjong_Click later passes to chooserLayout as the layout in force.
    layout_ = chooserLayout(0);
    applyLayout();
}

void frmPrint::applyLayout()
{
    // Hiding a control leaves its tick alone, and chosen() reads the ticks whether the controls
    // show or not. The frames move only up and down, each keeping its own x.
    Frame1->setVisible(layout_.paperFrame);
    Frame1->move(Frame1->x(), twips::px(layout_.paperTop));
    Frame2->setVisible(layout_.orientFrame);
    Frame2->move(Frame2->x(), twips::px(layout_.orientTop));
    xChkTwo->setVisible(layout_.twoUp);
    xChkBarCode->setVisible(layout_.codeBoxes);
    xChkJBCode->setVisible(layout_.codeBoxes);
    xCboRavoStyle->setVisible(layout_.giroStyle);
    if (layout_.paperToA4)
        OptPaper[0]->setChecked(true);
}

void frmPrint::optjong_Click(int kind)
{
    layout_ = chooserLayout(kind, layout_);
    applyLayout();
    // The A4 labels of a sheet too narrow for the bars print none: the barcode box says so for the stored sheet.
    const bool narrowSheet =
        kind == kLabelA4Kind && !labelHoldsZipBarcode(readLabelA4(state_.gsAppPath).labelSize().width());
    // Set on every click, so that leaving the label kind takes the extra line away again. Only the
    // tooltip changes; the box can still be ticked.
    xChkBarCode->setToolTip(narrowSheet ? zipBarcodeNote() + QLatin1Char('\n') + labelNoBarcodeNote() : zipBarcodeNote());
}

void frmPrint::Form_Load()
{
    const ChooserState s = loadChooserOptions(state_.gsAppPath);
    // The stored kind indexes the array unchecked, so it must lie within 0 to kPrintKinds - 1.
    optJong[size_t(s.kind)]->setChecked(true);
    // Ticking the button above emits no click, so the layout for the stored kind is applied by
    // hand. The paper pair keeps what build() and this layout gave it.
    optjong_Click(s.kind);
    xChkBarCode->setChecked(s.options.zipBarcode);
    xChkJBCode->setChecked(s.options.routeCodes);
    xChkRemove->setChecked(s.options.removeWithoutAddress);
    xCboRavoStyle->setCurrentIndex(s.options.giroStyle);
    OptOrient[s.options.landscape ? 1 : 0]->setChecked(true);
    xChkTwo->setChecked(s.options.twoUp);
}

int frmPrint::selectedKind() const
{
    for (int k = 0; k < kPrintKinds; ++k)
        if (optJong[size_t(k)]->isChecked())
            return k;
    return 0;
}

ChooserState frmPrint::chosen() const
{
    ChooserState s;
    s.kind = selectedKind();
    s.options.continuousPaper = OptPaper[1]->isChecked();
    s.options.landscape = OptOrient[1]->isChecked();
    s.options.twoUp = xChkTwo->isChecked();
    // A combo box without a selection reports -1, which becomes style 0.
    s.options.giroStyle = std::max(0, xCboRavoStyle->currentIndex());
    s.options.zipBarcode = xChkBarCode->isChecked();
    s.options.routeCodes = xChkJBCode->isChecked();
    s.options.removeWithoutAddress = xChkRemove->isChecked();
    return s;
}

void frmPrint::Command1_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // Taken once, so the run and the preparation below work from the same choice.
    const ChooserState s = chosen();
    run.kind = s.kind;
    run.options = s.options;
    // Cleared on each attempt, since a refused preparation leaves the chooser open and the same
    // run is used again.
    run.routeCodesMarked = false;
    std::unique_ptr<frmMsg> busy;
    addresses::JBCodeFillHooks hooks;
    // The first text creates the message window, further texts reuse it, and an empty text removes
    // it. The hook holds busy by reference, so busy is declared before it.
    hooks.busy = [&](const QString &text) {
        if (text.isEmpty()) {
            busy.reset();
            return;
        }
        if (!busy)
            busy = std::make_unique<frmMsg>(this);
        busy->DisplayWithDoEvents(text);
    };
    const addresses::PrintPrepared prepared = addresses::preparePrint(
        state_, {s.options.removeWithoutAddress, layout_.codeBoxes, s.options.routeCodes}, run.jbApi, hooks);
    // Removes a message window that no empty text has closed, before any message box below
    // appears.
    busy.reset();
    run.routeCodesMarked = prepared.jbCodeTag == QLatin1String("OK");
    // These failures are shown but do not stop the run; only proceeds() decides that.
    for (const QString &failure : prepared.failures)
        MsgBox(failure, vbExclamation, state_.gsTitle);
    if (!prepared.fill.failure.isEmpty())
        MsgBox(prepared.fill.failure, vbExclamation, state_.gsTitle);
    if (!prepared.proceeds()) {
        MsgBox(prepared.message, vbOKOnly, state_.gsTitle);
        return;
    }
    hide();
    state_.giPrintKind = run.kind;
    // Whatever the kind's window does, the chooser closes after it.
    RunEvent(kSource, QStringLiteral("Command1_Click"), state_.gsTitle, [this] { openKindWindow(); });
    accept();
}

void frmPrint::openKindWindow()
{
    // Comes before either way of opening, so the layout file is in place for the preview as well
    // as for a kind's window.
    if (printKind(run.kind).layoutFile)
        DefNorDbName();
    if (opensPreviewDirectly(run.kind)) {
        openPreview(run, parentWidget());
        return;
    }
    // An empty result means that no window is registered for the kind; the user is told so, and
    // the chooser still closes afterwards.
    const KindWindow window = kindWindow(run.kind);
    if (!window) {
        MsgBox(QStringLiteral("준비 중인 기능입니다."), vbInformation, state_.gsTitle);
        return;
    }
    // The chooser is hidden by now, so the new window gets the chooser's parent as its own.
    window(run, parentWidget());
}

void frmPrint::DefNorDbName()
{
    // Has a RunEvent of its own inside the one around openKindWindow, so a failure here ends here
    // and the window still opens.
    RunEvent(kSource, QStringLiteral("DefNorDbName"), state_.gsTitle, [this] { ensureGiroLayoutFile(state_.gsAppPath); });
}

void frmPrint::done(int result)
{
    if (!unloaded_) {
        // Set before saving, so a second done(), for instance while the message box below is open,
        // does not write the files again. A failed save is reported but does not keep the chooser
        // open.
        unloaded_ = true;
        const QStringList failures = saveChooserOptions(state_.gsAppPath, chosen());
        if (!failures.isEmpty())
            MsgBox(QStringLiteral("인쇄 옵션을 저장하지 못했습니다.\n") + failures.join(QLatin1Char('\n')), vbExclamation,
                   state_.gsTitle);
    }
    QDialog::done(result);
}

void frmPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Command1[0]->setFocus();
}

} // namespace print
