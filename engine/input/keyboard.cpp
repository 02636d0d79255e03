/*
 * Answers keyboard queries from, and applies key changes to, the one shared state that
 * input_state() returns. Queries go through check, which resolves the two pseudo-codes before it
 * indexes a bitset; changes go through single_key, which turns those codes away. Simulated presses
 * and releases set the flags directly, without the event queue, and keep the sided and generic
 * modifier codes in step.
 */
#include "engine/input/keyboard.h"

#include <SDL.h>

#include "engine/input/input_state.h"

namespace engine {

namespace {

using detail::input_state;

bool any(const std::bitset<detail::input_key_count>& bits) {
  // Bits 0 and 1 stand for vk_nokey and vk_anykey and are never set.
  return bits.any();
}

bool check(const std::bitset<detail::input_key_count>& bits, double key) {
  if (key == vk_anykey) return any(bits);
  if (key == vk_nokey) return !any(bits);
  // Must precede the indexing: a negative, NaN or 256 and higher code would index outside the
  // bitset. Fractions truncate, so 65.9 reads key 65.
  if (!detail::input_key_valid(key)) return false;
  return bits[static_cast<size_t>(key)];
}

// A code that names one key (not vk_nokey or vk_anykey), or -1.
int single_key(double key) {
  if (!detail::input_key_valid(key) || key < 2) return -1;
  return static_cast<int>(key);
}

// Shift, Control and Alt: the sided codes 160 to 165 and their generic 16, 17, 18.
bool is_sided(int k) { return k >= 160 && k <= 165; }
// Each pair of sided codes shares one generic code: 163 gives 16 + 3 / 2 = 17 in integer division.
int generic_of(int k) { return is_sided(k) ? 16 + (k - 160) / 2 : k; }

void clear_key(detail::KeyboardState& kb, int k) {
  kb.down[k] = false;
  kb.pressed[k] = false;
  kb.released[k] = false;
  if (kb.key == k) kb.key = 0;
}

}  // namespace

bool keyboard_check(double key) { return check(input_state().keyboard.down, key); }

bool keyboard_check_pressed(double key) {
  const auto& kb = input_state().keyboard;
  // Without this, check would report true in every frame that has no press.
  if (key == vk_nokey) return false;
  return check(kb.pressed, key);
}

bool keyboard_check_released(double key) {
  const auto& kb = input_state().keyboard;
  if (key == vk_nokey) return false;
  return check(kb.released, key);
}

bool keyboard_check_direct(double key) { return keyboard_check(key); }

void keyboard_key_press(double key) {
  int k = single_key(key);
  if (k < 0) return;
  auto& kb = input_state().keyboard;
  auto press = [&kb](int code) {
    // Tested before down is set, so a key already held gets no second pressed flag. With 160 held,
    // pressing 161 flags 161 but not 16.
    if (!kb.down[code]) kb.pressed[code] = true;
    kb.down[code] = true;
  };
  press(k);
  if (is_sided(k)) press(generic_of(k));
  kb.key = generic_of(k);
  kb.lastkey = generic_of(k);
}

void keyboard_key_release(double key) {
  int k = single_key(key);
  if (k < 0) return;
  auto& kb = input_state().keyboard;
  auto release = [&kb](int code) {
    if (kb.down[code]) kb.released[code] = true;
    kb.down[code] = false;
  };
  release(k);
  // k ^ 1 is the other side (160 and 161 swap), so the generic code stays down until both sides
  // are up.
  if (is_sided(k) && !kb.down[k ^ 1]) release(generic_of(k));
  // Releasing a generic code lets go of both sides: 17 releases 162 and 163. A side that was not
  // down gets no released flag.
  if (k >= 16 && k <= 18) {
    release(160 + (k - 16) * 2);
    release(161 + (k - 16) * 2);
  }
  if (kb.key == generic_of(k)) kb.key = 0;
}

void keyboard_clear(double key) {
  auto& kb = input_state().keyboard;
  if (key == vk_anykey) {
    for (int k = 2; k < detail::input_key_count; ++k) clear_key(kb, k);
    return;
  }
  int k = single_key(key);
  if (k >= 0) clear_key(kb, k);
}

// Pointer positions, gamepads, typed text and events still in the queue are left alone.
void io_clear() {
  auto& st = input_state();
  keyboard_clear(vk_anykey);
  for (auto& p : st.pointers) {
    p.down.fill(false);
    p.pressed.fill(false);
    p.released.fill(false);
    p.right_from_double_click = false;
  }
  st.wheel_up = st.wheel_down = false;
}

double keyboard_key() { return input_state().keyboard.key; }
void keyboard_key_set(double key) { input_state().keyboard.key = key; }
double keyboard_lastkey() { return input_state().keyboard.lastkey; }
void keyboard_lastkey_set(double key) { input_state().keyboard.lastkey = key; }
std::string keyboard_lastchar() { return input_state().keyboard.lastchar; }
void keyboard_lastchar_set(StrArg text) { input_state().keyboard.lastchar = text.view(); }
std::string keyboard_string() { return input_state().keyboard.string; }
void keyboard_string_set(StrArg text) { input_state().keyboard.string = text.view(); }

void keyboard_virtual_show(double /*type*/, double /*return_key*/, double /*autocapitalise*/,
                           bool /*predictive*/) {
  // No on-screen keyboard on a desktop: make sure typing reaches the game.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

// Text input stays on: keyboard_string collects typing on a desktop at all times.
void keyboard_virtual_hide() {}

bool keyboard_virtual_status() { return false; }
double keyboard_virtual_height() { return 0; }

}  // namespace engine
