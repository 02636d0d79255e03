#pragma once
// Building and taking apart the frame tree: attachments, cells and detaching.

#include "engine/core/value.h"

namespace skirmada {

// Parses each definition (refresh false), applies the anchor, offset and attachment box that
// are given, and links each frame in array order as an attachment of the parent. Returns the
// ids, in order.
engine::Value tl_attach(const engine::Value& parent_id, const engine::Value& frames,
                        const engine::Value& anchor = engine::undefined,
                        const engine::Value& offset = engine::undefined,
                        const engine::Value& attachment_box = engine::undefined);

// Parses a definition (refresh false), resets origin and anchor to [0.5, 0.5] and offset to
// [0, 0], and links the frame as a cell of the parent at the index (default: the end).
void tl_add_cell(const engine::Value& parent_id, const engine::Value& frame,
                 const engine::Value& index = engine::undefined);

// tl_add_cell for each element of the array, in order.
void tl_add_cells(const engine::Value& parent_id, const engine::Value& frames);

// Detaches a registered frame from its parent: out of the parent's cells or attachments (both
// axes marked changed while it is still attached), type Root, hosts, scroller host and selection
// group owner refreshed, draw order refreshed. Nothing for a frame without parent.
void tl_unset_parent(const engine::Value& id);

// Sets the cells layout ("row", any other string, or a number); marks both axes when it changes.
engine::Value tl_cells_set_layout(const engine::Value& id, const engine::Value& layout);

}  // namespace skirmada
