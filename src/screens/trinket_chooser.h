#pragma once
// The trinket chooser of the reward chain (root "trinket_chooser_ui"), shown on free-trinket
// rounds: a trinket stash offering up to three trinket cards side by side, a CHOOSE button under
// each that opens the binding popup, a pocket dice control in the panel's corner while a reroll
// can change the offer, and under the panel a preview of the trinkets the roster's dude types
// wear. The screen has no way out of its own: the binding popup's bind or destroy moves the
// chain on.

#include "engine/core/value.h"

namespace skirmada {

// Opens the chooser with the round's first pre-rolled offer (or a fresh one when none was
// rolled) after the stash sound; with nothing to offer it opens nothing and moves the chain on.
void trinket_chooser_ui_spawn();
// The cards of the offer shown after reroll_number rerolls (undefined: 0): the pre-rolled offer
// of that number while there is one, else a fresh offer of up to three unworn trinkets; one
// trinket card with its collectible badge per trinket, in offer order.
engine::Value _trinket_reward_cells(const engine::Value& reroll_number = engine::undefined);
// The CHOOSE button under the trinket's card, as wide as the card; it opens the binding popup.
engine::Value button_choose_trinket(const engine::Value& trinket_id);
// The pocket dice control, or undefined when the player owns no pocket dice or no more than
// three trinkets are unworn.
engine::Value trinket_chooser_reroll_frame();
// The roster preview "Currently Equipped": a row per dude type of ROSTER_ORDER other than
// "basic", with the type's icon and the trinket it wears (or an empty slot).
engine::Value trinket_chooser_zuvov_preview_frame();
// The pocket dice's reroll of the open chooser: the next offer's cards and buttons in place of
// the shown ones, every card bouncing; nothing while the chooser is closed.
void trinket_chooser_reroll();

}  // namespace skirmada
