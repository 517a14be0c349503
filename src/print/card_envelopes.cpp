/*
 * Draws the two envelope kinds by handing the page to drawEnvelopePage with the steps and settings
 * of the renderer's kind. The page's own environment and address settings come first, and the
 * program state fills in what the page does not carry.
 */
#include "print/card_envelopes.h"
#include "print/print_kind.h"

#include "common/app_state.h"
#include "print/address_block.h"
#include "members/field_options.h"

namespace print {

AddressBlockSettings stateAddressSettings(const PageContext &page, const AppState &state)
{
    // The preview hands the screen's telephone marks in memory; without it they are read from their files.
    if (page.addressBlock)
        return *page.addressBlock;
    const PrintEnvironment &env = page.env ? *page.env : state.printEnv;
    return addressBlockSettings(env, members::FieldOptions::load(state.gsAppPath).flags(members::FieldOption::Phone),
                                state.rules, state.gsUser[0]);
}

void CardEnvelopeRenderer::operator()(PageContext &page) const
{
    const PrintEnvironment &env = page.env ? *page.env : state_->printEnv;
    // The same kind picks both the steps and the settings, so the two cannot come from different
    // envelopes.
    drawEnvelopePage(page, envelopeKindSteps(kind_), envelopePageSettings(page, state_->gsAppPath, kind_), env,
                     stateAddressSettings(page, *state_));
}

void registerCardEnvelopeRenderers(const AppState &state)
{
    registerRenderer(kCardEnvelope, Print9(state));
    registerRenderer(kLargeEnvelope, Print10(state));
}

} // namespace print
