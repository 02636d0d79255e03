#pragma once
// The scavenger's return: the two boxes of relics he hands back and of the bonus relics, the
// button that takes them back, and the popup that holds them.

#include "engine/core/value.h"

namespace skirmada {

// The returned relics' box ("You can have this back..." for one accepted offer, "You can have
// these back..." otherwise) and the bonus box ("And here's your bonus!"), each with one
// 200-pixel tile per relic in the order the offers were accepted.
engine::Value scavenger_returning_cells();
// "Scavenger Returns Dismiss Button": a filigree row holding "DUDE. Thanks!", which runs
// scavenger_take_back_relics with the button's frame.
engine::Value scavenger_returns_dismiss_frame();
// Ends the loans: every lent relic is owned again, every promised relic acquired, the accepted
// offers emptied, "relic_purchase" emitted and the run saved; "scavenger_returning_popup"
// shrinks 0.2 s later and is gone at 0.29 s (both tied to the button's frame). Nothing at all
// while no offer is accepted.
void scavenger_take_back_relics(const engine::Value& button_frame);

}  // namespace skirmada
