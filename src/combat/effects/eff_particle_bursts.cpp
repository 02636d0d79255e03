/*
 * Throws short bursts of shrinking particles. The blood and bunga calls choose a sprite and fill
 * in their defaults, then share one function that makes a particle system and type for the burst,
 * sets them up and passes both on to be filled.
 */
#include "src/combat/effects/eff_particle_bursts.h"

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

namespace {

// Undefined means not given; an explicit 0 is kept.
double or_default(const Value& v, double fallback) { return v.is_undefined() ? fallback : real(v); }

}  // namespace

void eff_spawn_particle_burst(const Value& sprite, const Value& x, const Value& y,
                              const Value& /*z*/, const Value& dir_min, const Value& dir_max,
                              const Value& color, const Value& scale, const Value& speed,
                              const Value& count, const Value& duration) {
  const double d_min = or_default(dir_min, 55), d_max = or_default(dir_max, 125);
  const double tint = or_default(color, 16777215), s = or_default(scale, 1);
  const double v = or_default(speed, 4000), n = or_default(count, 20);
  const double life = or_default(duration, 0.5);
  // With SPD at zero or below nothing is created, so this test stands ahead of the system and
  // type.
  if (!(SPD > Value(0))) return;
  const Value ps = qlpt_create_system();
  const Value pt = qlpt_create_type(ps);
  // Timed to the longest particle life, so the burst ends its own system and callers keep no
  // handle.
  qlpt_destroy_ps(ps, life);
  part_type_blend(pt, false);
  part_type_sprite(pt, sprite, false, false, true);
  qlpt_type_life(pt, 0.6 * life, life);
  qlpt_type_alpha(pt, array_of({1}));
  qlpt_type_direction(pt, d_min, d_max, 0);
  part_type_orientation(pt, 0, 360, 30 / room_speed(), 0, false);
  // Speeds spread 20 percent either way: 4000 gives 3200 to 4800.
  qlpt_type_speed(pt, 0.8 * v, 1.2 * v, 0);
  part_type_colour1(pt, tint);
  // Direction 270 is down, against the upward spread around 90 that the default angles give.
  part_type_gravity(pt, 0.01 * real(GRAVITY) / game_get_speed(gamespeed_fps), 270);
  part_system_depth(ps, -real(y));
  eff_spawn_shrinking_particles(ps, pt, real(x), real(y), 0.6 * life, life, 0.6 * s, s, n);
}

void eff_blood_particles_spawn(const Value& x, const Value& y, const Value& count,
                               const Value& scale) {
  const Value sprite =
      assets_sprite_find(static_cast<bool>(GORE) ? "sp_particle_gore" : "sp_particle_nogore");
  eff_spawn_particle_burst(sprite, x, y, 0, 55, 125, 16777215,
                           scale.is_undefined() ? Value(1) : scale, 4000,
                           count.is_undefined() ? Value(20) : count, 0.5);
}

void eff_bunga_particles_spawn(const Value& x, const Value& y, const Value& scale) {
  // irandom_range includes both ends, so a burst has 5, 6 or 7 particles.
  eff_spawn_particle_burst(assets_sprite_find("sp_particle_bunga"), x, y, 0, 65, 115, 16777215,
                           scale.is_undefined() ? Value(1) : scale, 4500, irandom_range(5, 7), 0.5);
}

}  // namespace skirmada
