#pragma once
// The saved mappings of the import mapping screens: one file per name in 인쇄폼저장/엑셀결합위치/ (<name>.mse, the
// chosen entry of each source column, one a line), and the pointer 결합위치.pos naming the mapping the last
// outside-table merge used. Both are code page 949 with CR LF; a choice is written " 12 " as numbers in the
// program's text files always have been. A mapping is positional: line k applies to the k-th column of whatever
// table or sheet is open.
#include "members/field_captions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace transfer {

// The 38 entries of a column's field box, from the main screen's captions as they stand: "선택 안함", the captions
// of positions 0..33 (the second lines of the two address groups named after the first line with " #2", their zip
// codes after the first line without blanks and "-우편번호"), then "인물메모", "기타메모", "인쇄위치".
QStringList fieldChoiceTexts(const members::Captions &captions);

// The mapping folder under the program folder (which ends in "/"), without a closing "/".
QString mappingFolder(const QString &programFolder);
QString mappingFilePath(const QString &programFolder, const QString &name);
QString pointerFilePath(const QString &programFolder);

// The names of the saved mappings: the .mse files of the folder without their extension, in name order.
QStringList savedMappingNames(const QString &folder);

// Why a typed name cannot name a mapping file (a Korean message), or an empty text when it can. A name is a plain
// file name only: no path separators, no "..", no control characters or characters file names may not hold on
// the systems the files travel to, only characters of code page 949 (the pointer file is written in it), and not
// so long that the file system refuses it.
QString mappingNameProblem(const QString &name);

// The choice a mapping line holds: its numeric value rounded half to even; a line without a number, a negative
// value and a value past the last entry (37) give 0 ("선택 안함").
int choiceOfLine(const QString &line);
// The choices of a mapping file, one per line; std::nullopt when the file does not exist. Throws AppError when it
// exists and cannot be read.
std::optional<QList<int>> readMappingFile(const QString &path);
// Writes (or replaces) a mapping file with one line per choice; throws AppError when it cannot be written.
void writeMappingFile(const QString &path, const QList<int> &choices);

// The choices after applying a saved mapping: entry k of the saved list sets column k; columns past the saved
// list keep their choice, saved entries past the last column are ignored.
QList<int> appliedMapping(QList<int> current, const QList<int> &saved);

// The name in the pointer file: its whole first line with the blanks around it removed (a name with a comma
// reads whole); std::nullopt when there is no pointer file.
std::optional<QString> readPointerName(const QString &path);
// Replaces the pointer file with the one line; throws AppError when it cannot be written.
void writePointerName(const QString &path, const QString &name);

// The name a member file gives its mapping: the file name without its last four bytes (".mdb").
QString defaultMappingName(const QString &memberFileName);

// The mapping list a screen opens with and the entry it selects.
struct MappingList {
    QStringList names;
    int selected = 0;
};
// No saved mapping: the default name alone, selected. Otherwise the entry equal to the pointer's name (the default
// name when there is no pointer); when none equals it, the default name is added at the end and the first entry
// is selected.
MappingList startingMappingList(const QStringList &saved, const std::optional<QString> &pointerName,
                                const QString &defaultName);

// What a completed outside-table merge keeps: the choices into the current mapping file and the shown mapping
// name into the pointer file. Throws AppError when a file cannot be written.
void rememberMapping(const QString &programFolder, const QString &currentFile, const QString &shownName,
                     const QList<int> &choices);

} // namespace transfer
