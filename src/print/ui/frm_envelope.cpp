/*
 * Runs the settings screen for envelopes, cards, window letters and wrappers, one class whose
 * look_ decides which controls exist and where they stand. The constructor builds the controls
 * together with three helpers for the sender block, the line boxes and the phrases; opening(), on
 * the first show, adapts them to the kind and fills them with stored settings. From then on
 * settings() lays the controls' contents over settings_, and saving, previewing and layout files
 * all start from its result. done() stores what belongs to leaving the screen, and
 * registerEnvelopeWindows() ties the kinds to the window.
 */
#include "print/ui/frm_envelope.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/error_log.h"
#include "platform/fonts.h"
#include "print/continuous_sheet.h"
#include "print/current_member.h"
#include "print/envelope_layout.h"
#include "print/envelope_parts.h"
#include "print/print_kind.h"
#include "print/print_table_rows.h"
#include "print/ui/envelope_controls.h"
#include "print/ui/envelope_drawing.h"
#include "print/ui/envelope_line_boxes.h"
#include "print/ui/envelope_look.h"
#include "print/ui/envelope_mark_drawing.h"
#include "print/ui/envelope_phrases.h"
#include "print/ui/envelope_sender_block.h"
#include "print/ui/feed_drawing.h"
#include "print/ui/print_dispatch.h"
#include "print/ui/speech_balloon.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace print {

using twips::rectTruncated;

// At 15 twips a pixel the honorific box's corner, 9180 by 4620 twips, is pixel 612 by 308 of the
// inner area.
QPoint FrmEnvelope::twips(QPoint pixels) { return twips::of(pixels); }
QPoint FrmEnvelope::pixels(QPoint twips) { return twips::px(twips); }

