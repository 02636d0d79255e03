#pragma once
// Collectibles, unlocks and achievements: the registries that the start-up builds for the
// meta-progression, and the battle maxima the achievement checks read. Their definitions come
// with the meta-progression; until then the registries hold what the content registries give
// them (no dude types, relics or trinkets yet) and the achievement table is read from its file.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value COLLECTIBLES = engine::struct_create();
// Indexed by tier number (entry 0 belongs to no tier): thing id -> CollectableInfo {id,
// silver_star, gold_star, best_round, rounds_played}. An id with a record is discovered there.
inline engine::Value COLLECTIBLES_BY_TIER = engine::array_create(0);
// Indexed by tier number: this run's collectible changes, thing id -> {state name: true}.
inline engine::Value COLLECTIBLE_CHANGES_BY_TIER = engine::array_create(0);
inline engine::Value COLLECTIBLE_IDS = engine::array_create(0);
inline engine::Value UNLOCKABLE_ITEMS = engine::array_create(0);
inline engine::Value ACHIEVEMENT_INFO = engine::struct_create();
inline engine::Value ACHIEVEMENT_TEAMS = engine::struct_create();
// The highest values of the current battle's dudes, raised by their live stats.
inline engine::Value HIGHEST_EVASION = 0;
inline engine::Value HIGHEST_CLEAVE = 0;
inline engine::Value HIGHEST_CRIT_DAMAGE = 0;
inline engine::Value HIGHEST_REGENERATION = 0;
inline engine::Value HIGHEST_CRIT_CHANCE = 0;
inline engine::Value HIGHEST_ATTACK_SPEED = 0;
inline engine::Value HIGHEST_DUDE_HEIGHT = 0;
// The largest temporary-health total a fighter reached in the current battle (set back to 0 at
// each battle start), and the temporary health generated since the last battle's check.
inline engine::Value TEMP_HEALTH_PER_BATTLE = 0;
inline engine::Value TEMP_HEALTH_GENERATED = 0;

// One collectible per dude type, relic and trinket of the registries, in that order.
void init_collectibles();
// Empties COLLECTIBLE_CHANGES_BY_TIER (in place) and refills it with one new empty record per
// entry of TIER_INFO.
void collectible_changes_reset();
// True when the thing's record in the tier (TIER when undefined) holds its gold star; with
// exclude_this_run, a star first gained in this run does not count.
bool collectible_has_gold_star(const engine::Value& thing_id, bool exclude_this_run = false,
                               const engine::Value& tier = engine::undefined);
// Marks the thing discovered in the current tier. The collectible states come with the
// meta-progression; until then no thing has one to mark.
void collectible_set_discovered(const engine::Value& thing_id);
// Advances the max-HP and regeneration achievements from the roster types' templates; until the
// achievements have their progress, there is none to advance.
void base_stat_achievements_refresh();
void init_unlocks();
// Reads "achievements/achievements.json" (an empty table when it is missing or broken).
void init_skd_achievements();

// The round at which the tier's gold stars are earned: the `winning_round` of the tier's entry
// of TIER_INFO (the run's TIER when undefined), 105 when it gives none.
engine::Value gold_star_round(const engine::Value& tier = engine::undefined);

}  // namespace skirmada
