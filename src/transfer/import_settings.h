#pragma once
// What the main screen sets for the import runs: the date-marked fields, the automatic member code and the working
// date, taken when an import button is pressed.
#include "transfer/import_runs.h"

struct AppState;
namespace members { class FieldOptions; }

namespace transfer {

// The automatic member code as the main screen's boxes hold it.
struct AutoCodeBoxes {
    bool on = false;        // 고유번호 자동증가
    QString prefix;         // xTxtCount
    QString digits;         // xTxtCount0
};

ImportSettings importSettings(const AppState &state, const members::FieldOptions &options, const AutoCodeBoxes &code);

} // namespace transfer
