#include "bench_report.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void report(const QString &what, double ours, double bare)
{
    std::printf("%-46s %9.2f ms %9.2f ms %6.2fx\n", what.toUtf8().constData(), ours, bare,
                bare > 0 ? ours / bare : 0.0);
}

} // namespace bench
