#pragma once
// Live slip items called the way the slip calls them: a member built from named fields, one layout row, the run,
// and the handler found through the slip's family table.
#include "giro/live_slip.h"

#include <QVariantMap>

namespace fixture {

// The member with the named fields of the member table (the rest Null), by position and by name alike.
giro::LiveMember liveMember(const QVariantMap &fields, const QList<roster::DuesRow> &rows = {}, qint64 codeman = 7);

// Where the frame put the row and what it set: the size from 크기 (10 below 1) and 크기's leading number as typed.
struct LivePen {
    double x = 20;
    double y = 30;
    double size = 10;
    QString font = QStringLiteral("바탕체");
    double typed = 10;
};

// One row drawn by its family's handler; fails the test program when the family has none.
giro::DrawnSlip drawItem(giro::ItemFamily family, const QString &content, const giro::LiveMember &member,
                         const giro::LiveRun &run, const LivePen &pen = {});

} // namespace fixture
