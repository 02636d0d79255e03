#pragma once
// Buffs on fighters: timed, stackable modifiers that content applies to one fighter by its
// combatant id. A buff definition is a plain struct (only `id` is required); each application
// stacks into the fighter's buffs of that id, merges into a recent one, or becomes a new pooled
// AppliedBuff in the fighter's EntityBuffs record. Once per combat frame the battle's end step
// advances the timers, deals damage over time and ends the buffs whose time is up; buff changes
// only mark the fighter, and the end step rebuilds each marked fighter's live values once.
//
// Everything lives for one battle room: records enter ENTITY_BUFFS with a fighter's first buff,
// move to the archive when its last buff ends, and are dropped when the battle room ends.
// Lists of buffs that callbacks may change are walked from the last element to the first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class EntityBuffs;
class AppliedBuff;
class o_combatant;

// --- Registry ------------------------------------------------------------------------------------

inline engine::Value ENTITY_BUFFS = engine::struct_create();            // entity id -> EntityBuffs
inline engine::Value ENTITY_BUFFS_ARRAY = engine::array_create(0);      // in order of registration
inline engine::Value BUFF_EXPIRATION_QUEUE = engine::ds_list_create();  // AppliedBuff to end
inline engine::Value ENTITY_BUFFS_ARCHIVE = engine::struct_create();    // records without buffs
inline engine::Value APPLIED_BUFFS_POOL = engine::ds_list_create();     // ready for reuse
inline engine::Value APPLIED_BUFFS_TO_POOL = engine::ds_list_create();  // ended this frame
// Combatant id -> true: the fighters whose buff values the battle's end step refreshes.
inline engine::Value ENTITIES_NEEDING_BUFF_VALUE_REFRESH = engine::struct_create();

// Marks the fighter in ENTITIES_NEEDING_BUFF_VALUE_REFRESH (as struct_set of its id's text with
// true); a string id by its name hash, known by the string's identity.
void entity_mark_for_buff_refresh(const engine::Value& entity_id);
// The name hashes of the marked ids, in the order of ENTITIES_NEEDING_BUFF_VALUE_REFRESH's names.
std::vector<int32_t> entities_marked_for_buff_refresh();

// Makes sure the fighter has a live record: a new one, or its archived one brought back with its
// temporary health at 0; appended to ENTITY_BUFFS_ARRAY. A live record: nothing.
void entity_buffs_register(const engine::Value& entity_id);
// Moves the fighter's live record to the archive (nothing without one).
void entity_buffs_archive(const engine::Value& entity_id);
// Empties the fighter and global buff registries. The applied buffs of the dropped records are
// ended (as expired) and handed back to the pool, so that nothing a tick list or the expiration
// queue still names dangles and no pooled record is lost.
void buffs_clear();
// True when the dude carries buffs of its own (not archived), or a "dude" global buff or a
// global buff of its type exists.
bool dude_has_buffs(const engine::Value& dude_id);

// --- Applying --------------------------------------------------------------------------------

// Applies the definition to the fighter: stacks into its buffs of the id unless the application
// is independent (or deals damage over time); otherwise a new applied buff, unless it merges
// (damage over time into the newest buff of the id before that one has ticked; `merge_seconds`
// into the newest buff of the id while that one's timer is within the window). A merged
// application's record goes straight back to the pool.
void buff_apply(const engine::Value& entity_id, const engine::Value& definition);
// Restarts the newest buff of the id; false when the fighter has none.
bool buff_refresh_timer(const engine::Value& entity_id, const engine::Value& buff_id);
// Brings the fighter's stack total of the definition's id to the count (0 or less ends every
// buff of the id); restarts the newest buff's timer when the count is met already, and after a
// decrease when `restart` (default true) holds.
void buff_set_stacks(const engine::Value& entity_id, const engine::Value& definition,
                     const engine::Value& count, const engine::Value& restart = engine::undefined);

// --- Stacks and damage-over-time merging -----------------------------------------------------

// Adds stacks to the fighter's buffs of the id, newest first, each up to its cap, restarting
// every buff reached; false without a buff of the id, or when an independent one is met.
bool buff_add_stacks(const engine::Value& entity_id, const engine::Value& buff_id,
                     const engine::Value& count = engine::undefined);
// Removes stacks, newest first, ending buffs left with none; marks the fighter.
void buff_remove_stacks(const engine::Value& entity_id, const engine::Value& buff_id,
                        const engine::Value& count);
