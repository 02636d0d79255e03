#pragma once
// Input actions: the named actions ("back", "cursor_press", "ui_left", ...) that the game asks
// about instead of asking the devices, their registry and the tables of the input system.
//
// Each action is one InputHandler with its bindings on every device, their defaults, whether
// the player may rebind them, and per player its input state, press buffer and gamepad
// override. Binding values are the engine's own constants stored as numbers: virtual-key codes,
// gamepad button constants, mouse button constants; -1 is no key or button for the keyboard
// and gamepad bindings, an undefined mouse binding no mouse button.
//
// INPUTS holds every action by id, INPUT_ORDER every id in registration order (actions are
// never removed), INPUTS_ACTIVE the ids of the active actions in the order of activation: the
// input object polls exactly these each frame.
//
// Unregistered ids: input_get answers undefined and input_create registers; every other
// operation of the input system logs the id (under the tag "input") and then answers false, 0,
// -1 or "" (whatever stands for nothing in its result) or does nothing.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The registry, the order, the active list and the two timing globals; made when the program
// loads, before any start-up code runs.
inline engine::Value INPUTS = engine::struct_create();
inline engine::Value INPUTS_ACTIVE = engine::array_create(0);
inline engine::Value INPUT_ORDER = engine::array_create(0);
// Seconds since the last input activity of any active action or game cursor.
inline engine::Value INPUT_IDLE_TIMER = 0;
// Speed multiplier of the drawn game cursor.
inline engine::Value CURSOR_SPEED_MODIFIER = 1;

// The number of player slots, the length of every per-player array; set by init_inputs.
inline engine::Value MAX_PLAYERS = 1;
// The game cursor of each player (Cursor), and two stick readings per player: JOYSTICKS
// [player][0] the left stick, [player][1] the right stick (Joystick).
inline engine::Value CURSOR = engine::array_create(0);
inline engine::Value JOYSTICKS = engine::array_create(0);
// Whether scrolling by the joy-con modifier is in use; nothing here changes it.
inline engine::Value JOYCON_SCROLLING = false;

class InputHandler : public engine::Struct {
 public:
  engine::Value input_id;
  engine::Value group;
  engine::Value name;  // the text key of the display name
  engine::Value hidden;
  engine::Value developer;
  engine::Value depth;
  engine::Value active = false;
  engine::Value mouse;
  engine::Value mouse_default;
  engine::Value keyboard_fallback;
  engine::Value keyboard;
  engine::Value keyboard_default;
  engine::Value keyboard_non_rebindable;
  engine::Value gamepad;
  engine::Value gamepad_default;
  engine::Value gamepad_non_rebindable;
  engine::Value press_timer;       // per player: seconds left in the press buffer
  engine::Value gamepad_override;  // per player: a button that stands in for gamepad, or -1
  engine::Value state;             // per player: an InputState

  static const engine::StructType& type_info();
  // Applies the defaults (keyboard, gamepad and fallback -1, mouse undefined, rebindable true,
  // hidden false), takes the group's developer flag, adds the id to the group and takes its
  // depth. The keyboard binding is non-rebindable for Escape (27), Backspace (8) and no key;
  // rebindable false makes both bindings non-rebindable. The group must exist. The record is
  // not registered in INPUTS.
  explicit InputHandler(const engine::Value& input_id = engine::undefined,
                        const engine::Value& name = engine::undefined,
                        const engine::Value& group = engine::undefined,
                        const engine::Value& keyboard = engine::undefined,
                        const engine::Value& gamepad = engine::undefined,
                        const engine::Value& mouse = engine::undefined,
                        const engine::Value& rebindable = engine::undefined,
                        const engine::Value& hidden = engine::undefined,
                        const engine::Value& keyboard_fallback = engine::undefined);

  // Element p of the per-player arrays (p within 0 .. MAX_PLAYERS - 1).
  engine::Value& state_at(size_t p) { return state.array_obj()->items[p]; }
  engine::Value& press_timer_at(size_t p) { return press_timer.array_obj()->items[p]; }
  engine::Value& gamepad_override_at(size_t p) { return gamepad_override.array_obj()->items[p]; }
  size_t players() const { return state.array_obj()->items.size(); }
};

// Sets MAX_PLAYERS (1 when undefined) and makes CURSOR, JOYSTICKS and JOYCON_SCROLLING afresh.
void init_inputs(const engine::Value& max_players = engine::undefined);

// Registers a new action; the arguments are those of InputHandler. An id registered before
// fails the assertion "Input ID <id> already exists." and changes nothing.
void input_create(const engine::Value& input_id, const engine::Value& name,
                  const engine::Value& group, const engine::Value& keyboard = engine::undefined,
                  const engine::Value& gamepad = engine::undefined,
                  const engine::Value& mouse = engine::undefined,
                  const engine::Value& rebindable = engine::undefined,
                  const engine::Value& hidden = engine::undefined,
                  const engine::Value& keyboard_fallback = engine::undefined);

// The action's record, or undefined.
engine::Value input_get(const engine::Value& input_id);
bool input_is_developer(const engine::Value& input_id);
// The display name: a developer action's name as it stands, any other the text of its name.
std::string input_get_name(const engine::Value& input_id);
bool input_is_active(const engine::Value& input_id);
// Activates the action (appended to INPUTS_ACTIVE) or deactivates it (removed and cleared).
// False, with nothing changed, when the action already has that value; undefined otherwise.
engine::Value input_set_active(const engine::Value& input_id, const engine::Value& active);
// Deactivates every active action, from the last to the first.
void input_deactivate_all();
// For every player: press timer 0, state none, gamepad override -1.
void input_clear(const engine::Value& input_id);
// Sets both the mouse binding and its default.
void input_set_mouse_button(const engine::Value& input_id, const engine::Value& button);
// Sets the player's gamepad override (the player comes first); the next input_clear ends it.
void input_gamepad_set_temporary_override(const engine::Value& player,
                                          const engine::Value& input_id,
                                          const engine::Value& button);
// The number of input channels: the size of ACTIVE_GAMEPADS clamped to 1 .. MAX_PLAYERS.
double num_input_channels();

namespace detail {
// The registered record of an id; nullptr, with a log line naming fn, for any other id.
InputHandler* input_record(const engine::Value& input_id, const char* fn);
// The record of an id, nullptr without a log line.
InputHandler* input_record_quiet(const engine::Value& input_id);
// Logs a line of the input system under the tag "input" (echoes it before the logger exists):
// the text and the value it names.
void input_log(const std::string& text, const engine::Value& what);
}  // namespace detail

}  // namespace skirmada
