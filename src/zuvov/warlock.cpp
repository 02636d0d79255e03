/*
 * Registers the warlock type and runs his Pact, a DamageOverTime struct kept in the fighter's
 * instance variable "pact". Setup copies the synergy's numbers and the relic's extra time onto the
 * instance, the step hook advances the store, and the hit hook may expel a share of it. Both
 * additions and expulsions made here go through warlock_dude_change_pact, which also handles the
 * relics tied to expelling; the Evil Quill feeds a store by the same route. init_warlock_dude has
 * to run before a warlock is set up, because setup reads the registered type and
 * PACT_SCOREBOARD_SOURCE.
 */
#include "src/zuvov/warlock.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/combat/taunting.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kWarlock("warlock");
const Value kPact("pact");
const Value kVoidAmethyst("r_void_amethyst");
const Value kUncannyLedger("r_uncanny_ledger");
const Value kDarkWand("r_dark_wand");
const Value kEvilQuill("r_evil_quill");

Value warlock_variable(const char* name) { return dude_synergy_get_variable_value(kWarlock, name); }

// Gives null when the variable holds no DamageOverTime, which its callers test for. The pointer is
// borrowed from the value in the instance variable, and a new setup replaces that value, so fetch
// it afresh instead of keeping it.
DamageOverTime* store_of(const Value& self) {
  return struct_cast<DamageOverTime>(variable_instance_get(self, "pact"));
}

Value warlock_setup(const Value& self, Args) {
  // Read straight from the type's first synergy, so pact_ability has to stay at index 0 of the
  // "synergies" array.
  const Value v = dude_type_get(kWarlock)["synergies"].at(0)["variables"];
  variable_instance_set(self, "pact_percentage", v["pact_percentage"]);
  // The store takes its duration at construction, so the amethyst's seconds are added first: the
  // base 4 with an extra 2 would build a store of 6 seconds.
  double duration = real(v["pact_duration"]);
  if (relic_owned(kVoidAmethyst)) {
    duration += real(relic_get_variables(kVoidAmethyst)["decay_extra_seconds"]);
  }
  variable_instance_set(self, "pact_duration", duration);
  variable_instance_set(
      self, "pact",
      Value(struct_new<DamageOverTime>(self, Value(duration), PACT_SCOREBOARD_SOURCE)));
  variable_instance_set(self, "pact_expel_chance", warlock_variable("expel_chance"));
  variable_instance_set(self, "pact_expel_percent", warlock_variable("expel_amount"));
  variable_instance_set(self, "taunt_duration", warlock_variable("taunt_duration"));
  // The running total that warlock_dude_change_pact reads as a number; it has to exist before the
  // first expulsion.
  variable_instance_set(self, "pact_expelled", 0);
  return Value();
}

Value warlock_step(const Value& self, Args) {
  if (DamageOverTime* pact = store_of(self)) pact->update();
  return Value();
}

// The expulsion: one roll per direct hit; a share of the store strikes a living enemy target,
// which turns on the warlock.
Value warlock_deal_damage(const Value& self, Args args) {
  const Value info = arg(args, 0);
  // Indirect damage leaves before the roll and so cannot set off an expulsion.
  if (!(info["direct_attack"] == Value(true))) return Value();
  auto* warlock = combatant_instance(self);
  if (!warlock || !random_roll(variable_instance_get(self, "pact_expel_chance"))) return Value();
  const Value target = info["target"];
  const o_combatant* t = combatant_instance(target);
  if (!t) return Value();
  const Value record = t->combatant_struct;
  // A target whose record is no struct counts as having 0 hit points and is turned away with the
  // dead ones.
  const double hp = record.is_struct_value() ? real(record["hp"]) : 0;
  if (real_le(hp, 0) || real_eq(t->team, 0)) return Value();
  const DamageOverTime* pact = store_of(self);
  if (!pact) return Value();
  // With 50 damage in the store and a share of 0.2, the amount is 10. An empty store gives 0 and
  // stops at the next test, so it brings no taunt, no scoreboard entry and no relic roll.
  const double amount =
      real(pact->damage) * real(variable_instance_get(self, "pact_expel_percent"));
  if (real_le(amount, 0)) return Value();
  taunt_enemy(self, target, variable_instance_get(self, "taunt_duration"));
  // The amount is worked out once, before this call shrinks the store, so that the same 10 leaves
  // the store, strikes the target and is credited as prevented damage.
  warlock_dude_change_pact(*warlock, -amount);
  deal_damage(target, self, amount, -1, "", undefined, false, PACT_EXPULSION_SCOREBOARD_SOURCE,
              false, undefined, undefined);
  scoreboard_stat_increment_custom(kWarlock, "damage_prevented", amount,
                                   PACT_EXPULSION_SCOREBOARD_SOURCE);
  return Value();
}

Value pact_ability() {
  // engine::string fills {0} to {6} from the arguments in order, which is why Pact is passed
  // twice, for {1} and {5}. The {variables|...} marks name keys of the struct below and have to be
  // renamed together with them.
  const std::string description = engine::string(
      "The {0} has made a {1} with an evil being, slowing his incoming damage. His {2} has a "
      "{variables|expel_chance|percent} chance to {3} {variables|expel_amount|percent} of the "
      "damage {4} in his {5} onto his target and {6} it for {variables|taunt_duration} seconds.",
      keyword_variable("Warlock Dude"), keyword("Pact"), keyword("Direct Damage"), keyword("Expel"),
      keyword("Stored"), keyword("Pact"), keyword("Taunt"));
  // The hooks read their base numbers from these variables. A chance of 0.25 to expel 0.2 means
  // that a direct hit on a valid target expels 5% of the current store on average.
  return struct_create(
      {{"name", "Pact"},
       {"glossary", array_of({Value("gt_pact"), Value("gt_direct_damage"), Value("gt_expel"),
                              Value("gt_store"), Value("gt_taunt")})},
       {"description", Value(description)},
       {"variables", struct_create({{"pact_duration", 4},
                                    {"pact_percentage", 0.9},
                                    {"pact_upfront", 0.1},
                                    {"expel_chance", 0.25},
                                    {"expel_amount", 0.2},
                                    {"taunt_duration", 3}})}});
}

}  // namespace

