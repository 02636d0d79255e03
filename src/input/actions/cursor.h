#pragma once
// The game cursor: one per player in CURSOR, the position of the player's pointer in GUI
// pixels and in room coordinates, and its press state (an InputState). The drawn cursor moves
// it and copies the state of the action "cursor_press" into it every frame.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class Cursor : public engine::Struct {
 public:
  engine::Value state = 0;
  engine::Value x = 0;        // GUI pixels, within 0 .. GUIWIDTH
  engine::Value y = 0;        // GUI pixels, within 0 .. GUIHEIGHT
  engine::Value x_world = 0;  // room coordinates as of the last set_position
  engine::Value y_world = 0;

  static const engine::StructType& type_info();
  Cursor();

  // Shared by every cursor (and reachable by name on the type's statics).
  // Clamps x to 0 .. GUIWIDTH and y to 0 .. GUIHEIGHT, then takes the room position of the
  // clamped point through the current view, once: a view that moves later leaves it as it is.
  void set_position(const engine::Value& x, const engine::Value& y);
  // Stores the state; any state but none sets INPUT_IDLE_TIMER to 0.
  void set_state(const engine::Value& state);
};

// The player's cursor (undefined for a player that has none).
engine::Value cursor_get(const engine::Value& player);
// set_state on the player's cursor (player undefined: 0).
void cursor_set_state(const engine::Value& player, const engine::Value& state);
engine::Value cursor_state(const engine::Value& player);
engine::Value cursor_x(const engine::Value& player);
engine::Value cursor_y(const engine::Value& player);
// Whether the cursor is held or pressed; player -1 asks whether any cursor is. Default 0.
bool cursor_held(const engine::Value& player = engine::undefined);
// Whether the cursor is pressed; player -1 asks whether any cursor is. Default 0.
bool cursor_pressed(const engine::Value& player = engine::undefined);

}  // namespace skirmada
