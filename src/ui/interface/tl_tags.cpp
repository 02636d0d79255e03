#include "src/ui/interface/tl_tags.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

Value tl_has_tag(const Value& id, const Value& tags, const Value& all) {
  Trellane* frame = tl_frame(id);
  if (!frame) return Value();
  if (tags.is_string()) return frame->_has_tag(tags);
  if (!tags.is_array()) show_error("Incorrect tag type: " + string(tags), true);
  const bool every = all.is_undefined() ? true : static_cast<bool>(all);
  bool any = false;
  for (double i = array_length(tags) - 1; i >= 0; --i) {
    if (frame->_has_tag(array_get(tags, i))) {
      any = true;
    } else if (every) {
      return false;
    }
  }
  return any;
}

namespace {

// The ids of one tag's list, in list order; with active_only the inactive frames left out.
Value tag_search_one(const Value& tag, bool active_only) {
  const Value found = array_create(0);
  if (!TRELLANEFRAMES) return found;
  const Value index = TRELLANEFRAMES->tags;
  if (!ds_exists(index, ds_type_map) || !ds_map_exists(index, tag)) return found;
  const Value list = ds_map_find_value(index, tag);
  const double size = ds_list_size(list);
  for (double i = 0; i < size; ++i) {
    const Value id = ds_list_find_value(list, i);
    if (active_only && !tl_is_active(id)) continue;
    array_push(found, id);
  }
  return found;
}

}  // namespace

Value tl_tag_search(const Value& tag_or_tags, const Value& match_all, const Value& active_only) {
  const Value tags = tag_or_tags.is_array() ? tag_or_tags : array_of({tag_or_tags});
  if (array_length(tags) == 0) show_error("Error: Assertion failed.", true);
  const bool every = match_all.is_undefined() || static_cast<bool>(match_all);
  const bool active = active_only.is_undefined() || static_cast<bool>(active_only);
  if (array_length(tags) == 1) return tag_search_one(tags.at(0), active);
  if (every) {
    const Value found = tag_search_one(tags.at(0), active);
    for (double i = array_length(found) - 1; i >= 0; --i) {
      if (!static_cast<bool>(tl_has_tag(array_get(found, i), tags, true)))
        array_delete(found, i, 1);
    }
    return found;
  }
  const Value found = array_create(0);
  for (const Value& tag : array_items(tags)) {
    const Value ids = tag_search_one(tag, active);
    for (const Value& id : array_items(ids)) {
      if (array_get_index(found, id) < 0) array_push(found, id);
    }
  }
  return found;
}

bool tl_tag_exists(const Value& tag, const Value& active_only) {
  if (!TRELLANEFRAMES) return false;
  const Value index = TRELLANEFRAMES->tags;
  if (!ds_exists(index, ds_type_map) || !ds_map_exists(index, tag)) return false;
  if (!active_only.is_undefined() && !static_cast<bool>(active_only)) return true;
  const Value list = ds_map_find_value(index, tag);
  for (double i = ds_list_size(list) - 1; i >= 0; --i) {
    if (tl_is_active(ds_list_find_value(list, i))) return true;
  }
  return false;
}

void tl_tag_execute(const Value& tag, const Value& function) {
  const Value ids = tl_tag_search(tag, true, false);
  for (const Value& id : array_items(ids)) function(id);
}

Value tl_get_nearest_tagged_cell_id(const Value& parent_id, const Value& tag, const Value& x,
                                    const Value& y) {
  Trellane* parent = tl_frame(parent_id);
  if (!parent || !parent->cells.is_array()) return Value();
  Value nearest;
  double best = 1000000;
  for (const Value& cell : array_items(parent->cells)) {
    const Trellane* frame = struct_cast<Trellane>(cell);
    if (!frame || !static_cast<bool>(frame->active) || !frame->_has_tag(tag)) continue;
    const double distance =
        std::hypot(frame->x.number() - x.number(), frame->y.number() - y.number());
    if (distance < best) {
      best = distance;
      nearest = frame->id;
    }
  }
  return nearest;
}

}  // namespace skirmada
