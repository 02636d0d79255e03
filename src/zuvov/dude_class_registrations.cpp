#include "src/zuvov/dude_class_registrations.h"

namespace skirmada {

void init_druid_dude() {}
void init_ranger_dude() {}

}  // namespace skirmada
