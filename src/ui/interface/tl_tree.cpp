#include "src/ui/interface/tl_tree.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

namespace {

// The id of a frame argument: a definition is parsed first, without refresh.
Value frame_id_of(const Value& frame) {
  if (frame.is_struct_value()) return tl_parse(frame, false);
  return frame;
}

}  // namespace

Value tl_attach(const Value& parent_id, const Value& frames, const Value& anchor,
                const Value& offset, const Value& attachment_box) {
  const Value list = to_array(frames);
  const Value ids = array_of({});
  const double n = array_length(list);
  for (double i = 0; i < n; ++i) {
    const Value element = array_get(list, i);
    if (element.is_undefined()) continue;
    const Value id = frame_id_of(element);
    Trellane* frame = tl_frame(id);
    if (!frame) continue;
    if (!anchor.is_undefined()) frame->anchor = anchor;
    if (!offset.is_undefined()) frame->offset = offset;
    if (!attachment_box.is_undefined()) frame->attachment_box = attachment_box;
    frame->_set_parent(parent_id, false);
    array_push(ids, id);
  }
  return ids;
}

void tl_add_cell(const Value& parent_id, const Value& frame_arg, const Value& index) {
  if (!parent_id.is_string() || frame_arg.is_undefined()) return;
  const Value id = frame_id_of(frame_arg);
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  frame->origin = tl_detail::new_pair(0.5, 0.5);
  frame->anchor = tl_detail::new_pair(0.5, 0.5);
  frame->offset = tl_detail::new_pair(0.0, 0.0);
  frame->_set_parent(parent_id, true, index);
}

void tl_add_cells(const Value& parent_id, const Value& frames) {
  if (!frames.is_array()) return;
  for (double i = 0; i < array_length(frames); ++i) {
    tl_add_cell(parent_id, array_get(frames, i));
  }
}

void tl_unset_parent(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  Trellane* parent = struct_cast<Trellane>(frame->parent);
  if (!parent) return;
  const Value self = frame->self();
  if (tl_detail::code(frame->type) == Attachment) {
    assert(tl_detail::contains_same(parent->attachments, self));
    tl_detail::remove_first_same(parent->attachments, self);
  } else {
    assert(tl_detail::contains_same(parent->cells, self));
    tl_detail::remove_first_same(parent->cells, self);
    parent->_refresh_cell_count();
  }
  frame->_set_as_changed(Horizontal);
  frame->_set_as_changed(Vertical);
  frame->type = Value::int64(Root);
  parent->num_children = parent->num_children.number() - 1;
  frame->parent = Value();
  frame->_update_hosts();
  frame->_update_scroller_host();
  frame->_update_selection_group_owner();
  frame->_tl_refresh_order();
}

Value tl_cells_set_layout(const Value& id, const Value& layout) {
  Trellane* frame = tl_frame(id);
  if (!frame) return false;
  Value wanted = layout;
  if (layout.is_string()) wanted = Value::int64(layout.str() == "row" ? Row : Column);
  if (!(frame->cells_type == wanted)) {
    frame->cells_type = wanted;
    frame->_set_as_changed(Horizontal);
    frame->_set_as_changed(Vertical);
  }
  return Value();
}

}  // namespace skirmada
