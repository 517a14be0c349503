#include "print/medium_envelope.h"

namespace print {

void registerMediumEnvelopeRenderer(const AppState &state) { registerRenderer(18, Print18(state)); }

} // namespace print
