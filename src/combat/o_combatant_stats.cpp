// The fighter's live stats: the fields inherited from its record's stats, the modifier store that
// the buffs fill, and the live values that fighting code reads.

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_stat.h"
#include "src/combat/combatant.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/log/tracelet.h"
#include "src/meta/collectibles.h"
#include "src/screens/combatant_inspector.h"

namespace skirmada {

using namespace engine;

namespace {

// The smallest attack speed that an attack interval divides by: a stat or modifier at or below
// 0 would give an interval without end.
constexpr double kAttackSpeedFloor = 0.01;

double floored_attack_speed(double value, const o_combatant& f, const char* what) {
  if (value > kAttackSpeedFloor) return value;
  if (TRACELET) {
    tracelet("combat", "Fighter " + engine::string(f.combatant_id) + " has " + what + " " +
                           string_real(value) + "; its attack interval uses " +
                           string_real(kAttackSpeedFloor) + " instead.");
  }
  return kAttackSpeedFloor;
}

double stat_or(const Value& s, std::string_view name, double fallback) {
  const Value v = struct_get(s, name);
  return v.is_undefined() ? fallback : v.number();
}

void raise(Value& highest, double value) {
  if (Value(value) > highest) highest = value;
}

}  // namespace

void o_combatant::inherit_stats() {
  Combatant& r = *record();
  // 1: the fraction persists; the hit points follow the current maximum.
  r.hp = r.hp_percent * stats["hpmax"];
  // 2-3
  visual_scale_modifier = stats["visual_scale_modifier"].number();
  size = stats["size"].number();
  damage = stats["damage"].number();
  damage_realtime = damage;
  attack_maxtime = 1 / floored_attack_speed(stats["attack_speed"].number(), *this, "attack speed");
  swing_maxtime = attack_maxtime * 0.35;
  // 4-6
  sprite = r.sprite;
  sprite_base = sprite;
  y_offset = (r.foot_position["y"].number() - sprite_get_yoffset(sprite_base)) * scale;
  height_base = 2 * y_offset;
  height_modifier = r.height_modifier.number();
  height = height_base * height_modifier;
  // 7-8
  stun_duration = 0.5;
  knock_maxcool = stats["thrown_cooldown"].number();
  throw_resistance = stats["throw_resistance"].number();
  cleave = stats["cleave"].number();
  throw_targets = stats["throw_targets"].number();
  throw_chance = stats["throw_chance"].number() * attack_maxtime;
  run_speed = RUN_SPEED_PIXELS_PER_SECOND.number() * stats["speed"].number();
  crit_chance = stats["crit_chance"].number();
  // 9-10
  entity_refresh_buff_values(combatant_id);
  struct_remove(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, engine::string(combatant_id));
}

void o_combatant::stat_modify(const Value& stat, double amount) {
  const std::string name = engine::string(stat);
  const CombatStat* def = stat_find(name);
  if (!def) return;
  const Value m = struct_get(stat_modifiers, name);
  switch (def->style_code()) {
    case STAT_STYLE::DIMINISHING: {
      const double v = m.is_undefined() ? 0 : m.number();
      struct_set(stat_modifiers, name, v + amount * (1 - v));
      break;
    }
    case STAT_STYLE::ADDITIVE:
      struct_set(stat_modifiers, name, (m.is_undefined() ? 0 : m.number()) + amount);
      break;
    case STAT_STYLE::MULTIPLICATIVE:
      struct_set(stat_modifiers, name, (m.is_undefined() ? 1 : m.number()) + amount);
      break;
    default:
      break;
  }
}

double o_combatant::get_inverted_stat(StrArg stat) const {
  const double b = stat_or(stats, stat.view(), 0);
  const double m = stat_or(stat_modifiers, stat.view(), 0);
  return b + (1 - b) * m;
}

void o_combatant::realtime_stats_refresh() {
  const Value& mods = stat_modifiers;
  run_speed_realtime = run_speed * stat_or(mods, "speed", 1);
  healing_surge_realtime = stat_or(stats, "healing_surge", 1) * stat_or(mods, "healing_surge", 1);
  damage_realtime = damage * stat_or(mods, "damage", 1);
  const double speed_mod = stat_or(mods, "attack_speed", 1);
  dps_realtime = damage_realtime /
                 (attack_maxtime / floored_attack_speed(speed_mod, *this, "attack speed modifier"));
  piercing_realtime = stat_or(stats, "piercing", 0) + stat_or(mods, "piercing", 0);
  cleave_damage_multiplier_realtime = 1 - get_inverted_stat("cleave_reduction");
  crit_resistance_realtime = get_inverted_stat("crit_resistance");
  taunt_resistance_realtime = get_inverted_stat("taunt_resistance");
  toughness_realtime = get_inverted_stat("toughness");
  miss_chance_realtime = get_inverted_stat("miss_chance");
  throw_resistance_realtime = get_inverted_stat("throw_resistance");
  healing_resistance_realtime = get_inverted_stat("healing_resistance");
  evasion_realtime = get_inverted_stat("evasion");
  deflection_realtime = get_inverted_stat("deflection");
  block_realtime = get_inverted_stat("block_chance");
  vulnerability_realtime = stat_or(stats, "vulnerability", 0) + stat_or(mods, "vulnerability", 0);
  crit_weakness_realtime = stat_or(stats, "crit_weakness", 0) + stat_or(mods, "crit_weakness", 0);
  crit_chance_realtime = get_inverted_stat("crit_chance");
  crit_damage_multiplier_realtime =
      1 + stats["crit_damage"].number() + stat_or(mods, "crit_damage", 0);
  cleave_realtime = cleave + stat_or(mods, "cleave", 0);
  crittable_realtime = stat_or(stats, "crittable", 0) + stat_or(mods, "crittable", 0);
  regeneration_realtime = stat_or(stats, "regeneration", 0) + stat_or(mods, "regeneration", 0);
  lifesteal_realtime = stat_or(stats, "lifesteal", 0) + stat_or(mods, "lifesteal", 0);
  stun_resistance_realtime =
      stat_or(stats, "stun_resistance", 0) + stat_or(mods, "stun_resistance", 0);
  attack_timer_speed = speed_mod;
  attack_speed_realtime = stat_or(stats, "attack_speed", 1) * attack_timer_speed;
  height = height_base * height_modifier * visual_scale_modifier;
  if (!real_eq(team, 0)) return;
  raise(HIGHEST_EVASION, evasion_realtime);
  raise(HIGHEST_CLEAVE, cleave_realtime);
  raise(HIGHEST_CRIT_DAMAGE, crit_damage_multiplier_realtime);
  raise(HIGHEST_REGENERATION, regeneration_realtime);
  raise(HIGHEST_CRIT_CHANCE, crit_chance_realtime);
  raise(HIGHEST_ATTACK_SPEED, attack_speed_realtime);
  raise(HIGHEST_DUDE_HEIGHT, height);
}

}  // namespace skirmada
