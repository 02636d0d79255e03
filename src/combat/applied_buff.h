#pragma once
// AppliedBuff: one application of a buff definition to one fighter. Applied buffs are pooled:
// applied_buff_reset re-initialises every field from a definition in place (the `callbacks`
// struct and, for a definition without stats, the `stat_ids` array keep their identity), except
// `entity_id`, which the application sets right after.

#include <cstdint>
#include <vector>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class AppliedBuff : public engine::Struct {
 public:
  // The fields the per-frame pass reads come first, so that they share cache lines.
  engine::Value timer = 0;  // seconds since the buff was (re)started
  engine::Value duration = 0;
  engine::Value damage_remaining = 0;
  engine::Value damage_ticked = false;
  engine::Value on_expiration;
  engine::Value entity_id = "";  // the fighter; "" while attached to none
  engine::Value id = "";
  engine::Value expired = false;
  engine::Value damage_per_tick = 0;
  engine::Value stacks = 1;
  engine::Value alpha = 1;
  engine::Value color, sprite;
  engine::Value underfoot = false, incapacitated = false, invulnerable = false, invisible = false;
  engine::Value stats;     // the definition's own stats struct, or undefined
  engine::Value stat_ids;  // the names of stats
  engine::Value num_stats = 0;
  // The engine's name hashes of stat_ids, in the same order, for the value refresh (beside the
  // other fields that the refresh reads).
  std::vector<int32_t> stat_hashes;
  engine::Value icon, name, scoreboard_source, dude_synergy, merge_seconds, scoreboard_source_info,
      source_dude_type, relic, trinket_id, effect_object;
  engine::Value source_combatant_id = "";
  engine::Value hp_temporary = 0;  // the temporary health this buff still holds
  engine::Value independent = false;
  engine::Value stack_max = 1;
  engine::Value damage_over_time = 0;
  engine::Value damage_num_ticks = 0;
  engine::Value callbacks;  // callback name -> method
  engine::Value on_take_damage;
  engine::Value requires_stat_refresh = false;
  engine::Value applied_buff_reset;  // method (buff id, definition)

  AppliedBuff();
  static const engine::StructType& type_info();

  // Re-initialises the buff from the definition, in the order the fields depend on each other.
  void reset(const engine::Value& buff_id, const engine::Value& definition);

 private:
  engine::Value reset_method(const engine::Value& buff_id, const engine::Value& definition);
};

// The applied buff behind a value, or nullptr. A record of the type itself (the per-frame
// passes' case) is known by one comparison, before the engine's walk up the types.
inline AppliedBuff* applied_buff_of(const engine::Value& v) noexcept {
  static const engine::StructType* const own = &AppliedBuff::type_info();
  if (v.is_struct_value() && v.struct_obj()->struct_type() == own) {
    return static_cast<AppliedBuff*>(v.struct_obj());
  }
  return engine::struct_cast<AppliedBuff>(v);
}

}  // namespace skirmada
