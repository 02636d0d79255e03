#pragma once
// The round scoreboard's figures for the last fight: per credited type and statistic a running
// total, and within it the contribution of each named source (an attack, a relic, a trinket, a
// combat stat, a class mechanic); the seconds each dude type fought; and the end-of-fight tally
// of enemies per type and of conscious dudes per type. All four maps travel with the run save.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One source's share of a stat: its accumulated value, icon and name key.
class ScoreboardStatSource : public engine::Struct {
 public:
  engine::Value value = 0;
  engine::Value icon = -1;
  engine::Value name = -1;

  ScoreboardStatSource() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// Type id -> stat key -> {total, sources: source id -> ScoreboardStatSource}.
inline engine::Value SCOREBOARD_STATS = engine::struct_create();
// Dude type id -> the seconds its dudes have spent fighting (on the battle clock).
inline engine::Value SCOREBOARD_DUDE_SECONDS = engine::struct_create();

// Enemy type id -> the number of enemies of that type in the last fight.
inline engine::Value SCOREBOARD_ENEMY_COUNTS = engine::struct_create();
// Dude type id -> its end-of-fight tally (conscious, total).
inline engine::Value SCOREBOARD_DUDE_STATES = engine::struct_create();

// The scoreboard's view: battle totals (false, at game start) or per-second averages (true).
// Set only by the table's per-dude toggle; it outlives battles and is never saved.
inline engine::Value SCOREBOARD_NORMALIZED = false;

// One dude type's end-of-fight tally: its roster dudes still conscious, and its roster count.
class ScoreboardDudeStates : public engine::Struct {
 public:
  engine::Value conscious = 0;
  engine::Value total = 0;

  ScoreboardDudeStates() : Struct(type_info()) {}
  explicit ScoreboardDudeStates(const engine::Value& roster_total)
      : Struct(type_info()), total(roster_total.is_undefined() ? engine::Value(0) : roster_total) {}
  static const engine::StructType& type_info();
};

// Replaces the dude seconds, the statistics, the enemy counts and the dude states, in this
// order, with new empty maps. SCOREBOARD_NORMALIZED is left as it is.
void scoreboard_data_reset();
// The end-of-fight tally: the enemies per type of the battle (defeated ones included), a
// ScoreboardDudeStates per type of the roster, and a "knocked_out" credit for every roster dude
// that is down now and was not down when the battle began.
void scoreboard_data_set();

// Adds the amount to the stat's total, creating the type's and the stat's entries on first use;
// with a source id, also to that source's value (its entry made with the icon and name key the
// first time).
void scoreboard_stat_increment(const engine::Value& type_id, const engine::Value& stat,
                               const engine::Value& amount,
                               const engine::Value& source_id = engine::undefined,
                               const engine::Value& source_icon = -1,
                               const engine::Value& source_name = -1);
// Booked under a combat stat of the stat table (its id, icon and name).
void scoreboard_stat_increment_combat_stat(const engine::Value& type_id, const engine::Value& stat,
                                           const engine::Value& amount,
                                           const engine::Value& combat_stat_id);
// Booked under a ScoreboardSourceInfo (its id, icon and name), or under no source when it is
// undefined.
void scoreboard_stat_increment_custom(const engine::Value& type_id, const engine::Value& stat,
                                      const engine::Value& amount,
                                      const engine::Value& source_info);
// Booked under a relic or a trinket: its id, with its icon and name from its registry.
void scoreboard_stat_increment_relic(const engine::Value& type_id, const engine::Value& stat,
                                     const engine::Value& amount, const engine::Value& relic_id);
void scoreboard_stat_increment_trinket(const engine::Value& type_id, const engine::Value& stat,
                                       const engine::Value& amount,
                                       const engine::Value& trinket_id);
// One save for the type, booked under the relic.
void scoreboard_save_increment_relic(const engine::Value& type_id, const engine::Value& relic_id);

// The type's total of the statistic, or with normalized its total per second the type's dudes
// fought (0 without seconds). The counts (kills, knocked_out, saves) are never normalised.
double scoreboard_stat_get_total_for_dude_type(const engine::Value& type_id,
                                               const engine::Value& stat, bool normalized = false);
// The type's total over the largest total of any credited type (1 for the best, 0 when no type
// has a positive total).
double scoreboard_stat_get_proportion_for_dude_type(const engine::Value& type_id,
                                                    const engine::Value& stat,
                                                    bool normalized = false);
// The value one source contributed to the type's statistic; never normalised.
double scoreboard_stat_get_total_for_dude_type_and_source(const engine::Value& type_id,
                                                          const engine::Value& stat,
                                                          const engine::Value& source_id);
// True when the type's statistic has at least one named source.
bool scoreboard_stat_has_sources(const engine::Value& type_id, const engine::Value& stat);
// The statistic's battle total for the type; 0 when nothing was booked.
double scoreboard_stat_get(const engine::Value& type_id, const engine::Value& stat);

}  // namespace skirmada
