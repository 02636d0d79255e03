/*
 * Registers a fighter whose direct attacks can toss taunting hammers, together with the relics of
 * his class. Setup hooks copy tunable numbers from the type's ability or a relic's variables onto
 * the fighter; his later hooks read them back from there, so setup has to run first. The type's
 * own hooks find the fighter as the current self, while the relic hooks take him from the event's
 * first argument. What must last between events, such as counted damage or a cooldown timestamp,
 * also lives on the fighter.
 */
#include "src/zuvov/construction.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/projectiles/o_tape_measure.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every toss, made once.
const Value kHammers("hammers");
const Value kSfxCombatHammerThrow("sfx_combat_hammer_throw");
const Value kSfxCharge("sfx_construction_dude_charge");
const Value kRLunchPail("r_lunch_pail");
const Value kRHardHat("r_hard_hat");
// Enemies farther than this from the thrower are tossed at first.
constexpr double kFarDistance = 500;

// Index 0 is the ability built in init_construction_dude, so it has to stay first in the type's
// synergies, and the variable names read here have to match the ones written there. The type must
// be registered before a fighter is set up.
Value construction_setup(const Value&, Args) {
  auto* self = self_instance_as<o_combatant>("construction_setup");
  if (!self) return undefined;
  const Value vars = dude_type_get("construction")["synergies"].at(0)["variables"];
  self->set("taunt_radius", vars["radius"]);
  // The ability's own count is 1; with the Hammer Belt owned it becomes 1 + 1 = 2 hammers per
  // toss. Ownership is asked once, at setup, so a belt gained later changes nothing until setup
  // runs again.
  self->set("taunt_num_enemies", vars["num_enemies"] + Value(relic_owned("r_hammer_belt") ? 1 : 0));
  self->set("taunt_chance", vars["chance"]);
  self->set("taunt_duration", vars["duration"]);
  self->set("hammer_damage", vars["damage"]);
  return undefined;
}

// Two gates lead to a toss: the roll (0.2, so about one event in five) and the direct-attack flag.
// The roll comes first, so damage that is not a direct attack goes through random_roll as well;
// swapping the two would change how many rolls a battle makes.
Value construction_deal_damage(const Value&, Args args) {
  auto* self = self_instance_as<o_combatant>("construction_deal_damage");
  if (!self || !random_roll(self->get("taunt_chance"))) return undefined;
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  // The toss reads its thrower from self, which is still the attacker here. It picks its own
  // targets, so the enemy just struck is not necessarily the one that gets the hammer.
  construction_throw_hammer(self->get("taunt_num_enemies"));
  return undefined;
}

// The Tape Measure's buff, rebuilt from its current variables at each round start.
Value tape_measure_round_start(const Value& self, Args) {
  // This is the relic's own variables struct, not a private copy: the buff is stored back into it
  // under `buff_struct`, replacing the empty placeholder from the definition, so later readers of
  // the relic's variables find the finished buff.
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "r_tape_measure"},
           {"stack_max", v["stacks"]},
           {"duration", v["duration"]},
           {"stats", struct_create({{"damage", v["damage"]}, {"crit_chance", v["crit"]}})}}));
  return undefined;
}

// Lunch Pail: the damage counted toward the next heal starts at nothing every battle.
Value lunch_pail_setup(const Value& self, Args args) {
  o_combatant* dude = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!dude) return undefined;
  const Value vars = self["variables"];
  dude->set("lunch_damage_dealt", 0);
  // Threshold and heal amount are copied so that the damage hook can work from the fighter alone.
  // A change to the relic's variables reaches him at his next setup.
  dude->set("lunch_damage_threshold", vars["damage_threshold"]);
  dude->set("lunch_heal_amount", vars["heal_amount"]);
  return undefined;
}

