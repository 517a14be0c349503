/*
 * Shows an A4 label sheet in miniature, with its measures, the label to start from and a
 * full-scale mock-up of one label whose boxes can be dragged. The constructor builds the controls
 * and loads the stored options; the drawing waits for the first show, when Form_Resize takes the
 * same path as a choice in the layout list: measures, miniature, dimension marks, first label,
 * mock-up. Dragged places live in preview_ and barcode_ and the other choices mostly in the
 * controls; settings() gathers them for drawing, preview and saving. Continue saves the offsets
 * before it opens the preview, and done() stores the settings once on the way out.
 */
#include "print/ui/frm_plabel_a4.h"
#include "print/print_kind.h"

#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "print/envelope_parts.h"
#include "print/print_table_rows.h"
#include "print/ui/frm_envelope.h"
#include "print/ui/print_dispatch.h"
#include "members/caption_table.h"
#include "common/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace print {

namespace {

const QString kSource = QStringLiteral("PLabelA4");
const QString kTitle = QStringLiteral("A4용지 라벨 인쇄");
const QString kOneMember = QStringLiteral("한사람만 채우기");

// The sheet miniature's corner and the place of the label frame's right edge, in twips.
constexpr double kSheetLeft = 1080, kSheetTop = 180, kSheetWidth = 4820, kSheetHeight = 6795;
// The frame's right edge and top stay put while its size follows the label, so its left is
// kFrameRight less the width: the 6675 twips it is built with give 3060.
constexpr double kFrameRight = 9735, kFrameTop = 4320;
const QColor kLineBox(0xFF, 0xFF, 0xC0);
const QColor kFrameGrey(224, 224, 224);

QRect twipsRectOf(const BoxPlace &place, double width, double height)
{
    return twips::rect(place.left, place.top, width, height);
}

// A red line of a dimension mark, from one point to another along one axis (twips).
void placeLine(QFrame *line, double x1, double y1, double x2, double y2)
{
    line->setGeometry(twips::rect(x1, y1, std::max(x2 - x1, 30.0), std::max(y2 - y1, 30.0)));
}

} // namespace

// --- LabelShape ---

LabelShape::LabelShape(QWidget *parent) : QWidget(parent) {}

void LabelShape::setBorder(const QColor &c)
{
    border_ = c;
    update();
}

void LabelShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(border_, 2));
    // The pen is two pixels wide and centred on the outline, so the rectangle is drawn one pixel
    // in; otherwise the widget's edge would clip half the line.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

// --- the window ---

