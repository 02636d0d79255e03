// Rotten: an attack of the creature may make a Rot Cloud around its target, at most one per
// creature every 1.5 seconds of battle time: a puff of green smoke, and every living dude inside
// the cloud's ground ellipse receives less healing for a few seconds.

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/graphics/perspective.h"
#include "src/graphics/ql_particle_tracker.h"

namespace skirmada {

using namespace engine;

namespace {

// The smoke and the hit test both use this radius, so a change here keeps what is drawn and what
// is hit in step.
constexpr double kCloudRadius = 400;
constexpr double kSmokeHeight = 50;
constexpr double kAngleStep = 7;
constexpr double kInnerRadiusFactor = 0.2;
constexpr double kDepthFactor = 0.9;
constexpr double kSmokeLifetime = 0.75;

// The definition is stored back into the shared variables, where rotten_attack picks it up, so a
// round start has to come before the first attack that passes its tests. The reduction is negated
// because the stat counts upwards: a healing_reduction of 0.5 becomes a healing_surge of -0.5.
Value rotten_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create({{"id", "t_rotten"},
                     {"color", 11861940},
                     {"duration", v["duration"]},
                     {"icon", trait_get_icon("t_rotten")},
                     {"name", trait_get_name("t_rotten")},
                     {"stack_max", 1},
                     {"stats", struct_create({{"healing_surge", -v["healing_reduction"]}})}}));
  return Value();
}

Value rotten_setup(const Value& self, Args a) {
  const Value inst = a.size() > 0 ? a[0] : Value();
  if (!combatant_instance(inst)) return Value();
  // A stamp far in the past lets the first attack through, since at time 0 the gap is already
  // 1000. Stamp and cooldown live on the instance because the variables are shared by the
  // creatures that carry the trait.
  variable_instance_set(inst, "rotten_timestamp", -1000);
  // Half the debuff's duration, so a duration of 3 gives 1.5 and one creature can renew the debuff
  // before it runs out.
  variable_instance_set(inst, "rotten_cooldown", self["variables"]["duration"] * Value(0.5));
  return Value();
}

void rot_smoke(double tx, double ty) {
  const double fps = game_get_speed(gamespeed_fps);
  const double ratio = real(ARENA_RATIO);
  const Value system = qlpt_create_system();
  const Value type = qlpt_create_type(system);
  part_type_blend(type, false);
  part_type_shape(type, 12);
  // The particle system applies growth and spin once a step, so they are divided by the frame rate
  // to hold per second: at 60 fps, 30 / fps turns a puff half a degree a step.
  part_type_size(type, 4, 6, 1 / fps, 0);
  part_type_color3(type, 1208840, 2409843, 5356990);
  part_type_alpha2(type, 0.5, 0);
  qlpt_type_life(type, 0.5, 0.7);
  qlpt_type_speed(type, 50, 100, 0);
  part_type_direction(type, 90, 90, 0, 0);
  part_type_orientation(type, 0, 360, 30 / fps, 0, false);
  // Lower depths are drawn in front, so the smoke sorts as if it stood 90% of the way to the
  // cloud's near edge: with a ratio of 0.5, that is 180 below the target.
  part_system_depth(system, -ty - kCloudRadius * ratio * kDepthFactor);
  // The angles 0, 7, 14 and so on up to 357 make 52 puffs.
  for (double angle = 0; angle < 360; angle += kAngleStep) {
    // The square root spreads the puffs evenly over the ground area instead of crowding them
    // inwards. A draw of 0.2 gives a radius of about 179 and a draw of 1 the full 400.
    const double r = kCloudRadius * std::pow(real(random_range(kInnerRadiusFactor, 1)), 0.5);
    const double px = tx + lengthdir_x(r, angle);
    const double py = ty + lengthdir_y(r, angle) * ratio - kSmokeHeight;
    part_particles_create(system, px, py, type, 1);
  }
  qlpt_destroy_ps(system, kSmokeLifetime);
}

Value rotten_attack(const Value& self, Args a) {
  const Value v = self["variables"];
  // The draw is taken on every attack, before the other tests.
  if (!random_roll(v["chance"])) return Value();
  const Value inst = a.size() > 0 ? a[0] : Value();
  const o_combatant* owner = combatant_instance(inst);
  if (!owner || !instance_exists(owner->current_target)) return Value();
  const Value stamp = variable_instance_get(inst, "rotten_timestamp");
  // With a stamp of 10 and a cooldown of 1.5, an attack at 11.4 is refused and one at 11.5 passes.
  // The stamp is renewed only after this test, so a refused attack does not lengthen the wait.
  if (MATCH_TIMER_SLOMO - stamp < variable_instance_get(inst, "rotten_cooldown")) return Value();
  variable_instance_set(inst, "rotten_timestamp", MATCH_TIMER_SLOMO);
  const Value target = owner->current_target;
  const double tx = real(variable_instance_get(target, "x"));
  const double ty = real(variable_instance_get(target, "y"));
  rot_smoke(tx, ty);
  const Value buff = v["buff_struct"];
  const double ratio = real(ARENA_RATIO);
  with<o_combatant>(owner->hostile_object, [&](o_combatant& d) {
    if (!d.alive || !(d.record_hp() > 0)) return;
    if (perspective_in_range(d.x, d.y, tx, ty, kCloudRadius, ratio)) {
      buff_apply(d.combatant_id, buff);
    }
  });
  return Value();
}

}  // namespace

// The record passed in must carry chance, duration and healing_reduction in its variables. The
// hooks start unbound and read those through self, so they work only once TraitInfo has bound them
// to that record.
void trait_rotten_hooks(const Value& effects) {
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(rotten_round_start)));
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(rotten_setup)));
  struct_set(effects, "on_attack_owner", method(undefined, NativeFunction(rotten_attack)));
}

}  // namespace skirmada
