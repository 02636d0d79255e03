#pragma once
// A tier in words: its gold-star round and the mutators in force, as text cells, and the tier
// tooltip that heads them with the tier's name and icon.

#include "engine/core/value.h"

namespace skirmada {

// The tier's text cells at the scale (default 1): the gold-star line, then one line per mutator
// the tier holds in the order the mutators were registered, or the no-modifiers line.
engine::Value tier_modifiers_text_body_cells(const engine::Value& tier,
                                             const engine::Value& scale = engine::undefined);
// The tooltip of the current tier at the scale (default 1): 1200 x scale wide, the "Tier N"
// header with the tier's icon over a panel of its text cells, in the interface's colours now.
engine::Value tier_modifiers_tooltip(const engine::Value& scale = engine::undefined);

}  // namespace skirmada
