#include "src/combat/damage.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

bool damage_succeeded(const Value& code) { return code == Value(0) || code == Value(1); }

Value take_damage(const Value& target, const Value& source, const Value& damage, const Value& crit,
                  const Value& relic_id, const Value& direct_attack,
                  const Value& scoreboard_source_info, const Value& trinket_id) {
  o_combatant* t = combatant_instance(target);
  if (!t || t->invulnerable || !t->record()) return 5;
  const bool direct = static_cast<bool>(direct_attack);
  const Value info = struct_create({{"target", target},
                                    {"source", source},
                                    {"damage", damage},
                                    {"crit", static_cast<bool>(crit)},
                                    {"relic_id", relic_id},
                                    {"direct_attack", direct},
                                    {"scoreboard_source", scoreboard_source_info},
                                    {"trinket_id", trinket_id}});
  if (direct && t->check_evasion()) {
    t->on_evade(info);
    return 4;
  }
  if (direct && real_eq(t->team, 0) && t->check_block()) {
    t->on_block(info);
    return 2;
  }
  const bool was_standing = real_gt(t->record_hp(), 0);
  combatant_hp_change(t->combatant_struct, -damage);
  const bool killed = was_standing && real_le(t->record_hp(), 0);
  t->on_take_damage(info);
  if (o_combatant* s = combatant_instance(source)) s->on_deal_damage(info);
  if (killed && real_ne(t->team, 0)) {
    const Value by_type = struct_get(LIVING_ENEMY_INSTANCES_BY_TYPE, engine::string(t->type));
    if (by_type.is_array()) {
      const double at = array_get_index(by_type, target);
      if (at >= 0) array_delete(by_type, at, 1);
    }
    if (ds_exists(LIVING_ENEMY_INSTANCES, ds_type_list)) {
      ds_list_delete_element(LIVING_ENEMY_INSTANCES, target);
    }
  }
  return killed ? 1 : 0;
}

Value deal_attack_damage(o_combatant& attacker, const Value& target, const Value& is_cleave) {
  const bool cleave = static_cast<bool>(is_cleave);
  double amount = vary(attacker.damage_realtime, 0.1).number();
  if (cleave) amount *= attacker.cleave_damage_multiplier_realtime;
  bool crit = false;
  if (o_combatant* t = combatant_instance(target))
    crit = t->roll_being_crit(attacker.crit_chance_realtime);
  if (crit) amount *= attacker.crit_damage_multiplier_realtime;
  const Value& source = cleave ? CLEAVE_DAMAGE_SCOREBOARD_SOURCE : ATTACK_DAMAGE_SCOREBOARD_SOURCE;
  return take_damage(target, attacker.id.value(), amount, crit, Value(), true, source);
}

void stun_target(const Value& target, const Value& amount, const Value& duration) {
  o_combatant* t = combatant_instance(target);
  if (!t || t->stun_immune || real_le(t->record_hp(), 0)) return;
  t->stunned_counter += amount.number();
  if (real_ge(t->stunned_counter, t->stun_resistance_realtime) || amount == Value(0)) {
    t->stun_timer = std::max(t->stun_timer, duration.number());
    t->stunned_counter = 0;
  }
}

double combatant_get_temp_hp_value(const Value& /*combatant_id*/) { return 0; }

}  // namespace skirmada
