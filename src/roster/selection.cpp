/*
 * Keeps a selection as one run with exceptions plus a list of hand-added rows. inRun decides
 * whether leftOut_ or singles_ answers for a row, so no row is counted twice. The counting and
 * indexing rely on leftOut_ holding only rows of the run, which selectRun, add and remove
 * maintain.
 */
#include "roster/selection.h"

#include <algorithm>

namespace roster {

void Selection::clear()
{
    runFirst_ = 0;
    runLast_ = -1;
    leftOut_.clear();
    singles_.clear();
}

void Selection::selectRun(int first, int last, const QList<int> &leftOut)
{
    clear();
    if (last < first)
        return;
    runFirst_ = first;
    runLast_ = last;
    for (int r : leftOut)
        if (inRun(r))
            leftOut_.insert(r);
}

void Selection::add(int row)
{
    if (contains(row))
        return;
    // An unselected row inside the run must be in leftOut_; erasing it there returns the row to
    // its list position, not to the end.
    if (inRun(row))
        leftOut_.erase(row);
    else
        singles_.append(row);
}

void Selection::remove(int row)
{
    if (inRun(row))
        leftOut_.insert(row);
    else
        singles_.removeOne(row);
}

bool Selection::contains(int row) const
{
    return inRun(row) ? leftOut_.count(row) == 0 : singles_.contains(row);
}

int Selection::count() const
{
    const int run = runLast_ >= runFirst_ ? runLast_ - runFirst_ + 1 - int(leftOut_.size()) : 0;
    return run + int(singles_.size());
}

int Selection::item(int i) const
{
    if (i < 0 || i >= count())
        return -1;
    const int run = count() - int(singles_.size());
    if (i >= run)
        return singles_[i - run];
    // The i-th selected row of the run: step over every left-out row at or before it.
    int row = runFirst_ + i;
    // Works because the set iterates in ascending order. Run 10..15 without 11 and 12, i = 1: row
    // starts at 11, moves to 12, then to 13, which is the second selected row.
    for (int out : leftOut_) {
        if (out > row)
            break;
        ++row;
    }
    return row;
}

QVector<int> Selection::items() const
{
    QVector<int> out;
    out.reserve(count());
    // The set is in ascending order like r, so one iterator keeps pace and no lookup per row is
    // needed.
    auto skip = leftOut_.begin();
    for (int r = runFirst_; r <= runLast_; ++r) {
        if (skip != leftOut_.end() && *skip == r) {
            ++skip;
            continue;
        }
        out.append(r);
    }
    out += singles_;
    return out;
}

void Selection::followCurrent(int current)
{
    if (count() > 1)
        return;
    clear();
    if (current >= 0)
        singles_.append(current);
}

} // namespace roster
