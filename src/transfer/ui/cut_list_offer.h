#pragma once
// The offer every import and merge window makes after a run that cut values to their fields: the whole list of
// what was cut, saved as a text file when the user says yes.
#include <QString>

struct AppState;

namespace transfer {

// Asks whether the list (`listText`, a cut a line, `count` of them) is saved to cutListPath, saves it and says
// where it went or why it could not be written. Asks nothing when nothing was cut.
void offerCutList(const AppState &state, int count, const QString &listText);

} // namespace transfer
