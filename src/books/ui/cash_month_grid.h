#pragma once
// The cash book's grid of one month with the totals under it: the number of entries, 월계 (the month's income and
// expense), 월누계 (from January) and the balance. The grid's current row is highlighted.
#include "books/cash_book.h"

#include <QObject>
#include <array>

class QLabel;
class QTableWidget;
class QWidget;

class CashMonthGrid : public QObject {
    Q_OBJECT
public:
    explicit CashMonthGrid(QWidget *window);

    // The month's rows and totals, none highlighted; a book without months keeps the totals' design captions.
    void fill(const books::MonthView &shown, bool bookHasMonths);
    // Grid row `row` (from 1) shows the entry.
    void writeRow(int row, const books::CashEntry &entry);
    // Row `row` (from 1) highlighted, the one highlighted before plain again.
    void highlight(int row);
    int highlighted() const { return highlighted_; }

    QTableWidget *xGrdScore = nullptr;
    QLabel *lblCount = nullptr;
    std::array<QLabel *, 3> Label2{};   // 0 월계, 2 누계
    std::array<QLabel *, 4> lbltotal{};
    QLabel *gLblJanA = nullptr;

private:
    int highlighted_ = -1;   // the grid's tag
};
