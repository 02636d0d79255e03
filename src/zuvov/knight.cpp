/*
 * Defines the knight, who taunts nearby enemies on a repeating countdown, and the relics built
 * around his taunts, toughness and temporary health. Setup copies the ability's numbers, adjusted
 * by relics, onto the instance, and the step hook works from those copies, so setup has to run
 * first. The relic hooks react to damage, healing and taunt events and mostly answer with timed
 * temporary health. The Scroll of Mockery also needs its round-start hook to have built the buff
 * that its taunt hook applies.
 */
#include "src/zuvov/knight.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/combat/temporary_hp.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// The registry key of the type; it also names the source of the Chestplate's and Ablative Shield's
// temporary health.
const Value kKnight("knight");

// Reads the first entry of the registered type's synergies. The type must therefore be registered
// before a knight is set up, and Taunting Presence must stay first in that array.
Value taunting_presence_variables() {
  return dude_type_get(kKnight)["synergies"].at(0)["variables"];
}

double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// Takes a snapshot: radius, enemy count and period are stored on this knight, so a relic gained
// afterwards affects them only when setup runs again. With the values registered below he gets 800
// * 1.0 = 800 for the radius and 5 + 0 = 5 enemies.
Value knight_setup(const Value& self, Args) {
  const Value v = taunting_presence_variables();
  double radius = real(v["radius"]);
  if (relic_owned("bagpipes")) radius *= real(relic_get_variables("bagpipes")["range_multiplier"]);
  variable_instance_set(self, "taunt_radius", radius);
  double count = real(v["num_enemies"]);
  if (relic_owned("scroll_of_mockery")) {
    count += real(relic_get_variables("scroll_of_mockery")["extra_enemies"]);
  }
  variable_instance_set(self, "taunt_num_enemies", count);
  const double period = real(v["duration"]);
  variable_instance_set(self, "taunt_maxcool", period);
  // The first taunt comes after a random wait of up to half a period, 1.5 seconds for a period of
  // 3, so knights set up together need not taunt in step.
  variable_instance_set(self, "taunt_cooldown", random(period * 0.5));
  return undefined;
}

// The countdown is set back to a full period, not added to: an overshoot is dropped.
Value knight_step(const Value& self, Args) {
  // Counts down in slow-motion-scaled seconds, so the wait stretches along with combat that is
  // slowed.
  const double cooldown = number_of(self, "taunt_cooldown") - real(SLOMO_SECONDS);
  variable_instance_set(self, "taunt_cooldown", cooldown);
  // Zero counts as finished. With 0.01 left and a step of 0.016 the value becomes -0.006, the
  // taunt fires and the countdown restarts at 3.
  if (!real_le(cooldown, 0)) return undefined;
  const double period = number_of(self, "taunt_maxcool");
  variable_instance_set(self, "taunt_cooldown", period);
  // The third argument is half a second shorter than the period, 2.5 for a period of 3, and moves
  // with it if the period is changed.
  const Value taunted = taunt_enemies_in_range(variable_instance_get(self, "taunt_radius"),
                                               variable_instance_get(self, "taunt_num_enemies"),
                                               period - 0.5, true, true);
  for (const Value& enemy : array_items(taunted)) {
    // Each returned enemy is looked up again and skipped if it no longer resolves to a combatant,
    // so one missing enemy does not stop the rest from getting the buff.
    if (const o_combatant* e = combatant_instance(enemy)) {
      buff_apply(e->combatant_struct["id"], TAUNT_SPEED_BUFF);
    }
  }
  return undefined;
}

// --- The class relics -------------------------------------------------------------------------

Value stat_change_hook(const char* stat, const char* variable) {
  // Both names are copied into strings owned by the closure, since the hook outlives this call.
  // They are separate parameters because a relic's variable may be named differently from the
  // stat, as hp_bonus is for hpmax.
  const std::string s = stat, name = variable;
  return function_value([s, name](const Value& self, Args args) {
    if (!args.empty()) stat_template_stat_change(args[0], Value(s), self["variables"][name]);
    return undefined;
  });
}

Value bagpipes_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // Direct attacks alone reach the roll below, so other damage neither taunts nor uses up a roll.
  if (!(info["direct_attack"] == Value(true))) return undefined;
  if (!random_roll(self["variables"]["chance"])) return undefined;
  const Value source = info["source"];
  // The attacker may be gone by the time the hook runs, and the taunt needs a living instance to
  // act as its origin.
  if (!instance_exists(source)) return undefined;
  // The call names no taunter, so it runs with the attacker as the current instance. Its range and
  // count are fixed here and ignore the knight's own taunt_radius and taunt_num_enemies; the
  // returned enemies get no TAUNT_SPEED_BUFF from this hook.
  with(source, [] { taunt_enemies_in_range(1000, 1, 3, false, true); });
  return undefined;
}

