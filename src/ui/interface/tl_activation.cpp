#include "src/ui/interface/tl_activation.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/graphics/surface_utilities.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui/trellane_virtual_keyboard.h"

namespace skirmada {

using namespace engine;

namespace {

// The element at index i of an array that handlers may have shortened; undefined past its end.
Value element_or_undefined(const Value& array, double i) {
  const auto* items = tl_detail::items_of(array);
  if (!items || i < 0 || i >= static_cast<double>(items->size())) return Value();
  return (*items)[static_cast<size_t>(i)];
}

void destroy_frame(Trellane* frame);

void destroy_one(const Value& id) {
  // tl_exists and tl_frame in one look-up.
  if (id.is_undefined()) return;
  assert(id.is_string(), "Trellane ID must be a string.");
  if (Trellane* frame = tl_frame(id)) destroy_frame(frame);
}

// destroy_one of the frame's id: the frame itself while its id finds it, without looking it up.
void destroy_by_id_of(Trellane* frame) {
  if (frame->_found_under(frame->id)) {
    destroy_frame(frame);
  } else {
    destroy_one(frame->id);
  }
}

// Takes the focus from a frame that is going out of sight. A field edits only while it holds the
// focus and is drawn, and only its drawing puts away the on-screen keyboard and the IME once the
// focus is gone: a field that is no longer drawn takes them down here instead.
void focus_unset_out_of_sight(Trellane* frame) {
  const bool held = tl_detail::truth(frame->focus);
  frame->_focus_unset();
  if (held) tl_virtual_keyboard_dismiss();
}

// Takes apart the frame that its id finds.
void destroy_frame(Trellane* frame) {
  const Value self = frame->self();  // held until the frame is wholly taken apart
  TrellaneFrames& reg = *TRELLANEFRAMES;
  frame->_deselect();
  // Leaves first, the last child first. A handler may destroy siblings: the length is read
  // again at every step and an index past the end is passed over.
  for (double i = frame->num_children.number() - 1; i >= 0; --i) {
    const Value child = element_or_undefined(frame->children, i);
    if (Trellane* c = struct_cast<Trellane>(child)) destroy_by_id_of(c);
  }
  if (frame->on_destroy.is_method()) method_call(frame->on_destroy, Args(&self, 1));
  if (!frame->parent.is_undefined()) {
    if (frame->_found_under(frame->id)) {
      tl_unset_parent_of(*frame);
    } else {
      tl_unset_parent(frame->id);
    }
  }
  if (static_cast<bool>(frame->in_top_level_array)) {
    tl_detail::remove_first_same(reg.active_frames, self);
    frame->in_top_level_array = false;
  }
  if (!frame->scroller.is_undefined()) {
    tl_detail::remove_first_same(reg.active_scrollers, self);
    frame->scroller = Value();
  }
  frame->surface_id = surface_purge(frame->surface_id);
  const int32_t key = frame->_key_hash();
  reg.frames.struct_obj()->remove(key);
  reg.changes.struct_obj()->remove(key);
  frame->_takeover_unset();
  focus_unset_out_of_sight(frame);
  frame->_purge_my_callbacks();
  frame->_remove_all_tags();
}

void set_active_one(const Value& id, bool state, const Value& host_arg) {
  if (!tl_exists(id)) return;
  Trellane* frame = tl_frame(id);
  const Value self = frame->self();
  const Value host = host_arg.is_undefined() ? self : host_arg;
  if (static_cast<bool>(frame->active) == state) return;
  if (state) {
    if (TrellaneVisual* v = struct_cast<TrellaneVisual>(frame->visual)) v->update();
    if (!frame->deactivation_host.same(host)) return;
    frame->deactivation_host = Value();
  } else {
    assert(frame->deactivation_host.is_undefined());
    frame->deactivation_host = host;
  }
  frame->active = state;
  const Trellane* parent = struct_cast<Trellane>(frame->parent);
  if (state ||
      (tl_detail::code(frame->type) == Cell && parent && static_cast<bool>(parent->active))) {
    frame->_set_as_changed(Horizontal);
    frame->_set_as_changed(Vertical);
  }
  if (!state) {
    focus_unset_out_of_sight(frame);
    frame->surface_id = surface_purge(frame->surface_id);
  }
  frame->_tl_update_scroller_registration();
  frame->_tl_refresh_order();
  if (state) {
    frame->_update_in_hover_region();
    if (frame->on_activate.is_method()) method_call(frame->on_activate, Args());
    frame->_perform_refresh_functions();
  } else if (frame->on_deactivate.is_method()) {
    method_call(frame->on_deactivate, Args());
  }
  // The children in order, their number read again before each one.
  for (double i = 0; i < frame->num_children.number(); ++i) {
    const Value child = element_or_undefined(frame->children, i);
    if (Trellane* c = struct_cast<Trellane>(child)) set_active_one(c->id, state, host);
  }
}

}  // namespace

void tl_destroy(const Value& ids) {
  const Value list = to_array(ids);
  const double n = array_length(list);
  for (double i = n - 1; i >= 0; --i) destroy_one(element_or_undefined(list, i));
}

void tl_set_active(const Value& ids, const Value& state, const Value& host) {
  const bool wanted = state.is_undefined() ? true : static_cast<bool>(state);
  const Value list = to_array(ids);
  const double n = array_length(list);
  for (double i = n - 1; i >= 0; --i) set_active_one(element_or_undefined(list, i), wanted, host);
}

bool tl_is_active(const Value& id) {
  Trellane* frame = tl_frame(id);
  return frame && static_cast<bool>(frame->active);
}

}  // namespace skirmada
