#pragma once
// The Spooky Doll's ghostly ring: particles start on a flat ellipse around a fighter's body, fly
// outward, drift upward, redden and shrink away within half a second; the nearer half of the ring
// draws in front of the fighter, the far half behind it.

#include "engine/core/value.h"

namespace skirmada {

// A ring of the given radius around (x, y - z), y being the fighter's foot point and z the
// ring's height above it. Nothing (and no random numbers drawn) while the battle stands still.
void eff_spawn_spooky_doll_particles(const engine::Value& x, const engine::Value& y,
                                     const engine::Value& z, const engine::Value& radius);

}  // namespace skirmada
