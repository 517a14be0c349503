#pragma once
// The sender block of the envelope screens (FrameSend): 보내는 사람, the list's ◀ ▶ and place, 기억, 제거 and 크기,
// the seven lines and their seven sizes, bound to the sender list. Its controls are the window's (txtSend ...).
#include "print/sender_block.h"
#include "print/sender_list.h"
#include "print/ui/envelope_controls.h"

#include <QObject>
#include <QPoint>
#include <optional>

struct AppState;
class QWidget;

namespace print {

class FrmEnvelope;

class EnvelopeSenderBlock : public QObject {
public:
    // frameHeight: the block's height in twips.
    EnvelopeSenderBlock(FrmEnvelope &window, AppState &state, EnvelopeScreen screen, int frameHeight,
                        EnvelopeGuard guarded);

    // FrameSend on `inner` at `place` (twips) with its controls and bracket; the size boxes hand their focus
    // events to the window.
    void build(QWidget *inner, QPoint place);
    // The opening: the sender list read (a list that cannot be read is told; the block works without storing).
    void open();

    // The list's current sender shown, with its place.
    void SendShow();
    // The ticked or cleared 보내는 사람: the list's sender, or an empty block.
    void senderTicked(bool ticked);
    // A size box left: its value taken, refused or laid out.
    void senderSizeLeft(int index);
    SenderBoxes boxes() const;
    // The list's place (-1 without a list) and a place set from a layout.
    int position() const;
    void setPosition(int position);
    // The way out: the list's place and an edited sender stored.
    void close(bool senderTicked);

private:
    void showSender(const SenderBoxes &boxes);
    void SendPos();
    void storeSender();
    void removeSender();
    void move(bool next);

    FrmEnvelope &w_;
    AppState &state_;
    EnvelopeScreen screen_;
    int frameHeight_;
    EnvelopeGuard guarded_;
    std::optional<SenderList> senders_;
};

} // namespace print
