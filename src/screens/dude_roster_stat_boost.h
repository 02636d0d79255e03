#pragma once
// How far a dude type's stat stands from its definition value: the net boost of every relic,
// trinket, food and hook of the run, and the dim label "(+25%)" that shows it.

#include "engine/core/value.h"

namespace skirmada {

// The difference between the template value and the baseline for chance and flat stats, their
// ratio for scaling and derived ones (the template value itself over a baseline of 0).
double dude_stat_get_boosted_amount(const engine::Value& dude_type_id,
                                    const engine::Value& stat_id);
// The label "Stat Boost Amount", or undefined when the stat is not boosted or the default values
// are shown.
engine::Value stat_boost_frame(const engine::Value& dude_type_id, const engine::Value& stat_id,
                               const engine::Value& scale = engine::undefined,
                               const engine::Value& using_defaults = engine::undefined);

}  // namespace skirmada
