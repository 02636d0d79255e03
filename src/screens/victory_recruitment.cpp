#include "src/screens/victory_recruitment.h"

#include "src/core/log/echo.h"
#include "src/screens/round_end_screens.h"

namespace skirmada {

void victory_recruitment_ui_spawn() {
  echo("The recruitment screen is not built yet; the reward chain moves on.");
  victory_ui_advance();
}

}  // namespace skirmada