// Builds the debuff from the variables as they are at round start. scroll_taunt applies the stored
// struct, so later changes to crit_exposure or duration wait for the next round start.
Value scroll_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct",
        struct_create({{"id", "scroll_of_mockery"},
                       {"duration", v["duration"]},
                       {"stack_max", 1},
                       {"stats", struct_create({{"crittable", v["crit_exposure"]}})}}));
  return undefined;
}

Value scroll_taunt(const Value&, Args args) {
  if (args.empty()) return undefined;
  // The event carries the enemy as an instance; one that no longer resolves is skipped.
  const o_combatant* taunted = combatant_instance(args[0]["taunted"]);
  if (!taunted) return undefined;
  // Fetched by relic id, not through self, so the id here must match the one used at registration.
  buff_apply(taunted->combatant_id, relic_get_variables("scroll_of_mockery")["buff_struct"]);
  return undefined;
}

// The temporary health goes to whichever dude taunted, under his own type.
Value great_helm_taunt(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* taunter = combatant_instance(args[0]["taunter"]);
  if (!taunter) return undefined;
  const Value v = self["variables"];
  // The share is taken from the taunter's own maximum at this moment: 200 hit points at 0.03 give
  // 6.
  const double amount = real(taunter->stats["hpmax"]) * real(v["temp_health_percent"]);
  buff_apply_temp_health(taunter->combatant_struct["id"], "sturdy_helmet", amount, v["duration"],
                         taunter->type, "sturdy_helmet");
  return undefined;
}

// A hit of exactly the threshold's share of max HP qualifies too.
Value chestplate_take_damage(const Value& self, Args args) {
  // The temporary health is a share of the damage taken, while the threshold is a share of max HP.
  // With 200 max HP the threshold is 10: a hit of 9 gives nothing, and a hit of 10 gives 10 * 0.4
  // = 4.
  if (args.empty()) return undefined;
  const Value info = args[0];
  const o_combatant* knight = combatant_instance(info["target"]);
  if (!knight) return undefined;
  const Value v = self["variables"];
  const double amount = real(info["amount"]);
  if (real_lt(amount, real(knight->stats["hpmax"]) * real(v["damage_threshold"]))) {
    return undefined;
  }
  buff_apply_temp_health(knight->combatant_id, "chestplate",
                         amount * real(v["temp_health_percent"]), v["duration"], kKnight,
                         "chestplate");
  return undefined;
}

// The bonus is not a direct attack, so it never sets off the Hammer or the Bagpipes again; the
// knight keeps his temporary health.
Value hammer_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // Both flags are required, so a plain direct hit or a crit from another kind of damage adds
  // nothing.
  if (!(info["crit"] == Value(true)) || !(info["direct_attack"] == Value(true))) return undefined;
  const Value target = info["target"];
  // The hit that set off this hook may already have removed the target, and the bonus needs one to
  // land on.
  if (!instance_exists(target)) return undefined;
  const o_combatant* knight = combatant_instance(info["source"]);
  if (!knight) return undefined;
  const double temp = combatant_get_temp_hp_value(knight->combatant_id);
  // Without temporary health the bonus would be 0, so no second hit is dealt at all.
  if (!real_gt(temp, 0)) return undefined;
  // Based on what the knight holds now, not on the hit: 50 temporary health at 0.4 adds 20 damage,
  // however hard the crit was.
  const Value bonus = real(self["variables"]["damage"]) * temp;
  const Value me = knight->id.value();
  // Runs as the knight, who is also passed as the source. Capturing by reference is fine because
  // the block finishes before these locals go out of scope.
  with(me, [&] { deal_damage(target, me, bonus, -1, "", "blacksmith_hammer", false); });
  return undefined;
}

// Follows the amount carried by the heal event: at a share of 1.0, a heal of 12 also gives 12
// temporary health. There is no threshold and no chance roll.
Value ablative_heal_received(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const o_combatant* knight = combatant_instance(info["target"]);
  if (!knight) return undefined;
  const Value v = self["variables"];
  buff_apply_temp_health(knight->combatant_id, "r_ablative_shield",
                         real(info["amount"]) * real(v["temp_health_percent"]), v["duration"],
                         kKnight, "r_ablative_shield");
  return undefined;
}

Value greaves_stat_push(const Value& self, Args) {
  const Value v = self["variables"];
  // The knights are counted anew on each push, so the bonus follows the roster. Four knights give
  // 0.01 * 4 = 0.04, while twelve would give 0.12 and are held to 0.1.
  const double n = roster_get_num_zuvov_of_type(kKnight);
  stat_templates_change_all_zuvov("toughness",
                                  std::min(real(v["toughness_max"]), real(v["toughness_per"]) * n));
  return undefined;
}

