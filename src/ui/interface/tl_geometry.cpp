#include "src/ui/interface/tl_geometry.h"

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/data/deep_equality.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

void tl_update(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  const Value hold = frame->self();
  frame->_recalculate(Horizontal);
  frame->_recalculate(Vertical);
}

void tl_set_size(const Value& id, const Value& width, const Value& height) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  frame->_set_size(Horizontal, width);
  frame->_set_size(Vertical, height);
}

void tl_set_width(const Value& id, const Value& width) {
  if (Trellane* frame = tl_frame(id)) frame->_set_size(Horizontal, width);
}

void tl_set_height(const Value& id, const Value& height) {
  if (Trellane* frame = tl_frame(id)) frame->_set_size(Vertical, height);
}

void tl_set_position(const Value& id, const Value& x, const Value& y) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  if (!frame->parent.is_undefined()) {
    throw_value(
        Value("Cannot move a frame that is a child of another frame. Use offsets instead!"));
  }
  frame->_set_position(Horizontal, x);
  frame->_set_position(Vertical, y);
}

void tl_set_offset(const Value& id, const Value& x, const Value& y) {
  Trellane* frame = tl_frame(id);
  if (!frame || frame->parent.is_undefined()) return;
  frame->_set_offset(Horizontal, x);
  frame->_set_offset(Vertical, y);
}

void tl_set_padding(const Value& id, const Value& padding) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  Value wanted = padding;
  if (!struct_cast<TrellanePadding>(wanted)) wanted = Value(make_ref<TrellanePadding>(padding));
  const TrellanePadding* old = struct_cast<TrellanePadding>(frame->padding);
  if (old && deep_equals(old->_value, struct_cast<TrellanePadding>(wanted)->_value)) return;
  frame->padding = wanted;
  frame->_set_as_changed(Horizontal);
  frame->_set_as_changed(Vertical);
  frame->padding_changed = tl_detail::new_pair(true, true);
}

void tl_set_priority(const Value& id, const Value& priority) {
  Trellane* frame = tl_frame(id);
  if (!frame || frame->priority == priority) return;
  frame->priority = priority;
  // Out of both arrays and back in, so that the frame stands at its new place.
  const Value self = frame->self();
  TrellaneFrames& reg = *TRELLANEFRAMES;
  if (static_cast<bool>(frame->in_top_level_array)) {
    tl_detail::remove_first_same(reg.active_frames, self);
    frame->_tl_add_to_priority_order(reg.active_frames);
  }
  if (frame->parent_order_array.is_array()) {
    tl_detail::remove_first_same(frame->parent_order_array, self);
    frame->_tl_add_to_priority_order(frame->parent_order_array);
  }
  frame->_tl_refresh_order();
}

void tl_set_top_level(const Value& id, const Value& flag) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  const Value wanted = flag.is_undefined() ? Value(true) : flag;
  if (frame->top_level == wanted) return;
  frame->top_level = wanted;
  frame->_tl_refresh_order();
}

void tl_draw(const Value& id) {
  if (Trellane* frame = tl_frame(id)) frame->_tl_draw();
}

void tl_set_auto_draw(const Value& id, const Value& value) {
  if (Trellane* frame = tl_frame(id)) frame->_set_auto_draw(value);
}

}  // namespace skirmada