frmPLabelA4::frmPLabelA4(AppState &state, PrintRun &run, const members::Captions &captions, QWidget *parent)
    : QDialog(parent), state_(state), run_(run), captions_(captions), preview_(labelPreviewDesign())
{
    // Only controls and loaded values are set up in the constructor. preview_ already holds the
    // design places from the initialiser list, so the line boxes have a geometry before any layout
    // is drawn.
    setObjectName(QStringLiteral("frmPLabelA4"));
    setWindowTitle(kTitle);
    setFont(fonts::font(QStringLiteral("굴림체"), 11.25));
    setFixedSize(twips::px(9915), twips::px(9045));

    // The sheet miniature.
    Shape1 = twips::place(new QWidget, this, "Shape1", kSheetLeft, kSheetTop, kSheetWidth, kSheetHeight);
    Shape1->setAutoFillBackground(true);
    Shape1->setPalette(QPalette(Qt::white));
    // Two black strips along the bottom and right edges make the sheet's shadow. The right one is
    // 45 twips longer, so that it also fills the corner where they meet.
    for (const auto &[left, top, w, h] : {std::array<double, 4>{kSheetLeft, kSheetTop + kSheetHeight, kSheetWidth, 45},
                                         std::array<double, 4>{kSheetLeft + kSheetWidth, kSheetTop, 45, kSheetHeight + 45}}) {
        auto *edge = twips::place(new QFrame, this, "Line3", left, top, w, h);
        edge->setAutoFillBackground(true);
        edge->setPalette(QPalette(Qt::black));
    }
    // Label 0 and its button are made here and stay for good; drawSheet adds the others to both
    // lists in step, so one index always means the same label in each.
    xShapeLabel << twips::place(new LabelShape(this), this, "xShapeLabel_0", 1380, 480, 2355, 915);
    xOptLabel << twips::place(new QRadioButton, this, "xOptLabel_0", 1470, 840, 225, 225);
    connect(xOptLabel[0], &QRadioButton::clicked, this, [this] {
        RunEvent(kSource, QStringLiteral("xOptLabel_Click"), kTitle, [this] { xOptLabel_Click(0); });
    });
    const QString letters[4] = {QStringLiteral("ⓐ"), QStringLiteral("ⓑ"), QStringLiteral("ⓒ"), QStringLiteral("ⓓ")};
    // All four letters start at the place of ⓐ, which keeps it; placeDimensionMarks moves the
    // other three.
    for (int i = 0; i < 4; ++i) {
        dimensionLines_[i] = new QFrame(this);
        dimensionLines_[i]->setAutoFillBackground(true);
        dimensionLines_[i]->setPalette(QPalette(Qt::red));
        dimensionLetters_[i] = new QLabel(letters[i], this);
        dimensionLetters_[i]->setStyleSheet(QStringLiteral("color: red"));
        dimensionLetters_[i]->setGeometry(twips::rect(720, 300, 300, 300));
    }

    // The measures and the layout list.
    auto *frame1 = twips::place(new QGroupBox(QStringLiteral("라벨 옵션")), this, "Frame1_0", 6300, 180, 3435, 2595);
    const QString captionsOfMeasures[4] = {QStringLiteral("mm(위여백)"), QStringLiteral("mm(라벨높이)"),
                                           QStringLiteral("mm(좌측여백)"), QStringLiteral("mm(라벨넓이)")};
    // These are the addresses of the members themselves, so that one loop can create the four
    // boxes and store each in its own member.
    std::array<QLineEdit **, 4> boxes{&xTxtA, &xTxtB, &xTxtC, &xTxtD};
    const char *names[4] = {"xTxtA", "xTxtB", "xTxtC", "xTxtD"};
    for (int i = 0; i < 4; ++i) {
        const double top = 300 + i * 360;
        auto *letter = twips::place(new QLabel(letters[i]), frame1, "gLbl", 120, top, 300, 330);
        letter->setStyleSheet(QStringLiteral("color: red"));
        *boxes[i] = twips::place(new QLineEdit, frame1, names[i], 430, top, 660, 330);
        (*boxes[i])->setMaxLength(5);
        (*boxes[i])->setAlignment(Qt::AlignRight);
        twips::place(new QLabel(captionsOfMeasures[i]), frame1, "Label", 1140, top, 2200, 330);
    }
    xCboKindLabel = twips::place(new QComboBox, frame1, "xCboKindLabel", 150, 2190, 3195, 315);
    // Row 0 of the list is a heading, so a row's number is also its layout's number.
    xCboKindLabel->addItems(labelA4ListTexts());
    // The activated signal comes from the user's choice only, also when the same row is chosen
    // again. Code that calls setCurrentIndex therefore has to call xCboKindLabel_Click itself when
    // it wants the layout drawn.
    connect(xCboKindLabel, &QComboBox::activated, this, [this](int row) {
        RunEvent(kSource, QStringLiteral("xCboKindLabel_Click"), kTitle, [&] { xCboKindLabel_Click(row); });
    });

    ChkOne = twips::place(new QCheckBox(kOneMember), this, "ChkOne", 6450, 2850, 3285, 255);
    connect(ChkOne, &QCheckBox::clicked, this, [this] { ChkOne_Click(); });
    txtJang = twips::place(new QLineEdit(QStringLiteral("1")), this, "txtJang", 9030, 2820, 315, 330);
    txtJang->setStyleSheet(QStringLiteral("background: #E0FFFF"));
    txtJang->hide();

    Picture2 = twips::place(new QLabel(QStringLiteral("주소 위치를 마우스로\n끌어서 옮길 수 있습니다")), this,
                            "Picture2", 6420, 3120, 1575, 1035);
    Picture2->setWordWrap(true);
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setStyleSheet(QStringLiteral("background: #FFFF80; border: 1px solid #808000; border-radius: 8px"));
    Picture2->hide();
    Command2 = twips::place(new QPushButton(QStringLiteral("인쇄위치조정")), this, "Command2", 8040, 3600, 1695, 555);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // One label at full scale with its line boxes.
    FramePos = twips::place(new QFrame, this, "FramePos", 3060, kFrameTop, 6675, 2115);
    FramePos->setAutoFillBackground(true);
    FramePos->setPalette(QPalette(kFrameGrey));
    FramePos->hide();
    // The label itself inside its step: every box is to stay within this outline.
    xShapeOutline = new QFrame(FramePos);
    xShapeOutline->setObjectName(QStringLiteral("xShapeOutline"));
    xShapeOutline->setFrameShape(QFrame::Box);
    xShapeOutline->setStyleSheet(QStringLiteral("QFrame#xShapeOutline { border: 1px solid #404040; background: white; }"));
    for (int k = 0; k < kLabelLineBoxes; ++k) {
        const LabelLineBox &b = preview_.lines[k];
        PicJul[k] = new QLabel(FramePos);
        PicJul[k]->setObjectName(QStringLiteral("PicJul_%1").arg(k));
        PicJul[k]->setGeometry(twipsRectOf(b.place, b.width, b.height));
        PicJul[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        PicJul[k]->setAutoFillBackground(true);
        QPalette pal = PicJul[k]->palette();
        pal.setColor(QPalette::Window, kLineBox);
        PicJul[k]->setPalette(pal);
    }
    PicJul[kLabelBarcodeBox] = new QLabel(FramePos);
    PicJul[kLabelBarcodeBox]->setObjectName(QStringLiteral("PicJul_6"));
    const QSizeF bars = labelBarcodeBoxSize();   // the bars' own size, so the drawing shows what they cover
    // The size given here is final: psLabelPreview only moves this box, while it sets the whole
    // geometry of the line boxes.
    PicJul[kLabelBarcodeBox]->setGeometry(twipsRectOf(barcode_, bars.width(), bars.height()));
    PicJul[kLabelBarcodeBox]->setScaledContents(true);
    PicJul[kLabelBarcodeBox]->setFrameShape(QFrame::Box);
    showZipBarcodeSample(PicJul[kLabelBarcodeBox], std::nullopt);   // the mock-up shows captions, no member
    PicJul[kLabelBarcodeBox]->hide();
    xTxtJon = new QLineEdit(FramePos);
    xTxtJon->setObjectName(QStringLiteral("xTxtJon"));
    xTxtJon->setFrame(false);
    xTxtJon->setStyleSheet(QStringLiteral("background: white; color: blue"));
    xTxtJon->setFont(fonts::font(QStringLiteral("굴림체"), 9.75));
    xTxtJon->setText(preview_.honorific.text);
    xTxtJon->setGeometry(twipsRectOf(preview_.honorific.place, preview_.honorific.width, preview_.honorific.height));
    // The honorific is the program's one: what the user types here is what every address prints with.
    connect(xTxtJon, &QLineEdit::textEdited, this, [this](const QString &text) { state_.printEnv.gsHonorific = text; });
    // Each handler keeps its own copy of k, the index under which PicJul_Moved stores the new
    // place.
    for (int k = 0; k < 7; ++k)
        ChildDrag::install(PicJul[k], [this, k](QWidget *) {
            RunEvent(QStringLiteral("PLabelA4.frm"), QStringLiteral("PicJul_MouseMove"), kTitle,
                     [&] { PicJul_Moved(k); });
        });

    // The phrase.
    Frame2 = twips::place(new QGroupBox(QStringLiteral("문구넣기")), this, "Frame2", 1050, 8040, 5145, 975);
    // The check box is a child of the window, not of Frame2, so it stays in view when the frame is
    // hidden and can bring the phrase back.
    xChkJung = twips::place(new QCheckBox(QStringLiteral("라벨에 문구 넣기")), this, "xChkJung", 1170, 8040, 2055, 255);
    // The box lies over the frame's caption: the caption starts under the box, which paints its own ground, so
    // that the two texts never mix.
    Frame2->setStyleSheet(QStringLiteral("QGroupBox::title { subcontrol-origin: margin; left: 9px; }"));
    xChkJung->setAutoFillBackground(true);
    widenToCaption(xChkJung);
    xChkJung->raise();
    connect(xChkJung, &QCheckBox::clicked, this, [this] { xChkJung_Click(); });
    txtJung[0] = twips::place(new QLineEdit, Frame2, "txtJung_0", 120, 330, 2400, 330);
    const QString phraseCaptions[3] = {QStringLiteral("좌"), QStringLiteral("상"), QStringLiteral("크기")};
    // Box 0 holds the phrase itself, so the numbers start at 1: left, top and size stand 800 twips
    // apart, at 2600, 3400 and 4200.
    for (int i = 1; i <= 3; ++i) {
        const double left = 2600 + (i - 1) * 800;
        twips::place(new QLabel(phraseCaptions[i - 1]), Frame2, "Label", left, 120, 700, 240);
        txtJung[i] = twips::place(new QLineEdit, Frame2, qPrintable(QStringLiteral("txtJung_%1").arg(i)), left, 360,
                                  450, 330);
    }
    twips::place(new QLabel(QStringLiteral("색상")), Frame2, "Label", 120, 660, 600, 240);
    xCboColor = twips::place(new QComboBox, Frame2, "xCboColor", 700, 630, 1500, 315);
    xCboColor->addItems(labelA4ColourNames());

    // Below the sheet's dimension letters, above the phrase.
    xLblNoBarcode = twips::place(new QLabel(labelNoBarcodeNote()), this, "xLblNoBarcode", 1080, 7500, 5115, 510);
    xLblNoBarcode->setFont(fonts::font(QStringLiteral("굴림체"), 9));
    xLblNoBarcode->setWordWrap(true);
    xLblNoBarcode->setStyleSheet(QStringLiteral("color: #C00000"));
    xLblNoBarcode->hide();

    Command1[1] = twips::place(new QPushButton(QStringLiteral("✔ 계속")), this, "Command1_1", 6540, 7920, 1575, 435);
    Command1[0] = twips::place(new QPushButton(QStringLiteral("✖ 닫기")), this, "Command1_0", 8220, 7920, 1575, 435);
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] {
            RunEvent(kSource, QStringLiteral("Command1_Click"), kTitle, [&] { Command1_Click(i); });
        });

    // Form_Load: the option files.
    CenterForm(this);
    // While this is false xCboKindLabel_Click returns at once, so no layout can be drawn from
    // controls that are only partly filled.
    mbLayoutReady = false;
    const LabelA4Opening o = loadLabelA4(state_.gsAppPath);
    xChkJung->setChecked(o.settings.phrase.on);
    Frame2->setVisible(o.settings.phrase.on);
    txtJung[0]->setText(o.settings.phrase.text);
    txtJung[1]->setText(o.settings.phrase.left);
    txtJung[2]->setText(o.settings.phrase.top);
    txtJung[3]->setText(o.settings.phrase.size);
    xCboColor->setCurrentIndex(o.settings.phrase.colour);
    mbLayoutReady = true;
    layout_ = o.settings.layout;
    // Used for the first drawing only; a layout chosen later reads the positions file of its own
    // number.
    positionsFile_ = o.positionsFile;
    xTxtA->setText(o.settings.measures.a);
    xTxtB->setText(o.settings.measures.b);
    xTxtC->setText(o.settings.measures.c);
    xTxtD->setText(o.settings.measures.d);
    // This goes by the print option alone; psLabelPreview decides again with the label's width
    // taken into account.
    PicJul[kLabelBarcodeBox]->setVisible(run_.options.zipBarcode);
}

