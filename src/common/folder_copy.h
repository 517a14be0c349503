#pragma once
// Copies a folder with everything in it into another folder, as the shell's folder copy did: copying "a/옵션/"
// into "b/" gives "b/옵션/" with the same files and subfolders. Existing folders are merged, existing files
// replaced; files already in the target that the source lacks stay. Modification times are kept.
#include <QString>
#include <functional>

// Told before each file: files done so far, files in all, the file about to be copied (relative to the source).
// Returning false cancels the copy.
using CopyProgress = std::function<bool(int done, int total, const QString &file)>;

// Returns the number of files copied. Throws AppError: 76 when the source folder does not exist or the target
// would be the source itself (or inside it); 75 when a folder or file cannot be written; 287 when cancelled.
// What was copied before a failure stays in the target.
int copyFolderInto(const QString &source, const QString &destination, const CopyProgress &progress = {});
