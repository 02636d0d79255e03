/*
 * Moves the offsets of scroll areas whose whole state sits in sc_ arrays of the calling instance,
 * reached by name through get and put. In scroll_check the inputs change a target, and a drag
 * keeps its latest targets so that the release can turn them into a speed. A closing step adds
 * that speed, clamps the target and eases the offset toward it. Scroll_init must have run for an
 * index first, because the pairs it stores are then changed in place.
 */
#include "src/ui/scroll_areas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/instance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/gamepad/gamepad_hotkeys.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/platform_checks.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;
using tl_detail::fge;
using tl_detail::fgt;
using tl_detail::fle;
using tl_detail::flt;

namespace {

Value arg_at(Args args, size_t i) { return i < args.size() ? args[i] : Value(); }

// The instance's array of that name, made when missing.
Value sc(std::string_view name) {
  // Everything is looked up on the current self, so all calls for one area have to run with the
  // same instance as self.
  const Value self_id = Value(self);
  Value v = variable_instance_get(self_id, name);
  if (!v.is_array()) {
    v = array_create(0);
    variable_instance_set(self_id, name, v);
  }
  return v;
}

// Element i of the named variable (index i of a per-area array).
Value get(std::string_view name, double i) { return array_get(sc(name), i); }
void put(std::string_view name, double i, const Value& v) { array_set(sc(name), i, v); }
// Axis a of the per-axis pair at index i.
double get2(std::string_view name, double i, int a) { return get(name, i).at(a).number(); }
// Changes the stored pair itself and does not write it back, so the pair must exist before the
// first call.
void put2(std::string_view name, double i, int a, double v) {
  array_set(get(name, i), a, Value(v));
}
bool allowed(double i, int a) {
  return static_cast<bool>(get(std::string_view("sc_allow"), i).at(a));
}

}  // namespace

void scroll_init(Args args) {
  const double i = arg_at(args, 0).number();
  put("sc_allow", i, array_of({arg_at(args, 1), arg_at(args, 2)}));
  put("sc_gplaxis", i, arg_at(args, 3));
  put("sc_gpraxis", i, arg_at(args, 4));
  put("sc_gpdpad", i, arg_at(args, 5));
  put("sc_hk_up", i, arg_at(args, 6));
  put("sc_hk_down", i, arg_at(args, 7));
  put("sc_hk_left", i, arg_at(args, 8));
  put("sc_hk_right", i, arg_at(args, 9));
  put("sc_mwheel_vert", i, arg_at(args, 10));
  put("sc_min", i, array_of({arg_at(args, 11), arg_at(args, 13)}));
  put("sc_max", i, array_of({arg_at(args, 12), arg_at(args, 14)}));
  put("sc_scrolling", i, array_of({false, false}));
  const Value wheel = arg_at(args, 15);
  put("sc_mousewheel_distance", i, wheel.is_undefined() ? Value(GUI_YCENTER) : wheel);
  put("sc_click_cooldown", i, 0.1);
  put("sc_clicktimer", i, 0.0);
  put("sc_device", i, -1.0);
  for (const char* name : {"sc_offset", "sc_targ", "sc_last", "sc_anchor", "sc_speed"}) {
    // A new pair is made for each name; one shared pair would make offset, target and speed
    // overwrite each other.
    put(name, i, array_of({0.0, 0.0}));
  }
  put("sc_lastpositions", i, array_of({ds_list_create(), ds_list_create()}));
}

