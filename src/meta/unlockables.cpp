#include "src/meta/unlockables.h"

namespace skirmada {

void unlockables_add_to_run_start() {}

}  // namespace skirmada
