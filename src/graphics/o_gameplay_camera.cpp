/*
 * Chooses what the battle view shows and eases the view there. An End Step measures the HUD
 * margins, grows a Box around the chosen subjects, copies it into bounds, derives the wanted size
 * and zoom, resizes the view about its old centre, and then moves the centre and adds the shake.
 * While GAMEPLAY_STATE is above 1 the framing and zoom are skipped, but position, shake and the
 * listener still run. instance_forced, bias_instance and zoom_forced are cleared at the end of the
 * step, so outside code has to set them again each step to hold them.
 */
#include "src/graphics/o_gameplay_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/object.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/bounds.h"
#include "src/core/geometry/vec2.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/easing.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

Value o_gameplay_camera_register() {
  using C = o_gameplay_camera;
  return object_register<C>(
      "o_gameplay_camera",
      {.vars = {ENGINE_VAR(C, x_target), ENGINE_VAR(C, y_target), ENGINE_VAR(C, width_target),
                ENGINE_VAR(C, height_target), ENGINE_VAR(C, shake), ENGINE_VAR(C, instance_forced),
                ENGINE_VAR(C, bias_instance), ENGINE_VAR(C, zoom_forced),
                ENGINE_VAR(C, death_blow_instance), ENGINE_VAR(C, killer_instance),
                ENGINE_VAR(C, side_margins), ENGINE_VAR(C, manual_control),
                ENGINE_VAR(C, manual_zoom_target), ENGINE_VAR(C, manual_pan_start),
                ENGINE_VAR(C, manual_pan_camera_start), ENGINE_VAR(C, manual_panning),
                ENGINE_VAR(C, bounds)}});
}
Value o_gameplay_camera_object() { return object_of<o_gameplay_camera>(); }

namespace {

constexpr double kKeyC = 67;

// The framing box of one End Step: left, top grow down from 1000000 and right, bottom up from
// -1000000, each edge on its own by every framed extent.
struct Box {
  double left = 1000000, top = 1000000, right = -1000000, bottom = -1000000;
  bool found = false;
  void grow(double l, double r, double t, double b) {
    left = std::min(left, l);
    right = std::max(right, r);
    top = std::min(top, t);
    bottom = std::max(bottom, b);
    found = true;
  }
  // The camera's own box holds what was framed, and stays empty when nothing was.
  void keep_in(const Value& bounds) const {
    Bounds* b = struct_cast<Bounds>(bounds);
    if (b == nullptr) return;
    b->reset();
    if (!found) return;
    // Two opposite corners are enough to span the whole box.
    bounds_add_point(bounds, left, top);
    bounds_add_point(bounds, right, bottom);
  }
};

// A number a framed instance carries (0 when it has none).
double num(const Instance& i, std::string_view name) {
  const Value v = i.get(name);
  return v.is_numeric() ? real(v) : 0;
}

// A HUD frame's edge, by name, when the frame exists.
bool frame_edge(const char* id, const char* side, double& out) {
  // out is written only on success, so callers read it only inside the if that tested the result.
  if (!tl_exists(id)) return false;
  const Value frame = tl_get_frame(id);
  if (!frame.is_struct_value()) return false;
  out = real(frame["visual"]["edge"][side]);
  return true;
}

bool frame_active(const char* id) {
  const Value frame = tl_get_frame(id);
  return frame.is_struct_value() && static_cast<bool>(frame["active"]);
}

double ui_seconds() { return TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0; }

// A single instance framed from its feet (less its height in the air) up by its height.
void frame_single(Box& box, Instance& i, double extra_bottom) {
  const double r = num(i, "radius"), z = num(i, "z"), h = num(i, "height");
  // At x 500, y 500 with radius 20, z 30 and height 100 this frames 480 to 520 across and 370 to
  // 470 down, before extra_bottom.
  box.grow(i.x - r, i.x + r, i.y - z - h, i.y - z + extra_bottom);
}

}  // namespace

