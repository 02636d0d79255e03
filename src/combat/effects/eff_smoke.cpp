/*
 * Builds smoke out of single puffs, each emitted with its own direction, speed, place and size.
 * The arc, ring and line spawners all get their system and type from eff_smoke_create_ps, override
 * the type's settings for the next puff, and pass it to the shrinking emitter, which fixes those
 * settings in the emitted particle. Speeds come in as pixels a second and are divided by the frame
 * rate before they reach the particle type. Drawing order is set on whole systems, so puffs that
 * need different depths need different systems.
 */
#include "src/combat/effects/eff_smoke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined takes the fallback: a colour of 0 stays black and a false flag stays false.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

bool stopped() { return !(SPD > Value(0)); }

}  // namespace

Value eff_smoke_create_ps(const Value& color, const Value& /*flag*/, const Value& speed_min,
                          const Value& speed_max, const Value& auto_destroy) {
  const Value ps = qlpt_create_system(-4);
  const Value pt = qlpt_create_type(ps);
  if (static_cast<bool>(or_default(auto_destroy, true))) qlpt_destroy_ps(ps, 1.25);
  const double fps = game_get_speed(gamespeed_fps);
  const double v_min = real(or_default(speed_min, 50)) / fps;
  const double v_max = real(or_default(speed_max, 100)) / fps;
  // Speeds are per step and the change is per step too, hence the second division by fps. At 60
  // steps a second the default 50 becomes 0.833 pixels a step and loses 0.00694 each step, which
  // adds up to 25 pixels a second lost over one second.
  const double increase = (-0.5 * v_min) / fps;
  part_type_sprite(pt, assets_sprite_find("sp_particle_smoke"), false, false, true);
  part_type_direction(pt, 0, 360, 0, 0);
  part_type_orientation(pt, -50, 50, 0, 0, false);
  part_type_blend(pt, false);
  part_type_colour1(pt, real(or_default(color, 16777215)));
  part_type_alpha1(pt, 1);
  part_type_speed(pt, v_min, v_max, increase, 0);
  return array_of({ps, pt});
}

void eff_smoke_spawn_arc(const Value& x, const Value& y, const Value& z, const Value& angle_from,
                         const Value& angle_to, const Value& radius, const Value& color,
                         const Value& speed, const Value& scale) {
  if (stopped()) return;
  const double spd = real(speed), r = real(radius), s = real(scale);
  const Value pair = eff_smoke_create_ps(color, true, 0.8 * spd, spd, undefined);
  const Value ps = pair.at(0), pt = pair.at(1);
  const double fps = game_get_speed(gamespeed_fps);
  part_system_depth(ps, -real(y));
  const double cx = real(x), cy = real(y) - real(z);
  // The first puff sits exactly at angle_from. An arc from 0 to 45 gets 4 to 6 puffs; an
  // angle_from beyond angle_to gets none.
  for (Value dir = real(angle_from); dir <= angle_to; dir += random_range(8, 12)) {
    const double d = real(dir);
    const double v = spd / fps, v_min = 0.85 * v;
    part_type_direction(pt, d, d, 0, 0);
    // This braking uses up the starting speed in 0.4 to 0.47 seconds, before the shortest puff
    // life of 0.5 is over.
    part_type_speed(pt, v_min, v, (-2.5 * v_min) / fps, 0);
    // The shrink rate follows the largest size, 1.5 x s, so a puff that starts at size s is gone
    // after two thirds of its life.
    eff_spawn_shrinking_particles(ps, pt, cx + lengthdir_x(r, d), cy + lengthdir_y(r, d), 0.5, 0.7,
                                  s, 1.5 * s, 1, undefined);
  }
}

