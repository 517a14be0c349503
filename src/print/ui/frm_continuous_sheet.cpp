/*
 * Builds and runs the window that sets up labels or cards on continuous paper, with its layout
 * taken from a ContinuousSheetKind. The constructor makes the controls at their design places, and
 * the first show calls JulPos(), which puts in the member's texts and moves the boxes to the
 * places the loaders give. After that the widgets themselves hold the state: settings() reads
 * texts and pixel positions back and turns positions into twips. Continue puts that snapshot on
 * the run and opens the preview; Close stores positions and the print environment. Both ways of
 * storing end in done(), which writes the option texts once.
 */
#include "print/ui/frm_continuous_sheet.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/text_helpers.h"
#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "print/envelope_parts.h"
#include "print/print_table_rows.h"
#include "print/ui/frm_envelope.h"
#include "print/ui/print_dispatch.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace print {

namespace {

// The window's frames and buttons have always had their places cut to whole pixels; its box sizes are rounded.
using twips::rectTruncated;

// The drawing that explains the options: the sheet, two columns of cards or labels, the letters of the distances.
class SheetDrawing : public QWidget {
public:
    SheetDrawing(bool feedHoles, QWidget *parent) : QWidget(parent), feedHoles_(feedHoles) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The margins around the sheet are fixed pixels, so a larger widget gives a larger sheet
        // and not wider margins.
        const QRect sheet = rect().adjusted(20, 10, -20, -10);
        p.fillRect(sheet, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(sheet);
        // The hole marks repeat every 20 pixels down both edges, and the loop stops short of the
        // bottom so that none is drawn over the sheet's lower line.
        if (feedHoles_)
            for (int y = sheet.top() + 10; y < sheet.bottom() - 4; y += 20) {
                p.drawText(QPoint(sheet.left() + 3, y + 4), QStringLiteral("●"));
                p.drawText(QPoint(sheet.right() - 13, y + 4), QStringLiteral("●"));
            }
        // Cards are sized so that two columns and three rows fit. On a sheet 300 wide and 410 high
        // cardW is 110 and cardH is 100: the columns end at 25 + 110 + 30 + 110 = 275, and the
        // rows take 3 * 120 = 360 below a top margin of 30.
        const int cardW = sheet.width() / 2 - 40, cardH = (sheet.height() - 50) / 3 - 20, top = sheet.top() + 30,
                  left = sheet.left() + 25;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col) {
                const QRect card(left + col * (cardW + 30), top + row * (cardH + 20), cardW, cardH);
                p.drawRect(card);
                if (feedHoles_)
                    p.drawText(card.adjusted(6, 6, -4, -4), Qt::AlignLeft | Qt::AlignTop,
                               QStringLiteral("서울 종로구 동숭동 1\n동문빌딩 2층\n\n홍길동 귀하"));
            }
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(QColor(255, 0, 0));
        // The red lines measure what the letters stand for: ⓐ runs from the sheet's top to the
        // first card, ⓑ from one row's top to the next, ⓒ from the sheet's left edge to the first
        // card, ⓓ from one column's left to the next. They reuse top, left, cardW and cardH, so
        // they follow the cards when those change.
        p.drawLine(left + 10, sheet.top(), left + 10, top);
        p.drawText(QPoint(left + 14, sheet.top() + 24), QStringLiteral("ⓐ"));
        p.drawLine(left - 8, top, left - 8, top + cardH + 20);
        p.drawText(QPoint(left - 20, top + cardH / 2 + 10), QStringLiteral("ⓑ"));
        p.drawLine(sheet.left(), top + 2 * (cardH + 20) + cardH + 10, left, top + 2 * (cardH + 20) + cardH + 10);
        p.drawText(QPoint(sheet.left() + 4, top + 2 * (cardH + 20) + cardH + 24), QStringLiteral("ⓒ"));
        p.drawLine(left, top + 3 * (cardH + 20), left + cardW + 30, top + 3 * (cardH + 20));
        p.drawText(QPoint(left + cardW / 2, top + 3 * (cardH + 20) + 14), QStringLiteral("ⓓ"));
        p.drawLine(sheet.right() - 20, sheet.top(), sheet.right() - 20, sheet.bottom());
        p.drawText(QPoint(sheet.right() - 36, sheet.center().y()), QStringLiteral("ⓔ"));
    }

private:
    bool feedHoles_;
};

} // namespace