// The test uses the label's own width in mm, from the measures as they stand in the boxes, not the
// width of the step from one label to the next.
bool frmPLabelA4::sheetHoldsBarcode() const { return labelHoldsZipBarcode(settings().labelSize().width()); }

void frmPLabelA4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The sheet is drawn once, on the first display; a later resize keeps the chosen first label.
    if (!shown_) {
        // Set before the drawing, so that one that throws is not tried again at the next show.
        shown_ = true;
        RunEvent(kSource, QStringLiteral("Form_Resize"), kTitle, [this] { Form_Resize(); });
    }
}

void frmPLabelA4::Form_Resize()
{
    // The flag changes three things in xCboKindLabel_Click and what it calls: the layout is drawn
    // although it equals layout_, the loaded measures stay instead of the defaults, and the line
    // places come from positionsFile_.
    firstDisplay_ = true;
    xCboKindLabel->setCurrentIndex(layout_);
    try {
        xCboKindLabel_Click(layout_);
    } catch (...) {
        // The flag must fall on failure too: left set, the next layout chosen would keep the old
        // measures and read the wrong positions file.
        firstDisplay_ = false;
        throw;
    }
    firstDisplay_ = false;
    Command1[1]->setFocus();
}

void frmPLabelA4::xCboKindLabel_Click(int row)
{
    if (!mbLayoutReady)
        return;
    // The heading row is no layout: it selects layout 1, whose number is then the one kept.
    if (row < 1 || row > kLabelA4Layouts) {
        // With layout 1 on show, choosing the heading only moves the list back to row 1: the test
        // below then finds the layout unchanged and returns. A row beyond the last layout is
        // treated in the same way.
        row = 1;
        mbLayoutReady = false;
        xCboKindLabel->setCurrentIndex(1);
        mbLayoutReady = true;
    }
    if (row == layout_ && !firstDisplay_)
        return;   // the layout already shown: typed measures and the first label stay
    layout_ = row;
    const LabelA4Layout &l = labelA4Layout(row);
    if (!firstDisplay_) {
        const LabelA4Measures m = labelA4Defaults(row);
        // The label height goes in first, because the top margin is worked out from the number of
        // rows and the height as the box holds it, cut to five characters if longer.
        xTxtB->setText(m.b);
        xTxtA->setText(labelA4TopMargin(l.rows, xTxtB->text()));
        xTxtC->setText(m.c);
        xTxtD->setText(m.d);
    }
    // Read only now, when layout_ and the boxes hold the new layout; the frame gets the size of
    // one step, in which psLabelPreview outlines the label.
    const LabelA4Settings s = settings();
    const double w = s.labelWidth() * kTwipsPerMm, h = s.labelHeight() * kTwipsPerMm;
    FramePos->setGeometry(twips::rect(kFrameRight - w, kFrameTop, w, h));
    // The order matters: placeDimensionMarks reads the place of the first label's button, which
    // drawSheet has just set.
    drawSheet(l);
    placeDimensionMarks();
    // A start label chosen on the previous layout may not exist on this one, so the choice goes
    // back to the first. Checking the button by code emits no clicked signal, hence the direct
    // call.
    xOptLabel[0]->setChecked(true);
    xOptLabel_Click(0);
    psLabelPreview();
}

