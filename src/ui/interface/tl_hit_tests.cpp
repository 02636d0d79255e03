/*
 * Answers point queries by walking the frame trees recursively, with one eligibility test shared
 * by all three walks. The exact search returns at its first hit and so visits children before
 * their parent; the padded search gathers every candidate into a list and then picks the smallest
 * gap. The tree test looks only for a yes or no and does not prune by a parent's box. All of them
 * rely on the in_hover_region flags, which tl_refresh_hover_regions recomputes.
 */
#include "src/ui/interface/tl_hit_tests.h"

#include <algorithm>
#include <vector>

#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;
using tl_detail::flt;

namespace {

// The padding of the nearest-frame search when none is given.
constexpr double default_padding = 20;

// Whether the frame and its subtree take part in a search at all.
bool eligible(const Trellane& frame) {
  // All three conditions must hold, and each walk asks before it looks at children, so an active
  // child under an inactive parent is not reached.
  return static_cast<bool>(frame.active) && static_cast<bool>(frame.in_hover_region) &&
         !frame._overtaken();
}

// The frame's children as counted by num_children (never past the array's end).
size_t child_count(const Trellane& frame, const ArrayItems*& children) {
  // Sets the caller's pointer as well as returning the count. A missing array gives 0, so the
  // loops never touch the null pointer. A negative num_children is raised to 0 before the cast to
  // an unsigned type; a count of 5 with 3 entries gives 3.
  children = tl_detail::items_of(frame.children);
  if (!children) return 0;
  return std::min(children->size(),
                  static_cast<size_t>(std::max(0.0, frame.num_children.number())));
}

struct EdgeBox {
  double left, top, right, bottom;
};

EdgeBox edge_of(const Trellane& frame) {
  const TrellaneBox& e = *struct_cast<TrellaneBox>(frame.edge);
  return {e.left.number(), e.top.number(), e.right.number(), e.bottom.number()};
}

// Candidate collection: appends the interactive frames of the subtree whose padded box holds
// the point, each before its descendants and later children before earlier ones.
void _tl_add_interactives_at_pos(Trellane& frame, double x, double y, double padding,
                                 std::vector<Trellane*>& list) {
  if (!eligible(frame)) return;
  const EdgeBox e = edge_of(frame);
  const bool near = x >= e.left - padding && x <= e.right + padding && y >= e.top - padding &&
                    y <= e.bottom + padding;
  if (near && static_cast<bool>(frame.interactive)) list.push_back(&frame);
  // Reached after the frame itself was considered. With padding 20 and a point 25 to the right of
  // the box, the frame is not listed, yet its children are still searched if it spills over.
  if (!near && !static_cast<bool>(frame.spillover)) return;
  const ArrayItems* children = nullptr;
  for (size_t i = child_count(frame, children); i-- > 0;) {
    Trellane* child = struct_cast<Trellane>((*children)[i]);
    if (!child || static_cast<bool>(child->top_level)) continue;
    _tl_add_interactives_at_pos(*child, x, y, padding, list);
  }
}

// The tree walk of tl_point_is_over_frame_tree.
bool _tl_point_is_over_tree(const Trellane& frame, double x, double y, bool include_frame) {
  if (!eligible(frame)) return false;
  const EdgeBox e = edge_of(frame);
  // The two flt tests rule out a collapsed box: with left and right both 50, the inclusive
  // comparisons alone would accept x = 50.
  if (include_frame && flt(e.left, e.right) && flt(e.top, e.bottom) && x >= e.left &&
      x <= e.right && y >= e.top && y <= e.bottom) {
    return true;
  }
  const ArrayItems* children = nullptr;
  for (size_t i = child_count(frame, children); i-- > 0;) {
    const Trellane* child = struct_cast<Trellane>((*children)[i]);
    // Passes true for each child, so include_frame = false leaves out the root alone. Children are
    // tried even when the point is outside this frame, since they may be placed beyond its box.
    if (child && _tl_point_is_over_tree(*child, x, y, true)) return true;
  }
  return false;
}

}  // namespace

