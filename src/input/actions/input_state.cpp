/*
 * Reads and writes the state and press buffer that each action's record keeps per player. Each
 * access to a single action goes through record_for, which checks the id and the player, so a bad
 * call is logged and falls back to a neutral answer. Nothing here advances a state or counts a
 * buffer down; callers do that through the setters.
 */
#include "src/input/actions/input_state.h"

#include <string>

#include "engine/core/array.h"
#include "src/input/actions/input_handler.h"

namespace skirmada {

using namespace engine;

namespace {

// The record and the player's index, or nullptr (logged).
InputHandler* record_for(const Value& input_id, const Value& player, const char* fn,
                         size_t* index) {
  InputHandler* h = detail::input_record(input_id, fn);
  if (!h) return nullptr;
  const double p = player.is_undefined() ? 0 : real(player);
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  if (!(p >= 0 && p < static_cast<double>(h->players()))) {
    detail::input_log(std::string(fn) + ": no player " + string(player) + " for", input_id);
    return nullptr;
  }
  *index = static_cast<size_t>(p);
  return h;
}

}  // namespace

Value input_get_state(const Value& input_id, const Value& player) {
  size_t p;
  InputHandler* h = record_for(input_id, player, "input_get_state", &p);
  return h ? h->state_at(p) : Value(InputState::none);
}

void input_set_state(const Value& input_id, const Value& player, const Value& state) {
  size_t p;
  if (InputHandler* h = record_for(input_id, player, "input_set_state", &p)) h->state_at(p) = state;
}

Value input_get_press_timer(const Value& input_id, const Value& player) {
  size_t p;
  InputHandler* h = record_for(input_id, player, "input_get_press_timer", &p);
  return h ? h->press_timer_at(p) : Value(0);
}

void input_set_press_timer(const Value& input_id, const Value& player, const Value& seconds) {
  size_t p;
  if (InputHandler* h = record_for(input_id, player, "input_set_press_timer", &p)) {
    h->press_timer_at(p) = seconds;
  }
}

// Makes two separate lookups, so a bad id or player is logged twice.
void input_set_pressed(const Value& input_id, const Value& player) {
  input_set_state(input_id, player, InputState::pressed);
  input_set_press_timer(input_id, player, INPUT_PRESS_BUFFER_SECONDS);
}

void input_set_released(const Value& input_id, const Value& player) {
  input_set_state(input_id, player, InputState::released);
  // Ends the buffer so that a buffered query cannot report a press after its release.
  input_set_press_timer(input_id, player, 0);
}

bool input_pressed(const Value& input_id, const Value& buffered, const Value& player) {
  size_t p;
  InputHandler* h = record_for(input_id, player, "input_pressed", &p);
  if (!h) return false;
  if (h->state_at(p) == Value(InputState::pressed)) return true;
  // With the state at held and 0.15 seconds left, a buffered query answers true and an unbuffered
  // one false.
  if (static_cast<bool>(buffered)) return h->press_timer_at(p) > Value(0);
  return false;
}

bool input_released(const Value& input_id, const Value& player) {
  size_t p;
  InputHandler* h = record_for(input_id, player, "input_released", &p);
  return h && h->state_at(p) == Value(InputState::released);
}

bool input_held(const Value& input_id, const Value& player) {
  size_t p;
  InputHandler* h = record_for(input_id, player, "input_held", &p);
  if (!h) return false;
  const Value& s = h->state_at(p);
  // Pressed counts as well, so the first frame of a press is not missed.
  return s == Value(InputState::held) || s == Value(InputState::pressed);
}

void input_consume_timer(const Value& input_id, const Value& player) {
  // Leaves the state alone: input_pressed stays true for as long as the state is still pressed.
  input_set_press_timer(input_id, player, 0);
}

void input_clear_all() {
  // Counting upwards works because input_clear does not alter INPUTS_ACTIVE.
  for (double i = 0; i < array_length(INPUTS_ACTIVE); ++i) input_clear(array_get(INPUTS_ACTIVE, i));
}

}  // namespace skirmada