void frmPLabelA4::drawSheet(const LabelA4Layout &l)
{
    // Shapes and buttons are kept and reused, not deleted: after 21 labels, a layout of 8 leaves
    // numbers 8 to 20 hidden until a larger one needs them.
    for (qsizetype i = 1; i < xShapeLabel.size(); ++i) {
        xShapeLabel[i]->hide();
        xOptLabel[i]->hide();
    }
    const LabelA4Measures m = settings().measures;
    for (int k = 0; k < l.labels(); ++k) {
        // As k rises by one and both lists grow together, a missing label's number equals the
        // list's size, so the k kept by the click handler matches its index.
        if (k >= xShapeLabel.size()) {
            xShapeLabel << new LabelShape(this);
            xShapeLabel.last()->setObjectName(QStringLiteral("xShapeLabel_%1").arg(k));
            auto *button = new QRadioButton(this);
            button->setObjectName(QStringLiteral("xOptLabel_%1").arg(k));
            button->setToolTip(QString::number(k + 1) + QStringLiteral("번째 라벨부터 인쇄"));
            connect(button, &QRadioButton::clicked, this, [this, k] {
                RunEvent(kSource, QStringLiteral("xOptLabel_Click"), kTitle, [&] { xOptLabel_Click(k); });
            });
            xOptLabel << button;
        }
        // Labels are numbered along the rows: with 3 columns, k = 7 is row 2, column 1, both
        // counted from 0.
        const QRectF r = labelA4Miniature(m, k / l.columns, k % l.columns)
                             .translated(kSheetLeft, kSheetTop);
        xShapeLabel[k]->setGeometry(twips::rect(r.left(), r.top(), r.width(), r.height()));
        // The button sits 100 twips inside the label and about halfway down: a label at top 480
        // and 915 high puts it at 837.5.
        xOptLabel[k]->setGeometry(twips::rect(r.left() + 100, r.top() + r.height() / 2 - 100, 225, 225));
        // Label 0 is skipped because the loop above never hides it. The others were either hidden
        // there or just created in a window already being shown, and such children stay hidden
        // until show() is called.
        if (k >= 1) {
            xShapeLabel[k]->show();
            xShapeLabel[k]->raise();
            xOptLabel[k]->show();
        }
        // Raised after its shape, which would otherwise cover the button.
        xOptLabel[k]->raise();
    }
}