// Folds a new damage-over-time buff into the newest buff of its id unless that one has ticked.
bool damage_over_time_buff_attempt_merge(const engine::Value& applied_buff);
// The fighter's damage over time still to come from the id (0 without a record or entry).
double combatant_get_damage_over_time_total(const engine::Value& entity_id,
                                            const engine::Value& buff_id);

// --- Expiry and per-frame processing -----------------------------------------------------------

// The battle end step's pass over the fighters' buffs, only in the combat state: drains the
// expiration queue, advances every timer (last record to first, newest buff first), collects
// the damage-over-time ticks that fall due, ends the buffs whose time is up (on_expiration
// first), then deals the ticks in collection order.
void buffs_process();
// Ends the buff and undoes everything it contributed; refreshes the fighter at once with
// `refresh_now`, else marks it. A buff ended already, or one the record does not carry: nothing.
void buff_expire(const engine::Value& entity_buffs, const engine::Value& applied_buff,
                 const engine::Value& refresh_now = engine::undefined);
// buff_expire through the buff's own fighter (nothing for a buff attached to none).
void applied_buff_expire(const engine::Value& applied_buff);
// Queues the buff for the next processing (each buff once).
void buff_queue_for_expiration(const engine::Value& applied_buff);
// Ends every buff of the id on the fighter, newest first, with a deferred refresh.
void buff_remove_all_with_id(const engine::Value& entity_id, const engine::Value& buff_id);
// In a fighter's event: calls every callback that the fighter's buffs registered under the
// name, with the information value.
void buffs_trigger_callback(const engine::Value& callback_name,
                            const engine::Value& info = engine::undefined);

// --- Queries and buff values -----------------------------------------------------------------

// The fighter's live EntityBuffs, or undefined.
engine::Value entity_get_buffs(const engine::Value& combatant_id);
bool entity_has_buff(const engine::Value& combatant_id, const engine::Value& buff_id);
// The stack total of the id on the fighter; 0 without one.
engine::Value entity_get_buff_stacks(const engine::Value& combatant_id,
                                     const engine::Value& buff_id);
// The source combatant id of the oldest buff of the id, or undefined.
engine::Value entity_get_buff_combatant_id_source(const engine::Value& combatant_id,
                                                  const engine::Value& buff_id);
// In the fighter's scope (the current self): folds one applied buff or applied global buff into
// its live values: colour and sprite when set, the lowest alpha, the four flags (OR), and each
// stat's amount times the buff's stacks through stat_modify.
void combatant_apply_buff_values(const engine::Value& buff);
// In the record's fighter (nothing without one, nothing for a knocked-out fighter): clears
// invisible, invulnerable, incapacitated and underfoot, resets buff_color (undefined),
// buff_alpha (1), sprite (sprite_base) and visual_scale_modifier (the stat), empties
// stat_modifiers, applies the fighter's own buffs, then the global buffs of its side and of its
// type, multiplies visual_scale_modifier by the "visual_scale_modifier" modifier (1 when none)
// and refreshes the live stats.
void entity_refresh_buff_values(const engine::Value& combatant_id);
// entity_refresh_buff_values of each id in turn, with the memory of the fighters next in the
// list asked for while the earlier ones are refreshed.
void entities_refresh_buff_values(const std::vector<std::string>& combatant_ids);
// The same for the ids with these name hashes (as entities_marked_for_buff_refresh gives them).
void entities_refresh_buff_values(const std::vector<int32_t>& combatant_id_hashes);

// One modifier that a refresh folded from the fighter's buffs: the stat's name hash, its style (a
// STAT_STYLE that changes reach) and its number.
struct FoldedModifier {
  int32_t hash;
  int32_t style;
  double value;
};
// The fighter's realtime_stats_refresh when its modifier store is a plain struct that holds
// exactly these modifiers (one of each hash, in any order): read from them instead of from the
// store.
void realtime_stats_refresh_folded(o_combatant& f, const FoldedModifier* modifiers, size_t count);

// --- Effect objects ----------------------------------------------------------------------------

// Creates the buff's effect object at the fighter, sets its buff_id and instance_target, and
// registers it under the buff id (nothing for a buff without an effect object).
void buff_spawn_effect_object_instance(const engine::Value& fighter,
                                       const engine::Value& entity_buffs,
                                       const engine::Value& applied_buff);
// Destroys every effect instance of the fighter's buffs and empties their registry.
void buffs_despawn_effect_objects(const engine::Value& combatant_id);
// For the fighter's current instance: one effect instance per buff id it still carries, and a
// blessed fighter linked again to its blessing source's instance.
void buffs_respawn_effect_objects(const engine::Value& combatant_id);

}  // namespace skirmada
