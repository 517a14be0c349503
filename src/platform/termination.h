#pragma once
// A normal end asked of the program from outside (SIGTERM at logout or shutdown, SIGHUP when its session ends,
// SIGINT) ends it the way closing it does: the event loop quits, so the databases close and their lock-file lines
// go. Without this the signal's default action would end the process on the spot and leave the lines behind, and
// the next start would check the files as after a crash.
#include <QCoreApplication>

namespace termination {

// Installs the handlers once. The handler only writes one byte into a pipe (async-signal-safe); the event loop
// reads it and quits the application. The application's end also takes this process's lines out of every lock file
// still held (aboutToQuit).
void quitOnTerminationSignals(QCoreApplication &app);

} // namespace termination
