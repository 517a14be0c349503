#pragma once
// Registers the option windows of the diary (5), personal sheet (6), continuous postcards (11) and labels (14) and
// the free-form slips (16, 17) with the print chooser's kind table. The program's start calls it once.
struct AppState;

namespace print {

void registerSheetWindows(AppState &state);

} // namespace print
