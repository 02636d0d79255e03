#include "src/ui/interface/tl_hit_tests.h"

#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

Value _tl_get_interactive_at_pos(Trellane& frame, double x, double y) {
  if (!static_cast<bool>(frame.active) || !static_cast<bool>(frame.in_hover_region) ||
      frame._overtaken()) {
    return Value();
  }
  const bool inside = frame._point_is_inside_frame(x, y);
  if (inside || static_cast<bool>(frame.spillover)) {
    const auto* children = tl_detail::items_of(frame.children);
    for (size_t i = children ? children->size() : 0; i-- > 0;) {
      if (i >= children->size()) continue;
      Trellane* child = struct_cast<Trellane>((*children)[i]);
      if (!child || static_cast<bool>(child->top_level)) continue;
      Value found = _tl_get_interactive_at_pos(*child, x, y);
      if (!found.is_undefined()) return found;
    }
  }
  if (inside && static_cast<bool>(frame.interactive)) return frame.self();
  return Value();
}

Value tl_get_at_position(double x, double y) {
  if (!TRELLANEFRAMES) return Value();
  const Value frames = TRELLANEFRAMES->active_frames;
  const auto* items = tl_detail::items_of(frames);
  for (size_t i = items ? items->size() : 0; i-- > 0;) {
    if (i >= items->size()) continue;
    Trellane* frame = struct_cast<Trellane>((*items)[i]);
    if (!frame) continue;
    Value found = _tl_get_interactive_at_pos(*frame, x, y);
    if (!found.is_undefined()) return found;
  }
  return Value();
}

void tl_refresh_hover_regions(const Value& frames_arg) {
  const Value frames =
      frames_arg.is_undefined() && TRELLANEFRAMES ? TRELLANEFRAMES->active_frames : frames_arg;
  const auto* items = tl_detail::items_of(frames);
  if (!items) return;
  for (size_t i = 0; i < items->size(); ++i) {
    Trellane* frame = struct_cast<Trellane>((*items)[i]);
    if (!frame || !static_cast<bool>(frame->active)) continue;
    frame->_update_in_hover_region();
    tl_refresh_hover_regions(frame->children);
  }
}

}  // namespace skirmada
