#include "src/ui/trellane_virtual_inputs.h"

namespace skirmada {

void tl_virtual_input_begin(const engine::Value&, const engine::Value&) {}

}  // namespace skirmada
