#pragma once
// The size of one pixel in normalised texture coordinates. The scale is 1 unless a second
// argument is passed; a passed scale is used as it is (2 halves both values).

#include "engine/core/value.h"

namespace skirmada {

// A new array [1 / width / scale, 1 / height / scale] of the surface.
engine::Value surface_texel_dimensions(double surface, const engine::Value& scale = 1);
// The same of the sprite's width and height.
engine::Value sprite_texel_dimensions(const engine::Value& sprite, const engine::Value& scale = 1);
// A new array [texel width / scale, texel height / scale] of a texture page.
engine::Value texel_dimensions(const engine::Value& texture, const engine::Value& scale = 1);

}  // namespace skirmada
