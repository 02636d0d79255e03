/*
 * Forwards the widgets' action queries to the input state; pressed and released put 0 in place of
 * an undefined player first, while held hands it on untouched.
 */
#include "src/ui/core/trellane_actions.h"

#include "src/input/actions/input_state.h"

namespace skirmada {

using namespace engine;

bool tl_action_pressed(const Value& action, const Value& player) {
  return input_pressed(action, false, player.is_undefined() ? Value(0) : player);
}

bool tl_action_held(const Value& action, const Value& player) { return input_held(action, player); }

bool tl_action_released(const Value& action, const Value& player) {
  return input_released(action, player.is_undefined() ? Value(0) : player);
}

}  // namespace skirmada
