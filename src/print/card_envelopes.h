#pragma once
// The envelope renderers of kind 9 (Print9) and kind 10 (Print10): the envelope family's steps with their kinds'
// rows of EnvelopeKindSteps (envelope_renderers.h).
//
// A renderer reads the kind's settings record from the run (PrintRun::settings, EnvelopeSettings), else loads
// the kind's files from the program folder; the environment, the chooser's options and the page's rows by
// position from the page context.
#include "print/envelope_renderers.h"

struct AppState;

namespace print {

// The recipient lines' settings of a page: the preview's, else the state's environment with the telephone marks
// read from their files and the organisation's rule.
AddressBlockSettings pageAddressSettings(const PageContext &page, const PrintEnvironment &env, const AppState &state);

// One kind's renderer of the state's program folder: the family's steps with the kind's row.
class CardEnvelopeRenderer {
public:
    CardEnvelopeRenderer(int kind, const AppState &state) : kind_(kind), state_(&state) {}
    void operator()(PageContext &page) const;

private:
    int kind_;
    const AppState *state_;
};

class Print9 : public CardEnvelopeRenderer {
public:
    explicit Print9(const AppState &state) : CardEnvelopeRenderer(9, state) {}
};

class Print10 : public CardEnvelopeRenderer {
public:
    explicit Print10(const AppState &state) : CardEnvelopeRenderer(10, state) {}
};

// Puts Print9 and Print10 in the kind-to-renderer table; state must outlive the renderers.
void registerCardEnvelopeRenderers(const AppState &state);

} // namespace print
