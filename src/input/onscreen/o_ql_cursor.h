#pragma once
// The drawn game cursor: the one writer of CURSOR. Each begin step it turns the mouse (player 0,
// while player 0 has no gamepad) and the sticks of the players with a gamepad into the
// positions and press states of their cursors, highlights the button or interface item under
// each pointer and presses plain buttons for gamepad players; in Draw GUI End (keyboard-and-
// mouse input mode only, never on Android) it draws each player's image stack with the
// visibility timer as alpha.
//
// A stick-driven pointer starts from cursor_minspeed when the stick leaves the dead zone and
// gains cursor_accel per second at unit deflection up to cursor_maxspeed (both times
// CURSOR_SPEED_MODIFIER); the speeds come from RESOLUTION_SAFE_WIDTH when the instance is made.
// The visibility timer is 1.1 while a pointer is shown (2 on a frame the mouse moved), falls by
// 5 per second while the mouse pointer is hidden and by 1.5 per second of every drawn frame.
//
// In gamepad mode, where the pointer is hidden, the begin step ends with gamepad_focus_step: the
// cursor moves between the frames of a menu.
//
// One persistent instance serves every screen (skd_cursor_spawn makes it); it is created after
// the input object, so its begin step sees this frame's sticks and actions.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ql_cursor : public engine::Instance {
 public:
  // Bound to the instance in Create: (count) -> count distinct new empty arrays.
  engine::Value _array_of_cursor_sprite_arrays;
  engine::Value cursor_maxspeed = 0;  // GUI pixels per second
  engine::Value cursor_minspeed = 0;
  engine::Value cursor_accel = 0;  // pixels per second per second at unit deflection
  engine::Value joystick_id = 0;   // which stick of each player drives the pointer (0 or 1)
  // Per player (as many as CURSOR has at creation):
  engine::Value cursor_sprites;  // arrays of QlCursorImage, drawn first to last
  engine::Value cursor_speed;
  engine::Value cursor_scale;
  engine::Value cursor_scale_base;
  engine::Value cursor_rotation;
  engine::Value cursor_show_timer;  // the images' alpha
  // Bound to the instance in Create: () keeps the instance in front of confirmation windows;
  // (player) draws that player's image stack.
  engine::Value _ql_cursor_update_depth;
  engine::Value _ql_cursor_draw;

  void on_create() override;
  void on_begin_step() override;
  void on_draw_gui_end() override;

  // What the bound methods run.
  engine::Value array_of_cursor_sprite_arrays(double count) const;
  void update_depth();
  void draw_player(double player);

 private:
  void drive_gamepad_pointers(double players, double dt);
  void drive_mouse_pointer(bool visible, double dt);
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_ql_cursor_register();
// The registered object; the engine's error before o_ql_cursor_register has run.
engine::Value o_ql_cursor_object();

}  // namespace skirmada
