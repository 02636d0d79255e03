#pragma once
// The card that explains one stat of a dude type: a block of the stat's icon, name, the type's
// value and its boost over the stat's description; the dps card adds the damage and attack
// speed blocks under a divider. A block whose stat has glossary terms opens them on a click.

#include "engine/core/value.h"

namespace skirmada {

engine::Value stats_hover_frame(const engine::Value& dude_type_id, const engine::Value& stat_id,
                                const engine::Value& using_defaults = engine::undefined,
                                const engine::Value& scale = engine::undefined);
engine::Value dude_stat_display_frame(const engine::Value& dude_type_id,
                                      const engine::Value& stat_id,
                                      const engine::Value& using_defaults = engine::undefined,
                                      const engine::Value& scale = engine::undefined);

}  // namespace skirmada
