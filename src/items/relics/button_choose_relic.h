#pragma once
// The "CHOOSE" button row under a relic card of the relic stash: pressing it plays the relic
// pick sound, grants the relic and moves the victory chain on, which closes the stash.

#include "engine/core/value.h"

namespace skirmada {

// The one sound every relic choice button plays.
engine::Value relic_pick_sound();
// The row, FLYER_WIDTH wide, a filigree strip behind the button; its format's variables hold
// the relic id.
engine::Value button_choose_relic(const engine::Value& relic_id);
// The button's action: the pick sound, relic_acquire of the relic, victory_ui_advance.
void button_choose_relic_action(const engine::Value& relic_id);

}  // namespace skirmada
