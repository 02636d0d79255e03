/*
 * Moves part of the damage that blessed roster dudes take onto the paladin who blessed them, and
 * has him take it in small regular hits. Set-up stores the ability's numbers on the paladin's
 * instance with the relic bonuses already added. Combat start picks the dudes and leaves the
 * chosen ones a link to their paladin in blessing_source. bless_intercept_damage follows that link
 * and adds the moved share to the paladin's bless_damage, which paladin_step pays out and empties.
 * So set-up has to run before a cast, and a cast before the interceptor has anything to move.
 */
#include "src/zuvov/paladin.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/eff_bless.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPaladin("paladin");
const Value kBless("bless");
const Value kGoldenShield("r_golden_shield");
const Value kOversizedPauldrons("r_oversized_pauldrons");
const Value kBattleHymn("r_battle_hymn");
const Value kDamagePrevented("damage_prevented");

Value paladin_variable(const char* name) { return dude_synergy_get_variable_value(kPaladin, name); }

double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// Relic ownership is read once here and baked into the instance's variables. The step and the
// interceptor read only those variables, so a relic gained later changes nothing until set-up runs
// again.
Value paladin_setup(const Value& self, Args) {
  // The shield's extra targets are read only while it is owned, so a missing record of an
  // unowned relic adds nothing.
  const double extra = relic_owned(kGoldenShield)
                           ? real(relic_get_variables(kGoldenShield)["additional_bless_targets"])
                           : 0;
  variable_instance_set(self, "num_bless_targets",
                        real(paladin_variable("num_bless_targets")) + extra);
  variable_instance_set(self, "bless_damage", 0);
  variable_instance_set(self, "bless_damage_cooldown", 0.1);
  // Starts the timer at a random point within the 0.1 second cooldown, so paladins set up together
  // do not all release in the same step.
  variable_instance_set(self, "bless_damage_timer", random(0.1));
  double transfer = real(paladin_variable("transfer_amount"));
  double reduction = real(paladin_variable("damage_reduction"));
  if (relic_owned(kOversizedPauldrons)) {
    const Value v = relic_get_variables(kOversizedPauldrons);
    // The relic's increases are added to the ability's fractions, not multiplied with them: an
    // increase of 0.05 would turn a reduction of 0.1 into 0.15.
    reduction += real(v["damage_reduction_increase"]);
    transfer += real(v["damage_transfer_increase"]);
  }
  variable_instance_set(self, "bless_damage_transfer", transfer);
  variable_instance_set(self, "bless_damage_reduction", reduction);
  return Value();
}

Value paladin_combat_start(const Value& self, Args) {
  paladin_cast_bless(variable_instance_get(self, "num_bless_targets"));
  return Value();
}

// The release: every cooldown, what the Blessings collected lands on the paladin himself.
Value paladin_step(const Value& self, Args) {
  double timer = number_of(self, "bless_damage_timer") - real(SLOMO_SECONDS);
  if (real_le(timer, 0)) {
    // Adding the cooldown instead of assigning it keeps the overshoot: with 0.02 left and a step
    // of 0.05, the timer falls to -0.03 and restarts at 0.07. One step releases at most once,
    // however long it was.
    timer += number_of(self, "bless_damage_cooldown");
    variable_instance_set(self, "bless_damage_timer", timer);
    const Value collected = variable_instance_get(self, "bless_damage");
    // With nothing collected there is no hit at all, so an idle Blessing never deals the paladin a
    // zero-damage hit.
    if (real_gt(real(collected), 0)) {
      take_damage(self, self, collected, false, undefined, false, BLESS_SCOREBOARD_SOURCE,
                  undefined);
      variable_instance_set(self, "bless_damage", 0);
    }
    return Value();
  }
  variable_instance_set(self, "bless_damage_timer", timer);
  return Value();
}

Value blessed_ability() {
  // engine::string fills the numbered slots here, while the {variables|...} ones stay in the text
  // and name keys of the struct below. paladin_setup asks for the same three keys, so a renamed
  // key has to change in all three places.
  const std::string description = engine::string(
      "When battle starts, the {0} Blesses {variables|num_bless_targets} random {1}. The Blessing "
      "reduces damage taken by {variables|damage_reduction|percent} and {2} "
      "{variables|transfer_amount|percent} of the remaining damage to the {3} instead.",
      keyword_variable("Paladin Dude"), keyword("Roster Zarav"), keyword("Transfers"),
      keyword_variable("Paladin Dude"));
  return struct_create({{"name", "#Blessed"},
                        {"glossary", array_of({Value("gt_roster_dude"), Value("gt_transfer")})},
                        {"variables", struct_create({{"num_bless_targets", 2},
                                                     {"damage_reduction", 0.1},
                                                     {"transfer_amount", 0.2}})},
                        {"description", Value(description)}});
}

}  // namespace

