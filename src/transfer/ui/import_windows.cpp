#include "transfer/ui/import_windows.h"

#include "common/app_state.h"
#include "common/msgbox.h"
#include "common/ui/window_helpers.h"
#include "data/ui/frm_add_ok.h"
#include "platform/xls_shown.h"
#include "platform/ui/reading_progress.h"
#include "transfer/import_runs.h"
#include "transfer/outside_db.h"
#include "transfer/sheet_extent.h"
#include "transfer/ui/cut_list_offer.h"
#include "transfer/ui/frm_get_dbf.h"
#include "transfer/ui/frm_get_excel.h"

#include <QFileInfo>
#include <optional>

namespace transfer {
namespace {

// Shows what the run did; true when the window has done its work and closes.
bool showOutcome(const AppState &state, const ImportOutcome &outcome)
{
    if (!outcome.message.isEmpty())
        MsgBox(outcome.message, outcome.kind == ImportOutcome::Done ? vbInformation : vbExclamation, state.gsTitle);
    if (outcome.kind == ImportOutcome::Done)
        offerCutList(state, outcome.cut(), outcome.cutList);
    return outcome.kind == ImportOutcome::Done;
}

} // namespace

void bindImportWindows(OutsideDbOpener &opener, const ImportScreen &screen)
{
    // Every read of the chosen file shows its progress and can be cancelled; the window lives as long as the
    // opener's windows, which hold it.
    const auto progress = std::make_shared<ReadingProgress>(screen.parent);
    opener.readWatch = progress.get();
    // The wait pointer shows while a table or workbook is read and while a run writes, never over a question.
    opener.showDbfWindow = [&opener, screen, progress](importsrc::Source &source, const QString &table) {
        std::optional<WaitPointer> reading(std::in_place);
        frmGetDbf window(screen.state, screen.captions, source, table, screen.parent);
        reading.reset();
        window.rereadAs = [&opener](importsrc::TextPage page) { opener.rereadAs(page); };
        window.runImport = [&](const FieldMapping &mapping) {
            std::optional<WaitPointer> running(std::in_place);
            const ImportOutcome outcome = runOutsideMerge(screen.state, source, table, mapping, screen.settings());
            running.reset();
            const bool done = showOutcome(screen.state, outcome);
            if (done)
                window.rememberMapping();
            return done;
        };
        window.exec();
    };
    opener.showExcelWindow = [screen, progress](const QString &workbookPath) {
        // The workbook is only read, never opened for writing, so it is read where it lies.
        std::optional<WaitPointer> reading(std::in_place);
        const sheet::ShownSheet read = sheet::readShownSheet(workbookPath, 0, -1, progress->control());
        const sheet::Sheet &sheet = read.sheet;
        frmGetExcel window(screen.state, screen.captions, screen.codeLists[10], sheet, screen.parent);
        reading.reset();
        // An .xls read without its cells' formats: said once, before the user maps its columns.
        if (!read.warning.isEmpty())
            MsgBox(read.warning, vbExclamation, screen.state.gsTitle);
        window.runImport = [&](const FieldMapping &mapping) {
            // A first row of headings is asked about before anything is written; the count follows the answer.
            ImportOptions options;
            QStringList captions(screen.captions.begin(), screen.captions.end());
            captions << QStringLiteral("인물메모") << QStringLiteral("기타메모") << QStringLiteral("인쇄위치");
            if (looksLikeHeadingRow(sheet, mapping, captions))
                options.skipFirstRow = MsgBox(headingQuestion(), vbYesNo | vbQuestion, screen.state.gsTitle) == vbYes;
            window.showRowCount(int(importedSheetRows(sheet, -1, options).size()));
            std::optional<WaitPointer> running;
            const TargetQuestion ask = [&](const QString &newFile, const QString &openFile) {
                const QString answer = frmAddOk::ask(screen.state, newFile, openFile, &window);
                running.emplace();
                return answer;
            };
            const ImportOutcome outcome = runSheetImport(screen.state, sheet, -1, mapping, screen.settings(),
                                                         QFileInfo(workbookPath).fileName(), ask, options);
            running.reset();
            return showOutcome(screen.state, outcome);
        };
        window.exec();
    };
}

} // namespace transfer
