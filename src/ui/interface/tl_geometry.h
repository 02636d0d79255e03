#pragma once
// Changing a frame's geometry, draw order and drawing through its id. Each does nothing for an
// id under which no frame is registered.

#include "engine/core/value.h"

namespace skirmada {

// Recalculates both axes of the frame, whatever its change flags.
void tl_update(const engine::Value& id);

void tl_set_size(const engine::Value& id, const engine::Value& width, const engine::Value& height);
void tl_set_width(const engine::Value& id, const engine::Value& width);
void tl_set_height(const engine::Value& id, const engine::Value& height);

// Moves a frame without parent; a frame with a parent raises "Cannot move a frame that is a
// child of another frame. Use offsets instead!".
void tl_set_position(const engine::Value& id, const engine::Value& x, const engine::Value& y);
// Sets the offset of a frame with a parent; a frame without one is left unchanged.
void tl_set_offset(const engine::Value& id, const engine::Value& x, const engine::Value& y);
// Replaces the padding (a TrellanePadding or anything it accepts) when its values differ,
// marking both axes changed and forcing both axes' next pixel update.
void tl_set_padding(const engine::Value& id, const engine::Value& padding);

// Stores a new priority and puts the frame at its new place in its draw-order arrays.
void tl_set_priority(const engine::Value& id, const engine::Value& priority);
void tl_set_top_level(const engine::Value& id, const engine::Value& flag = engine::undefined);
// Draws the frame and its subtree once.
void tl_draw(const engine::Value& id);
void tl_set_auto_draw(const engine::Value& id, const engine::Value& value);

}  // namespace skirmada
