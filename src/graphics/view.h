#pragma once
// The room view: where the camera of view 0 looks, in room units. Every getter asks the camera
// afresh at each call (no cache, no rounding), so a zoom or move made earlier in the frame
// already shows.

#include "engine/core/value.h"

namespace skirmada {

// The edges of the view: camera_get_view_x, camera_get_view_y, and those plus the view's width
// and height.
double view_left();
double view_top();
double view_right();
double view_bottom();
// The view's width and height.
double view_w();
double view_h();
// The view's centre: the left and top edges plus half the width and height.
double view_center_x();
double view_center_y();
// Moves the view's top-left corner (camera_set_view_pos of view 0's camera); no rounding and no
// clamping to the room.
void view_set_pos(const engine::Value& x, const engine::Value& y);

}  // namespace skirmada
