#include "src/ui/interface/tl_tree.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/paths.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/interface/tl_activation.h"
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

void mark_both(Trellane& frame) {
  frame._set_as_changed(Horizontal);
  frame._set_as_changed(Vertical);
}

// Destroys the members of a live list from the last to the first; each destroyed frame leaves
// the list, and the index is kept inside it in case a handler took more than one.
void destroy_from_the_end(const Value& list) {
  for (double i = array_length(list) - 1; i >= 0; --i) {
    const double n = array_length(list);
    if (n == 0) return;
    if (i > n - 1) i = n - 1;
    const Value member = array_get(list, i);
    tl_destroy(member["id"]);
  }
}

}  // namespace

void tl_attach(const Value& parent_id, const Value& frames, const Value& anchor,
               const Value& offset, const Value& attachment_box) {
  const Value list = to_array(frames);
  const double n = array_length(list);
  for (double i = 0; i < n; ++i) {
    const Value element = array_get(list, i);
    if (element.is_undefined()) continue;
    const Value id = frame_id_of(element);
    Trellane* frame = tl_frame(id);
    if (!frame) continue;
    const Value hold = frame->self();
    if (exists(anchor)) frame->anchor = anchor;
    if (exists(offset)) frame->offset = offset;
    if (exists(attachment_box)) frame->attachment_box = attachment_box;
    frame->_set_parent(parent_id, false);
  }
}

namespace {

// tl_add_cell, taking the expected parent (the frame registered under parent_id when the cells
// began) without looking it up while the registry still finds it under that id.
Value add_cell(const Value& parent_id, const Value& frame_arg, const Value& index,
               Trellane* expected_parent) {
  if (!parent_id.is_string() || frame_arg.is_undefined()) return false;
  Trellane* frame;
  if (frame_arg.is_struct_value()) {
    // The frame parsed is the one its id finds while the registry finds it under that id.
    const Value made = _tl_parse_frame(frame_arg, false);
    Trellane* parsed = struct_cast<Trellane>(made);
    frame = parsed->_found_under(parsed->id) ? parsed : tl_frame(parsed->id);
  } else {
    frame = tl_frame(frame_arg);
  }
  if (!frame) return Value();
  const Value hold = frame->self();
  frame->origin.assign(0.5, 0.5);
  frame->anchor.assign(0.5, 0.5);
  frame->offset.assign(0.0, 0.0);
  frame->_set_parent(parent_id, true, index, expected_parent);
  return Value();
}

}  // namespace

Value tl_add_cell(const Value& parent_id, const Value& frame_arg, const Value& index) {
  return add_cell(parent_id, frame_arg, index, nullptr);
}

void tl_add_cells(const Value& parent_id, const Value& frames) {
  if (!frames.is_array()) return;
  // The parent is held: a cell's handlers may destroy it, and it is then no longer found.
  Trellane* parent = parent_id.is_string() ? tl_frame(parent_id) : nullptr;
  const Value hold = parent ? parent->self() : Value();
  for (double i = 0; i < array_length(frames); ++i) {
    add_cell(parent_id, array_get(frames, i), Value(), parent);
  }
}

Value tl_cells_set_layout(const Value& id, const Value& layout) {
  if (!tl_exists(id)) return false;
  Trellane* frame = tl_frame(id);
  Value wanted = layout;
  if (layout.is_string()) wanted = Value::int64(layout.str() == "row" ? Row : Column);
  if (frame->cells_type == wanted) return Value();
  frame->cells_type = wanted;
  mark_both(*frame);
  return Value();
}

void tl_sort_cells(const Value& ids, const Value& field, const Value& ascending) {
  const Value list = to_array(ids);
  const Value path = string_to_path_array(field);
  const Value up = ascending.is_undefined() ? Value(true) : ascending;
  for (double i = array_length(list) - 1; i >= 0; --i) {
    const Value id = array_get(list, i);
    if (!tl_exists(id)) continue;
    Trellane* frame = tl_frame(id);
    if (array_empty(frame->cells)) continue;
    sort_by(frame->cells, path, up, "id");
    mark_both(*frame);
  }
}

void tl_unset_parent(const Value& id) {
  if (Trellane* frame = tl_frame(id)) tl_unset_parent_of(*frame);
}

void tl_unset_parent_of(Trellane& frame_ref) {
  Trellane* frame = &frame_ref;
  Trellane* parent = struct_cast<Trellane>(frame->parent);
  if (!parent) return;
  const Value self = frame->self();
  const Value parent_hold = parent->self();
  if (tl_detail::code(frame->type) == Attachment) {
    assert(tl_detail::contains_same(parent->attachments, self));
    tl_detail::remove_first_same(parent->attachments, self);
  } else {
    assert(tl_detail::contains_same(parent->cells, self));
    tl_detail::remove_first_same(parent->cells, self);
    parent->_refresh_cell_count();
  }
  // Marked while still a child: a former cell marks the parent it leaves.
  mark_both(*frame);
  frame->type = Value::int64(Root);
  parent->num_children = parent->num_children.number() - 1;
  frame->parent = Value();
  frame->_update_hosts();
  frame->_update_scroller_host();
  frame->_update_selection_group_owner();
  frame->_tl_refresh_order();
}

bool tl_has_parent(const Value& id) {
  Trellane* frame = tl_frame(id);
  return frame && !frame->parent.is_undefined();
}

Value tl_get_cells(const Value& id) {
  if (!tl_exists(id)) return array_of({});
  return tl_frame(id)->cells;
}

// Looked up directly, not through tl_exists: an id that is not a string names no frame here.
Value tl_get_children(const Value& id) {
  Trellane* frame = tl_frame(id);
  return frame ? frame->children : array_of({});
}

void tl_destroy_cells(const Value& id) {
  if (!tl_exists(id)) return;
  destroy_from_the_end(tl_get_cells(id));
}

void tl_destroy_children(const Value& id) { destroy_from_the_end(tl_get_children(id)); }

}  // namespace skirmada
