#pragma once
// The free dudes screen of the reward chain ("victory_freedude_ui"), opened when the round's
// rewards hold a free regular dude: the announcement, the regular dude's card and one button
// that adds the dude to the roster.

#include "engine/core/value.h"

namespace skirmada {

// Builds and registers the screen with one card of the regular dude type. Grants nothing until
// its button is pressed; the button is the only way out.
void victory_ui_freedudes_spawn();
// "Free Dude Confirm", carrying the number of free dudes as its variable num_zuvov: the regular
// dude's recruit sound once, then that many regular dudes each announced as recruited, then the
// chain moves on.
engine::Value button_victory_freedude_confirm(const engine::Value& num_zuvov);

}  // namespace skirmada