// frameHeight_ is worked out from look_, so the class has to declare look_ first: members are
// initialised in the order of declaration, not of this list. guarded_ keeps the address of the
// title, and state and run are references, so both must outlive the window.
FrmEnvelope::FrmEnvelope(AppState &state, PrintRun &run, members::RecordValues member, int printRows, QWidget *parent)
    : QDialog(parent), state_(state), run_(run), member_(std::move(member)), printRows_(printRows),
      look_(envelopeLook(envelopeVariant(run.kind).screen)),
      frameHeight_(senderFrameHeight(look_.screen, look_.frameHeight)),
      guarded_{envelopeVariant(run.kind).source, &state.gsTitle}
{
    // The defaults have to be in place before settings_ is handed to the line boxes below.
    // opening() replaces them with the stored settings.
    settings_ = envelopeDefaults(run.kind, state.printEnv);
    setWindowTitle(look_.caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    senderBlock_ = new EnvelopeSenderBlock(*this, state, look_.screen, frameHeight_, guarded_);
    lineBoxes_ = new EnvelopeLineBoxes(*this, look_, settings_, guarded_);
    phrases_ = new EnvelopePhrases(*this, look_, guarded_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The wrapper screen has no menu, so its mnuFileOpen entries are not set and bindButtons()
    // must stop before connecting them.
    if (!look_.wrapper) {
        auto *menu = new QMenuBar(this);
        auto *file = menu->addMenu(QStringLiteral("파일"));
        mnuFileOpen[0] = file->addAction(QStringLiteral("열기"));
        mnuFileOpen[1] = file->addAction(QStringLiteral("저장"));
        layout->setMenuBar(menu);
    }
    // The controls stand on this inner widget and not on the dialog, so their places count from
    // below the menu bar. The 300 twips added to its height are 20 pixels.
    inner = new QWidget(this);
    // The window's size in twips counted its title bar and borders: the inner area gets that much more.
    inner->setFixedSize(twips::px(look_.size + QSize(0, 300)));
    layout->addWidget(inner);
    fillColours(inner, QColor(192, 192, 192));

    // Below the envelope the controls of taller drawings move down with its lower edge.
    const int below = look_.envelope.bottom() - envelopeLook(EnvelopeScreen::PutSend).envelope.bottom();

    Shape1 = new QFrame(inner);
    Shape1->setGeometry(rectTruncated(look_.envelope));
    Shape1->setFrameShape(QFrame::Box);
    fillColours(Shape1, Qt::white);

    // The controls are made in the order Tab and the stacking have always followed.
    senderBlock_->build(inner, look_.frameSend);
    // Index 1 is made here and index 2 in buildMark(). All three check boxes must exist by the
    // time bindButtons() connects them.
    ChkSendMan[1] = new QCheckBox(QStringLiteral("받는 사람"), inner);
    ChkSendMan[1]->setGeometry(rectTruncated(QRect(5040, 3420, 1395, 255)));
    lineBoxes_->build(inner, Shape1);
    buildMargins();
    const EnvelopeDrawing drawing = drawEnvelope(inner, look_, frameHeight_, FrameSend);
    senderDrawing_ = drawing.sender;
    // lengthPieces() below reads these lines together with Text1[8] and Label2[6], so both
    // buildMargins() and the drawing have to come before it.
    linPaper = drawing.paperLength;
    for (QWidget *length : lengthPieces())
        length->setVisible(look_.lengthAlways);
    if (look_.wrapper) {
        // A fixed sample of a recipient block, right of the boxes.
        const std::array<QString, 5> sample{QStringLiteral("받는 사람"), QStringLiteral("김동문 회장 귀하"),
                                            QStringLiteral("한빛동문회"), QStringLiteral("서울특별시 종로구 세종로 1"),
                                            QStringLiteral("110-050")};
        // The five labels stand 300 twips apart, from 3300 down to 4500. The first is named
        // Label2_7, the others Label1_4 to Label1_7.
        for (int k = 0; k < 5; ++k) {
            QLabel *l = envelopeLabel(inner, sample[k], QPoint(7800, 3300 + 300 * k));
            l->setObjectName(k == 0 ? QStringLiteral("Label2_7") : QStringLiteral("Label1_%1").arg(k + 3));
            fillColours(l, QColor(192, 192, 192), QColor(96, 96, 96));
        }
    }
    buildMark();
    // below is 0 for a drawing that ends where the PutSend one does; a lower edge 600 twips
    // further down moves the phrases, counts and buttons 40 pixels.
    phrases_->build(inner, below, frameHeight_);
    buildCounts(below);

    Command1[1] = new QPushButton(QStringLiteral("✔ 계속"), inner);
    Command1[1]->setGeometry(rectTruncated(QRect(8310, 6540 + below, 1575, 435)));
    Command1[0] = new QPushButton(QStringLiteral("✖ 닫기"), inner);
    Command1[0]->setGeometry(rectTruncated(QRect(9990, 6540 + below, 1575, 435)));
    // 계속 (the preview) is the screen's main action; the sender boxes keep their Enter, which moves on.
    Command1[1]->setDefault(true);
    // Shape1 is filled white, so it has to lie under the controls that stand on the envelope or it
    // would cover them.
    Shape1->lower();
    // Naming and connecting come last because they work on pointers that the build steps above
    // have set.
    nameControls();
    bindButtons();
}

// The honorific box and the margin boxes Text1(9), (5), (6), (7), (8), each with its caption Label2 beside it.
void FrmEnvelope::buildMargins()
{
    Text1[4] = envelopeBox(inner, {9180, 4620, 1455, 285}, look_.wrapper ? 8 : 0);
    // These arrays and look_'s boxes, limits and captions are read in step. For j = 0 that is
    // Text1[9], 435 wide, with Label2[0] starting 480 from the box's left, a gap of 45 twips or 3
    // pixels.
    const std::array<int, 5> margin{9, 5, 6, 7, 8};
    const std::array<QSize, 5> marginSize{QSize(435, 315), {435, 375}, {465, 375}, {465, 375}, {675, 375}};
    const std::array<int, 5> captionGap{480, 510, 480, 480, 780};   // from the box's left to its caption's
    const std::array<int, 5> labelIndex{0, 3, 4, 5, 6};
    for (int j = 0; j < 5; ++j) {
        const QPoint at = look_.marginBoxes[j];
        Text1[margin[j]] = envelopeBox(inner, QRect(at, marginSize[j]), look_.limits[j]);
        // The longest value the box takes shows whole, in a smaller face on a desktop with a large font.
        QLineEdit *value = Text1[margin[j]];
        // The width is measured with a row of zeros, at least three: a limit of 2 measures 000, a
        // limit of 5 measures 00000. The frame on both sides and 4 more pixels are taken off the
        // room first.
        value->setFont(fontFittingWidth(value->font(), QString(std::max(look_.limits[j], 3), QLatin1Char('0')),
                                        value->contentsRect().width() - 2 * value->style()->pixelMetric(
                                                                            QStyle::PM_DefaultFrameWidth) - 4,
                                        7));
        Label2[labelIndex[j]] = envelopeLabel(inner, look_.captions[j], at + QPoint(captionGap[j], 60));
        // The captions get their names here because nameControls() does not go over Label2.
        Label2[labelIndex[j]]->setObjectName(QStringLiteral("Label2_%1").arg(labelIndex[j]));
    }
}

// The postage-paid mark with its boxes, its check box and 수정; the balloon beside it.
void FrmEnvelope::buildMark()
{
    // The two text boxes are children of the mark, so their places count from its corner and
    // hiding the mark hides them too.
    Picture1 = new EnvelopeMarkDrawing(inner);
    Picture1->setGeometry(rectTruncated(QRect(look_.mark, QSize(1695, 1695))));
    Text2[0] = envelopeBox(Picture1, {135, 600, 1395, 240});
    Text2[0]->setFont(fonts::font(QStringLiteral("굴림체"), 8.25));
    Text2[1] = envelopeBox(Picture1, {120, 900, 1395, 240});
    Text2[1]->setFont(fonts::font(QStringLiteral("굴림체"), 9));
    ChkSendMan[2] = new QCheckBox(QStringLiteral("요금별납 인쇄 여부"), inner);
    // Right to left puts the tick at the right end of the caption, next to the mark.
    ChkSendMan[2]->setLayoutDirection(Qt::RightToLeft);
    // The check box starts 2280 twips left of the mark and is 2235 wide, which leaves 45 twips, or
    // 3 pixels, between them.
    ChkSendMan[2]->setGeometry(rectTruncated(QRect(look_.mark - QPoint(2280, 0), QSize(2235, 255))));
    cmdSuPost = new QPushButton(QStringLiteral("수정"), inner);
    cmdSuPost->setGeometry(rectTruncated(QRect(look_.markButton, QSize(675, 345))));
    if (!look_.wrapper) {   // the wrapper screen has no balloon
        Picture2 = new SpeechBalloon(inner);
        Picture2->setGeometry(rectTruncated(QRect(look_.balloon, QSize(1635, 1335))));
    }
}

// 시작번호, 인원수 and frmCard's feed positions with their drawing.
void FrmEnvelope::buildCounts(int below)
{
    // txtSu exists just on screens with a start number, so the code that uses it tests the pointer
    // first. Its filter lets eventFilter() take the number over when the box is left.
    if (look_.startNumber) {
        envelopeLabel(inner, QStringLiteral("시작번호"), {6240, 6480 + below})->setObjectName(QStringLiteral("Label1"));
        txtSu = envelopeBox(inner, {7200, 6420 + below, 615, 270});
        txtSu->installEventFilter(this);
    }
    if (!look_.wrapper) {
        envelopeLabel(inner, QStringLiteral("인원수"), {6240, 6780 + below})
            ->setObjectName(look_.screen == EnvelopeScreen::Big ? QStringLiteral("Label3") : QStringLiteral("Label3_1"));
        txtMan = envelopeBox(inner, {7200, 6720 + below, 615, 270});
        // This stands until opening() writes the number of rows in the print table.
        txtMan->setText(QStringLiteral("1"));
    }
    if (look_.feedPositions) {
        // In the room below the length box (frmCard is the taller window).
        envelopeLabel(inner, QStringLiteral("봉투 넣는 위치"), {780, 7260 + below})
            ->setObjectName(QStringLiteral("Label3_0"));
        const std::array<QString, 4> feed{QStringLiteral("좌"), QStringLiteral("중"), QStringLiteral("우"),
                                          QStringLiteral("가로")};
        for (int i = 0; i < 4; ++i) {
            // The buttons start at 2400, 3090, 3780 and 4470. Four steps of 690 make the 2760 of
            // the drawing below, so each button stands over its quarter.
            OptPos[i] = new QRadioButton(feed[i], inner);
            OptPos[i]->setGeometry(rectTruncated(QRect(2400 + 690 * i, 7230 + below, 690, 255)));
            widenToCaption(OptPos[i]);
        }
        // One position is chosen from the start; showSettings() then moves the choice to the
        // stored one.
        OptPos[0]->setChecked(true);
        auto *drawing = new FeedDrawing(inner, 4);
        drawing->setGeometry(rectTruncated(QRect(2400, 7500 + below, 2760, 480)));
    }
}

void FrmEnvelope::bindButtons()
{
    // toggled also fires when code changes a box, so ticks set by showSettings() reach
    // ChkSendMan_Click() as well as the user's own.
    for (int i = 0; i < 3; ++i)
        connect(ChkSendMan[i], &QCheckBox::toggled, this,
                [this, i] { guarded_(QStringLiteral("ChkSendMan_Click"), [&] { ChkSendMan_Click(i); }); });
    connect(cmdSuPost, &QPushButton::clicked, this,
            [this] { guarded_(QStringLiteral("cmdSuPost_Click"), [&] { editMark(); }); });
    connect(Command1[0], &QPushButton::clicked, this,
            [this] { guarded_(QStringLiteral("Command1_Click"), [&] { save(); }); });
    connect(Command1[1], &QPushButton::clicked, this,
            [this] { guarded_(QStringLiteral("Command1_Click"), [&] { preview(); }); });
    // Stopping here also leaves askLayoutPath empty on the wrapper screen, which
    // mnuFileOpen_Click() tests before it calls it.
    if (look_.wrapper)
        return;
    for (int i = 0; i < 2; ++i)
        connect(mnuFileOpen[size_t(i)], &QAction::triggered, this,
                [this, i] { guarded_(QStringLiteral("mnuFileOpen_Click"), [&] { mnuFileOpen_Click(i); }); });
    askLayoutPath = [this](const LayoutDialog &d) {
        const QString filter = QStringLiteral("(*.txt) (*.txt)");
        // The question before a file is replaced is the screen's own.
        return d.save ? QFileDialog::getSaveFileName(this, d.title, d.folder, filter, nullptr,
                                                     QFileDialog::DontConfirmOverwrite)
                      : QFileDialog::getOpenFileName(this, d.title, d.folder, filter);
    };
}

// Entry 0 opens a layout and entry 1 saves one.
void FrmEnvelope::mnuFileOpen_Click(int index)
{
    if (!askLayoutPath)
        return;   // the wrapper screen's menu entries carry no action
    const bool save = index == 1;
    const QString path = askLayoutPath(layoutDialog(state_.gsAppPath, run_.kind, save));
    // A cancelled dialog gives an empty path, and nothing on the screen changes.
    if (path.isEmpty())
        return;
    if (save)
        saveLayout(path);
    else
        openLayout(path);
}

FrmEnvelope::~FrmEnvelope() = default;

// The controls keep the names the renderers and layouts know them by: Text1_6 is Text1(6).
void FrmEnvelope::nameControls()
{
    // A control that the current screen does not have is a null pointer and is passed over.
    const auto name = [](QObject *control, const QString &objectName) {
        if (control)
            control->setObjectName(objectName);
    };
    // Builds names from base and index, so Text2 gives Text2_0 and Text2_1. Text1 is named from
    // index 4 on.
    const auto names = [&](const auto &array, const QString &base, int from = 0) {
        for (int i = from; i < int(array.size()); ++i)
            name(array[i], QStringLiteral("%1_%2").arg(base).arg(i));
    };
    name(Shape1, QStringLiteral("Shape1"));
    name(FrameSend, QStringLiteral("FrameSend"));
    name(lblPos, QStringLiteral("lblPos"));
    name(Picture1, QStringLiteral("Picture1"));
    name(cmdSuPost, QStringLiteral("cmdSuPost_0"));
    name(ChkJung, QStringLiteral("ChkJung"));
    name(txtMan, QStringLiteral("txtMan"));
    name(txtSu, QStringLiteral("txtSu"));
    names(ChkSendMan, QStringLiteral("ChkSendMan"));
    names(txtSend, QStringLiteral("txtSend"));
    names(cmdMove, QStringLiteral("cmdMove"));
    names(cmdAddName, QStringLiteral("cmdAddName"));
    names(PicJul, QStringLiteral("PicJul"));
    names(Text1, QStringLiteral("Text1"), 4);
    names(Text2, QStringLiteral("Text2"));
    names(txtJung, QStringLiteral("txtJung"));
    names(gLblJung, QStringLiteral("gLblJung"));
    names(OptPos, QStringLiteral("OptPos"));
    names(optDan, QStringLiteral("optDan"));
    names(xChkMun, QStringLiteral("xChkMun"));
    names(xTxtMun, QStringLiteral("xTxtMun"));
    names(xTxtMunSize, QStringLiteral("xTxtMunSize"));
    names(Command1, QStringLiteral("Command1"));
}

// The length box, its caption and its drawn lines are shown as one group. The list is made anew on
// each call and is valid once the margins and the drawing exist.
QList<QWidget *> FrmEnvelope::lengthPieces() const
{
    QList<QWidget *> pieces{Text1[8], Label2[6]};
    pieces.append(QList<QWidget *>(linPaper.begin(), linPaper.end()));
    return pieces;
}

void FrmEnvelope::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The opening runs once: a later resize keeps what the user has edited and dragged.
    if (!opened_)
        guarded_(QStringLiteral("Form_Resize"), [this] { opening(); });
}

// The order matters: controls are shown or hidden by kind, settings are loaded and shown, and
// after that the sender block and the line boxes take their contents.
void FrmEnvelope::opening()
{
    // frmCard and frmBig first stand at the screen's centre, the others are put there now: all five end there.
    CenterForm(this);
    // The barcode box needs a screen that has one, and then either the run's option or kind 19,
    // which shows it without the option.
    PicJul[6]->setVisible(look_.barcodeBox && (run_.options.zipBarcode || run_.kind == 19));
    if (run_.kind == 7 || run_.kind == 8) {
        // Kind 7 shows its length too: its second envelope on the page is placed by it.
        for (QWidget *length : lengthPieces())
            length->show();
    } else if (run_.kind == 19) {
        // Window letters: no sender block and no mark.
        for (QWidget *w : std::initializer_list<QWidget *>{FrameSend, Text1[9], Text1[5], Label2[0], Label2[3],
                                                            ChkSendMan[2], cmdSuPost, Picture1})
            w->hide();
        // The drawn pieces of the sender go as well. Hidden controls still exist and keep their
        // texts, which settings() goes on reading.
        for (QWidget *w : senderDrawing_)
            w->hide();
    }
    settings_ = loadEnvelopeSettings(state_.gsAppPath, run_.kind, state_.printEnv);
    showSettings(settings_);
    senderBlock_->open();
    lineBoxes_->JulPos(member_, state_.printEnv);
    // The count comes from the caller, which passes 0 when the print table could not be read.
    if (txtMan)
        txtMan->setText(QString::number(printRows_));
    // Set last, so ChkSendMan_Click() ignores the ticks made while the settings are being shown.
    // If a step above throws, the flag stays false and the next show runs the opening again.
    opened_ = true;
    Command1[1]->setFocus();
}

// Serves both the opening and a loaded layout. It does not touch the sender's texts, the places of
// the line boxes or txtMan; the callers see to those they need.
void FrmEnvelope::showSettings(const EnvelopeSettings &s)
{
    // text1Entry() gives the member that belongs to a box, and settings() uses the same mapping to
    // read, so the two directions cannot drift apart.
    for (int i = kFirstText1; i <= kLastText1; ++i)
        Text1[i]->setText(s.*text1Entry(i));
    for (int i = 0; i < 3; ++i)
        setCheckValue(ChkSendMan[i], s.ChkSendMan[i]);
    // The start number lives in the print environment and is taken from there, not from s.
    if (txtSu)
        txtSu->setText(state_.printEnv.gsStartNo);
    Text2[0]->setText(s.mark.postOffice);
    Text2[1]->setText(s.mark.text);
    // A stored position outside 0 to 3 is drawn to the nearer end: 5 picks button 3 and -1 picks
    // button 0.
    if (look_.feedPositions)
        OptPos[std::clamp(s.feedPosition, 0, 3)]->setChecked(true);
    phrases_->show(s);
}

void FrmEnvelope::ChkSendMan_Click(int index)
{
    // Boxes 1 and 2 need no action when ticked, as settings() reads them when it is called. Box 0
    // acts once the opening is over, and then also when a loaded layout changes it.
    if (!opened_ || index != 0)
        return;
    senderBlock_->senderTicked(ChkSendMan[0]->checkState() == Qt::Checked);
}

EnvelopeSettings FrmEnvelope::settings() const
{
    // The copy carries along what is not read from a control here, such as the places of the line
    // boxes in PicJul. An entry with no control on this screen keeps its loaded value in the same
    // way.
    EnvelopeSettings s = settings_;
    for (int i = kFirstText1; i <= kLastText1; ++i)
        s.*text1Entry(i) = Text1[i]->text();
    for (int i = 0; i < 3; ++i)
        s.ChkSendMan[i] = checkValue(ChkSendMan[i]);
    s.mark.postOffice = Text2[0]->text();
    s.mark.text = Text2[1]->text();
    phrases_->read(s);
    // On a screen without feed positions, s keeps the value that came with settings_.
    if (look_.feedPositions)
        for (int i = 0; i < 4; ++i)
            if (OptPos[i]->isChecked()) {
                s.feedPosition = i;
                break;
            }
    s.txtSend = senderBlock_->boxes();
    if (txtMan)
        s.txtMan = txtMan->text();
    return s;
}

void FrmEnvelope::save()
{
    // The honorific and the start number go into the print environment first, because
    // saveEnvelopeSettings() is given that environment along with the settings.
    state_.printEnv.gsHonorific = Text1[4]->text();
    if (txtSu)
        state_.printEnv.gsStartNo = startNumberText(txtSu->text());
    // Each failed store adds a line to the list, and an empty list means that the screen may
    // close.
    const QStringList failures = saveEnvelopeSettings(state_.gsAppPath, settings(), state_.printEnv);
    if (!failures.isEmpty()) {
        MsgBox(failures.join(QLatin1Char('\n')), vbExclamation, state_.gsTitle);
        return;   // the screen stays open with what was typed
    }
    // accept() goes through done(), so closing this way also stores the sender's state.
    accept();
}

void FrmEnvelope::preview()
{
    state_.printEnv.gsHonorific = Text1[4]->text();
    // The run gets a snapshot: what is typed here later reaches it with the next preview.
    run_.settings = settings();
    openPreview(run_, this);
    // The Big screen stores its phrase at this point, while PutSend and Jung do so in done().
    // settings() is read again, after openPreview() has returned, and a failure is reported
    // without closing the screen.
    if (look_.screen == EnvelopeScreen::Big) {
        const QStringList failures = saveEnvelopePhrase(state_.gsAppPath, settings());
        if (!failures.isEmpty())
            MsgBox(failures.join(QLatin1Char('\n')), vbExclamation, state_.gsTitle);
    }
}

void FrmEnvelope::editMark()
{
    // With no editor registered the button does nothing.
    if (!markEditor())
        return;
    MarkValues mark = settings().mark;
    markEditor()(mark, this);
    // settings() reads just the post office and the text from the boxes, so other values of the
    // mark have to be kept in settings_ to last.
    settings_.mark = mark;
    Text2[0]->setText(mark.postOffice);
    Text2[1]->setText(mark.text);
}

void FrmEnvelope::saveLayout(const QString &chosen)
{
    // The question about replacing a file is asked for the path layoutPath() returns, since that
    // is the one written, not the name as chosen.
    const QString path = layoutPath(chosen);
    if (QFileInfo::exists(path) && MsgBox(kLayoutExistsText, vbYesNo | vbQuestion, kLayoutExistsTitle) != vbYes)
        return;
    // An empty text means the file was written. The title names the file after that and keeps its
    // old wording when writing fails or the user declines.
    const QString failure = writeLayout(path, layoutLines(settings(), senderBlock_->position()));
    if (!failure.isEmpty()) {
        MsgBox(failure, vbExclamation, state_.gsTitle);
        return;
    }
    setWindowTitle(layoutCaptionPrefix(run_.kind) + path);
}

void FrmEnvelope::openLayout(const QString &path)
{
    // No value means the file could not be read, and the screen is left as it was.
    const auto lines = readLayout(path);
    if (!lines) {
        MsgBox(QStringLiteral("%1 파일을 읽을 수 없습니다").arg(path), vbExclamation, state_.gsTitle);
        return;
    }
    // The layout is applied over what the screen holds now, so a value it does not set keeps its
    // present state and not the one last stored.
    EnvelopeSettings s = settings();
    const int sender = applyLayout(s, *lines);
    // settings_ has to take the new values too, because settings() starts from it and would
    // otherwise bring back old ones for entries without a control.
    settings_ = s;
    showSettings(s);
    for (int i = 0; i < kLineBoxes; ++i)
        lineBoxes_->placeBox(i, s.PicJul[i]);
    // showSettings() does not choose the sender, so the position that applyLayout() returned is
    // set separately, after the tick boxes have changed.
    senderBlock_->setPosition(sender);
    setWindowTitle(layoutCaptionPrefix(run_.kind) + path);
}

void FrmEnvelope::done(int result)
{
    // Every way out stores the sender list's place and an edited sender, and the phrase of the screens that keep
    // it on closing.
    if (!unloaded_) {
        // Set before the work, so a further call of done() goes straight to closing.
        unloaded_ = true;
        guarded_(QStringLiteral("Form_Unload"),
                [this] { senderBlock_->close(ChkSendMan[0]->checkState() == Qt::Checked); });
        if (look_.screen == EnvelopeScreen::PutSend || look_.screen == EnvelopeScreen::Jung) {
            // A failure here is shown, but the window closes all the same, unlike in save(), which
            // keeps it open.
            const QStringList failures = saveEnvelopePhrase(state_.gsAppPath, settings());
            if (!failures.isEmpty())
                MsgBox(failures.join(QLatin1Char('\n')), vbExclamation, state_.gsTitle);
        }
    }
    QDialog::done(result);
}

bool FrmEnvelope::eventFilter(QObject *watched, QEvent *event)
{
    // The work is done when a box loses the focus, and the event is passed on afterwards. A screen
    // without txtSu never matches it, since watched is not null.
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtSu)
            guarded_(QStringLiteral("txtSu_LostFocus"),
                   [this] { state_.printEnv.gsStartNo = startNumberText(txtSu->text()); });
        // Sender boxes from index 7 up are passed to senderSizeLeft() with their index; leaving a
        // lower one does nothing here.
        for (int i = 7; i < kSenderBoxes; ++i)
            if (watched == txtSend[i])
                guarded_(QStringLiteral("txtSend_LostFocus"), [this, i] { senderBlock_->senderSizeLeft(i); });
    }
    return QDialog::eventFilter(watched, event);
}

// The seven kinds share one function, and the run's kind picks the look when the window is built.
// state is captured by reference and must live as long as the registration.
void registerEnvelopeWindows(AppState &state)
{
    for (int kind : {kTwoFoldEnvelope, kSmallEnvelope, kWindowEnvelope, kMediumEnvelope, kCardEnvelope,
                     kLargeEnvelope, kWrapper})
        registerKindWindow(kind, [&state](PrintRun &run, QWidget *parent) {
            // These values stand if reading fails: the error is logged and the screen still opens,
            // with 0 rows and an empty member. When the count succeeds and the member fails, the
            // count is kept. Exceptions other than AppError are not caught here.
            int rows = 0;
            members::RecordValues member;
            try {
                rows = PrintTableRows(state).count();
                member = memberView(state.gdbMember.get(), run.currentKey);
            } catch (const AppError &e) {
                LogError(envelopeVariant(run.kind).source, QStringLiteral("Form_Resize"), e);
            }
            // The window lives on the stack for one exec() call. Its result code is not used: what
            // the user decided is left in run and state.
            FrmEnvelope w(state, run, member, rows, parent);
            w.exec();
        });
}

} // namespace print
