#include "print/card_envelopes.h"

#include "common/app_state.h"
#include "print/address_block.h"
#include "roster/field_options.h"

namespace print {

AddressBlockSettings pageAddressSettings(const PageContext &page, const PrintEnvironment &env, const AppState &state)
{
    // The preview hands the screen's telephone marks in memory; without it they are read from their files.
    if (page.addressBlock)
        return *page.addressBlock;
    return addressBlockSettings(env, roster::FieldOptions::load(state.gsAppPath).flags(roster::FieldOption::Phone),
                                state.rules, state.gsUser[0]);
}

void CardEnvelopeRenderer::operator()(PageContext &page) const
{
    const PrintEnvironment &env = page.env ? *page.env : state_->printEnv;
    drawEnvelopePage(page, envelopeKindSteps(kind_), envelopePageSettings(page, state_->gsAppPath, kind_), env,
                     pageAddressSettings(page, env, *state_));
}

void registerCardEnvelopeRenderers(const AppState &state)
{
    registerRenderer(9, Print9(state));
    registerRenderer(10, Print10(state));
}

} // namespace print
