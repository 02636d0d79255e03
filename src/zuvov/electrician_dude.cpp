/*
 * Builds an electric fighter around a stack counter: direct hits add stacks of a buff, and a hit
 * landed at the threshold turns the stacks into damage. Registration puts the numbers and hooks
 * into the dude type, set-up copies what the hooks need onto each fighter, and the later hooks
 * read those copies. Relics join in through hooks of their own or through ownership checks inside
 * the discharge. A fighter's set-up must precede his first charge, and round start must build the
 * relics' buff records before a discharge applies them.
 */
#include "src/zuvov/electrician_dude.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_static_charges.h"
#include "src/combat/effects/eff_static_discharge.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/world_units.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// This id ties the gain, the stack count and the removal together; a different id in one of them
// would leave charges uncounted or never spent.
const Value kBuffStatic("buff_static");
const Value kLightningRod("r_lightning_rod");
const Value kWireStripper("r_wire_stripper");
const Value kGroundWire("r_ground_wire");
const Value kElectricalTape("r_electrical_tape");
const Value kSfxStaticProc("sfx_static_proc");
// Dudes whose edge lies this near the electrician's share Electrical Tape's buff, and enemies
// this near him take Circuit Breaker's burst.
constexpr double kReach = 300;

o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Distance between the two rims, negative when the bodies overlap. With centres 350 apart and
// radii of 30 each it is 290, which is within kReach although the centres are not.
double edge_gap(const o_combatant& a, const o_combatant& b) {
  return point_distance(a.x, a.y, b.x, b.y) - (a.radius + b.radius);
}

// Copies the ability's numbers onto the fighter and builds his own buff record. Wire Stripper's
// ownership is read here once, so its bonus is fixed in the record until set-up runs again.
Value electrician_setup(const Value&, Args) {
  o_combatant* self = self_fighter("electrician_setup");
  if (!self) return undefined;
  // Index 0 relies on Static Discharge being the first entry of the type's synergies array.
  const Value vars = dude_type_get("electrician")["synergies"].at(0)["variables"];
  self->set("discharge_threshold", vars["discharge_stacks"]);
  self->set("discharge_damage_per_stack", vars["discharge_damage_per_stack"]);
  const Value bonus =
      relic_owned(kWireStripper) ? relic_get_variables(kWireStripper)["damage"] : Value(0);
  // Each fighter needs a record of his own because electrician_gain_static_charge rewrites its
  // stacks before every application; the 1 here is just a starting value. Without Wire Stripper
  // the damage stat is 0, so the charges merely count.
  self->set("static_buff", struct_create({{"id", kBuffStatic},
                                          {"name", Value(loctext("electrician_static_name"))},
                                          {"icon", dude_type_get_icon("electrician")},
                                          {"dude_synergy", "electrician"},
                                          {"stack_max", 0},
                                          {"duration", 0},
                                          {"stacks", 1},
                                          {"effect_object", eff_static_charges_object()},
                                          {"stats", struct_create({{"damage", bonus}})}}));
  return undefined;
}

// A direct hit charges him, or at his threshold discharges every charge into a target that still
// stands (with Lightning Rod, into a fallen one too).
Value electrician_deal_damage(const Value&, Args args) {
  o_combatant* self = self_fighter("electrician_deal_damage");
  if (!self || !self->alive || args.empty()) return undefined;
  const Value info = args[0];
  // Indirect hits and hits on himself end here, so they neither add a charge nor set off a
  // discharge.
  if (!static_cast<bool>(info["direct_attack"]) || static_cast<bool>(info["self_inflicted"])) {
    return undefined;
  }
  const Value target = info["target"];
  const o_combatant* t = combatant_instance(target);
  if (!t) return undefined;
  // The count is taken before this hit adds anything. With a threshold of 10, the tenth hit brings
  // him to 10 and the eleventh discharges; the discharging hit adds no charge of its own.
  const double charges = real(entity_get_buff_stacks(self->combatant_id, kBuffStatic));
  // When the target has already fallen and Lightning Rod is not owned, the hit falls through and
  // charges him instead. He can so pass the threshold, and the next discharge is stronger: 12
  // charges at 0.4 each give 4.8 times his damage.
  if (real_ge(charges, real(self->get("discharge_threshold"))) &&
      (real_gt(real(t->combatant_struct["hp"]), 0) || relic_owned(kLightningRod))) {
    electrician_discharge_static(target);
    return undefined;
  }
  electrician_gain_static_charge();
  return undefined;
}

