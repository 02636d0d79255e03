#include "src/run/save_progress.h"

namespace skirmada {

void save_progress() {}

}  // namespace skirmada
