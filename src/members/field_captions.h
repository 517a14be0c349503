#pragma once
// The user's names for the 34 screen fields, kept per member file in its one-row table 항목이름, and everything
// the screen derives from them: the field lists of the sort boxes and the find bar, menu captions, grid column
// captions.
#include "members/field_positions.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace members {

using Captions = std::array<QString, kScreenFields>;

// The captions a new member file starts with.
const Captions &defaultCaptions();

// Size of each caption field of 항목이름, in bytes of code page 949.
constexpr int kCaptionFieldSize = 20;

// A caption as menus and column headers show it: with every blank removed.
QString menuCaption(const QString &caption);

// The 35 items of a field list: item k is caption k (items 4 and 7, the second address lines, show the line
// before them with " #2"); item 34 is the last text ("일련번호순" in the sort boxes, "일반/평생" in the find bar).
QStringList fieldListItems(const Captions &captions, const QString &lastItem);
QStringList sortListItems(const Captions &captions);
QStringList findListItems(const Captions &captions);

// The print windows' field list: caption k (0..33) with every blank removed; an empty one at k >= 1 takes the
// entry before it followed by " #2" (two empty in a row: " #2 #2"); position 0 stays empty when its caption is.
QStringList printCaptionList(const Captions &captions);

// The menu item of the print settings, which names the title field (position 2).
QString envMenuCaption(const Captions &captions);
// Item i (0..19) of the duplicate-search menu: the name alone for i = 1, else name + "+" + caption i.
QString sameListCaption(const Captions &captions, int i);
// The header of a grid column showing position p (52 the member code, -1 nothing chosen: the name).
QString columnCaption(const Captions &captions, int position);

// The first caption that does not fit its field (in code-page-949 bytes), if any.
std::optional<int> captionTooLong(const Captions &captions);
// The message that refuses such a caption.
QString captionTooLongMessage(const Captions &captions, int position);

} // namespace members
