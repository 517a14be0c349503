#pragma once
// Where the mapping screens put their column boxes and how far their canvas scrolls, in twips (1/1440 inch;
// 56.7 make a millimetre). The canvas carries the field boxes, their arrows and the grid together, so moving it
// keeps every box over its column.
#include <QLineF>
#include <array>

namespace transfer {

inline constexpr double kColumnPitch = 2200.252;   // from one column's box to the next one's
inline constexpr double kTwipsPerMm = 56.7;
inline constexpr double kScrollUnitMm = 10;        // one unit of the scroll bar

// The canvas and the grid for a number of columns.
double canvasWidthTwips(int columns);
double gridWidthTwips(int columns);

// Left edge of column i's field box on the canvas.
double fieldBoxLeftTwips(int column);
// The arrow from the grid's header of column i up to its field box: the shaft and the two barbs.
std::array<QLineF, 3> arrowLines(int column);

// The scroll bar: its small and large step (1 up to 30 columns, 2 up to 61, 3 beyond) and its maximum, the
// fewest units that bring the canvas's right edge into a viewport of the given width (0 when it fits whole).
int scrollStep(int columns);
int scrollMaximum(int columns, double viewportTwips);
// The canvas's left edge in the viewport for a scroll value.
double canvasLeftTwips(int value);
// An arrow click of the scroll bar: the value that puts the next column's (direction 1) or the previous one's
// (-1) left edge at the viewport's left, to the nearest unit, within 0..maximum.
int columnStepValue(int value, int direction, int maximum);

} // namespace transfer
