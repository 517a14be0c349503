#pragma once
// The page of the address book with chosen items (print kind 4): the title, date and page number, the caption row
// of the ticked items, then the page's members one or two lines each, cut to their columns, and the footer.
#include "print/item_list.h"
#include "print/renderer.h"

namespace print {

// The geometry of a page at body size `points` (a size below 1 counts 10): one cell is one byte of code page 949.
struct ItemListGeometry {
    double cell = 2.1;         // mm
    double lineHeight = 3.7;   // mm
};
ItemListGeometry itemListGeometry(double points);

// One column of a line: the row it comes from and its x.
struct ItemColumn {
    int row = 0;               // 0..19
    double x = 0;              // mm
};

// The columns a line prints on a canvas `canvasWidth` mm wide: its ticked rows among rows 0..19 at their x, up to
// the first row (ticked or not) that would start 15 cells or less from the right edge.
QList<ItemColumn> itemColumns(const ItemLine &line, const QStringList &itemTexts, const members::Captions &captions,
                              double cell, double canvasWidth);

// The caption a row prints in the caption row.
QString itemCaption(const ItemRow &row, const QStringList &itemTexts, const members::Captions &captions);

// Draws the current page (the run's ItemListSettings; the option window's defaults when it has none).
void drawItemListPage(PageContext &page);

void registerItemListRenderer();

} // namespace print
