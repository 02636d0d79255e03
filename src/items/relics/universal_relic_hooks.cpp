/*
 * Turns relic events into stat raises, buffs, heals, damage and taunts. Hooks run at stat
 * recalculations raise templates or add roster lines and keep no state. The battle hooks share
 * state through self["variables"]: a round-start or combat-start hook stores a buff struct, a
 * timer or a last-use time there, and the later hooks of the same relic read it, so the start hook
 * has to run first. One cooldown is instead kept on the fighter's own instance. A hook that lacks
 * its argument, a live target or a passed roll ends early, and every hook returns undefined.
 */
#include "src/items/relics/universal_relic_hooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/combat/taunting.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/visual_effects.h"
#include "src/items/consumables/dude_revive.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/settings/skd_settings.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

// The end type of the roster gains the stat raise and a roster line naming it.
Value roster_end_bonus(const Value& self, const Value& type, const char* relic_id, const char* stat,
                       const char* variable) {
  // With no type at that end of the roster there is nothing to raise, and no line is written
  // either.
  if (type.is_undefined()) return undefined;
  const Value amount = self["variables"][variable];
  dude_type_stat_change(type, stat, amount);
  dude_bonus_add_relic(type, relic_id, Value(skd_loctext_single_stat_boost(stat, amount)));
  return undefined;
}

// Works on the template handed over as the argument, not on a type looked up in the roster. An
// argument that is not a struct is ignored.
Value refresh_stat(const Value& self, Args args, const char* stat, const char* variable) {
  if (args.empty() || !args[0].is_struct_value()) return undefined;
  stat_template_stat_change(args[0], stat, self["variables"][variable]);
  return undefined;
}

// A buff of one round's battle: the relic's id, its duration, one stack, the stats.
Value timed_buff(const char* id, const Value& duration, const Value& stats) {
  return struct_create(
      {{"id", Value(id)}, {"duration", duration}, {"stack_max", 1}, {"stats", stats}});
}

// Depends on stack_max, which death_rattle_round_start derives. With stack_max 5 and seven
// unconscious the result is 5, with two unconscious it is 2.
double unconscious_stacks(const Value& vars) {
  return std::min(vars["stack_max"].number(), NUM_UNCONSCIOUS_ZUVOV.number());
}

// Sets the stacks to an absolute number instead of adding to them, so repeated calls do not gather
// and the boost shrinks again when a dude comes round. The buff and the sidebar counter take the
// same n.
Value death_rattle_apply(const Value& vars) {
  const double n = unconscious_stacks(vars);
  global_buff_set_stacks(vars["buff_struct"], n);
  gameplay_frame_set_counter("death_rattle", n);
  return undefined;
}

}  // namespace

// ---- Roster and team stats ----------------------------------------------------------------

Value caboose_stat_push(const Value& self, Args) {
  return roster_end_bonus(self, roster_get_last_dude_type(), "caboose", "hpmax", "hp_bonus");
}

Value captains_hat_stat_push(const Value& self, Args) {
  return roster_end_bonus(self, roster_get_first_dude_type(), "captains_hat", "damage",
                          "damage_bonus");
}

Value motivational_poster_stat_refresh(const Value& self, Args args) {
  return refresh_stat(self, args, "damage", "damage_bonus");
}

Value healthcare_stat_refresh(const Value& self, Args args) {
  return refresh_stat(self, args, "hpmax", "hp_bonus");
}

// Each family of two or more dudes raises its types' health by bonus for every full per dudes
// beyond the first, capped at max_bonus. With bonus 0.05, per 2 and six dudes, n is 5, floor(5 /
// 2) is 2 and the raise is 0.1. A type listed under several families is raised once for each of
// them.
Value bonfire_stat_push(const Value& self, Args) {
  const Value v = self["variables"];
  for (const std::string& family : struct_get_names_list(DUDE_TAGS)) {
    // The first dude of a family does not count, so a lone one gives n = 0 and the family is
    // skipped.
    const double n = dude_tag_get_dude_count(Value(family)) - 1;
    if (n <= 0) continue;
    const double amount =
        std::min(v["max_bonus"].number(), v["bonus"].number() * std::floor(n / v["per"].number()));
    // A family type off the roster keeps its template from one recalculation to the next, so a
    // raise given to it each time would gather: it is raised once a dude of it joins.
    const Value types = dude_tag_get_dude_types(Value(family));
    if (!types.is_array()) continue;
    // The loop walks a copy of the list, so it does not depend on the array staying unchanged
    // while the raises run.
    for (const Value& type : std::vector<Value>(array_items(types))) {
      if (stat_template_is_rebuilt(type)) dude_type_stat_change(type, "hpmax", amount);
    }
  }
  return undefined;
}

// ---- Survival ------------------------------------------------------------------------------

