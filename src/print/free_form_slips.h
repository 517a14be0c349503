#pragma once
// The renderer of kinds 16 and 17 (Print16): free-form and parcel slips, the same drawing for both. Every member
// of the page gets a slip of the layout's items, each at its place in its size; a slip length of 100 mm or less
// puts two slips on a page, the second that much lower.
//
// The layout and the slip length come from the run (frmTak's FreeFormSettings, read when printing starts); a run
// without them reads 지로/ravo.mdb and 옵션/기타.brv under the program folder.
#include "print/free_form_layout.h"
#include "print/renderer.h"

struct AppState;

namespace print {

// One layout row as the slip draws it: its place (mm), size (points, as read) and what it prints.
struct SlipItem {
    double top = 0;
    double left = 0;
    double size = 0;
    FreeFormContent content;
};
// The rows' numbers read by their leading numbers (none: 0), their 내용 by its forms.
QList<SlipItem> slipItems(const QList<FreeFormRow> &rows);

// The page's slips with the layout and slip length given.
void drawFreeFormPage(PageContext &page, const FreeFormSettings &settings);

class Print16 {
public:
    explicit Print16(QString programFolder = {}) : m_folder(std::move(programFolder)) {}
    void operator()(PageContext &page) const;

private:
    QString m_folder;
};

// Puts Print16 in the kind-to-renderer table for kinds 16 and 17; state must outlive the renderer.
void registerFreeFormRenderers(const AppState &state);

} // namespace print
