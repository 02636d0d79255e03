#pragma once
// The scavenger's visit: his popup with the explanation and the decline button on the left and
// one card per offer on the right, each card showing the relic to lend, the relic to gain and
// the accept button; and the square relic tiles that his popups and the run map share.

#include "engine/core/value.h"

namespace skirmada {

// "Scavenger Accept Button": a filigree row holding "ACCEPT", usable while the offer is not
// accepted, the done mark in place of the text once it is. A press lends the offer's relics:
// they leave RELICS_OWNED (their places in both acquisition orders kept), the promised relic is
// entered at the end of both orders without being owned, "fair_trade" is set, the callbacks and
// stats are rebuilt, the run is saved, the sidebars are told and the return rounds' run-map cells
// flash. The popup stays open.
engine::Value scavenger_accept_frame(const engine::Value& offer);
// "Scavenger Dismiss Button": "DISMISS", which clears RANCH_POPUP_SHOWING, closes
// "scavenger_ui", saves the run and emits "ranch_popup_dismiss"; the offers stay as they are.
engine::Value scavenger_dismiss_frame();
// The explanation box: the intro, the loan for 11 rounds and the ending, gold, cream, gold.
engine::Value scavenger_description_frame();
// The explanation box, then the decline button.
engine::Value scavenger_left_cells();
// One offer card per entry of SCAVENGER_OFFERS, in order, accepted ones included.
engine::Value scavenger_right_cells();
// The card of one offer: "Lend me..." with its first borrowed relic, "And you'll get..." with
// the relic to gain (tiles of 160), then the accept button.
engine::Value scavenger_offer_frame(const engine::Value& offer);
// A square relic tile of the size (130 when undefined) on the theme's tile fill with the border
// colour (the theme's darkest when undefined), the border turning cream while hovered or
// selected; hovering opens the relic's hover card unless something is dragged, a click its
// summary. The relic id stays in the tile's properties as relic_id.
engine::Value scavenger_relic_frame(const engine::Value& relic_id,
                                    const engine::Value& size = engine::undefined,
                                    const engine::Value& border_color = engine::undefined);

}  // namespace skirmada
