#pragma once
// Building and taking apart the frame tree through ids: attaching frames to a parent, adding
// them as cells of its row or column, the cells layout and order, detaching, reading a frame's
// cells and children, and destroying them.
//
// A frame argument of tl_attach, tl_add_cell and tl_add_cells may be an id or a definition; a
// definition is parsed first without refresh, so that the new frame is neither drawn nor laid
// out on its own before it is linked. Every link and unlink marks the frames it changes on
// axis 0 and then axis 1 (a cell's marks go to its parent).

#include "engine/core/value.h"

namespace skirmada {

class Trellane;

// Links each frame (one, or an array, in order; undefined elements skipped) as an attachment
// of the parent. The anchor, offset and attachment box are stored on each frame only when they
// are given; a frame that already is a child of the parent changes nothing else.
void tl_attach(const engine::Value& parent_id, const engine::Value& frames,
               const engine::Value& anchor = engine::undefined,
               const engine::Value& offset = engine::undefined,
               const engine::Value& attachment_box = engine::undefined);

// Resets the frame's origin and anchor to [0.5, 0.5] and its offset to [0, 0] and links it as
// a cell of the parent at the index (clamped; default the end). False when the parent id is no
// string or the frame is undefined; undefined otherwise.
engine::Value tl_add_cell(const engine::Value& parent_id, const engine::Value& frame,
                          const engine::Value& index = engine::undefined);

// tl_add_cell for each element of an array, in order; anything else adds nothing.
void tl_add_cells(const engine::Value& parent_id, const engine::Value& frames);

// Sets the cells layout: "row" is a row, any other string a column, a number is taken as it is.
// Both axes are marked when it changes. False when no frame has the id.
engine::Value tl_cells_set_layout(const engine::Value& id, const engine::Value& layout);

// Sorts the cells of each frame (one id or an array, the last first) in place by the value at
// the field or path ("a/b/0"), ascending by default, and marks the frames that have cells.
void tl_sort_cells(const engine::Value& ids, const engine::Value& field,
                   const engine::Value& ascending = engine::undefined);

// Detaches the frame from its parent: out of the parent's cells or attachments (marked while
// still a child), no parent, hosts refreshed, and into the top-level draw order when active.
void tl_unset_parent(const engine::Value& id);
// The same for a frame already at hand (the one its id finds).
void tl_unset_parent_of(Trellane& frame);

bool tl_has_parent(const engine::Value& id);
// The frame's own cells or children array (the live list, not a copy), or a new empty array.
// tl_get_cells asks tl_exists first, so an id that is neither undefined nor a string fails there;
// tl_get_children gives such an id the empty array.
engine::Value tl_get_cells(const engine::Value& id);
engine::Value tl_get_children(const engine::Value& id);

// Destroy the frame's cells (or all its children) from the last to the first.
void tl_destroy_cells(const engine::Value& id);
void tl_destroy_children(const engine::Value& id);

}  // namespace skirmada
