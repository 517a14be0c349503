#pragma once
// The check of a whole database file that an open runs where a crash may have torn it, and how the opener has it
// run, so that its window can say that it is busy meanwhile.
#include <QString>
#include <functional>

namespace db {

// The check: PRAGMA quick_check over every page, seconds on a large file. It reads through a connection of its own,
// so it may run on any thread. Empty when the file reads whole, else what is wrong.
using FileCheck = std::function<QString()>;
// How an open runs the check: it calls `check` once and returns its answer. An open given none runs it itself.
using CheckRunner = std::function<QString(const FileCheck &check)>;

} // namespace db
