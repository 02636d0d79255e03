/*
 * Builds the button cell of one dude type in one tier and answers its press. The lock, the
 * background and the discovered state are settled once, when the cell is built, and stored in two
 * structs: the renderer struct, which icon_draw reads at each draw, and the button's variables,
 * which icon_press reads when pressed. A change of availability or discovery therefore shows only
 * after the cell is built again.
 */
#include "src/run/tier_selector.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/shader.h"
#include "src/graphics/sprite_drawing.h"
#include "src/meta/collectibles.h"
#include "src/meta/collection/collectible_color.h"
#include "src/run/tier_availability.h"
#include "src/run/tier_colors.h"
#include "src/screens/summary_frame.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace tier_colors;

Value icon_draw(const Value& self, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value canvas = frame["visual"]["canvas"];
  const Value icon = self["icon"];
  const bool discovered = static_cast<bool>(self["discovered"]);
  double colour = 16777215;
  bool shaded = false;
  if (!discovered) {
    // The lock gets a flat tint in dark mode; in light mode it goes through the undiscovered
    // shader like a hidden type, as the flag is false for a locked cell too.
    if (dark() && icon == asset_get_index("sp_lock_icon")) {
      colour = 1513239;  // #171717
    } else {
      shader_set(dark() ? sh_undiscovered_dark : sh_undiscovered_light);
      shaded = true;
    }
  }
  draw_sprite_pixels(icon, 0, real(canvas["xcenter"]), real(canvas["ycenter"]),
                     real(canvas["width"]), 0, colour, 1);
  // Without the reset, later draws would go on using the undiscovered shader.
  if (shaded) shader_reset();
  return Value();
}

Value icon_press(const Value& self, Args) {
  const Value v = self["variables"];
  // The first failing test picks the toast, so a type that is barred by the mode and also
  // undiscovered names only the mode.
  if (!static_cast<bool>(v["available_in_game_mode"])) {
    skd_infostream_spawn(loctext("tier_dude_unavailable"));
  } else if (!static_cast<bool>(v["available_in_tier"])) {
    skd_infostream_spawn(loctext("tier_dude_error"));
  } else if (!static_cast<bool>(v["discovered"])) {
    skd_infostream_spawn(loctext("tier_dude_undiscovered"));
  } else {
    summary_frame_spawn(v["type_id"], v["tier"]);
  }
  return Value();
}

}  // namespace

Value tier_frame_dude_icon(const Value& type_id, const Value& size, const Value& tier,
                           const Value& available_in_game_mode) {
  const bool in_tier = dude_type_is_available_in_tier(type_id, tier);
  Value icon = dude_type_get_icon(type_id);
  bool unlocked = true;
  // Tier 1 never locks a type by tier; above it in_tier decides, and the mode can still lock the
  // type below.
  if (tier > Value(1)) unlocked = in_tier;
  const bool in_mode = static_cast<bool>(available_in_game_mode);
  if (!in_mode) unlocked = false;
  if (!unlocked) icon = asset_get_index("sp_lock_icon");
  const bool discovered = collectible_shows_as_discovered_in_collections_ui(type_id);
  // This flag joins discovery with both lock tests, so a locked type is drawn as undiscovered even
  // if it has been found; the button's variables keep the plain flag.
  const Value renderer = ui_kit_custom_renderer(
      struct_create({{"icon", icon}, {"discovered", discovered && unlocked && in_mode}}),
      &icon_draw);
  const Value background =
      unlocked ? background_renderer(collectible_get_interior_color(type_id, tier), deep())
               : background_renderer(cell(), cell());
  return struct_create(
      {{"size", size},
       {"padding", 0.1},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"available_in_tier", in_tier},
                                                              {"available_in_game_mode", in_mode},
                                                              {"discovered", discovered},
                                                              {"type_id", type_id},
                                                              {"tier", tier}})},
                                 {"action", function_value(&icon_press)}})},
       {"renderers", array_of({background, renderer})}});
}

}  // namespace skirmada
