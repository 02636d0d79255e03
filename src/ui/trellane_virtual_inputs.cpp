#include "src/ui/trellane_virtual_inputs.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

void tl_virtual_input_begin(const Value&, const Value&) {}

Value tl_virtual_input_get_state(const Value& input_id) {
  if (!TRELLANEFRAMES || !input_id.is_string()) return 0;
  const Value& inputs = TRELLANEFRAMES->virtual_inputs;
  if (!inputs.is_struct_value() || inputs.struct_obj()->count() == 0) return 0;
  const Value input = inputs.struct_obj()->get(input_id.str());
  if (!input.is_struct_value()) return 0;
  Value state = input.struct_obj()->get("state");
  return state.is_numeric() ? state : Value(0);
}

void tl_virtual_inputs_update() {
  if (!TRELLANEFRAMES) return;
  const Value running = TRELLANEFRAMES->virtual_inputs_active;
  for (double i = 0; running.is_array() && i < array_length(running); ++i) {
    const Value input = running.at(static_cast<int64_t>(i));
    if (!input.is_struct_value()) continue;
    const Value step = input["update"];
    if (step.is_method()) method_call(step, Args());
  }
}

}  // namespace skirmada
