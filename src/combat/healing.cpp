/*
 * Restores health to a fighter and reports it. heal scales the requested amount, splits it into
 * what fits under the maximum and what spills over, turns the spill into temporary health where
 * that applies and credits the scoreboard. It then changes the health and passes one pooled
 * HealInfo to the target and to the gameplay callbacks. heal_percent works out an amount from
 * maximum health and hands it to heal.
 */
#include "src/combat/healing.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/struct_pool.h"
#include "src/graphics/visual_effects.h"
#include "src/items/relics.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kPopupColor = 6946617;
constexpr const char* kShieldingRelic = "r_ring_of_shielding";

}  // namespace

const StructType& HealInfo::type_info() {
  static const StructType t(
      "HealInfo", nullptr,
      {ENGINE_FIELD(HealInfo, prior_hp_percent), ENGINE_FIELD(HealInfo, new_hp_percent),
       ENGINE_FIELD(HealInfo, source), ENGINE_FIELD(HealInfo, target),
       ENGINE_FIELD(HealInfo, relic_id), ENGINE_FIELD(HealInfo, amount),
       ENGINE_FIELD(HealInfo, scoreboard_source_info)},
      struct_factory<HealInfo>);
  return t;
}

Value heal_info_struct_get_pooled() {
  return constructor_get_pooled<HealInfo>(HEAL_INFO_POOL, HEAL_INFO_TO_POOL);
}

Value heal(const Value& target, const Value& source, const Value& amount_in, const Value& relic_id,
           const Value& overheal_to_temp_health_in, const Value& temp_health_id_in,
           const Value& scoreboard_source_info, const Value& source_dude_type_in,
           const Value& trinket_id, const Value& ignore_healing_surge) {
  // 1
  if (!(amount_in > Value(0))) return 0;
  double amount = amount_in.number();
  // 2-3
  double overheal = 0;
  double share = 1;
  double duration = 3;
  bool to_temp = static_cast<bool>(overheal_to_temp_health_in);
  Value temp_health_id = temp_health_id_in;
  // The relic steps in only where the caller has not asked for temporary health, so a caller's own
  // id, the full share and the 3 seconds are not overridden.
  if (!to_temp && relic_owned(kShieldingRelic)) {
    to_temp = true;
    temp_health_id = kShieldingRelic;
    const Value vars = relic_get_variables(kShieldingRelic);
    share = vars["overheal_to_temp_health_percent"].number();
    duration = vars["temp_health_duration"].number();
  }
  // 4
  o_combatant* t = combatant_instance(target);
  if (t && t->record()) {
    Combatant& r = *t->record();
    // Resistance and surge both scale the amount before it is split: 100 with a resistance of 0.25
    // and a surge of 1.2 becomes 75, then 90.
    if (real_gt(t->healing_resistance_realtime, 0))
      amount -= amount * t->healing_resistance_realtime;
    if (!static_cast<bool>(ignore_healing_surge)) amount *= t->healing_surge_realtime;
    const double missing = t->stats["hpmax"].number() - r.hp.number();
    // With 50 to give, 30 missing and a share of 0.5, overheal is 10 and amount becomes 30. When
    // the heal fits, overheal is not positive and is ignored below.
    overheal = (amount - missing) * share;
    amount = std::min(amount, missing);
    // At full health the heal ends here without callbacks, unless the spill is wanted; then it
    // runs on with an amount of 0.
    if (real_le(amount, 0) && !to_temp) return amount;
  }
  // 5
  Value source_dude_type = source_dude_type_in;
  const o_combatant* s = combatant_instance(source);
  const bool dude_source = s && real_eq(s->team, 0);
  // A type given by the caller wins. It also names the sent callback when the source is no dude,
  // while the scoreboard needs a dude source.
  if (source_dude_type.is_undefined() && dude_source) source_dude_type = s->type;
  // 6
  if (to_temp && t && real_gt(overheal, 0)) {
    buff_apply_temp_health(
        t->combatant_id, temp_health_id.is_undefined() ? Value("overhealing_thp") : temp_health_id,
        overheal, duration, source_dude_type, temp_health_id);
  }
  // 7
  if (dude_source) {
    if (!relic_id.is_undefined()) {
      scoreboard_stat_increment_relic(source_dude_type, "healing_done", amount, relic_id);
    } else if (!trinket_id.is_undefined()) {
      scoreboard_stat_increment_trinket(source_dude_type, "healing_done", amount, trinket_id);
    } else {
      scoreboard_stat_increment_custom(source_dude_type, "healing_done", amount,
                                       scoreboard_source_info);
    }
  }
  // 8-14, on the target.
  if (!t || !t->record()) return amount;
  with(target, [&](Instance&) {
    Combatant& r = *t->record();
    // Read before the health changes, as the handlers get both percentages.
    const Value prior = r.hp_percent;
    combatant_hp_change(t->combatant_struct, amount);
    // Rounded up, so 0.2 shows as 1; a heal of 0 that only gave temporary health shows nothing.
    if (engine::ceil(amount) > 0) {
      spawn_popup_text(engine::string(Value(engine::ceil(amount))), t->x, t->y - t->height * 0.75,
                       t->z, kPopupColor);
    }
    const Value record = heal_info_struct_get_pooled();
    HealInfo& h = *struct_cast<HealInfo>(record);
    // A record from the pool may hold an earlier heal, so every field is set before the first
    // handler sees it.
    h.source = source;
    h.target = target;
    h.amount = amount;
    h.prior_hp_percent = prior;
    h.new_hp_percent = r.hp_percent;
    h.scoreboard_source_info = scoreboard_source_info;
    h.relic_id = relic_id;
    t->on_heal_received(record);
    gameplay_callback_emit("on_heal", record);
    if (!source_dude_type.is_undefined()) {
      gameplay_callback_emit("on_heal_sent_" + engine::string(source_dude_type), record);
    }
    if (real_eq(t->team, 0)) {
      gameplay_callback_emit("on_heal_received_dude", record);
      if (scoreboard_source_info.is_struct_value()) {
        gameplay_callback_emit(
            "on_heal_received_dude_sb_" + engine::string(scoreboard_source_info["id"]), record);
      }
    }
    gameplay_callback_emit("on_heal_received_" + engine::string(t->type), record);
  });
  return amount;
}

void heal_percent(const Value& target, const Value& source, const Value& percent,
                  const Value& relic_id, const Value& overheal_to_temp_health,
                  const Value& temp_health_id, const Value& scoreboard_source_info,
                  const Value& source_dude_type) {
  const o_combatant* t = combatant_instance(target);
  if (!t || !t->record()) return;
  const Value hpmax = t->record()->stats["hpmax"];
  // percent is a fraction: 0.25 of 200 asks heal for 50, before resistance and surge.
  heal(target, source, hpmax * percent, relic_id, overheal_to_temp_health, temp_health_id,
       scoreboard_source_info, source_dude_type);
}

}  // namespace skirmada