// ---- The class relics -------------------------------------------------------------------------

Value fuzzy_socks_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  o_combatant* f = combatant_instance(args[0]);
  if (!f) return undefined;
  const Value v = self["variables"];
  // The relic's 25 becomes 2.5 times PIXELS_PER_FOOT, the ground needed for one charge at his
  // baseline speed.
  f->set("fuzzy_socks_base_distance", real(v["distance"]) * real(PIXELS_PER_FOOT) / 10);
  // Baseline speed in the same unit as run_speed, so that fuzzy_socks_step can divide one by the
  // other.
  f->set("fuzzy_socks_base_speed", real(dude_type_get_baseline_stat_value("electrician", "speed")) *
                                       real(RUN_SPEED_PIXELS_PER_SECOND));
  // Starting from where he stands keeps the first step from counting a jump from some other point.
  f->set("fuzzy_socks_x_previous", f->x);
  f->set("fuzzy_socks_y_previous", f->y);
  f->set("fuzzy_socks_distance_traveled", 0);
  return undefined;
}

// Banks the ground he covers while not stunned; every base distance (shorter as he runs faster,
// down to a fifth of it) gives a charge.
Value fuzzy_socks_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  o_combatant* f = combatant_instance(args[0]);
  if (!f) return undefined;
  // Ground covered while stunned is dropped, not postponed: the previous position is still moved
  // along at the end of the step.
  if (!real_gt(f->stun_timer, 0)) {
    const double d = point_distance(f->x, f->y, real(f->get("fuzzy_socks_x_previous")),
                                    real(f->get("fuzzy_socks_y_previous")));
    if (real_gt(d, 0)) {
      double banked = real(f->get("fuzzy_socks_distance_traveled")) + d;
      // A missing modifier record or a missing speed entry counts as a factor of 1.
      const Value m = f->stat_modifiers.is_struct_value() ? f->stat_modifiers["speed"] : undefined;
      const double ratio =
          f->run_speed * (m.is_undefined() ? 1 : real(m)) / real(f->get("fuzzy_socks_base_speed"));
      // At twice the baseline speed the need is halved; at eight times it the ratio is held to 5,
      // so the need never drops below a fifth of the base.
      const double need = real(f->get("fuzzy_socks_base_distance")) / std::min(5.0, ratio);
      // One long step can give several charges: with a need of 50 and 160 banked he gets three and
      // keeps 10. A speed of zero makes the need infinite and a negative one makes it negative;
      // the first two tests stop the loop in those cases.
      while (std::isfinite(need) && need > 0 && real_ge(banked, need)) {
        banked -= need;
        // The charge function works on self, while this hook receives the fighter as an argument,
        // so he is made self for the call.
        with(f->id.value(), [] { electrician_gain_static_charge(); });
      }
      f->set("fuzzy_socks_distance_traveled", banked);
    }
  }
  f->set("fuzzy_socks_x_previous", f->x);
  f->set("fuzzy_socks_y_previous", f->y);
  return undefined;
}

// Writes the finished buff into the relic's own variables, where electrician_discharge_static
// picks it up for each enemy it shocks. The relic is defined with an empty record, so this has to
// run before the first discharge.
Value ground_wire_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct", struct_create({{"id", kGroundWire},
                                      {"stack_max", v["stack_max"]},
                                      {"duration", 0},
                                      {"stats", struct_create({{"speed", v["run_speed"]}})}}));
  return undefined;
}

