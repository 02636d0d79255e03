#pragma once
// ActiveConsumable: a consumable's timed effect under way during a battle, kept in
// CONSUMABLES_ACTIVE. The battle object calls each record's `update` once per step of its
// combat state, from the last record to the first, so that a record may remove itself.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The running effects in creation order.
inline engine::Value CONSUMABLES_ACTIVE = engine::array_create(0);

class ActiveConsumable : public engine::Struct {
 public:
  engine::Value variables;  // the effect's own state; `spd` asks for a battle speed cap
  engine::Value update;     // method bound to the record

  ActiveConsumable() : Struct(type_info()) {}
  // Takes the variables, binds the update (a method doing nothing when undefined) and appends
  // the record to CONSUMABLES_ACTIVE.
  ActiveConsumable(const engine::Value& variables, const engine::Value& update);
  static const engine::StructType& type_info();
};

// For the effects that run through timed states on the UI clock (`state`, `state_timer`,
// `state_maxtimes` in their variables): adds the UI frame's seconds to the timer (not while
// automatic screenshots are taken), then moves on to the next state when the current one has run
// its time, its timer back to 0.
void active_consumable_state_advance(const engine::Value& variables);
// Replaces CONSUMABLES_ACTIVE with a new empty array.
void active_consumable_clear();
// The smallest `spd` among the running effects' variables (those without one skipped), or
// undefined when none asks for one.
engine::Value active_consumables_get_speed_override();

}  // namespace skirmada
