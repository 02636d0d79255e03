#include "src/input/onscreen/gamepad_focus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/icebox.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/input/gamepad/gamepads.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"

namespace skirmada {

using namespace engine;

namespace {

struct Spot {
  double x, y;
  Trellane* frame;
};

// The extent of a frame's edge box on the GUI.
struct Span {
  double left, top, right, bottom;
};

// The nearest selectable frame at or above the frame: a row of a list; nullptr for none.
Trellane* selectable_around(Trellane* f) {
  for (; f; f = struct_cast<Trellane>(f->parent)) {
    if (tl_detail::truth(f->selectable)) return f;
  }
  return nullptr;
}

// The selectable frame that the frame stands in as one of its widgets (a row of a list whose
// switch or slider it is); nullptr when it stands in none, or is itself the selectable frame, as
// a cell of a grid is.
Trellane* row_of_widget(Trellane* f) {
  return f && !tl_detail::truth(f->selectable) ? selectable_around(f) : nullptr;
}

Trellane* frame_at(double x, double y) {
  const Value front = tl_get_at_position(x, y);
  return front.is_struct_value() ? struct_cast<Trellane>(front) : nullptr;
}

// The interactive frames under the frame that can take the focus. With `scrolled`, also those
// scrolled out of the GUI, and only those inside a scrolling frame: the ones a scroll host could
// bring into view.
void collect(Trellane& frame, std::vector<Trellane*>& out, bool scrolled = false) {
  if (!tl_detail::truth(frame.active) || frame._overtaken() ||
      (!scrolled && !tl_detail::truth(frame.in_hover_region))) {
    return;
  }
  if (tl_detail::truth(frame.interactive) && (!scrolled || !frame.scroller_host.is_undefined())) {
    out.push_back(&frame);
  }
  const auto* children = tl_detail::items_of(frame.children);
  if (!children) return;
  const size_t n =
      std::min(children->size(), static_cast<size_t>(std::max(0.0, frame.num_children.number())));
  for (size_t i = 0; i < n; ++i) {
    Trellane* child = struct_cast<Trellane>((*children)[i]);
    if (child && !tl_detail::truth(child->top_level)) collect(*child, out, scrolled);
  }
}

// The interactive frames of every root frame, as `collect` gathers them.
std::vector<Trellane*> interactive_frames(bool scrolled) {
  std::vector<Trellane*> frames;
  if (!TRELLANEFRAMES) return frames;
  if (const auto* items = tl_detail::items_of(TRELLANEFRAMES->active_frames)) {
    for (const Value& v : *items) {
      if (Trellane* f = struct_cast<Trellane>(v)) collect(*f, frames, scrolled);
    }
  }
  return frames;
}

// A coordinate of a box's centre: a number in GUI pixels. False for anything else, which no
// focus may go to: a field written by name with another kind of value, an infinite or NaN
// result, or a subnormal one (4.7e-310 and the like, bits that were never a position).
bool centre_coordinate(const Value& v, double& out) {
  if (!v.is_real() && !v.is_int32() && !v.is_int64()) return false;
  out = v.number();
  const int kind = std::fpclassify(out);
  return kind == FP_NORMAL || kind == FP_ZERO;
}

// The centre of the frame's edge box; false when the box has no numeric centre.
bool centre_of(const Trellane& f, double& cx, double& cy) {
  const auto* edge = struct_cast<TrellaneBox>(f.edge);
  double x = 0, y = 0;
  if (!edge || !centre_coordinate(edge->xcenter, x) || !centre_coordinate(edge->ycenter, y)) {
    return false;
  }
  cx = x;
  cy = y;
  return true;
}

// Whether the frame is the front-most one at the centre of its edge box, which it gives; false
// when the box has no numeric centre.
bool front_most_at_centre(Trellane& f, double& cx, double& cy) {
  if (!centre_of(f, cx, cy)) return false;
  const Value front = tl_get_at_position(cx, cy);
  return front.is_struct_value() && struct_cast<Trellane>(front) == &f;
}

// The frame's edge box; the point (x, y) alone where the frame is none or its box has no
// numeric bounds.
Span span_of(const Trellane* f, double x, double y) {
  Span s{x, y, x, y};
  const auto* edge = f ? struct_cast<TrellaneBox>(f->edge) : nullptr;
  if (!edge) return s;
  Span b{};
  if (!centre_coordinate(edge->left, b.left) || !centre_coordinate(edge->top, b.top) ||
      !centre_coordinate(edge->right, b.right) || !centre_coordinate(edge->bottom, b.bottom) ||
      b.left > x || b.right < x || b.top > y || b.bottom < y) {
    return s;
  }
  return b;
}

// The centres of the frames that can take the focus.
std::vector<Spot> focusable() {
  std::vector<Spot> spots;
  for (Trellane* f : interactive_frames(false)) {
    double x = 0, y = 0;
    if (front_most_at_centre(*f, x, y)) spots.push_back({x, y, f});
  }
  return spots;
}

// The focus carries the selection of keyboard and gamepad navigation: when it comes into
// another selectable frame (a row of a list), that frame becomes the selected one of its group.
void select_entered(Trellane* from, double x, double y) {
  Trellane* into = selectable_around(frame_at(x, y));
  if (!into || into == selectable_around(from) || tl_detail::truth(into->selected)) return;
  tl_select(into->id);
}

// The frame a screen put the first selection on, by id, which the focus goes to once it stands
// still in front; the steps it may still wait, and where it stood the step before.
std::string starting_on;
int starting_steps = 0;
double starting_last_x = -1, starting_last_y = -1;

// Whether `inner` is `outer` or lies inside it.
bool holds(const Trellane* outer, const Trellane* inner) {
  for (const Trellane* f = inner; f; f = struct_cast<Trellane>(f->parent)) {
    if (f == outer) return true;
  }
  return false;
}

// Whether the frame, or a frame inside it, is the front-most frame at its centre (given).
bool shown_at_centre(Trellane& f, double& cx, double& cy) {
  return centre_of(f, cx, cy) && holds(&f, frame_at(cx, cy));
}

// The frame being scrolled into view for the focus, by id, and the steps it may still take.
std::string scrolling_to;
int scrolling_steps = 0;
double scrolling_last_x = 0, scrolling_last_y = 0;

struct Direction {
  const char* action;
  double degrees;
};
constexpr Direction kDirections[] = {
    {"ui_right", 0}, {"ui_up", 90}, {"ui_left", 180}, {"ui_down", 270}};

Cursor* player_cursor() { return struct_cast<Cursor>(cursor_get(0)); }

void copy_press_state(Cursor& cursor) {
  static const Value press("cursor_press");
  if (input_pressed(press, false, 0)) {
    cursor.set_state(InputState::pressed);
  } else if (input_held(press, 0)) {
    cursor.set_state(InputState::held);
  } else if (input_released(press, 0)) {
    cursor.set_state(InputState::released);
  }
}

// Whether a move in the direction goes up or down, or left or right.
bool vertical_move(double direction) { return std::fabs(std::sin(direction * M_PI / 180)) > 0.5; }
bool sideways_move(double direction) { return std::fabs(std::cos(direction * M_PI / 180)) > 0.5; }

// How far a frame centred at (cx, cy) with the box `to` lies in the direction from the point
// (x, y) on the box `from`: the way between the centres along the direction, and twice the gap
// between the two boxes across it (none where they stand level, as a wide slider under a switch
// does). False when it does not lie that way (90 degrees off or more) or is the frame the point
// rests on. One weight over the whole half, so that the next row of a list is nearer than the
// one after it whichever of its widgets lies to the side.
bool weigh(double x, double y, const Span& from, double cx, double cy, const Span& to,
           double direction, double& score) {
  const double d = point_distance(x, y, cx, cy);
  if (d < 1) return false;
  const double off = angle_difference(point_direction(x, y, cx, cy), direction);
  if (std::fabs(off) >= 90) return false;
  const bool vertical = vertical_move(direction);
  const double along = vertical ? std::fabs(cy - y) : std::fabs(cx - x);
  const double gap = vertical ? std::max({0.0, to.left - from.right, from.left - to.right})
                              : std::max({0.0, to.top - from.bottom, from.top - to.bottom});
  score = along + 2 * gap;
  return true;
}

// Whether a frame weighed `score` at `dist` from the point goes before the best so far: the
// lighter, and of two as heavy the nearer.
bool lighter(double score, double dist, double best_score, double best_dist) {
  return score < best_score || (score == best_score && dist < best_dist);
}

}  // namespace

bool gamepad_focus_nearest(double x, double y, double& out_x, double& out_y) {
  bool found = false;
  double best = 0;
  for (const Spot& s : focusable()) {
    const double d = point_distance(x, y, s.x, s.y);
    if (!found || d < best) {
      found = true;
      best = d;
      out_x = s.x;
      out_y = s.y;
    }
  }
  return found;
}

namespace {

// The focusable frame to move to from the point in the direction, and its weight; false when
// none lies that way.
bool best_in_view(double x, double y, double direction, Spot& out, double& out_score) {
  const std::vector<Spot> spots = focusable();
  // Sideways, a frame inside a selectable one (a row of a list) keeps the focus in that frame:
  // left and right there belong to the row's own widgets.
  const bool sideways = sideways_move(direction);
  Trellane* at = frame_at(x, y);
  Trellane* row = sideways ? row_of_widget(at) : nullptr;
  const Span from = span_of(at, x, y);
  bool found = false;
  double best_dist = 0;
  for (const Spot& s : spots) {
    if (row && selectable_around(s.frame) != row) continue;
    // A frame holding the one the focus rests on (a popup that takes clicks on its free space)
    // lies in no direction from it.
    if (holds(s.frame, at)) continue;
    double score = 0;
    if (!weigh(x, y, from, s.x, s.y, span_of(s.frame, s.x, s.y), direction, score)) continue;
    const double dist = point_distance(x, y, s.x, s.y);
    if (!found || lighter(score, dist, out_score, best_dist)) {
      found = true;
      out_score = score;
      best_dist = dist;
      out = s;
    }
  }
  return found;
}

// The frame of the scroll host of the frame at the point that lies out of view in the
// direction, nearest by weight, and that weight; nullptr when there is none.
Trellane* best_scrolled(double x, double y, double direction, double& out_score) {
  Trellane* current = frame_at(x, y);
  const Trellane* host = current ? struct_cast<Trellane>(current->scroller_host) : nullptr;
  if (!host) return nullptr;
  // Sideways from a row's widget there is nothing to scroll to outside the row.
  const bool sideways = sideways_move(direction);
  Trellane* row = sideways ? row_of_widget(current) : nullptr;
  const Span from = span_of(current, x, y);
  Trellane* best = nullptr;
  double best_dist = 0;
  for (Trellane* f : interactive_frames(true)) {
    if (f == current || struct_cast<Trellane>(f->scroller_host) != host) continue;
    if (row && selectable_around(f) != row) continue;
    double cx = 0, cy = 0;
    if (!centre_of(*f, cx, cy) || front_most_at_centre(*f, cx, cy)) {
      continue;  // no place to go to, or in view: the plain step weighs it
    }
    double score = 0;
    if (!weigh(x, y, from, cx, cy, span_of(f, cx, cy), direction, score)) continue;
    const double dist = point_distance(x, y, cx, cy);
    if (!best || lighter(score, dist, out_score, best_dist)) {
      best = f;
      out_score = score;
      best_dist = dist;
    }
  }
  return best;
}

}  // namespace

bool gamepad_focus_towards(double x, double y, double direction, double& out_x, double& out_y) {
  Spot best{};
  double score = 0;
  if (!best_in_view(x, y, direction, best, score)) return false;
  out_x = best.x;
  out_y = best.y;
  return true;
}

bool gamepad_focus_scroll_towards(double x, double y, double direction) {
  double score = 0;
  Trellane* best = best_scrolled(x, y, direction, score);
  if (!best) return false;
  // A frame in view that way and nearer takes the focus instead.
  Spot shown{};
  double shown_score = 0;
  if (best_in_view(x, y, direction, shown, shown_score) && shown_score <= score) return false;
  const bool vertical = vertical_move(direction);
  const double extent = vertical ? GUIHEIGHT : GUIWIDTH;
  tl_scroll_frame_to_position(best->id, vertical ? 1 : 0, extent * 0.5, false, extent * 0.15);
  scrolling_to = engine::string(best->id);
  scrolling_steps = 120;
  scrolling_last_x = scrolling_last_y = -1;
  return true;
}

void gamepad_focus_start_on(const Value& id) {
  starting_on = id.is_string() ? id.str() : std::string();
  starting_steps = 120;
  starting_last_x = starting_last_y = -1;
}

void gamepad_focus_step() {
  if (!static_cast<bool>(GAMEPAD_ACTIVE) || !player_using_gamepad(0)) {
    starting_on.clear();
    return;
  }
  Cursor* cursor = player_cursor();
  if (!cursor) return;
  cursor->set_state(InputState::none);
  const double x = real(cursor->x), y = real(cursor->y);
  double tx = x, ty = y;
  if (!starting_on.empty()) {
    // A screen opening on its first choice: the focus waits for that frame to stand still in
    // front (a popup grows in), then rests on it. Navigation meanwhile goes on as usual.
    Trellane* f = tl_exists(Value(starting_on)) ? tl_frame(Value(starting_on)) : nullptr;
    double cx = 0, cy = 0;
    const bool shown = f && shown_at_centre(*f, cx, cy);
    const bool settled = shown && cx == starting_last_x && cy == starting_last_y;
    starting_last_x = cx;
    starting_last_y = cy;
    if (settled) {
      cursor->set_position(cx, cy);
      starting_on.clear();
      copy_press_state(*cursor);
      return;
    }
    if (!f || --starting_steps <= 0) starting_on.clear();
  }
  if (!scrolling_to.empty()) {
    // The focus follows the frame its scroll host is bringing into view, and rests on it once
    // it stands still in front.
    Trellane* f = tl_exists(Value(scrolling_to)) ? tl_frame(Value(scrolling_to)) : nullptr;
    double cx = 0, cy = 0;
    const bool front = f && front_most_at_centre(*f, cx, cy);
    if (f) cursor->set_position(cx, cy);
    const bool settled = front && cx == scrolling_last_x && cy == scrolling_last_y;
    scrolling_last_x = cx;
    scrolling_last_y = cy;
    if (settled) select_entered(nullptr, cx, cy);
    if (!f || settled || --scrolling_steps <= 0) scrolling_to.clear();
    copy_press_state(*cursor);
    return;
  }
  if (tl_get_at_position(x, y).is_undefined()) {
    if (icebox_attempt("gamepad_focus_seek", 0.25) && gamepad_focus_nearest(x, y, tx, ty)) {
      cursor->set_position(tx, ty);
      select_entered(nullptr, tx, ty);
    }
  } else {
    for (const Direction& d : kDirections) {
      if (!ui_navigate(d.action, d.degrees, d.action)) continue;
      if (!gamepad_focus_scroll_towards(x, y, d.degrees) &&
          gamepad_focus_towards(x, y, d.degrees, tx, ty)) {
        Trellane* from = frame_at(x, y);
        cursor->set_position(tx, ty);
        select_entered(from, tx, ty);
      }
      break;
    }
  }
  copy_press_state(*cursor);
}

}  // namespace skirmada