void eff_smoke_spawn_ground_ring(const Value& x, const Value& y, const Value& z,
                                 const Value& radius, const Value& color, const Value& speed_in,
                                 const Value& scale_in, const Value& even_when_stopped_in,
                                 const Value& life_in) {
  // The emitter makes its own check for a stopped battle, so this flag must be handed on to it
  // below; otherwise a ring asked for during a stop would have systems but no puffs.
  const Value even_when_stopped = or_default(even_when_stopped_in, false);
  if (stopped() && !static_cast<bool>(even_when_stopped)) return;
  const double scale = 1.5 * real(scale_in);
  const double life = real(or_default(life_in, 0.7));
  const Value back = eff_smoke_create_ps(color, true, undefined, undefined, undefined);
  const Value front = eff_smoke_create_ps(color, true, undefined, undefined, undefined);
  const double fps = game_get_speed(gamespeed_fps);
  double speed = real(speed_in);
  const double gy = real(y), r = real(radius);
  // Speed is still in pixels a second here and in the ring estimate below, so both must come
  // before the division by fps. A speed of 300 sets the two halves 30 in front of and behind the
  // ground point.
  part_system_depth(front.at(0), -gy - 0.1 * speed);
  part_system_depth(back.at(0), -gy + 0.1 * speed);
  const double life_min = 0.66 * life;
  // Estimates how far out the puffs get, to space them for the spread ring and not for the
  // starting one. Radius 50, speed 300 and life 0.7 give 50 + 105 = 155, a circumference of about
  // 974.
  const double ring = r + life * (speed / 2);
  const double circumference = 2 * std::numbers::pi * ring;
  // Kept when the circumference is not positive, where n could be 0 and could not divide 360.
  double step = 12;
  if (circumference > 0) {
    const double w = sprite_get_width(assets_sprite_find("sp_particle_smoke")) * 0.7 * scale;
    const double n = std::ceil(0.75 * circumference / w);
    // With a sprite 100 wide and scale 1.5, w is 105, n is 7 and the step about 51 degrees. The
    // floor of 2 degrees, times at least 0.9 in the loop, limits a ring to 200 puffs.
    step = std::max(360 / n, 2.0);
  }
  speed /= fps;
  const double squash = 0.2 + 0.8 * real(GRID_RATIO);
  const double cx = real(x), cy = gy - real(z);
  const double col = real(color);
  for (double dir = 0; Value(dir) < Value(360); dir += random_range(0.9, 1) * step) {
    const double ux = lengthdir_x(1, dir);
    const double uy = lengthdir_y(1, dir) * squash;
    const double a = point_direction(0, 0, ux, uy);
    const double v = random_range(0.9, 1) * speed * point_distance(0, 0, ux, uy);
    const double increase = (-2 * v) / fps;
    const Value& target = Value(dir) < Value(180) ? back : front;
    const Value ps = target.at(0), pt = target.at(1);
    // The vertical part uy is negative on the far half and positive on the near one. With a squash
    // of 0.6 the size factor runs from 0.68 at the back to 0.92 at the front, and the colour
    // factor from 0.84 to 0.96.
    const double size = scale * (0.8 + 0.2 * uy);
    part_type_colour1(pt, color_change(col, 0.9 + 0.1 * uy));
    part_type_direction(pt, a, a, 0, 0);
    part_type_speed(pt, v, v, increase, 0);
    eff_spawn_shrinking_particles(ps, pt, cx + r * ux, cy + uy * r, life_min, life, size,
                                  1.5 * size, 1, even_when_stopped);
  }
}

void eff_smoke_spawn_line(const Value& color, const Value& x1_in, const Value& y1_in,
                          const Value& x2_in, const Value& y2_in, const Value& z,
                          const Value& scale_in) {
  const double scale = real(or_default(scale_in, 1));
  const double x1 = real(x1_in), y1 = real(y1_in), x2 = real(x2_in), y2 = real(y2_in);
  const double spacing = 50 * scale;
  const double length = point_distance(x1, y1, x2, y2);
  // Rounding up makes 50 x scale the widest gap: a length of 120 at scale 1 gives n = 3, so four
  // puffs 40 apart.
  const double n = std::ceil(length / spacing);
  const double dir = point_direction(x1, y1, x2, y2);
  // Coincident ends give no line to space puffs along: one puff at the point.
  const double count = n > 0 ? n : 0;
  for (double i = 0; i <= count; ++i) {
    const double progress = n > 0 ? i / n : 0;
    const double d = n > 0 ? i * (length / n) : 0;
    const double px = x1 + lengthdir_x(d, dir), py = y1 + lengthdir_y(d, dir);
    // Each puff gets its own system so that it can be sorted by its own ground point.
    const Value pair = eff_smoke_create_ps(color, false, 50, 100, undefined);
    const Value ps = pair.at(0), pt = pair.at(1);
    part_type_direction(pt, 90, 110, 0, 0);
    part_system_depth(ps, -py);
    const double t = ease_out_cubic_sf(1, 2, progress);
    // The system is given 0.05 seconds more than the longest life its puff can draw, 0.4 x t.
    qlpt_destroy_ps(ps, 0.4 * t + 0.05);
    eff_spawn_shrinking_particles(ps, pt, px, py - real(z), 0.35 * t, 0.4 * t, scale, 1.5 * scale,
                                  1, undefined);
  }
}

}  // namespace skirmada
