#include "src/screens/mainmenu.h"

namespace skirmada {

void new_run_modal_spawn() { NEW_RUN_MODAL_SPAWNS += 1; }

}  // namespace skirmada
