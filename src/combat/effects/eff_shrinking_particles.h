#pragma once
// The common emitter of the game's particle effects: particles that each start at their own
// random life and size and shrink to nothing over their life (at the rate that takes the largest
// size to 0), emitted one by one into a system the caller owns with a type it owns.

#include "engine/core/value.h"

namespace skirmada {

// Emits count particles (cut towards zero) of the type at (x, y) into the system, each with a
// life from life_min to life_max seconds and a size from size_min to size_max, shrinking by
// size_max over its life. Nothing while the battle stands still (SPD 0 or less) unless
// even_when_stopped. Leaves the type set to the last particle's life and size; each particle
// keeps the settings the type had when it was emitted (its own life and shrink, and the
// direction, speed and colour the caller set for it), whatever the type is set to afterwards.
void eff_spawn_shrinking_particles(const engine::Value& ps, const engine::Value& pt, double x,
                                   double y, double life_min, double life_max, double size_min,
                                   double size_max, double count,
                                   const engine::Value& even_when_stopped = engine::undefined);

}  // namespace skirmada
