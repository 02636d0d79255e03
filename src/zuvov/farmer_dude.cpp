/*
 * Defines the farmer class, whose healing from others is partly passed to a more injured roster
 * dude, and the seven relics built around him. Relic numbers live in each relic's variables
 * struct, which both the description text and the hook handlers read. Round-start hooks rebuild
 * the buff records there before the battle hooks apply them. What belongs to one farmer, such as a
 * used-up revival or pending temporary health, is kept on his fighter and reset by the setup
 * hooks. Handlers that raise taunts or hand on healing run with the farmer as self.
 */
#include "src/zuvov/farmer_dude.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/combat/temporary_hp.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/consumables/dude_revive.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kFarmer("farmer");
const Value kCoffeeTime("r_coffee_time");
const Value kPitchfork("r_pitchfork");
const Value kChoreList("r_chore_list");
const Value kSaltLick("r_salt_lick");
const Value kFence("r_fence");

// The ability text reads this same constant, so the description and the effect change together.
constexpr double kHandedOn = 0.5;      // share of a heal the farmer hands on
constexpr double kTauntRadius = 1000;  // reach of the Pitchfork's and the Chore List's taunts

// Health as a share from 0 to 1. The record is dereferenced unchecked, so callers first rule out
// fighters with no record or no hit points.
double hp_fraction(const o_combatant& f) { return real(f.record()->hp_percent); }

// Hook for a heal landing on the farmer, who must be self. Two kinds of heal are kept whole, and
// the rest go to farmer_pass_on_healing.
Value farmer_heal_received(const Value&, Args args) {
  const auto* self = self_instance_as<o_combatant>("farmer_heal_received");
  if (!self || args.empty()) return undefined;
  const Value info = args[0];
  // Healing he gives himself stays with him. The Chore List revival depends on this, because it
  // names him as both target and source.
  if (info["source"] == self->id.value()) return undefined;
  // Coffee Time may heal a second farmer. Without this test he would hand that heal on in turn: 50
  // handed on gives a heal of 100, half of which is 50 again, so the chain would not shrink by
  // itself.
  if (info["relic_id"] == kCoffeeTime) return undefined;
  farmer_pass_on_healing(info);
  return undefined;
}

Value im_fine_ability() {
  const std::string description = engine::string(
      "The {0} has high natural {1}. When he receives {2} from another Dude, he {3} "
      "{variables|healing|percent} of the restored {4} to the most-injured other {5} instead of "
      "accepting it for himself.",
      keyword_variable("Farmer Dude"), keyword_stat("toughness"), keyword("Healing"),
      keyword("Donates"), keyword("HP"), keyword("Roster Dude"));
  return struct_create(
      {{"name", "\"I'm Fine\""},
       {"glossary", array_of({Value("gt_heal"), Value("gt_donation"), Value("gt_hp"),
                              Value("gt_roster_dude"), Value("toughness")})},
       {"variables", struct_create({{"healing", kHandedOn}})},
       {"description", Value(description)}});
}

// --- relics -------------------------------------------------------------------------------

// The fighter a hook's argument names, while it exists.
o_combatant* fighter_of(Args args, const char* field = nullptr) {
  // Without a field name the first argument itself names the fighter; with one, the argument is a
  // record and the field names him. The result may be null, so every caller tests it.
  if (args.empty()) return nullptr;
  return combatant_instance(field ? args[0][field] : args[0]);
}

// The source is not looked at, so a heal he hands on still earns a stack, as does one he gives
// himself. The buff record starts empty and is filled by the on_round_start hook.
Value trucker_hat_heal(const Value& self, Args args) {
  if (const o_combatant* f = fighter_of(args, "target")) {
    buff_apply(f->combatant_id, self["variables"]["buff_struct"]);
  }
  return undefined;
}

// Rebuilds the buff from the current variables each round. Its stack limit is the same max_stacks
// that pitchfork_deal_damage tests, so the threshold can be reached; a lower limit would keep the
// taunt from ever firing.
Value pitchfork_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", kPitchfork},
                            {"stack_max", v["max_stacks"]},
                            {"duration", 0},
                            {"stats", struct_create({{"cleave", v["cleave"]}})}}));
  return undefined;
}