// Inside the class the plain name twips is this function, yet twips::of still reaches the
// namespace, because lookup before :: passes over functions and parameters.
QPoint FrmContinuousSheet::twips(QPoint pixels) { return twips::of(pixels); }
QPoint FrmContinuousSheet::pixels(QPoint twips) { return twips::px(twips); }

// state, run and kind are kept by reference and must outlive the window; the member's values are
// moved in. The controls get Qt parents, which delete them. Texts and stored positions of the line
// boxes are not loaded here but on the first show.
FrmContinuousSheet::FrmContinuousSheet(AppState &state, PrintRun &run, const ContinuousSheetKind &kind,
                                       members::RecordValues member, QWidget *parent)
    : QDialog(parent), state_(state), run_(run), kind_(kind), member_(std::move(member))
{
    setWindowTitle(QStringLiteral("연속용지 라벨 인쇄"));
    // At 15 twips a pixel this is 689 by 494 pixels.
    setFixedSize(twips::px(QSize(10335, 7410)));
    fillColours(this, QColor(192, 192, 192));

    auto *drawing = new SheetDrawing(kind.drawnFeedHoles, this);
    // The drawing takes the room left of the options and above the line editor, and lower() keeps
    // it beneath the controls that share the window.
    drawing->setGeometry(0, 0, rectTruncated(kind.optionsFrame).left() - 8, rectTruncated(kind.editorFrame).top() - 4);
    drawing->lower();

    auto *frame = new QGroupBox(QStringLiteral("라벨 옵션"), this);
    frame->setGeometry(rectTruncated(kind.optionsFrame));
    QFont letterFont = font();
    letterFont.setBold(true);
    // One index runs through the kind's arrays, the option boxes and the stored values, so a
    // change of order has to be made in all of them together.
    for (int i = 0; i < kSheetOptions; ++i) {
        const QPoint at = pixels(kind.optionBoxes[i]);
        auto *box = new QLineEdit(frame);
        box->setGeometry(QRect(at, twips::px(QSize(735, 285))));
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(kind.maxLength[i]);
        options[i] = box;
        auto *unit = new QLabel(kind.labels[i], frame);
        // right() is the last pixel inside the box: a box at x 10 and 49 wide ends at 58, and its
        // unit starts at 62.
        unit->move(box->geometry().right() + 4, at.y() + 2);
        // A larger desktop font draws the unit smaller rather than past the frame's edge.
        unit->setFont(fontFittingWidth(unit->font(), unit->text(), frame->width() - unit->x() - 4, 7));
        if (!kind.letters[i].isEmpty()) {
            auto *letter = new QLabel(kind.letters[i], frame);
            letter->setFont(letterFont);
            fillColours(letter, QColor(192, 192, 192), QColor(255, 0, 0));
            letter->move(4, at.y() + 2);
        }
        // The postcard window's name size is kept in its file but never shown.
        if (i == 6 && !kind.hasStartRow) {
            // The hidden box is still filled from the stored values below and read again by
            // done(), so its value survives a visit to the window.
            box->hide();
            unit->hide();
        }
    }
    const auto stored = loadSheetOptions(kind, state.gsAppPath);
    for (int i = 0; i < kSheetOptions; ++i)
        options[i]->setText(stored[i]);
    // Kinds without a start row leave ChkOne and txtJang null, and settings() relies on that. The
    // focus filter is likewise set for the start row kinds alone.
    if (kind.hasStartRow) {
        options[6]->installEventFilter(this);
        ChkOne = new QCheckBox(QStringLiteral("한사람만 채우기     장"), this);
        ChkOne->setGeometry(rectTruncated(QRect(6720, 2940, 3375, 255)));
        // The page box lies on top of the check box, at 9060 within its span of 6720 to 10095,
        // where the caption leaves a gap. It has to be made after the check box so that it stacks
        // above it.
        txtJang = new QLineEdit(QStringLiteral("1"), this);
        txtJang->setGeometry(rectTruncated(QRect(9060, 2910, 315, 330)));
        fillColours(txtJang, QColor(192, 255, 255));
    }

    Command2 = new QPushButton(QStringLiteral("인쇄위치조정"), this);
    Command2->setGeometry(rectTruncated(kind.adjustButton));
    Picture2 = new QLabel(QStringLiteral("마우스로 끌어서\n주소 위치를\n조정할 수 있습니다"), this);
    Picture2->setGeometry(rectTruncated(kind.hint));
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setFrameShape(QFrame::Box);
    fillColours(Picture2, QColor(255, 255, 255));
    Picture2->hide();

    FramePos = new QFrame(this);
    FramePos->setGeometry(rectTruncated(kind.editorFrame));
    FramePos->setFrameShape(QFrame::Box);
    fillColours(FramePos, QColor(224, 224, 224));
    FramePos->hide();
    // The loop runs one past kLineBoxes: the last box is the barcode's, with its own place and
    // size in the kind.
    for (int i = 0; i <= kLineBoxes; ++i) {
        const bool barcode = i == kLineBoxes;
        auto *box = new QLabel(FramePos);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fillColours(box, QColor(255, 255, 192));
        box->setGeometry(QRect(pixels(barcode ? kind.designBarcode : kind.designBoxes[i]),
                               twips::px(barcode ? kind.barcodeSize : kind.boxSizes[i])));
        box->setCursor(Qt::SizeAllCursor);
        PicJul[i] = box;
    }
    Text1_4 = new QLineEdit(FramePos);
    Text1_4->setGeometry(QRect(pixels(kind.designHonorific), twips::px(kind.honorificSize)));
    Text1_4->setFont(letterFont);
    fillColours(Text1_4, QColor(255, 255, 255), QColor(0, 0, 255));
    // The box shows the honorific in use, and what is typed there is the honorific from then on.
    Text1_4->setText(state.printEnv.gsHonorific);
    connect(Text1_4, &QLineEdit::textEdited, this, [this](const QString &text) { state_.printEnv.gsHonorific = text; });
    // Each box can be dragged, and moving box 4 takes the honorific box along, since that one's
    // place is worked out from box 4.
    for (int i = 0; i < kLineBoxes; ++i)
        ChildDrag::install(PicJul[i], [this, i](QWidget *) {
            if (i == 4)
                placeHonorific();
        });
    QLabel *barcodeBox = PicJul[kLineBoxes];
    showZipBarcodeSample(barcodeBox, std::nullopt);
    // The barcode box needs both a kind that has a barcode file and the run's option; it gets its
    // sample text in JulPos().
    barcodeBox->setVisible(!kind.barcodeFile.isEmpty() && run.options.zipBarcode);
    if (!kind.barcodeFile.isEmpty())
        ChildDrag::install(barcodeBox);

    Command1[1] = new QPushButton(QStringLiteral("계  속"), this);
    Command1[1]->setGeometry(rectTruncated(kind.continueButton));
    Command1[0] = new QPushButton(QStringLiteral("닫  기"), this);
    Command1[0]->setGeometry(rectTruncated(kind.closeButton));
    Command1[1]->setDefault(true);

    connect(Command2, &QPushButton::clicked, this, [this] {
        // The frame's own visibility is the switch's state, and the hint follows it so that the
        // two appear and go together.
        const bool show = !FramePos->isVisible();
        FramePos->setVisible(show);
        Picture2->setVisible(show);
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] { handle(QStringLiteral("Command1_Click"), [this] { continueClicked(); }); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { handle(QStringLiteral("Command1_Click"), [this] { closeClicked(); }); });
    CenterForm(this);
}

// Passes the kind's source, the handler's name and the title to RunEvent along with the work.
// Continue, Close, the first placing and the unload go this way; the start row check and the
// position switch do not.
void FrmContinuousSheet::handle(const QString &procedure, const std::function<void()> &handler)
{
    RunEvent(kind_.source, procedure, state_.gsTitle, handler);
}

void FrmContinuousSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The line editor is filled and placed once: a later resize keeps the boxes where the user dragged them.
    if (!linesPlaced_) {
        // The flag is set before the call, so a placing that fails is not tried again on the next
        // show.
        linesPlaced_ = true;
        handle(QStringLiteral("JulPos"), [this] { JulPos(); });
    }
    Command1[1]->setFocus();
}

