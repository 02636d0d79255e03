#pragma once
// The round scoreboard's figures: per dude type (or enemy type) and stat key ("damage_dealt",
// "damage_taken", "damage_prevented", "kills", "healing_done", ...) a running total, and within
// it the contribution of each named source (an attack, a relic, a trinket, a combat stat, a
// class mechanic). The screens that show them come with the round scoreboard.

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

// Clears the round's scoreboard data: each of the four records above becomes a new empty struct.
void scoreboard_data_reset();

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
// The stat's total for the type; 0 when nothing was booked.
double scoreboard_stat_get(const engine::Value& type_id, const engine::Value& stat);

}  // namespace skirmada