void frmPLabelA4::placeDimensionMarks()
{
    const QRectF label = labelA4Miniature(settings().measures, 0, 0).translated(kSheetLeft, kSheetTop);
    // The marks run 150 twips outside the sheet, at x = 930 and y = 7125. The letters below start
    // at 7185 and are 300 high, so they end at 7485, just above the barcode note at 7500.
    const double x = kSheetLeft - 150, y = kSheetTop + kSheetHeight + 150;
    placeLine(dimensionLines_[0], x, kSheetTop, x, label.top());
    placeLine(dimensionLines_[1], x, label.top(), x, label.bottom());
    placeLine(dimensionLines_[2], kSheetLeft, y, label.left(), y);
    placeLine(dimensionLines_[3], label.left(), y, label.right(), y);
    // This geometry is already in pixels, so its top is used as it is while the other places go
    // through twips::px. It sets ⓑ level with the first label's button.
    const QRect button = xOptLabel[0]->geometry();
    dimensionLetters_[1]->move(twips::px(720), button.top());
    dimensionLetters_[2]->move(twips::px(label.left() + 100), twips::px(y + 60));
    dimensionLetters_[3]->move(twips::px(label.center().x() - 100), twips::px(y + 60));
}

void frmPLabelA4::xOptLabel_Click(int index)
{
    // Labels before the chosen one turn grey, as they are left out: index 3 greys labels 0 to 2.
    // firstLabel_ counts from 0, while the button's tooltip counts from 1.
    for (qsizetype k = 0; k < xShapeLabel.size(); ++k)
        xShapeLabel[k]->setBorder(k < index ? kFrameGrey : QColor(Qt::black));
    firstLabel_ = index;
}