// Lunch Pail: every threshold of damage he deals heals him once; the rest stays counted.
Value lunch_pail_deal_damage(const Value&, Args args) {
  // Damage he does to himself is not counted, so hurting himself cannot earn a heal.
  if (args.empty() || static_cast<bool>(args[0]["self_inflicted"])) return undefined;
  o_combatant* dude = combatant_instance(args[0]["source"]);
  // The source may have died between attacking and the damage landing. Both the alive flag and the
  // recorded hit points are checked, so a fallen fighter neither counts damage nor gets healed.
  if (!dude || !dude->alive || !real_gt(dude->record_hp(), 0)) return undefined;
  // The new total is stored before the threshold test, so damage that falls short is kept for the
  // next event.
  const Value dealt = dude->get("lunch_damage_dealt") + args[0]["amount"];
  dude->set("lunch_damage_dealt", dealt);
  const Value threshold = dude->get("lunch_damage_threshold");
  if (!real_ge(real(dealt), real(threshold))) return undefined;
  // Subtracting the threshold rather than resetting to 0 keeps the surplus: with a threshold of
  // 250, a total of 200 plus a hit of 120 gives 320, one heal, and 70 left. A single event takes
  // off one threshold at most, whatever its size.
  dude->set("lunch_damage_dealt", dealt - threshold);
  heal_percent(dude->id.value(), dude->id.value(), dude->get("lunch_heal_amount"), kRLunchPail);
  eff_spawn_healing(dude->id.value(), 65535);
  return undefined;
}

// Prepares the state shared by the death, step and dash-end hooks: whether a rescue dash is
// running, which enemies it has already stunned, and when the relic was last used.
Value hard_hat_setup(const Value& self, Args args) {
  o_combatant* dude = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!dude) return undefined;
  const Value vars = self["variables"];
  dude->set("hard_hatting", false);
  dude->set("hardhat_enemies_damaged", struct_create());
  dude->set("hardhat_cooldown", vars["cooldown"]);
  // Starting one full cooldown in the past makes the relic ready at once: at timer 0 with a
  // cooldown of 10, the elapsed time is 0 - (-10) = 10, which is not below 10, so the first fatal
  // hit is caught.
  dude->set("hardhat_timestamp", -real(vars["cooldown"]));
  dude->set("hardhat_heal_amount", vars["heal_amount"]);
  return undefined;
}

// Hard Hat: once per cooldown a fatal hit leaves him at 1 hit point with temporary health, and
// he dashes to another living dude, one farther than 500 pixels when there is one.
Value hard_hat_killed(const Value&, Args args) {
  if (args.empty()) return undefined;
  o_combatant* dude = combatant_instance(args[0]["target"]);
  if (!dude) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  // Still cooling down: nothing on the fighter is touched and this hook does not prevent the
  // death. Timestamp and comparison both use MATCH_TIMER_SLOMO; mixing in another clock would
  // break the difference.
  if (real_lt(now - real(dude->get("hardhat_timestamp")), real(dude->get("hardhat_cooldown")))) {
    return undefined;
  }
  // Something else may already have brought him back above 0 hit points. Testing this before the
  // timestamp is written keeps the cooldown from being spent on a rescue that was not needed.
  if (real_gt(dude->record_hp(), 0)) return undefined;
  dude->set("hardhat_timestamp", now);
  combatant_hp_change(dude->combatant_struct, 1);
  // The temporary health lasts half the cooldown, so 10 seconds of cooldown give 5 seconds of
  // protection, and the amount is the 0.8 share copied at setup.
  buff_apply_temp_health_percent(dude->combatant_id, kRHardHat, dude->get("hardhat_heal_amount"),
                                 real(dude->get("hardhat_cooldown")) * 0.5, "construction",
                                 kRHardHat);
  scoreboard_save_increment_relic("construction", kRHardHat);
  gameplay_frame_increment_counter(kRHardHat);
  // The alive state is refreshed after the hit point and the temporary health are in place, so it
  // is worked out from the rescued fighter and not from the one at 0.
  dude->alive_refresh();
  // `near` holds all other living dudes at whatever distance, `far` the subset beyond 500 pixels.
  // Both are handles that have to be destroyed by hand, so there must be no early return between
  // here and the end of the function.
  const Value near = ds_list_create();
  const Value far = ds_list_create();
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& other) {
    if (other.id == dude->id || !other.alive || !real_gt(other.record_hp(), 0)) return;
    ds_list_add(near, other.id.value());
    if (real_gt(point_distance(other.x, other.y, dude->x, dude->y), kFarDistance)) {
      ds_list_add(far, other.id.value());
    }
  });
  // With no other dude alive he keeps the hit point and the temporary health but does not dash,
  // and `hard_hatting` stays false, so nobody gets stunned. A filled `far` implies a filled
  // `near`, so testing `near` is enough.
  if (!ds_list_empty(near)) {
    Value target = ds_list_get_random(near);
    if (!ds_list_empty(far)) target = ds_list_get_random(far);
    // combatant_sound_play is given no fighter, so it is run with the rescued one as self; the
    // hook's own self is the relic.
    with(dude->id.value(), [] { combatant_sound_play(kSfxCharge); });
    if (instance_exists(target)) {
      dude->dash_start(target);
      // A stun left over from before the fatal hit is cleared so that it does not carry into the
      // dash. The flag set next is what lets hard_hat_step start stunning.
      dude->stun_timer = 0;
      dude->set("hard_hatting", true);
    }
  }
  ds_list_destroy(near);
  ds_list_destroy(far);
  return undefined;
}

