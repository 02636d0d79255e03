/*
 * Builds a slot background whose colour is a function, so the darkening follows the cooldown timer
 * without a new renderer.
 */
#include "src/combat/hotbar_background_renderer.h"

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

Value hotbar_background_renderer(const Value& darken) {
  const bool dims = darken.is_undefined() || static_cast<bool>(darken);
  // Captures dims by value because the function is called after this one has returned.
  const Value color = function_value([dims](const Value&, Args) {
    const bool cooling = dims && CONSUMABLE_COOLDOWN_TIMER > Value(0);
    return Value(cooling ? 1315860 : 2631720);  // grey 20 while cooling, else grey 40
  });
  return struct_create({{"corners", UI_CORNERS}, {"box", "edge"}, {"color", color}});
}

}  // namespace skirmada
