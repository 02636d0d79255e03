#pragma once
// The one text of a stat value, and the labelled stat rows the inspectors, the enemy sheet and
// the roster's stat frames stack into their sheets. The builders return plain definitions; a
// row's hover and click open the stat's description card.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The display text of one stat value: whole numbers for health and stun resistance, feet per
// second for speed (the bare number without the unit), a signed percent for healing surge, a
// whole count of throw targets, one trimmed decimal for dps, attack speed and damage, a trimmed
// one-decimal percent for regeneration and a whole percent for every other id.
std::string stat_value_to_text(const engine::Value& stat_id, const engine::Value& value,
                               const engine::Value& with_unit = engine::undefined);
// The stat's row: its name on the left, its value text on the right, pushed right by 40 x indent
// x scale; hovering shows the description card, clicking opens it as a popup. Undefined when the
// value is 0 (within the engine's tolerance).
engine::Value tooltip_stat_row(const engine::Value& stat_id, const engine::Value& value,
                               const engine::Value& indent = engine::undefined,
                               const engine::Value& scale = engine::undefined);
// The same row for a free label and a value text as they are, without interaction.
engine::Value tooltip_custom_row(const engine::Value& label, const engine::Value& value_text,
                                 const engine::Value& indent = engine::undefined,
                                 const engine::Value& scale = engine::undefined);
// The 1200-wide card of the stat's name over its description.
engine::Value tooltip_stat_row_hover_description(const engine::Value& stat_id);

}  // namespace skirmada
