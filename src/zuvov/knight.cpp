#include "src/zuvov/knight.h"

namespace skirmada {

void init_knight_dude() {}

}  // namespace skirmada
