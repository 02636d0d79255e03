/*
 * Picks a cell colour by testing the highest state first and returning at the first match.
 */
#include "src/meta/collection/collectible_color.h"

#include "src/meta/collectibles.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

double collectible_get_interior_color(const engine::Value& id, const engine::Value& tier_arg) {
  const engine::Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  // Gold comes before silver, so an id holding both shows gold. The interface mode matters only
  // once neither star is found.
  if (collectible_has_gold_star(id, false, tier)) return COLLECTIBLE_GOLD_COLOR;
  if (collectible_has_silver_star(id, false, tier)) return COLLECTIBLE_SILVER_COLOR;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  if (!collectible_is_discovered(id, false)) {
    return dark ? COLLECTIBLE_UNDISCOVERED_DARK : COLLECTIBLE_UNDISCOVERED_LIGHT;
  }
  return dark ? COLLECTIBLE_DISCOVERED_DARK : COLLECTIBLE_DISCOVERED_LIGHT;
}

}  // namespace skirmada
