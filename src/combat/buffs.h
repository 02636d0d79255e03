#pragma once
// Buff values on fighters, as far as the combatant core relies on them before the buffs exist:
// the refresh that rebuilds a fighter's modifier store from the buffs that concern it and then
// its live stats, the marks that ask for that refresh, and the removal of buff effect objects.
// No fighter, team or type carries a buff until the buffs exist, so a refresh finds none to
// apply.

#include "engine/core/ds.h"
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
// Combatant id -> the fighter's buffs record (hp_temporary, temp_hp_buffs_array, buffs_lookup,
// buff_stacks, buff_callbacks). Until the buffs exist only temporary health makes one.
inline engine::Value ENTITY_BUFFS = engine::struct_create();
// The applied buffs due to expire at the next buff processing.
inline engine::Value BUFF_EXPIRATION_QUEUE = engine::ds_list_create();
// The combatant's buffs record, or undefined when it has none.
engine::Value entity_get_buffs(const engine::Value& combatant_id);
// Called with a fighter as the current instance: calls the callback of that name of each of its
// buffs listed under the name in its record's buff_callbacks, with the argument; nothing when it
// has no record or no such entry.
void buffs_trigger_callback(const engine::Value& fighter, const engine::Value& callback_name,
                            const engine::Value& argument);
// Gives the combatant `amount` temporary hit points for `duration` seconds as a buff of that id,
// recording its sources; a running buff of the same id is raised to the larger amount (the
// total by the difference) and keeps its place. The buff's expiry comes with the buffs.
void buff_apply_temp_health(const engine::Value& combatant_id, const engine::Value& buff_id,
                            const engine::Value& amount, const engine::Value& duration,
                            const engine::Value& source_dude_type = engine::undefined,
                            const engine::Value& relic = engine::undefined,
                            const engine::Value& trinket_id = engine::undefined,
                            const engine::Value& synergy = engine::undefined,
                            const engine::Value& scoreboard_source = engine::undefined);
// Queues the applied buff for expiry, once.
void buff_queue_for_expiration(const engine::Value& applied_buff);
// Destroys the effect objects of the combatant's buffs.
void buffs_despawn_effect_objects(const engine::Value& combatant_id);

}  // namespace skirmada
