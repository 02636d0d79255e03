#pragma once
// Rebinding an action's key or gamepad button. A new code that another action on the same line
// of the group tree holds (the action's own group, its ancestors, its descendants) is traded:
// the single holder takes the action's old code. More than one holder, or an action or partner
// that may not be rebound on that device, refuses the rebind with a failure toast. Rebinding
// saves nothing; the caller saves the settings.

#include "engine/core/value.h"

namespace skirmada {

// The actions that would have to give up the code (the action's own code when none is given),
// in the order found; a holder can appear twice. A swap is feasible with fewer than 2 entries.
engine::Value input_get_keyboard_rebind_swap_array(const engine::Value& input_id,
                                                   const engine::Value& key = engine::undefined);
engine::Value input_get_gamepad_rebind_swap_array(const engine::Value& input_id,
                                                  const engine::Value& button = engine::undefined);
// Whether the rebind may happen; the failure toast only with show_messages (default false).
bool input_keyboard_can_rebind(const engine::Value& input_id, const engine::Value& key,
                               const engine::Value& show_messages = engine::undefined);
bool input_gamepad_can_rebind(const engine::Value& input_id, const engine::Value& button,
                              const engine::Value& show_messages = engine::undefined);
// Rebinds, trading with the single holder; the failure toasts unless show_messages is false
// (default true), the success toast always.
bool input_rebind_keyboard(const engine::Value& input_id, const engine::Value& key,
                           const engine::Value& show_messages = engine::undefined);
bool input_rebind_gamepad(const engine::Value& input_id, const engine::Value& button,
                          const engine::Value& show_messages = engine::undefined);

// The English texts of the rebinding toasts.
void init_input_rebind_loctext();

}  // namespace skirmada
