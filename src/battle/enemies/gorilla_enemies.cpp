#include "src/battle/enemies/gorilla_enemies.h"

namespace skirmada {

void init_gorilla_enemies() {}
void init_gorilla_traits() {}

}  // namespace skirmada
