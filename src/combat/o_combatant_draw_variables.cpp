// The fighter's drawing variables: where and how its sprite is drawn this frame, from its final
// simulation state, and the afterimages of a dashing dude.

#include <cmath>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "src/combat/effects/eff_dash_ghost.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"

namespace skirmada {

using namespace engine;

// Starts again from x and y on each call, so lunge and shake never add up over frames. The first
// matching pose wins: dash, swing, stun or death, flight, then standing.
void o_combatant::refresh_draw_variables() {
  // 1
  xdraw = x;
  ydraw = y;
  // 2: the pose, unless content drives the look this frame.
  if (!visuals_override) {
    subimage = 0;
    const bool dead = real_le(record_hp(), 0);
    if (dashing) {
      rotation = 0;
      subimage = 2;
    } else if (real_gt(swing_timer, 0) && !dead) {
      rotation = 0;
      subimage = 2;
      // Shrinks with the timer: 50 at the start of the swing, 25 halfway, 0 at its end.
      const double lunge = 50 * swing_timer / swing_maxtime;
      xdraw += lengthdir_x(lunge, swing_direction);
      ydraw += lengthdir_y(lunge, swing_direction);
    } else if (real_gt(stun_timer, 0) || dead || incapacitated) {
      // Ends the swing, so the lunge does not resume when the stun is over.
      swing_timer = 0;
      // A fighter on the ground and not rising lies still; in the air it goes on spinning.
      if (real_le(z, 0) && real_le(z_speed, 0)) {
        subimage = 1;
        rotation = 0;
      } else {
        subimage = 0;
        rotation += spin_speed * SLOMO_SECONDS.number();
      }
    } else if (flying) {
      rotation = 10 * std::sin(5 * flight_timer);
    } else {
      double target = 0, rate = 0.35;
      if (real_gt(z, 0) && real_le(knock_speed, 0)) {
        // Leans 25 one way for leg_forward 0 and -25 for 1.
        target = 25 * (1 - 2 * leg_forward);
        rate = 0.3;
      }
      // Snaps within half a degree, as the easing alone would only creep closer.
      rotation = real_lt(std::fabs(rotation - target), 0.5) ? target
                                                            : lerp_realtime(rotation, target, rate);
    }
  }
  // 3
  if (real_ne(shake, 0) && SPD > Value(0)) {
    xdraw += random_range(-shake, shake);
    ydraw += random_range(-shake, shake);
  }
  // 4-6
  foot_x = xdraw;
  // Taken after lunge and shake but before the lift below: with z 30, y_offset 40 and modifier 1,
  // the sprite is drawn 70 above the foot.
  foot_y = ydraw;
  ydraw += -z - y_offset * visual_scale_modifier;
  yscale_draw = scale * visual_scale_modifier;
  xscale_draw = yscale_draw * xscale;
  // 7: a dashing dude leaves an afterimage every 0.05 s.
  if (dashing && real_eq(team, 0)) {
    dash_ghost_cooldown -= SLOMO_SECONDS.number();
    if (real_le(dash_ghost_cooldown, 0)) {
      // Set rather than added to, so a long frame leaves one ghost and no backlog.
      dash_ghost_cooldown = 0.05;
      const Value ghost =
          instance_create_pooled(xdraw, ydraw, eff_dash_ghost_object(), "dash_ghost");
      if (auto* g = instance_get<eff_dash_ghost>(ghost)) {
        g->lifetime = 0.15;
        g->sprite_index = sprite;
        g->image_index = subimage;
        g->image_xscale = xscale_draw;
        g->image_yscale = yscale_draw;
        g->depth = depth + 1;
        g->image_angle = rotation;
      }
    }
  }
}

}  // namespace skirmada
