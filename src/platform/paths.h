#pragma once
// The program's folders on this system, and the computer's name.
#include <QString>

namespace paths {

// Ends a folder in exactly one "/" and turns Windows separators into "/".
QString withSlash(QString folder);

// Program folder: $DONGMUN_HOME, else $XDG_DATA_HOME/dongmun/ (case kept: the file system is case-sensitive).
QString programFolder();
// Settings folder (the program's "Windows folder"): $DONGMUN_CONFIG, else $XDG_CONFIG_HOME/dongmun/.
QString settingsFolder();
// Where system programs live (the program's "system folder").
QString systemFolder();

QString computerName();

// Writes every shipped file of the program folder (resources under :/home) that is missing; returns the paths written.
QStringList installShippedFiles(const QString &programFolder);

// Finds a file whose name matches case-insensitively in its folder, for readers whose spelling differs from the
// writer's; returns the path as given when nothing matches.
QString findCaseInsensitive(const QString &path);

// Whether two paths name one existing file, through links or another spelling of its folder too.
bool sameFile(const QString &a, const QString &b);

} // namespace paths
