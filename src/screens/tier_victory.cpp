#include "src/screens/tier_victory.h"

#include "src/core/log/echo.h"
#include "src/screens/round_end_screens.h"

namespace skirmada {

void victory_ui_gold_spawn() {
  echo("The tier victory screen is not built yet; the reward chain moves on.");
  victory_ui_advance();
}

}  // namespace skirmada
