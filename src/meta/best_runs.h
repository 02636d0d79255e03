#pragma once
// The player's best runs: per tier a board of NUM_BEST_RUNS_TO_SAVE places for the strongest
// runs, each a snapshot taken when a round is won; the tier lists in display order (newest build
// first, then the highest round), the highest round reached, the pins and the ids of new runs.
// The store lives in memory; the global save writes BEST_RUNS whole as "best_runs".

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The highest round among the records listed or stored since the last reset; only rises.
inline engine::Value BEST_RUN = 0;
// Run id -> best-run record (a BestRunInfo, or a plain struct with its keys once loaded).
inline engine::Value BEST_RUNS = engine::struct_create();
// The places of one tier.
inline engine::Value NUM_BEST_RUNS_TO_SAVE = 30;
// Indexed by tier number: that tier's records in display order, best first. The lists hold the
// very records of BEST_RUNS; never saved.
inline engine::Value BEST_RUNS_ORDERED = engine::array_create(0);

// A snapshot of the current run, taken when a round is won.
class BestRunInfo : public engine::Struct {
 public:
  engine::Value id;                   // CURRENT_RUN_ID, the key in BEST_RUNS
  engine::Value best_round;           // the round just won
  engine::Value pinned;               // carried over from the run's stored record
  engine::Value rank;                 // the tier
  engine::Value version_string;       // "v1.0"
  engine::Value version_sort_string;  // "001000": major x 1000 + minor in six digits
  engine::Value sort_string;          // filled in when the tier is listed
  engine::Value game_mode;
  engine::Value money_spent;
  engine::Value money_earned;
  engine::Value dude_type_roster;   // a copy of ROSTER_ORDER
  engine::Value items;              // per acquisition: the relic or trinket id, a copy of the
                                    // eaten food, or 0 for another kind
  engine::Value trinkets_equipped;  // a copy of TRINKETS_EQUIPPED
  engine::Value dude_counts;        // dude type -> the roster's dudes of that type

  // Snapshots the current run.
  BestRunInfo();
  static const engine::StructType& type_info();
};

// Records the current run (an id drawn first when it has none), then checks the best-run
// achievements, whether it was stored or not.
void best_run_save_current();
// Stores the record when it qualifies: it replaces its run's record unless that one reached a
// higher round; a new run takes a free place of its tier, or else displaces the last unpinned
// record of the full tier when its round is at least that one's or its build is newer.
void best_run_save(const engine::Value& record);
// The stored record's pin; false for an id without a record.
bool best_run_is_pinned(const engine::Value& id);
// Flips the stored record's pin; nothing for an id without a record.
void best_run_toggle_pinned(const engine::Value& id);
// An older record's "relics" list becomes its `items` list (in order) and "relics" is removed.
void best_run_validate_data(const engine::Value& record);
// Fills in the record's sort string "001000_0057", after "v0.0" / "000000" for a record
// without a build.
void best_run_set_sort_string(const engine::Value& record);
// Rebuilds every tier list after a load: sorted, cut to NUM_BEST_RUNS_TO_SAVE regardless of
// pins (the records cut stay stored), BEST_RUN raised to every record. A record whose tier has
// no list stays stored and unlisted (logged).
void best_runs_ordered_refresh();
// Rebuilds the tier's list in place (the same list object), sorted and never cut.
void best_runs_ordered_refresh_tier(const engine::Value& tier);
// A new five-character run id (a consonant, then four of consonants and digits) that no stored
// best run uses.
engine::Value run_generate_random_id();

}  // namespace skirmada
