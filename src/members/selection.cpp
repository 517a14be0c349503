/*
 * Keeps an ordered selection of row numbers without storing each row of a large block: one
 * inclusive run with its exceptions, plus single rows filed under rising order numbers. The run
 * has an order number too, and singles numbered below it come first. singlesBeforeRun_ holds how
 * many those are, and it must stay in step with leftOut_ and the maps, because counting and
 * indexing are computed from them.
 */
#include "members/selection.h"

#include <algorithm>

namespace members {

void Selection::clear()
{
    runFirst_ = 0;
    runLast_ = -1;
    // nextOrder_ is not reset. With runOrder_ at 0, singles added while there is no run count as
    // standing after it, which agrees with singlesBeforeRun_ being 0.
    runOrder_ = 0;
    leftOut_.clear();
    singles_.clear();
    singleOrder_.clear();
    singlesBeforeRun_ = 0;
}

void Selection::selectRun(int first, int last, const QList<int> &leftOut)
{
    clear();
    if (last < first)
        return;
    runFirst_ = first;
    runLast_ = last;
    runOrder_ = nextOrder_++;
    // Rows outside the run must stay out of leftOut_, since runCount() subtracts its whole size.
    for (int r : leftOut)
        if (inRun(r))
            leftOut_.insert(r);
}

void Selection::extendToRun(int first, int last)
{
    if (last < first)
        return;
    // Only the rows known one by one are visited: the singles, and the rows left out of an earlier run.
    std::set<int> keep;
    for (const auto &[order, row] : singles_)
        if (row >= first && row <= last)
            keep.insert(row);
    // A first run takes a fresh number, which puts it after the existing singles; a later one
    // keeps its place.
    if (runLast_ < runFirst_)
        runOrder_ = nextOrder_++;
    runFirst_ = first;
    runLast_ = last;
    leftOut_ = std::move(keep);
    singlesBeforeRun_ = 0;
    for (const auto &[order, row] : singles_)
        if (order < runOrder_)
            ++singlesBeforeRun_;
}

void Selection::addRows(int first, int last)
{
    if (runLast_ < runFirst_) {
        extendToRun(first, last);
        return;
    }
    for (int row = first; row <= last; ++row)
        add(row);
}

void Selection::add(int row)
{
    if (contains(row))
        return;
    if (inRun(row)) {
        leftOut_.erase(row);
        return;
    }
    const quint64 order = nextOrder_++;
    singles_.emplace(order, row);
    singleOrder_.insert(row, order);
}

void Selection::remove(int row)
{
    const auto single = singleOrder_.constFind(row);
    if (single != singleOrder_.cend()) {
        // A single row inside the run is left out of it already.
        if (*single < runOrder_)
            --singlesBeforeRun_;
        singles_.erase(*single);
        singleOrder_.erase(single);
        return;
    }
    if (inRun(row))
        leftOut_.insert(row);
}

bool Selection::contains(int row) const
{
    return singleOrder_.contains(row) || (inRun(row) && leftOut_.count(row) == 0);
}

int Selection::runCount() const
{
    return runLast_ >= runFirst_ ? runLast_ - runFirst_ + 1 - int(leftOut_.size()) : 0;
}

int Selection::count() const
{
    return runCount() + int(singles_.size());
}

int Selection::runItem(int i) const
{
    // The i-th selected row of the run: step over every left-out row at or before it.
    int row = runFirst_ + i;
    // With run 10..20, rows 11 and 13 left out and i = 2, row goes 12, 13, 14.
    for (int out : leftOut_) {
        if (out > row)
            break;
        ++row;
    }
    return row;
}

int Selection::item(int i) const
{
    if (i < 0 || i >= count())
        return -1;
    const int run = runCount();
    if (i >= singlesBeforeRun_ && i < singlesBeforeRun_ + run)
        return runItem(i - singlesBeforeRun_);
    // The newest single is read directly, as std::next below walks the map node by node.
    if (i == count() - 1)
        return singles_.rbegin()->second;
    const int single = i < singlesBeforeRun_ ? i : i - run;
    return std::next(singles_.begin(), single)->second;
}

QVector<int> Selection::items() const
{
    QVector<int> out;
    out.reserve(count());
    forEachItem([&](int row) { out.append(row); });
    return out;
}

void Selection::followCurrent(int current)
{
    if (count() > 1)
        return;
    clear();
    if (current >= 0)
        add(current);
}

} // namespace members
