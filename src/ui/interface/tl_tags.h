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
engine::Value tl_tag_search(const engine::Value& tag);
// Calls the function with the id of every frame that carries the tag, in tl_tag_search order.
void tl_tag_execute(const engine::Value& tag, const engine::Value& function);
// Among the active cells of the parent that carry the tag, visible or not, the id of the one
// whose position (x, y) is nearest to the point; the first of equally near cells wins, and
// distances of 1,000,000 pixels or more never match. Undefined when there is none.
engine::Value tl_get_nearest_tagged_cell_id(const engine::Value& parent_id,
                                            const engine::Value& tag, const engine::Value& x,
                                            const engine::Value& y);

}  // namespace skirmada
