/*
 * Answers questions about a player's buttons by finding the player's device in the list and asking
 * the engine about it. The two public functions turn the player into a device slot. The slot
 * functions in detail then pass the button through gpconfig_button, so callers that already hold a
 * slot get the same mapping.
 */
#include "src/input/gamepad/gamepad_hotkeys.h"

#include "engine/input/gamepad.h"
#include "src/input/gamepad/gamepads.h"

namespace skirmada {

using namespace engine;

namespace {

// The button that the current controller style puts in the button's place.
double gpconfig_button(double button) { return button; }

double player_of(const Value& player) { return player.is_undefined() ? 0 : real(player); }

}  // namespace

bool gamepad_hotkey_pressed(const Value& button, const Value& held, const Value& player,
                            const Value& remap) {
  const double p = player_of(player);
  // Player p needs p + 1 entries: with one pad listed player 0 passes and player 1 is refused.
  if (detail::active_gamepads_count() <= p) return false;
  const double slot = detail::active_gamepad_slot(p);
  if (slot == -1) return false;
  if (remap.is_undefined() || static_cast<bool>(remap)) {
    return detail::gamepad_slot_pressed(slot, real(button), static_cast<bool>(held));
  }
  // An explicit false skips gpconfig_button, so the engine gets the button exactly as the caller
  // named it.
  return static_cast<bool>(held) ? gamepad_button_check(slot, real(button))
                                 : gamepad_button_check_pressed(slot, real(button));
}

bool gamepad_hotkey_released(const Value& button, const Value& player) {
  const double p = player_of(player);
  if (detail::active_gamepads_count() <= p) return false;
  return detail::gamepad_slot_released(detail::active_gamepad_slot(p), real(button));
}

namespace detail {

bool gamepad_slot_pressed(double slot, double button, bool held) {
  const double b = gpconfig_button(button);
  return held ? gamepad_button_check(slot, b) : gamepad_button_check_pressed(slot, b);
}

bool gamepad_slot_released(double slot, double button) {
  return gamepad_button_check_released(slot, gpconfig_button(button));
}

}  // namespace detail

}  // namespace skirmada
