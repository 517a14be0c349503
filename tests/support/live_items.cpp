/*
 * Prepares what an item handler needs, calls it and gathers what it leaves behind. The full
 * drawItem looks the handler up and returns the drawing with the slip and pen state; the short one
 * builds the row from a text and a pen and keeps only the drawing.
 */
#include "support/live_items.h"

#include "platform/vb.h"
#include "support/member_rows.h"

#include <QtGlobal>

namespace fixture {

giro::LiveMember liveMember(const QVariantMap &fields, const QList<members::DuesRow> &rows, qint64 codeman)
{
    giro::LiveMember m;
    m.codeman = codeman;
    const QVariantList row = memberRow(fields);
    m.fields = QVector<QVariant>(row.begin(), row.end());
    const QStringList &names = memberFieldNames();
    // Names and row share the table's field order, so one index serves both.
    for (qsizetype i = 0; i < names.size(); ++i)
        m.named.insert(names.at(i), row.at(i));
    m.rows = rows;
    return m;
}

DrawnItem drawItem(giro::ItemFamily family, const giro::GiroRow &row, const giro::LiveMember &member,
                   const giro::LiveRun &run, double x, double y, double size, const QString &font,
                   const giro::SlipState &slip)
{
    const giro::ItemHandler handler = giro::itemHandler(family);
    if (!handler)
        qFatal("no handler for the family");
    // The handler works on this copy of the slip state, so the caller's stays as it was. The pen
    // draws into d.out, so d has to exist first.
    DrawnItem d;
    d.slip = slip;
    giro::RowPen pen(d.out, x, y, size, font, vb::Val(row.size));
    giro::ItemCall call{row, member, run, d.slip, pen};
    handler(call);
    d.boldAfter = pen.bold();
    d.fontAfter = pen.font();
    return d;
}

giro::DrawnSlip drawItem(giro::ItemFamily family, const QString &content, const giro::LiveMember &member,
                         const giro::LiveRun &run, const LivePen &pen)
{
    giro::GiroRow row;
    row.content = content;
    row.size = QString::number(pen.typed);
    return drawItem(family, row, member, run, pen.x, pen.y, pen.size, pen.font).out;
}

QString joinedTexts(const giro::DrawnSlip &out)
{
    QString text;
    for (const giro::SlipText &t : out.texts)
        text += t.text;
    return text;
}

} // namespace fixture
