#include "src/battle/enemies/toddler_style.h"

#include <string>

#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/battle/animal_type.h"
#include "src/settings/skd_settings.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// Style 1 within the engine's tolerance; anything else, a text included, is the teddy bears.
bool toddlers_shown() { return TODDLER_STYLE.is_numeric() && TODDLER_STYLE == Value(1); }

}  // namespace

void toddler_style_refresh() {
  AnimalType* type = struct_cast<AnimalType>(animal_type_get("toddler"));
  if (!type) return;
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

void init_toddler_style_loctext() {
  // With the settings texts, beside the style's two value names.
  loctext_set_sort_key("settings");
  const std::string key = "enemy_teddybear_name";
  skd_loctext_setup(key, "Teddy Bear", "Name of the an enemy type in singular form.");
  skd_loctext_setup(key + "_plural", "Teddy Bears",
                    "'Other' (plural) name of the enemy type: Teddy Bear");
  skd_loctext_setup(key + "_few", "Teddy Bears",
                    "The name of a type of enemy, used when discussing a few enemies of this type "
                    "(for languages that differentiate this).");
  skd_loctext_setup(key + "_many", "Teddy Bears",
                    "The name of a type of enemy, used when discussing many enemies of this type "
                    "(for languages that differentiate this).");
}

const char* toddler_style_value_note(std::string_view key) {
  if (key == "svt_teddybears") {
    return "The name of the setting value for swapping Toddlers with Teddy Bears.";
  }
  if (key == "svt_toddlers") {
    return "The name of the setting value for showing Toddlers normally instead of replacing "
           "them with Teddy Bears.";
  }
  return nullptr;
}

}  // namespace skirmada
