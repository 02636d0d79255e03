#pragma once
// The player's best runs: the stored records of every tier, their display order per tier, the
// highest round reached among them and the ids of new runs. Recording a run comes with the best
// runs screen; until then the records are what the profile holds.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The highest round reached among the recorded best runs; 0 when there are none.
inline engine::Value BEST_RUN = 0;
// Run id -> BestRunInfo {id, best_round, pinned, rank (the tier), version_string,
// version_sort_string, sort_string, game_mode, money_spent, money_earned, dude_type_roster,
// items, trinkets_equipped, dude_counts}.
inline engine::Value BEST_RUNS = engine::struct_create();
// Indexed by tier number: that tier's records in display order; rebuilt, never saved.
inline engine::Value BEST_RUNS_ORDERED = engine::array_create(0);
inline engine::Value NUM_BEST_RUNS_TO_SAVE = 10;

// An older record's "relics" list becomes its `items` list (in order) and "relics" is removed.
void best_run_validate_data(const engine::Value& record);
// Rebuilds BEST_RUNS_ORDERED: per tier the records whose `rank` is that tier, sorted by
// `sort_string`, at most NUM_BEST_RUNS_TO_SAVE of them; raises BEST_RUN to each kept record's
// best_round.
void best_runs_ordered_refresh();
// A new five-character run id of consonants and digits that no stored best run uses.
engine::Value run_generate_random_id();

}  // namespace skirmada