// Clears the stun left when a throw ends and sets him upright again. With the timer at 0, Fuzzy
// Socks starts banking his steps again at once.
Value ground_wire_thrown_end(const Value&, Args args) {
  if (args.empty()) return undefined;
  if (o_combatant* f = combatant_instance(args[0])) {
    f->stun_timer = 0;
    f->rotation = 0;
  }
  return undefined;
}

// The time of -1000 makes the relic ready from the start: at match time 0 the elapsed time is
// 1000, well over the cooldown of 10. Both values sit on the fighter, so two electricians wait
// separately.
Value circuit_breaker_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(args[0], "circuit_breaker_timestamp", -1000);
  variable_instance_set(args[0], "circuit_breaker_cooldown", self["variables"]["cooldown"]);
  return undefined;
}

// A killing blow off cooldown: he heals half his maximum, shocks every enemy near him for his
// damage per second and is thrown clear.
Value circuit_breaker_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0]["target"];
  o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  // The clock is the match timer. After a burst at 30 with a cooldown of 10, a killing blow at 39
  // is let through to kill him and one at 40 is answered.
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_lt(now - real(f->get("circuit_breaker_timestamp")),
              real(f->get("circuit_breaker_cooldown")))) {
    return undefined;
  }
  // If he still has hit points by now, nothing happens and the cooldown is not spent.
  if (real_gt(real(f->combatant_struct["hp"]), 0)) return undefined;
  const Value v = self["variables"];
  // Stamped before the heal and the burst, so a killing blow that arrives while their hooks run
  // finds the relic on cooldown.
  f->set("circuit_breaker_timestamp", now);
  scoreboard_save_increment_relic("electrician", "r_circuit_breaker");
  heal_percent(me, me, v["health_restore"], "r_circuit_breaker");
  with(me, [] { combatant_sound_play(kSfxStaticProc); });
  const double damage = f->dps_realtime * real(v["damage"]);
  // The enemies are collected first and hit afterwards, because damage can remove or move fighters
  // while the loop over them is still running. Each one is checked again before its hit, since an
  // earlier hit may have ended it.
  std::vector<Value> struck;
  with<o_combatant>(f->hostile_object, [&](o_combatant& e) {
    if (real_lt(edge_gap(*f, e), kReach)) struck.push_back(e.id.value());
  });
  for (const Value& enemy : struck) {
    if (!instance_exists(enemy)) continue;
    eff_spawn_static_discharge(me, enemy);
    deal_damage(enemy, me, damage, undefined, undefined, "r_circuit_breaker", false);
  }
  // The damage hooks may have removed him, so the old pointer is not used any more. His throw here
  // has twice the knock speed that the discharge gives him.
  if (o_combatant* still = combatant_instance(me)) {
    still->swing_timer = 0;
    still->get_thrown(random(360), 2 * still->get_knock_speed());
  }
  gameplay_frame_increment_counter("r_circuit_breaker");
  return undefined;
}

// Adds all the charges in one application. The 10 given here equals the discharge threshold, so
// his first direct hit on a standing target already discharges. Without the buff record from
// electrician_setup the call adds nothing.
Value conduit_combat_start(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value count = self["variables"]["num_charges"];
  with(args[0], [&] { electrician_gain_static_charge(count); });
  return undefined;
}

// Prepares the buff that the end of a discharge hands out. The variable named stacks becomes the
// buff's stack_max.
Value electrical_tape_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct", struct_create({{"id", kElectricalTape},
                                      {"duration", v["duration"]},
                                      {"stack_max", v["stacks"]},
                                      {"stats", struct_create({{"attack_speed", v["attack_speed"]},
                                                               {"evasion", v["evasion"]}})}}));
  return undefined;
}

}  // namespace

