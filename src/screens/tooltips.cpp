#include "src/screens/tooltips.h"

namespace skirmada {

void mouseover_tooltip_despawn() {}

}  // namespace skirmada
