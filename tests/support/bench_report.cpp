#include "bench_report.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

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
