#pragma once
// What the reader process (src/tools/reader) gives up before it touches a file from elsewhere: a library that a
// damaged or hostile file takes over can then only read. A seccomp filter of the kernel (through libseccomp),
// which needs no rights of its own, so it holds as root and as any user: no sockets, no new programs, no file
// opened for writing or made, moved, linked or removed, no writes but to the descriptors it names.
#include <initializer_list>

namespace reader {

// Installs the filter for this process and every thread it starts; `writable` are the descriptors it may still
// write to (its pipe, its standard error). A call that is refused fails with EPERM, so the library sees an error
// it handles, and the read fails with a message. False when the kernel refused the filter.
bool confineToReading(std::initializer_list<int> writable);

} // namespace reader
