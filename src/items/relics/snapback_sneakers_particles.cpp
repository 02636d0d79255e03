/*
 * Draws a one-off particle trail between two points by making a temporary particle system and one
 * smoke type, then stepping along the line and handing each step to trail_point. Size, lifetime
 * and height are blended by the same fraction t, 0 at the first point and 1 at the second. The
 * function must run in the scope of the fighter, whose height sets the far end.
 */
#include "src/items/relics/snapback_sneakers_particles.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/particles.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/graphics/ql_particle_tracker.h"

namespace skirmada {

using namespace engine;

namespace {

// Shifts the point by up to 20 each way, half the nominal spacing of 40, so the trail does not
// look like a ruled line.
void trail_point(const Value& ps, const Value& pt, double x, double y, double life, double scale) {
  const double px = x + random_range(-20, 20);
  const double py = y + random_range(-20, 20);
  eff_spawn_shrinking_particles(ps, pt, px, py, 0.8 * life, life, 1.8 * scale, 2.4 * scale, 1,
                                false);
}

}  // namespace

void eff_snapback_sneakers_spawn_particles(double x1, double y1, double x2, double y2) {
  // Leaves before anything is created when the speed is zero or below.
  if (!(SPD > Value(0))) return;
  const double distance = point_distance(x1, y1, x2, y2);
  // Steps, not particles: a distance of 100 gives 3 steps and so 4 points, about 33.3 apart.
  const double count = std::ceil(distance / 40);
  const double dir = point_direction(x1, y1, x2, y2);
  const Value ps = qlpt_create_system();
  part_system_depth(ps, -(y1 + y2) / 2);
  const double life = 0.8;
  // The system is given the longest particle lifetime to live, since nothing else here removes it.
  qlpt_destroy_ps(ps, life);
  const Value pt = qlpt_create_type(ps);
  qlpt_type_direction(pt, 0, 360, 0);
  part_type_sprite(pt, asset_get_index("sp_particle_smoke"), false, false, false);
  qlpt_type_speed(pt, 50, 150, 0);
  part_type_orientation(pt, -30, 30, 0, 0, false);
  part_type_alpha1(pt, 1);
  part_type_blend(pt, true);
  part_type_colour2(pt, make_colour_rgb(231, 56, 56), make_colour_rgb(241, 224, 41));
  const auto* fighter = self_instance_as<o_combatant>("eff_snapback_sneakers_spawn_particles");
  const double h = fighter ? fighter->height * 0.5 : 0;
  // With both ends at one point the line has no steps: one particle there, as at the origin.
  for (double i = 0; i <= count; i += 1) {
    const double t = count > 0 ? i / count : 1;
    const double d = count > 0 ? i * (distance / count) : 0;
    const double px = x1 + lengthdir_x(d, dir), py = y1 + lengthdir_y(d, dir);
    const double z = lerp(10, h, t);
    trail_point(ps, pt, px, py - z, lerp(life / 2, life, t), lerp(0.7, 1, t));
  }
}

}  // namespace skirmada
