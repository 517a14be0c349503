#pragma once
// The import windows behind the main screen's "데이타 결합(외부)": the table window and the sheet window, each
// running its import when its button is pressed and showing the outcome.
class frmTop;

namespace transfer {

class OutsideDbOpener;

// Binds the opener's two window seams to frmGetDbf and frmGetExcel over the main screen's captions, settings and
// lists.
void bindImportWindows(OutsideDbOpener &opener, frmTop &top);

} // namespace transfer