Value pitchfork_deal_damage(const Value& self, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  const o_combatant* f = fighter_of(args, "source");
  if (!f) return undefined;
  const Value v = self["variables"];
  // The stack is added before the count is read, so the hit that completes the set also triggers
  // the taunt. With 0.2 cleave a stack, 19 stacks give 3.8, and the 20th hit clears them all.
  buff_apply(f->combatant_id, v["buff_struct"]);
  if (!real_ge(real(entity_get_buff_stacks(f->combatant_id, kPitchfork)), real(v["max_stacks"]))) {
    return undefined;
  }
  buff_remove_all_with_id(f->combatant_id, kPitchfork);
  // The taunt takes no fighter argument and works from self, hence the switch to the farmer.
  with(f->id.value(),
       [&] { taunt_enemies_in_range(kTauntRadius, v["num_enemies"], v["duration"], true, true); });
  return undefined;
}

// The flag sits on the fighter, not in the relic's variables, so each farmer has a revival of his
// own.
Value chore_list_setup(const Value&, Args args) {
  if (o_combatant* f = fighter_of(args)) f->set("chore_list_used", false);
  return undefined;
}

// A farmer knocked out gets up once a battle: 15 % of his health, toughness for a while, and the
// nearest enemies taunted.
Value chore_list_knockout(const Value& self, Args args) {
  o_combatant* f = fighter_of(args);
  if (!f) return undefined;
  // Hit points above zero mean he is already back up, so the revival is not spent on him.
  if (real_gt(f->record_hp(), 0) || static_cast<bool>(f->get("chore_list_used"))) return undefined;
  const Value v = self["variables"];
  const Value me = f->id.value();
  // Both ids are copied before the revival, as the fighter pointer is not relied on across it.
  const Value combatant_id = f->combatant_id;
  dude_revive(combatant_id, 0);
  // Looked up afresh after the revival. The flag is then set on the fighter as he now stands, and
  // before the healing and taunting that follow.
  f = combatant_instance(me);
  if (!f) return undefined;
  f->set("chore_list_used", true);
  scoreboard_save_increment_relic(kFarmer, kChoreList);
  gameplay_frame_increment_counter(kChoreList);
  // He is target and source at once, so farmer_heal_received leaves him the full amount.
  heal_percent(me, me, v["hp"], kChoreList);
  f->alive_refresh();
  buff_apply(combatant_id, v["buff_struct"]);
  with(me, [&] { taunt_enemies_in_range(kTauntRadius, v["num_enemies"], v["duration"], false); });
  return undefined;
}

// Splits the toughness into stacks that each hold one second's decay: 0.4 / 0.05 = 8 stacks of
// 0.05, gone after eight seconds. The decay is a divisor and must not be zero. The cooldown of 1
// lets the first stack last a full second.
Value salt_lick_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  const Value stacks = Value(real(v["toughness"]) / real(v["decay"]));
  struct_set(v, "buff_struct",
             struct_create({{"id", kSaltLick},
                            {"stack_max", 0},
                            {"global_type", kFarmer},
                            {"duration", 0},
                            {"stacks", stacks},
                            {"stats", struct_create({{"toughness", v["decay"]}})}}));
  struct_set(v, "cooldown", 1);
  struct_set(v, "current_stacks", stacks);
  return undefined;
}

// Combat begins: each enemy is taunted by the farmer nearest to it, edge to edge, and every
// farmer gains the lick's toughness.
Value salt_lick_combat_start(const Value& self, Args) {
  const Value v = self["variables"];
  const Value ids = dude_type_get_dude_ids(kFarmer);
  const Value duration = v["duration"];
  with<o_combatant>(o_enemy_object(), [&](o_combatant& enemy) {
    const o_combatant* nearest = nullptr;
    // Starts far above any expected distance, so the first farmer found normally becomes the
    // nearest. A gap is negative when the two circles overlap, and on a tie the earlier farmer in
    // the list stays.
    double best = 1000000;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const o_combatant* f = combatant_instance(combatant_get_instance(ids.at(i)));
      if (!f) continue;
      const double gap = point_distance(f->x, f->y, enemy.x, enemy.y) - (f->radius + enemy.radius);
      if (real_lt(gap, best)) {
        best = gap;
        nearest = f;
      }
    }
    if (nearest) taunt_enemy(nearest->id.value(), enemy.id.value(), duration);
  });
  // Applied once for the whole class, outside the enemy loop; global_type names the farmers, and
  // salt_lick_step takes stacks off under the same type and id.
  global_buff_apply(v["buff_struct"]);
  return undefined;
}

