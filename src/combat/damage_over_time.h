#pragma once
// DamageOverTime: a store of pending damage that belongs to one fighter and pays itself out to
// that fighter in ticks of half a second, spread over a fixed duration, as damage the fighter
// inflicts on itself.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

class DamageOverTime : public engine::Struct {
 public:
  engine::Value instance = -4;      // the owner: target and source of every tick
  engine::Value scoreboard_source;  // ScoreboardSourceInfo or undefined
  engine::Value relic_id;           // or undefined
  engine::Value combatant_struct;   // the owner's record
  engine::Value duration = 0;       // seconds over which an added amount is spread
  engine::Value damage = 0;         // the pending total
  engine::Value tick_interval = 0.5;
  engine::Value timer = 0.5;  // seconds to the next tick
  engine::Value num_ticks = 1;
  engine::Value damage_ticks;  // the damage due at each coming tick

  DamageOverTime() : Struct(type_info()) {}
  // A duration that is not a whole number of ticks gets the next whole number (at least one).
  DamageOverTime(const engine::Value& owner, const engine::Value& seconds,
                 const engine::Value& source = engine::undefined,
                 const engine::Value& relic = engine::undefined);
  static const engine::StructType& type_info();

  // Empties the store.
  void reset();
  // Adds pending damage (spread evenly over every coming tick) or takes it away (the same share
  // from every tick).
  void change(double amount);
  // Once a frame: counts the tick timer down and deals the front tick when it is due; a store
  // whose owner has fallen discards what is pending.
  void update();
};

// Empties the fighter's stores: a warlock's pact, its bad credit and its laughing gas.
void dude_remove_damage_over_time(o_combatant& fighter);

}  // namespace skirmada
