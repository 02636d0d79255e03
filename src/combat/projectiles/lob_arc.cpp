/*
 * Supplies the flight steps that a lobbed projectile strings together in its own events. A step
 * calls lob_fall first and, if the body has not landed, lob_glide and then lob_trail; the end step
 * calls lob_park, and clean-up calls lob_release. The owner must create the trail's particle
 * system itself and set finished when it bursts, since nothing here does either.
 */
#include "src/combat/projectiles/lob_arc.h"

#include <algorithm>
#include <cmath>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/ql_particle_tracker.h"

namespace skirmada {

using namespace engine;

void o_lobbed_projectile::lob_create(const char* sprite) {
  sprite_index = assets_sprite_find(sprite);
  z = 0;
  z_speed = 0;
  move_direction = 0;
  move_speed = 0;
  damage = 1;
  caster_instance = -4;
  depth = -y;
  emitter = combat_emitter_create();
  rotation = 0;
  yscale = real(choose({-1, 1}));
  timer = random(10);
  finished = false;
}

bool o_lobbed_projectile::lob_fall() {
  // Height moves by the speed held before this frame's gravity, which lob_glide takes off
  // afterwards. At z 5, speed -600 and 0.02 seconds the result is -7, clamped to 0, and the body
  // lands. A body at 0 with upward speed is only taking off.
  z = std::max(0.0, z + z_speed * real(SLOMO_SECONDS));
  return real_le(z, 0) && real_le(z_speed, 0) && real_gt(real(SPD), 0);
}

void o_lobbed_projectile::lob_glide() {
  z_speed -= real(GRAVITY_PER_FRAME);
  const double d = move_speed * real(SLOMO_SECONDS);
  x += lengthdir_x(d, move_direction);
  y += lengthdir_y(d, move_direction);
}

void o_lobbed_projectile::lob_trail(double rate, double life_min, double life_max, double size_min,
                                    double size_max) {
  depth = -y;
  part_system_depth(smoke_trail_ps, -y + 2);
  // The rate per real second follows the game speed once: rate x SPD on the frame's real
  // seconds, not on the slowed ones as well.
  if (real(SPD) > 0 && random_per_second(rate * real(SPD), false)) {
    eff_spawn_shrinking_particles(smoke_trail_ps, smoke_trail_pt, x, y - z, life_min, life_max,
                                  size_min, size_max, 1);
  }
}

void o_lobbed_projectile::lob_park(const Value& pool) {
  // Parking keeps the emitter and the particle system; they go in lob_release at clean-up.
  if (finished) instance_add_to_pool(id, pool, true);
}

void o_lobbed_projectile::lob_release() {
  sonavel_emitter_cleanup(emitter, 8);
  qlpt_destroy_ps(smoke_trail_ps, 1);
}

double lob_pulse(double timer) {
  // Stays between 0.776 (0.8 x 0.97) and 1.236 (1.2 x 1.03). The jitter is drawn on every call, so
  // one drawing should take the value once and reuse it for both scales.
  return (1 + 0.1 * std::sin(3 * timer) + 0.1 * std::sin(10 * timer)) *
         (1 + random_range(-0.03, 0.03));
}

}  // namespace skirmada
