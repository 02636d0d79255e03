#include "src/input/actions/input_getters.h"

#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

bool using_touchscreen(const Value&) {
  return TRELLANEFRAMES && TRELLANEFRAMES->input_mode == Value(2);
}

}  // namespace skirmada
