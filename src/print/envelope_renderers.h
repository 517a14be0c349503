#pragma once
// The envelope renderers of frmPutSend's kinds: Print7 for kind 7 (two envelopes on an A4 sheet) and kind 8 (small
// envelopes on continuous paper), Print19 for kind 19 (three window-envelope panels on an A4 sheet). One set of
// steps draws every slot of a page; what tells the kinds apart is a row of data (EnvelopeKindSteps).
//
// A renderer reads the kind's settings (EnvelopeSettings) from the run; a run that carries none gets the kind's
// option files under the program folder, the sender file's current sender and the print table's row count as the
// number of envelopes, read afresh for every page.
#include "print/envelope_settings.h"

#include <QString>
#include <optional>

struct AppState;

namespace print {

struct PageContext;

// What one kind of the family does differently. Offsets and places in millimetres.
struct EnvelopeKindSteps {
    int kind = 7;
    double firstOffset = 0;                // D of the first slot of a page
    std::optional<double> slotPitch{};     // D's step from slot to slot; none: the envelope length Text1(8)
    std::optional<double> ruleBelow{};     // the preview's cut rule below D; none: the envelope length
    std::optional<double> ruleLowest{};    // the lowest cut rule drawn (the last panel's rule stays at the one before)
    bool sender = true;                    // the sender block
    bool startNumber = false;              // the running number beside the mark
    bool mark = true;                      // the postage-paid mark (kind 19's screen hides it: never printed)
    bool caption = true;                   // "받는 사람" above the address
    int sizeDelta = 0;                     // points added to the address, company, name and zip sizes
};

// The steps of kinds 7, 8 and 19; kind 7's for any other kind.
const EnvelopeKindSteps &envelopeKindSteps(int kind);

// The settings a page is drawn with: the run's, else those read from the program folder (see above).
EnvelopeSettings envelopePageSettings(const PageContext &page, const QString &programFolder);

// One page of the family through the page's primitives, with the settings given.
void drawEnvelopePage(PageContext &page, const EnvelopeKindSteps &steps, const EnvelopeSettings &settings);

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
