#include "src/ui/interface/tl_activation.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/call_if_method.h"
#include "src/core/log/assertions.h"
#include "src/graphics/surface_utilities.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;

namespace {

void destroy_one(const Value& id) {
  if (!tl_exists(id)) return;
  Trellane* frame = tl_frame(id);
  const Value self = frame->self();  // held until the frame is wholly taken apart
  TrellaneFrames& reg = *TRELLANEFRAMES;
  frame->_deselect();
  for (double i = frame->num_children.number() - 1; i >= 0; --i) {
    // Handlers may take siblings away: an index past the end is passed over.
    const Value child = frame->children.at(static_cast<int64_t>(i));
    if (child.is_undefined()) continue;
    destroy_one(child["id"]);
  }
  call_if_method(frame->on_destroy, self);
  if (!frame->parent.is_undefined()) tl_unset_parent(id);
  if (static_cast<bool>(frame->in_top_level_array)) {
    tl_detail::remove_first_same(reg.active_frames, self);
    frame->in_top_level_array = false;
  }
  if (!frame->scroller.is_undefined()) {
    tl_detail::remove_first_same(reg.active_scrollers, self);
    frame->scroller = Value();
  }
  frame->surface_id = surface_purge(frame->surface_id);
  const std::string key = string(id);
  reg.frames.struct_obj()->remove(key);
  reg.changes.struct_obj()->remove(key);
  frame->_takeover_unset();
  frame->_focus_unset();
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
  Trellane* parent = struct_cast<Trellane>(frame->parent);
  if (state ||
      (tl_detail::code(frame->type) == Cell && parent && static_cast<bool>(parent->active))) {
    frame->_set_as_changed(Horizontal);
    frame->_set_as_changed(Vertical);
  }
  if (!state) {
    frame->_focus_unset();
    frame->surface_id = surface_purge(frame->surface_id);
  }
  frame->_tl_update_scroller_registration();
  frame->_tl_refresh_order();
  if (state) {
    frame->_update_in_hover_region();
    if (frame->on_activate.is_method()) method_call(frame->on_activate, Args());
    frame->_perform_refresh_functions();
  } else {
    if (frame->on_deactivate.is_method()) method_call(frame->on_deactivate, Args());
  }
  for (double i = 0; i < frame->num_children.number(); ++i) {
    const Value child = frame->children.at(static_cast<int64_t>(i));
    if (child.is_undefined()) break;
    set_active_one(child["id"], state, host);
  }
}

}  // namespace

void tl_destroy(const Value& ids) {
  const Value list = to_array(ids);
  for (double i = array_length(list) - 1; i >= 0; --i) destroy_one(array_get(list, i));
}

void tl_destroy_cells(const Value& id) {
  const Trellane* frame = struct_cast<Trellane>(tl_get_frame(id));
  if (!frame || !frame->cells.is_array()) return;
  const Value ids = array_create(0);
  for (double i = 0; i < array_length(frame->cells); ++i) {
    array_push(ids, array_get(frame->cells, i)["id"]);
  }
  tl_destroy(ids);
}

void tl_set_active(const Value& ids, const Value& state, const Value& host) {
  const bool wanted = state.is_undefined() ? true : static_cast<bool>(state);
  const Value list = to_array(ids);
  for (double i = array_length(list) - 1; i >= 0; --i) {
    set_active_one(array_get(list, i), wanted, host);
  }
}

}  // namespace skirmada
