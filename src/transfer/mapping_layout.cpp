/*
 * Pure arithmetic for the mapping canvas: positions and widths grow by kColumnPitch per column,
 * and scroll values are turned into twips and back.
 */
#include "transfer/mapping_layout.h"

#include "platform/vb.h"

#include <QtMath>

namespace transfer {

double canvasWidthTwips(int columns)
{
    return columns * kColumnPitch + 340;
}

double gridWidthTwips(int columns)
{
    return columns * kColumnPitch + 240;
}

double fieldBoxLeftTwips(int column)
{
    return 300 + column * kColumnPitch;
}

std::array<QLineF, 3> arrowLines(int column)
{
    const double x = column * kColumnPitch;
    return {QLineF(1140 + x, 600, 1140 + x, 360), QLineF(1080 + x, 480, 1140 + x, 360),
            QLineF(1200 + x, 480, 1140 + x, 360)};
}

int scrollStep(int columns)
{
    // 30 columns give 0.98 + 0.5 = 1.48 and so step 1; 31 give 1.01 + 0.5 = 1.51 and so step 2.
    return vb::CInt(canvasWidthTwips(columns) / kTwipsPerMm / 1200 + 0.5);
}

int scrollMaximum(int columns, double viewportTwips)
{
    const double hidden = canvasWidthTwips(columns) - viewportTwips;
    return hidden > 0 ? int(qCeil(hidden / (kScrollUnitMm * kTwipsPerMm))) : 0;
}

double canvasLeftTwips(int value)
{
    return -value * kScrollUnitMm * kTwipsPerMm;
}

int columnStepValue(int value, int direction, int maximum)
{
    // A unit is 567 twips, so column 5 begins at 19.4 units and is shown at value 19. Without the
    // half unit added below, 19 would count as column 4 and a click to the right would stay at 19.
    const double unit = kScrollUnitMm * kTwipsPerMm;
    // The column whose left edge is at or just before the viewport's left (a unit's rounding allowed for).
    const int column = int(qFloor((value * unit + unit / 2) / kColumnPitch));
    const int target = qMax(0, column + (direction > 0 ? 1 : direction < 0 ? -1 : 0));
    const int next = qRound(target * kColumnPitch / unit);
    return qBound(0, direction < 0 && next >= value ? qMax(0, value - 1) : next, maximum);
}

} // namespace transfer
