/*
 * Draws one month of cash entries in a table with its totals below. fill replaces the rows and
 * totals and forgets the highlight, writeRow renews a single row, and highlight moves the coloured
 * mark. Rows passed in and kept in highlighted_ count from 1, table rows from 0, so the class
 * subtracts 1 when it touches the table.
 */
#include "books/ui/cash_month_grid.h"

#include "books/ui/cash_controls.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

using books::ui::label;
using twips::place;

namespace {

const QColor kHighlight(0, 64, 128);
// highlight puts this colour back when a row loses its mark, so it has to match what writeRow
// gives new cells.
const QColor kPlainText(64, 0, 64);

} // namespace

CashMonthGrid::CashMonthGrid(QWidget *window) : QObject(window)
{
    xGrdScore = place(new QTableWidget(2, 5), window, "xGrdScore", 1260, 1920, 10785, 5985);
    xGrdScore->setHorizontalHeaderLabels({QStringLiteral("날짜"), QStringLiteral("적요"), QStringLiteral("수입"),
                                          QStringLiteral("지출"), QStringLiteral("내용")});
    xGrdScore->verticalHeader()->hide();
    xGrdScore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off, which leaves the painting in highlight as the mark of the current
    // row.
    xGrdScore->setSelectionMode(QAbstractItemView::NoSelection);
    xGrdScore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    xGrdScore->horizontalHeader()->setStretchLastSection(true);
    const double widths[5] = {1150, 4065, 1410, 1425, 2745};
    for (int c = 0; c < 5; ++c)
        xGrdScore->setColumnWidth(c, twips::px(widths[c]));

    lblCount = label(window, "lblCount", QStringLiteral("Count"), 1260, 8010, 1035, 255);
    const QString blue = QStringLiteral("color: blue;");
    Label2[0] = label(window, "Label2_0", QStringLiteral("월  계"), 3840, 8070, 1575, 315);
    Label2[2] = label(window, "Label2_2", QStringLiteral("월누계"), 3840, 8430, 1575, 315);
    const double totalLefts[2] = {5520, 7080}, totalWidths[2] = {1515, 1575};
    const char *totalNames[4] = {"lbltotal_0", "lbltotal_1", "lbltotal_2", "lbltotal_3"};
    // i % 2 picks the column and i < 2 the line: i = 3 lands at left 7080, top 8430, the year's
    // expense.
    for (int i = 0; i < 4; ++i) {
        lbltotal[i] = label(window, totalNames[i], QString(), totalLefts[i % 2], i < 2 ? 8070 : 8430,
                            totalWidths[i % 2], 315, Qt::AlignRight | Qt::AlignVCenter);
        lbltotal[i]->setStyleSheet(blue);
    }
    gLblJanA = label(window, "gLblJanA", QStringLiteral("잔액"), 9030, 8430, 1965, 315, Qt::AlignCenter);
    for (QLabel *l : {Label2[0], Label2[2], gLblJanA})
        l->setStyleSheet(blue);
}

void CashMonthGrid::fill(const books::MonthView &shown, bool bookHasMonths)
{
    xGrdScore->clearContents();
    // The coloured cells went with clearContents, so there is no old row left to restore.
    highlighted_ = -1;
    // An empty month keeps one blank row without items. Code that takes a table row as an entry
    // index must check it against the entries.
    xGrdScore->setRowCount(std::max(1, int(shown.entries.size())));
    for (int i = 0; i < shown.entries.size(); ++i)
        writeRow(i + 1, shown.entries[i]);
    const books::TotalCaptions c = books::totalCaptions(shown);
    lblCount->setText(c.count);
    if (bookHasMonths) {   // an empty book keeps the design captions
        Label2[0]->setText(c.monthCaption);
        Label2[2]->setText(c.yearCaption);
        gLblJanA->setText(c.balance);
    }
    lbltotal[0]->setText(c.monthIncome);
    lbltotal[1]->setText(c.monthExpense);
    lbltotal[2]->setText(c.yearIncome);
    lbltotal[3]->setText(c.yearExpense);
}

void CashMonthGrid::writeRow(int row, const books::CashEntry &e)
{
    // The last five characters drop the year: "2024-03-15" shows as "03-15".
    const QString cells[5] = {e.date.right(5), e.summary, books::amountText(e.income), books::amountText(e.expense),
                              e.content};
    for (int c = 0; c < 5; ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment((c == 2 || c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        item->setForeground(kPlainText);
        // The new item replaces the old one along with its background, so a rewritten row is plain
        // until highlight is called for it.
        xGrdScore->setItem(row - 1, c, item);
    }
}

void CashMonthGrid::highlight(int row)
{
    auto paint = [this](int r, const QColor &back, const QColor &text) {
        // Cells of a blank row have no item and are skipped.
        for (int c = 0; c < 5; ++c)
            if (QTableWidgetItem *item = xGrdScore->item(r - 1, c)) {
                item->setBackground(back);
                item->setForeground(text);
            }
    };
    // The old row is restored before the new one is painted. In the other order, highlighting the
    // same row twice would leave it plain.
    if (highlighted_ > 0 && highlighted_ <= xGrdScore->rowCount())
        paint(highlighted_, Qt::white, kPlainText);
    paint(row, kHighlight, Qt::white);
    highlighted_ = row;
}