void o_gameplay_camera::on_create() {
  bounds = bounds_create();
  audio_listener_position(x, y, 1000);
  _view_update_pos_variables();
  x = real(ARENA_CENTER_X);
  y = real(ARENA_CENTER_Y);
  // The targets start on the centre, so the view has no distance to travel until something is
  // framed.
  x_target = x;
  y_target = y;
  width_target = GUIWIDTH;
  height_target = GUIHEIGHT;
  shake = 0;
  instance_forced = -4;
  bias_instance = -4;
  zoom_forced = undefined;
  death_blow_instance = -4;
  killer_instance = -4;
  side_margins = 0;
  view_set_pos(x - real(VIEW_W) / 2, y - real(VIEW_H) / 2);
  manual_control = false;
  manual_zoom_target = 1;
  manual_pan_start = Value(struct_new<Vec2>(Value(0), Value(0)));
  manual_pan_camera_start = Value(struct_new<Vec2>(Value(0), Value(0)));
  manual_panning = false;
}

void o_gameplay_camera::on_end_step() {
  // 1. Developer hand control.
  if (static_cast<bool>(DEVELOPER_MODE) && keyboard_check_pressed(kKeyC)) {
    manual_control = !manual_control;
    if (manual_control) manual_zoom_target = real(VIEW_W) / GUIWIDTH;
  }
  // 2-4. HUD margins.
  double a = 0.1, mL = 200, mR = 200;
  if (double right; frame_edge("combat_healthbars", "right", right)) mL = 0.9 * right;
  if (double left; frame_active("gameplay_right_sidebar") &&
                   frame_edge("gameplay_right_sidebar", "left", left)) {
    mR = 0.9 * (GUIWIDTH - left);
  }
  // The wider margin serves both sides because the subject is centred: 270 on the left and 200 on
  // the right give 243.
  side_margins = 0.9 * std::max(mL, mR);
  // 5.
  Box box;
  if (GAMEPLAY_STATE <= Value(1)) {
    // 7-8. The subject.
    a = 0.02;
    bool inspecting = false;
    if (!manual_control) {
      // The branches stand in order of priority: an open inspector beats a forced instance, which
      // beats a kill shot, and the living fighters are framed when none of these applies.
      if (tl_exists("dude_inspector")) {
        a = 0.1;
        const Value frame = tl_get_frame("dude_inspector");
        const Value inst = combatant_get_instance(frame["properties"]["dude_id"]);
        if (instance_exists(inst)) {
          if (Instance* i = instance_get<Instance>(inst)) {
            frame_single(box, *i, 0);
            i->set("shader_override", asset_get_index("shd_highlight"));
          }
        }
        // Set even when the inspected instance no longer exists, so an open inspector still keeps
        // the bias below from pulling the centre away.
        inspecting = true;
      } else if (instance_exists(instance_forced)) {
        a = 0.1;
        if (Instance* i = instance_get<Instance>(instance_forced)) frame_single(box, *i, 0);
      } else if (static_cast<bool>(KILL_SHOT)) {
        a = 0.1;
        unpause_game();
        if (instance_exists(death_blow_instance)) {
          if (Instance* i = instance_get<Instance>(death_blow_instance)) {
            frame_single(box, *i, num(*i, "radius"));
          }
        }
      } else {
        a = 0.02;
        with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
          if (f.alive) box.grow(f.x - f.radius, f.x + f.radius, f.y - f.height, f.y + f.radius);
        });
      }
      // Anchors join the box whichever branch above ran, so they also widen the framing of an
      // inspected or forced instance.
      with<o_camera_anchor>(o_camera_anchor_object(), [&](o_camera_anchor& c) {
        box.grow(c.x - c.radius, c.x + c.radius, c.y - c.height, c.y + c.radius);
      });
      if (!static_cast<bool>(KILL_SHOT)) {
        box.top -= 150;
      } else {
        box.left -= 200;
        box.top -= 200;
        box.right += 200;
        box.bottom += 200;
      }
    } else {
      box.found = false;
      a = 0.5;
      // No frame of the battle's interface may lie under the pointer: its panels count as well
      // as its buttons, and in touch mode a button within the UI cursor's touch padding too, so
      // a touch beside a button presses that button and drags no room.
      if (tl_cursor_pressed() && !combat_ui_under_cursor()) {
        manual_pan_start = Value(struct_new<Vec2>(tl_cursor_x(), tl_cursor_y()));
        manual_pan_camera_start = Value(struct_new<Vec2>(Value(x), Value(y)));
        manual_panning = true;
      }
      if (!tl_cursor_held()) {
        manual_panning = false;
      } else if (manual_panning) {
        // Measured from where the press began, not from the last step, so errors do not add up.
        // With a VIEW_GUI_RATIO of 1.5, moving the pointer 100 pixels left puts x_target 150 to
        // the right of its start, and the room follows the pointer.
        x_target = real(manual_pan_camera_start["x"]) +
                   (real(manual_pan_start["x"]) - real(tl_cursor_x())) * real(VIEW_GUI_RATIO);
        y_target = real(manual_pan_camera_start["y"]) +
                   (real(manual_pan_start["y"]) - real(tl_cursor_y())) * real(VIEW_GUI_RATIO);
      }
    }
    // 9-10. The wanted view size, from the box when something was framed.
    box.keep_in(bounds);
    const Bounds* kept = struct_cast<Bounds>(bounds);
    const bool framed = box.found && kept != nullptr;
    // With nothing framed the raw edges give a width of about 2000000, which does not reach
    // width_target because that is assigned only when box.found; the previous target then stays.
    const double w = framed ? real(kept->width) : std::abs(box.left - box.right);
    const double h = framed ? real(kept->height) : std::abs(box.top - box.bottom);
    // Room units per GUI pixel, renewed before use because the margins are in GUI pixels and the
    // box is in room units.
    VIEW_GUI_RATIO = VIEW_W / Value(GUIWIDTH);
    const double ratio = real(VIEW_GUI_RATIO);
    const double ms = side_margins * ratio;
    const double mv = real(RESOLUTION_SAFE_HEIGHT) * 0.06 * ratio;
    const double g = GUIWIDTH / GUIHEIGHT;
    const double s = real(RESOLUTION_SAFE_WIDTH) / real(RESOLUTION_SAFE_HEIGHT);
    double bw, bh;
    // The base size has the GUI's aspect and contains the whole safe resolution. For a safe size
    // of 1600 by 900 and a GUI of 2000 by 1000, g is 2 against about 1.78, so the base is 1800 by
    // 900.
    if (Value(g) >= Value(s)) {
      bw = real(RESOLUTION_SAFE_HEIGHT) * g;
      bh = real(RESOLUTION_SAFE_HEIGHT);
    } else {
      bw = real(RESOLUTION_SAFE_WIDTH);
      bh = real(RESOLUTION_SAFE_WIDTH) / g;
    }
    // The 0.85 floor stops a small box from zooming in too far: with bw 1800, a box 1000 wide and
    // margins of 200 need 1400, so the floor of 1530 wins.
    double tw = std::max(bw * 0.85, w + 2 * ms), th = std::max(bh * 0.85, h + 2 * mv);
    double b = 0.03;
    if (static_cast<bool>(KILL_SHOT)) {
      tw = std::max(bw * 0.6, w + 2 * ms);
      th = std::max(bh * 0.6, h + 2 * mv);
      b = 0.1;
    } else if (tl_exists("dude_inspector")) {
      // A fixed size that ignores the box, so the inspected instance affects only the centre.
      tw = bw * 0.6;
      th = bh * 0.6;
      b = 0.1;
    } else if (const Value nuke = object_get_index("o_nuke_controller");
               object_exists(nuke) && instance_exists(nuke)) {
      tw = std::max(tw, bw * 1.9);
      th = std::max(th, bh * 1.9);
    }
    // Placed after the subject and size choices so that it overrides their shares; hand zoom still
    // sets b to 0.25 below.
    if (static_cast<bool>(AUTO_SCREENSHOTTING)) {
      a = 1;
      b = 1;
    }
    if (box.found) {
      width_target = tw;
      height_target = th;
    }
    // 11. Zoom.
    const double z0 = real(VIEW_W) / bw;
    double zw;
    if (!manual_control) {
      // The larger ratio wins so that both dimensions fit: 2700 over a base of 1800 is 1.5, 990
      // over 900 is 1.1, and the zoom becomes 1.5. A larger zoom shows more of the room, so
      // zoom_forced can widen the view but not narrow it.
      zw = std::max(width_target / bw, height_target / bh);
      if (!zoom_forced.is_undefined()) zw = std::max(zw, real(zoom_forced));
    } else {
      // k is 1 for wheel up, -1 for wheel down and 0 for neither or both; wheel up divides the
      // target and so shows less of the room.
      const int k = static_cast<int>(mouse_wheel_up()) - static_cast<int>(mouse_wheel_down());
      if (k == -1) manual_zoom_target *= 1.2;
      if (k == 1) manual_zoom_target /= 1.2;
      zw = manual_zoom_target;
      b = 0.25;
    }
    const double z = lerp_realtime(z0, zw, b);
    // The centre is read before the resize and put back after it; otherwise the view would grow or
    // shrink from its corner.
    const double cx = view_center_x(), cy = view_center_y();
    view_set_size(std::ceil(bw * z), std::ceil(bh * z));
    view_set_pos(cx - view_w() / 2, cy - view_h() / 2);
    // 12. The centre, a little above the fight's middle, clear of the hotbar.
    double hb = 0;
    if (double top; frame_edge("combat_hotbar", "top", top)) hb = GUIHEIGHT - top;
    if (framed && !manual_control) {
      x_target = real(kept->xcenter);
      // A larger y moves the view down the room, so the fight appears higher on the screen. A
      // hotbar whose top is 200 pixels above the GUI's bottom shifts the centre by 50 pixels'
      // worth of room.
      y_target = real(kept->ycenter) + 0.25 * hb * real(VIEW_GUI_RATIO);
    }
    if (instance_exists(bias_instance) && !inspecting) {
      if (Instance* i = instance_get<Instance>(bias_instance)) {
        a = std::max(a, 0.05);
        // The target moves 30 % of the way to the biased instance: 1000 with an instance at 1500
        // becomes 1150.
        x_target = 0.7 * x_target + 0.3 * i->x;
        y_target = 0.7 * y_target + 0.3 * i->y;
      }
    }
  }
  // 13-14. Position and shake; both draws every frame, x first, as part of the seeded sequence.
  x = lerp_realtime(x, x_target, a);
  y = lerp_realtime(y, y_target, a);
  // When SPD is not above 0 the range collapses to 0, so the view does not shake although both
  // numbers are still drawn. A shake of 1 moves it by up to 20 units each way.
  const double s = SPD > Value(0) ? shake : 0;
  const double jx = random_range(-s, s) * 20;
  const double jy = random_range(-s, s) * 20;
  // The shake is added to the view alone and not to x and y, so it does not feed into the next
  // step's easing.
  view_set_pos(engine::round(x - view_w() * 0.5 + jx), engine::round(y - view_h() * 0.5 + jy));
  // 15-17.
  shake = std::max(0.0, shake - 3 * ui_seconds() * real(VIEW_GUI_RATIO));
  audio_listener_position(x, y, 500);
  instance_forced = -4;
  bias_instance = -4;
  zoom_forced = undefined;
}

}  // namespace skirmada
