#include "src/input/input_state.h"

namespace skirmada {

using namespace engine;

bool input_pressed(const Value&, const Value&, const Value&) { return false; }
bool input_held(const Value&, const Value&) { return false; }
bool input_released(const Value&, const Value&) { return false; }

}  // namespace skirmada