Value rage_bait_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // Built afresh each round from the current variables and kept for rage_bait_take_damage. The
  // "winged_shoes" id is also the name of the frame that hook flashes.
  v.set("buff_struct",
        timed_buff("winged_shoes", v["duration"], struct_create({{"cleave", v["cleave_bonus"]}})));
  return undefined;
}

Value rage_bait_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  if (!damage_info_passed_hp_threshold(args[0], v["hp_threshold"])) return undefined;
  const o_combatant* target = combatant_instance(args[0]["target"]);
  // A blow can cross the threshold and fell the target at once, so alive is checked before the
  // buff is given.
  if (!target || !target->alive) return undefined;
  buff_apply(target->combatant_id, v["buff_struct"]);
  gameplay_frame_flash("winged_shoes");
  return undefined;
}

Value padded_helmet_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // Holds only the two speed boosts. The temporary health of this relic is applied separately in
  // padded_helmet_thrown.
  v.set("buff_struct", timed_buff("helmet", v["duration"],
                                  struct_create({{"speed", v["speed_boost"]},
                                                 {"attack_speed", v["attack_speed_boost"]}})));
  return undefined;
}

Value padded_helmet_thrown(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  const Value buff = v["buff_struct"];
  const o_combatant* thrown = combatant_instance(args[0]);
  if (!thrown) return undefined;
  const Value record = thrown->combatant_struct;
  // A thrown combatant with no health left gets neither the buff nor the temporary health.
  if (!record.is_struct_value() || real_le(record["hp"].number(), 0)) return undefined;
  buff_apply(record["id"], buff);
  // The temporary health has its own id, apart from the "helmet" buff, but takes the same
  // duration, so both are given for equally long.
  buff_apply_temp_health_percent(record["id"], "helmet_temp", v["temp_health"], v["duration"],
                                 thrown->type, "helmet");
  gameplay_frame_flash("helmet");
  return undefined;
}

Value smelling_salts_knockout(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  // The roll comes before the fallen fighter is looked at, so a knock-out that cannot be revived
  // uses up a roll too.
  if (!random_roll(v["recovery_chance"])) return undefined;
  o_combatant* fallen = combatant_instance(args[0]);
  if (!fallen || !fallen->revivable) return undefined;
  const Value record = fallen->combatant_struct;
  // Health above zero here means the fighter is already back up, and a second revival is skipped.
  if (!record.is_struct_value() || real_gt(record["hp"].number(), 0)) return undefined;
  // The id, combatant id and type are copied out first, so nothing after the revival reads through
  // the fallen pointer.
  const Value fighter = fallen->id.value();
  const Value combatant_id = fallen->combatant_id;
  const Value type = fallen->type;
  with(fighter, [] { combatant_sound_play("sfx_combat_relic_smelling_salts"); });
  // The revival comes before the heal, so that hp_recovered goes to a fighter who is back in the
  // battle.
  dude_revive(combatant_id, 0);
  scoreboard_save_increment_relic(type, "smelling_salts");
  heal_percent(fighter, fighter, v["hp_recovered"], "smelling_salts");
  gameplay_frame_increment_counter("smelling_salts");
  return undefined;
}

Value living_will_knockout(const Value& self, Args args) {
  if (args.empty() || !instance_exists(args[0])) return undefined;
  const Value fallen = args[0];
  const Value v = self["variables"];
  // Sound and counter answer the knock-out itself: they run even when nobody is left to heal.
  sonavel_play("sfx_combat_relic_living_will");
  gameplay_frame_increment_counter("living_will");
  // The queue is keyed by health percentage, lowest first. With dudes at 0.8, 0.2 and 0.5 and
  // num_zuvov 2, those at 0.2 and 0.5 are healed. It is filled before the first heal, so the order
  // stays fixed and each dude is healed at most once per knock-out.
  const Value queue = ds_priority_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    const Value record = f.combatant_struct;
    if (f.alive && record.is_struct_value() && record["hp"].number() > 0) {
      ds_priority_add(queue, f.id.value(), record["hp_percent"]);
    }
  });
  if (!ds_priority_empty(queue)) {
    // Capped by the queue's size, so the loop does not draw from an empty queue when fewer dudes
    // stand than num_zuvov.
    const double n = std::min(v["num_zuvov"].number(), ds_priority_size(queue));
    for (double i = 0; i < n; ++i) {
      const Value chosen = ds_priority_delete_min(queue);
      eff_spawn_healing(chosen, 16777215);
      heal(chosen, fallen, v["heal_amount"], "living_will");
    }
  }
  // A ds structure is not freed by itself. This line lies on the path with heals and on the one
  // without.
  ds_priority_destroy(queue);
  return undefined;
}

// ---- Decaying and stacking -----------------------------------------------------------------

