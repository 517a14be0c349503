#pragma once
// The envelope renderers of kind 9 (letter envelopes, cards and postcards fed one at a time: Print9) and kind 10
// (large envelopes on continuous paper: Print10). Both run the envelope family's steps; what sets a kind apart is
// the data of EnvelopeKindTraits (sender line factor, mark sizes, start number, zip spacing, route-code drop,
// barcode, feed offset, scroll request), so the kinds of the same family can share the steps.
//
// A renderer reads the kind's settings record from the run (PrintRun::settings, EnvelopeSettings), else loads
// the kind's files from the program folder; the environment, the chooser's options and the page's rows by
// position from the page context.
#include "print/envelope_settings.h"
#include "print/renderer.h"

#include <optional>

struct AppState;

namespace print {

struct EnvelopeKindTraits {
    int kind = 9;
    double senderFactor = 0.5;          // mm per point between the sender lines
    int postOfficeSize = 10;            // the mark's post-office name, points
    int markTextSize = 10;              // the mark text, points
    std::optional<double> startNumberX; // the start number's place right of the mark's text; none: no number
    int zipGapFirst = 0;                // gfZipGap index of the digit pitch (then the dash gap and flag)
    int routeDrop = 5;                  // the route code below the zip row, mm
    bool barcode = false;               // the postal barcode at box 6 when the chooser asks for it
    bool feedOffset = false;            // the card's feed position moves it down the paper (never the preview)
    ScrollRequest scroll;               // where the preview opens each page
};

EnvelopeKindTraits print9Traits();
EnvelopeKindTraits print10Traits();

// Kind 9's feed offset on paper: at the left feed 217 - length - 10 mm, at the middle half of it, else 0.
double cardFeedOffset(int feedPosition, const QString &length);

// The mark's place and size on the page, mm; its diameter is the box's middle line.
struct MarkPlace {
    QRectF box;
    QPointF postOffice;     // top-left of the post-office name (x, y)
    QPointF text;           // of the mark text, 7 mm lower
};
MarkPlace markPlace(const MarkValues &mark, double shiftMm);

// The settings a run's page is drawn with: the run's record, else the kind's files with the print table's row
// count as the number of envelopes.
EnvelopeSettings envelopeSettingsFor(const PageContext &page, const QString &programFolder, int kind);

// One kind's renderer: the family's steps with the kind's traits.
class EnvelopeRenderer {
public:
    EnvelopeRenderer(EnvelopeKindTraits traits, const AppState &state) : traits_(std::move(traits)), state_(&state) {}
    void operator()(PageContext &page) const;
    const EnvelopeKindTraits &traits() const { return traits_; }

private:
    EnvelopeKindTraits traits_;
    const AppState *state_;
};

class Print9 : public EnvelopeRenderer {
public:
    explicit Print9(const AppState &state) : EnvelopeRenderer(print9Traits(), state) {}
};

class Print10 : public EnvelopeRenderer {
public:
    explicit Print10(const AppState &state) : EnvelopeRenderer(print10Traits(), state) {}
};

// Puts Print9 and Print10 in the kind-to-renderer table; state must outlive the renderers.
void registerCardEnvelopeRenderers(const AppState &state);

} // namespace print
