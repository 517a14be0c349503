#pragma once
// The user settings: eight values about the user of this computer in brvuse60.txt (settings folder), held in
// AppState::gsUser. Lines: organisation, name, own area code, telephone, note, start password, refuse-start flag
// ("1" on), spare.
//
// The start password (line 6) is never kept: no part of the program checks it, so writers leave the line empty
// and a file that still holds one is rewritten without it when it is read.
#include "platform/safe_file.h"

#include <QString>
#include <array>

struct AppState;

namespace usersettings {

using Values = std::array<QString, 8>;

QString filePath(const AppState &state);
Values defaults();   // six empty values, "0", "0"

// Reads the file into state.gsUser, creating it with the defaults when it is missing. A line the file lacks
// leaves its value as it was. A file of any size is read; none is replaced by the defaults.
void LoadUserSettings(AppState &state);

// Writes the eight values (line 6 always empty). A failure carries the Korean line to show.
safefile::Result SaveUserSettings(const AppState &state, const Values &values);

// The refuse-start flag: the sign-in then never fills in a remembered password and reports every failure as a
// wrong id or password.
bool refusesStart(const AppState &state);

} // namespace usersettings
