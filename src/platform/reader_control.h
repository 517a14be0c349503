#pragma once
// How a file from elsewhere is read: in a reader process of ours (src/tools/reader) under limits, so that a
// library that crashes, loops or swallows memory on a damaged file ends that process only. What the caller may
// set: the limits, and a watch that shows progress and may cancel.
#include <QString>
#include <QtGlobal>

namespace reader {

struct Limits {
    qint64 memoryBytes = qint64(1) << 30;   // the reader's address space
    int cpuSeconds = 300;                    // processor time the reader may use
    int quietMs = 30000;                     // no word from the reader for so long ends the read
    int deadlineMs = 15 * 60 * 1000;         // no read lasts longer, however steadily it goes
    // What one read may build in the program: the bytes its values take plus kCellCost for each cell or value.
    // The program's own export of 200,000 members stays within it; past it the read ends with budgetMessage().
    qint64 budgetBytes = qint64(1) << 30;
};

// What a cell or a row's value costs the program beside its text: its place, its kind, its text's header.
inline constexpr qint64 kCellCost = 64;

// Told of a read while it goes on. All calls come from the thread that reads, between waits on the reader.
class Watch {
public:
    virtual ~Watch() = default;
    // The reader process has started on the file (its process id, for whoever must see it).
    virtual void started(const QString &file, qint64 pid) { Q_UNUSED(file); Q_UNUSED(pid); }
    // Called every few tenths of a second while the read goes on, with the rows or cells taken so far; false
    // cancels the read (the reader is ended, and the read fails with AppError::Cancelled).
    virtual bool going(qint64 items) = 0;
    // The read is over, whichever way.
    virtual void finished() {}
};

struct Control {
    Watch *watch = nullptr;   // none: the read goes on unwatched
    Limits limits;
};

} // namespace reader
