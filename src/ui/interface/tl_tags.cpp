#include "src/ui/interface/tl_tags.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "src/ui/core/trellane_constructor.h"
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

}  // namespace skirmada
