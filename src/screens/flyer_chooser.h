#pragma once
// The flyer chooser: the step of the victory reward chain at which the player posts a flyer. A
// centred panel "flyer_chooser_ui" headed "WE NEED MORE ZUVOV!" shows one flyer card per dude
// type of the current offer with a "POST FLYER" button under each. It shows the offers rolled
// with the round's rewards one after the other: the first when it opens, the next on every
// "flyers_reroll" event, a fresh roll once the rolled ones are used up. The panel carries the
// Pocket Dice button while one is owned and a reroll can change the offer, and the button that
// reopens the last fight's scoreboard.
//
// An empty offer (every offerable dude type is posted already) leaves no button to press: the
// chooser then logs it and advances the victory chain at once rather than stall the round.

#include "engine/core/value.h"

namespace skirmada {

// Builds and registers the panel. Registering runs its refresh once, so the panel opens on the
// first offer with `reroll_number` 1.
void flyer_chooser_ui_spawn();
// One flyer card definition per dude type of the offer shown after offer_index rerolls (default
// 0), in offer order: the rolled offer at that index, or a fresh offer without exclusions when
// the rewards hold none there. Dude types this build lacks are left out (logged).
engine::Value _flyer_cells(const engine::Value& offer_index = 0);
// Registers the chooser's, the cards' and the buttons' four texts.
void init_flyer_loctext();

}  // namespace skirmada
