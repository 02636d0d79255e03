/*
 * Turns SDL events and injected input into queued InputEvents and applies them to the shared
 * InputState once per frame. Both sources go through the same queue, so game code sees a state
 * that changes only in input_frame_begin, in the order the events arrived. Down states persist,
 * while pressed, released and wheel flags live for one frame. Gamepad slots are the exception to
 * the queue: pad_owner is changed when a connection or removal is queued, and the visible PadState
 * follows when the event is applied.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/environment.h"
#include "engine/io/os.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"

namespace engine {

namespace detail {

// Built on first use and never destroyed, so it can be used from static initialisers and
// destructors in whatever order they run.
InputState& input_state() {
  static InputState* s = new InputState();  // lives as long as the program
  return *s;
}

// Changes no visible state: the event waits until input_frame_begin applies it.
void input_queue(InputEvent ev) { input_state().queue.push_back(std::move(ev)); }

int input_pad_slot_of(int64_t device) {
  const InputState& s = input_state();
  for (int i = 0; i < input_pad_count; ++i) {
    // A free slot has the owner -1, so real device ids must not be negative.
    if (s.pad_owner[i] == device) return i;
  }
  return -1;
}

// Gives a device its existing slot or else the lowest free one, and -1 when all are taken. The
// slot is owned from this moment, before its PadConnect event is applied, so two controllers
// arriving in one frame get different slots.
int input_pad_reserve(int64_t device) {
  int slot = input_pad_slot_of(device);
  if (slot >= 0) return slot;
  InputState& s = input_state();
  for (int i = 0; i < input_pad_count; ++i) {
    if (s.pad_owner[i] == -1) {
      s.pad_owner[i] = device;
      return i;
    }
  }
  return -1;
}

}  // namespace detail

namespace {

using detail::input_state;
using detail::InputEvent;
using detail::InputState;
using Kind = InputEvent::Kind;

constexpr size_t keyboard_string_max = 1024;  // characters kept by keyboard_string

// --- Text -------------------------------------------------------------------------------------

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of a valid UTF-8 sequence starting at s[i] (1 to 4), or 0 when it is invalid.
size_t utf8_sequence(std::string_view s, size_t i, uint32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n;
  // C0 and C1 are left out of the lead bytes because they could only start overlong forms, and F5
  // upwards because they lie beyond Unicode.
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; this also keeps the loop below inside
  // the string.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if (!is_continuation(d)) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
    // 0x20AC.
    cp = (cp << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return n;
}

void drop_last_character(std::string& s) {
  if (s.empty()) return;
  // Steps back from the last byte to the lead byte, so a whole character goes: in 61 E2 82 AC, i
  // moves from 3 to 1 and only 61 is left.
  size_t i = s.size() - 1;
  while (i > 0 && is_continuation(static_cast<unsigned char>(s[i]))) --i;
  s.erase(i);
}

// Keeps the last keyboard_string_max characters.
void trim_keyboard_string(std::string& s) {
  size_t count = 0;
  for (unsigned char c : s) {
    // Each character has exactly one byte that is not a continuation, so counting those counts
    // characters.
    if (!is_continuation(c)) ++count;
  }
  if (count <= keyboard_string_max) return;
  size_t drop = count - keyboard_string_max;
  size_t i = 0;
  while (drop > 0 && i < s.size()) {
    // Passes one lead byte and then its continuation bytes, so the cut falls between characters.
    // With 1030 characters, drop is 6 and the first six are removed.
    ++i;
    while (i < s.size() && is_continuation(static_cast<unsigned char>(s[i]))) ++i;
    --drop;
  }
  s.erase(0, i);
}

// Appends only valid, printable characters to the keyboard string, so drop_last_character and
// trim_keyboard_string can rely on well-formed UTF-8 from here. lastchar receives the full byte
// sequence of the last accepted character.
void apply_text(InputState& st, std::string_view text) {
  std::string& out = st.keyboard.string;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t n = utf8_sequence(text, i, cp);
    if (n == 0) {  // an invalid byte is skipped
      ++i;
      continue;
    }
    // Control characters (C0, DEL and C1) are not text.
    if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
      out.append(text.substr(i, n));
      st.keyboard.lastchar.assign(text.substr(i, n));
    }
    i += n;
  }
  // Trimmed once after the whole text, as a single event may add many characters.
  trim_keyboard_string(out);
}

// --- Keys -------------------------------------------------------------------------------------

// Shift, Control and Alt: the sided codes 160 to 165 and their generic 16, 17, 18.
bool is_sided(int k) { return k >= 160 && k <= 165; }
// Integer division pairs the sides: 162 and 163 both give 17, as 2 / 2 and 3 / 2 are both 1.
int generic_of(int k) { return is_sided(k) ? 16 + (k - 160) / 2 : k; }

// Flags a press only on the change from up to down, so a repeated down event while the key is held
// does not count as a new press.
void key_set_down(detail::KeyboardState& kb, int k) {
  if (!kb.down[k]) {
    kb.down[k] = true;
    kb.pressed[k] = true;
  }
}

// Leaves the pressed flag alone. A key tapped within one batch ends up not down, but with both
// pressed and released set, so the tap is not lost.
void key_set_up(detail::KeyboardState& kb, int k) {
  if (kb.down[k]) {
    kb.down[k] = false;
    kb.released[k] = true;
  }
}

// A sided key also presses its generic code, so checks for either see it. Pressing the second
// Shift while the first is held flags only its own side, because code 16 is already down.
void apply_key_down(InputState& st, int k) {
  detail::KeyboardState& kb = st.keyboard;
  key_set_down(kb, k);
  if (is_sided(k)) key_set_down(kb, generic_of(k));
  kb.key = generic_of(k);
  kb.lastkey = generic_of(k);
  // Backspace produces no usable text, so the edit of the keyboard string is made here from the
  // key itself.
  if (k == static_cast<int>(vk_backspace)) drop_last_character(kb.string);
}

void apply_key_up(InputState& st, int k) {
  detail::KeyboardState& kb = st.keyboard;
  key_set_up(kb, k);
  if (is_sided(k)) {
    // The two sides differ in the lowest bit (160 ^ 1 is 161, 162 ^ 1 is 163). The generic code
    // goes up only when the other side is not held.
    if (!kb.down[k ^ 1]) key_set_up(kb, generic_of(k));
  } else if (k >= 16 && k <= 18) {
    // A generic code let go lets both sides go.
    key_set_up(kb, 160 + (k - 16) * 2);
    key_set_up(kb, 161 + (k - 16) * 2);
  }
  // Cleared only if this is the current key: with A then B pressed, letting A go leaves B as the
  // current key.
  if (kb.key == generic_of(k)) kb.key = 0;
}

// --- Pointers ---------------------------------------------------------------------------------

void button_set(detail::PointerState& p, int b, bool down) {
  // Like the key helpers, flags only real changes, so duplicate downs or ups are harmless to the
  // one-frame flags.
  if (down && !p.down[b]) {
    p.down[b] = true;
    p.pressed[b] = true;
  } else if (!down && p.down[b]) {
    p.down[b] = false;
    p.released[b] = true;
  }
}

// Applies a button and, if double_click_right is on, lets a double press of the left button press
// the right one too. That right press is marked in right_from_double_click, so that letting the
// left button go also ends it.
void apply_pointer_button(InputState& st, int device, int b, bool down, int clicks) {
  detail::PointerState& p = st.pointers[device];
  const int left = static_cast<int>(mb_left), right = static_cast<int>(mb_right);
  button_set(p, b, down);
  if (down && device == 0) st.mouse_lastbutton = b;
  if (b != left) return;
  // A right button that is already held is not taken over, so releasing the left button will not
  // release it.
  if (down && clicks >= 2 && st.double_click_right && !p.down[right]) {
    button_set(p, right, true);
    p.right_from_double_click = true;
    if (device == 0) st.mouse_lastbutton = right;
  } else if (!down && p.right_from_double_click) {
    button_set(p, right, false);
    p.right_from_double_click = false;
  }
}

// The device that holds the finger (-1 asks for the lowest free device): device 0, the mouse,
// takes the first finger, devices 1 to 4 the further ones.
int touch_device_of(const InputState& st, int64_t finger) {
  // A free device has finger -1, so the same search finds either a given finger or the first free
  // device.
  for (int d = 0; d < detail::input_pointer_count; ++d) {
    if (st.pointers[d].finger == finger) return d;
  }
  return -1;
}

// --- Gamepads ---------------------------------------------------------------------------------

void post_pad_event(const char* what, int slot) {
  // Called while the queue is applied, so the notice goes out in the same step that makes the
  // slot's new state visible.
  async_post(Value(all), AsyncKind::System,
             struct_create({{"event_type", Value(what)}, {"pad_index", Value(slot)}}));
}

bool is_trigger(int index) {
  return index == static_cast<int>(gp_shoulderlb) - detail::input_pad_code_first ||
         index == static_cast<int>(gp_shoulderrb) - detail::input_pad_code_first;
}

// Derives the edges by comparing the old and new value with the limit. At a limit of 0.5, going
// from 0.4 to 0.6 flags a press, 0.6 to 0.7 flags nothing, and 0.7 to 0.3 flags a release.
void apply_pad_value(detail::PadState& pad, int index, double value) {
  const double threshold = is_trigger(index) ? pad.threshold : 0.5;
  // Must be computed before the new value is stored, or no edge would ever be seen.
  const bool was = pad.value[index] > 0 && pad.value[index] >= threshold;
  const bool now = value > 0 && value >= threshold;
  pad.value[index] = value;
  if (now && !was) pad.pressed[index] = true;
  if (!now && was) pad.released[index] = true;
}

// Sorts axis events by code: the sticks go to axis[], while the triggers are stored as buttons and
// get pressed and released flags. Other codes and non-finite values are dropped.
void apply_pad_axis(detail::PadState& pad, int code, double value) {
  if (!std::isfinite(value)) return;
  if (code >= static_cast<int>(gp_axislh) && code <= static_cast<int>(gp_axisrv)) {
    pad.axis[code - static_cast<int>(gp_axislh)] = std::clamp(value, -1.0, 1.0);
  } else if (code == static_cast<int>(gp_shoulderlb) || code == static_cast<int>(gp_shoulderrb)) {
    apply_pad_value(pad, code - detail::input_pad_code_first, std::clamp(value, 0.0, 1.0));
  }
}

// --- Applying the queue -----------------------------------------------------------------------

void clear_frame_flags(InputState& st) {
  // Clears only the flags that describe a change; down states, positions and pad values carry over
  // to the next frame.
  st.keyboard.pressed.reset();
  st.keyboard.released.reset();
  for (auto& p : st.pointers) {
    p.pressed.fill(false);
    p.released.fill(false);
  }
  st.wheel_up = st.wheel_down = false;
  for (auto& pad : st.pads) {
    pad.pressed.reset();
    pad.released.reset();
  }
}

// Lets go of all keys and pointer buttons, because their up events may go elsewhere once the
// window has lost focus. What was down gets a released flag as in a normal release; gamepads are
// left as they are.
void release_all(InputState& st) {
  for (int k = 0; k < detail::input_key_count; ++k) key_set_up(st.keyboard, k);
  st.keyboard.key = 0;
  for (auto& p : st.pointers) {
    // Buttons count from 1; valid_button keeps 0 out of the queue.
    for (int b = 1; b < detail::input_button_count; ++b) button_set(p, b, false);
    p.right_from_double_click = false;
    // The finger is forgotten, so its later moves and its lift find no device and are ignored
    // until it touches again.
    p.finger = -1;
  }
}

// Uses ev.device and most codes directly as array indexes, without checking them. Code that queues
// an event must check those ranges first.
void apply(InputState& st, const InputEvent& ev) {
  switch (ev.kind) {
    case Kind::KeyDown:
      apply_key_down(st, ev.code);
      break;
    case Kind::KeyUp:
      apply_key_up(st, ev.code);
      break;
    case Kind::KeyRepeat:
      // A repeat flags no new press, but a held Backspace goes on deleting.
      if (ev.code == static_cast<int>(vk_backspace)) drop_last_character(st.keyboard.string);
      break;
    case Kind::Text:
      apply_text(st, ev.text);
      break;
    case Kind::PointerMove:
      st.pointers[ev.device].x = ev.x;
      st.pointers[ev.device].y = ev.y;
      break;
    case Kind::PointerDown:
    case Kind::PointerUp:
      apply_pointer_button(st, ev.device, ev.code, ev.kind == Kind::PointerDown, ev.clicks);
      break;
    case Kind::Wheel:
      if (ev.code > 0) st.wheel_up = true;
      if (ev.code < 0) st.wheel_down = true;
      break;
    case Kind::TouchDown: {
      // A second down for a finger that already has a device would otherwise occupy another one.
      if (touch_device_of(st, ev.id) >= 0) break;
      int d = touch_device_of(st, -1);
      if (d < 0) break;  // a sixth finger has no device
      st.pointers[d].finger = ev.id;
      st.pointers[d].x = ev.x;
      st.pointers[d].y = ev.y;
      apply_pointer_button(st, d, static_cast<int>(mb_left), true, 1);
      break;
    }
    case Kind::TouchMove:
    case Kind::TouchUp: {
      int d = touch_device_of(st, ev.id);
      if (d < 0) break;
      // A lift also carries a position, so the release is seen where the finger left the surface.
      st.pointers[d].x = ev.x;
      st.pointers[d].y = ev.y;
      if (ev.kind == Kind::TouchUp) {
        apply_pointer_button(st, d, static_cast<int>(mb_left), false, 1);
        // Freed after the release has been applied; the next new finger may then take this device.
        st.pointers[d].finger = -1;
      }
      break;
    }
    case Kind::PadConnect:
      // Starts from a fresh PadState, so the dead zone, threshold and values of the slot's
      // previous controller do not carry over.
      st.pads[ev.device] = detail::PadState{};
      st.pads[ev.device].connected = true;
      st.pads[ev.device].description = ev.text;
      post_pad_event("gamepad discovered", ev.device);
      break;
    case Kind::PadDisconnect:
      // Keeps the lost notice from being posted for a slot that never became connected.
      if (!st.pads[ev.device].connected) break;
      st.pads[ev.device] = detail::PadState{};
      post_pad_event("gamepad lost", ev.device);
      break;
    case Kind::PadButton:
      // Events may still be queued for a pad whose removal was applied earlier in the batch; they
      // must not revive its state.
      if (!st.pads[ev.device].connected) break;
      apply_pad_value(st.pads[ev.device], ev.code, ev.x > 0.5 ? 1.0 : 0.0);
      break;
    case Kind::PadAxis:
      if (!st.pads[ev.device].connected) break;
      apply_pad_axis(st.pads[ev.device], ev.code, ev.x);
      break;
    case Kind::ReleaseAll:
      release_all(st);
      break;
  }
}

// --- Injection helpers -----------------------------------------------------------------------

bool valid_pointer(double device) { return device >= 0 && device < detail::input_pointer_count; }
bool valid_button(double b) { return b >= 1 && b < detail::input_button_count; }
// NaN fails both comparisons, so these checks refuse it. Fractions pass and are cut off by the
// later cast to int.
bool valid_slot(double slot) { return slot >= 0 && slot < detail::input_pad_count; }

// SDL keys and injected keys both come through here, so this is the one gate before a code is used
// as an index into the key states.
void queue_key(Kind kind, double vk) {
  if (!detail::input_key_valid(vk) || vk < 2) return;  // 0 and 1 are vk_nokey and vk_anykey
  detail::input_queue(InputEvent{.kind = kind, .code = static_cast<int>(vk)});
}

void queue_pad_disconnect(int slot) {
  InputState& st = input_state();
  if (st.pad_owner[slot] == -1) return;
  // Frees the slot at once, which makes a second call do nothing. A new controller may reserve the
  // slot in the same frame: its PadConnect is queued behind this PadDisconnect, so the two are
  // applied in the right order.
  st.pad_owner[slot] = -1;
  detail::input_queue(InputEvent{.kind = Kind::PadDisconnect, .device = slot});
}

// --- SDL --------------------------------------------------------------------------------------

struct SdlControllers {
  // Open controllers by joystick instance id. The map owns the handles: an entry is erased when
  // its controller is closed on removal, and input_sdl_close closes the rest.
  std::map<SDL_JoystickID, SDL_GameController*> open;
};
SdlControllers& sdl_controllers() {
  static SdlControllers* c = new SdlControllers();  // lives as long as the program
  return *c;
}

// Scancodes whose code does not follow the keyboard layout.
struct ScanVk {
  SDL_Scancode sc;
  uint8_t vk;
};
// Searched from the top by input_vk_from_sdl after the letter, digit, function key and keypad
// rules have found nothing. Different keys may share a code, as Return and keypad Enter do with
// 13.
constexpr ScanVk scan_table[] = {
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_RGUI, 92},
};

// The keypad's digits and point: with Num Lock on the numpad codes, otherwise the keys they
// double as.
int keypad_vk(int sc, bool numlock) {
  // Indexed in SDL's keypad order, which puts 0 after 9. These are the same codes that scan_table
  // gives the separate navigation keys.
  static constexpr uint8_t navigation[] = {35, 40, 34, 37, 12, 39, 36, 38, 33, 45};  // 1..9, 0
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) {
    int i = sc - SDL_SCANCODE_KP_1;  // 0 for 1 ... 8 for 9, 9 for 0
    // Keypad 7 has i = 6 and gives 103 with Num Lock on, or 36 (Home) with it off. Keypad 0 has i
    // = 9 and needs its own case, as its code 96 comes before that of 1.
    if (numlock) return i == 9 ? 96 : 97 + i;
    return navigation[i];
  }
  if (sc == SDL_SCANCODE_KP_PERIOD) return numlock ? 110 : 46;
  return 0;
}

// SDL reports fingers as a fraction of the window: 0.25 across a window 800 wide is 200.
double finger_coordinate(float normal, int size) { return static_cast<double>(normal) * size; }

void finger_window_size(const SDL_TouchFingerEvent& tf, int& w, int& h) {
  // The size stays 1 by 1 if no window is found, which leaves the coordinates as fractions.
  w = h = 1;
  // Events without a usable window id fall back to the window under the mouse, then to the one
  // with keyboard focus.
  SDL_Window* win = tf.windowID ? SDL_GetWindowFromID(tf.windowID) : nullptr;
  if (!win) win = SDL_GetMouseFocus();
  if (!win) win = SDL_GetKeyboardFocus();
  if (win) SDL_GetWindowSize(win, &w, &h);
}

// A table is needed because SDL counts the middle button as 2 and the right one as 3, the reverse
// of the codes here. 0 means the button has no code.
int sdl_mouse_button(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    case SDL_BUTTON_X1:
      return 4;
    case SDL_BUTTON_X2:
      return 5;
    default:
      return 0;
  }
}

// Returns 0 for buttons without a code, such as the guide button, and the caller then drops the
// event.
int sdl_pad_button(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return static_cast<int>(gp_face1);
    case SDL_CONTROLLER_BUTTON_B:
      return static_cast<int>(gp_face2);
    case SDL_CONTROLLER_BUTTON_X:
      return static_cast<int>(gp_face3);
    case SDL_CONTROLLER_BUTTON_Y:
      return static_cast<int>(gp_face4);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return static_cast<int>(gp_shoulderl);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return static_cast<int>(gp_shoulderr);
    case SDL_CONTROLLER_BUTTON_BACK:
      return static_cast<int>(gp_select);
    case SDL_CONTROLLER_BUTTON_START:
      return static_cast<int>(gp_start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return static_cast<int>(gp_stickl);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return static_cast<int>(gp_stickr);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return static_cast<int>(gp_padu);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return static_cast<int>(gp_padd);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return static_cast<int>(gp_padl);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return static_cast<int>(gp_padr);
    default:
      return 0;
  }
}

// SDL reports triggers as axes; they get their button codes here, and apply_pad_axis later routes
// them to the button values.
int sdl_pad_axis(uint8_t a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return static_cast<int>(gp_axislh);
    case SDL_CONTROLLER_AXIS_LEFTY:
      return static_cast<int>(gp_axislv);
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return static_cast<int>(gp_axisrh);
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return static_cast<int>(gp_axisrv);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return static_cast<int>(gp_shoulderlb);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return static_cast<int>(gp_shoulderrb);
    default:
      return 0;
  }
}

// Takes a device index, which is valid only for the added event. Everything later is keyed by the
// joystick instance id read from the opened controller.
void sdl_controller_added(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* gc = SDL_GameControllerOpen(device_index);
  if (!gc) {
    show_debug_message(Value(std::string("gamepad: cannot open controller: ") + SDL_GetError()));
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  SdlControllers& c = sdl_controllers();
  if (c.open.count(id)) {  // SDL reports a controller twice at times: drop the extra reference
    SDL_GameControllerClose(gc);
    return;
  }
  const char* name = SDL_GameControllerName(gc);
  // Reserves a slot and queues the connection. The name may be null, and a std::string_view must
  // not be built from that.
  int slot = input_inject_gamepad_connect(name ? name : "", id);
  if (slot < 0) {
    // With every slot taken the controller is not kept open and never enters the map.
    SDL_GameControllerClose(gc);
    return;
  }
  c.open[id] = gc;
}

// Takes the instance id, unlike sdl_controller_added. The slot and the handle are looked up
// separately, so a controller that found no free slot passes through without effect.
void sdl_controller_removed(SDL_JoystickID id) {
  int slot = detail::input_pad_slot_of(id);
  if (slot >= 0) queue_pad_disconnect(slot);
  SdlControllers& c = sdl_controllers();
  auto it = c.open.find(id);
  if (it != c.open.end()) {
    SDL_GameControllerClose(it->second);
    c.open.erase(it);
  }
}

}  // namespace

// --- The frame --------------------------------------------------------------------------------

void input_frame_begin() {
  InputState& st = input_state();
  // Must come before the batch is applied, or the flags set by the new events would be wiped with
  // the old ones.
  clear_frame_flags(st);
  // Events applied may queue more (none do today); take the batch first.
  std::vector<InputEvent> batch;
  // Leaves the queue empty; whatever is queued during the loop waits for the next frame and cannot
  // disturb the iteration.
  batch.swap(st.queue);
  for (const InputEvent& ev : batch) apply(st, ev);
}

// Ends the one-frame flags already here, so code that runs between two frames does not see a press
// again.
void input_frame_end() { clear_frame_flags(input_state()); }

// --- Coordinates ------------------------------------------------------------------------------

void input_set_room_mapping(InputCoordMap window_to_room) {
  input_state().to_room = std::move(window_to_room);
}

void input_set_gui_mapping(InputCoordMap window_to_gui, InputCoordMap gui_to_window) {
  // Both directions are set together because input_inject_mouse_move_gui needs the inverse of
  // to_gui.
  input_state().to_gui = std::move(window_to_gui);
  input_state().gui_to_window = std::move(gui_to_window);
}

double input_window_x(double device) {
  return valid_pointer(device) ? input_state().pointers[static_cast<int>(device)].x : 0;
}

double input_window_y(double device) {
  return valid_pointer(device) ? input_state().pointers[static_cast<int>(device)].y : 0;
}

// --- SDL --------------------------------------------------------------------------------------

bool input_sdl_open() {
  // SDL sends SDL_TEXTINPUT only while text input is active. It is started before the controller
  // setup, so a failure there costs only the gamepads.
  SDL_StartTextInput();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    show_debug_message(Value(std::string("gamepad: no controller support: ") + SDL_GetError()));
    return false;
  }
  return true;
}

void input_sdl_close() {
  SdlControllers& c = sdl_controllers();
  for (auto& [id, gc] : c.open) {
    int slot = detail::input_pad_slot_of(id);
    // Only queued: the slots read as disconnected after the next input_frame_begin.
    if (slot >= 0) queue_pad_disconnect(slot);
    SDL_GameControllerClose(gc);
  }
  c.open.clear();
  // The handles have to be closed before the subsystem quits. The check covers the case where
  // input_sdl_open could not start it.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Tries the rules in order and returns the first code found, or 0 for a key without one. Letters
// follow the keyboard layout through the keycode; the remaining rules use the physical position.
int input_vk_from_sdl(int scancode, int32_t keycode, uint16_t modifiers) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 65 + (keycode - SDLK_a);
  // Layouts without Latin letters give other keycodes, so the position of the key on a US keyboard
  // decides there.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 65 + (scancode - SDL_SCANCODE_A);
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return 49 + (scancode - SDL_SCANCODE_1);
  }
  // SDL places the scancode of 0 after 9, so it falls outside the range above.
  if (scancode == SDL_SCANCODE_0) return 48;
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return 112 + (scancode - SDL_SCANCODE_F1);
  }
  // A separate range because SDL's scancodes for F13 to F24 do not directly follow F12, although
  // the codes do: F12 is 123 and F13 is 124.
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
    return 124 + (scancode - SDL_SCANCODE_F13);
  }
  if (int vk = keypad_vk(scancode, (modifiers & KMOD_NUM) != 0)) return vk;
  for (const ScanVk& e : scan_table) {
    if (e.sc == scancode) return e.vk;
  }
  return 0;
}

// Translates one SDL event and queues the result; events without a matching code are dropped.
// Pausing on app background changes is passed on at once instead of through the queue.
void input_handle_sdl_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int vk = input_vk_from_sdl(e.key.keysym.scancode, e.key.keysym.sym, e.key.keysym.mod);
      if (vk == 0) return;
      if (e.type == SDL_KEYUP) {
        queue_key(Kind::KeyUp, vk);
      } else {
        queue_key(e.key.repeat ? Kind::KeyRepeat : Kind::KeyDown, vk);
      }
      return;
    }
    case SDL_TEXTINPUT:
      input_inject_text(e.text.text);
      return;
    // The mouse events that the system makes from touches are dropped: the fingers press the
    // devices themselves, the first one device 0.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      input_inject_mouse_move(0, e.motion.x, e.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int b = sdl_mouse_button(e.button.button);
      // The move is queued before the button, so the press or release is applied at the position
      // where it happened.
      input_inject_mouse_move(0, e.button.x, e.button.y);
      if (b == 0) return;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input_inject_mouse_button_down(0, b, e.button.clicks);
      } else {
        input_inject_mouse_button_up(0, b);
      }
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports reversed values; negating them restores the usual direction.
      int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (dy != 0) input_inject_mouse_wheel(dy);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w, h;
      finger_window_size(e.tfinger, w, h);
      Kind k = e.type == SDL_FINGERDOWN ? Kind::TouchDown
               : e.type == SDL_FINGERUP ? Kind::TouchUp
                                        : Kind::TouchMove;
      // Queued without a device: apply assigns one when it handles the touch, since it depends on
      // which fingers are down by then.
      detail::input_queue(InputEvent{.kind = k,
                                     .x = finger_coordinate(e.tfinger.x, w),
                                     .y = finger_coordinate(e.tfinger.y, h),
                                     .id = static_cast<int64_t>(e.tfinger.fingerId)});
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      sdl_controller_added(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      sdl_controller_removed(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = detail::input_pad_slot_of(e.cbutton.which);
      int code = sdl_pad_button(e.cbutton.button);
      if (slot < 0 || code == 0) return;
      input_inject_gamepad_button(slot, code, e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int slot = detail::input_pad_slot_of(e.caxis.which);
      int code = sdl_pad_axis(e.caxis.axis);
      if (slot < 0 || code == 0) return;
      // The raw range is uneven, -32768 to 32767, so each side has its own divisor and both ends
      // reach exactly -1 and 1.
      double v = e.caxis.value >= 0 ? e.caxis.value / 32767.0 : e.caxis.value / 32768.0;
      input_inject_gamepad_axis(slot, code, v);
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Queued like the rest, so presses that arrived before the focus was lost are applied
        // first and then released.
        detail::input_queue(InputEvent{.kind = Kind::ReleaseAll});
      }
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      detail::os_set_paused(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      detail::os_set_paused(false);
      return;
    default:
      return;
  }
}

// --- Injection --------------------------------------------------------------------------------

void input_inject_key_down(double vk) { queue_key(Kind::KeyDown, vk); }
void input_inject_key_up(double vk) { queue_key(Kind::KeyUp, vk); }

void input_inject_text(std::string_view text) {
  if (text.empty()) return;
  // Copies the text, since the view may point into an SDL event that is gone by the time the queue
  // is applied.
  detail::input_queue(InputEvent{.kind = Kind::Text, .text = std::string(text)});
}

void input_inject_mouse_move(double device, double window_x, double window_y) {
  if (!valid_pointer(device) || !std::isfinite(window_x) || !std::isfinite(window_y)) return;
  detail::input_queue(InputEvent{
      .kind = Kind::PointerMove, .device = static_cast<int>(device), .x = window_x, .y = window_y});
}

void input_inject_mouse_move_gui(double device, double gui_x, double gui_y) {
  const InputState& st = input_state();
  // Converts when called, with the mapping set at that time. Without a mapping the GUI position is
  // taken as a window position.
  if (st.gui_to_window) st.gui_to_window(gui_x, gui_y);
  input_inject_mouse_move(device, gui_x, gui_y);
}

void input_inject_mouse_button_down(double device, double button, int clicks) {
  if (!valid_pointer(device) || !valid_button(button)) return;
  detail::input_queue(InputEvent{.kind = Kind::PointerDown,
                                 .device = static_cast<int>(device),
                                 .code = static_cast<int>(button),
                                 .clicks = clicks});
}

void input_inject_mouse_button_up(double device, double button) {
  if (!valid_pointer(device) || !valid_button(button)) return;
  detail::input_queue(InputEvent{.kind = Kind::PointerUp,
                                 .device = static_cast<int>(device),
                                 .code = static_cast<int>(button)});
}

void input_inject_mouse_wheel(double direction) {
  // Refuses zero and NaN, as neither is above or below 0. Only the sign is kept, so a scroll of 3
  // counts the same as one of 1.
  if (!(direction > 0) && !(direction < 0)) return;
  detail::input_queue(InputEvent{.kind = Kind::Wheel, .code = direction > 0 ? 1 : -1});
}

// Returns the slot right away, or -1 when all are taken, though the pad reads as connected only
// after the next input_frame_begin. A negative device_id asks for a new id; an id already attached
// gets its existing slot and no second event.
int input_inject_gamepad_connect(std::string_view description, int64_t device_id) {
  static int64_t next_device = int64_t{1} << 40;  // beyond SDL's joystick instance ids
  if (device_id < 0) device_id = next_device++;
  int slot = detail::input_pad_slot_of(device_id);
  if (slot >= 0) return slot;  // already attached
  slot = detail::input_pad_reserve(device_id);
  if (slot < 0) return -1;
  detail::input_queue(
      InputEvent{.kind = Kind::PadConnect, .device = slot, .text = std::string(description)});
  return slot;
}

void input_inject_gamepad_disconnect(double slot) {
  if (valid_slot(slot)) queue_pad_disconnect(static_cast<int>(slot));
}

void input_inject_gamepad_button(double slot, double button, bool down) {
  if (!valid_slot(slot)) return;
  // Buttons are queued as an index, while the axis function below queues the full code. On a
  // trigger, a press gives the value 1, which reaches every threshold allowed.
  const int index = static_cast<int>(button) - detail::input_pad_code_first;
  if (button != std::floor(button) || index < 0 || index >= detail::input_pad_button_count) return;
  detail::input_queue(InputEvent{.kind = Kind::PadButton,
                                 .device = static_cast<int>(slot),
                                 .code = index,
                                 .x = down ? 1.0 : 0.0});
}

void input_inject_gamepad_axis(double slot, double code, double value) {
  if (!valid_slot(slot)) return;
  // The code is not checked here; apply_pad_axis ignores those it does not know.
  detail::input_queue(InputEvent{.kind = Kind::PadAxis,
                                 .device = static_cast<int>(slot),
                                 .code = static_cast<int>(code),
                                 .x = value});
}

namespace detail {

void input_reset() {
  InputState& st = input_state();
  // The coordinate mappings are taken out first so that they survive the replacement of the state
  // below.
  InputCoordMap room = std::move(st.to_room), gui = std::move(st.to_gui),
                back = std::move(st.gui_to_window);
  // Controllers that SDL still holds keep their slots: they are attached. One whose arrival
  // was still queued arrives again.
  std::array<int64_t, input_pad_count> owners;
  owners.fill(-1);
  std::array<PadState, input_pad_count> pads;
  std::vector<InputEvent> arrivals;
  for (int i = 0; i < input_pad_count; ++i) {
    const int64_t owner = st.pad_owner[i];
    // Injected pads have ids from 2 to the power 40 up, beyond SDL's 32-bit ids, so a reset
    // removes them and frees their slots.
    if (owner < 0 || owner > INT32_MAX) continue;
    auto it = sdl_controllers().open.find(static_cast<SDL_JoystickID>(owner));
    if (it == sdl_controllers().open.end()) continue;
    owners[i] = owner;
    if (st.pads[i].connected) {
      pads[i] = st.pads[i];
    } else {
      // The slot is reserved but its PadConnect is still in the queue that is about to be
      // discarded, so an equal event is built from the open controller.
      const char* name = SDL_GameControllerName(it->second);
      arrivals.push_back(
          InputEvent{.kind = Kind::PadConnect, .device = i, .text = name ? name : ""});
    }
  }
  // Drops everything not saved above: keys, pointers, text, settings and queued events. The saved
  // parts can only be put back after this line.
  st = InputState();
  st.pad_owner = owners;
  st.pads = pads;
  st.queue = std::move(arrivals);
  st.to_room = std::move(room);
  st.to_gui = std::move(gui);
  st.gui_to_window = std::move(back);
}

}  // namespace detail

}  // namespace engine
