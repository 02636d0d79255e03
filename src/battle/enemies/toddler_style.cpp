#include "src/battle/enemies/toddler_style.h"

#include <string>

#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/battle/animal_type.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

void toddler_style_refresh() {
  AnimalType* type = struct_cast<AnimalType>(animal_type_get("toddler"));
  if (!type) return;
  const bool toddlers = TODDLER_STYLE == Value(1);
  const std::string key = string("enemy_{0}_name", toddlers ? "toddler" : "teddybear");
  type->name = Value(key);
  type->name_plural = Value(key + "_plural");
  type->name_few = Value(key + "_few");
  type->name_many = Value(key + "_many");
  type->sprite = asset_get_index(toddlers ? "sp_enemy_toddler" : "sp_enemy_teddy");
  type->icon = asset_get_index(toddlers ? "sp_icon_anim_toddler" : "sp_icon_anim_teddy");
}

}  // namespace skirmada
