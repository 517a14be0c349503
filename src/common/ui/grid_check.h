#pragma once
// The check-box column of a grid, as the member lists and result lists use it. The grid keeps the layout it has
// always had: row 0 is the header row (its column-0 cell is the "all" box) and the data rows are 1 to the last.
// Column 0 of a row shows a check box (the item's check state; no check state means no box yet) and its text
// mirrors the box: "     1" checked, "     0" unchecked. The grid's "Tag" property holds the number of the row
// last highlighted, or "" before the first click.
#include <QColor>

class QTableWidget;

// Whether row `row` is checked (its column-0 box shows a tick).
bool GridChecked(const QTableWidget *grid, int row);
// Sets row `row`'s box and its mirrored text.
void SetGridCheck(QTableWidget *grid, int row, bool checked);

// The text colour of a row that is not highlighted.
inline QColor gridPlainText() { return QColor(64, 0, 64); }

// The grid's click rule, for its current (clicked) cell: in column 0 a data row's box toggles, and the header's
// box toggles and inverts every data row's box one by one (the last row is then current); then, for a data row,
// the row noted in the Tag loses its highlight unless it is checked, and the current row is highlighted (or, when
// it is the noted row and unchecked, shown plain), and its number is noted in the Tag.
// Column 0's items should not be user-checkable, so that only this rule changes the boxes.
void GridCheckClick(QTableWidget *grid);
