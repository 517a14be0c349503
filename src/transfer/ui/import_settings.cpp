/*
 * Copies the import options out of the main window into a plain value, reading an absent widget as
 * switched off or blank.
 */
#include "transfer/ui/import_settings.h"

#include "screen/ui/frm_top.h"
#include "shell/working_date.h"

#include <QCheckBox>
#include <QLineEdit>

namespace transfer {

ImportSettings importSettings(frmTop &top)
{
    ImportSettings s;
    // The index is also the field position being asked about, so dateFields' size sets how many
    // are read.
    for (int p = 0; p < int(s.dateFields.size()); ++p)
        s.dateFields[p] = top.screen().fieldOptions().on(members::FieldOption::Date, p);
    s.autoCode = top.xChkNumber && top.xChkNumber->isChecked();
    s.codePrefix = top.xTxtCount ? top.xTxtCount->text() : QString();
    s.codeDigits = top.xTxtCount0 ? top.xTxtCount0->text() : QString();
    s.entryDate = WorkingDate(top.state);
    return s;
}

} // namespace transfer
