#pragma once
// The room view: where the camera of view 0 looks, in room units. Every getter asks the camera
// afresh at each call (no cache, no rounding), so a zoom or move made earlier in the frame
// already shows. The cached edges and centre (VIEW_LEFT ... VIEW_CENTER_Y, VIEW_W, VIEW_H in
// src/startup/view_globals.h) follow view_set_pos and view_set_size at once, and the persistent
// controller's refresh at every end step.

#include "engine/core/value.h"
#include "src/startup/view_globals.h"

namespace skirmada {

// GUI pixels per room pixel (GUIWIDTH / VIEW_W) and room pixels per GUI pixel, both widths;
// written by view_set_size (and the gameplay camera), 1 until then.
inline engine::Value GUI_VIEW_RATIO = 1;
inline engine::Value VIEW_GUI_RATIO = 1;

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
// Moves the view's top-left corner (camera_set_view_pos of view 0's camera), then refreshes the
// cached edges; no rounding and no clamping to the room.
void view_set_pos(const engine::Value& x, const engine::Value& y);
// Sets VIEW_W, VIEW_H and the two GUI ratios, resizes view 0's camera (keeping its corner) and
// refreshes the cached edges.
void view_set_size(const engine::Value& w, const engine::Value& h);
// The six cached edges and centres from the live getters.
void _view_update_pos_variables();
// Whether the point lies in the cached view widened by the margin on every side (edges inside;
// a negative margin shrinks it).
bool in_view(const engine::Value& x, const engine::Value& y, const engine::Value& margin);
// Whether the display is at least twice as wide as it is high.
bool on_widescreen();

}  // namespace skirmada
