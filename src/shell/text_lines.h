#pragma once
// The shell's small settings files (user settings, remembered sign-in, placement, update stamps) as whole lines,
// through the program's one option-file reader and writer.
#include <QString>
#include <QStringList>
#include <optional>

namespace shelltext {

// The file's lines (found case-insensitively); nullopt when it cannot be read.
std::optional<QStringList> readLines(const QString &path);
// Replaces the file with the lines (CR LF, code page 949). False when it cannot be written.
bool writeLines(const QString &path, const QStringList &lines);

} // namespace shelltext
