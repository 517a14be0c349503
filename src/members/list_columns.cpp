/*
 * Decides which member field each of the twenty grid columns shows and how wide it is, from the
 * sort choice and two option files. loadColumnOrder turns the order file into integers, and
 * gridColumns takes them only when validColumnOrder accepts them, so one bad value brings back the
 * default order as a whole. Widths are judged one by one instead: loadColumnWidths reads them as
 * optionals and columnWidths replaces each unusable one, so a bad line costs one column its width.
 */
#include "members/list_columns.h"

#include "platform/option_file.h"
#include "platform/vb.h"

namespace members {

namespace {
GridColumn column(int item, const Captions &captions)
{
    const int position = itemPosition(item);
    // Item -1 looks up its caption under -1 itself, not under the position it maps to.
    return {position, columnCaption(captions, item == -1 ? -1 : position)};
}
} // namespace

bool validColumnOrder(const ColumnOrder &order)
{
    // Tested before the loop, which indexes the first 18 values; later values are not looked at.
    if (order.size() < kGridColumns - 2)
        return false;
    for (int c = 0; c < kGridColumns - 2; ++c)
        if (order[c] < -1 || order[c] > kSerialItem)
            return false;
    return true;
}

QString invalidColumnOrderMessage()
{
    return QStringLiteral("목록순서 화일(옵션/항목순서4.brv)이 올바르지 않아 기본 순서로 보여줍니다.");
}

std::array<GridColumn, kGridColumns> gridColumns(const SortChoice &sort, const std::optional<ColumnOrder> &order,
                                                 const Captions &captions)
{
    std::array<GridColumn, kGridColumns> cols;
    cols[0] = column(sort.first, captions);
    cols[1] = column(sort.second, captions);
    if (order && validColumnOrder(*order)) {
        for (int c = 2; c < kGridColumns; ++c)
            cols[c] = column((*order)[c - 2], captions);
        return cols;
    }
    int n = 0;
    for (int c = 2; c < kGridColumns; ++c) {
        // A loop, since the sort items can be neighbours: with items 0 and 1, n moves on to 2 and
        // the last column gets 19.
        while (n == sort.first || n == sort.second)
            ++n;
        cols[c] = column(n, captions);
        ++n;
    }
    return cols;
}

std::array<double, kGridColumns> columnWidths(const QList<std::optional<double>> &saved)
{
    std::array<double, kGridColumns> w;
    for (int i = 0; i < kGridColumns; ++i) {
        const std::optional<double> v = i < saved.size() ? saved[i] : std::nullopt;
        w[i] = v && *v > 0 ? *v : kDefaultColumnWidth;
    }
    return w;
}

namespace {
const QString kOrderFile = QStringLiteral("항목순서4.brv");
const QString kWidthFile = QStringLiteral("DefColWidth3.brv");
// Lies below -1, so validColumnOrder refuses an order that holds it among its first 18 values.
constexpr int kNotAnItem = -99;

QList<OptionValue> widthLayout()
{
    return QList<OptionValue>(kGridColumns, OptionValue::num(kDefaultColumnWidth));
}
} // namespace

std::optional<ColumnOrder> loadColumnOrder(const QString &programFolder)
{
    OptionFile f(OptionFile::optionPath(programFolder, kOrderFile));
    if (!f.load())
        return std::nullopt;
    ColumnOrder order;
    for (int i = 0; i < f.lines.size() && i < kGridColumns - 2; ++i) {
        const QString v = f.textAt(i);
        const double n = vb::IsNumeric(v) ? vb::Val(v) : kNotAnItem;
        // A fraction is marked rather than cut: 2.5 differs from 2 and becomes kNotAnItem.
        order << (n == int(n) ? int(n) : kNotAnItem);
    }
    return order;
}

std::array<double, kGridColumns> loadColumnWidths(const QString &programFolder)
{
    const OptionFile f = OptionFile::open(OptionFile::optionPath(programFolder, kWidthFile), widthLayout());
    QList<std::optional<double>> saved;
    for (int i = 0; i < kGridColumns; ++i) {
        const QString v = f.textAt(i, QString());
        saved << (i < f.lines.size() && vb::IsNumeric(v) ? std::optional<double>(vb::Val(v)) : std::nullopt);
    }
    return columnWidths(saved);
}

void saveColumnWidths(const QString &programFolder, const std::array<double, kGridColumns> &widths)
{
    // The file is not loaded first, since the loop replaces all twenty defaults.
    OptionFile f(OptionFile::optionPath(programFolder, kWidthFile), widthLayout());
    for (int i = 0; i < kGridColumns; ++i)
        f.setNumber(i, widths[i]);
    f.save();
}

} // namespace members
