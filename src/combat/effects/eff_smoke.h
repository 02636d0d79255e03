#pragma once
// Puffs of smoke that billow out of a point and shrink away: arcs of puffs, rings of puffs on
// the ground (the far half behind the point, the near half in front of it, larger and brighter)
// and lines of puffs. Each puff is one shrinking particle with its own direction and speed.

#include "engine/core/value.h"

namespace skirmada {

// A new tracked smoke system (no owner, stepped at the battle's pace) with one smoke particle
// type: a random frame of sp_particle_smoke, any direction, turned -50 to 50 degrees, normal
// blending, the colour (white), opaque, speed_min (50) to speed_max (100) pixels a second losing
// half of speed_min every second. With auto_destroy (true) the system goes 1.25 s later. The
// second argument is accepted and not used. Answers [system, type].
engine::Value eff_smoke_create_ps(const engine::Value& color = engine::undefined,
                                  const engine::Value& flag = engine::undefined,
                                  const engine::Value& speed_min = engine::undefined,
                                  const engine::Value& speed_max = engine::undefined,
                                  const engine::Value& auto_destroy = engine::undefined);

// One puff every 8 to 12 degrees from angle_from while the direction does not pass angle_to, on
// the arc of the radius around (x, y - z), flying outward at 85 to 100 % of the speed (pixels a
// second). Nothing while the battle stands still.
void eff_smoke_spawn_arc(const engine::Value& x, const engine::Value& y, const engine::Value& z,
                         const engine::Value& angle_from, const engine::Value& angle_to,
                         const engine::Value& radius, const engine::Value& color,
                         const engine::Value& speed, const engine::Value& scale);

// A ring of puffs on the ground around (x, y) at height z, squashed to the arena's ground ratio,
// spreading outward at the speed (pixels a second) and living 0.66 x life to life (0.7) seconds.
// Nothing while the battle stands still unless even_when_stopped (false).
void eff_smoke_spawn_ground_ring(const engine::Value& x, const engine::Value& y,
                                 const engine::Value& z, const engine::Value& radius,
                                 const engine::Value& color, const engine::Value& speed,
                                 const engine::Value& scale,
                                 const engine::Value& even_when_stopped = engine::undefined,
                                 const engine::Value& life = engine::undefined);

// Puffs every 50 x scale (1) pixels from (x1, y1) to (x2, y2) at height z, both ends included,
// each in a system of its own, rising; puffs towards the far end live longer.
void eff_smoke_spawn_line(const engine::Value& color, const engine::Value& x1,
                          const engine::Value& y1, const engine::Value& x2, const engine::Value& y2,
                          const engine::Value& z, const engine::Value& scale = engine::undefined);

}  // namespace skirmada
