#pragma once
// The grid's selection over the member list: rows by their 0-based position in the list as loaded (a list rebuild
// starts a new selection). A run of positions selected at once (select-all, a range) is kept as the run and the
// rows left out of it, so selecting 50,000 rows costs no per-row work; single rows added by hand follow in the
// order they were added. The order of the items is the run in list order, then the single rows.
#include <QList>
#include <QVector>
#include <set>

namespace roster {

class Selection {
public:
    // Nothing selected.
    void clear();
    // The positions first..last (inclusive) except those given; any earlier selection is dropped.
    void selectRun(int first, int last, const QList<int> &leftOut = {});
    // Adds a row at the end (nothing when it is selected already).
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

    // The rule of the record display and the grid's key handler: a selection of at most one row becomes exactly
    // the current row; a block of two or more is left alone.
    void followCurrent(int current);

private:
    bool inRun(int row) const { return runFirst_ <= row && row <= runLast_; }

    int runFirst_ = 0;
    int runLast_ = -1;           // an empty run when below runFirst_
    std::set<int> leftOut_;      // rows of the run that are not selected
    QVector<int> singles_;       // rows outside the run, in the order added
};

} // namespace roster
