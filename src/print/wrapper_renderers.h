#pragma once
// The newspaper wrapper renderers of kind 12: bands two to a row (Print12Dan2) or three (Print12Dan3), chosen by
// the wrapper screen's "2 단" / "3 단". Every band carries the sender block, "받는 사람", the member's lines, the
// zip code with its route code, the postage-paid mark and the two phrases, placed from the band's corner by the
// screen's boxes. A row is drawn element by element across its bands, so each size is set once per element; the
// zip and route code go band by band, since the route code leaves its own size set.
//
// A page takes the print table's records of that page and no more: a table shorter than the main list's
// selection (members left out for want of an address) ends the page at its last row.
#include "print/address_block.h"
#include "print/envelope_settings.h"
#include "print/renderer.h"

#include <QList>
#include <QString>

struct AppState;

namespace print {

// One band of a row: its column's left edge (mm from the page's left) and the member's lines.
struct WrapperBand {
    double x = 0;
    AddressLines lines;
};

// The left edges of the columns: Text1(5), Text1(6) and, with three, one column pitch right of the second.
QList<double> wrapperColumns(const EnvelopeSettings &settings, int columns);

// The top of the row after a full row at `top`: the pitch after the first row, twice it after the second, then
// unchanged; kept in single precision as the page has always kept it.
float nextRowTop(float top, float pitch);

// The bands of one row at row top `top` (mm), in column order.
void drawWrapperRow(PageContext &page, const EnvelopeSettings &settings, const PrintEnvironment &env, double top,
                    const QList<WrapperBand> &bands);

// One page of bands `columns` (2 or 3) to a row: full rows at 0, T and 2T, then the one or two bands left over in
// columns 1 and 2 of the next row.
void drawWrapperPage(PageContext &page, int columns, const EnvelopeSettings &settings, const PrintEnvironment &env,
                     const AddressBlockSettings &addressSettings);

// A renderer of the state's program folder: the run's frmNews settings, else the screen's files.
class WrapperRenderer {
public:
    void operator()(PageContext &page) const;
    // The page with settings already read.
    void draw(PageContext &page, const EnvelopeSettings &settings) const;

protected:
    WrapperRenderer(int columns, const AppState &state) : columns_(columns), state_(&state) {}

private:
    int columns_;
    const AppState *state_;
};

class Print12Dan2 : public WrapperRenderer {
public:
    explicit Print12Dan2(const AppState &state) : WrapperRenderer(2, state) {}
};

class Print12Dan3 : public WrapperRenderer {
public:
    explicit Print12Dan3(const AppState &state) : WrapperRenderer(3, state) {}
};

// Kind 12's page: Print12Dan2 when the screen has "2 단", else Print12Dan3.
void Print12(PageContext &page, const AppState &state);

// Puts kind 12 in the kind-to-renderer table; state must outlive the renderers.
void registerWrapperRenderers(const AppState &state);

} // namespace print
