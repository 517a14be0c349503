#pragma once
// The prepared giro slips of one preview page: each layout row's prepared text at the row's place on every slip
// of the sheet, in the row's size, the amount items reformatted and spaced at the window's pitches, the window's
// own texts (giro number, notices, memo lines, payment item, date of issue), the slip's own member photo and the
// OCR line. The giro window leaves a SlipDrawing in print::GiroSetup::drawing; the renderer reads nothing else of
// it, and a slip draws only its own texts.
#include "giro/giro_layout.h"
#include "giro/giro_options.h"
#include "giro/paid_totals.h"
#include "print/prepared_slips.h"
#include "print/primitives.h"
#include "print/renderer.h"
#include "members/field_captions.h"
#include "members/field_positions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Rules;
struct AppState;

namespace giro {

class LiveFailureLog;
class LiveMemberWindow;
class SlipPhotos;

// What the slip renderer reads of the giro window and the account, as plain values.
struct SlipDrawing {
    QList<GiroRow> rows;            // the layout in reader order: slip text k belongs to row k
    QStringList items;              // the window's item list: it bounds the member-field items
    GiroOptions options;            // pitches, commas, giro number, OCR kind and place, slip length, window texts
    members::FieldFlags numeric{};   // 수치형태로 정렬: such a member field prints as an amount
    members::Captions captions{};    // a field whose caption holds "대금구분" prints no spaced amount
    bool gulimFont = false;         // the account's slips draw in 굴림체, whatever the preview's font box says
    bool photos = false;            // "그림" rows show the slip member's photo
    bool secondSlipRows = false;    // the second slip's rows move by the preview's Text1 (1.5 mm up when empty)
    bool secondSlipOffset = false;  // the second slip's rows and its OCR line move by Text1
    QString programFolder;          // the photos lie in its 사진/
    QString memberFile;             // gsDbName, the photos' name stem
    // For the slips drawn live from the member file:
    int workYear = 0;               // the main screen's working year
    PaidTotals paidTotals;          // the association's paid dues by month, read once for the run
    std::shared_ptr<LiveFailureLog> failures;   // what went wrong, logged once per run and item
    std::shared_ptr<SlipPhotos> photoCache;     // the slips' photos, each read once per run
    std::shared_ptr<LiveMemberWindow> memberWindow;   // the live slips' members, read a window of keys at a time
};

// The account's values the slips depend on.
struct SlipAccount {
    QString loginId;
    QString organisation;           // gsUser(0)
    QString userName;               // gsUser(1)
    QString programFolder;
    QString memberFile;
    members::FieldFlags numeric{};
};
// The numeric marks are read from their option file (written with its defaults when missing, as the main screen
// does at start-up).
SlipAccount slipAccount(const AppState &state);

SlipDrawing slipDrawing(const GiroOptions &options, const QList<GiroRow> &rows, const QStringList &items,
                        const members::Captions &captions, const SlipAccount &account, const Rules &rules);

// One page of prepared slips.
struct SlipPage {
    int page = 1;                   // from 1
    int perPage = 1;                // slips a sheet
    QString fontName;               // the preview's font box
    print::GiroBoxes boxes;         // the giro margins and Text1
};

// What the page asks of the preview window.
struct SlipPageOutcome {
    bool offsetBoxShown = false;    // Text1 is to be shown
    QString lastPageTip;            // the last-page button's tooltip: the second slip's top; empty: unchanged
};

// Draws the page's slips: records perPage x (page - 1) .. perPage x page - 1 that exist. A row that cannot be
// drawn (a left position that is no number, a size no font takes, a reference the OCR line cannot carry, a photo
// that does not read) is logged and skipped; the other rows and slips go on.
SlipPageOutcome drawPreparedSlips(print::Primitives &draw, const SlipPage &page, const print::PreparedSlips &slips,
                                  const SlipDrawing &drawing);

// The giro kind's page renderer (kind 15): the prepared slips when the run prepared them, else the live renderer.
class Print15 {
public:
    explicit Print15(print::Renderer live = {}) : live_(std::move(live)) {}
    void operator()(print::PageContext &page) const;

private:
    print::Renderer live_;
};

// Puts Print15 in the renderer table; the live slip renderer is handed in here (none yet: a live giro page stays
// blank).
void registerGiroRenderer(print::Renderer live = {});

} // namespace giro
