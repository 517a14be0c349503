/*
 * Turns the size boxes of the sender block into line positions, a frame height and a verdict on a
 * single size. senderLineFactor supplies the scale for SendPos, and senderFrameHeight runs SendPos
 * over the default boxes to find where the last line ends.
 */
#include "print/sender_block.h"

#include "print/primitives.h"   // kTwipsPerMm
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace print {

double senderLineFactor(EnvelopeScreen screen) { return screen == EnvelopeScreen::PutSend ? 0.35 : 0.5; }

std::array<SenderLineBox, 7> SendPos(const SenderBoxes &boxes, double factor, double firstTop)
{
    std::array<SenderLineBox, 7> lines;
    double offset = 0;
    for (int i = 0; i < 7; ++i) {
        const double size = vb::Val(boxes[7 + i]);
        SenderLineBox &line = lines[i];
        line.shown = size > 0;
        line.pointSize = line.shown ? size : 0;
        line.height = line.pointSize * factor * kTwipsPerMm;
        line.top = firstTop + offset;
        offset += line.height;
    }
    return lines;
}

int senderFrameHeight(EnvelopeScreen screen, int designHeight)
{
    const SenderLineBox last = SendPos(emptySender(), senderLineFactor(screen)).back();
    constexpr int kBracketMargin = 45;   // the bracket's lower ends stand this far above the frame's edge
    return std::max(designHeight, int(std::ceil(last.top + last.height)) + kBracketMargin);
}

SenderSizeLeft senderSizeLeft(const QString &text)
{
    const double value = vb::Val(text);
    SenderSizeLeft out;
    out.text = vb::Str(value).trimmed();
    if (value >= 2 && value <= 30)
        out.layout = true;
    else if (value != 0) {
        out.message = kSenderSizeMessage;
        out.text = QStringLiteral("10");
    }
    return out;
}

} // namespace print
