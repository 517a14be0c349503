#pragma once
// The one selection of the member list's grid, read by the grid, the record display, the message and mail
// commands and printing: rows by their 0-based position in the list as loaded (a list rebuild starts a new
// selection). A run of positions selected at once (select-all, a range) is kept as the run and the rows left out
// of it, so selecting 50,000 rows costs no per-row work; single rows added by hand are kept in the order they
// were added, before or after the run as they came. The order of the items is: the single rows added before the
// run, the run in list order, the single rows added after it.
#include <QHash>
#include <QList>
#include <QVector>
#include <map>
#include <set>

namespace members {

class Selection {
public:
    // Nothing selected.
    void clear();
    // The positions first..last (inclusive) except those given; any earlier selection is dropped.
    void selectRun(int first, int last, const QList<int> &leftOut = {});
    // Every position first..last: rows selected already keep their place, the others follow in list order.
    void extendToRun(int first, int last);
    // Adds the rows first..last at the end in list order (a shift-click block, the grid's own select-all): without
    // a per-row step while no run is kept yet, row by row otherwise.
    void addRows(int first, int last);
    // Adds a row at the end (nothing when it is selected already). A row left out of the run goes back into it.
    void add(int row);
    // Removes a row (nothing when it is not selected).
    void remove(int row);
    void toggle(int row) { contains(row) ? remove(row) : add(row); }

    bool contains(int row) const;
    int count() const;
    bool isEmpty() const { return count() == 0; }
    // Item i (0-based) in selection order; -1 outside 0..count()-1.
    int item(int i) const;
    // All items in selection order (for the commands that walk the selection).
    QVector<int> items() const;
    // Calls visit(row) for every item in selection order, without building the list.
    template <class Visit> void forEachItem(Visit &&visit) const
    {
        auto single = singles_.begin();
        for (; single != singles_.end() && single->first < runOrder_; ++single)
            visit(single->second);
        // The run in stretches between the rows left out of it.
        auto skip = leftOut_.lower_bound(runFirst_);
        for (int r = runFirst_; r <= runLast_;) {
            const int stop = skip != leftOut_.end() && *skip <= runLast_ ? *skip++ : runLast_ + 1;
            for (; r < stop; ++r)
                visit(r);
            r = stop + 1;
        }
        for (; single != singles_.end(); ++single)
            visit(single->second);
    }

    // The rule of the record display and the grid's key handler: a selection of at most one row becomes exactly
    // the current row; a block of two or more is left alone.
    void followCurrent(int current);

private:
    bool inRun(int row) const { return runFirst_ <= row && row <= runLast_; }
    int runCount() const;
    int runItem(int i) const;

    int runFirst_ = 0;
    int runLast_ = -1;           // an empty run when below runFirst_
    quint64 runOrder_ = 0;       // singles with a lower order number stand before the run
    // Rows of the run that are not part of it: not selected, or selected as a single row (so no row counts twice).
    std::set<int> leftOut_;
    std::map<quint64, int> singles_;   // rows added one by one, by order number
    QHash<int, quint64> singleOrder_;  // row -> its order number
    quint64 nextOrder_ = 1;
    int singlesBeforeRun_ = 0;
};

} // namespace members
