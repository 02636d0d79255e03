#pragma once
// Finding the frame under a GUI point, and refreshing hover regions.

#include "engine/core/value.h"

namespace skirmada {

class Trellane;

// The topmost interactive frame at the point in the frame's subtree, or undefined: nothing for a
// frame that is inactive, out of its hover region or overtaken; the children (last first,
// top_level ones skipped) are searched when the point is inside or the frame spills over.
engine::Value _tl_get_interactive_at_pos(Trellane& frame, double x, double y);

// The topmost interactive frame at the point, searching active_frames from the last.
engine::Value tl_get_at_position(double x, double y);

// For each active frame of the array (default the registry's active_frames) recomputes
// in_hover_region, then does the same for its children; inactive frames and their subtrees are
// skipped.
void tl_refresh_hover_regions(const engine::Value& frames = engine::undefined);

}  // namespace skirmada