// Registers the type and what depends on it. The numbered gaps in the description are filled here
// with keywords, while the variables gaps name entries of the record below, so renaming an entry
// means changing the text too.
void init_electrician_dude() {
  const std::string description = engine::string(
      "When the {0} deals {1}, he gains a Static Charge. At {variables|discharge_stacks} Charges "
      "or more, his next {2} discharges a Static Shock, {3} him and damaging his target for "
      "{variables|discharge_damage_per_stack|percent} {4} per Charge.",
      keyword_variable("Electrician Dude"), keyword("Direct Damage"), keyword_variable("Attack"),
      keyword("Throwing"), keyword_stat("damage"));
  // With these numbers a discharge at exactly 10 charges deals 10 times 0.4, or four times his
  // damage.
  const Value synergy = struct_create(
      {{"name", "Static Discharge"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("gt_thrown"), Value("damage")})},
       {"variables",
        struct_create({{"discharge_stacks", 10}, {"discharge_damage_per_stack", 0.4}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("electrician"))},
       {"icon", asset_get_index(assets_dude_icon_name("electrician"))},
       {"color", 16776960},
       {"tags", "employed"},
       {"get_thrown_sound",
        sound_fallback("sfx_dude_electrician_thrown", "sfx_dude_viking_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_electrician_recruit", "sfx_dude_viking_recruit")},
       {"roles", array_of({Value("single_target"), Value("aoe")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 1.3},
       {"dps", 1.25},
       {"speed", 1},
       {"crit_chance", 0.05},
       {"best_run_required", 30},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(electrician_setup)},
       {"on_deal_damage", function_value(electrician_deal_damage)}});
  struct_new<DudeType>(Value("electrician"), Value("Electrician Dude"), literal);
  skd_loctext_setup("electrician_static_name", "Static",
                    "The name of the buff gained by the Electrician Dude.");
  // Made after the type because its name tag and its icon are both looked up by the type's id.
  STATIC_DISCHARGE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("static_discharge"), dude_synergy_get_name_tag("electrician"),
      dude_type_get_icon("electrician")));
}

// Sets how many stacks the next application carries, then applies the buff. The number is written
// on each call, so Conduit's 10 does not carry over into a later gain of one.
void electrician_gain_static_charge(const Value& count) {
  o_combatant* self = self_fighter("electrician_gain_static_charge");
  if (!self) return;
  const Value buff = self->get("static_buff");
  // No record means that set-up has not run for this fighter, and the gain is dropped.
  if (!buff.is_struct_value()) return;
  buff.set("stacks", count.is_undefined() ? Value(1) : count);
  buff_apply(self->combatant_id, buff);
}