// Runs the decay from the relic's variables, so one timer serves all farmers. At most one stack
// goes per call.
Value salt_lick_step(const Value& self, Args) {
  const Value v = self["variables"];
  if (!real_gt(real(v["current_stacks"]), 0)) return undefined;
  double cooldown = real(v["cooldown"]) - real(SLOMO_SECONDS);
  if (real_le(cooldown, 0)) {
    // Adding a second instead of resetting to one keeps the overshoot: a cooldown of -0.02 becomes
    // 0.98, so the decay does not drift with the frame rate.
    cooldown += 1;
    struct_set(v, "current_stacks", real(v["current_stacks"]) - 1);
    global_buff_remove_stacks(kFarmer, kSaltLick, 1);
  }
  struct_set(v, "cooldown", cooldown);
  return undefined;
}

Value sprinkler_refresh(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
  return undefined;
}

// The bonus is multiplied by the farmer count before it is pushed: three farmers give 3 x 0.002 =
// 0.006 regeneration.
Value sprinkler_push(const Value& self, Args) {
  stat_templates_change_all_zuvov("regeneration", real(self["variables"]["regeneration"]) *
                                                      roster_get_num_zuvov_of_type(kFarmer));
  return undefined;
}

Value fence_setup(const Value&, Args args) {
  if (o_combatant* f = fighter_of(args)) {
    // A random start within the second keeps several farmers from all handing over in the same
    // frame.
    f->set("fence_cooldown", random(1));
    f->set("fence_temp_health_to_create", 0);
  }
  return undefined;
}

// Only adds to a pending sum, which fence_step turns into one buff. Hits of 40 and 20 leave (40 +
// 20) x 0.25 = 15 pending. Self-inflicted damage and hits credited to a farmer with no hit points
// add nothing.
Value fence_deal_damage(const Value& self, Args args) {
  o_combatant* f = fighter_of(args, "source");
  if (!f || !real_gt(f->record_hp(), 0) || static_cast<bool>(args[0]["self_inflicted"])) {
    return undefined;
  }
  f->set("fence_temp_health_to_create",
         real(f->get("fence_temp_health_to_create")) +
             real(args[0]["amount"]) * real(self["variables"]["temp_health"]));
  return undefined;
}

// Each second the farmer hands half his temporary health to the most-injured roster dude, last
// visited among equals, full health allowed.
Value fence_step(const Value& self, Args args) {
  o_combatant* f = fighter_of(args);
  if (!f) return undefined;
  const Value v = self["variables"];
  const double pending = real(f->get("fence_temp_health_to_create"));
  // Pending health is paid out before the transfer below, so damage dealt since the last step
  // already counts towards it.
  if (real_gt(pending, 0)) {
    buff_apply_temp_health(f->combatant_id, kFence, pending, v["duration"], kFarmer, kFence);
    f->set("fence_temp_health_to_create", 0);
  }
  double cooldown = real(f->get("fence_cooldown")) - real(SLOMO_SECONDS);
  f->set("fence_cooldown", cooldown);
  if (real_gt(cooldown, 0)) return undefined;
  // Restarted before the tests that follow, so a farmer with nothing to give or nobody to give to
  // still waits for the next second. The overshoot is carried over.
  f->set("fence_cooldown", cooldown + 1);
  const double shield = combatant_get_temp_hp_value(f->combatant_id);
  if (real_le(shield, 0)) return undefined;
  // Taken from all the temporary health he holds, not just the Fence's: 15 held means 7.5 moved.
  const double amount = shield * real(v["transfer"]);
  const o_combatant* target = nullptr;
  double lowest = 1;
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    if (&d == f || !real_gt(d.record_hp(), 0)) return;
    // The test lets equality through, starting from 1. That is what admits dudes at full health
    // and lets later equals replace earlier ones, unlike the strict test in
    // farmer_pass_on_healing.
    if (real_le(hp_fraction(d), lowest)) {
      target = &d;
      lowest = hp_fraction(d);
    }
  });
  if (!target) return undefined;
  combatant_remove_temporary_hp(f->combatant_struct, amount);
  // A transfer creates no new temporary health, so the amount moved is taken off the running total
  // before it is applied to the receiver.
  TEMP_HEALTH_GENERATED = real(TEMP_HEALTH_GENERATED) - amount;
  buff_apply_temp_health(target->combatant_id, kFence, amount, v["duration"], kFarmer, kFence);
  return undefined;
}

}  // namespace

