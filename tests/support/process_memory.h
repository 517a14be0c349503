#pragma once
// How much memory this process has taken: for tests that a file cannot make the program large.
#include <QtGlobal>

namespace fixture {

// The peak resident memory of this process so far (VmHWM of /proc/self/status) in bytes; -1 when it cannot be read.
qint64 peakMemoryBytes();

} // namespace fixture
