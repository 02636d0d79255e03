/*
 * Makes a creature fixate on dudes whose type has eaten food. The round start gathers those types
 * into an array among the trait's variables, and the step hook searches the roster against it on a
 * timer kept on each creature. Taunt immunity needs no hook: it is a stat handed to trait_define.
 */
#include "src/battle/trait_food_thief.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/food/food.h"
#include "src/text/glossary.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// The dude type of every food eaten in the run, in eating order (a type twice for two foods).
Value food_thief_round_start(const Value& self, Args) {
  const Value types = self["variables"]["food_dude_types"];
  // Emptied in place, so the trait's variables keep the same array and types from an earlier round
  // don't linger.
  array_resize(types, 0);
  const Value eaten = FOOD_IDS;
  for (const Value& id : array_items(eaten)) {
    const Value food = food_get(id);
    if (food.is_struct_value()) array_push(types, food["dude_type"]);
  }
  return Value();
}

Value food_thief_setup(const Value&, Args a) {
  const Value inst = trait_arg(a);
  // Starting at 0 makes the very first step search.
  if (combatant_instance(inst)) trait_set_var(inst, "food_thief_timer", 0);
  return Value();
}

Value food_thief_step(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  const o_combatant* fixed = combatant_instance(f->fixed_target);
  // Done on each step, ahead of the timer: a target that is gone or out of HP is dropped at once,
  // which lets the search below pick another.
  if (!fixed || real_le(fixed->record_hp(), 0)) f->fixed_target = noone;
  const double timer = real(trait_var(inst, "food_thief_timer")) - real(SLOMO_SECONDS);
  trait_set_var(inst, "food_thief_timer", timer);
  if (real_gt(timer, 0)) return Value();
  // Adding to the remainder keeps the rate steady: a timer of -0.05 becomes 0.15, not 0.2.
  trait_set_var(inst, "food_thief_timer", timer + 0.2);
  const Value types = self["variables"]["food_dude_types"];
  if (!f->fixed_target.same(noone) || array_length(types) == 0) return Value();
  o_combatant* best = nullptr;
  double best_distance = 1000000;
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    if (!real_gt(d.record_hp(), 0) || !array_contains(types, d.type)) return;
    // The gap between bodies, not centres: centres 100 apart with radii 30 and 20 give 50, and
    // overlapping bodies give a negative gap. On a tie the dude visited later wins.
    const double distance = point_distance(d.x, d.y, f->x, f->y) - (d.radius + f->radius);
    if (distance <= best_distance) {
      best = &d;
      best_distance = distance;
    }
  });
  // Hunter passes 2 here; 1000 is long enough that the check at the top of the step is what
  // normally ends the hold.
  if (best) f->fixed_target_set(best->id.value(), 1000);
  return Value();
}

}  // namespace

void trait_food_thief_init() {
  const Value effects =
      struct_create({{"variables", struct_create({{"food_dude_types", array_create(0)}})}});
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(food_thief_round_start)));
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(food_thief_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(food_thief_step)));
  trait_define("t_food_thief", "sp_trait_food_thief", "Food Thief",
               trait_description("The creature cannot be {0}, and it fixates on attacking Zarav "
                                 "who have eaten food.",
                                 {keyword("Taunted")}),
               {"gt_taunt"}, effects, struct_create({{"taunt_resistance", 1}}));
}

}  // namespace skirmada