// Strikes one target and, with Lightning Rod, calls itself for the enemies the shock jumps to. The
// outermost call alone plays the sound, throws him, spends the charges and hands out Electrical
// Tape; the nested ones deal damage, draw the beam, grant Ground Wire and may jump on.
void electrician_discharge_static(const Value& target, const Value& source_in,
                                  const Value& relic_id, const Value& hit_list_in) {
  o_combatant* self = self_fighter("electrician_discharge_static");
  if (!self) return;
  const Value me = self->id.value();
  // The missing source marks the outermost call, so every chained call has to pass one.
  const bool first = source_in.is_undefined();
  const Value source = first ? me : source_in;
  if (!instance_exists(source)) return;
  o_combatant* t = combatant_instance(target);
  if (!t) return;
  // Chained hits count the same stacks again, since the charges are removed after the whole chain;
  // a jump therefore strikes as hard as the first hit as long as his damage stays the same.
  const double charges = real(entity_get_buff_stacks(self->combatant_id, kBuffStatic));
  const double damage =
      charges * real(self->get("discharge_damage_per_stack")) * self->damage_realtime;
  // Kept from before the damage, because the target may be gone when the next enemy is measured
  // from this spot.
  const double target_x = t->x, target_y = t->y;
  // The first hit is credited to the ability's own scoreboard source, a chained one to the relic
  // id instead.
  deal_damage(target, me, damage, undefined, "", relic_id, false,
              relic_id.is_undefined() ? STATIC_DISCHARGE_SCOREBOARD_SOURCE : undefined, true);
  self = combatant_instance(me);
  if (!self) return;
  if (first) {
    combatant_sound_play(kSfxStaticProc);
    self->swing_timer *= 0.25;
    self->get_thrown(random(360), self->get_knock_speed());
  }
  // Runs once per enemy struck, chained ones included: a shock that jumps once gives two
  // applications.
  if (relic_owned(kGroundWire)) {
    buff_apply(self->combatant_id, relic_get_variables(kGroundWire)["buff_struct"]);
  }
  eff_spawn_static_discharge(source, target);
  if (relic_owned(kLightningRod)) {
    const Value rod = relic_get_variables(kLightningRod);
    // Rolled anew at every hit, so at 0.5 two jumps in a row come up a quarter of the time,
    // provided enemies remain.
    if (random_roll(rod["chance"])) {
      // One record is handed down the whole chain. Fallen enemies and those listed in it stay out
      // of each new queue, which is what brings the recursion to an end.
      const Value hit_list = hit_list_in.is_undefined() ? struct_create() : hit_list_in;
      const std::string target_key = engine::string(target);
      hit_list.set(target_key, true);
      // Ordered by distance from the struck target, so the shock jumps to the nearest enemy first.
      const Value queue = ds_priority_create();
      with<o_combatant>(self->hostile_object, [&](o_combatant& e) {
        if (!real_gt(real(e.combatant_struct["hp"]), 0)) return;
        if (struct_exists(hit_list, engine::string(e.id.value()))) return;
        ds_priority_add(queue, e.id.value(), point_distance(target_x, target_y, e.x, e.y));
      });
      const int jumps = static_cast<int>(std::trunc(real(rod["num_targets"])));
      for (int i = 0; i < jumps && !ds_priority_empty(queue); ++i) {
        const Value next = ds_priority_delete_min(queue);
        hit_list.set(engine::string(next), true);
        // The enemy just struck becomes the start of the next beam. If his instance no longer
        // exists, the nested call returns at its source check and the chain ends.
        electrician_discharge_static(next, target, kLightningRod, hit_list);
      }
      ds_priority_destroy(queue);
    }
  }
  if (!first) return;
  self = combatant_instance(me);
  if (!self) return;
  // Spent last, after the chain has read them. Moving this up would make the jumps deal nothing.
  buff_remove_all_with_id(self->combatant_id, kBuffStatic);
  if (!relic_owned(kElectricalTape)) return;
  // The distance from him to himself is minus twice his radius, so the reach test does not shut
  // him out of his own buff.
  const Value tape = relic_get_variables(kElectricalTape)["buff_struct"];
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    if (!real_gt(real(d.combatant_struct["hp"]), 0)) return;
    if (real_lt(edge_gap(*self, d), kReach)) buff_apply(d.combatant_id, tape);
  });
}

