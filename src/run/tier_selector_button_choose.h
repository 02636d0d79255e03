#pragma once
// The tier selector's "CHOOSE" button.

#include "engine/core/value.h"

namespace skirmada {

// Starts a run of the mode on the tier (the ensemble selector for "custom", else the new-run
// prompt) when the tier is unlocked at the press and was playable in the mode when the button
// was built; else tells which gold stars are missing.
engine::Value tier_selector_button_choose(const engine::Value& tier,
                                          const engine::Value& game_mode);

}  // namespace skirmada
