/*
 * Shows one sender at a time from a stored list and lays its lines out from their texts and sizes.
 * open connects the block to the list; moving, storing and removing then change the list and
 * redraw through SendShow. The text boxes are the working copy: boxes() reads them, and SendPos
 * lays the lines out from what they hold. Without a list the block still takes typing, so the
 * methods that need senders_ test it first. build has to run before the others, as they reach the
 * boxes through the window.
 */
#include "print/ui/envelope_sender_block.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/twips.h"
#include "common/ui/window_helpers.h"
#include "platform/app_error.h"
#include "platform/fonts.h"
#include "print/envelope_parts.h"
#include "print/ui/envelope_drawing.h"
#include "print/ui/frm_envelope.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace print {

using twips::rectTruncated;

EnvelopeSenderBlock::EnvelopeSenderBlock(FrmEnvelope &window, AppState &state, EnvelopeScreen screen,
                                         int frameHeight, EnvelopeGuard guarded)
    : QObject(&window), w_(window), state_(state), screen_(screen), frameHeight_(frameHeight),
      guarded_(std::move(guarded))
{
}

void EnvelopeSenderBlock::build(QWidget *inner, QPoint place)
{
    auto *frame = new QFrame(inner);
    w_.FrameSend = frame;
    frame->setGeometry(rectTruncated(QRect(place, QSize(5415, frameHeight_))));
    // In the window's grey, so that the white line boxes and their blue text stand out from the block.
    fillColours(frame, QColor(192, 192, 192));
    w_.ChkSendMan[0] = new QCheckBox(QStringLiteral("보내는 사람"), frame);
    w_.ChkSendMan[0]->setGeometry(rectTruncated(QRect(60, 30, 1500, 255)));
    w_.cmdMove[0] = new QPushButton(QStringLiteral("◀"), frame);
    w_.cmdMove[0]->setGeometry(rectTruncated(QRect(1620, 0, 315, 285)));
    w_.cmdMove[1] = new QPushButton(QStringLiteral("▶"), frame);
    w_.cmdMove[1]->setGeometry(rectTruncated(QRect(1950, 0, 315, 285)));
    w_.lblPos = envelopeLabel(frame, QString(), {2340, 30});
    w_.lblPos->setMinimumWidth(45);
    const std::array<QString, 3> names{QStringLiteral("기억"), QStringLiteral("제거"), QStringLiteral("크기")};
    const std::array<int, 3> nameLeft{4440, 3780, 3120};
    for (int i = 0; i < 3; ++i) {
        w_.cmdAddName[i] = new QPushButton(names[i], frame);
        w_.cmdAddName[i]->setGeometry(rectTruncated(QRect(nameLeft[i], 0, 615, 285)));
    }
    auto &txtSend = w_.txtSend;
    for (int i = 0; i < kSenderBoxes; ++i) {
        // Boxes 0 to 6 hold the lines, and box i + 7 holds the size for line i.
        const bool size = i >= 7;
        // The size boxes stand at x 5100, right of the bracket's side at 5040, and end with the
        // frame at 5415.
        txtSend[i] = size ? envelopeBox(frame, QRect(5100, 300 + 300 * (i - 7), 315, 285))
                          : envelopeBox(frame, QRect(120, 360 + 300 * i, 4875, 315), 49);
        txtSend[i]->setFont(fonts::font(QStringLiteral("굴림체"), 9.75));
        if (size) {
            txtSend[i]->setMaxLength(2);
            txtSend[i]->setText(QStringLiteral("10"));
            txtSend[i]->hide();
            txtSend[i]->installEventFilter(&w_);
        } else {
            txtSend[i]->setFrame(false);
            fillColours(txtSend[i], Qt::white, Qt::blue);
        }
    }
    // The bracket round the line boxes: left, top and right sides.
    const int bracketTop = 330, bracketBottom = frameHeight_ - 45;
    drawnLine(frame, QStringLiteral("Line4"), QRect(60, bracketTop, 15, bracketBottom - bracketTop));
    drawnLine(frame, QStringLiteral("Line5"), QRect(60, bracketTop, 4995, 15));
    drawnLine(frame, QStringLiteral("Line7"), QRect(5040, bracketTop, 15, bracketBottom - bracketTop));
    // Enter and the arrows go through the lines, then the sizes, in order.
    QList<QWidget *> order(txtSend.begin(), txtSend.end());
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    FocusKeys::installOnArray(order);

    connect(w_.cmdMove[0], &QPushButton::clicked, this,
            [this] { guarded_(QStringLiteral("cmdMove_Click"), [&] { move(false); }); });
    connect(w_.cmdMove[1], &QPushButton::clicked, this,
            [this] { guarded_(QStringLiteral("cmdMove_Click"), [&] { move(true); }); });
    connect(w_.cmdAddName[0], &QPushButton::clicked, this,
            [this] { guarded_(QStringLiteral("cmdAddName_Click"), [&] { storeSender(); }); });
    connect(w_.cmdAddName[1], &QPushButton::clicked, this,
            [this] { guarded_(QStringLiteral("cmdAddName_Click"), [&] { removeSender(); }); });
    connect(w_.cmdAddName[2], &QPushButton::clicked, this, [this] {
        // Box 7 answers for the whole group, as the size boxes are shown and hidden together.
        const bool show = !w_.txtSend[7]->isVisible();
        for (int i = 7; i < kSenderBoxes; ++i)
            w_.txtSend[i]->setVisible(show);
    });
}

