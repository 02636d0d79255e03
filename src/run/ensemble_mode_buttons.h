#pragma once
// The ensemble screen's controls of the selection (ENSEMBLE_FLYERS_TO_POST): the flyer panel of
// the dude type under consideration with its POST / REMOVE button, and the RESET and BEGIN!
// buttons. Each change of the selection emits "ensemble_flyers_changed" with no payload.

#include "engine/core/value.h"

namespace skirmada {

// RESET, 0.4 wide, usable while the selection holds an entry: empties the selection and the
// tier's cache entry.
engine::Value button_ensemble_reset(const engine::Value& tier);
// BEGIN!, 0.4 wide, usable while the selection holds an entry: new_run_prompt("custom", tier).
engine::Value button_ensemble_begin(const engine::Value& tier);
// POST / REMOVE in a filigree housing: the label and the usable test follow the selection at
// every ask. Posting appends the type (its recruit sound), removing takes out every occurrence
// (its thrown sound); adding needs a free open slot, removing is always allowed.
engine::Value button_ensemble_mode_toggle_flyer(const engine::Value& dude_type_id);
// Replaces the content of "ensemble_flyers_left" by the type's panel: its poster without roster
// counts, its stats, its synergies and the POST / REMOVE button.
void ensemble_mode_spawn_flyer_tooltip(const engine::Value& dude_type_id,
                                       const engine::Value& tier);

}  // namespace skirmada
