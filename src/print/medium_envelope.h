#pragma once
// The renderer of kind 18 (Print18): medium envelopes on continuous paper, one envelope a page, drawn by the
// envelope family's steps with kind 18's row (envelope_renderers.h) from frmJung's settings (EnvelopeSettings of
// kind 18, else its files under the program folder).
#include "print/card_envelopes.h"

struct AppState;

namespace print {

class Print18 : public CardEnvelopeRenderer {
public:
    explicit Print18(const AppState &state) : CardEnvelopeRenderer(18, state) {}
};

// Puts Print18 in the kind-to-renderer table; state must outlive the renderer.
void registerMediumEnvelopeRenderer(const AppState &state);

} // namespace print
