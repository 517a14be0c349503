/*
 * Turns a termination signal into an ordinary event: the handler writes to a pipe, a socket
 * notifier on the read end wakes the event loop, and the loop quits the application, whose
 * aboutToQuit releases the lock files.
 */
#include "platform/termination.h"

#include "platform/db/lock_file.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace termination {
namespace {

int wakeFds[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    // The write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
    errno = saved;
}

} // namespace

void quitOnTerminationSignals(QCoreApplication &app)
{
    if (wakeFds[0] >= 0)
        return;
    // Neither end blocks: a full pipe cannot stall the handler, and the drain loop ends once the
    // pipe is empty.
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeFds[0] = wakeFds[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char drain[64];
        while (::read(wakeFds[0], drain, sizeof drain) > 0) {
        }
        QCoreApplication::quit();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] { db::releaseAllLocks(); });
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace termination
