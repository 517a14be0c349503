#pragma once
// The kind-15 page drawn live from the member file: the run's values come from the giro window's record
// (print::GiroSetup::drawing) and the account, the page's members from the open member file.
#include "giro/live_slip.h"
#include "giro/prepared_renderer.h"
#include "print/renderer.h"

struct AppState;

namespace giro {

// The values every live slip of the run reads; `fontName` is the preview's font box.
LiveRun liveRunOf(const SlipDrawing &drawing, const QString &fontName, const AppState &state);

// The live renderer Print15 hands a page to when the run prepared no slips.
print::Renderer liveSlipRenderer(const AppState &state);

} // namespace giro