// Registers the type with its stats and ability text. The on_heal_received entry is what connects
// the class to farmer_heal_received.
void init_farmer_dude() {
  const Value definition =
      struct_create({{"sprite", dude_body_sprite("farmer")},
                     {"icon", dude_icon_sprite("farmer")},
                     {"color", 3134911},  // red 191, green 213, blue 47
                     {"tags", "employed"},
                     {"get_thrown_sound",
                      sound_fallback("sfx_dude_farmer_thrown", "sfx_dude_construction_thrown")},
                     {"recruit_sound",
                      sound_fallback("sfx_dude_farmer_recruit", "sfx_dude_construction_recruit")},
                     {"roles", array_of({Value("tank")})},
                     {"size", 2.5},
                     {"hpmax", 1.7},
                     {"attack_speed", 1},
                     {"dps", 1},
                     {"speed", 1},
                     {"toughness", 0.2},
                     {"synergies", array_of({im_fine_ability()})},
                     {"on_heal_received", function_value(farmer_heal_received)}});
  struct_new<DudeType>(kFarmer, Value("Farmer Dude"), definition);
}

void farmer_pass_on_healing(const Value& heal_info) {
  o_combatant* farmer = self_instance_as<o_combatant>("farmer_pass_on_healing");
  if (!farmer) return;
  o_combatant* target = nullptr;
  // Starting at 1 with a strict comparison leaves out everyone at full health, so a chosen target
  // is always missing something.
  double lowest = 1;
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    if (&f == farmer || !f.record() || !real_gt(f.record_hp(), 0)) return;
    if (real_lt(hp_fraction(f), lowest)) {
      target = &f;
      lowest = hp_fraction(f);
    }
  });
  if (!target) return;
  const double missing =
      (1 - hp_fraction(*target)) * real(target->combatant_struct["stats"]["hpmax"]);
  // Capped by what the target lacks. A target at 70 % of 200 lacks 60: a heal of 100 hands on 50,
  // while a heal of 200 hands on 60 and the farmer keeps the other 140.
  const double amount = std::min(missing, real(heal_info["amount"]) * kHandedOn);
  combatant_hp_change(farmer->combatant_struct, -amount);
  combatant_hp_change(target->combatant_struct, amount);
  if (relic_owned(kCoffeeTime)) {
    // Based on the capped amount, so 50 handed on heals for 100 more. Passing the relic's id lets
    // farmer_heal_received recognise the heal.
    heal(target->id.value(), farmer->id.value(),
         amount * real(relic_get_variables(kCoffeeTime)["healing"]), kCoffeeTime);
  }
}

