#include "src/input/input_handler.h"

namespace skirmada {

double num_input_channels() { return 1; }

}  // namespace skirmada
