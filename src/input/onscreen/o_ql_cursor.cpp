/*
 * Moves, presses and draws the pointers of the players. The begin step clears last frame's button
 * highlights and press states, then lets sticks drive the gamepad players' cursors and the mouse
 * drive player 0's when that player has no gamepad; both passes highlight what lies under the
 * pointer. The cursors themselves live in the shared CURSOR list, while speed, scale, rotation and
 * visibility sit here in parallel arrays indexed by player. The end of the GUI draw paints each
 * pointer, using its timer as opacity, and then lets that timer run down.
 */
#include "src/input/onscreen/o_ql_cursor.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "engine/input/mouse.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/instances/object_types.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepad_activation.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/gamepad/joycon_scrollmod_held.h"
#include "src/input/onscreen/gamepad_focus.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/input/onscreen/ql_cursor_image.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/platform/platform_checks.h"
#include "src/startup/init_qlory.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_buttons.h"
#include "src/ui/buttons/ql_interface_items.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "src/ui_kit/o_confirmation_window.h"

namespace skirmada {

using namespace engine;

namespace {

// The UI clock's frame time in seconds.
double ui_seconds() { return TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0; }

// The action that presses a gamepad player's pointer.
const Value& cursor_press() {
  // Built on the first call and reused, so the checks for each player share one Value.
  static const Value id("cursor_press");
  return id;
}

// Element i of a per-player array of numbers, as a reference for writing.
Value& slot(Value& array, double i) { return array_items(array)[static_cast<size_t>(i)]; }

}  // namespace

void o_ql_cursor::on_create() {
  // The bound methods keep the instance's id and look it up at every call, so a call made after
  // the pointer is gone finds nothing and has no effect.
  const Value me = id;
  _array_of_cursor_sprite_arrays = method(me, [](const Value& self, Args a) -> Value {
    auto* c = instance_get<o_ql_cursor>(self);
    return c ? c->array_of_cursor_sprite_arrays(real(arg(a, 0))) : array_create(0);
  });
  // Speeds are in GUI units per second and scale with the safe width as it is at creation. A width
  // of 1000 gives a maximum of 1200, a minimum of 240 and an acceleration of 3600, so full
  // deflection takes about 0.27 seconds to reach top speed.
  cursor_maxspeed = RESOLUTION_SAFE_WIDTH * Value(1.2);
  cursor_minspeed = cursor_maxspeed * Value(0.2);
  cursor_accel = cursor_maxspeed * Value(3);
  joystick_id = 0;
  // CURSOR must be filled before this object is created, since its length sizes every per-player
  // array below.
  const double players = array_length(CURSOR);
  for (double i = 0; i < players; ++i) cursor_set_state(i, 0);
  cursor_sprites = array_of_cursor_sprite_arrays(players);
  cursor_speed = array_create(players, cursor_minspeed);
  cursor_scale = array_create(players, 1);
  cursor_scale_base = array_create(players, 1);
  cursor_rotation = array_create(players, 0);
  cursor_show_timer = array_create(players, 0);
  _ql_cursor_update_depth = method(me, [](const Value& self, Args) -> Value {
    if (auto* c = instance_get<o_ql_cursor>(self)) c->update_depth();
    return undefined;
  });
  _ql_cursor_draw = method(me, [](const Value& self, Args a) -> Value {
    if (auto* c = instance_get<o_ql_cursor>(self)) c->draw_player(real(arg(a, 0)));
    return undefined;
  });
}

Value o_ql_cursor::array_of_cursor_sprite_arrays(double count) const {
  // The function runs once per element, so each player gets a separate image list and adding to
  // one leaves the others alone.
  return array_create_ext(
      count, function_create("__array_of_cursor_sprite_arrays",
                             [](const Value&, Args) -> Value { return array_create(0); }));
}

// Puts the pointer in front of every open confirmation window and the entries it sorts. A window
// at depth -16000 with 3 entries gives -16004. The search starts from the current depth, so this
// can only lower it.
void o_ql_cursor::update_depth() {
  double d = depth;
  with<o_confirmation_window>(o_confirmation_window_object(), [&d](o_confirmation_window& w) {
    d = std::min(d, w.depth - array_length_safe(w.depth_sorting) - 1);
  });
  depth = d;
}

void o_ql_cursor::on_begin_step() {
  update_depth();
  // Highlights last one frame: they are cleared here first, and the pointer passes below set them
  // again for whatever is under a pointer now.
  with<o_button>(o_button_object(), [](o_button& b) { b.highlighted = false; });

  const bool keyboard_showing = tl_virtual_keyboard_showing();
  bool visible = cursor_get_visible() && !keyboard_showing;
  if (static_cast<bool>(GAMEPAD_ACTIVE) && instance_exists(o_generic_keyboard_object())) {
    visible = false;
  }
  // visible decides whether a pointer shows, live whether input counts. Losing window focus on
  // desktop ends live but leaves visible alone, so the pointer stays drawn while gamepad input is
  // ignored.
  bool live = !keyboard_showing;
  if (on_desktop(false) && !window_has_focus()) live = false;

  // Positions of ACTIVE_GAMEPADS are players; a list longer than the per-player arrays (which
  // the activation never makes) is read only as far as they go.
  const double players =
      std::min(detail::active_gamepads_count(), array_length_safe(cursor_show_timer));
  // States are cleared even when the gamepad pass is skipped below, so a press cannot linger and
  // be read again in later frames.
  for (double i = 0; i < players; ++i) {
    if (detail::active_gamepad_slot(i) != -1) cursor_set_state(i, InputState::none);
  }
  const double dt = ui_seconds();
  // Gamepads need both conditions, but the mouse pass also runs while hidden, because it has to
  // track the position and fade the pointer out.
  if (visible && live) drive_gamepad_pointers(players, dt);
  if (!player_using_gamepad(0)) drive_mouse_pointer(visible, dt);
  // In gamepad mode the hidden pointer moves between the menus' frames instead.
  if (static_cast<bool>(GAMEPAD_ACTIVE) && live && !instance_exists(o_generic_keyboard_object())) {
    gamepad_focus_step();
  }
}

void o_ql_cursor::drive_gamepad_pointers(double players, double dt) {
  const double deadzone = real(GAMEPAD_DEADZONE);
  const double modifier = real(CURSOR_SPEED_MODIFIER);
  const double max_speed = real(cursor_maxspeed) * modifier;
  for (double i = 0; i < players; ++i) {
    if (detail::active_gamepad_slot(i) == -1) continue;
    // Refreshed every frame, this keeps the pointer fully opaque. Once the refresh stops, the 1.5
    // per second taken off while drawing fades it from 1.1 to 0 in about 0.73 seconds.
    slot(cursor_show_timer, i) = 1.1;
    // While the modifier is held the pointer stays visible but neither moves nor presses.
    if (joycon_scrollmod_held(i)) continue;
    double jx = 0, jy = 0;
    if (const Joystick* j = detail::joystick_at(i, real(joystick_id))) {
      jx = real(j->x);
      jy = real(j->y);
    }
    // Rescales deflection so that movement starts from zero at the edge of the dead zone. With a
    // dead zone of 0.2, a deflection of 0.6 gives 0.5 and a resting stick gives -0.25. The dead
    // zone must be below 1.
    const double amount = (point_distance(0, 0, jx, jy) - deadzone) / (1 - deadzone);
    Value& speed = slot(cursor_speed, i);
    // Speed builds up while the stick is pushed, faster with more deflection, and drops straight
    // back to the minimum on release, so each new push starts slowly enough for fine aiming.
    if (amount > 0) {
      speed = std::min(max_speed, real(speed) + amount * real(cursor_accel) * dt * modifier);
    } else {
      speed = cursor_minspeed;
    }
    // Deflection counts again here on top of the acceleration. Half deflection at speed 600 over
    // 0.016 seconds moves 4.8 units; inside the dead zone the result is not positive and the
    // pointer stays put.
    const double dist = real(speed) * amount * dt;
    Cursor* cur = struct_cast<Cursor>(cursor_get(i));
    if (!cur) continue;
    if (dist > 0) {
      const double dir = point_direction(0, 0, jx, jy);
      cur->set_position(real(cur->x) + lengthdir_x(dist, dir),
                        real(cur->y) + lengthdir_y(dist, dir));
    }
    // The first match wins, so the frame of a press reads as pressed even if the action also
    // counts as held. With no match the state stays at none from the begin step.
    if (input_pressed(cursor_press(), false, i)) {
      cur->set_state(InputState::pressed);
    } else if (input_held(cursor_press(), i)) {
      cur->set_state(InputState::held);
    } else if (input_released(cursor_press(), i)) {
      cur->set_state(InputState::released);
    }
    // Tested after the move, so the highlight belongs to the position that will be drawn.
    const Value item = get_interface_item_at_pos(real(cur->x), real(cur->y));
    auto* it = item == Value(noone) ? nullptr : instance_get<o_interface_item>(item);
    if (!it || !static_cast<bool>(it->active)) continue;
    it->highlighted = true;
    // Only the frame of the press goes on, so sliding onto a button with the action held does not
    // press it.
    if (cur->state != Value(InputState::pressed)) continue;
    if (!parent_heirarchy_contains(o_button_object(), it->object_index)) continue;
    auto* button = dynamic_cast<o_button*>(it);
    // Buttons tied to a scroller or needing a hold are highlighted but get no press from here.
    if (button && button->qlscroller_listener == Value(-1) && button->hold_maxtime == Value(0)) {
      button->register_press(i);
    }
  }
}

void o_ql_cursor::drive_mouse_pointer(bool visible, double dt) {
  Cursor* cur = struct_cast<Cursor>(cursor_get(0));
  if (!cur || array_length_safe(cursor_show_timer) < 1) return;
  // Player 0 is not on a gamepad here, so this pass clears the state itself before reading the
  // mouse.
  cur->set_state(InputState::none);
  Value& timer = slot(cursor_show_timer, 0);
  if (visible) {
    timer = 1.1;
  } else {
    if (cursor_is_locked()) window_mouse_set(window_get_width() / 2, window_get_height() / 2);
    // Together with the 1.5 per second lost while drawing, a hidden pointer fades at 6.5 per
    // second, going from 1.1 to 0 in about 0.17 seconds.
    timer = real(timer) - 5 * dt;
  }
  const double mx = device_mouse_x_to_gui(0), my = device_mouse_y_to_gui(0);
  // The comparison needs the previous position, so it must come before set_position. A pointer
  // hidden right after moving starts its fade from 2 and lingers a little longer.
  if ((Value(mx) != cur->x || Value(my) != cur->y) && visible) timer = 2;
  cur->set_position(mx, my);
  if (device_mouse_check_button_pressed(0, mb_left)) {
    cur->set_state(InputState::pressed);
  } else if (device_mouse_check_button(0, mb_left)) {
    cur->set_state(InputState::held);
  } else if (device_mouse_check_button_released(0, mb_left)) {
    cur->set_state(InputState::released);
  }
  // Hovering only sets the highlight; unlike the gamepad pass, no press is registered with the
  // button here.
  if (!using_touchscreen() && visible) {
    const Value b = get_button_at_pos(real(cur->x), real(cur->y));
    auto* button = b == Value(noone) ? nullptr : instance_get<o_button>(b);
    if (button && static_cast<bool>(button->active)) button->highlighted = true;
  }
}

void o_ql_cursor::on_draw_gui_end() {
  // Returning early also pauses the scale easing and the timer below, since both advance only when
  // pointers are drawn.
  if (!using_keyboard() || on_android(false)) return;
  const double dt = ui_seconds();
  const double channels = std::min(num_input_channels(), array_length_safe(cursor_show_timer));
  for (double i = 0; i < channels; ++i) {
    draw_player(i);
    Value& scale = slot(cursor_scale, i);
    // Closes a quarter of the gap to normal size per draw, whatever the frame time: 1.4 becomes
    // 1.3, then 1.225.
    scale = lerp(real(scale), 1, 0.25);
    Value& timer = slot(cursor_show_timer, i);
    timer = real(timer) - 1.5 * dt;
  }
}

void o_ql_cursor::draw_player(double player) {
  const double p = player;
  // The bound draw method passes on any number it is given, so the range is checked here. Written
  // as a negated test, it also rejects NaN.
  if (!(p >= 0 && p < array_length_safe(cursor_sprites))) return;
  const double scale = real(cursor_scale.at(static_cast<int64_t>(p))) *
                       real(cursor_scale_base.at(static_cast<int64_t>(p)));
  const double rotation = real(cursor_rotation.at(static_cast<int64_t>(p)));
  const double alpha = real(cursor_show_timer.at(static_cast<int64_t>(p)));
  const double x = real(cursor_x(p)), y = real(cursor_y(p));
  // The list as it stands when the drawing starts; an image removed meanwhile is still drawn
  // this once.
  const Value images = cursor_sprites.at(static_cast<int64_t>(p));
  const double count = array_length_safe(images);
  // The count is fixed before the loop, so images added during drawing wait for the next draw, and
  // the second test stops the loop if the list gets shorter. Entries that are not cursor images
  // are skipped.
  for (double k = 0; k < count && k < array_length(images); ++k) {
    if (auto* image = struct_cast<QlCursorImage>(images.at(static_cast<int64_t>(k)))) {
      image->draw(scale, rotation, alpha, x, y);
    }
  }
}

// Persistence carries the pointer and its per-player state from room to room. One field is
// registered under a name with two leading underscores, which C++ reserves, so the member itself
// has only one.
Value o_ql_cursor_register() {
  return object_register<o_ql_cursor>(
      "o_ql_cursor",
      {.depth = -15000,
       .persistent = true,
       .vars = {ENGINE_VAR_AS(o_ql_cursor, _array_of_cursor_sprite_arrays,
                              "__array_of_cursor_sprite_arrays"),
                ENGINE_VAR(o_ql_cursor, cursor_maxspeed), ENGINE_VAR(o_ql_cursor, cursor_minspeed),
                ENGINE_VAR(o_ql_cursor, cursor_accel), ENGINE_VAR(o_ql_cursor, joystick_id),
                ENGINE_VAR(o_ql_cursor, cursor_sprites), ENGINE_VAR(o_ql_cursor, cursor_speed),
                ENGINE_VAR(o_ql_cursor, cursor_scale), ENGINE_VAR(o_ql_cursor, cursor_scale_base),
                ENGINE_VAR(o_ql_cursor, cursor_rotation),
                ENGINE_VAR(o_ql_cursor, cursor_show_timer),
                ENGINE_VAR(o_ql_cursor, _ql_cursor_update_depth),
                ENGINE_VAR(o_ql_cursor, _ql_cursor_draw)}});
}

Value o_ql_cursor_object() { return object_of<o_ql_cursor>(); }

}  // namespace skirmada
