#pragma once
// Pieces every envelope, label and wrapper renderer places the same way, as plain places in page millimetres:
// the sender lines stacked by their sizes, the zip code drawn digit by digit, and the company line lifted when
// address line 2 is empty.
#include "print/sender_list.h"

#include <QList>
#include <QString>

namespace print {

struct PlacedText {
    double y = 0;
    double x = 0;
    QString text;
    int size = 0;   // points; 0 where the caller's current size applies
    bool operator==(const PlacedText &) const = default;
};

// The sender lines txtSend(0..6) at x = left, each sized by txtSend(7..13) (rounded, halves to even): line k at
// top + factor x (s(0) + s(0) + ... + s(k - 1)) mm, so line 0 starts one of its heights below the top. A line of
// size 0 or less is left out and takes no room.
QList<PlacedText> senderLines(const SenderBoxes &boxes, double top, double left, double factor);

// The zip code's characters at row y from x: "135-792" by the digit pitch, with dashGap on each side of the dash
// (the dash printed when dashFlag is 1, its room kept otherwise); a five-digit code by the pitch; anything else
// whole at x.
QList<PlacedText> zipLine(const QString &zip, double y, double x, double pitch, double dashGap, double dashFlag);

// Where the company line goes when address line 2 is empty: a third of the way from box 1 to box 2 (twips).
double liftedLineTop(double box1Top, double box2Top);

} // namespace print
