#pragma once
// What every benchmark prints: the median (or another percentile) of repeated runs, beside the same work done by
// a baseline.
#include <QString>
#include <functional>
#include <vector>

namespace bench {

// A member-file benchmark's size from its command line: the members (first argument) and the years of dues
// (second), 50,000 and 5 when not given.
struct FileSize {
    int members = 50000;
    int years = 5;
};
FileSize fileSize(int argc, char **argv);

// The wall-clock times of `runs` runs of the work, in milliseconds, sorted. `prepare`, when given, runs before each
// run and is not timed (a cache emptied, a row chosen).
std::vector<double> timesMs(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {});
// Ours and the baseline run in turns, so that both see the same load of the machine; each list sorted. `prepare`,
// when given, runs before every run of either and is not timed.
struct PairedTimes {
    std::vector<double> ours, bare;         // wall clock, milliseconds
    std::vector<double> oursCpu, bareCpu;   // processor time of this thread, milliseconds
};
PairedTimes pairedTimesMs(int runs, const std::function<void()> &ours, const std::function<void()> &bare,
                          const std::function<void()> &prepare = {});
// The lines of a paired measurement: the medians of both clocks and the fastest runs.
void reportPaired(const QString &what, const PairedTimes &t);

// The p-th percentile (0..100) of sorted times: the time that p per cent of the runs did not exceed.
double percentile(const std::vector<double> &sorted, int p);
// The median wall-clock time of `runs` runs of the work, in milliseconds.
double medianMs(int runs, const std::function<void()> &work);

// One line: what, our time, the baseline's time, and their ratio.
void report(const QString &what, double ours, double bare);
// One line for work that has no baseline doing the same: what and our time.
void reportAlone(const QString &what, double ours);

} // namespace bench
