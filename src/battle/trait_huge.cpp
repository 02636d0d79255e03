// Huge sets the two immunity flags at set-up. Trample keeps its check timer and the position of
// the previous check on the creature: a check tramples only when the creature has covered at
// least half the distance its set-up run speed carries it in one interval.

#include "src/battle/trait_huge.h"

#include <string>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// Short names for the shared helpers that read and write trait fields on an instance.
constexpr auto var = trait_var;
constexpr auto set_var = trait_set_var;

Value trample_setup(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  const o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  // Copied onto the creature so that trample_check can work from the instance alone, without the
  // trait's variables.
  set_var(inst, "trample_damage_percent", self["variables"]["damage"]);
  const double interval = 0.2;
  set_var(inst, "trample_check_interval", interval);
  // The first check falls 0.1 to 0.3 seconds after set-up, which spreads the work of creatures set
  // up together.
  set_var(inst, "trample_check_timer", interval + random_range(-0.1, 0.1));
  // At a run speed of 100 the creature covers 20 in one interval, so it has to have moved at least
  // 10. The value is fixed here and doesn't follow later speed changes.
  set_var(inst, "trample_distance_per_damage", f->run_speed_realtime * interval * 0.5);
  set_var(inst, "trample_x_previous", f->x);
  set_var(inst, "trample_y_previous", f->y);
  return Value();
}

// Measures the straight line from the last check's position to the current one, so a creature that
// circles back to where it was counts as standing still.
void trample_check(o_combatant& creature) {
  const Value inst = creature.id.value();
  const double moved =
      point_distance(real(var(inst, "trample_x_previous")), real(var(inst, "trample_y_previous")),
                     creature.x, creature.y);
  if (real_ge(moved, real(var(inst, "trample_distance_per_damage")))) {
    // Uses the dps at the moment of the check: a share of 0.2 and a dps of 50 give 10 damage to
    // each dude hit.
    const double damage = real(var(inst, "trample_damage_percent")) * creature.dps_realtime;
    const double cx = creature.x, cy = creature.y, cr = creature.radius;
    const Value source = trait_get("t_trample")["scoreboard_source"];
    with<o_combatant>(creature.hostile_object, [&](o_combatant& d) {
      // Skips the fallen, the stunned, the knocked back and the dashing. As a hit also stuns, a
      // dude who is still stunned isn't trampled again at the next check.
      if (real_le(d.record_hp(), 0) || real_gt(d.stun_timer, 0) || real_gt(d.knock_speed, 0) ||
          d.dashing) {
        return;
      }
      // The dude's centre has to lie inside the creature's radius; its own radius doesn't count.
      // With a creature radius of 40, a dude 45 away is spared even if the bodies overlap.
      if (!real_lt(point_distance(d.x, d.y, cx, cy), cr)) return;
      deal_damage(d.id.value(), inst, damage, -1, "", undefined, false, source);
      stun_target(d.id.value(), 1, 1);
    });
  }
  // Moved on after each check, whether or not it trampled. Otherwise small shifts of a nearly
  // still creature would add up until they reached the limit.
  set_var(inst, "trample_x_previous", creature.x);
  set_var(inst, "trample_y_previous", creature.y);
}

Value trample_step(const Value&, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  const double timer = real(var(inst, "trample_check_timer")) - real(SLOMO_SECONDS);
  set_var(inst, "trample_check_timer", timer);
  if (!real_le(timer, 0)) return Value();
  // Carries the overshoot into the next interval: -0.03 becomes 0.17. At most one check runs per
  // step, however long the step was.
  set_var(inst, "trample_check_timer", timer + real(var(inst, "trample_check_interval")));
  trample_check(*f);
  return Value();
}

}  // namespace

void trait_huge_init() {
  const Value effects = struct_create();
  // Huge needs no step hook, as the shared set-up hook does all its work.
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(trait_setup_unmovable)));
  trait_define("t_huge", "sp_trait_stable", "Huge",
               trait_description("This creature is so big it cannot possibly be {0} or {1}.",
                                 {keyword("Thrown"), keyword("Stunned")}),
               {"gt_thrown", "gt_stun"}, effects);
}

void trait_trample_init() {
  // The share that trample_setup copies and that the description shows as a percentage, so both
  // follow a change made here.
  const Value effects = struct_create({{"variables", struct_create({{"damage", 0.2}})}});
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(trample_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(trample_step)));
  trait_define("t_trample", "sp_trait_trample", "Trample",
               trait_description("When the creature walks over Zarav, it damages them for "
                                 "{variables|damage|percent} of its {0} and {1} them briefly.",
                                 {keyword_stat("dps"), keyword("Stuns")}),
               {"dps", "gt_stun"}, effects);
}

}  // namespace skirmada
