#pragma once
// The import windows behind the main screen's "데이타 결합(외부)": the table window and the sheet window, each
// running its import when its button is pressed and showing the outcome.
#include "members/code_lists.h"
#include "members/field_captions.h"
#include "transfer/import_runs.h"

#include <functional>

class QWidget;
struct AppState;

namespace transfer {

class OutsideDbOpener;

// What the windows read of the main screen. The captions and lists are the screen's own, so a window shows them as
// they are when it opens; the settings are taken when an import button is pressed.
struct ImportScreen {
    AppState &state;
    QWidget *parent = nullptr;
    const members::Captions &captions;
    const members::CodeLists &codeLists;
    std::function<ImportSettings()> settings;
};

// Binds the opener's two window seams to frmGetDbf and frmGetExcel over the main screen's captions, settings and
// lists.
void bindImportWindows(OutsideDbOpener &opener, const ImportScreen &screen);

} // namespace transfer