void frmPLabelA4::ChkOne_Click()
{
    const bool on = ChkOne->isChecked();
    // The spaces leave a gap for txtJang, which lies over the check box: it covers 9030 to 9345 of
    // the box's 6450 to 9735. The number typed there stays when the box is hidden.
    ChkOne->setText(on ? kOneMember + QStringLiteral("       장") : kOneMember);
    txtJang->setVisible(on);
}

void frmPLabelA4::xChkJung_Click() { Frame2->setVisible(xChkJung->isChecked()); }

void frmPLabelA4::Command2_Click()
{
    const bool show = !FramePos->isVisible();
    FramePos->setVisible(show);
    Picture2->setVisible(show);
    if (show)
        FramePos->raise();   // the label at full scale lies over the sheet's miniature, whose labels are raised
}

void frmPLabelA4::psLabelPreview()
{
    // The line preview reports nothing: a place it cannot store leaves the boxes at their defaults. The boxes'
    // defaults are placed in the label itself (its size before it snaps to pixels), not in its step, so that
    // each one lies on the label.
    const LabelA4Settings s = settings();
    // The size comes in mm and is turned into twips, the unit of all the box places.
    const QSizeF label = s.labelSize() * kTwipsPerMm;
    preview_ = labelPreview(layout_, label, state_.printEnv, captions_, preview_);
    // The stored places go on top of the defaults just computed, so this call has to follow
    // labelPreview.
    applyLinePositions(labelPositionsPath(state_.gsAppPath, firstDisplay_ ? positionsFile_ : layout_), preview_,
                       table_);
    barcode_ = storedLabelBarcode(state_.gsAppPath, s);
    // The white outline covers the label and is lowered behind the boxes; the grey still seen
    // beside it is the part of the step outside the label.
    xShapeOutline->setGeometry(twips::rect(0, 0, label.width(), label.height()));
    xShapeOutline->lower();
    // A sheet too narrow for the bars prints none, and says so where the barcode box would be.
    const bool bars = run_.options.zipBarcode && sheetHoldsBarcode();
    // With the print option off, neither the box nor the note is shown; with it on, exactly one of
    // them is, depending on the label's width.
    PicJul[kLabelBarcodeBox]->setVisible(bars);
    xLblNoBarcode->setVisible(run_.options.zipBarcode && !bars);

    for (int k = 0; k < kLabelLineBoxes; ++k) {
        const LabelLineBox &b = preview_.lines[k];
        PicJul[k]->setFont(fonts::font(QStringLiteral("굴림체"), b.fontSize));
        PicJul[k]->setText(b.text);
        PicJul[k]->setGeometry(twipsRectOf(b.place, b.width, b.height));
        // Only boxes 2 and 3 follow the preview's visible flag; for the others it is not looked
        // at.
        if (k == 2 || k == 3)
            PicJul[k]->setVisible(b.visible);
    }
    xTxtJon->setText(preview_.honorific.text);
    xTxtJon->setFont(fonts::font(QStringLiteral("굴림체"), preview_.honorific.fontSize));
    xTxtJon->setGeometry(twipsRectOf(preview_.honorific.place, preview_.honorific.width, preview_.honorific.height));
    PicJul[kLabelBarcodeBox]->move(twips::px(barcode_.left), twips::px(barcode_.top));
}

