#pragma once
// Buff values on fighters, as far as the combatant core relies on them before the buffs exist:
// the refresh that rebuilds a fighter's modifier store from the buffs that concern it and then
// its live stats, the marks that ask for that refresh, and the removal of buff effect objects.
// No fighter, team or type carries a buff until the buffs exist, so a refresh finds none to
// apply.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Combatant id -> true: the fighters whose buff values the battle's end step refreshes.
inline engine::Value ENTITIES_NEEDING_BUFF_VALUE_REFRESH = engine::struct_create();

// In the record's fighter (nothing without one, nothing for a knocked-out fighter): clears
// invisible, invulnerable, incapacitated and underfoot, resets buff_color (undefined),
// buff_alpha (1), sprite (sprite_base) and visual_scale_modifier (the stat), empties
// stat_modifiers, applies every buff that concerns the fighter, multiplies visual_scale_modifier
// by the "visual_scale_modifier" modifier (1 when none) and refreshes the live stats.
void entity_refresh_buff_values(const engine::Value& combatant_id);
// The stacks of the combatant's buff of that id: 0 while no fighter carries buffs.
engine::Value entity_get_buff_stacks(const engine::Value& combatant_id,
                                     const engine::Value& buff_id);
// Destroys the effect objects of the combatant's buffs.
void buffs_despawn_effect_objects(const engine::Value& combatant_id);

}  // namespace skirmada