// Fills the line boxes, then moves them to the places loadBoxPositions() returns; the loader is
// also given the places where they stand now, in twips.
void FrmContinuousSheet::JulPos()
{
    const auto texts = lineTexts(member_, state_.printEnv);
    std::array<QPoint, kLineBoxes> current;
    for (int i = 0; i < kLineBoxes; ++i) {
        PicJul[i]->setText(texts[i]);
        // A box hidden by the line count is still moved below and still read by settings(), so its
        // place goes into what Close stores.
        PicJul[i]->setVisible(lineBoxShown(i, state_.printEnv.giLineCount));
        current[i] = twips(PicJul[i]->pos());
    }
    showZipBarcodeSample(PicJul[kLineBoxes], texts[5]);
    const auto boxes = loadBoxPositions(kind_, state_.gsAppPath, current);
    for (int i = 0; i < kLineBoxes; ++i)
        PicJul[i]->move(pixels(boxes[i]));
    // This has to follow the moves above, because the honorific's place comes from box 4's final
    // place and width.
    placeHonorific();
    if (!kind_.barcodeFile.isEmpty())
        PicJul[kLineBoxes]->move(
            pixels(loadBarcodePosition(kind_, state_.gsAppPath, twips(PicJul[kLineBoxes]->pos()))));
}