// The sidebar icon counts the knights that raise the roster's toughness, up to the cap.
Value greaves_counter(const Value&, Args) {
  // This runs as an icon callback and not as a relic hook, so it fetches the variables by id and
  // leaves its self argument unused.
  const Value v = relic_get_variables("belted_greaves");
  // Turns the toughness cap into a number of knights, 0.1 / 0.01 = 10, so twelve knights still
  // show 10. toughness_per must not be 0, as it is the divisor.
  const double cap = real(v["toughness_max"]) / real(v["toughness_per"]);
  gameplay_frame_set_counter("belted_greaves",
                             std::min(roster_get_num_zuvov_of_type(kKnight), cap));
  return undefined;
}

}  // namespace

void init_knight_dude() {
  // The names between bars refer to keys of the variables struct below, so renaming a key means
  // changing this text and knight_setup with it.
  const std::string description = engine::string(
      "Every {variables|duration} seconds, the {0} {1} {variables|num_enemies} nearby enemies to "
      "focus their attacks on him.",
      keyword_variable("Knight Dude"), keyword("Taunts"));
  // These are the base numbers knight_setup reads back. The duration is the time between taunts,
  // not only a text value.
  const Value synergy =
      dude_synergy_literal("Taunting Presence", description, array_of({Value("gt_taunt")}),
                           struct_create({{"radius", 800}, {"duration", 3}, {"num_enemies", 5}}));
  const Value roles = array_of({Value("tank")});
  const Value synergies = array_of({synergy});
  // The color is packed with blue in the highest byte: 92 * 65536 + 138 * 256 + 218 = 6064858. The
  // two hooks at the end belong together, since knight_step reads fields that knight_setup writes.
  const Value literal = struct_create({{"sprite", dude_body_sprite("knight")},
                                       {"icon", dude_icon_sprite("knight")},
                                       {"color", 6064858},  // red 218, green 138, blue 92
                                       {"tags", "warrior"},
                                       {"get_thrown_sound", "sfx_dude_knight_thrown"},
                                       {"recruit_sound", "sfx_dude_knight_recruit"},
                                       {"roles", roles},
                                       {"size", 3},
                                       {"hpmax", 2.3},
                                       {"attack_speed", 0.8},
                                       {"dps", 1.0},
                                       {"speed", 0.75},
                                       {"crit_chance", 0.05},
                                       {"synergies", synergies},
                                       {"on_setup", function_value(knight_setup)},
                                       {"on_step", function_value(knight_step)}});
  struct_new<DudeType>(kKnight, Value("Knight Dude"), literal);
}