// Hard Hat: the rescue dash is over; the next one stuns every enemy afresh.
void hard_hat_dash_over(o_combatant& dude) {
  // A new struct forgets the enemies already stunned. Also running this after an ordinary dash
  // does no harm, since it just restores the values that setup gave.
  dude.set("hardhat_enemies_damaged", struct_create());
  dude.set("hard_hatting", false);
}

// Hard Hat: while the rescue dash runs, every enemy he touches is stunned for a second, once.
// A dash whose target is lost ends without its end event: the rescue is over then too.
Value hard_hat_step(const Value&, Args args) {
  o_combatant* dude = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!dude || !static_cast<bool>(dude->get("hard_hatting"))) return undefined;
  if (!instance_exists(dude->dash_target)) {
    hard_hat_dash_over(*dude);
    return undefined;
  }
  // The struct belongs to the fighter, so marks made in this step are still there in the next one,
  // until hard_hat_dash_over replaces it. Combatant ids become strings because struct keys are
  // names.
  const Value damaged = dude->get("hardhat_enemies_damaged");
  with<o_combatant>(dude->hostile_object, [&](o_combatant& enemy) {
    const std::string key = engine::string(enemy.combatant_id);
    if (struct_exists(damaged, key)) return;
    // Touching means the centres are closer than both radii added together: with radii 30 and 25,
    // a distance of 54 counts and 55 does not. Distance is sampled once per step, at the current
    // positions.
    if (!real_lt(point_distance(enemy.x, enemy.y, dude->x, dude->y), enemy.radius + dude->radius)) {
      return;
    }
    struct_set(damaged, key, true);
    stun_target(enemy.id.value(), 0, 1);
  });
  return undefined;
}

}  // namespace

// Order matters at the end: the scoreboard source takes its name tag by looking up "construction",
// so the type has to be created before it.
void init_construction_dude() {
  // engine::string receives just the three keywords for {0} to {2}. The {variables|...} parts stay
  // in the text and name keys of the `variables` struct below, so renaming a key means changing
  // the text and construction_setup too.
  const std::string description = engine::string(
      "When he deals {0} he has a {variables|chance|percent} chance to toss a Hammer at a nearby "
      "enemy, damaging it for {variables|damage|percent} of his {1} and {2} it for "
      "{variables|duration} seconds.",
      keyword("Direct Damage"), keyword_stat("damage"), keyword("Taunting"));
  const Value synergy = struct_create(
      {{"name", "Hammer Toss"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("gt_taunt"), Value("damage")})},
       {"description", Value(description)},
       {"variables", struct_create({{"chance", 0.2},
                                    {"radius", 1200},
                                    {"damage", 0.5},
                                    {"duration", 3},
                                    {"num_enemies", 1}})}});
  const Value literal =
      struct_create({{"sprite", asset_get_index(assets_dude_body_name("construction"))},
                     {"icon", asset_get_index(assets_dude_icon_name("construction"))},
                     {"color", 196603},
                     {"tags", "employed"},
                     {"get_thrown_sound",
                      sound_fallback("sfx_dude_construction_thrown", "sfx_dude_knight_thrown")},
                     {"recruit_sound",
                      sound_fallback("sfx_dude_construction_recruit", "sfx_dude_knight_recruit")},
                     {"roles", array_of({Value("tank")})},
                     {"size", 2.5},
                     {"hpmax", 2},
                     {"attack_speed", 1},
                     {"dps", 1},
                     {"speed", 1},
                     {"synergies", array_of({synergy})},
                     {"on_setup", function_value(construction_setup)},
                     {"on_deal_damage", function_value(construction_deal_damage)}});
  struct_new<DudeType>(Value("construction"), Value("Construction Dude"), literal);
  CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("construction_hammer"), dude_synergy_get_name_tag("construction"),
      assets_sprite_find("sp_construction_hammer")));
}

