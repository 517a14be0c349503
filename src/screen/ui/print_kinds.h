#pragma once
// One place that puts every print kind in the tables: its renderer (found by the preview), its option window
// (found by the print-type chooser) and the preview every run ends in. main calls it, and so do the tests that
// walk the kinds.
struct AppState;

namespace print {

// Registers every kind's renderer and window and the preview; a kind still lacking a piece is written to the
// error log (print/ui/print_dispatch.h kindsWithoutPieces).
void registerPrintKinds(AppState &state);

} // namespace print
