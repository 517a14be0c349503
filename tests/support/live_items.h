#pragma once
// Live slip items called the way the slip's dispatch calls them: a member built from named fields, one layout row,
// the run, and the handler found through the slip's family table.
#include "giro/live_slip.h"

#include <QVariantMap>

namespace fixture {

// The member with the named fields of the member table (the rest Null), by position and by name alike.
giro::LiveMember liveMember(const QVariantMap &fields, const QList<members::DuesRow> &rows = {}, qint64 codeman = 7);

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

// Where the frame put the row: the size from 크기 (10 below 1) and 크기's leading number as typed.
struct LivePen {
    double x = 20;
    double y = 30;
    double size = 10;
    QString font = QStringLiteral("바탕체");
    double typed = 10;
};
// A row of 내용 `content` drawn with that pen; what it drew.
giro::DrawnSlip drawItem(giro::ItemFamily family, const QString &content, const giro::LiveMember &member,
                         const giro::LiveRun &run, const LivePen &pen = {});

// Every text drawn, joined in the order drawn.
QString joinedTexts(const giro::DrawnSlip &out);

} // namespace fixture