// Defines the seven relics. Hooks ending in _electrician get the fighter as their argument, while
// the round-start hooks work on the relic's own record alone.
void init_electrician_relics() {
  const std::string electrician = keyword_dude("electrician");
  const std::string ability = keyword_ability("electrician");
  const std::string charge = keyword("Static Charge");
  const std::string charges = keyword("Static Charges");
  const Value req = class_relic_requirements("electrician");
  class_relic_define(
      "r_fuzzy_socks", "Fuzzy Socks",
      engine::string("The {0} gains a {1} for every {variables|distance} feet he travels. This "
                     "distance is reduced as his {2} increases.",
                     electrician, charge, keyword_stat("speed")),
      "sp_relic_fuzzy_socks", {"electrician", "speed"}, req, struct_create({{"distance", 25}}),
      {{"on_setup_electrician", function_value(fuzzy_socks_setup)},
       {"on_step_electrician", function_value(fuzzy_socks_step)}});
  // The hook here covers the hit-point bonus; the jump itself is done in
  // electrician_discharge_static, which reads chance and num_targets from these variables.
  class_relic_define(
      "r_lightning_rod", "Lightning Rod",
      engine::string("The {0} gains {variables|hp_boost|percent} {1}, and his {2} has a "
                     "{variables|chance|percent} chance to jump to an additional enemy. {3}.",
                     electrician, keyword_stat("hpmax"), ability, keyword("Chained Effect")),
      "sp_relic_lightning_rod", {"electrician", "gt_chained", "hpmax"}, req,
      struct_create({{"chance", 0.5}, {"num_targets", 1}, {"hp_boost", 0.2}}),
      {{"on_stat_refresh_electrician", class_relic_stat_bonus("hpmax", "hp_boost")}});
  // Cleave is applied by the stat hook, but the 0.1 damage per charge reaches him through the buff
  // record built in electrician_setup.
  class_relic_define(
      "r_wire_stripper", "Wire Stripper",
      engine::string("The {0} gains {variables|cleave|percent} {1}, and each {2} he has grants "
                     "him {variables|damage|percent} {3}.",
                     electrician, keyword_stat("cleave"), charge, keyword_stat("damage")),
      "sp_relic_wire_stripper", {"electrician", "cleave", "damage"}, req,
      struct_create({{"cleave", 0.5}, {"damage", 0.1}}),
      {{"on_stat_refresh_electrician", class_relic_stat_bonus("cleave", "cleave")}});
  class_relic_define(
      "r_ground_wire", "Ground Wire",
      engine::string("The {0} is no longer {1} after being {2}. In addition, each enemy he shocks "
                     "with {3} grants him {variables|run_speed|percent} {4} for the rest of the "
                     "battle, stacking up to {variables|stack_max} times.",
                     electrician, keyword("Stunned"), keyword("Thrown"), ability,
                     keyword_stat("speed")),
      "sp_relic_ground_wire", {"electrician", "gt_stun", "gt_thrown", "speed"}, req,
      struct_create({{"run_speed", 0.05}, {"stack_max", 40}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(ground_wire_round_start)},
       {"on_thrown_end_electrician", function_value(ground_wire_thrown_end)}});
  // A damage of 1 means his whole damage per second to each enemy in reach, and the heal gives
  // back 0.5 of his maximum.
  class_relic_define(
      "r_circuit_breaker", "Circuit Breaker",
      engine::string("When the {0} takes {1}, he survives by releasing a burst of electricity, "
                     "damaging all nearby enemies for {variables|damage|percent} of his {2} and "
                     "{3} himself back. {variables|cooldown} second {4}.",
                     electrician, keyword("Fatal Damage"), keyword_stat("dps"), keyword("Throwing"),
                     keyword("Cooldown")),
      "sp_relic_circuit_breaker", {"gt_fatal_damage", "gt_thrown", "gt_cooldown", "dps"}, req,
      struct_create({{"damage", 1}, {"health_restore", 0.5}, {"cooldown", 10}}),
      {{"on_setup_electrician", function_value(circuit_breaker_setup)},
       {"on_killed_electrician", function_value(circuit_breaker_killed)}});
  class_relic_define(
      "r_conduit", "Conduit",
      engine::string("The {0} gains {variables|damage_boost|percent} {1}, and he starts each "
                     "battle with {variables|num_charges} {2}.",
                     electrician, keyword_stat("damage"), charges),
      "sp_relic_conduit", {"electrician", "damage"}, req,
      struct_create({{"num_charges", 10}, {"damage_boost", 0.3}}),
      {{"on_combat_start_electrician", function_value(conduit_combat_start)},
       {"on_stat_refresh_electrician", class_relic_stat_bonus("damage", "damage_boost")}});
  class_relic_define(
      "r_electrical_tape", "Electrical Tape",
      engine::string("When the {0} uses {1}, he grants {variables|attack_speed|percent} {2} and "
                     "{variables|evasion|percent} {3} to all nearby Zarav for "
                     "{variables|duration} seconds, stacking up to {variables|stacks} times.",
                     electrician, ability, keyword_stat("attack_speed"), keyword_stat("evasion")),
      "sp_relic_electrical_tape", {"electrician", "attack_speed", "evasion"}, req,
      struct_create({{"attack_speed", 0.04},
                     {"evasion", 0.01},
                     {"stacks", 5},
                     {"duration", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(electrical_tape_round_start)}});
}

}  // namespace skirmada
