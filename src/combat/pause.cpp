/*
 * Clears the shared PAUSED flag, writing it only when set.
 */
#include "src/combat/pause.h"

namespace skirmada {

void unpause_game() {
  if (static_cast<bool>(PAUSED)) PAUSED = false;
}

}  // namespace skirmada
