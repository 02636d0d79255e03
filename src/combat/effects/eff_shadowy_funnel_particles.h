#pragma once
// The burst of a Shadowy Funnel expulsion: a ring of dark particles shot outward from a fighter's
// body, squashed by the arena's perspective, shrinking away within 0.3 seconds. Purely visual.

#include "engine/core/value.h"

namespace skirmada {

// A ring of the given start radius around (x, y - z), y being the fighter's foot point and z the
// ring's height above it; the far half is drawn behind the fighter, the near half in front.
// Nothing (not even its particle systems, and no random numbers drawn) while the battle stands
// still.
void eff_spawn_shadowy_funnel_particles(const engine::Value& x, const engine::Value& y,
                                        const engine::Value& z, const engine::Value& radius);

}  // namespace skirmada
