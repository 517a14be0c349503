#pragma once
// What every benchmark prints: the median of repeated runs, beside the same work done by a baseline.
#include <QString>
#include <functional>

namespace bench {

// The median wall-clock time of `runs` runs of the work, in milliseconds.
double medianMs(int runs, const std::function<void()> &work);

// One line: what, our time, the baseline's time, and their ratio.
void report(const QString &what, double ours, double bare);

} // namespace bench
