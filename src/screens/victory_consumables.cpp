#include "src/screens/victory_consumables.h"

#include "src/core/log/echo.h"
#include "src/screens/round_end_screens.h"

namespace skirmada {

using engine::Value;

void victory_ui_consumables_spawn(const Value& /*consumables*/) {
  echo("The consumables reward screen is not built yet; the reward chain moves on.");
  victory_ui_advance();
}

}  // namespace skirmada
