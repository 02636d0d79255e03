#include "src/ui/interface/tl_tags.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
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

Value tl_tag_search(const Value& tag) {
  const Value found = array_create(0);
  if (!TRELLANEFRAMES) return found;
  const Value index = TRELLANEFRAMES->tags;
  if (!ds_exists(index, ds_type_map) || !ds_map_exists(index, tag)) return found;
  const Value list = ds_map_find_value(index, tag);
  for (double i = 0; i < ds_list_size(list); ++i) array_push(found, ds_list_find_value(list, i));
  return found;
}

void tl_tag_execute(const Value& tag, const Value& function) {
  const Value ids = tl_tag_search(tag);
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
