#include "print/card_envelopes.h"

#include "common/app_state.h"
#include "print/address_block.h"
#include "roster/field_options.h"

namespace print {

void CardEnvelopeRenderer::operator()(PageContext &page) const
{
    const PrintEnvironment &env = page.env ? *page.env : state_->printEnv;
    // The preview hands the screen's telephone marks in memory; without it they are read from their files.
    const AddressBlockSettings addressSettings =
        page.addressBlock ? *page.addressBlock
                          : addressBlockSettings(
                                env, roster::FieldOptions::load(state_->gsAppPath).flags(roster::FieldOption::Phone),
                                state_->rules, state_->gsUser[0]);
    drawEnvelopePage(page, envelopeKindSteps(kind_), envelopePageSettings(page, state_->gsAppPath, kind_), env,
                     addressSettings);
}

void registerCardEnvelopeRenderers(const AppState &state)
{
    registerRenderer(9, Print9(state));
    registerRenderer(10, Print10(state));
}

} // namespace print
