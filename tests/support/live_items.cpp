#include "support/live_items.h"

#include "support/member_rows.h"

#include <QtGlobal>

namespace fixture {

giro::LiveMember liveMember(const QVariantMap &fields, const QList<roster::DuesRow> &rows, qint64 codeman)
{
    giro::LiveMember m;
    m.codeman = codeman;
    const QVariantList row = memberRow(fields);
    m.fields = QVector<QVariant>(row.begin(), row.end());
    const QStringList &names = memberFieldNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        m.named.insert(names.at(i), row.at(i));
    m.rows = rows;
    return m;
}

giro::DrawnSlip drawItem(giro::ItemFamily family, const QString &content, const giro::LiveMember &member,
                         const giro::LiveRun &run, const LivePen &pen)
{
    giro::GiroRow row;
    row.content = content;
    row.size = QString::number(pen.typed);
    giro::DrawnSlip out;
    giro::SlipState slip;
    giro::RowPen rowPen(out, pen.x, pen.y, pen.size, pen.font, pen.typed);
    giro::ItemCall call{row, member, run, slip, rowPen};
    const giro::ItemHandler handler = giro::itemHandler(family);
    if (!handler)
        qFatal("no handler for the family");
    handler(call);
    return out;
}

} // namespace fixture
