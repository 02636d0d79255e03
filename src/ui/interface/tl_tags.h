#pragma once
// Asking frames for their tags through their ids.

#include "engine/core/value.h"

namespace skirmada {

// A single tag: whether the frame carries it. An array: with all (default true) whether every
// tag is carried, else whether at least one is (false for an empty array). Any other tag value
// ends the game ("Incorrect tag type: " and the value). Undefined when no frame has the id.
engine::Value tl_has_tag(const engine::Value& id, const engine::Value& tags,
                         const engine::Value& all = engine::undefined);

// The ids of the frames that carry the tag, in the order they took it; empty when none does.
// With active_only (default true) inactive frames are left out. Several tags: with match_all
// (default true) the frames of the first tag that carry every tag (the others tested whatever
// the activity), otherwise each tag's frames in turn without repeats. An empty array of tags
// ends the game ("Error: Assertion failed.").
engine::Value tl_tag_search(const engine::Value& tag_or_tags,
                            const engine::Value& match_all = engine::undefined,
                            const engine::Value& active_only = engine::undefined);
// Whether a frame carries the tag: with active_only (default true) an active one; a frame of the
// tag's list is looked at from the one that took it last.
bool tl_tag_exists(const engine::Value& tag, const engine::Value& active_only = engine::undefined);
// Calls the function with the id of every frame that carries the tag, active or not, in
// tl_tag_search order.
void tl_tag_execute(const engine::Value& tag, const engine::Value& function);
// Among the active cells of the parent that carry the tag, visible or not, the id of the one
// whose position (x, y) is nearest to the point; the first of equally near cells wins, and
// distances of 1,000,000 pixels or more never match. Undefined when there is none.
engine::Value tl_get_nearest_tagged_cell_id(const engine::Value& parent_id,
                                            const engine::Value& tag, const engine::Value& x,
                                            const engine::Value& y);

}  // namespace skirmada
