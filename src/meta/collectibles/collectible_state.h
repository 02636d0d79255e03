#pragma once
// The words and colours of a collectible state ("discovered", "silver_star", "gold_star") as the
// collection's screens show them: its title, its text colour and how it is earned.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Engine colours (red in the low byte): gold #E4A021, silver #75AEA5, cream #F8E9D3.
double collectible_state_get_text_color(const engine::Value& state);
// "Discoveries", "Silver Stars" or "Gold Stars"; "NO IDEA" for any other state.
std::string collectible_state_get_title(const engine::Value& state);
// How the state is earned in the tier (undefined: TIER): the stars' rounds and roster sizes
// filled in; "NO IDEA" for a state that is none of the three.
std::string collectible_state_get_explainer_text(const engine::Value& state,
                                                 const engine::Value& tier = engine::undefined);

}  // namespace skirmada
