#include "src/battle/trait_hangry.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/damage_collision.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/directions.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kDpsShare = 0.5;      // of the creature's damage per second, per contact hit
constexpr double kRampageSeconds = 4;  // of combat time outside its attacks
constexpr double kAhead = 1000;        // how far ahead on the heading the run aims

DamageCollision* collision_of(const Value& inst) {
  return struct_cast<DamageCollision>(trait_var(inst, "hangry_collision"));
}

Value hangry_setup(const Value&, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  trait_set_var(inst, "hangry_dps", kDpsShare);
  const Value collision = Value(make_ref<DamageCollision>(
      inst, trait_get("t_hangry")["scoreboard_source"], f->dps_realtime * kDpsShare));
  trait_set_var(inst, "hangry_collision", collision);
  trait_set_var(inst, "hangry_timer", kRampageSeconds);
  trait_set_var(inst, "hangry_direction",
                point_direction(f->x, f->y, real(ARENA_CENTER_X), real(ARENA_CENTER_Y)) +
                    random_range(-90, 90));
  trait_set_var(inst, "hangry_turn_speed", random_range(70, 100));
  // Armed by hand, as the run starts: its clock at 0 and nobody hit yet.
  collision_of(inst)->active = true;
  // The set-up's wait for a first attack would hold the run back into combat (the step runs
  // only outside an attack's wait): the rampage begins with combat, or at once on a later spawn.
  f->attack_timer = 0;
  return Value();
}

Value hangry_step(const Value&, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  const double timer = real(trait_var(inst, "hangry_timer"));
  if (!real_gt(timer, 0) || real_gt(f->attack_timer, 0)) return Value();
  const double dt = real(SLOMO_SECONDS);
  trait_set_var(inst, "hangry_timer", timer - dt);
  f->trait_behavior_override = true;
  double heading = real(trait_var(inst, "hangry_direction"));
  const double centre = point_direction(f->x, f->y, real(ARENA_CENTER_X), real(ARENA_CENTER_Y));
  const double turn = real(trait_var(inst, "hangry_turn_speed")) * dt;
  heading += std::clamp(angle_difference(centre, heading), -turn, turn);
  if (heading > 360) heading -= 360;
  if (heading < 0) heading += 360;
  trait_set_var(inst, "hangry_direction", heading);
  f->x_target = f->x + lengthdir_x(kAhead, heading);
  f->y_target = f->y + lengthdir_y(kAhead, heading);
  f->xscale = get_xscale_for_direction(heading);
  f->move_towards_target();
  if (DamageCollision* c = collision_of(inst)) {
    const Value keep(c);
    c->throw_direction = heading;
    c->damage = real(trait_var(inst, "hangry_dps")) * f->dps_realtime;
    c->update();
  }
  return Value();
}

}  // namespace

void trait_hangry_init() {
  const Value effects = struct_create();
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(hangry_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(hangry_step)));
  trait_define("t_hangry", "sp_trait_hangry", "Hangry",
               trait_description("When battle starts, the creature rampages around the "
                                 "battlefield, damaging Zarav it passes through and {0} them.",
                                 {keyword("Throwing")}),
               {"gt_thrown"}, effects);
}

}  // namespace skirmada
