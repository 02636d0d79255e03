/*
 * Moves the selection inside a group of frames and answers geometric queries over lists of frame
 * ids. A directional or vertical move resolves the given frame to the group's owner, collects the
 * owner's selectable descendants, measures from the group's selected frame and hands the winner to
 * tl_select. The searches change no frame, so they can also be called alone with an id array. The
 * selected frame is kept in the owner's selection_group struct and is read anew for each move.
 */
#include "src/ui/interface/tl_selection.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "src/core/log/echo.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"

namespace skirmada {

using namespace engine;
using tl_detail::fge;
using tl_detail::fgt;
using tl_detail::flag_or;
using tl_detail::fle;
using tl_detail::flt;
using tl_detail::truth;

namespace {

// The full width of the cone of accepted directions.
constexpr double kDefaultCone = 45;
// The first best distances of the searches in a direction.
constexpr double kNearestStart = 100000000;
// Under a strict comparison, zero means that a frame lying exactly on the starting point is never
// chosen as the farthest.
constexpr double kFarthestStart = 0;
// The first best distance of the searches for the frame nearest to a point (and of the
// straight-line tie of the vertical queries).
constexpr double kPointSearchStart = 1000000;
// The first best vertical distance of the nearest vertical queries.
constexpr double kNearestRowStart = 10000000;

double real_or(const Value& v, double fallback) { return v.is_undefined() ? fallback : v.number(); }

double x_of(const Trellane& f) { return f.x.number(); }
double y_of(const Trellane& f) { return f.y.number(); }

// Appends to the caller's array in place. The group test looks at the children alone, so a group's
// owner can be passed in and its members are still collected.
void collect_selectable(const Trellane& frame, bool include_inactive, const Value& list) {
  for (double i = 0; i < frame.num_children.number(); ++i) {
    const Trellane* child = struct_cast<Trellane>(array_get(frame.children, i));
    if (!child || !child->selection_group.is_undefined()) continue;
    // This also drops everything below an inactive child, so an active frame under an inactive
    // parent is not a candidate.
    if (!include_inactive && !truth(child->active)) continue;
    if (truth(child->selectable)) array_push(list, child->id);
    // The descent does not depend on the child being selectable: a plain container is not listed,
    // but its selectable children are.
    collect_selectable(*child, include_inactive, list);
  }
}

// The vertical queries: candidates strictly above (or below) the reference, ranked by their
// vertical distance (least for the nearest row, greatest for the farthest), then by their
// straight-line distance, then by their place in the list.
Value vertical_query(const Value& id, const Value& candidates, bool above, bool nearest) {
  const Trellane* reference = tl_frame(id);
  if (!reference) return Value();
  const double n = candidates.is_array() ? array_length(candidates) : 0;
  double best_vertical = nearest ? kNearestRowStart : 0;
  double best_distance = kPointSearchStart;
  Value best;
  for (double i = 0; i < n; ++i) {
    const Value c = array_get(candidates, i);
    if (c == id) continue;
    const Trellane* f = tl_frame(c);
    if (!f || !truth(f->active)) continue;
    if (above ? !flt(y_of(*f), y_of(*reference)) : !fgt(y_of(*f), y_of(*reference))) continue;
    const double vertical = std::fabs(y_of(*f) - y_of(*reference));
    // Equal rows must pass this filter so that the straight-line tie-break can compare them.
    // Nearest above (0, 100): (50, 80) gives vertical 20 and distance about 54; (10, 80) ties on
    // 20 and wins with about 22; (0, 60) has vertical 40 and is dropped.
    if (nearest ? !fle(vertical, best_vertical) : !fge(vertical, best_vertical)) continue;
    const double distance = point_distance(x_of(*reference), y_of(*reference), x_of(*f), y_of(*f));
    const bool better_row = nearest ? flt(vertical, best_vertical) : fgt(vertical, best_vertical);
    // A better row wins whatever its straight-line distance, and best_distance restarts from its
    // frame. Without that, the farthest search could not move on from a frame 20 away to one 40
    // away.
    if (flt(distance, best_distance) || better_row) {
      best = c;
      best_distance = distance;
    }
    // A candidate that gets here lies in the best row so far or a better one, so this is stored
    // even when the tie-break was lost.
    best_vertical = vertical;
  }
  return best;
}

// The id of the frame nearest to the point among the ids, at a distance below the start.
Value nearest_to_point(const Value& ids, const Value& x, const Value& y) {
  Value nearest;
  double best = kPointSearchStart;
  for (const Value& candidate : array_items(ids)) {
    const Trellane* frame = tl_frame(candidate);
    if (!frame) continue;
    const double distance = point_distance(x.number(), y.number(), x_of(*frame), y_of(*frame));
    // The strict comparison keeps the earlier of two equally near frames. Activity is not tested
    // here; the list handed in decides that.
    if (flt(distance, best)) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

// The group of the frame's owner, for a move: its candidates and where the move starts.
struct GroupMove {
  Value ids;
  Value from;
};
// False means that the frame belongs to no group, and move is left untouched. True promises an
// owner only: ids may be empty, and from is undefined while nothing is selected.
bool group_move(const Value& id, GroupMove& move) {
  const Value owner = tl_get_selection_group_owner_frame(id);
  if (owner.is_undefined()) return false;
  move.ids = tl_get_selectable_children_ids(owner["id"]);
  move.from = tl_get_group_selected_id(id);
  return true;
}

Value select_vertically(const Value& id, const Value& wrap, bool up) {
  const Trellane* frame = tl_frame(id);
  GroupMove move;
  if (!frame || !group_move(id, move)) return Value();
  const Value next =
      up ? tl_get_nearest_above(move.from, move.ids) : tl_get_nearest_below(move.from, move.ids);
  if (!next.is_undefined()) return tl_select(next, false);
  if (!flag_or(wrap, false)) return Value();
  // Wrapping jumps to the far end of the opposite side. With rows at y 10, 20 and 30 and the
  // selection at 10, moving up finds nothing above and picks the row at 30.
  const Value other =
      up ? tl_get_farthest_below(move.from, move.ids) : tl_get_farthest_above(move.from, move.ids);
  if (!other.is_undefined()) return tl_select(other, false);
  echo(frame->name, up ? "No frame found above" : "No frame found below");
  return Value();
}

}  // namespace

Value tl_get_selection_group_owner_frame(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return Value();
  // The recorded owner is asked first, so a frame that has both an owner and a group of its own
  // answers with the recorded owner.
  if (!frame->selection_group_owner.is_undefined()) return frame->selection_group_owner;
  if (!frame->selection_group.is_undefined()) return frame->self();
  return Value();
}

Value tl_get_group_selected_frame(const Value& id) {
  const Value owner = tl_get_selection_group_owner_frame(id);
  if (owner.is_undefined()) return Value();
  // The selection is one field of the owner's group struct, so members that share an owner get the
  // same answer.
  return owner["selection_group"]["selected_frame"];
}

Value tl_get_group_selected_id(const Value& id) {
  const Value frame = tl_get_group_selected_frame(id);
  return frame.is_undefined() ? frame : frame["id"];
}

bool tl_is_selected(const Value& id) {
  if (!tl_exists(id)) return false;
  return static_cast<bool>(tl_frame(id)->selected);
}

Value tl_select(const Value& id, const Value& even_if_inactive) {
  // An unknown id answers false, which tl_select_highest relies on when it found no frame and
  // passes undefined.
  if (!tl_exists(id)) return false;
  return tl_frame(id)->_select(static_cast<bool>(even_if_inactive));
}

Value tl_deselect(const Value& id) {
  if (!tl_exists(id)) return Value();
  return tl_frame(id)->_deselect();
}

void tl_deselect_group(const Value& id) {
  if (!tl_exists(id)) return;
  const Value selected = tl_get_group_selected_id(id);
  if (!selected.is_undefined()) tl_deselect(selected);
}

Value tl_select_next(const Value& id) {
  Trellane* frame = tl_frame(id);
  return frame ? frame->_select_next() : Value();
}

Value tl_select_previous(const Value& id) {
  Trellane* frame = tl_frame(id);
  return frame ? frame->_select_previous() : Value();
}

Value tl_select_highest(const Value& id) {
  const Value owner = tl_get_selection_group_owner_frame(id);
  if (owner.is_undefined()) return Value();
  const Value ids = tl_get_selectable_children_ids(owner["id"]);
  double best_y = kPointSearchStart;
  Value best;
  for (const Value& candidate : array_items(ids)) {
    const Trellane* frame = tl_frame(candidate);
    if (!frame || !tl_is_active(candidate)) continue;
    // The smallest y is the highest on screen. For y values 40, 12 and 12 the second replaces the
    // first, and the third, not being smaller, changes nothing.
    if (flt(y_of(*frame), best_y)) {
      best_y = y_of(*frame);
      best = candidate;
    }
  }
  return tl_select(best);
}

Value tl_select_fallback_next(const Value& group_id, const Value& id) {
  if (!tl_exists(id)) return tl_select_next(group_id);
  tl_select(id);
  // The group is asked for its selection and the result of tl_select is ignored: if the frame was
  // refused but another member is still selected, that member's id is returned and no step is
  // taken.
  const Value selected = tl_get_group_selected_id(group_id);
  return selected.is_undefined() ? tl_select_next(group_id) : selected;
}

Value tl_select_fallback_highest(const Value& group_id, const Value& id) {
  if (!tl_exists(id)) return tl_select_highest(group_id);
  tl_select(id);
  const Value selected = tl_get_group_selected_id(group_id);
  return selected.is_undefined() ? tl_select_highest(group_id) : selected;
}

Value tl_get_selectable_children_ids(const Value& id, const Value& include_inactive,
                                     const Value& list) {
  const Value out = list.is_undefined() ? array_create(0) : list;
  const Trellane* frame = tl_frame(id);
  if (frame) collect_selectable(*frame, flag_or(include_inactive, false), out);
  return out;
}

Value tl_get_nearest_above(const Value& id, const Value& candidates) {
  return vertical_query(id, candidates, true, true);
}
Value tl_get_nearest_below(const Value& id, const Value& candidates) {
  return vertical_query(id, candidates, false, true);
}
Value tl_get_farthest_above(const Value& id, const Value& candidates) {
  return vertical_query(id, candidates, true, false);
}
Value tl_get_farthest_below(const Value& id, const Value& candidates) {
  return vertical_query(id, candidates, false, false);
}

Value tl_get_next_in_direction(const Value& from_id, const Value& ids, const Value& direction,
                               const Value& cone, const Value& nearest,
                               const Value& include_inactive) {
  const double width = real_or(cone, kDefaultCone);
  const bool near = flag_or(nearest, true);
  const bool inactive_too = flag_or(include_inactive, false);
  const Trellane* start = tl_frame(from_id);
  if (!start) return Value();
  double best = near ? kNearestStart : kFarthestStart;
  Value best_id;
  const double n = ids.is_array() ? array_length(ids) : 0;
  const double half = width * 0.5;
  for (double i = 0; i < n; ++i) {
    const Value c = array_get(ids, i);
    if (c == from_id) continue;
    const Trellane* f = tl_frame(c);
    if (!f || (!inactive_too && !truth(f->active))) continue;
    const double dir = point_direction(x_of(*start), y_of(*start), x_of(*f), y_of(*f));
    const double diff = std::fabs(angle_difference(dir, direction.number()));
    // The cone is centred on the direction. With the default 45 and direction 90, a frame at 100
    // is off by 10 and passes, while one at 120 is off by 30, exceeds 22.5 and is dropped.
    if (fgt(diff, half)) continue;
    const double dist = point_distance(x_of(*start), y_of(*start), x_of(*f), y_of(*f));
    if (near ? flt(dist, best) : fgt(dist, best)) {
      best = dist;
      best_id = c;
    }
  }
  return best_id;
}

Value tl_select_next_in_direction(const Value& id, const Value& direction, const Value& cone,
                                  const Value& wrap, const Value& nearest) {
  const Value width = cone.is_undefined() ? Value(kDefaultCone) : cone;
  const bool near = flag_or(nearest, true);
  echo("Selecting next frame in direction", direction, "from trellane", id);
  const Trellane* frame = tl_frame(id);
  GroupMove move;
  if (!frame || !group_move(id, move)) return Value();
  Value next = tl_get_next_in_direction(move.from, move.ids, direction, width, near);
  if (flag_or(wrap, false) && next.is_undefined()) {
    // Turning round and inverting nearest lands on the opposite end. With frames at x 0, 50 and
    // 100 in one row and the selection at 100, moving right (0) finds nothing, and the farthest
    // towards 180 is the one at x 0.
    next = tl_get_next_in_direction(move.from, move.ids, direction.number() + 180, width, !near);
  }
  if (!next.is_undefined()) {
    tl_select(next, false);
  } else {
    echo(frame->name, ": No frame found in direction", direction);
  }
  return next;
}

Value tl_select_next_above(const Value& id, const Value& wrap) {
  return select_vertically(id, wrap, true);
}
Value tl_select_next_below(const Value& id, const Value& wrap) {
  return select_vertically(id, wrap, false);
}

Value tl_get_nearest_selectable_id(const Value& x, const Value& y, const Value& id) {
  const Value ids = tl_get_selectable_children_ids(id);
  if (array_length(ids) == 0) return Value();
  return nearest_to_point(ids, x, y);
}

Value tl_select_nearest(const Value& x, const Value& y, const Value& id) {
  const Value found = tl_get_nearest_selectable_id(x, y, id);
  if (!found.is_undefined()) tl_select(found, false);
  return found;
}

Value tl_get_nearest_tagged_cell_id(const Value& id, const Value& tags, const Value& x,
                                    const Value& y) {
  // The three flags are match_all, active_only and recursive. The frame itself is not a candidate,
  // only what lies below it.
  return nearest_to_point(tl_get_tagged_children_ids(id, tags, true, true, true), x, y);
}

}  // namespace skirmada
