#include "src/ranch/ranch_tutorials.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/dude_juice.h"
#include "src/run/global_save.h"
#include "src/screens/background_renderer.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

void check_spawn_emergency_dude_juice_tutorial() {}

void spawn_dude_juice_tutorial() {
  if (static_cast<bool>(DUDE_JUICE_USED)) return;
  const double unconscious = real(NUM_UNCONSCIOUS_ZUVOV);
  const double revivable = std::min(unconscious, dude_juice_get_num_revivable_zuvov());
  if (revivable <= 0) return;
  if (revivable < 0.4 * struct_names_count(ZUVOV)) return;
  if (!tl_exists(Value(consumable_usable_frame_tlid("dude_juice")))) return;
  if (tl_exists("dude_juice_tutorial_frame")) return;
  tl_attach("ranch_main_area",
            struct_create({{"id", "dude_juice_tutorial_frame"},
                           {"size", array_of({800, 200})},
                           {"renderers", array_of({background_renderer(2883781, 2203876)})}}));
}

}  // namespace skirmada
