/*
 * Answers questions about an action's press cycle by reading its record's per-player arrays
 * through per_player, without changing them, so callers may ask repeatedly.
 */
#include "src/input/input_state.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/input/input_handler.h"

namespace skirmada {

using namespace engine;

namespace {

// Entry `player` (0 when undefined) of the named per-player array of the action's record, or 0.
double per_player(const Value& action, const Value& player, const char* field) {
  if (!action.is_string() || !INPUTS.is_struct_value()) return 0;
  const Value record = INPUTS.struct_obj()->get(action.str());
  if (!record.is_struct_value()) return 0;
  const Value values = record.struct_obj()->get(field);
  const double p = player.is_undefined() ? 0 : player.number();
  // The negated comparison turns away NaN as well as negative players.
  if (!values.is_array() || !(p >= 0)) return 0;
  const auto& items = values.array_obj()->items;
  // The index drops a fraction: with two entries, player 1.5 reads entry 1, and player 2 gives 0.
  return p < static_cast<double>(items.size()) ? items[static_cast<size_t>(p)].number() : 0;
}

bool is(double state, double code) { return state == code; }

}  // namespace

bool input_pressed(const Value& action, const Value& buffered, const Value& player) {
  if (is(per_player(action, player, "state"), 1)) return true;
  return static_cast<bool>(buffered) && per_player(action, player, "press_timer") > 0;
}

bool input_held(const Value& action, const Value& player) {
  const double state = per_player(action, player, "state");
  // The frame of the press counts as held too, so a caller that tests only this does not miss it.
  return is(state, 1) || is(state, 2);
}

bool input_released(const Value& action, const Value& player) {
  return is(per_player(action, player, "state"), 3);
}

}  // namespace skirmada
