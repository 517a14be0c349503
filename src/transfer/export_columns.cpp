/*
 * Turns the choices in the column boxes into the list of export columns and keeps boxes 2 and up
 * in an option file. Boxes 0 and 1 hold the sort keys, so order line i always belongs to box i +
 * 2.
 */
#include "transfer/export_columns.h"

#include "platform/option_file.h"
#include "platform/vb.h"

namespace transfer {

OrderLines defaultColumnOrder(int sortFirst, int sortSecond)
{
    OrderLines order{};
    int n = 0;
    for (int &box : order) {
        // A loop and not an if, because the keys can be neighbours: with keys 3 and 4, box value 2
        // is followed by 5. Two different keys in 0..33 make the last value 33.
        while (n == sortFirst || n == sortSecond)
            ++n;
        box = n++;
    }
    return order;
}

ColumnBoxes columnBoxes(int sortFirst, int sortSecond, const OrderLines &order)
{
    ColumnBoxes boxes{};
    boxes[0] = sortFirst;
    boxes[1] = sortSecond;
    for (int i = 0; i < kOrderLines; ++i)
        boxes[i + 2] = order[i];
    return boxes;
}

OrderLines orderOf(const ColumnBoxes &boxes)
{
    OrderLines order{};
    for (int i = 0; i < kOrderLines; ++i)
        order[i] = boxes[i + 2];
    return order;
}

std::optional<OrderLines> readOrderFile(const QString &programFolder, const QString &name)
{
    OptionFile f(OptionFile::optionPath(programFolder, name));
    if (!f.load())
        return std::nullopt;
    OrderLines order;
    // Filled first, so skipped and absent lines stay without a choice.
    order.fill(kNoColumn);
    for (int i = 0; i < kOrderLines && i < f.lines.size(); ++i) {
        const QString v = f.textAt(i);
        if (!vb::IsNumeric(v))
            continue;
        const double n = vb::Val(v);
        // "5.5" fails the comparison with its whole part and "35" the upper limit; -1 passes as an
        // explicit empty box.
        if (n == int(n) && n >= kNoColumn && n <= kLastChoice)
            order[i] = int(n);
    }
    return order;
}

void writeOrderFile(const QString &programFolder, const QString &name, const OrderLines &order)
{
    OptionFile f(OptionFile::optionPath(programFolder, name));
    for (int i = 0; i < kOrderLines; ++i)
        f.setNumber(i, order[i]);
    f.save();
}

QList<ExportColumn> exportColumns(bool userOrder, const ColumnBoxes &boxes, const QStringList &fieldNames,
                                  const QStringList &captions)
{
    QList<ExportColumn> columns;
    for (int c = 0; c < kColumnBoxes; ++c) {
        const int p = userOrder ? boxes[c] : c;
        // A bad position still adds an empty column, which keeps the later columns in their
        // places.
        if (p < 0 || p > kLastChoice || p >= fieldNames.size())
            columns << ExportColumn{};
        else
            columns << ExportColumn{fieldNames.at(p), captions.value(p)};
    }
    columns << ExportColumn{QStringLiteral("메모1"), QStringLiteral("인물메모")}
            << ExportColumn{QStringLiteral("메모2"), QStringLiteral("기타메모")};
    return columns;
}

} // namespace transfer
