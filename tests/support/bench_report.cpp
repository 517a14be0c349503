/*
 * Times pieces of work against their baselines and prints the medians. measure runs the sides in
 * alternating order through timeOnce, which appends one wall and one processor time per run, so
 * that equal indexes in two Runs belong to the same round. settleRatios then picks the faster
 * baseline and takes the ratios pair by pair, and report prints what it finds in the Comparison.
 * compare and alone join these steps, and sum builds a new Comparison out of finished ones.
 */
#include "bench_report.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace bench {

FileSize fileSize(int argc, char **argv)
{
    FileSize size;
    // An argument that is not a number becomes 0 through atoi, not the default.
    if (argc > 1)
        size.members = std::atoi(argv[1]);
    if (argc > 2)
        size.years = std::atoi(argv[2]);
    return size;
}

namespace {

double ms(const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// Processor time so far, in milliseconds: every thread of this process, and the child processes it has waited for
// (the reader process does the reading of outside files). The machine's other work disturbs it less than the wall
// clock.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6 + ms(children.ru_utime) + ms(children.ru_stime);
}

void timeOnce(const Side &side, Runs &into)
{
    // Runs before either clock starts, so its cost is not counted.
    if (side.prepare)
        side.prepare();
    QElapsedTimer clock;
    clock.start();
    // A child's processor time appears in cpuMs when the child has been waited for, so it falls to
    // the run in which that wait happens.
    const double start = cpuMs();
    side.work();
    into.wall.push_back(double(clock.nsecsElapsed()) / 1e6);
    into.cpu.push_back(cpuMs() - start);
}

// The median of a / b pair by pair (a pair whose baseline took no measurable time left out).
double ratioOfPairs(const std::vector<double> &a, const std::vector<double> &b)
{
    // With a = {4, 6, 9} and b = {2, 0, 3} the middle pair is dropped, the ratios are 2 and 3, and
    // the nearest rank gives 2. If no pair is left the result is 0.
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0)
            ratios.push_back(a[i] / b[i]);
    return percentile(ratios, 50);
}

void settleRatios(Comparison &c)
{
    if (!c.hasBaseline())
        return;
    // Set before baseline() is used below, which reads it. The choice goes by median wall time, a
    // tie keeps the earlier baseline, and the processor ratio is taken against that same one.
    c.chosen = 0;
    for (size_t b = 1; b < c.bare.size(); ++b)
        if (c.bare[b].wallAt(50) < c.bare[c.chosen].wallAt(50))
            c.chosen = b;
    c.wallRatio = ratioOfPairs(c.ours.wall, c.baseline().wall);
    c.cpuRatio = ratioOfPairs(c.ours.cpu, c.baseline().cpu);
}

// The figures first, so that they stand in columns whatever the length of the name after them.
void line(const QString &label, const Runs &r)
{
    std::printf("  %11.3f ms %11.3f ms   %s\n", r.wallAt(50), r.cpuAt(50), label.toUtf8().constData());
}

} // namespace

double Runs::wallAt(int p) const { return percentile(wall, p); }
double Runs::cpuAt(int p) const { return percentile(cpu, p); }

// Takes a copy because it sorts: the caller's times must stay in round order for the pairing.
double percentile(std::vector<double> times, int p)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    // Nearest rank: the smallest time that at least p per cent of the runs reach.
    const size_t rank = size_t(std::ceil(double(std::clamp(p, 0, 100)) / 100 * double(times.size())));
    // For 20 times and p = 90 the rank is 18, the 18th smallest; for 5 times and p = 50 it is
    // ceil(2.5) = 3. p = 0 gives rank 0, which the clamp lifts to 1.
    return times[std::clamp<size_t>(rank, 1, times.size()) - 1];
}