// Each {variables|...} token in a description names a key of that relic's variables struct, so the
// two must be renamed together. Hooks ending in _farmer are the class's own.
void init_farmer_relics() {
  const std::string farmer = keyword_dude(kFarmer);
  const std::string farmers = keyword_dude(kFarmer, true);
  const std::string ability = keyword_ability(kFarmer);
  const Value requirement = class_relic_requirements("farmer");
  class_relic_define("r_trucker_hat", "Trucker Hat",
                     engine::string("When the {0} receives {1}, he gains a stacking "
                                    "{variables|damage|percent} {2} for the rest of the battle.",
                                    farmer, keyword("Healing"), keyword_stat("damage")),
                     "sp_relic_trucker_hat", {"gt_heal", "damage"}, requirement,
                     struct_create({{"damage", 0.01}, {"buff_struct", struct_create()}}),
                     {{"on_round_start", class_relic_buff_rebuild("r_trucker_hat", "damage", 0, 0)},
                      {"on_heal_received_farmer", function_value(trucker_hat_heal)}});
  class_relic_define(
      "r_pitchfork", "Pitchfork",
      engine::string("When the {0} deals {1}, he gains a stacking {variables|cleave|percent} "
                     "{2}. When he reaches {variables|max_stacks} stacks, the stacks reset and "
                     "he {3} {variables|num_enemies} nearby enemies for {variables|duration} "
                     "seconds.",
                     farmer, keyword("Direct Damage"), keyword_stat("cleave"), keyword("Taunts")),
      "sp_relic_pitchfork", {"gt_direct_damage", "gt_taunt", "cleave"}, requirement,
      struct_create({{"cleave", 0.2},
                     {"max_stacks", 20},
                     {"num_enemies", 3},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(pitchfork_round_start)},
       {"on_deal_damage_farmer", function_value(pitchfork_deal_damage)}});
  // Has no hooks: farmer_pass_on_healing checks for ownership and reads the healing factor itself.
  class_relic_define(
      "r_coffee_time", "Coffee Time",
      engine::string("When the {0} {1} {2} to another Dude through his {3} ability, he also {4} "
                     "that Dude for {variables|healing|percent} of the amount {5}.",
                     farmer, keyword("Donates"), keyword("HP"), ability, keyword("Heals"),
                     keyword("Donated")),
      "sp_relic_coffee_time", {"farmer", "gt_donation", "gt_hp", "gt_heal"}, requirement,
      struct_create({{"healing", 2}}));
  class_relic_define(
      "r_chore_list", "Chore List",
      engine::string("When the {0} gets {1}, he revives with {variables|hp|percent} {2}, gains "
                     "{variables|toughness|percent} {3} for {variables|duration} seconds, and "
                     "{4} {variables|num_enemies} enemies for {variables|duration} seconds. Once "
                     "per battle {5}.",
                     farmer, keyword("Knocked Out"), keyword("HP"), keyword_stat("toughness"),
                     keyword("Taunts"), keyword("Cooldown")),
      "sp_relic_chore_list", {"gt_knocked_out", "gt_hp", "gt_taunt", "gt_cooldown", "toughness"},
      requirement,
      struct_create({{"hp", 0.15},
                     {"toughness", 0.95},
                     {"duration", 3},
                     {"num_enemies", 10},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_chore_list", "toughness", 1, -1)},
       {"on_setup_farmer", function_value(chore_list_setup)},
       {"on_knockout_farmer", function_value(chore_list_knockout)}});
  // The last three variables are running state, not tuning. With current_stacks at zero,
  // salt_lick_step does nothing until a round start has filled them.
  class_relic_define(
      "r_salt_lick", "Salt Lick",
      engine::string("When battle starts, all {0} {1} every enemy for {variables|duration} "
                     "seconds and gain {variables|toughness|percent} {2} that decays by "
                     "{variables|decay|percent} per second.",
                     farmers, keyword("Taunt"), keyword_stat("toughness")),
      "sp_relic_salt_lick", {"gt_taunt", "toughness"}, requirement,
      struct_create({{"toughness", 0.4},
                     {"decay", 0.05},
                     {"duration", 4},
                     {"buff_struct", struct_create()},
                     {"cooldown", 0},
                     {"current_stacks", 0}}),
      {{"on_round_start", function_value(salt_lick_round_start)},
       {"on_combat_start", function_value(salt_lick_combat_start)},
       {"on_gameplay_step", function_value(salt_lick_step)}});
  class_relic_define(
      "r_sprinkler", "Sprinkler",
      engine::string("The {0} gains {variables|hpmax|percent} {1}, and all Zarav gain "
                     "{variables|regeneration|percent} {2} for every {3} on your {4}.",
                     farmer, keyword_stat("hpmax"), keyword_stat("regeneration"), farmer,
                     keyword("Team")),
      "sp_relic_sprinkler", {"gt_team", "hpmax", "regeneration"}, requirement,
      struct_create({{"hpmax", 0.3}, {"regeneration", 0.002}}),
      {{"on_stat_refresh_farmer", function_value(sprinkler_refresh)},
       {"on_stat_push", function_value(sprinkler_push)}});
  class_relic_define(
      "r_fence", "Wooden Fence",
      engine::string("The {0} generates {1} for {variables|temp_health|percent} of the damage he "
                     "deals. Every second, he {2} {variables|transfer|percent} of his current {3} "
                     "to the most-injured {4} for {variables|duration} seconds.",
                     farmer, keyword("Temporary Health"), keyword("Donates"),
                     keyword("Temporary Health"), keyword("Roster Dude")),
      "sp_relic_fence", {"gt_temphealth", "gt_donation", "gt_roster_dude"}, requirement,
      struct_create({{"temp_health", 0.25}, {"transfer", 0.5}, {"duration", 4}}),
      {{"on_setup_farmer", function_value(fence_setup)},
       {"on_step_farmer", function_value(fence_step)},
       {"on_deal_damage_farmer", function_value(fence_deal_damage)}});
}

}  // namespace skirmada
