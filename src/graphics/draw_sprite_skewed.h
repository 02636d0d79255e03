#pragma once
// One frame of a sprite drawn as a skewed quad about the sprite's own origin (see
// surface_utilities.h), tinted.

#include "engine/core/value.h"

namespace skirmada {

// Draws the frame (truncated to a whole number) with the draw alpha and colour set to alpha
// (1 when missing or undefined) and colour (white when missing or undefined), then sets the
// draw alpha and colour back to what they were. The texture coordinates span the frame's whole
// texture.
void draw_sprite_skewed(const engine::Value& sprite, const engine::Value& frame, double x, double y,
                        double angle, double ratio, double scale,
                        const engine::Value& alpha = engine::undefined,
                        const engine::Value& colour = engine::undefined);

}  // namespace skirmada
