/*
 * Gathers the date mark of each field position, the three automatic-code box values and the
 * working date into one ImportSettings value for the caller.
 */
#include "transfer/import_settings.h"

#include "members/field_options.h"
#include "shell/working_date.h"

namespace transfer {

ImportSettings importSettings(const AppState &state, const members::FieldOptions &options, const AutoCodeBoxes &code)
{
    ImportSettings s;
    for (int p = 0; p < int(s.dateFields.size()); ++p)
        s.dateFields[p] = options.on(members::FieldOption::Date, p);
    s.autoCode = code.on;
    s.codePrefix = code.prefix;
    s.codeDigits = code.digits;
    s.entryDate = WorkingDate(state);
    return s;
}

} // namespace transfer
