/*
 * Makes two particle systems, one behind the fighter and one in front, and fills both from a
 * single particle type. A loop goes round the circle, turns each angle into a squashed direction,
 * sets the type's direction and speed for it and has the shared shrinking emitter add one
 * particle. Both systems are handed to the tracker for removal after the longest particle life.
 */
#include "src/combat/effects/eff_shadowy_funnel_particles.h"

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

void eff_spawn_shadowy_funnel_particles(const Value& x_in, const Value& y_in, const Value& z_in,
                                        const Value& radius_in) {
  if (!(SPD > Value(0))) return;
  const double x = real(x_in), y = real(y_in), z = real(z_in), radius = real(radius_in);
  const Value back = qlpt_create_system();
  const Value front = qlpt_create_system();
  const Value pt = qlpt_create_type(back);
  const double fps = game_get_speed(gamespeed_fps);
  part_type_sprite(pt, asset_get_index("sp_particle_smoke"), true, true, false);
  part_type_orientation(pt, 0, 0, 0, 0, true);
  part_type_blend(pt, false);
  // Black, then red 86, green 81, blue 173, then red 137, green 28, blue 255.
  part_type_color3(pt, 0, 11358550, 16718985);
  part_type_alpha1(pt, 1);
  part_system_depth(front, -y - 50);
  part_system_depth(back, -y + 50);
  const double life = 0.3;
  qlpt_destroy_ps(back, life);
  qlpt_destroy_ps(front, life);
  const double base_speed = 3000 / fps;
  const double squash = 0.2 + 0.8 * real(GRID_RATIO);
  // The uneven step of 7.5 to 22.5 degrees gives 16 to 48 particles a ring.
  for (double a = 0; real_lt(a, 360); a += 15 * random_range(0.5, 1.5)) {
    const double dx = lengthdir_x(1, a);
    const double dy = lengthdir_y(1, a) * squash;
    const double direction = point_direction(0, 0, dx, dy);
    // Scaling by the squashed vector's length keeps the ring an ellipse as it spreads.
    const double v = random_range(0.9, 1) * base_speed * point_distance(0, 0, dx, dy);
    // Angles below 180 point up the screen, where dy is negative, so the half drawn behind is also
    // the smaller one.
    const Value ps = real_lt(a, 180) ? back : front;
    const double size = 0.8 + 0.2 * dy;
    part_type_direction(pt, direction, direction, 0, 0);
    // Losing 3 x v a second leaves a tenth of the speed after 0.3 seconds, at any frame rate.
    part_type_speed(pt, v, v, -3 * v / fps, 0);
    eff_spawn_shrinking_particles(ps, pt, x + radius * dx, y - z + radius * dy, 0.8 * life, life,
                                  0.9 * size, size, 1, false);
  }
}

}  // namespace skirmada
