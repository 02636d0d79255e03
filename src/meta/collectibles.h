#pragma once
// Collectibles, unlocks and achievements: the registries that the start-up builds for the
// meta-progression, and the battle maxima the achievement checks read. Their definitions come
// with the meta-progression; until then the registries hold what the content registries give
// them (no dude types, relics or trinkets yet) and the achievement table is read from its file.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/meta/achievements.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/unlockables.h"

namespace skirmada {

// The collectible records of the selected tier: the very entry of COLLECTIBLES_BY_TIER at TIER.
inline engine::Value COLLECTIBLES = engine::struct_create();
// Per tier index (as TIER_INFO, entry 0 belonging to no tier): thing id -> that tier's record
// (`silver_star`, `gold_star`, ...). A record in tier 1 makes the thing discovered.
inline engine::Value COLLECTIBLES_BY_TIER = engine::array_create(0);
// Per tier index: this run's newly earned states, thing id -> {state name: true}.
inline engine::Value COLLECTIBLE_CHANGES_BY_TIER = engine::array_create(0);
inline engine::Value COLLECTIBLE_IDS = engine::array_create(0);

// The registry and the empty stores: this run's changes reset; one empty record map and one new
// count cache per index of TIER_INFO, COLLECTIBLES the map of TIER; then COLLECTIBLE_IDS (dude
// types with tags that are neither hidden nor temporary, then trinkets, then relics, neither
// hidden), COLLECTIBLE_IDS_STRUCT and COLLECTIBLE_CHANGE_ROWS, each admitted definition marked
// `collectible`.
void init_collectibles();
// Empties COLLECTIBLE_CHANGES_BY_TIER in place and refills it with one new empty change record
// per index of TIER_INFO.
void collectible_changes_reset();
// Whether the id holds the state ("discovered", "silver_star", "gold_star") in the tier (TIER when
// undefined): a record in the tier's map, and for a star its field. With excluding_current, a
// state this run's change record marks new does not count. False without a record.
bool collectible_has_state(const engine::Value& id, const engine::Value& state,
                           bool excluding_current = false,
                           const engine::Value& tier = engine::undefined);
// Whether the thing's record in the tier (TIER when undefined) holds its gold star; with
// exclude_this_run, a star first earned in this run does not count. False without a record.
bool collectible_has_gold_star(const engine::Value& thing_id, bool exclude_this_run = false,
                               const engine::Value& tier = engine::undefined);
// The same for the silver star.
bool collectible_has_silver_star(const engine::Value& thing_id, bool exclude_this_run = false,
                                 const engine::Value& tier = engine::undefined);
// Whether tier 1 holds a record of the thing; with exclude_this_run, a discovery of this run does
// not count.
bool collectible_is_discovered(const engine::Value& thing_id, bool exclude_this_run = false);
// The kind of a collectible id: 0 a dude type, 1 a trinket, 2 a relic (tested in that order),
// undefined for an id in no registry.
engine::Value collectible_id_get_type(const engine::Value& collectible_id);
// Whether the collection screen shows the id as discovered: always while
// COLLECTIBLES_FORCE_VISIBLE is on, else whether it is discovered (this run's discoveries
// counted).
bool collectible_shows_as_discovered_in_collections_ui(const engine::Value& collectible_id);
// Whether the current tier's change record of this run is not empty.
bool run_has_collectible_changes();
// Opens the run-end collectibles screen (frame "run_end_collectibles_ui") over whatever is shown:
// the counts of every tier refreshed, the header, the three bars at the counts without this
// run's changes, the reveal of the changes and the buttons (is_victory picks them). Each call is
// counted in RUN_END_COLLECTIBLES_UI_SPAWNS.
void run_end_collectibles_ui_spawn(const engine::Value& is_victory = engine::undefined);
// Destroys the screen.
void run_end_collectibles_ui_despawn();
inline int RUN_END_COLLECTIBLES_UI_SPAWNS = 0;
// Discovers a collectible under the credit rule: tier 1 gets its record, and a first discovery is
// noted in tier 1's change record. Other ids are ignored.
void collectible_set_discovered(const engine::Value& thing_id);
// The best rounds and stars of the roster's dude types, then the owned relics, then the equipped
// trinkets: the round is WEEK in the battle room, WEEK - 1 elsewhere.
void collectibles_update_best_round();

// The round at which the tier's gold stars are earned: the `winning_round` of the tier's entry
// of TIER_INFO (the run's TIER when undefined), 105 when it gives none.
engine::Value gold_star_round(const engine::Value& tier = engine::undefined);

}  // namespace skirmada
