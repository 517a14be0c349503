#include "screen/ui/print_kinds.h"

#include "common/app_state.h"
#include "giro/live_renderer.h"
#include "giro/prepared_renderer.h"
#include "giro/ui/frm_ravo.h"
#include "print/address_book_renderers.h"
#include "print/card_envelopes.h"
#include "print/continuous_renderers.h"
#include "print/diary_renderer.h"
#include "print/envelope_renderers.h"
#include "print/free_form_slips.h"
#include "print/item_list_render.h"
#include "print/label_a4_renderer.h"
#include "print/medium_envelope.h"
#include "print/personal_list.h"
#include "print/wrapper_renderers.h"
#include "print/ui/frm_bom_prn.h"
#include "print/ui/frm_envelope.h"
#include "print/ui/frm_plabel_a4.h"
#include "print/ui/frm_prn_opt.h"
#include "print/ui/print_dispatch.h"
#include "print/ui/sheet_windows.h"

namespace print {

void registerPrintKinds(AppState &state)
{
    // The option windows, found by the print-type chooser.
    registerLabelA4Window(state);
    registerItemListWindow(state);
    registerSheetWindows(state);
    registerEnvelopeWindows(state);
    giro::registerGiroWindow(state);
    // The renderers, found by the preview.
    registerItemListRenderer();
    registerPersonalListRenderer();
    registerDiaryRenderer();
    registerAddressBookRenderers();
    registerEnvelopeRenderers(state);
    registerCardEnvelopeRenderers(state);
    registerFreeFormRenderers(state);
    registerMediumEnvelopeRenderer(state);
    registerContinuousRenderers(state);
    registerWrapperRenderers(state);
    registerLabelA4Renderer(state);
    // The giro slips: the prepared ones, or those drawn live from the member file.
    giro::registerGiroRenderer(giro::liveSlipRenderer(state));
    // The preview every print run ends in.
    registerPreviewWindow(state);
    kindsWithoutPieces();
}

} // namespace print
