#include "src/combat/effects/eff_shrinking_particles.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

void eff_spawn_shrinking_particles(const Value& ps, const Value& pt, double x, double y,
                                   double life_min, double life_max, double size_min,
                                   double size_max, double count, const Value& even_when_stopped) {
  const bool always = !even_when_stopped.is_undefined() && static_cast<bool>(even_when_stopped);
  if (!(SPD > Value(0)) && !always) return;
  const double fps = game_get_speed(gamespeed_fps);
  const int n = static_cast<int>(std::trunc(count));
  for (int i = 0; i < n; ++i) {
    const double life = random_range(life_min, life_max) * fps;
    const double size = random_range(size_min, size_max);
    part_type_life(pt, life, life);
    part_type_size(pt, size, size, -(size_max / life), 0);
    // The type is set anew for the next particle: this one keeps its own life, size, shrink
    // and whatever the caller set for it.
    part_particles_create_snapshot(ps, x, y, pt, 1);
  }
}

}  // namespace skirmada
