#pragma once
// The full-screen act transition: over a dark or red backdrop, the row of act icons joined by a
// progress line, a band across the screen with the new act's big icon, the act's name on a
// filigree header, "Act {act_number}", and a strip where the whole roster runs across, knocked-out
// dudes dragged on ropes. The controller in the root's properties runs the timeline and removes
// the screen; a click or the back input skips to the fade-out.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The act index of each transition opened, in order.
inline engine::Value ACT_TRANSITIONS_SPAWNED = engine::array_create(0);

// Opens the transition into the act (0-based; undefined counts as 0).
void act_transition_spawn(const engine::Value& act = engine::undefined);

// Places the runners as the screen does: with two or more, x -100, -120, ... in roster order,
// then shuffled; heights spread over the strip in the shuffled order; each knocked-out runner
// given a random conscious dragger and put one pixel above it; then sorted by height.
void act_transition_place_runners(const engine::Value& runners);

}  // namespace skirmada
