/*
 * Keeps a table's check column and row highlight in step with clicks. GridCheckClick first toggles
 * boxes through SetGridCheck, then repaints rows according to the new box states, using the grid's
 * Tag property to remember the row between calls. Box states are read from column 0's check-state
 * role, and the highlight covers the columns from 1 on. Writing to a cell without an item makes
 * one; reading such a cell does not.
 */
#include "common/ui/grid_check.h"


#include <QPalette>
#include <QTableWidget>

namespace {

QTableWidgetItem *itemAt(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    return item;
}

// Not the opposite of GridChecked: a row with no check state yet answers false to both.
bool showsUnchecked(const QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid->item(row, 0);
    const QVariant state = item ? item->data(Qt::CheckStateRole) : QVariant();
    return state.isValid() && state.toInt() == Qt::Unchecked;
}

void paintRow(QTableWidget *grid, int row, bool highlighted)
{
    const QPalette pal = grid->palette();
    // The Active group is named so that the highlight keeps its colour when the window is
    // inactive.
    const QBrush back = highlighted ? pal.brush(QPalette::Active, QPalette::Highlight) : QBrush(Qt::white);
    const QBrush text = highlighted ? QBrush(Qt::white) : QBrush(gridPlainText());
    for (int c = 1; c < grid->columnCount(); ++c) {
        QTableWidgetItem *item = itemAt(grid, row, c);
        item->setBackground(back);
        item->setForeground(text);
    }
}

// Toggles the box of the current cell's row: an unchecked box becomes checked, anything else (a checked box or
// none yet) becomes unchecked.
void toggle(QTableWidget *grid, int row)
{
    SetGridCheck(grid, row, showsUnchecked(grid, row));
}

} // namespace

bool GridChecked(const QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid ? grid->item(row, 0) : nullptr;
    const QVariant state = item ? item->data(Qt::CheckStateRole) : QVariant();
    return state.isValid() && state.toInt() == Qt::Checked;
}

void SetGridCheck(QTableWidget *grid, int row, bool checked)
{
    if (!grid || row < 0 || row >= grid->rowCount() || grid->columnCount() < 1)
        return;
    QTableWidgetItem *item = itemAt(grid, row, 0);
    item->setText(checked ? QStringLiteral("     1") : QStringLiteral("     0"));
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void GridCheckClick(QTableWidget *grid)
{
    if (!grid || grid->columnCount() < 1)
        return;
    grid->setUpdatesEnabled(false);
    const int last = grid->rowCount() - 1;
    // NoUpdate moves the current cell without touching the selection.
    auto setCurrent = [&](int row, int column) {
        grid->setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
    };

    if (grid->currentColumn() == 0 && grid->currentRow() >= 0) {
        const int row = grid->currentRow();
        toggle(grid, row);
        if (row == 0) {
            // Each row is inverted on its own, not set to the header's new state.
            for (int r = 1; r <= last; ++r) {
                setCurrent(r, 0);
                toggle(grid, r);
            }
        }
    }

    // Read again because a header click leaves the last row current, and that row is then the one
    // highlighted.
    const int row = grid->currentRow();
    if (last >= 1 && row >= 1 && row <= last) {
        const QString tag = grid->property("Tag").toString();
        bool tagIsRow = false;
        // A blank or non-numeric Tag leaves tagIsRow false, so no earlier row is repainted.
        const int noted = tag.trimmed().isEmpty() ? -1 : tag.trimmed().toInt(&tagIsRow);
        if (tagIsRow && noted >= 1 && noted <= last && !GridChecked(grid, noted)) {
            // The row highlighted before loses its highlight; a checked row keeps it.
            paintRow(grid, noted, false);
        }
        setCurrent(row, 0);
        // With Tag "2" and row 2 clicked, the row is highlighted if its box is now checked, else
        // plain. The Tag stays "2", so further clicks on the unchecked row keep it plain.
        paintRow(grid, row, !(tagIsRow && noted == row && !GridChecked(grid, row)));
        grid->setProperty("Tag", QString::number(row));
    }
    grid->setUpdatesEnabled(true);
}