void EnvelopeSenderBlock::open()
{
    try {
        // An AppError from SenderList::open leaves senders_ empty; another kind of exception
        // passes on to the caller.
        senders_.emplace(SenderList::open(state_.gsAppPath, boxes(), guarded_.source));
        SendShow();
    } catch (const AppError &e) {
        // The block still works, without storing.
        MsgBox(e.description, vbExclamation, state_.gsTitle);
    }
}

void EnvelopeSenderBlock::move(bool next)
{
    if (!senders_)
        return;
    if (next)
        senders_->moveNext();
    else
        senders_->movePrevious();
    SendShow();
}

// Unticking puts an empty sender in the boxes but leaves the list and its position label alone, so
// ticking again brings the current sender back. With no list open unticking changes nothing, and
// the typed text stays.
void EnvelopeSenderBlock::senderTicked(bool ticked)
{
    if (ticked)
        SendShow();
    else if (senders_)
        showSender(emptySender());
}

SenderBoxes EnvelopeSenderBlock::boxes() const
{
    SenderBoxes b;
    for (int i = 0; i < kSenderBoxes; ++i)
        b[i] = w_.txtSend[i]->text();
    return b;
}

// -1 means that no list is open.
int EnvelopeSenderBlock::position() const { return senders_ ? senders_->position() : -1; }

// The boxes are filled again only when the list accepts the position; otherwise what was typed
// stays.
void EnvelopeSenderBlock::setPosition(int position)
{
    if (senders_ && senders_->setPosition(position))
        SendShow();
}

// After an unticking the boxes hold the empty sender, so the list gets the tick as well as the
// texts.
void EnvelopeSenderBlock::close(bool senderTicked)
{
    if (senders_)
        senders_->close(boxes(), senderTicked);
}

void EnvelopeSenderBlock::showSender(const SenderBoxes &boxes)
{
    for (int i = 0; i < kSenderBoxes; ++i)
        w_.txtSend[i]->setText(boxes[i]);
    SendPos();
}

// Overwrites whatever has been typed, so anything to be kept must reach the list first, as in
// storeSender.
void EnvelopeSenderBlock::SendShow()
{
    if (!senders_)
        return;
    showSender(senders_->current());
    w_.lblPos->setText(senders_->positionLabel());
}

void EnvelopeSenderBlock::SendPos()
{
    // The qualifier is needed: inside the class a plain SendPos means this member, which takes no
    // arguments.
    const auto lines = print::SendPos(boxes(), senderLineFactor(screen_));
    for (int i = 0; i < 7; ++i) {
        QLineEdit *line = w_.txtSend[i];
        QLineEdit *size = w_.txtSend[i + 7];
        line->setVisible(lines[i].shown);
        // A hidden line keeps its old place and font until it is shown again, and its size box is
        // left alone too.
        if (!lines[i].shown)
            continue;
        const int top = twips::pxTruncated(lines[i].top);
        const int height = std::max(1, twips::px(lines[i].height));
        line->setGeometry(line->x(), top, line->width(), height);
        // The first size box keeps the top that build gave it, 300 twips; the others follow their
        // lines.
        size->setGeometry(size->x(), i == 0 ? size->y() : top, size->width(), height);
        QFont f = line->font();
        f.setPointSizeF(lines[i].pointSize);
        line->setFont(f);
    }
}

void EnvelopeSenderBlock::senderSizeLeft(int index)
{
    QLineEdit *box = w_.txtSend[index];
    const SenderSizeLeft left = print::senderSizeLeft(box->text());
    // The text goes back first, because SendPos reads the sizes from the boxes.
    box->setText(left.text);
    if (!left.message.isEmpty()) {
        MsgBox(left.message, vbOKOnly, state_.gsTitle);
        box->setText(QStringLiteral("10"));
    } else if (left.layout) {
        SendPos();
    }
}

void EnvelopeSenderBlock::storeSender()
{
    if (!senders_)
        return;
    senders_->store(boxes());
    // Shown again from the list, so that the boxes and the position label match what it holds now.
    SendShow();
}

void EnvelopeSenderBlock::removeSender()
{
    if (!senders_)
        return;
    // An empty string means that the sender was removed; after a refusal the boxes stay as they
    // are.
    const QString refusal = senders_->remove();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly, state_.gsTitle);
        return;
    }
    SendShow();
}

} // namespace print
