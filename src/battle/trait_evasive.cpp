/*
 * Registers two traits whose hooks work on the owner's fighter instance. Evasive is settled once,
 * at set-up, by a flag on the fighter. Hunter works over time: the round start puts its buff among
 * the trait's variables, set-up gives each fighter its own countdown, and the step hook runs that
 * down, then starts the dash, the fixed target and the buff together.
 */
#include "src/battle/trait_evasive.h"

#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

Value evasive_setup(const Value&, Args a) {
  if (o_combatant* f = combatant_instance(trait_arg(a))) f->cleavable = false;
  return Value();
}

// Builds a fresh definition each time and stores it under the key that hunter_step reads. Its
// duration comes from the same variable that the trait's text names.
Value hunter_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "taunt_immune_hunter"},
                            {"duration", v["duration"]},
                            {"stats", struct_create({{"taunt_resistance", 1}})}}));
  return Value();
}

Value hunter_setup(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  if (!combatant_instance(inst)) return Value();
  const Value duration = self["variables"]["cooldown_duration"];
  trait_set_var(inst, "hunter_cooldown_duration", duration);
  // With a duration of 8 the first dash comes due after 0.5 to 8.5 seconds, which spreads out
  // hunters set up together.
  trait_set_var(inst, "hunter_cooldown", random(real(duration)) + 0.5);
  return Value();
}

Value hunter_step(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* hunter = combatant_instance(inst);
  if (!hunter) return Value();
  const double cooldown = real(trait_var(inst, "hunter_cooldown")) - real(SLOMO_SECONDS);
  // Stored before the busy checks, so the countdown also runs while the hunter is stunned,
  // attacking, dashing or knocked back. It then stays at or below 0, and the dash comes on the
  // first free step.
  trait_set_var(inst, "hunter_cooldown", cooldown);
  if (real_gt(cooldown, 0)) return Value();
  if (real_gt(hunter->stun_timer, 0) || real_gt(hunter->attack_timer, 0) ||
      instance_exists(hunter->dash_target) || real_gt(hunter->knock_speed, 0)) {
    return Value();
  }
  const double period = real(trait_var(inst, "hunter_cooldown_duration"));
  const Value prey = get_most_injured_roster_dude();
  if (!instance_exists(prey)) {
    // With nobody to hunt, the next look comes a quarter period later: -0.01 with a period of 8
    // becomes 1.99.
    trait_set_var(inst, "hunter_cooldown", cooldown + period * 0.25);
    return Value();
  }
  trait_set_var(inst, "hunter_cooldown", period);
  hunter->dash_start(prey);
  // Has to follow dash_start, because it reads dash_target. The 2 is a literal: keep it equal to
  // the duration in trait_hunter_init, or the hold and the buff end at different times.
  hunter->fixed_target_set(hunter->dash_target, 2);
  const Value buff = self["variables"]["buff_struct"];
  // Before the first round start that saw the trait the definition is still empty.
  if (struct_exists(buff, "id")) buff_apply(hunter->combatant_id, buff);
  return Value();
}

}  // namespace

void trait_evasive_init() {
  const Value effects = struct_create();
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(evasive_setup)));
  trait_define("evasive", "sp_evasive", "Evasive",
               trait_description("Cannot be targeted by {0}.", {keyword_stat("cleave")}),
               {"cleave"}, effects);
}

void trait_hunter_init() {
  const Value effects =
      struct_create({{"variables", struct_create({{"cooldown_duration", 8},
                                                  {"duration", 2},
                                                  {"buff_struct", struct_create()}})}});
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(hunter_round_start)));
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(hunter_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(hunter_step)));
  trait_define("t_hunter", "sp_trait_hunter", "Hunter",
               trait_description("Will sometimes seek out injured Zarav and {0} to them, "
                                 "attacking them for {variables|duration} seconds and becoming "
                                 "immune to {1} for the duration.",
                                 {keyword("Dash"), keyword("Taunts")}),
               {"gt_dash", "gt_taunt"}, effects);
}

}  // namespace skirmada