void init_knight_relics() {
  const std::string knight = keyword_dude("knight");
  // Passed to each relic here except Great Helm, which builds its own with the type inside an
  // array.
  const Value requirements = struct_create({{"dude_types", kKnight}});
  const std::string taunts = keyword("Taunts");
  const std::string temp_health = keyword("Temporary Health");
  // A range_multiplier of 1.0 leaves the taunt radius as it is; knight_setup reads it, so another
  // value would apply from the next setup. The toughness bonus goes through the stat-refresh hook
  // instead.
  relic_set_define(
      "bagpipes", "Bagpipes",
      engine::string("The {0} gains {variables|toughness|percent} {1}, and he now has a "
                     "{variables|chance|percent} chance when dealing {2} to {3} a nearby enemy.",
                     knight, keyword_stat("toughness"), keyword("Direct Damage"), keyword("Taunt")),
      relic_set_own_icon("bagpipes"), {"gt_direct_damage", "gt_taunt", "toughness"},
      {{"requirements", requirements}},
      struct_create({{"chance", 0.2}, {"range_multiplier", 1.0}, {"toughness", 0.1}}),
      {{"on_stat_refresh_knight", stat_change_hook("toughness", "toughness")},
       {"on_deal_damage_knight", function_value(bagpipes_deal_damage)}});
  // extra_enemies is read by knight_setup and adds nothing at 0. buff_struct starts empty and is
  // filled at round start, before the taunt hook needs it.
  relic_set_define(
      "scroll_of_mockery", "Scroll of Mockery",
      engine::string("The {0} gains {variables|hp_bonus|percent} {1}, and any enemies he {2} gain "
                     "{variables|crit_exposure|percent} {3} for {variables|duration} seconds.",
                     knight, keyword_stat("hpmax"), taunts, keyword_stat("crittable")),
      relic_set_own_icon("scroll_of_mockery"), {"gt_taunt", "hpmax", "crittable"},
      {{"requirements", requirements}},
      struct_create({{"extra_enemies", 0},
                     {"hp_bonus", 0.2},
                     {"crit_exposure", 0.1},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(scroll_round_start)},
       {"on_stat_refresh_knight", stat_change_hook("hpmax", "hp_bonus")},
       {"on_taunt_knight", function_value(scroll_taunt)}});
  // Listens to taunts by any dude, unlike the Scroll, whose hook is for knights only. The id
  // sturdy_helmet differs from the displayed name, and the hook uses the id for its temporary
  // health.
  relic_set_define(
      "sturdy_helmet", "Great Helm",
      engine::string("When any Dude {0} an enemy, he gains {variables|temp_health_percent|percent} "
                     "of his {1} as {2} for {variables|duration} seconds.",
                     taunts, keyword_stat("hpmax"), temp_health),
      relic_set_own_icon("sturdy_helmet"), {"gt_taunt", "gt_temphealth", "hpmax"},
      {{"requirements", struct_create({{"dude_types", array_of({kKnight})}})}},
      struct_create({{"temp_health_percent", 0.03}, {"duration", 3}}),
      {{"on_taunt_dude", function_value(great_helm_taunt)}});
  // damage_threshold is compared with max HP, whereas temp_health_percent multiplies the damage,
  // so raising max HP makes the relic react to fewer hits.
  relic_set_define(
      "chestplate", "Chestplate",
      engine::string(
          "When the {0} takes damage greater than "
          "{variables|damage_threshold|percent} of his {1}, he gains {2} for "
          "{variables|duration} seconds equal to {variables|temp_health_percent|percent} "
          "of the damage taken.",
          knight, keyword_stat("hpmax"), temp_health),
      relic_set_own_icon("chestplate"), {"gt_temphealth", "hpmax"},
      {{"requirements", requirements}},
      struct_create({{"damage_threshold", 0.05}, {"temp_health_percent", 0.4}, {"duration", 3}}),
      {{"on_take_damage_knight", function_value(chestplate_take_damage)}});
  // The health bonus is stored as hp_bonus and mapped to hpmax by the hook. The damage variable is
  // a share of temporary health, not a bonus to the damage stat.
  relic_set_define(
      "blacksmith_hammer", "Blacksmith's Hammer",
      engine::string("The {0} gains {variables|hp_bonus|percent} {1}. When he lands a {2}, he "
                     "deals bonus damage equal to {variables|damage|percent} of his current {3}.",
                     knight, keyword_stat("hpmax"), keyword("Direct Crit"), temp_health),
      relic_set_own_icon("blacksmith_hammer"), {"gt_direct_crit", "gt_temphealth", "hpmax"},
      {{"requirements", requirements}}, struct_create({{"hp_bonus", 0.3}, {"damage", 0.4}}),
      {{"on_stat_refresh_knight", stat_change_hook("hpmax", "hp_bonus")},
       {"on_deal_damage_knight", function_value(hammer_deal_damage)}});
  // The second sprite stands in when the relic's own is not available. Healing of any size
  // qualifies, and the share is of the healed amount, not of max HP.
  relic_set_define(
      "r_ablative_shield", "Ablative Shield",
      engine::string("When the {0} receives {1}, he gains {2} equal to "
                     "{variables|temp_health_percent|percent} of the {3} for {variables|duration} "
                     "seconds.",
                     knight, keyword("Healing"), temp_health, keyword("Healing")),
      sprite_fallback("sp_relic_ablative_shield", asset_get_index("sp_relic_retractable_shield")),
      {"gt_heal", "gt_temphealth"}, {{"requirements", requirements}},
      struct_create({{"temp_health_percent", 1.0}, {"duration", 3}}),
      {{"on_heal_received_knight", function_value(ablative_heal_received)}});
  // Knights benefit twice: the refresh hook gives them toughness of their own, and the push hook
  // gives the whole roster, knights included, the counted bonus. The icon callback listens for
  // roster changes, since those are what alter the count.
  relic_set_define(
      "belted_greaves", "Belted Greaves",
      engine::string("The {0} gains {variables|toughness|percent} {1}. In addition, all Zarav "
                     "gain {variables|toughness_per|percent} {2} per {3} on your {4}, stacking up "
                     "to {variables|toughness_max|percent}.",
                     knight, keyword_stat("toughness"), keyword_stat("toughness"), knight,
                     keyword("Team")),
      sprite_fallback("sp_relic_belted_greaves", asset_get_index("sp_relic_combat_boots")),
      {"gt_team", "toughness"},
      {{"requirements", requirements},
       {"frame_callbacks", struct_create({{"events", "dude_roster_change"},
                                          {"refresh", true},
                                          {"callback", function_value(greaves_counter)}})}},
      struct_create({{"toughness", 0.1}, {"toughness_per", 0.01}, {"toughness_max", 0.1}}),
      {{"on_stat_refresh_knight", stat_change_hook("toughness", "toughness")},
       {"on_stat_push", function_value(greaves_stat_push)}});
}

}  // namespace skirmada