void init_warlock_dude() {
  const Value icon = dude_icon_sprite("warlock");
  const Value definition = struct_create({{"sprite", dude_body_sprite("warlock")},
                                          {"icon", icon},
                                          {"color", 13258917},  // red 165, green 80, blue 202
                                          {"tags", "fantasy"},
                                          {"get_thrown_sound", "sfx_dude_warlock_thrown"},
                                          {"recruit_sound", "sfx_dude_warlock_recruit"},
                                          {"roles", array_of({Value("tank")})},
                                          {"size", 2},
                                          {"hpmax", 1.8},
                                          {"attack_speed", 1},
                                          {"dps", 1},
                                          {"speed", 1.4},
                                          {"crit_chance", 0.05},
                                          {"synergies", array_of({pact_ability()})},
                                          {"on_setup", function_value(warlock_setup)},
                                          {"on_step", function_value(warlock_step)},
                                          {"on_deal_damage", function_value(warlock_deal_damage)}});
  struct_new<DudeType>(kWarlock, Value("Warlock Dude"), definition);
  skd_loctext_setup("pact_expulsion", "Pact Expulsion",
                    "The name of the Warlock Dude's scoreboard entry for preventing or dealing "
                    "damage by expelling his pact.");
  PACT_EXPULSION_SCOREBOARD_SOURCE =
      Value(struct_new<ScoreboardSourceInfo>(kPact, Value("pact_expulsion"), icon));
  // This source takes its text key from the warlock's synergy, looked up by type, so it is built
  // after the type is registered.
  PACT_SCOREBOARD_SOURCE = Value(
      struct_new<ScoreboardSourceInfo>(kPact, Value(dude_synergy_get_name_tag(kWarlock)), icon));
}

// Adds a signed amount to the store. A positive or zero change ends right after the store is
// updated; a negative one counts as an expulsion and goes on to the relics. Without a store
// nothing happens.
void warlock_dude_change_pact(o_combatant& self, double change) {
  const Value me = self.id.value();
  DamageOverTime* pact = store_of(me);
  if (!pact) return;
  pact->change(change);
  if (!real_lt(change, 0)) return;
  double expelled = real(variable_instance_get(me, "pact_expelled")) + std::fabs(change);
  variable_instance_set(me, "pact_expelled", expelled);
  if (relic_owned(kUncannyLedger)) {
    const Value v = relic_get_variables(kUncannyLedger);
    const double per_stack = real(v["pact_amount"]);
    // With a pact_amount of 100, a total of 250 applies 2 stacks and keeps 50 towards the next
    // one. Writing the remainder back stops the same damage from earning stacks twice.
    const double stacks = std::floor(expelled / per_stack);
    if (real_gt(stacks, 0)) {
      struct_set(v["buff_struct"], "stacks", stacks);
      buff_apply(self.combatant_id, v["buff_struct"]);
      expelled -= stacks * per_stack;
      variable_instance_set(me, "pact_expelled", expelled);
      gameplay_frame_flash(kUncannyLedger);
    }
  }
  if (relic_owned(kDarkWand)) {
    const Value v = relic_get_variables(kDarkWand);
    // A failed roll leaves the whole function, so a step added after this block would be skipped
    // too.
    if (!random_roll(v["chance"])) return;
    const Value target = get_random_enemy_instance();
    if (!instance_exists(target)) return;
    eff_spawn_static_beam(me, target, asset_get_index("sp_dark_wand_beam"), 0.15);
    with(me, [] {
      combatant_sound_play(sound_fallback("sfx_combat_dark_wand", "sfx_trooper_orbital_strike"));
    });
    deal_damage(target, me, self.damage_realtime * real(v["damage"]), -1, "", kDarkWand, true);
    gameplay_frame_flash(kDarkWand);
  }
}

// Returns the damage still due to this fighter after the Evil Quill has diverted a part into a
// warlock's store. Temporary fighters and warlocks themselves keep the whole hit, as does everyone
// when no conscious warlock is found.
double evil_quill_intercept_damage(o_combatant& self, double damage) {
  if (self.temporary || !relic_owned(kEvilQuill) || self.type == kWarlock) return damage;
  const Value v = relic_get_variables(kEvilQuill);
  if (!random_roll(v["chance"])) return damage;
  gameplay_frame_flash(kEvilQuill, undefined, undefined);
  auto* warlock = combatant_instance(get_random_conscious_dude_instance_of_type(kWarlock));
  if (!warlock) return damage;
  // With a damage_intercept of 0.25, a hit of 40 puts 10 into the store and returns 30. The change
  // is positive, so it reaches neither the ledger nor the wand.
  const double amount = damage * real(v["damage_intercept"]);
  with(warlock->id.value(), [&] { warlock_dude_change_pact(*warlock, amount); });
  return damage - amount;
}

}  // namespace skirmada
