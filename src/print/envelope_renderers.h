#pragma once
// The envelope renderers: Print7 for kind 7 (two envelopes on an A4 sheet) and kind 8 (small envelopes on
// continuous paper), Print19 for kind 19 (three window-envelope panels on an A4 sheet), Print9 for kind 9 (letter
// envelopes, cards and postcards fed one at a time), Print10 for kind 10 (large envelopes on continuous paper;
// see card_envelopes.h) and Print18 for kind 18 (medium envelopes on continuous paper; medium_envelope.h). One set
// of steps draws every slot of a page; what tells the kinds apart is a row of data (EnvelopeKindSteps).
//
// A renderer reads the kind's settings (EnvelopeSettings) from the run; a run that carries none gets the kind's
// option files under the program folder and the print table's row count as the number of envelopes, read afresh
// for every page.
#include "print/address_block.h"
#include "print/envelope_settings.h"
#include "print/renderer.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

struct AppState;

namespace print {

// What one kind of the family does differently. Offsets and places in millimetres.
struct EnvelopeKindSteps {
    int kind = 7;
    double firstOffset = 0;                // D of the first slot of a page
    std::optional<double> slotPitch{};     // D's step from slot to slot; none: the envelope length Text1(8)
    bool feedOffset = false;               // D grows by the card's feed position on paper (never the preview)
    bool cutRule = true;                   // the preview's cut rule below each envelope
    std::optional<double> ruleBelow{};     // the cut rule below D; none: the envelope length
    std::optional<double> ruleLowest{};    // the lowest cut rule drawn (the last panel's rule stays at the one before)
    bool sender = true;                    // the sender block
    double senderFactor = 0.35;            // mm per point between the sender lines
    bool recipientBelowSender = false;     // the recipient's margins hang from the sender's top, not the envelope's
    std::optional<double> startNumberX{};  // the running number's place right of the mark's text; none: no number
    bool mark = true;                      // the postage-paid mark (kind 19's screen hides it: never printed)
    int postOfficeSize = 10;               // the mark's post-office name, points
    int markTextSize = 10;                 // the mark text, points
    double markTextDrop = 7;               // the mark text below the post-office name, mm
    double markPenDots = 3;                // the mark's circle and diameter
    bool caption = true;                   // "받는 사람" above the address
    int sizeDelta = 0;                     // points added to the address, company, name and zip sizes
    int zipGapFirst = 0;                   // gfZipGap index of the digit pitch (then the dash gap and flag)
    int routeDrop = 5;                     // the route code below the zip row, mm
    bool barcode = true;                   // the postal barcode at box 6 when the chooser asks for it
    ScrollRequest scroll{};                // where the preview opens each page
};

// The steps of kinds 7, 8, 9, 10, 18 and 19; kind 7's for any other kind.
const EnvelopeKindSteps &envelopeKindSteps(int kind);

// Kind 9's feed offset on paper: at the left feed 217 - length - 10 mm, at the middle half of it, else 0.
double cardFeedOffset(int feedPosition, const QString &length);

// The settings a page of the kind is drawn with: the run's record of that kind, else the kind's files under the
// program folder (its defaults without one) with the sender file's current sender and the print table's row count
// as the number of envelopes.
EnvelopeSettings envelopePageSettings(const PageContext &page, const QString &programFolder, int kind);

// One page of the family through the page's primitives, with the settings, environment and address settings given.
void drawEnvelopePage(PageContext &page, const EnvelopeKindSteps &steps, const EnvelopeSettings &settings,
                      const PrintEnvironment &env, const AddressBlockSettings &addressSettings);

// The renderer of kinds 7 and 8: the program folder is where a run without settings finds the kind's files.
class Print7 {
public:
    explicit Print7(QString programFolder = {}) : m_folder(std::move(programFolder)) {}
    void operator()(PageContext &page) const;

private:
    QString m_folder;
};

// The renderer of kind 19.
class Print19 {
public:
    explicit Print19(QString programFolder = {}) : m_folder(std::move(programFolder)) {}
    void operator()(PageContext &page) const;

private:
    QString m_folder;
};

// Puts Print7 (kinds 7, 8) and Print19 (kind 19) in the kind-to-renderer table; they find the program folder in
// state when a page is drawn.
void registerEnvelopeRenderers(const AppState &state);

} // namespace print