Value death_rattle_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // Rounded, not cut off, because the division can fall just short of a whole number: 0.3 / 0.1
  // gives 2.9999999999999996, which has to count as 3 stacks.
  const double stack_max =
      engine::round(v["maximum_boost"].number() / v["damage_per_unconscious"].number());
  v.set("stack_max", stack_max);
  v.set("buff_struct",
        struct_create({{"id", "death_rattle"},
                       {"duration", 0},
                       {"global_type", "dude"},
                       {"stack_max", stack_max},
                       {"stats", struct_create({{"damage", v["damage_per_unconscious"]}})}}));
  // Applied at once, so dudes already unconscious at the start of the round count. It has to come
  // last, as death_rattle_apply reads both stack_max and buff_struct.
  return death_rattle_apply(v);
}

Value death_rattle_conscious_count_change(const Value& self, Args) {
  return death_rattle_apply(self["variables"]);
}

Value death_rattle_frame_callback(const Value&, Args) {
  // Looks the variables up by relic id instead of using self, and does nothing when that yields no
  // struct.
  const Value v = relic_get_variables("death_rattle");
  if (v.is_struct_value()) gameplay_frame_set_counter("death_rattle", unconscious_stacks(v));
  return undefined;
}

Value brass_knuckles_combat_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("timer", 0);
  // Starts the team at the full boost, cut into stacks of decay_rate each. With damage_max 0.5 and
  // decay_rate 0.125 there are 4 stacks, and the step hook takes one away each second, so the
  // boost is gone after about four seconds.
  const double stacks = std::floor(v["damage_max"].number() / v["decay_rate"].number());
  const Value buff = struct_create({{"id", "keep_calm_poster"},
                                    {"stacks", stacks},
                                    {"stack_max", 0},
                                    {"global_type", "dude"},
                                    {"duration", 0},
                                    {"stats", struct_create({{"damage", v["decay_rate"]}})}});
  global_buff_apply(buff);
  gameplay_frame_flash("keep_calm_poster", stacks);
  return undefined;
}

Value brass_knuckles_gameplay_step(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("timer", v["timer"] + SLOMO_SECONDS);
  if (real_ge(v["timer"].number(), 1)) {
    // One second is subtracted instead of resetting to zero, so the remainder carries over: 1.02
    // becomes 0.02 and the pace does not drift. At most one stack goes per step.
    v.set("timer", v["timer"] - Value(1));
    global_buff_remove_stacks("dude", "keep_calm_poster", 1);
    if (global_buff_get_stacks("dude", "keep_calm_poster") == 0) {
      // Once the last stack is gone the timer is put a thousand seconds back, which stops further
      // removals until brass_knuckles_combat_start sets it to 0 again.
      v.set("timer", v["timer"] - Value(1000));
    }
  }
  return undefined;
}

Value half_full_glass_setup_dude(const Value&, Args args) {
  if (args.empty() || !instance_exists(args[0])) return undefined;
  // The stamp lies on the instance, so each dude has a cooldown of his own. At -1000 the first use
  // is ready from the start for any cooldown up to 1000 seconds.
  variable_instance_set(args[0], "half_full_glass_timestamp", -1000);
  return undefined;
}

Value half_full_glass_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const Value target = info["target"];
  const o_combatant* t = combatant_instance(target);
  if (!t || !instance_exists(target)) return undefined;
  const Value v = self["variables"];
  const Value stamp = variable_instance_get(target, "half_full_glass_timestamp");
  // A target without a numeric stamp is treated as one that has not used the relic yet.
  const double last = stamp.is_numeric() ? stamp.number() : -1000;
  if (!t->alive || real_lt(MATCH_TIMER_SLOMO.number() - last, v["cooldown"].number())) {
    return undefined;
  }
  const double threshold = v["health_threshold"].number();
  const double prior = info["prior_hp_percent"].number(), now = info["new_hp_percent"].number();
  // Only the hit that crosses the threshold heals. At threshold 0.5, a fall from 0.6 to 0.4 heals,
  // one from 0.4 to 0.3 does not, and one from 0.6 to 0 does not either, as the target is down.
  if (!(real_ge(prior, threshold) && real_lt(now, threshold) && real_gt(now, 0))) return undefined;
  gameplay_frame_flash("half_full_glass");
  // Stamped before the heal, so anything the heal sets off already finds the cooldown running.
  variable_instance_set(target, "half_full_glass_timestamp", MATCH_TIMER_SLOMO);
  heal_percent(target, target, v["heal_fraction"], "half_full_glass");
  eff_spawn_healing(target, 16776960);
  return undefined;
}

Value bloody_talisman_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // Kept for bloody_talisman_heal, which applies it again on each heal. max_stacks is its stack
  // limit.
  v.set("buff_struct",
        struct_create({{"id", "bloody_talisman"},
                       {"stack_max", v["max_stacks"]},
                       {"duration", 0},
                       {"stats", struct_create({{"attack_speed", v["attack_speed_boost"]}})}}));
  return undefined;
}

