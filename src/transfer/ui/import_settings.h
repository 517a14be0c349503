#pragma once
// What the main screen sets for the import runs: the date-marked fields, the automatic member code and the working
// date, read from frmTop when an import button is pressed.
#include "transfer/import_runs.h"

class frmTop;

namespace transfer {

ImportSettings importSettings(frmTop &top);

} // namespace transfer
