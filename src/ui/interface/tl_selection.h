#pragma once
// Selection groups and directional navigation through frame ids.
//
// A frame whose selection_group is defined owns a group: the frames below it belong to it, down
// to the next frame that owns a group of its own, and the group has at most one selected member.
// Navigation starts from the group's selected frame, never from the frame the call names, and
// picks among the group's candidates: tl_get_selectable_children_ids of the owner. Points are the
// frames' x and y; directions are degrees as point_direction gives them (0 right, 90 up, GUI y
// growing downwards). Reals compare within the engine's tolerance.

#include "engine/core/value.h"

namespace skirmada {

// The frame owning the selection group of the frame: its selection_group_owner, else the frame
// itself when it roots a group, else undefined.
engine::Value tl_get_selection_group_owner_frame(const engine::Value& id);
// The selected frame of the frame's group, or undefined.
engine::Value tl_get_group_selected_frame(const engine::Value& id);
// The id of that frame, or undefined.
engine::Value tl_get_group_selected_id(const engine::Value& id);
// False when no frame has the id; otherwise whether the frame is selected afterwards.
engine::Value tl_select(const engine::Value& id,
                        const engine::Value& even_if_inactive = engine::undefined);
// The frame's selected flag; false when no frame has the id.
bool tl_is_selected(const engine::Value& id);
// Whether the frame was selected and is no longer; undefined when no frame has the id.
engine::Value tl_deselect(const engine::Value& id);
// Deselects the selected member of the frame's group, if there is one.
void tl_deselect_group(const engine::Value& id);
// The id navigation chose from any frame of a group, or undefined.
engine::Value tl_select_next(const engine::Value& id);
engine::Value tl_select_previous(const engine::Value& id);
// tl_select of the group's active member with the smallest y (the first in candidate order of
// equally high ones; a y of 1,000,000 or more never counts): its result, false when there is
// none. Undefined when the frame belongs to no group.
engine::Value tl_select_highest(const engine::Value& id);
// Selects the frame when it exists and returns the group's selection then, if any; otherwise
// (also when no frame has the id) the result of stepping the group (tl_select_next) or of
// selecting its highest member (tl_select_highest).
engine::Value tl_select_fallback_next(const engine::Value& group_id, const engine::Value& id);
engine::Value tl_select_fallback_highest(const engine::Value& group_id, const engine::Value& id);

// Appends to the list (default a new array) and returns it: the ids of the selectable frames
// below the frame, depth first, a frame before its children, cells and attachments alike. A
// child that owns a group is left out with its subtree, and so is an inactive one unless
// include_inactive (default false). The list is returned unchanged when no frame has the id.
engine::Value tl_get_selectable_children_ids(
    const engine::Value& id, const engine::Value& include_inactive = engine::undefined,
    const engine::Value& list = engine::undefined);

// Among the active candidates (an array of ids naming registered frames; the reference itself
// skipped) lying strictly above or below the reference frame, the one in the nearest or the
// farthest row by vertical distance; within that row the nearest in a straight line, then the
// first listed. Undefined when there is none or no frame has the reference id.
engine::Value tl_get_nearest_above(const engine::Value& id, const engine::Value& candidates);
engine::Value tl_get_nearest_below(const engine::Value& id, const engine::Value& candidates);
engine::Value tl_get_farthest_above(const engine::Value& id, const engine::Value& candidates);
engine::Value tl_get_farthest_below(const engine::Value& id, const engine::Value& candidates);

// Among the candidates (an array of ids; the starting frame's own skipped, inactive ones too
// unless include_inactive, default false) whose direction from the starting frame lies within
// half the cone (default 45 degrees, bounds included) of the direction, the nearest (default) or
// the farthest; the first listed of equally distant ones. Undefined when there is none, or no
// frame has the starting id. Ids that name no frame are passed over.
engine::Value tl_get_next_in_direction(const engine::Value& from_id, const engine::Value& ids,
                                       const engine::Value& direction,
                                       const engine::Value& cone = engine::undefined,
                                       const engine::Value& nearest = engine::undefined,
                                       const engine::Value& include_inactive = engine::undefined);
// Echoes "Selecting next frame in direction" direction "from trellane" id, then moves the
// selection of the frame's group in the direction: with wrap (default false) and nothing found,
// to the opposite end (the search the other way round with nearest inverted); echoes
// name ": No frame found in direction" direction when there is still nothing. The id found
// (tl_select may refuse it), or undefined.
engine::Value tl_select_next_in_direction(const engine::Value& id, const engine::Value& direction,
                                          const engine::Value& cone = engine::undefined,
                                          const engine::Value& wrap = engine::undefined,
                                          const engine::Value& nearest = engine::undefined);
// Moves the selection of the frame's group to the nearest row above (below); with wrap (default
// false) and no such row, to the farthest row below (above), echoing name "No frame found above"
// ("... below") when that is missing too. The result of tl_select, or undefined when nothing
// was found.
engine::Value tl_select_next_above(const engine::Value& id,
                                   const engine::Value& wrap = engine::undefined);
engine::Value tl_select_next_below(const engine::Value& id,
                                   const engine::Value& wrap = engine::undefined);

// The id of the frame nearest to the point (a distance below 1,000,000; the first of equally
// near ones) among tl_get_selectable_children_ids of the frame; undefined when there is none.
engine::Value tl_get_nearest_selectable_id(const engine::Value& x, const engine::Value& y,
                                           const engine::Value& id);
// tl_select of that frame; the id found, or undefined.
engine::Value tl_select_nearest(const engine::Value& x, const engine::Value& y,
                                const engine::Value& id);
// The same nearest search among the descendants of the frame at any depth that carry all the
// tags (tl_get_tagged_children_ids with its active_only: active frames below active frames).
engine::Value tl_get_nearest_tagged_cell_id(const engine::Value& id, const engine::Value& tags,
                                            const engine::Value& x, const engine::Value& y);

}  // namespace skirmada
