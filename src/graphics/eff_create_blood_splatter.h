#pragma once
// Blood splatters: decals painted once onto the arena floor, staying until the floor is cleaned.

#include "engine/core/value.h"

namespace skirmada {

// Paints a random frame of the blood splatter (the gore-free one while GORE is off) at the room
// point with the scale, mirrored at random, onto the decal surface.
void eff_create_blood_splatter(const engine::Value& x, const engine::Value& y,
                               const engine::Value& scale);

}  // namespace skirmada