Value _tl_get_interactive_at_pos(Trellane& frame, double x, double y) {
  if (!eligible(frame)) return Value();
  const bool inside = frame._point_is_inside_frame(x, y);
  if (inside || static_cast<bool>(frame.spillover)) {
    const ArrayItems* children = nullptr;
    // Counting down inside the condition visits the last index first and ends after 0 without the
    // unsigned index being used past its range.
    for (size_t i = child_count(frame, children); i-- > 0;) {
      Trellane* child = struct_cast<Trellane>((*children)[i]);
      if (!child || static_cast<bool>(child->top_level)) continue;
      Value found = _tl_get_interactive_at_pos(*child, x, y);
      if (!found.is_undefined()) return found;
    }
  }
  // Tested after the children, so the deepest hit wins. A spillover frame that does not hold the
  // point can pass on a child's hit but is not returned itself.
  if (inside && static_cast<bool>(frame.interactive)) return frame.self();
  return Value();
}

Value tl_get_at_position(double x, double y) {
  if (!TRELLANEFRAMES) return Value();
  const auto* items = tl_detail::items_of(TRELLANEFRAMES->active_frames);
  for (size_t i = items ? items->size() : 0; i-- > 0;) {
    Trellane* frame = struct_cast<Trellane>((*items)[i]);
    if (!frame) continue;
    Value found = _tl_get_interactive_at_pos(*frame, x, y);
    if (!found.is_undefined()) return found;
  }
  return Value();
}

Value tl_get_id_at_position(double x, double y) {
  const Value frame = tl_get_at_position(x, y);
  // An undefined result is passed on as it is, so the id is read only from a found frame.
  return frame.is_undefined() ? frame : frame["id"];
}

Value tl_get_nearest_interactive_with_padding(double x, double y, const Value& padding_arg) {
  const double padding = padding_arg.is_undefined() ? default_padding : padding_arg.number();
  std::vector<Trellane*> list;
  if (TRELLANEFRAMES) {
    const auto* items = tl_detail::items_of(TRELLANEFRAMES->active_frames);
    for (size_t i = items ? items->size() : 0; i-- > 0;) {
      if (Trellane* frame = struct_cast<Trellane>((*items)[i])) {
        _tl_add_interactives_at_pos(*frame, x, y, padding, list);
      }
    }
  }
  Trellane* best = nullptr;
  double best_distance = 1000000;
  for (Trellane* candidate : list) {
    const EdgeBox e = edge_of(*candidate);
    // Each term is positive only when the point is beyond that side. For a box from (0, 0) to
    // (100, 50) and the point (112, 55) the gaps are 12 and 5, so the distance is 12; inside the
    // box it is 0.
    const double distance = std::max({0.0, e.left - x, x - e.right, e.top - y, y - e.bottom});
    // The comparison is strict, so on a tie the earlier candidate stays; the order in which the
    // list was filled therefore decides.
    if (flt(distance, best_distance)) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best ? best->self() : Value();
}

bool tl_point_is_over_frame_tree(const Value& id, double x, double y, bool include_frame) {
  const Trellane* frame = tl_frame(id);
  return frame && _tl_point_is_over_tree(*frame, x, y, include_frame);
}

void tl_refresh_hover_regions(const Value& frames_arg) {
  const Value frames =
      frames_arg.is_undefined() && TRELLANEFRAMES ? TRELLANEFRAMES->active_frames : frames_arg;
  // With no argument and no registry, frames is still undefined, items is null and the call does
  // nothing.
  const auto* items = tl_detail::items_of(frames);
  if (!items) return;
  for (size_t i = 0; i < items->size(); ++i) {
    Trellane* frame = struct_cast<Trellane>((*items)[i]);
    // Skips the whole subtree of an inactive frame, since the recursion below is not reached for
    // it.
    if (!frame || !static_cast<bool>(frame->active)) continue;
    frame->_update_in_hover_region();
    tl_refresh_hover_regions(frame->children);
  }
}

}  // namespace skirmada
