#pragma once
// A member's two address lines turned into the short text the online address search takes (a road name and a
// building number, "테헤란로 123"): the lines are joined, cut into at most six words and matched against an ordered
// list of patterns. Two variants: the zip-code window's (for the member on screen) and the batch fill's.
#include <QString>
#include <array>

namespace addresses {

enum class SplitVariant {
    CurrentMember,   // joined text not trimmed, "(" opens a word too, the pattern of "..로"/"..번길" then a number tried
    Batch,           // joined text trimmed, only blanks open words
};

struct RoadSplit {
    QString joined;                // line 1, one blank, line 2, blank runs reduced
    std::array<QString, 6> words;  // w0..w5, each trimmed
    QString search;                // empty when no pattern holds
    int pattern = 0;               // the pattern that gave the search text (1..12), 0 for none
    bool skipped = false;          // batch only: both lines empty, the group is passed over
};

RoadSplit splitRoadAddress(const QString &line1, const QString &line2, SplitVariant variant);

} // namespace addresses
