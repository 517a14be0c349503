#pragma once
// How every benchmark times its work: ours and its baselines run in turns, run by run, so that a change of the
// machine's load falls on both; each is reported as the medians of its wall and processor times, with the median of
// the ratios of ours to the baseline pair by pair.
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

// One side of a measurement: its work, and a step before each of its runs that is not timed (a fresh copy of a
// file, a cache emptied, a row chosen). A baseline names itself: what it is, as its report line shows it.
struct Side {
    QString name;
    std::function<void()> work;
    std::function<void()> prepare = {};
};

// The times of a side's runs in milliseconds, in the order they ran: wall clock and processor time (this process's
// threads and the child processes it waited for, such as the reader process).
struct Runs {
    std::vector<double> wall, cpu;
    // The p-th percentile (0..100) of each clock; 50 is the median.
    double wallAt(int p) const;
    double cpuAt(int p) const;
};

// Ours beside its baselines. Where there are several (two plans of one statement), the ratio is taken against the
// one with the faster median wall time.
struct Comparison {
    Runs ours;
    std::vector<QString> names;
    std::vector<Runs> bare;
    size_t chosen = 0;
    double wallRatio = 0;   // the median of ours / the chosen baseline, pair by pair
    double cpuRatio = 0;

    bool hasBaseline() const { return !bare.empty(); }
    const Runs &baseline() const { return bare.at(chosen); }
    const QString &baselineName() const { return names.at(chosen); }
};

// `runs` rounds, each one run of ours and one of every baseline, each run after its side's prepare. The order turns
// every round (ours first, then the baselines; then the baselines the other way round, then ours), so that no side
// always follows another.
Comparison measure(int runs, const Side &ours, const std::vector<Side> &baselines);
// The block of a comparison: ours, each baseline by name, and the ratios.
void report(const QString &what, const Comparison &c);
// measure, then report.
Comparison compare(const QString &what, int runs, const Side &ours, const std::vector<Side> &baselines);
// The common case: one baseline, one prepare before every run of either.
Comparison compare(const QString &what, int runs, const std::function<void()> &ours, const QString &baselineName,
                   const std::function<void()> &baseline, const std::function<void()> &prepare = {});

// Work that has no baseline doing the same (a part of a measured whole, a start-up that also asks the service):
// `runs` runs of it, and its block saying why there is no baseline.
Comparison alone(const QString &what, int runs, const std::function<void()> &work, const QString &whyNoBaseline,
                 const std::function<void()> &prepare = {});

// Comparisons of the same number of rounds added up round by round, as one whole (the steps of one command timed
// apart): each side's times are the sums of its times in the same round.
Comparison sum(const std::vector<const Comparison *> &parts);

// The p-th percentile (0..100) of times: the time that p per cent of the runs did not exceed.
double percentile(std::vector<double> times, int p);

} // namespace bench
