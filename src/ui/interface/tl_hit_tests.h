#pragma once
// What lies under a GUI point: the front-most, deepest interactive frame there, or the nearest
// interactive frame within a padding of it; and the refresh of the frames' hover regions after
// the GUI size changed.
//
// Only interactive frames are found; frames that are not interactive neither are found nor hide
// what lies behind them. The tree test looks at every frame of one tree, whatever it answers. Both
// searches walk active_frames from the last entry (the front-most) to the first, and a frame's
// children from the last to the first, skipping top_level children (they are searched as entries of
// active_frames). A frame that is inactive, outside its hover region or overtaken by a takeover is
// cut off with its whole subtree; a frame's children are searched only when the point lies inside
// it (for the padded search: inside its padded box), or when the frame spills over.

#include "engine/core/value.h"

namespace skirmada {

class Trellane;

// The interactive frame at the point in the frame's subtree, the deepest and latest first, or
// undefined.
engine::Value _tl_get_interactive_at_pos(Trellane& frame, double x, double y);

// The front-most, deepest interactive frame whose edge box contains the point (edges
// included), or undefined.
engine::Value tl_get_at_position(double x, double y);
// That frame's id, or undefined.
engine::Value tl_get_id_at_position(double x, double y);

// Among the interactive frames whose edge box grown by the padding (20 when undefined) on every
// side contains the point, the one nearest to it by the larger of the horizontal and vertical
// gaps (0 inside the box; the padding never counts), or undefined. Ties go to the first found:
// the front-most tree, and within a tree a frame before its descendants and a later child before
// an earlier one, so a point inside both a frame and its child gives the frame.
engine::Value tl_get_nearest_interactive_with_padding(
    double x, double y, const engine::Value& padding = engine::undefined);

// Whether the point lies inside the edge box (edges included) of a frame of the tree under the
// id, interactive or not: the frame itself (unless include_frame is false) and every frame below
// it, top_level ones and those placed outside their parent included. A frame that is inactive,
// outside its hover region or overtaken is left out with its subtree, and a box without area
// holds no point. False when no frame has the id.
bool tl_point_is_over_frame_tree(const engine::Value& id, double x, double y,
                                 bool include_frame = true);

// For each active frame of the array (default the registry's active_frames) recomputes
// in_hover_region, then does the same for its children (top_level ones included); inactive
// frames and their subtrees keep their flags.
void tl_refresh_hover_regions(const engine::Value& frames = engine::undefined);

}  // namespace skirmada
