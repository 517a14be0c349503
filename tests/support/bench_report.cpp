#include "bench_report.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>

namespace bench {

FileSize fileSize(int argc, char **argv)
{
    FileSize size;
    if (argc > 1)
        size.members = std::atoi(argv[1]);
    if (argc > 2)
        size.years = std::atoi(argv[2]);
    return size;
}

std::vector<double> timesMs(int runs, const std::function<void()> &work, const std::function<void()> &prepare)
{
    std::vector<double> ms;
    ms.reserve(size_t(std::max(runs, 1)));
    for (int i = 0; i < std::max(runs, 1); ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

namespace {
// Processor time of this thread so far, in milliseconds: the machine's other work disturbs it less than the wall
// clock.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
} // namespace

PairedTimes pairedTimesMs(int runs, const std::function<void()> &ours, const std::function<void()> &bare,
                          const std::function<void()> &prepare)
{
    PairedTimes t;
    auto time = [&](const std::function<void()> &work, std::vector<double> &wall, std::vector<double> &cpu) {
        if (prepare)
            prepare();
        QElapsedTimer clock;
        clock.start();
        const double start = cpuMs();
        work();
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuMs() - start);
    };
    for (int i = 0; i < std::max(runs, 1); ++i) {
        time(ours, t.ours, t.oursCpu);
        time(bare, t.bare, t.bareCpu);
    }
    for (std::vector<double> *v : {&t.ours, &t.bare, &t.oursCpu, &t.bareCpu})
        std::sort(v->begin(), v->end());
    return t;
}

void reportPaired(const QString &what, const PairedTimes &t)
{
    report(what, percentile(t.ours, 50), percentile(t.bare, 50));
    report(QStringLiteral("  the same, processor time"), percentile(t.oursCpu, 50), percentile(t.bareCpu, 50));
    report(QStringLiteral("  the fastest runs"), percentile(t.ours, 0), percentile(t.bare, 0));
}

double percentile(const std::vector<double> &sorted, int p)
{
    if (sorted.empty())
        return 0;
    // Nearest rank: the smallest time that at least p per cent of the runs reach.
    const size_t rank = size_t(std::ceil(double(std::clamp(p, 0, 100)) / 100 * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double medianMs(int runs, const std::function<void()> &work)
{
    return percentile(timesMs(runs, work), 50);
}

void report(const QString &what, double ours, double bare)
{
    std::printf("%-46s %9.2f ms %9.2f ms %6.2fx\n", what.toUtf8().constData(), ours, bare,
                bare > 0 ? ours / bare : 0.0);
}

void reportAlone(const QString &what, double ours)
{
    std::printf("%-46s %9.2f ms %12s %7s\n", what.toUtf8().constData(), ours, "-", "-");
}

} // namespace bench