// The callback keys tie each hook to an event, and those ending in `_construction` name this
// class. An empty `buff_struct` is a placeholder that the relic's round-start hook fills in.
void init_construction_relics() {
  const std::string builder = keyword_dude("construction");
  const Value requirement = class_relic_requirements("construction");
  class_relic_define(
      "r_steel_toed_boots", "Steel-Toed Boots",
      engine::string("For each enemy the {0} {1}, he gains {variables|toughness|percent} {2} for "
                     "the rest of the battle, stacking up to {variables|stack_max} times.",
                     builder, keyword("Hammers"), keyword_stat("toughness")),
      "sp_relic_steel_toed_boots", {"construction", "toughness"}, requirement,
      struct_create({{"toughness", 0.02},
                     {"stack_max", 15},
                     {"duration", 0},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_steel_toed_boots", "toughness", -1, -1)}});
  // The heal amount is a share, so 1 means his full maximum, while the threshold of 250 is plain
  // damage.
  class_relic_define(
      "r_lunch_pail", "Lunch Pail",
      engine::string("Every time the {0} deals a total of {variables|damage_threshold} damage, he "
                     "makes it to his next lunch break and {1} for {variables|heal_amount|percent} "
                     "of his {2}.",
                     builder, keyword("Heals"), keyword_stat("hpmax")),
      "sp_relic_lunch_pail", {"gt_heal", "hpmax"}, requirement,
      struct_create({{"heal_amount", 1}, {"damage_threshold", 250}}),
      {{"on_setup_construction", function_value(lunch_pail_setup)},
       {"on_deal_damage_construction", function_value(lunch_pail_deal_damage)}});
  class_relic_define(
      "r_boombox", "Boombox",
      engine::string("The {0} gains {variables|hpmax|percent} {1} and "
                     "{variables|attack_speed|percent} {2}.",
                     builder, keyword_stat("hpmax"), keyword_stat("attack_speed")),
      "sp_relic_boombox", {"hpmax", "attack_speed"}, requirement,
      struct_create({{"hpmax", 0.3}, {"attack_speed", 0.2}}),
      {{"on_stat_refresh_construction", function_value([](const Value& self, Args args) {
          if (args.empty()) return Value();
          const Value vars = self["variables"];
          stat_template_stat_change(args[0], "hpmax", vars["hpmax"]);
          stat_template_stat_change(args[0], "attack_speed", vars["attack_speed"]);
          return Value();
        })}});
  class_relic_define(
      "r_nailgun", "Nailgun",
      engine::string("The {0} {1} now also Nail the target, damaging it for "
                     "{variables|bonus_damage|percent} of his {2} and applying "
                     "{variables|cleave_reduction|percent} {3} for {variables|duration} seconds, "
                     "stacking up to {variables|stack_max} times.",
                     keyword_dude("construction", undefined, true), keyword("Hammers"),
                     keyword_stat("damage"), keyword_stat("cleave_reduction")),
      "sp_relic_nailgun", {"construction", "damage", "cleave_reduction"}, requirement,
      struct_create({{"bonus_damage", 0.5},
                     {"cleave_reduction", 0.02},
                     {"stack_max", 5},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_nailgun", "cleave_reduction", -1, -1)}});
  // No callbacks here: the additional hammer comes from construction_setup, which asks for this
  // relic by its id.
  class_relic_define(
      "r_hammer_belt", "Hammer Belt",
      engine::string("The {0} now throws an additional {1}, and his {2} have a "
                     "{variables|stun_chance|percent} chance to {3} the target for "
                     "{variables|stun_duration} second.",
                     builder, keyword("Hammer"), keyword("Hammers"), keyword("Stun")),
      "sp_relic_hammer_belt", {"construction", "gt_stun"}, requirement,
      struct_create({{"stun_chance", 0.1}, {"stun_duration", 1}}));
  class_relic_define(
      "r_tape_measure", "Tape Measure",
      engine::string("When the {0} deals damage, he has a {variables|chance|percent} chance to "
                     "toss a Tape Measure to a nearby Dude, granting {variables|damage|percent} "
                     "{1} and {variables|crit|percent} {2} for {variables|duration} seconds.",
                     builder, keyword_stat("damage"), keyword_stat("crit_chance")),
      "sp_relic_tape_measure", {"damage", "crit_chance"}, requirement,
      struct_create({{"chance", 0.1},
                     {"damage", 0.1},
                     {"crit", 0.1},
                     {"stacks", 1},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(tape_measure_round_start)},
       {"on_deal_damage_construction", function_value([](const Value&, Args args) {
          if (!args.empty()) tape_measure_throw(args[0]);
          return Value();
        })}});
  // The hooks run as a cycle: setup arms the relic, a fatal hit starts the rescue dash, steps stun
  // the enemies touched, and the end of the dash resets the state.
  class_relic_define(
      "r_hard_hat", "Hard Hat",
      engine::string("When the {0} takes {1}, he gains {2} for {variables|heal_amount|percent} "
                     "of his {3} and {4} away, {5} enemies he passes through. "
                     "{variables|cooldown} second {6}.",
                     builder, keyword("Fatal Damage"), keyword("Temporary Health"),
                     keyword_stat("hpmax"), keyword("Dashes"), keyword("Stunning"),
                     keyword("Cooldown")),
      "sp_relic_hard_hat",
      {"gt_fatal_damage", "gt_temphealth", "gt_dash", "gt_stun", "gt_cooldown", "hpmax"},
      requirement, struct_create({{"heal_amount", 0.8}, {"cooldown", 10}}),
      {{"on_setup_construction", function_value(hard_hat_setup)},
       {"on_killed_construction", function_value(hard_hat_killed)},
       {"on_step_construction", function_value(hard_hat_step)},
       {"on_dash_end_construction", function_value([](const Value&, Args args) {
          if (o_combatant* self = args.empty() ? nullptr : combatant_instance(args[0])) {
            hard_hat_dash_over(*self);
          }
          return Value();
        })}});
}

void construction_throw_hammer(const Value& count) {
  o_combatant* thrower = self_instance_as<o_combatant>("construction_throw_hammer");
  if (!thrower) return;
  // The loop below cuts the count to a whole number: 2.7 throws two hammers, and 0 or less throws
  // none.
  const double num = count.is_undefined() ? 1 : real(count);
  const double radius = real(thrower->get("taunt_radius"));
  const Value near = ds_list_create();
  const Value far = ds_list_create();
  // With a radius of 1200, an enemy at 300 goes into `near`, one at 700 into both lists, and one
  // at exactly 1200 into neither.
  with<o_combatant>(thrower->hostile_object, [&](o_combatant& enemy) {
    if (!enemy.alive || !real_gt(enemy.record_hp(), 0)) return;
    const double d = point_distance(enemy.x, enemy.y, thrower->x, thrower->y);
    if (!real_lt(d, radius)) return;
    ds_list_add(near, enemy.id.value());
    if (real_gt(d, kFarDistance)) ds_list_add(far, enemy.id.value());
  });
  for (int i = 0; i < static_cast<int>(num); ++i) {
    if (ds_list_empty(near)) continue;
    // Targets are not taken off the lists, so each hammer draws afresh and two hammers of one toss
    // can go for the same enemy.
    const Value target = ds_list_get_random(ds_list_empty(far) ? near : far);
    combatant_sound_play(kSfxCombatHammerThrow);
    auto* h = instance_get<o_construction_hammer>(
        instance_create_pooled(thrower->x, thrower->y, o_construction_hammer_object(), kHammers));
    // A pooled hammer may have flown before, so its finished flag, position, caster and target are
    // all written again instead of relying on fresh defaults.
    h->finished = false;
    h->x = thrower->x;
    h->y = thrower->y;
    h->caster = thrower->id.value();
    h->instance_target = target;
    h->z = thrower->z + thrower->height / 2;
  }
  // Reached also when nobody was in range, since the loop skips its rounds instead of returning; a
  // return there would leave both lists allocated.
  ds_list_destroy(near);
  ds_list_destroy(far);
}

}  // namespace skirmada
