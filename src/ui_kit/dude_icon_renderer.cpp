/*
 * Splits the work between building and drawing. Building settles which icon is shown and whether
 * the type counts as discovered, and stores the answers as fields, so a later change of tier or
 * discovery needs a new renderer. Drawing only decides how a hidden icon is darkened, and follows
 * the interface mode as it changes.
 */
#include "src/ui_kit/dude_icon_renderer.h"

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/shader.h"
#include "src/graphics/sprite_drawing.h"
#include "src/meta/collectibles.h"
#include "src/run/tier_availability.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

Value draw(const Value& self, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value canvas = frame["visual"]["canvas"];
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const bool hidden =
      !static_cast<bool>(self["discovered"]) || !static_cast<bool>(self["available_in_mode"]);
  // White leaves the sprite's own colours as they are; the dark ensemble case tints them down
  // instead of using a shader.
  double colour = 16777215;
  bool shaded = false;
  if (hidden) {
    if (static_cast<bool>(self["ensemble_ui"]) && dark) {
      colour = 1513239;
    } else {
      shader_set(dark ? sh_hidden_icon_dark : sh_hidden_icon_light);
      shaded = true;
    }
  }
  draw_sprite_pixels(self["icon"], 0, real(canvas["xcenter"]), real(canvas["ycenter"]),
                     real(canvas["width"]), 0, colour, 1);
  // The shader is shared drawing state: left set, it would also apply to whatever is drawn next.
  if (shaded) shader_reset();
  return Value();
}

}  // namespace

Value dude_icon_renderer(const Value& dude_type_id, const Value& tier,
                         const Value& available_in_mode, const Value& ensemble_ui) {
  const Value t = tier.is_undefined() ? TIER : tier;
  const bool in_mode = available_in_mode.is_undefined() || static_cast<bool>(available_in_mode);
  // At tier 1 or below the type counts as available without a query; at tier 2
  // dude_type_is_available_in_tier decides.
  const bool available = !(t > Value(1)) || dude_type_is_available_in_tier(dude_type_id, t);
  const Value icon =
      available && in_mode ? dude_type_get_icon(dude_type_id) : asset_get_index("sp_lock_icon");
  // A type missing from the tier loses its discovered state here, so its lock icon is drawn hidden
  // even when the player has already collected the type.
  const bool discovered =
      collectible_shows_as_discovered_in_collections_ui(dude_type_id) && available;
  return ui_kit_custom_renderer(struct_create({{"icon", icon},
                                               {"discovered", discovered},
                                               {"available_in_mode", in_mode},
                                               {"ensemble_ui", static_cast<bool>(ensemble_ui)}}),
                                &draw);
}

}  // namespace skirmada
