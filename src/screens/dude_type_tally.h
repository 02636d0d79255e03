#pragma once
// The tally of one dude type: its conscious dudes and all its dudes, "2/3", gold while every dude
// is fit (zero of zero too) and cream otherwise; it recounts on "dude_tally_change".

#include "engine/core/value.h"

namespace skirmada {

// Gold: every dude of the type is conscious.
inline constexpr double TALLY_ALL_FIT_COLOR = 2203876;

// The tally definition, framed (default) on a dark backing; undefined for a type without dudes
// unless show_when_empty is true.
engine::Value dude_type_tally_frame(const engine::Value& dude_type_id,
                                    const engine::Value& framed = engine::undefined,
                                    const engine::Value& show_when_empty = engine::undefined);

}  // namespace skirmada
