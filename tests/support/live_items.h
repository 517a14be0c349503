#pragma once
// One layout row handed to the handler of its item family, as the live slip's dispatch hands it, for the tests of
// the live slip items.
#include "giro/live_slip.h"

namespace fixture {

// What the row drew, and how it left the slip and the pen.
struct DrawnItem {
    giro::DrawnSlip out;
    giro::SlipState slip;
    bool boldAfter = false;
    QString fontAfter;
};

// The row drawn at (x, y) in `font` at `size` (크기 as typed in row.size); a family without a handler fails the
// test program.
DrawnItem drawItem(giro::ItemFamily family, const giro::GiroRow &row, const giro::LiveMember &member,
                   const giro::LiveRun &run, double x, double y, double size, const QString &font,
                   const giro::SlipState &slip = {});

// Every text drawn, joined in the order drawn.
QString joinedTexts(const giro::DrawnSlip &out);

} // namespace fixture
