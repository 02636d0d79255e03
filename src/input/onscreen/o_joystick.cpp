#include "src/input/onscreen/o_joystick.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/input/mouse.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/joystick.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kPointerDevices = 5;

double lerp_to(const Value& from, double to, double amount) {
  const double a = real(from);
  return a + (to - a) * amount;
}

}  // namespace

void o_joystick::on_create() {
  width = 0;
  height = 0;
  max_radius = GUIHEIGHT * 0.25;
  shrunken_radius = max_radius * Value(0.5);
  radius = shrunken_radius;
  shrunken_scale = radius_usable("o_joystick") ? shrunken_radius / max_radius : Value(0);
  scale = shrunken_scale;
  using_deadzone = true;
  floating = false;
  click_detection_radius = max_radius;
  changing_shape = false;
  my_gamepad_slot = 0;
  color = c_white;
  stick = 0;
  click_device = -1;
  stick_sprite = -1;
  joy_x = 0;
  joy_y = 0;
  x_origin = x;
  y_origin = y;
  joy_xdraw = 0;
  joy_ydraw = 0;
}

bool o_joystick::radius_usable(const char* where) const {
  if (max_radius > Value(0)) return true;
  detail::input_log(std::string(where) + ": a stick needs a max_radius above 0, not", max_radius);
  return false;
}

bool o_joystick::point_in_clickable_area(double px, double py) const {
  if (static_cast<bool>(floating)) return px < 0.35 * GUIWIDTH && py > 0.4 * GUIHEIGHT;
  const double r = real(click_detection_radius);
  if (point_distance(x, y, px, py) < r) return true;
  if (px <= x && py >= y - r) return true;
  return px <= x + r && py >= y;
}

void o_joystick::on_step() {
  if (static_cast<bool>(changing_shape)) return;
  joy_x = 0;
  joy_y = 0;
  if (!static_cast<bool>(floating)) {
    x = real(x_origin);
    y = real(y_origin);
  }
  // Without a usable radius no offset can be measured: the stick stays free and at rest.
  if (!(max_radius > Value(0))) {
    click_device = -1;
    return;
  }
  if (click_device < Value(0)) {
    for (double i = 0; i < kPointerDevices && click_device == Value(-1); ++i) {
      if (!device_mouse_check_button_pressed(i, mb_left)) continue;
      const double px = device_mouse_x_to_gui(i), py = device_mouse_y_to_gui(i);
      if (!point_in_clickable_area(px, py)) continue;
      click_device = i;
      if (static_cast<bool>(floating)) {
        x = px;
        y = py;
      }
    }
  }
  if (click_device >= Value(0)) {
    scale = lerp_to(scale, 1, 0.3);
    const double device = real(click_device);
    if (device_mouse_check_button(device, mb_left)) {
      const double mx = device_mouse_x_to_gui(device), my = device_mouse_y_to_gui(device);
      const double d = std::min(point_distance(x, y, mx, my) / real(max_radius), 1.0);
      const double dir = point_direction(x, y, mx, my);
      joy_x = lengthdir_x(d, dir);
      joy_y = lengthdir_y(d, dir);
    } else {
      click_device = -1;
    }
  } else {
    scale = lerp_to(scale, real(shrunken_scale), 0.2);
  }
  radius = max_radius * scale;
}

void o_joystick::on_draw_gui() {
  if (!(max_radius > Value(0))) return;  // a refused stick has nothing to show
  const double s = real(scale);
  const double r = real(max_radius) * s;
  const double col = real(color);
  draw_set_alpha(0.3 * s);
  draw_circle_colour(x, y, r, col, col, false);
  double dist = 0, dir = 0;
  if (Joystick* j = detail::joystick_at(real(my_gamepad_slot), real(stick))) {
    dist = real(j->distance) * real(radius) * s;
    dir = real(j->direction);
  }
  const double tx = lengthdir_x(dist, dir), ty = lengthdir_y(dist, dir);
  if (click_device == Value(-1)) {
    joy_xdraw = lerp_to(joy_xdraw, tx, 0.5);
    joy_ydraw = lerp_to(joy_ydraw, ty, 0.5);
  } else {
    joy_xdraw = tx;
    joy_ydraw = ty;
  }
  const double kx = x + real(joy_xdraw), ky = y + real(joy_ydraw);
  if (stick_sprite == Value(-1)) draw_circle_colour(kx, ky, real(radius) * 0.3, col, col, false);
  draw_set_alpha(1);
  if (stick_sprite != Value(-1)) draw_sprite_ext(stick_sprite, 0, kx, ky, 1, 1, 0, c_white, 1);
}

void spawn_joystick(const Value& x, const Value& y, const Value& stick, const Value& max_radius,
                    const Value& shrunken_radius, const Value& click_detection_radius,
                    const Value& color, const Value& stick_sprite) {
  auto* j = instance_get<o_joystick>(instance_create(x, y, o_joystick_object()));
  if (!j) return;
  j->stick = stick;
  j->max_radius = max_radius;
  j->shrunken_radius = shrunken_radius;
  j->click_detection_radius =
      click_detection_radius.is_undefined() ? j->max_radius : click_detection_radius;
  j->shrunken_scale =
      j->radius_usable("spawn_joystick") ? j->shrunken_radius / j->max_radius : Value(0);
  j->scale = j->shrunken_scale;
  j->radius = j->shrunken_radius;
  if (!color.is_undefined()) j->color = color;
  if (!stick_sprite.is_undefined()) j->stick_sprite = stick_sprite;
}

Value o_joystick_register() {
  return object_register<o_joystick>(
      "o_joystick",
      {.vars = {
           ENGINE_VAR(o_joystick, width),          ENGINE_VAR(o_joystick, height),
           ENGINE_VAR(o_joystick, max_radius),     ENGINE_VAR(o_joystick, shrunken_radius),
           ENGINE_VAR(o_joystick, radius),         ENGINE_VAR(o_joystick, shrunken_scale),
           ENGINE_VAR(o_joystick, scale),          ENGINE_VAR(o_joystick, using_deadzone),
           ENGINE_VAR(o_joystick, floating),       ENGINE_VAR(o_joystick, click_detection_radius),
           ENGINE_VAR(o_joystick, changing_shape), ENGINE_VAR(o_joystick, my_gamepad_slot),
           ENGINE_VAR(o_joystick, color),          ENGINE_VAR(o_joystick, stick),
           ENGINE_VAR(o_joystick, click_device),   ENGINE_VAR(o_joystick, stick_sprite),
           ENGINE_VAR(o_joystick, joy_x),          ENGINE_VAR(o_joystick, joy_y),
           ENGINE_VAR(o_joystick, x_origin),       ENGINE_VAR(o_joystick, y_origin),
           ENGINE_VAR(o_joystick, joy_xdraw),      ENGINE_VAR(o_joystick, joy_ydraw)}});
}

Value o_joystick_object() { return object_of<o_joystick>(); }

}  // namespace skirmada
