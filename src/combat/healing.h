#pragma once
// Healing: heal and heal_percent restore hit points to a fighter, weakened by its healing
// resistance, strengthened by its healing surge and capped at the hit points it misses; the
// overheal may become temporary hit points. The healer's dude type is credited with
// "healing_done", and the heal is described by a pooled HealInfo to the target's
// on_heal_received hook and to the gameplay callback bus. Re-entrant: a hook that heals again
// takes a second record.

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One heal as it was applied.
class HealInfo : public engine::Struct {
 public:
  engine::Value prior_hp_percent = 1;
  engine::Value new_hp_percent = 1;
  engine::Value source = -4;
  engine::Value target = -4;
  engine::Value relic_id;
  engine::Value amount = 0;
  engine::Value scoreboard_source_info;

  HealInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

inline engine::Value HEAL_INFO_POOL = engine::ds_list_create();
inline engine::Value HEAL_INFO_TO_POOL = engine::ds_list_create();

// A HealInfo from the pool, handed out until the next recycling.
engine::Value heal_info_struct_get_pooled();

// Heals the target by `amount`: nothing (0) for an amount at or below 0. The amount loses the
// target's healing resistance, is multiplied by its healing surge (unless ignored) and is capped
// at its missing hit points; the part beyond the cap, times the share, becomes temporary hit
// points under temp_health_id ("overhealing_thp" by default) when asked, or always with the ring
// of shielding (its share and duration). A dude healer (or source_dude_type) is credited with the
// capped amount, under the relic, else the trinket, else the scoreboard source. Returns the hit
// points restored.
engine::Value heal(const engine::Value& target, const engine::Value& source,
                   const engine::Value& amount, const engine::Value& relic_id = engine::undefined,
                   const engine::Value& overheal_to_temp_health = engine::undefined,
                   const engine::Value& temp_health_id = engine::undefined,
                   const engine::Value& scoreboard_source_info = engine::undefined,
                   const engine::Value& source_dude_type = engine::undefined,
                   const engine::Value& trinket_id = engine::undefined,
                   const engine::Value& ignore_healing_surge = engine::undefined);
// heal by the fraction of the target record's maximum hit points; nothing for a target that
// does not exist.
void heal_percent(const engine::Value& target, const engine::Value& source,
                  const engine::Value& percent, const engine::Value& relic_id = engine::undefined,
                  const engine::Value& overheal_to_temp_health = engine::undefined,
                  const engine::Value& temp_health_id = engine::undefined,
                  const engine::Value& scoreboard_source_info = engine::undefined,
                  const engine::Value& source_dude_type = engine::undefined);

}  // namespace skirmada
