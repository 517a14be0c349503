#pragma once
// Where the 34 field boxes and their captions sit on the member panel, in twips (the caption window places its
// boxes at the same spots), and how the panel uses room beyond its design size.
#include <QRect>
#include <QSize>

class QLabel;
class QString;

namespace roster::ui {

// The box of field position i (0..33) and its caption label.
QRect fieldBoxRect(int position);
QRect fieldLabelRect(int position);
// A field caption longer than its place (a larger desktop font, a long name of the user's) shows in a smaller face.
void setFieldCaption(QLabel *label, const QString &caption);

// The size of the content panel xFrame as designed.
constexpr int kPanelWidth = 11900;
constexpr int kPanelHeight = 9300;
// The top of the command row under the record display; what stands at or below it moves down with the room.
constexpr int kCommandRowTop = 6390;

// The panel takes the room the screen gives it (pixels), never less than its design size.
QSize panelSize(QSize screen);
// The room a panel of that size has beyond its design, in pixels.
QSize panelRoom(QSize panel);
// The record display's area right of the field boxes: its design place grown by all the room, so the months,
// the arrears and the counters show whole once the screen is large enough.
QRect recordAreaRect(QSize panel);

// The sort frame xFrameSort, the list frame Frame5 (its grid DBGrid1 inside it) and, in the enlarged layout, the
// cover that hides the member panel behind the list. In the normal layout the list grows by the panel's extra
// height; enlarged it reaches from below the sort frame to just above cmdFirst, across the panel.
struct ListGeometry {
    QRect sortFrame;
    QRect listFrame;
    QSize grid;
    QRect cover;   // empty in the normal layout
};
ListGeometry listGeometry(bool enlarged, QSize panel, int cmdFirstTop);

} // namespace roster::ui
