#pragma once
// Combatant: the persistent record of one fighter, the base of the roster dude (Dude) and the
// enemy record of a battle (Animal). A record exists across battles; in battle it is bound to one
// fighter instance (`instance`), whose set-up links the two both ways.
//
// The extending constructors set the identity fields (id, type, combatant_type, hp, sprite,
// visual_scale, radius, hit_sounds; held here so that fighters read them as members) and call
// combatant_inherit_from_type, which adds on_cleanup and get_thrown_sound: a fresh record has
// neither field.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/name_hash_memo.h"

namespace skirmada {

class Combatant : public engine::Struct {
 public:
  engine::Value instance = -4;  // the fighter bound to the record, -4 when none
  engine::Value stats;          // the type's stat template struct itself, shared
  engine::Value knockout_rounds = 0;
  engine::Value impact_visual_scale = 1;
  engine::Value foot_position;  // Vec2
  engine::Value smear_sprite;
  engine::Value icon;
  engine::Value color;
  engine::Value hp_percent = 1;
  engine::Value traits;
  engine::Value flying = false;
  engine::Value flight_height = 50;
  engine::Value height_modifier = 1;
  engine::Value healthbar_sort_value = 1;
  engine::Value on_step, on_setup, on_take_damage, on_spawn, on_deal_damage, on_attack,
      on_dash_target_lost, on_combat_start, on_death, on_block, on_evade, on_deflect,
      on_heal_received, on_lifesteal;
  // Added by combatant_inherit_from_type.
  engine::Value on_cleanup, get_thrown_sound;
  // Identity, set by the extending constructors.
  engine::Value id = "";
  engine::Value type = "";
  engine::Value combatant_type = 0;
  engine::Value hp = 0;
  engine::Value sprite = -1;
  engine::Value visual_scale = 1;
  engine::Value radius = 1;
  engine::Value hit_sounds;

  // The record's id as a key of the tables keyed by combatant id.
  NameHashMemo id_key;

  Combatant();
  static const engine::StructType& type_info();

 protected:
  explicit Combatant(const engine::StructType& type);

 private:
  void init();
};

// The record behind a value, or nullptr when the value holds no Combatant.
Combatant* combatant_of(const engine::Value& record) noexcept;

}  // namespace skirmada
