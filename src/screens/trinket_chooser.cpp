#include "src/screens/trinket_chooser.h"

#include "src/core/log/echo.h"
#include "src/screens/round_end_screens.h"

namespace skirmada {

void trinket_chooser_ui_spawn() {
  echo("The trinket chooser is not built yet; the reward chain moves on.");
  victory_ui_advance();
}

}  // namespace skirmada
