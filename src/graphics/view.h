#pragma once
// The room view: where the camera of view 0 looks, in room pixels.
//
// The engine layer has no cameras yet, so the view is held here: it starts at (0, 0) and moves
// only through view_set_pos. The edges are read afresh on every call.

#include "engine/core/value.h"

namespace skirmada {

// The x of the view's left edge and the y of its top edge.
double view_left();
double view_top();
// Moves the view's top-left corner; no rounding and no clamping to the room.
void view_set_pos(const engine::Value& x, const engine::Value& y);

// The centre of the engine camera of view 0, read live: its left edge plus half its width, its
// top edge plus half its height.
double view_center_x();
double view_center_y();

}  // namespace skirmada
