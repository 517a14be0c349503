#pragma once
// The shell's small settings files (user settings, remembered sign-in, placement, update stamps) as whole lines,
// through the program's one option-file reader and writer.
#include "platform/safe_file.h"

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>

namespace shelltext {

// The file's lines (found case-insensitively); nullopt when it cannot be read.
std::optional<QStringList> readLines(const QString &path);
// A settings file of "key=value" lines: the keys in lower case, keys and values trimmed; lines without a key or
// with an empty value are left out. Empty when the file cannot be read.
QList<QPair<QString, QString>> readSettings(const QString &path);
// Replaces the file with the lines (CR LF, code page 949). A failure keeps the old file and carries the Korean line
// that names the file and the cause, for the caller to show.
safefile::Result writeLines(const QString &path, const QStringList &lines);

} // namespace shelltext