// Runs while a box is dragged and turns its pixel place back into twips. It changes memory only;
// the files are written by Continue and by the unload.
void frmPLabelA4::PicJul_Moved(int index)
{
    const BoxPlace place{twips::of(PicJul[index]->x()), twips::of(PicJul[index]->y())};
    if (index == kLabelBarcodeBox) {
        barcode_ = place;
        return;
    }
    preview_.lines[index].place = place;
    // The honorific cannot be dragged: it follows box 4, and its place is worked out from the one
    // just stored for that box.
    if (index == 4) {
        preview_.honorific.place = honorificPlace(preview_.lines[4]);
        xTxtJon->move(twips::px(preview_.honorific.place.left), twips::px(preview_.honorific.place.top));
    }
}

LabelA4Settings frmPLabelA4::settings() const
{
    LabelA4Settings s;
    s.layout = layout_;
    s.measures = {xTxtA->text(), xTxtB->text(), xTxtC->text(), xTxtD->text()};
    s.firstLabel = firstLabel_;
    s.oneMember = ChkOne->isChecked();
    s.sheets = txtJang->text();
    // The combo box's index is -1 when nothing is selected; the first colour, 0, is handed on
    // then.
    s.phrase = {xChkJung->isChecked(), txtJung[0]->text(), txtJung[1]->text(), txtJung[2]->text(),
                txtJung[3]->text(), std::max(0, xCboColor->currentIndex())};
    // The places come from preview_, not from the widgets, so a box that was not dragged keeps its
    // exact twips instead of a value rounded to pixels.
    for (int k = 0; k < kLabelLineBoxes; ++k)
        s.boxes[k] = preview_.lines[k].place;
    s.boxes[kLabelBarcodeBox] = barcode_;
    // This is the option as the user set it; whether the label is wide enough is a separate
    // question, answered by sheetHoldsBarcode.
    s.barcode = run_.options.zipBarcode;
    return s;
}

void frmPLabelA4::showPreview()
{
    // Taken from the box once more, so that the text on show is used even when nobody typed in it.
    state_.printEnv.gsHonorific = xTxtJon->text();
    run_.settings = settings();
    // One member's labels are the current member's: one missing from the print table gets no labels, and is told.
    if (ChkOne->isChecked() && !printTableHolds(state_, run_.currentKey)) {
        MsgBox(oneMemberMissingMessage(), vbInformation, state_.gsTitle);
        // The window stays open, so the user can clear the check box or choose otherwise; the
        // settings are already on the run, but no preview opens.
        return;
    }
    openPreview(run_, this);
}

// Button 1 continues and leaves this window open behind the preview; if saving the offsets throws,
// the preview is not reached. Button 0 closes by way of done().
void frmPLabelA4::Command1_Click(int index)
{
    if (index == 1) {
        // The preview reads the sheet's offsets from their files for every page: they hold what the window shows.
        saveLabelOffsets(state_.gsAppPath, settings());
        showPreview();
    } else {
        reject();   // the unload stores the barcode box beside the sheet's measures
    }
}

void frmPLabelA4::Form_Unload()
{
    // The run gets the final settings on closing as well, even if Continue was never pressed.
    run_.settings = settings();
    saveLabelA4(state_.gsAppPath, settings(), state_.printEnv);
}

void frmPLabelA4::done(int result)
{
    if (!unloaded_) {
        // Set before the unload runs, so a repeated done() neither stores twice nor retries a
        // failed save.
        unloaded_ = true;
        RunEvent(kSource, QStringLiteral("Form_Unload"), kTitle, [this] { Form_Unload(); });
    }
    QDialog::done(result);
}

void registerLabelA4Window(AppState &state)
{
    // The handler keeps a reference to state, which must outlive the registration. Each opening
    // reads the captions afresh and builds a new window, which is destroyed when exec() returns;
    // the captions are declared first and so outlive it.
    registerKindWindow(kLabelA4, [&state](PrintRun &run, QWidget *parent) {
        const members::Captions captions =
            members::captionsOrDefaults(state.gdbMember.get(), kSource, QStringLiteral("Form_Load"));
        frmPLabelA4 window(state, run, captions, parent);
        window.exec();
    });
}

} // namespace print
