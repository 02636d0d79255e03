#include "src/battle/enemies/cat_enemies.h"

namespace skirmada {

void init_cat_enemies() {}
void init_cat_traits() {}

}  // namespace skirmada