void FrmContinuousSheet::placeHonorific()
{
    // The width travels as the x of a point because twips() takes points: 100 pixels become 1500
    // twips.
    Text1_4->move(pixels(honorificPlace(twips(PicJul[4]->pos()), twips(QPoint(PicJul[4]->width(), 0)).x())));
}

// Reads the texts as typed, with no check of their contents, and leaves the defaults of
// ContinuousSettings for whatever this kind does not show.
ContinuousSettings FrmContinuousSheet::settings() const
{
    ContinuousSettings s;
    for (int i = 0; i < kSheetOptions; ++i)
        s.options[i] = options[i]->text();
    for (int i = 0; i < kLineBoxes; ++i)
        s.boxes[i] = twips(PicJul[i]->pos());
    // FramePos is hidden until the user opens the editor, and isVisible() would then be false for
    // the barcode box too. isVisibleTo() asks whether the box would show with its frame open.
    if (PicJul[kLineBoxes]->isVisibleTo(FramePos))
        s.barcode = twips(PicJul[kLineBoxes]->pos());
    if (ChkOne) {
        s.oneMember = ChkOne->isChecked();
        s.pages = txtJang->text();
    }
    return s;
}

void FrmContinuousSheet::continueClicked()
{
    const ContinuousSettings s = settings();
    // One member's labels are the current member's: one missing from the print table gets no labels, and is told.
    if (kind_.hasStartRow && s.oneMember && !printTableHolds(state_, run_.currentKey)) {
        MsgBox(oneMemberMissingMessage(), vbInformation, state_.gsTitle);
        return;
    }
    // The run must hold the settings before the preview opens on it. After the refusal above it
    // keeps the ones it had.
    run_.settings = s;
    openPreview(run_, this);
}

void FrmContinuousSheet::closeClicked()
{
    // Trimming the boxes themselves, before anything is read, means that done() also stores the
    // trimmed texts.
    if (kind_.trimOnClose)
        for (QLineEdit *box : options)
            box->setText(box->text().trimmed());
    const ContinuousSettings s = settings();
    // The barcode's place is read from the widget and not from s.barcode, which is left unset
    // while the box is hidden.
    saveBoxPositions(kind_, state_.gsAppPath, s.boxes, twips(PicJul[kLineBoxes]->pos()));
    // The environment is saved before clearNegativeLineFields() changes it, so the file gets the
    // values as they stood until then.
    savePrintEnvironment(state_.gsAppPath, state_.printEnv);
    clearNegativeLineFields(state_.printEnv);
    accept();
}

void FrmContinuousSheet::done(int result)
{
    // Every way out stores the seven options, the title bar's close box and Esc too.
    if (!unloaded_) {
        // accept() and reject() both arrive here; the flag keeps a second call from storing again.
        unloaded_ = true;
        handle(QStringLiteral("Form_Unload"), [this] {
            std::array<QString, kSheetOptions> o;
            for (int i = 0; i < kSheetOptions; ++i)
                o[i] = options[i]->text();
            saveSheetOptions(kind_, state_.gsAppPath, o);
        });
    }
    QDialog::done(result);
}

// The filter looks on and swallows nothing: the event goes on to the box after the start row has
// been checked.
bool FrmContinuousSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == options[6] && event->type() == QEvent::FocusOut)
        checkStartRow();
    return QDialog::eventFilter(watched, event);
}

void FrmContinuousSheet::checkStartRow()
{
    // The start row is judged against option 3 as typed at this moment. No refusal leaves the text
    // alone; a refusal is shown and the row goes back to 1.
    if (const auto refusal = startRowRefusal(options[6]->text(), options[3]->text())) {
        MsgBox(*refusal, vbOKOnly);
        options[6]->setText(QStringLiteral("1"));
    }
}

} // namespace print
