#pragma once
// The renderers of postcards (Print11, kind 11) and labels (Print14, kind 14) on continuous paper: two items a row,
// the rows from the top margin by the pitch, each item's lines at the option window's line boxes. The labels add a
// start row on the first sheet, the one-member mode and the postal barcode.
//
// A renderer reads the option window's settings from the run (ContinuousSettings, left there by Continue), else
// the kind's files under the program folder, afresh for every page. Pages end at the print table's last row.
#include "print/address_block.h"
#include "print/continuous_sheet.h"
#include "print/renderer.h"

#include <QList>
#include <optional>

struct AppState;

namespace print {

// What decides which members a page holds.
struct SheetPaging {
    int page = 1;                    // from 1
    int perPage = 1;                 // items a page: two a row
    int tableRows = 0;               // rows of the print table
    double startRow = 1;             // labels: the row page 1 starts at (txtName)
    bool oneMember = false;          // labels: every item the one member's
    double sheets = 1;               // labels in that mode: the pages to fill (txtJang)
    std::optional<int> memberRow{};  // that member's print-table row; none when the table lacks them
};

struct SheetPageItems {
    int emptyRows = 0;               // rows left empty at the page's top before its first item
    QList<int> rows;                 // the print-table rows (0-based) of the items, left then right, row by row
    bool operator==(const SheetPageItems &) const = default;
};

// The items of a page: page 1 skips startRow - 1 rows (rounded, halves to even) and holds that many fewer items;
// the later pages follow on from there. The last item is the print table's last row, or in the one-member mode
// the sheets x perPage-th label; a one-member run whose member is missing holds nothing.
SheetPageItems sheetPageItems(const SheetPaging &paging);

// The settings a page of the kind (11 or 14) is drawn with: the run's, else the kind's files (never written), the
// barcode box's place when the chooser asks for barcodes.
ContinuousSettings continuousPageSettings(const PageContext &page, const QString &programFolder, int kind);

// One page of the kind through the page's primitives.
void drawContinuousPage(PageContext &page, int kind, const ContinuousSettings &settings, const PrintEnvironment &env,
                        const AddressBlockSettings &addressSettings);

class ContinuousSheetRenderer {
public:
    ContinuousSheetRenderer(int kind, const AppState &state) : kind_(kind), state_(&state) {}
    void operator()(PageContext &page) const;

private:
    int kind_;
    const AppState *state_;
};

class Print11 : public ContinuousSheetRenderer {
public:
    explicit Print11(const AppState &state) : ContinuousSheetRenderer(11, state) {}
};

class Print14 : public ContinuousSheetRenderer {
public:
    explicit Print14(const AppState &state) : ContinuousSheetRenderer(14, state) {}
};

// Puts Print11 and Print14 in the kind-to-renderer table; state must outlive the renderers.
void registerContinuousRenderers(const AppState &state);

} // namespace print
