#pragma once
// CombatantType: the definition of one kind of fighter, the base of every dude type and enemy
// type. combatant_type_inherit fills it from the type's definition literal; it adds the fields
// get_thrown_sound, flying and flight_height, which a fresh type does not have.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class CombatantType : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value type = "";
  engine::Value name = "";
  engine::Value instance = -4;
  engine::Value combatant_type = 0;
  engine::Value stats;  // stat id -> multiplier (relative stats) or value (absolute stats)
  engine::Value impact_visual_scale = 1;
  engine::Value knockout_rounds = 0;
  engine::Value foot_position;  // Vec2
  engine::Value smear_sprite;
  engine::Value icon;
  engine::Value color;
  engine::Value traits;  // trait ids
  engine::Value sprite;
  engine::Value visual_scale = 1;
  engine::Value radius = 1;
  engine::Value hit_sounds;
  engine::Value hp = 1;
  // The fifteen per-fighter hooks, undefined unless the definition or a trait gives one.
  engine::Value on_step, on_setup, on_cleanup, on_take_damage, on_spawn, on_deal_damage, on_attack,
      on_dash_target_lost, on_combat_start, on_death, on_evade, on_block, on_deflect,
      on_heal_received, on_lifesteal;
  // Added by combatant_type_inherit.
  engine::Value get_thrown_sound, flying, flight_height;

  CombatantType();
  static const engine::StructType& type_info();

 protected:
  // For the extending constructors, which pass their own type.
  explicit CombatantType(const engine::StructType& type);

 private:
  void init();
};

// The hook names in the order a type holds them (and combatant_type_inherit reads them).
inline constexpr const char* COMBATANT_TYPE_HOOKS[] = {
    "on_step",        "on_setup",  "on_cleanup",          "on_take_damage",   "on_spawn",
    "on_deal_damage", "on_attack", "on_dash_target_lost", "on_combat_start",  "on_death",
    "on_block",       "on_evade",  "on_deflect",          "on_heal_received", "on_lifesteal"};

// The colour of a fresh type or record: a dark grey in the dark UI mode, else a crimson.
double combatant_default_color();

}  // namespace skirmada
