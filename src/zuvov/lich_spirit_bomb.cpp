/*
 * Draws the Spirit Bomb's burst as one uneven ring of shrinking particles, split over two particle
 * systems so the fighter stands between its halves. Both systems use one particle type, whose
 * direction and speed are rewritten before each spawn.
 */
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/startup/init_qlory.h"
#include "src/zuvov/lich.h"

namespace skirmada {

using namespace engine;

void eff_spawn_spirit_bomb_particles(double x, double y, double height, double radius) {
  if (!(SPD > Value(0))) return;
  const Value back = qlpt_create_system();
  const Value front = qlpt_create_system();
  const Value pt = qlpt_create_type(back);
  part_type_sprite(pt, asset_get_index("sp_particle_smoke"), true, true, false);
  part_type_orientation(pt, 0, 0, 0, 0, true);
  part_type_blend(pt, false);
  part_type_colour1(pt, 16777215);
  part_type_alpha1(pt, 1);
  part_system_depth(front, -y - 50);
  part_system_depth(back, -y + 50);
  const double life = 0.3;
  qlpt_destroy_ps(back, life);
  qlpt_destroy_ps(front, life);
  const double fps = game_get_speed(gamespeed_fps);
  const double base = 3000 / fps;
  const double squash = 0.2 + 0.8 * real(GRID_RATIO);
  // Steps run from 6 to 18 degrees, so a ring has between 20 and 60 particles.
  for (double a = 0; a < 360; a += 12 * random_range(0.5, 1.5)) {
    const double dx = lengthdir_x(1, a);
    const double dy = lengthdir_y(1, a) * squash;
    const double dir = point_direction(0, 0, dx, dy);
    const double spd = random_range(0.9, 1) * base * point_distance(0, 0, dx, dy);
    const double size = (0.8 + 0.2 * dy) * 3;
    part_type_direction(pt, dir, dir, 0, 0);
    // The speed falls by 3 * spd / fps a frame. At 60 frames a second a speed of 50 loses 2.5 a
    // frame, leaving 5 after the 18 frames of a 0.3 second life.
    part_type_speed(pt, spd, spd, -3 * spd / fps, 0);
    eff_spawn_shrinking_particles(a >= 180 ? front : back, pt, x + dx * radius,
                                  y - height + dy * radius, 0.8 * life, life, 0.9 * size, size, 1,
                                  false);
  }
}

}  // namespace skirmada
