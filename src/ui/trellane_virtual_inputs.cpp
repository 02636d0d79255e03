#include "src/ui/trellane_virtual_inputs.h"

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

}  // namespace skirmada