double scroll_check(Args args) {
  const double i = arg_at(args, 0).number();
  const double left = arg_at(args, 1).number(), top = arg_at(args, 2).number();
  const double right = arg_at(args, 3).number(), bottom = arg_at(args, 4).number();
  const bool left_stick_only = static_cast<bool>(arg_at(args, 5));
  const bool cursor_inside = static_cast<bool>(arg_at(args, 6));
  const auto inside = [&](double x, double y) {
    return point_in_rectangle(x, y, left, top, right, bottom);
  };
  double result = -1;

  // Wheel.
  const int w = static_cast<bool>(get("sc_mwheel_vert", i)) ? 1 : 0;
  if (allowed(i, w)) {
    const double cx = tl_cursor_x().number(), cy = tl_cursor_y().number();
    const double step = get("sc_mousewheel_distance", i).number();
    if (mouse_wheel_up() && inside(cx, cy)) put2("sc_targ", i, w, get2("sc_targ", i, w) + step);
    if (mouse_wheel_down() && inside(cx, cy)) put2("sc_targ", i, w, get2("sc_targ", i, w) - step);
  }

  // Hotkeys.
  const double step = GUIHEIGHT * SECONDS_SINCE_UPDATE.number() * 1.75;
  // The step comes to 1.75 GUI heights per second whatever the frame rate: 35 for a height of 1000
  // and a frame of 0.02 s.
  if (on_desktop(false) || on_android(false)) {
    const struct {
      const char* name;
      int axis;
      double sign;
    } keys[] = {
        {"sc_hk_up", 1, 1}, {"sc_hk_down", 1, -1}, {"sc_hk_left", 0, -1}, {"sc_hk_right", 0, 1}};
    for (const auto& k : keys) {
      const double code = get(k.name, i).number();
      if (code != -1 && keyboard_check(code)) {
        put2("sc_targ", i, k.axis, get2("sc_targ", i, k.axis) + k.sign * step);
      }
    }
  }

  // Gamepads.
  if (ds_exists(ACTIVE_GAMEPADS, ds_type_list) && ds_list_size(ACTIVE_GAMEPADS) > 0) {
    double mx = 0, my = 0;
    const double deadzone = GAMEPAD_DEADZONE.number();
    const auto length = [](double x, double y) { return std::hypot(x, y); };
    for (double g = 0; g < ds_list_size(ACTIVE_GAMEPADS); ++g) {
      if (cursor_inside && !inside(cursor_x(g).number(), cursor_y(g).number())) continue;
      // The left-stick-only flag turns the left stick on even when the area has it off, and shuts
      // out the right stick but not the d-pad.
      if (static_cast<bool>(get("sc_gplaxis", i)) || left_stick_only) {
        const Value s = get_gamepad_axis(g, gp_axislh, gp_axislv);
        mx = s.at(0).number();
        my = -s.at(1).number();
      }
      if (static_cast<bool>(get("sc_gpraxis", i)) && !left_stick_only) {
        const Value s = get_gamepad_axis(g, gp_axisrh, gp_axisrv);
        if (fgt(length(s.at(0).number(), s.at(1).number()), length(mx, my))) {
          mx = s.at(0).number();
          my = -s.at(1).number();
        }
      }
      if (static_cast<bool>(get("sc_gpdpad", i))) {
        const Value s = get_gamepad_axis(g, -1, -1, true);
        if (fgt(length(s.at(0).number(), s.at(1).number()), length(mx, my))) {
          mx = s.at(0).number();
          my = -s.at(1).number();
        }
      }
      // The first pad past the deadzone decides and later pads are not read. The length covers
      // both axes, so a slight sideways part of a strong push still counts.
      if (fge(length(mx, my), deadzone)) break;
    }
    if (fge(length(mx, my), deadzone)) {
      if (allowed(i, 0)) put2("sc_targ", i, 0, get2("sc_targ", i, 0) + mx * step);
      if (allowed(i, 1)) put2("sc_targ", i, 1, get2("sc_targ", i, 1) + my * step);
    }
  }

  // Press.
  const Value lists = get("sc_lastpositions", i);
  if (get("sc_device", i).number() == -1 && fle(get("sc_click_cooldown", i).number(), 0)) {
    put("sc_clicktimer", i, 0.0);
    for (double d = 0; d <= 4; ++d) {
      const double px = device_mouse_x_to_gui(d), py = device_mouse_y_to_gui(d);
      if (!device_mouse_check_button_pressed(d, mb_left) || !inside(px, py)) continue;
      for (int a = 0; a < 2; ++a) {
        if (!allowed(i, a)) continue;
        put2("sc_anchor", i, a, a == 0 ? px : py);
        // The drag starts from the offset on display, not from the target, which may be ahead of
        // it while the area is still easing.
        put2("sc_last", i, a, get2("sc_offset", i, a));
        put("sc_device", i, d);
        // Positions left from an earlier drag would otherwise count in the speed of the next
        // release.
        ds_list_clear(lists.at(a));
      }
    }
  }

  // Hold or release.
  const double device = get("sc_device", i).number();
  if (device != -1) {
    put("sc_clicktimer", i, get("sc_clicktimer", i).number() + SECONDS_SINCE_UPDATE.number());
    const double q[2] = {device_mouse_x_to_gui(device), device_mouse_y_to_gui(device)};
    if (device_mouse_check_button(device, mb_left)) {
      for (int a = 0; a < 2; ++a) {
        if (!allowed(i, a)) continue;
        // With an offset of -200 at the press, the anchor at 400 and the pointer now at 350, the
        // target is -250.
        const double target = get2("sc_last", i, a) + (q[a] - get2("sc_anchor", i, a));
        put2("sc_targ", i, a, target);
        const Value list = lists.at(a);
        ds_list_insert(list, 0, target);
        if (ds_list_size(list) > 3) ds_list_delete(list, ds_list_size(list) - 1);
      }
    } else {
      for (int a = 0; a < 2; ++a) {
        const Value list = lists.at(a);
        const double n = ds_list_size(list);
        // The speed is the newest target minus the oldest: 30, 18 and 10 give 20. With fewer than
        // two samples the speed stays as it was.
        if (n > 1) {
          put2("sc_speed", i, a,
               ds_list_find_value(list, 0).number() - ds_list_find_value(list, n - 1).number());
        }
      }
      // Travel is measured to the target, which the previous check has clamped, so dragging
      // against a bound adds nothing to it.
      const double travel = point_distance(get2("sc_last", i, 0), get2("sc_last", i, 1),
                                           get2("sc_targ", i, 0), get2("sc_targ", i, 1));
      if (fle(get("sc_clicktimer", i).number(), 0.3) && flt(travel, 30)) result = device;
      put("sc_device", i, -1.0);
    }
  }

  // Glide and ease.
  for (int a = 0; a < 2; ++a) {
    array_set(get("sc_scrolling", i), a, Value(false));
    if (!allowed(i, a)) continue;
    // Without other input a speed of 20 adds 20, then 18.6, then about 17.3, in total near 286
    // unless a bound stops it. The decay is per check, not per second.
    double target = get2("sc_targ", i, a) + get2("sc_speed", i, a);
    put2("sc_speed", i, a, get2("sc_speed", i, a) * 0.93);
    target = std::max(target, get2("sc_min", i, a));
    // The upper bound is applied last, so it wins when the minimum is greater than the maximum.
    target = std::min(target, get2("sc_max", i, a));
    // Storing the clamped value keeps the target from piling up beyond a bound, which would delay
    // the way back.
    put2("sc_targ", i, a, target);
    const double offset = get2("sc_offset", i, a);
    const double eased = offset + tween(offset, target, 0.4);
    put2("sc_offset", i, a, eased);
    if (fgt(std::fabs(target - eased), 1)) array_set(get("sc_scrolling", i), a, Value(true));
  }

  // Counted down after the press test: with frames of 0.04 s a fresh area goes 0.1, 0.06, 0.02, 0
  // and can take its first press in the fourth check.
  put("sc_click_cooldown", i,
      std::max(0.0, get("sc_click_cooldown", i).number() - SECONDS_SINCE_UPDATE.number()));
  return result;
}

void scroll_set_minmax(const Value& index, const Value& x_min, const Value& x_max,
                       const Value& y_min, const Value& y_max) {
  const double i = index.number();
  put("sc_min", i, array_of({x_min, y_min}));
  put("sc_max", i, array_of({x_max, y_max}));
}

void scroll_cleanup() {
  const Value self_id = Value(self);
  // Read directly instead of through sc, which would create the array on an instance that has no
  // areas.
  const Value lists = variable_instance_get(self_id, "sc_lastpositions");
  const double n = lists.is_array() ? array_length(lists) : 0;
  for (double i = 0; i < n; ++i) {
    const Value pair_lists = array_get(lists, i);
    // The destroyed lists stay in sc_lastpositions, so the area must go through scroll_init before
    // another check.
    ds_list_destroy(pair_lists.at(0));
    ds_list_destroy(pair_lists.at(1));
  }
}

}  // namespace skirmada
