#include "src/screens/victory_freedudes.h"

#include "src/core/log/echo.h"
#include "src/screens/round_end_screens.h"

namespace skirmada {

void victory_ui_freedudes_spawn() {
  echo("The free dudes screen is not built yet; the reward chain moves on.");
  victory_ui_advance();
}

}  // namespace skirmada
