#include "transfer/ui/import_windows.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "data/ui/frm_add_ok.h"
#include "platform/spreadsheet_reader.h"
#include "roster/ui/frm_top.h"
#include "transfer/import_runs.h"
#include "transfer/outside_db.h"
#include "transfer/ui/frm_get_dbf.h"
#include "transfer/ui/frm_get_excel.h"
#include "transfer/ui/import_settings.h"

#include <QFileInfo>

namespace transfer {
namespace {

// Shows what the run did; true when the window has done its work and closes.
bool showOutcome(const AppState &state, const ImportOutcome &outcome)
{
    if (!outcome.message.isEmpty())
        MsgBox(outcome.message, outcome.kind == ImportOutcome::Done ? vbInformation : vbExclamation, state.gsTitle);
    return outcome.kind == ImportOutcome::Done;
}

} // namespace

void bindImportWindows(OutsideDbOpener &opener, frmTop &top)
{
    opener.showDbfWindow = [&top](importsrc::Source &source, const QString &table) {
        frmGetDbf window(top.state, top.screen().captions(), source, table, &top);
        window.runImport = [&](const FieldMapping &mapping) {
            const bool done =
                showOutcome(top.state, runOutsideMerge(top.state, source, table, mapping, importSettings(top)));
            if (done)
                window.rememberMapping();
            return done;
        };
        window.exec();
    };
    opener.showExcelWindow = [&top](const QString &workbookPath) {
        // The workbook is only read, never opened for writing, so it is read where it lies.
        const sheet::Sheet sheet = sheet::readSheet(workbookPath);
        frmGetExcel window(top.state, top.screen().captions(), top.screen().codeLists()[10], sheet, &top);
        window.runImport = [&](const FieldMapping &mapping) {
            const TargetQuestion ask = [&](const QString &newFile, const QString &openFile) {
                return frmAddOk::ask(top.state, newFile, openFile, &window);
            };
            return showOutcome(top.state, runSheetImport(top.state, sheet, -1, mapping, importSettings(top),
                                                         QFileInfo(workbookPath).fileName(), ask));
        };
        window.exec();
    };
}

} // namespace transfer
