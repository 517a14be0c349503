#pragma once
// The sender block of the envelope screens (SendPos): each sender line as tall as it prints and in its font size,
// stacked under the first line, and the check of a size box when it is left.
#include "print/envelope_settings.h"
#include "print/sender_list.h"

#include <QString>
#include <array>

namespace print {

inline const QString kSenderSizeMessage = QStringLiteral("2에서 30사이의 수치를 입력하셔야 합니다");

// Millimetres of box height per point of size: the factor the screen's renderer prints the sender lines with.
double senderLineFactor(EnvelopeScreen screen);

// One line box (with its size box beside it) in twips inside the sender frame.
struct SenderLineBox {
    double top = 0;
    double height = 0;
    double pointSize = 0;
    bool shown = true;     // a size of 0 (or below) prints nothing and takes no room: the box is hidden
    bool operator==(const SenderLineBox &) const = default;
};

// The seven line boxes laid out from the size boxes txtSend(7..13) (their leading numbers); the first line stays
// at firstTop.
std::array<SenderLineBox, 7> SendPos(const SenderBoxes &boxes, double factor, double firstTop = 360);

// The height in twips of the sender frame: its designed height, grown so that the seven lines at the default size
// show whole with the bracket's margin under them (the user sees every line that prints).
int senderFrameHeight(EnvelopeScreen screen, int designHeight);

// A size box left (txtSend_LostFocus): its text becomes its number in plain decimals; 2 to 30 lays the block out
// again, 0 is taken as it is, anything else gives the message and the text "10".
struct SenderSizeLeft {
    QString text;
    bool layout = false;
    QString message;
};
SenderSizeLeft senderSizeLeft(const QString &text);

} // namespace print
