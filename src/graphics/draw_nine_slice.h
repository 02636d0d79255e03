#pragma once
// A sprite drawn as a resizable panel: cut into three by three by one corner margin, the corners
// drawn at their own size, the edges stretched along their length and the centre both ways.

#include "engine/core/value.h"

namespace skirmada {

// Frame 0 of the sprite over the rectangle from (x, y), width x height, with corners of the
// given size (sprite pixels). The corner must be below half the sprite's width and height.
void draw_nine_slice(const engine::Value& sprite, double x, double y, double width, double height,
                     double corner);

}  // namespace skirmada