Value bloody_talisman_heal(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* t = combatant_instance(args[0]["target"]);
  // Only a healed combatant of team 0 gains the buff.
  if (!t || t->team != 0) return undefined;
  const Value record = t->combatant_struct;
  if (record.is_struct_value()) buff_apply(record["id"], self["variables"]["buff_struct"]);
  return undefined;
}

// ---- Knock-outs, taunts and the roster's last type ------------------------------------------

Value bean_burrito_knockout(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* dude = combatant_instance(args[0]);
  if (!dude || !instance_exists(args[0])) return undefined;
  const Value v = self["variables"];
  gameplay_frame_flash("bean_burrito");
  // The setting mutes just the sound. Smoke and damage follow either way.
  if (static_cast<bool>(FARTS)) with(args[0], [] { combatant_sound_play("sfx_fart"); });
  // The smoke starts 30 units to the side opposite the sign of xscale: to the left at xscale 1, to
  // the right at -1.
  eff_smoke_spawn_arc(dude->x - 30 * dude->xscale, dude->y + 1, dude->height * 0.25, 80, 110, 0,
                      32768, 1000, 1);
  // The damage follows the dude's dps_realtime at that moment: 50 with a multiplier of 2 gives
  // 100.
  deal_aoe_damage(args[0], v["dps_multiplier"] * Value(dude->dps_realtime), dude->x, dude->y,
                  v["range"], undefined, undefined, "bean_burrito");
  return undefined;
}

Value ancient_sword_round_start(const Value& self, Args) {
  // Counts as a summon ten seconds before time 0. A cooldown of up to 10 is ready at once, a
  // longer one has to run out its remainder first.
  self["variables"].set("last_summon_time", -10);
  return undefined;
}

Value ancient_sword_taunt_dude(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  if (real_lt(MATCH_TIMER_SLOMO.number() - v["last_summon_time"].number(),
              v["cooldown"].number())) {
    return undefined;
  }
  // Rolled only after the cooldown has passed. A failed roll does not restart the cooldown, so the
  // next taunt may try again.
  if (!random_roll(v["summon_chance"])) return undefined;
  const Value taunter = args[0]["taunter"];
  const o_combatant* t = combatant_instance(taunter);
  if (!t || !instance_exists(taunter)) return undefined;
  skeledude_summon(t->x, t->y);
  // One time for the whole relic: a summon set off by one taunter holds back all the others. It is
  // written only once a summon has really taken place.
  v.set("last_summon_time", MATCH_TIMER_SLOMO);
  gameplay_frame_increment_counter("ancient_sword", 1);
  return undefined;
}

Value black_sheep_stat_push(const Value&, Args) {
  const Value type = roster_get_last_dude_type();
  if (type.is_undefined()) return undefined;
  // Adds a roster line only. The effect itself comes from black_sheep_combat_start, and no stat
  // changes here.
  dude_bonus_add_relic(type, "black_sheep", Value(loctext("relic_black_sheep_roster_text")));
  return undefined;
}

Value black_sheep_combat_start(const Value& self, Args) {
  if (roster_get_last_dude_type().is_undefined()) return undefined;
  const Value v = self["variables"];
  std::vector<Value> candidates;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    // Living enemies whose fixed_target holds anything other than -4 are left out of the draw.
    if (e.alive && e.fixed_target == Value(-4)) candidates.push_back(e.id.value());
  });
  const Value length = v["duration"];
  gameplay_frame_flash("black_sheep", length);
  const Value dude_ids = roster_get_last_dude_ids();
  for (const Value& combatant_id : array_items(dude_ids)) {
    if (candidates.empty()) break;
    const Value dude = combatant_get_instance(combatant_id);
    if (!instance_exists(dude)) continue;  // no fighter: the candidates wait for the next dude
    // Each dude of the last type takes up to max_taunts enemies from what is left. With max_taunts
    // 3 and five enemies, the first dude taunts three, the second two and a third none. n is fixed
    // before the loop because candidates shrinks inside it.
    const double n = std::min(v["max_taunts"].number(), static_cast<double>(candidates.size()));
    for (double i = 0; i < n; ++i) {
      // irandom_range includes both ends, hence the size minus one. The list cannot be empty here,
      // since n is no larger than its size before the loop.
      const size_t k =
          static_cast<size_t>(irandom_range(0, static_cast<double>(candidates.size()) - 1));
      const Value enemy = candidates[k];
      with(dude, [&] { taunt_enemy(dude, enemy, length); });
      // Removing the drawn enemy keeps a later draw from giving it to a second dude.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  return undefined;
}

}  // namespace skirmada
