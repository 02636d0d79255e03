#pragma once
// What the trinket definitions share: registering one trinket from its id, texts, icon picture,
// glossary and effects, the hook form (a method of the effects record called with the event's
// one argument) and the per-fighter fields that hooks keep on battlefield instances.

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada::trinket_content {

using Fields = std::initializer_list<std::pair<std::string_view, engine::Value>>;

// The sprite named after the trinket's picture ("sp_tr_" + picture), else the trinket's stand-in
// picture (assets_trinket_fallback_name).
engine::Value icon_of(const char* picture);

// Registers one trinket: its options are the icon, the glossary, an effects record of the
// variables and hooks, then the extra options (positional, frame_callbacks).
void define(const char* id, const char* name, const std::string& description,
            const engine::Value& icon, std::initializer_list<engine::Value> glossary,
            const engine::Value& variables, Fields hooks = {}, Fields extra_options = {});

// A hook: a function of the effects record's variables and the event's one argument.
template <class F>
engine::Value hook(F body) {
  return engine::function_value([body](const engine::Value& self, engine::Args args) {
    body(self["variables"], args.size() > 0 ? args[0] : engine::Value());
    return engine::Value();
  });
}

inline engine::Value get(const engine::Value& fighter, std::string_view name) {
  return engine::variable_instance_get(fighter, name);
}
inline void put(const engine::Value& fighter, std::string_view name, const engine::Value& v) {
  engine::variable_instance_set(fighter, name, v);
}

// The trinket's scoreboard source record.
engine::Value scoreboard_source_of(const char* trinket_id);

// Distance travelled since the last reward: adds the move from the stored previous position,
// then gives one reward per whole required distance, carrying the rest; the position is stored
// again in every case. The fields are prefix + "_distance_traveled", "_distance_required",
// "_x_previous" and "_y_previous".
template <class Reward>
void distance_step(const engine::Value& fighter, const std::string& prefix, Reward reward) {
  const double x = engine::real(get(fighter, "x"));
  const double y = engine::real(get(fighter, "y"));
  const double px = engine::real(get(fighter, prefix + "_x_previous"));
  const double py = engine::real(get(fighter, prefix + "_y_previous"));
  const double d = std::hypot(x - px, y - py);
  if (d > 0) {
    double traveled = engine::real(get(fighter, prefix + "_distance_traveled")) + d;
    const double required = engine::real(get(fighter, prefix + "_distance_required"));
    while (required > 0 && traveled >= required) {
      traveled -= required;
      reward();
    }
    put(fighter, prefix + "_distance_traveled", traveled);
  }
  put(fighter, prefix + "_x_previous", x);
  put(fighter, prefix + "_y_previous", y);
}

// Sets the distance fields at set-up: nothing travelled, the required distance of the feet
// (tenths of PIXELS_PER_FOOT each) and the current position.
void distance_setup(const engine::Value& fighter, const std::string& prefix,
                    const engine::Value& feet);

// When each dude last used a trinket's once-per-battle effect or cooldown, by his record id, kept
// in the trinket's variables under "last_uses" and emptied at every round start. A dude brought
// back during the battle as a new fighter (Dude Juice) has his fighter's own fields set afresh
// at its set-up, but not this record, so the limit holds across the revive. Undefined when he
// has not used it in this battle.
engine::Value last_use_in_battle(const engine::Value& vars, const engine::Value& dude);
void remember_use_in_battle(const engine::Value& vars, const engine::Value& dude,
                            const engine::Value& now);
// Empties the record of uses in the trinket's variables (from its round-start hook).
void forget_uses_in_battle(const engine::Value& vars);
// A round-start hook that only empties the record of uses.
engine::Value forget_uses_at_round_start();

}  // namespace skirmada::trinket_content
