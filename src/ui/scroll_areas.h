#pragma once
// Scroll areas kept in an object instance's own variables: for screens that keep their scroll
// state in the instance instead of in a frame's scroller. An instance has one or more areas,
// told apart by an index from 0; every `sc_` variable is an array indexed by it, and the per-axis
// ones hold a pair [x, y] at each index.
//
// Per area and axis a content offset eases toward a target that the mouse wheel, four hotkeys,
// the gamepads' sticks and d-pads and a pointer press, drag and fling move, held within per-axis
// bounds. The caller inits each area in its create event, checks each area once per frame and
// draws with sc_offset, sets the bounds when its content changes, and cleans up at the end.
// All of it works on the current self instance.

#include "engine/core/value.h"

namespace skirmada {

// Arguments: area index; allow x, allow y; left stick, right stick, d-pad; the up, down, left and
// right hotkey codes (-1 none); the wheel's axis (1 vertical, 0 horizontal); x min, x max, y min,
// y max; and optionally the wheel step (GUI_YCENTER when left out). A fresh area: no hold,
// offsets and targets 0, a press cooldown of 0.1 s and new position lists.
void scroll_init(engine::Args args);
// Steps the area whose rectangle is left, top, right, bottom (GUI): wheel, hotkeys, gamepads,
// pointer press, drag and release, then glide and ease. Arguments: the index, the four edges,
// and optionally the left-stick-only and cursor-inside flags. The pointer device whose press
// ended as a tap this frame (at most 0.3 s and less than 30 of travel), else -1.
double scroll_check(engine::Args args);
// Stores the bounds; the next check brings the target inside them.
void scroll_set_minmax(const engine::Value& index, const engine::Value& x_min,
                       const engine::Value& x_max, const engine::Value& y_min,
                       const engine::Value& y_max);
// Destroys every area's two position lists.
void scroll_cleanup();

}  // namespace skirmada
