/*
 * Enters Print18, built from state, in the renderer table under kMediumEnvelope.
 */
#include "print/medium_envelope.h"
#include "print/print_kind.h"

namespace print {

void registerMediumEnvelopeRenderer(const AppState &state) { registerRenderer(kMediumEnvelope, Print18(state)); }

} // namespace print
