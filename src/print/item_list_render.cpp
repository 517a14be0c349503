/*
 * Draws a page of the item list by placing texts at millimetre positions on a grid of byte cells.
 * The body font size fixes the cell width and the line height through itemListGeometry.
 * itemColumns turns the ticked rows and their widths into x positions, once for the upper and once
 * for the lower line, and drawItemListPage uses the same columns for the captions and for the
 * members' values, which keeps the two aligned.
 */
#include "print/item_list_render.h"
#include "print/print_kind.h"

#include "common/byte_text.h"
#include "print/option_number.h"

#include <QDate>
#include <cmath>

namespace print {

namespace {

constexpr double kX0 = 3;
constexpr double kY0 = 14;
constexpr int kNumberCells = 5;
constexpr int kRuleLength = 456;

int widthCells(const ItemRow &row)
{
    // The upper bound keeps the conversion to int in range, and a NaN fails the comparison and
    // gives 0. Fractions are cut off: 12.7 counts as 12 cells.
    const double w = optionNumber(row.width);
    return w > 0 && w < 1e6 ? int(w) : 0;
}

// The distance to the next column: the width, or for a narrow ticked row at least its caption.
int advanceCells(const ItemRow &row, const QString &caption)
{
    // A ticked width of 6 under a caption of 8 bytes moves the next column by 8, so the caption is
    // not overprinted. From 10 cells on the width stands as given, and 0 stays 0.
    const int w = widthCells(row);
    if (row.checked() && w > 0 && w < 10)
        return std::max(w, LenH(caption));
    return w;
}

QString recordNumber(int number)
{
    return QString::number(number).rightJustified(4, QLatin1Char(' '));
}

} // namespace

ItemListGeometry itemListGeometry(double points)
{
    // Size 10 gives a cell of 2 / 10 * 2 + 1.7 = 2.1 mm and a line of 3.7 mm.
    const double s = points < 1 ? 10 : points;
    return {(s - 8) / 10 * 2 + 1.7, s * 0.37};
}

QString itemCaption(const ItemRow &row, const QStringList &itemTexts, const members::Captions &captions)
{
    if (row.item < 0 || row.item >= kItemCount)
        return QString();
    return itemHeading(row.item, itemTexts, captions);
}

QList<ItemColumn> itemColumns(const ItemLine &line, const QStringList &itemTexts, const members::Captions &captions,
                              double cell, double canvasWidth)
{
    QList<ItemColumn> columns;
    int ticked = 0;
    for (int i = 0; i < kPrintedItemRows; ++i)
        ticked += line[i].checked() ? 1 : 0;
    int a = 0;
    for (int i = 0; i < kPrintedItemRows && int(columns.size()) < ticked; ++i) {
        // With 2.1 mm cells on a 210 mm page the walk ends once a reaches 79, as 3 + 99 * 2.1 =
        // 210.9; at 78 the sum is 208.8 and the row still gets its column.
        if (kX0 + a * cell + 20 * cell >= canvasWidth)
            break;
        const ItemRow &row = line[i];
        if (row.checked())
            columns.append({i, kX0 + (kNumberCells + a) * cell});
        // Unticked rows move the position as well, so they leave no gap only while their width is
        // "0", as setRowFlag leaves it.
        a += advanceCells(row, itemCaption(row, itemTexts, captions));
    }
    return columns;
}

void drawItemListPage(PageContext &page)
{
    Primitives &draw = *page.draw;
    page.begin();

    // Without the window's settings, the rows it opens with on a missing option file (unticked widths "0").
    const ItemListSettings fallback{openingItemRows(), true, itemTexts(page.captions)};
    const ItemListSettings *settings = page.run ? page.run->settingsAs<ItemListSettings>() : nullptr;
    const ItemListSettings &s = settings ? *settings : fallback;
    const QStringList texts = s.itemTexts.isEmpty() ? itemTexts(page.captions) : s.itemTexts;

    double title = page.sizes[0], body = page.sizes[1], footer = page.sizes[2];
    const ItemListGeometry g = itemListGeometry(body);
    const double lh = g.lineHeight;
    page.lineHeightMm = lh;
    const double width = draw.canvas().pageMm().width();
    const bool a4Portrait = !page.run || (!page.run->options.continuousPaper && !page.run->options.landscape);

    const QList<ItemColumn> upper = itemColumns(s.rows.upper, texts, page.captions, g.cell, width);
    const QList<ItemColumn> lower = itemColumns(s.rows.lower, texts, page.captions, g.cell, width);
    const bool secondLine = hasSecondLine(s.rows);
    const int recordLines = itemRecordLines(secondLine, s.separatorLine);
    const QString rule(kRuleLength, QLatin1Char('-'));

    draw.psPrnFontSize(title);
    draw.psPrnText(kY0 + 1, a4Portrait ? 36 : 56, page.title);
    draw.psPrnFontSize(body);
    draw.psPrnText(kY0 + 2 * lh, kX0, QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
    draw.psPrnText(kY0 + 2 * lh, a4Portrait ? 175 : 178, QStringLiteral("Page : ") + QString::number(page.page));
    draw.psPrnText(kY0 + 3 * lh, kX0, rule);

    draw.psPrnText(kY0 + 4 * lh, kX0, QStringLiteral("  No"));
    for (const ItemColumn &c : upper)
        draw.psPrnText(kY0 + 4 * lh, c.x, itemCaption(s.rows.upper[c.row], texts, page.captions));
    if (secondLine)
        for (const ItemColumn &c : lower)
            draw.psPrnText(kY0 + 5 * lh, c.x, itemCaption(s.rows.lower[c.row], texts, page.captions));
    draw.psPrnText(kY0 + 6 * lh, kX0, rule);

    // Values are cut to the row's own width and not to the distance to the next column, which can
    // be larger for a narrow row.
    auto drawLine = [&](double y, const QList<ItemColumn> &columns, const ItemLine &line, const QVariantList &member) {
        for (const ItemColumn &c : columns)
            draw.psPrnText(y, c.x, LeftH(itemValue(line[c.row].item, member), widthCells(line[c.row])));
    };

    double y = kY0 + 7 * lh;
    for (int r = page.firstRecord(); r < page.endRecord(); ++r) {
        const QVariantList member = page.rows->row(r);
        draw.psPrnText(y, kX0, recordNumber(r + 1));
        drawLine(y, upper, s.rows.upper, member);
        if (secondLine)
            drawLine(y + lh, lower, s.rows.lower, member);
        // With two text lines and the rule recordLines is 3, and the rule lands on y + 2 * lh, the
        // last line of the record.
        if (s.separatorLine)
            draw.psPrnText(y + (recordLines - 1) * lh, kX0, rule);
        y += recordLines * lh;
    }
    // y now stands just below the last member, so on a short page the footer moves up with the
    // data.
    draw.psPrnFontSize(footer);
    draw.psPrnText(y, kX0, page.footer);
}

void registerItemListRenderer() { registerRenderer(kItemList, drawItemListPage); }

} // namespace print
