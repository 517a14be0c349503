#include "support/live_items.h"

#include "platform/vb.h"

#include <QtGlobal>

namespace fixture {

DrawnItem drawItem(giro::ItemFamily family, const giro::GiroRow &row, const giro::LiveMember &member,
                   const giro::LiveRun &run, double x, double y, double size, const QString &font,
                   const giro::SlipState &slip)
{
    const giro::ItemHandler handler = giro::itemHandler(family);
    if (!handler)
        qFatal("no handler for the family");
    DrawnItem d;
    d.slip = slip;
    giro::RowPen pen(d.out, x, y, size, font, vb::Val(row.size));
    giro::ItemCall call{row, member, run, d.slip, pen};
    handler(call);
    d.boldAfter = pen.bold();
    d.fontAfter = pen.font();
    return d;
}

QString joinedTexts(const giro::DrawnSlip &out)
{
    QString text;
    for (const giro::SlipText &t : out.texts)
        text += t.text;
    return text;
}

} // namespace fixture
