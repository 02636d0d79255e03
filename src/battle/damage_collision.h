#pragma once
// A moving fighter's body as a weapon: while armed, each check (at most one per 0.05 seconds of
// battle time) hurts and throws every foe whose body overlaps the owner's, each foe at most once
// per activation. Its owner arms it when a run begins and calls update once per step while the
// run lasts; the record has no step of its own and draws nothing.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class DamageCollision : public engine::Struct {
 public:
  engine::Value instance = -4;               // the owner, whose body does the hitting
  engine::Value scoreboard_source;           // what the round scoreboard credits the damage to
  engine::Value interval = 0.05;             // seconds between two checks
  engine::Value timer = 0;                   // seconds to the next check
  engine::Value damage;                      // each hit's amount, before a critical multiplier
  engine::Value throw_speed_modifier = 1.5;  // times the victim's own knock speed
  engine::Value throw_direction;             // a fixed throw heading; undefined: away from owner
  engine::Value active = false;
  engine::Value damaged_targets;  // combatant id -> true: the victims of this activation

  DamageCollision();
  DamageCollision(const engine::Value& instance_, const engine::Value& scoreboard_source_,
                  const engine::Value& damage_ = engine::undefined,
                  const engine::Value& throw_speed_modifier_ = engine::undefined);
  static const engine::StructType& type_info();

  // Arms the record for a new run: the next update checks at once, and every foe may be hit
  // again.
  void set_active();
  // Counts the step down while armed and, when a check is due and the owner still exists,
  // hits the overlapping foes not yet hit in this activation.
  void update();
};

}  // namespace skirmada
