#include "src/items/consumables/consumable_lightning.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/core/text/numberstring.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumables.h"
#include "src/screens/glossary.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

double lightning_bottle_get_damage() { return 1000 + 100 * WEEK.number(); }

void consumable_lightning_setup() {
  loctext_set_sort_key("consumables");
  skd_loctext_setup(
      "consumable_lightning_potion_description",
      engine::string(Value("Deals {0} damage to enemies at random and {1} them for {2} second. The "
                           "damage is evenly split among enemies struck and increases each round."),
                     Value(keyword_variable("{damage_amount}")), Value(keyword("Stuns")),
                     Value(keyword_variable("1"))),
      "This is the description for the Bottled Lightning consumable.");
  const Value description = function_value([](const Value&, Args) {
    return Value(loctext_fill(
        "consumable_lightning_potion_description",
        struct_create(
            {{"damage_amount", numberstring_add_commas(lightning_bottle_get_damage())}})));
  });
  struct_new<ConsumableInfo>(
      struct_create({{"id", "lightning_potion"},
                     {"name", "Bottled Lightning"},
                     {"input_id", "c_lightning"},
                     {"icon", asset_get_index("sp_consumable_bottled_lightning")},
                     {"glossary", array_of({"gt_stun"})},
                     {"description", description},
                     {"failure_message", "consumable_failure_battle_only"},
                     {"discount_relic", "r_ion_storm"},
                     {"empowerment_relic", "r_ion_storm"},
                     {"variables", struct_create({{"stun_duration", 1}})},
                     {"usable_function", consumable_battle_only_usable()}}));
}

}  // namespace skirmada
