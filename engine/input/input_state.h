#pragma once
// The input state machine shared by the keyboard, mouse and gamepad built-ins (engine side only;
// game code uses keyboard.h, mouse.h, gamepad.h and the injection API of input.h).
//
// Device events (from SDL or injected by tests) are queued; input_frame_begin applies the queue
// in order, so that every event of a frame is seen by the whole frame. Pressed and released
// flags are set while the queue is applied and cleared at the next input_frame_begin (and at
// input_frame_end), so they hold for exactly one frame.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine::detail {

inline constexpr int input_key_count = 256;
inline constexpr int input_pointer_count = 5;  // device 0 (the mouse) and devices 1 to 4
inline constexpr int input_button_count = 6;   // index by mb_left (1) to mb_side2 (5)
inline constexpr int input_pad_count = 8;
inline constexpr int input_pad_button_count = 16;  // gp_face1 (32769) to gp_padr (32784)
inline constexpr int input_pad_axis_count = 4;     // gp_axislh (32785) to gp_axisrv (32788)
inline constexpr int input_pad_code_first = 32769;

struct InputEvent {
  enum class Kind : uint8_t {
    KeyDown,
    KeyUp,
    KeyRepeat,  // an auto-repeated key: edits keyboard_string, changes no key state
    Text,
    PointerMove,
    PointerDown,
    PointerUp,
    Wheel,
    TouchDown,
    TouchMove,
    TouchUp,
    PadConnect,
    PadDisconnect,
    PadButton,
    PadAxis,
    ReleaseAll,
  };
  Kind kind;
  int device = 0;  // pointer device, or gamepad slot
  int code = 0;    // key, mouse button, gamepad code; wheel direction; button down (1) or up (0)
  int clicks = 1;
  double x = 0, y = 0;  // window coordinates; a gamepad value in x
  int64_t id = 0;       // touch finger
  std::string text = {};
};

struct KeyboardState {
  std::bitset<input_key_count> down, pressed, released;
  double key = 0;      // keyboard_key
  double lastkey = 0;  // keyboard_lastkey
  std::string string;  // keyboard_string
  std::string lastchar;
};

struct PointerState {
  double x = 0, y = 0;  // window coordinates
  std::array<bool, input_button_count> down{}, pressed{}, released{};
  // A right button that a double click stands in for; released with the left button.
  bool right_from_double_click = false;
  int64_t finger = -1;  // the touch finger holding the device, -1 when none
};

struct PadState {
  bool connected = false;
  std::string description;
  std::array<double, input_pad_button_count> value{};  // 0 to 1 (triggers analogue)
  std::bitset<input_pad_button_count> pressed, released;
  std::array<double, input_pad_axis_count> axis{};
  double deadzone = 0.05;
  double threshold = 0.5;
};

struct InputState {
  KeyboardState keyboard;
  std::array<PointerState, input_pointer_count> pointers;
  bool wheel_up = false, wheel_down = false;
  double mouse_button = 0, mouse_lastbutton = 0;
  bool double_click_right = true;  // device_mouse_dbclick_enable
  std::array<PadState, input_pad_count> pads;
  // The device (an SDL joystick instance, or an injected id) that holds each gamepad slot, as
  // reserved when the connection was queued; -1 for a free slot.
  std::array<int64_t, input_pad_count> pad_owner;
  std::vector<InputEvent> queue;
  InputCoordMap to_room, to_gui, gui_to_window;
  InputState() { pad_owner.fill(-1); }
};

InputState& input_state();
void input_queue(InputEvent ev);

// The gamepad slot that a device holds, or -1.
int input_pad_slot_of(int64_t device);
// Reserves the lowest free gamepad slot for a device (its own slot when it has one); -1 when
// every slot is taken.
int input_pad_reserve(int64_t device);

// Whether a key code names a key the state tracks.
inline bool input_key_valid(double key) noexcept { return key >= 0 && key < input_key_count; }

}  // namespace engine::detail
