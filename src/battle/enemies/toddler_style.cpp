/*
 * Rewrites the look of the registered "toddler" record in place, choosing between two looks by the
 * current TODDLER_STYLE. Nothing here watches the setting, so the refresh has to run again after a
 * change of style, and after the type is registered, for the record to follow.
 */
#include "src/battle/enemies/toddler_style.h"

#include <string>

#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/battle/animal_type.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

namespace {

// Style 1 within the engine's tolerance; anything else, a text included, is the teddy bears.
bool toddlers_shown() { return TODDLER_STYLE.is_numeric() && TODDLER_STYLE == Value(1); }

}  // namespace

void toddler_style_refresh() {
  AnimalType* type = struct_cast<AnimalType>(animal_type_get("toddler"));
  if (!type) return;
  // The plain name key is the stem of the other three: the teddy look gives
  // "enemy_teddybear_name", then "enemy_teddybear_name_plural" and so on.
  const std::string key =
      string_replace("enemy_{0}_name", "{0}", toddlers_shown() ? "toddler" : "teddybear");
  type->name = Value(key);
  type->name_plural = Value(key + "_plural");
  type->name_many = Value(key + "_many");
  type->name_few = Value(key + "_few");
  type->sprite = asset_get_index(toddlers_shown() ? assets_enemy_body_name("toddler")
                                                  : std::string("sp_enemy_teddy"));
  type->icon = asset_get_index(toddlers_shown() ? assets_enemy_icon_name("toddler")
                                                : std::string("sp_icon_anim_teddy"));
}

}  // namespace skirmada