void init_paladin_dude() {
  // The sort key is set before the text is registered and is left at this value afterwards.
  LOCTEXT->sort_key_default = "zuvov";
  skd_loctext_setup("paladin_blessing", "Blessing",
                    "The name of the Paladin Dude's Blessing ability which appears on the "
                    "scoreboard under his damage taken and damage prevented.");
  const Value icon = dude_icon_sprite("paladin");
  // The interceptor and paladin_step both pass this one source, so prevented damage and the damage
  // the paladin takes are credited to the same scoreboard entry.
  BLESS_SCOREBOARD_SOURCE =
      Value(struct_new<ScoreboardSourceInfo>(kBless, Value("paladin_blessing"), icon));
  const Value definition = struct_create({{"sprite", dude_body_sprite("paladin")},
                                          {"icon", icon},
                                          {"color", 9424114},  // red 242, green 204, blue 143
                                          {"tags", "fantasy"},
                                          {"get_thrown_sound", "sfx_dude_paladin_thrown"},
                                          {"recruit_sound", "sfx_dude_paladin_recruit"},
                                          {"roles", array_of({Value("control")})},
                                          {"size", 2},
                                          {"hpmax", 1.8},
                                          {"attack_speed", 0.6},
                                          {"dps", 1.2},
                                          {"speed", 1},
                                          {"synergies", array_of({blessed_ability()})},
                                          {"on_setup", function_value(paladin_setup)},
                                          {"on_combat_start", function_value(paladin_combat_start)},
                                          {"on_step", function_value(paladin_step)}});
  struct_new<DudeType>(kPaladin, Value("Paladin Dude"), definition);
}

// Works from the instance in scope and does nothing when that is not a combatant. The caster
// should have been through paladin_setup, because the interceptor later reads the reduction, the
// transfer and the bank from him.
void paladin_cast_bless(const Value& count_in) {
  const auto* paladin = self_instance_as<o_combatant>("paladin_cast_bless");
  if (!paladin) return;
  const Value me = paladin->id.value();
  const double count = count_in.is_undefined() ? 1 : real(count_in);
  // Without Battle Hymn this stays an empty struct, so the buff has a stats entry either way.
  Value stats = struct_create();
  if (relic_owned(kBattleHymn)) {
    const Value v = relic_get_variables(kBattleHymn);
    struct_set(stats, "damage", v["damage_increase"]);
    struct_set(stats, "speed", v["speed_increase"]);
  }
  const Value buff = struct_create({{"id", kBless},
                                    {"name", Value(dude_synergy_get_name(kPaladin))},
                                    {"icon", dude_type_get_icon(kPaladin)},
                                    {"dude_synergy", kPaladin},
                                    {"duration", 0},
                                    {"stack_max", 1},
                                    {"effect_object", eff_bless_object()},
                                    {"source_combatant_id", paladin->combatant_id},
                                    {"stats", stats}});
  // These lists are not freed by going out of scope. Any new early return below has to destroy all
  // three first.
  const Value regular = ds_list_create(), paladins = ds_list_create(),
              temporaries = ds_list_create();
  with(o_roster_dude_object(), [&] {
    const auto* f = self_instance_as<o_combatant>("paladin_cast_bless");
    // Inside this block self is the dude being visited, which is why the caster's id was saved in
    // me beforehand. The buff check ignores who gave the Blessing, so a dude blessed by another
    // paladin is passed over too.
    if (!f || f->id.value() == me || !f->alive || entity_has_buff(f->combatant_id, kBless)) {
      return;
    }
    // Tested before the type, so a summoned paladin lands in the last tier and not among the
    // paladins.
    if (f->temporary) {
      ds_list_add(temporaries, f->id.value());
    } else if (f->type == kPaladin) {
      ds_list_add(paladins, f->id.value());
    } else {
      ds_list_add(regular, f->id.value());
    }
  });
  // Declared outside the loop so that it outlives a pass. With three picks and two eligible dudes,
  // the third pass finds the tiers empty and blesses the second dude again; with nobody eligible
  // it stays noone and the passes are skipped.
  Value chosen = noone;
  const double picks = std::trunc(count);
  for (double i = 0; i < picks; ++i) {
    // The tiers are searched afresh for every pick, so one cast can take the last regular dude and
    // then go on to a paladin. Deleting the pick from its list keeps him from being drawn twice.
    for (const Value& tier : {regular, paladins, temporaries}) {
      if (ds_list_empty(tier)) continue;
      chosen = ds_list_get_random(tier);
      ds_list_delete_element(tier, chosen);
      break;
    }
    if (!instance_exists(chosen)) continue;
    buff_apply(variable_instance_get(chosen, "combatant_id"), buff);
    // The buff alone moves no damage: the interceptor finds the paladin through this variable. A
    // new Blessing overwrites it, so a dude has one paladin at a time.
    variable_instance_set(chosen, "blessing_source", me);
  }
  ds_list_destroy(regular);
  ds_list_destroy(paladins);
  ds_list_destroy(temporaries);
}

// Returns what is left for the dude to take. With the base values a hit of 100 has 10 prevented,
// then 0.2 of the remaining 90 moved, so 18 goes to the paladin and 72 is returned.
double bless_intercept_damage(o_combatant& self, double damage, const Value&) {
  const auto* dude = dynamic_cast<const o_dude*>(&self);
  if (!dude) return damage;
  auto* paladin = combatant_instance(dude->blessing_source);
  // A dead or vanished paladin gives neither the reduction nor the transfer, and the dude takes
  // the full hit.
  if (!paladin || !paladin->alive) return damage;
  const Value p = paladin->id.value();
  const double prevented = damage * number_of(p, "bless_damage_reduction");
  scoreboard_stat_increment_custom(kPaladin, kDamagePrevented, prevented, BLESS_SCOREBOARD_SOURCE);
  damage -= prevented;
  const double moved = damage * number_of(p, "bless_damage_transfer");
  // The share is banked, not dealt at once, so what several blessed dudes pass on between two
  // releases reaches the paladin as one hit.
  variable_instance_set(p, "bless_damage", number_of(p, "bless_damage") + moved);
  return damage - moved;
}

}  // namespace skirmada
