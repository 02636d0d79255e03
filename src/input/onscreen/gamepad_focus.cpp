#include "src/input/onscreen/gamepad_focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/struct.h"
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
#include "src/ui/interface/tl_hit_tests.h"

namespace skirmada {

using namespace engine;

namespace {

struct Spot {
  double x, y;
};

void collect(Trellane& frame, std::vector<Trellane*>& out) {
  if (!tl_detail::truth(frame.active) || !tl_detail::truth(frame.in_hover_region) ||
      frame._overtaken()) {
    return;
  }
  if (tl_detail::truth(frame.interactive)) out.push_back(&frame);
  const auto* children = tl_detail::items_of(frame.children);
  if (!children) return;
  const size_t n =
      std::min(children->size(), static_cast<size_t>(std::max(0.0, frame.num_children.number())));
  for (size_t i = 0; i < n; ++i) {
    Trellane* child = struct_cast<Trellane>((*children)[i]);
    if (child && !tl_detail::truth(child->top_level)) collect(*child, out);
  }
}

// The centres of the frames that can take the focus.
std::vector<Spot> focusable() {
  std::vector<Spot> spots;
  if (!TRELLANEFRAMES) return spots;
  std::vector<Trellane*> frames;
  if (const auto* items = tl_detail::items_of(TRELLANEFRAMES->active_frames)) {
    for (const Value& v : *items) {
      if (Trellane* f = struct_cast<Trellane>(v)) collect(*f, frames);
    }
  }
  for (Trellane* f : frames) {
    const auto* edge = struct_cast<TrellaneBox>(f->edge);
    if (!edge) continue;
    const double x = real(edge->xcenter), y = real(edge->ycenter);
    const Value front = tl_get_at_position(x, y);
    if (front.is_struct_value() && struct_cast<Trellane>(front) == f) spots.push_back({x, y});
  }
  return spots;
}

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

bool gamepad_focus_towards(double x, double y, double direction, double& out_x, double& out_y) {
  const std::vector<Spot> spots = focusable();
  for (const double cone : {45.0, 90.0}) {
    bool found = false;
    double best = 0;
    for (const Spot& s : spots) {
      const double d = point_distance(x, y, s.x, s.y);
      if (d < 1) continue;  // the frame the cursor rests on
      const double off = angle_difference(point_direction(x, y, s.x, s.y), direction);
      if (std::fabs(off) >= cone) continue;
      const double rad = off * M_PI / 180;
      const double score = d * std::fabs(std::cos(rad)) + 2 * d * std::fabs(std::sin(rad));
      if (!found || score < best) {
        found = true;
        best = score;
        out_x = s.x;
        out_y = s.y;
      }
    }
    if (found) return true;
  }
  return false;
}

void gamepad_focus_step() {
  if (!static_cast<bool>(GAMEPAD_ACTIVE) || !player_using_gamepad(0)) return;
  Cursor* cursor = player_cursor();
  if (!cursor) return;
  cursor->set_state(InputState::none);
  const double x = real(cursor->x), y = real(cursor->y);
  double tx = x, ty = y;
  if (tl_get_at_position(x, y).is_undefined()) {
    if (icebox_attempt("gamepad_focus_seek", 0.25) && gamepad_focus_nearest(x, y, tx, ty)) {
      cursor->set_position(tx, ty);
    }
  } else {
    for (const Direction& d : kDirections) {
      if (!ui_navigate(d.action, d.degrees, d.action)) continue;
      if (gamepad_focus_towards(x, y, d.degrees, tx, ty)) cursor->set_position(tx, ty);
      break;
    }
  }
  copy_press_state(*cursor);
}

}  // namespace skirmada