Comparison measure(int runs, const Side &ours, const std::vector<Side> &baselines)
{
    Comparison c;
    c.bare.resize(baselines.size());
    for (const Side &b : baselines)
        c.names.push_back(b.name);
    // At least one round runs, even for runs of 0. With baselines A and B the order is ours, A, B,
    // then B, A, ours; each time still goes to its own side's list, so index i stays round i.
    for (int round = 0; round < std::max(runs, 1); ++round) {
        if (round % 2 == 0) {
            timeOnce(ours, c.ours);
            for (size_t b = 0; b < baselines.size(); ++b)
                timeOnce(baselines[b], c.bare[b]);
        } else {
            for (size_t b = baselines.size(); b-- > 0;)
                timeOnce(baselines[b], c.bare[b]);
            timeOnce(ours, c.ours);
        }
    }
    settleRatios(c);
    return c;
}

void report(const QString &what, const Comparison &c)
{
    std::printf("\n%s\n  %14s %14s   (%zu %s)\n", what.toUtf8().constData(), "median wall", "median cpu", c.ours.wall.size(),
                c.hasBaseline() ? "rounds, ours and its baselines in turns" : "runs");
    line(QStringLiteral("ours"), c.ours);
    for (size_t b = 0; b < c.bare.size(); ++b)
        line((c.bare.size() > 1 && b == c.chosen ? QStringLiteral("baseline*: ") : QStringLiteral("baseline: "))
                 + c.names[b],
             c.bare[b]);
    // With no baselines, names can still hold one entry, the reason that alone puts there.
    if (!c.hasBaseline()) {
        std::printf("  no baseline: %s\n", c.names.empty() ? "" : c.names.front().toUtf8().constData());
        return;
    }
    std::printf("  %13.2fx %13.2fx   ratio ours / baseline, the median of the pairs' ratios%s\n", c.wallRatio, c.cpuRatio,
                c.bare.size() > 1 ? " (against the faster baseline, marked *)" : "");
}

Comparison compare(const QString &what, int runs, const Side &ours, const std::vector<Side> &baselines)
{
    const Comparison c = measure(runs, ours, baselines);
    report(what, c);
    return c;
}

Comparison compare(const QString &what, int runs, const std::function<void()> &ours, const QString &baselineName,
                   const std::function<void()> &baseline, const std::function<void()> &prepare)
{
    // Both sides get the same prepare, so it runs twice in a round.
    return compare(what, runs, {QString(), ours, prepare}, {{baselineName, baseline, prepare}});
}

Comparison alone(const QString &what, int runs, const std::function<void()> &work, const QString &whyNoBaseline,
                 const std::function<void()> &prepare)
{
    // The empty baseline list leaves bare empty, so hasBaseline stays false and report prints the
    // reason in place of ratios.
    Comparison c = measure(runs, {QString(), work, prepare}, {});
    // The reason stands where a baseline's name would.
    c.names = {whyNoBaseline};
    report(what, c);
    return c;
}

Comparison sum(const std::vector<const Comparison *> &parts)
{
    Comparison whole;
    if (parts.empty())
        return whole;
    const auto add = [](Runs &into, const Runs &part) {
        // Places added by resize start at 0, so a part with fewer rounds adds nothing to the later
        // ones. The loop below counts by wall and relies on cpu being just as long, as timeOnce
        // leaves them.
        into.wall.resize(std::max(into.wall.size(), part.wall.size()));
        into.cpu.resize(std::max(into.cpu.size(), part.cpu.size()));
        for (size_t i = 0; i < part.wall.size(); ++i) {
            into.wall[i] += part.wall[i];
            into.cpu[i] += part.cpu[i];
        }
    };
    whole.bare.resize(1);
    for (const Comparison *part : parts) {
        add(whole.ours, part->ours);
        // Takes the part's chosen baseline. A part without one adds its time to ours alone and so
        // raises the ratio. Rounds of 3 and 4 ms against 2 and 5 ms become 7 against 7, a ratio of
        // 1.
        if (part->hasBaseline())
            add(whole.bare[0], part->baseline());
    }
    whole.names = {QStringLiteral("the baselines above, added up round by round")};
    settleRatios(whole);
    return whole;
}

} // namespace bench
